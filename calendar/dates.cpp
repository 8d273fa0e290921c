/*
 * Turns dates into text and back, and finds their weekday. parseDate cuts the text at its slashes,
 * leaves the digits to parseWhole and reports failure as TypeMismatch, whichever step finds it.
 * Both weekday look-ups go through sys_days, a plain day count, so they expect a valid date.
 */
#include "dates.h"

#include "errors.h"
#include "value.h"

#include <array>
#include <cstdio>

namespace cal {

namespace {

constexpr std::array<const char*, 7> kWeekdayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonthNames{"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};

} // namespace

std::string formatDate(std::chrono::year_month_day date) {
    char text[32];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", unsigned{date.day()}, unsigned{date.month()},
                  int{date.year()});
    return text;
}

std::chrono::year_month_day parseDate(std::string_view text) {
    const auto first = text.find('/');
    // A missing first slash carries over as npos, so the one test below covers both separators.
    const auto second = first == text.npos ? text.npos : text.find('/', first + 1);
    if (second == text.npos)
        throw TypeMismatch();
    const int day = parseWhole(text.substr(0, first));
    const int month = parseWhole(text.substr(first + 1, second - first - 1));
    // A third slash stays in this field, where parseWhole throws on it.
    const int year = parseWhole(text.substr(second + 1));
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // ok() turns down dates such as 30/02. The signs are tested on the ints because the casts to
    // unsigned lose them, and a negative number could otherwise end up as a valid day or month.
    if (!date.ok() || day < 1 || month < 1)
        throw TypeMismatch();
    return date;
}

Weekday weekdayNumber(std::chrono::year_month_day date) {
    // c_encoding() runs from 0 for Sunday to 6 for Saturday, hence the + 1; spokenDate uses it
    // unshifted as an array index.
    return static_cast<Weekday>(std::chrono::weekday{std::chrono::sys_days{date}}.c_encoding() + 1);
}

std::string spokenDate(std::chrono::year_month_day date) {
    const unsigned weekday = std::chrono::weekday{std::chrono::sys_days{date}}.c_encoding();
    return std::string{kWeekdayNames[weekday]} + ' ' + std::to_string(unsigned{date.day()}) + ' ' +
           kMonthNames[unsigned{date.month()} - 1] + ' ' + std::to_string(int{date.year()});
}

} // namespace cal
