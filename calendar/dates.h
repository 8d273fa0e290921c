#pragma once

// Conversions between dates and "dd/mm/yyyy" texts, independent of the process's locale.

#include "integer.h"

#include <chrono>
#include <string>
#include <string_view>

namespace cal {

using Weekday = Integer; // 1..7, Sunday = 1

// Two-digit day and month, then the year with at least four digits: "07/03/1999".
std::string formatDate(std::chrono::year_month_day date);

// Reads a date day first: "d/m/y".
std::chrono::year_month_day parseDate(std::string_view text);

Weekday weekdayNumber(std::chrono::year_month_day date);

// How a screen reader announces a day: "Sunday 7 January 2024".
std::string spokenDate(std::chrono::year_month_day date);

} // namespace cal
