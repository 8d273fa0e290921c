#pragma once

// The calendar window's own procedures and form-level state: start-up, the date arithmetic of
// the shown month and the filling of the grid. It works the window only through the operations
// of controls.h, so it runs the same against real widgets and against test doubles.

#include "controls.h"
#include "dates.h"
#include "errors.h"
#include "integer.h"
#include "value.h"

#include <array>
#include <optional>
#include <string>

namespace cal {

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2099;
constexpr int kMonths = 12;
constexpr int kWeekRows = kGridRows - kFixedRows;
constexpr int kFirstWeekRow = kFixedRows;
constexpr int kSundayColumn = 0;

constexpr std::int32_t kCellWidthTwips = 635;
constexpr std::int32_t kCellHeightTwips = 249;

// The values DateCal's `check` understands.
constexpr Integer kReadToday = 1;
constexpr Integer kShownMonth = 2;

// Month lengths, indexed 1 (January) to 12 (December).
class MonthDays {
public:
    Integer& operator[](int month) { return days.at(checked(month)); }
    Integer operator[](int month) const { return days.at(checked(month)); }

private:
    static std::size_t checked(int month) {
        if (month < 1 || month > kMonths)
            throw SubscriptOutOfRange();
        return static_cast<std::size_t>(month - 1);
    }
    std::array<Integer, kMonths> days{};
};

// A cell of the grid, by its row (0 the header, then the week rows) and column (0 Sunday).
struct GridCell {
    int row = 0;
    int col = 0;
    friend bool operator==(const GridCell&, const GridCell&) = default;
};

struct CalendarState {
    MonthDays monthdays;
    Value curday;        // today's day of the month as two-digit text, set once at start-up
    Value curmonth;      // the shown month: two-digit text until the month list sets a number
    std::string curyear; // the shown year's digits
};

class Calendar {
public:
    Calendar(Grid& grid, ListBox& monthList, ListBox& yearList, const Clock& today)
        : grdCal(grid)
        , lstMonth(monthList)
        , lstyear(yearList)
        , clock(today) {}

    const CalendarState& state() const { return s; }

    void Form_Load();
    void initialize();
    Weekday DateCal(Integer check);
    void gennumber(Integer startday);
    void clearnumbers();
    void Display();

    void lstMonth_Click();
    void lstyear_Click();

    // The date that a cell holds in the shown month, none for a header or a blank cell.
    std::optional<std::chrono::year_month_day> dateOfCell(GridCell cell) const;

private:
    // None until a month has been shown.
    std::optional<std::chrono::year_month> shownMonth() const;

    Grid& grdCal;
    ListBox& lstMonth;
    ListBox& lstyear;
    const Clock& clock;
    CalendarState s;
};

} // namespace cal
