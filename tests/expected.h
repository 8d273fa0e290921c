#pragma once

// The month layout worked out independently of the program: the weekday of the 1st and the
// month's length, both from std::chrono.

#include <array>
#include <chrono>
#include <string>

// Its members are initialised where they are declared: Debian 12's clang 14 crashes on
// value-initialising (`{}`) an aggregate that holds this nested array of strings.
struct ExpectedMonth {
    std::array<std::array<std::string, 7>, 6> texts; // week rows 1..6, " " where no day falls
    int firstColumn = 0;
    int days = 0;
};

inline ExpectedMonth expectedMonth(int year, unsigned month) {
    using namespace std::chrono;
    const year_month ym{std::chrono::year{year}, std::chrono::month{month}};
    ExpectedMonth expected;
    for (auto& row : expected.texts)
        row.fill(" ");
    expected.firstColumn = static_cast<int>(weekday{sys_days{ym / 1}}.c_encoding());
    expected.days = static_cast<int>(unsigned{(ym / last).day()});
    for (int day = 1; day <= expected.days; ++day) {
        const int position = expected.firstColumn + day - 1;
        expected
            .texts[static_cast<std::size_t>(position / 7)][static_cast<std::size_t>(position % 7)] =
            " " + std::to_string(day);
    }
    return expected;
}

// The cell bearing `today` in the shown month, or the header's first cell when it has none.
inline std::pair<int, int> expectedTodayCell(const ExpectedMonth& month, int today) {
    if (today > month.days)
        return {0, 0};
    const int position = month.firstColumn + today - 1;
    return {1 + position / 7, position % 7};
}
