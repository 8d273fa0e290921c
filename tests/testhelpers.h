#pragma once

// What the suites write again and again: a date, a named child of the window, the texts the
// window shows for months and weekdays.

#include <QObject>
#include <QStringList>

#include <chrono>

constexpr std::chrono::year_month_day ymd(int y, unsigned m, unsigned d) {
    return std::chrono::year_month_day{std::chrono::year{y}, std::chrono::month{m},
                                       std::chrono::day{d}};
}

class QWidget;

// The window's child of that name and type; the test cannot go on without it.
template <typename Widget = QWidget> Widget* named(const QObject& window, const QString& name) {
    auto* child = window.findChild<Widget*>(name);
    Q_ASSERT_X(child, "named", qPrintable(name));
    return child;
}

// The month list's items, the eleventh misspelt as the program has always shown it.
inline const QStringList kMonthNames{"January",   "February", "March",     "April",
                                     "May",       "June",     "July",      "August",
                                     "September", "October",  "Novemeber", "December"};

// The grid's header row, Sunday first.
inline const QStringList kDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
