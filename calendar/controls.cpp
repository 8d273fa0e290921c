#include "controls.h"

#include <ctime>

namespace cal {

std::chrono::year_month_day SystemClock::today() const {
    // The local calendar date, not UTC's: localtime_r applies the process's time zone.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday;
}

} // namespace cal
