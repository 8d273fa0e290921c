#include "calendar.h"

#include <string_view>

namespace cal {

namespace {

constexpr std::array<Integer, kMonths> kMonthLengths{31, 28, 31, 30, 31, 30,
                                                     31, 31, 30, 31, 30, 31};
constexpr int kFebruary = 2;

// Positions of the fields in a "dd/mm/yyyy" text.
constexpr std::size_t kDayAt = 0;
constexpr std::size_t kMonthAt = 3;
constexpr std::size_t kYearAt = 6;
constexpr std::size_t kFieldLength = 2;

int yearOf(const std::string& curyear) {
    return parseWhole(curyear);
}

// The column of the month's 1st, the one gennumber starts from.
int firstColumn(std::chrono::year_month month) {
    return weekdayNumber(month / 1) - 1;
}

} // namespace

void Calendar::Form_Load() {
    initialize();
    gennumber(DateCal(kReadToday));
    lstMonth.setListIndex(toInteger(toInteger(s.curmonth) - 1));
    // A year outside the list has no item to select: the list is left without a selection and
    // the grid keeps showing the current month of that year.
    const int yearIndex = yearOf(s.curyear) - kFirstYear;
    if (yearIndex >= 0 && yearIndex <= kLastYear - kFirstYear)
        lstyear.setListIndex(toInteger(yearIndex));
}

void Calendar::initialize() {
    constexpr std::array<std::string_view, kColumns> daynames{"Sun", "Mon", "Tue", "Wed",
                                                              "Thu", "Fri", "Sat"};
    // "Novemeber" is the intended text of the list's eleventh item, misspelt as the program has
    // always shown it, and a reader hears the list's selection as it is shown. A cell's name is
    // another matter: it is there to tell a date, so spokenDate (dates.cpp) spells the month
    // "November", which speech and braille then give correctly.
    constexpr std::array<std::string_view, kMonths> monthnames{
        "January", "February", "March",     "April",   "May",       "June",
        "July",    "August",   "September", "October", "Novemeber", "December"};

    for (int month = 1; month <= kMonths; ++month)
        s.monthdays[month] = kMonthLengths[static_cast<std::size_t>(month - 1)];

    for (int i = 0; i < kColumns; ++i) {
        grdCal.setColWidthTwips(i, kCellWidthTwips);
        grdCal.setRowHeightTwips(i, kCellHeightTwips);
    }
    for (int i = 0; i < kColumns; ++i) {
        grdCal.setCol(i);
        grdCal.setRow(0);
        grdCal.setColAlignment(i, kAlignCenterTop);
        grdCal.setText(daynames[static_cast<std::size_t>(i)]);
        grdCal.setCellFontBold(true);
        grdCal.setCellForeColor(kPurple);
    }
    for (const auto name : monthnames)
        lstMonth.addItem(name);
    for (int year = kFirstYear; year <= kLastYear; ++year)
        lstyear.addItem(signedText(year));
}

Weekday Calendar::DateCal(Integer check) {
    if (check == kReadToday) {
        const std::string today = formatDate(clock.today());
        s.curday = today.substr(kDayAt, kFieldLength);
        s.curmonth = today.substr(kMonthAt, kFieldLength);
        // Everything after the second separator, so that a year of more than four digits is
        // not cut short.
        s.curyear = today.substr(kYearAt);
    }
    s.monthdays[kFebruary] = std::chrono::year{yearOf(s.curyear)}.is_leap() ? 29 : 28;

    const std::string first = "01/" + std::to_string(toInteger(s.curmonth)) + "/" + s.curyear;
    return weekdayNumber(parseDate(first));
}

void Calendar::gennumber(Integer startday) {
    Integer row = 1;
    Integer col = add(startday, -1);
    Integer day = 1;
    Integer todayRow = 0; // stays on the header cell when the shown month lacks today's day
    Integer todayCol = 0;

    while (day <= s.monthdays[toInteger(s.curmonth)]) {
        if (col == kColumns) { // the next week row begins
            col = 0;
            row = add(row, 1);
        }
        grdCal.setCol(col);
        grdCal.setRow(row);
        grdCal.setColAlignment(col, kAlignCenterTop);
        if (toInteger(s.curday) == day) {
            todayRow = row;
            todayCol = col;
        }
        if (grdCal.col() == kSundayColumn)
            grdCal.setCellForeColor(kRed);
        grdCal.setText(signedText(day));
        col = add(col, 1);
        day = add(day, 1);
    }
    grdCal.setCol(todayCol);
    grdCal.setRow(todayRow);
    grdCal.setFocusRect(kFocusNone);
}

void Calendar::clearnumbers() {
    for (int row = 1; row <= kWeekRows; ++row) {
        grdCal.setRow(row);
        for (int col = 0; col < kColumns; ++col) {
            grdCal.setCol(col);
            grdCal.setText(" ");
        }
    }
}

void Calendar::Display() {
    const Integer startday = DateCal(kShownMonth);
    clearnumbers();
    gennumber(startday);
}

void Calendar::lstMonth_Click() {
    s.curmonth = add(lstMonth.listIndex(), 1);
    Display();
}

void Calendar::lstyear_Click() {
    s.curyear = std::to_string(add(lstyear.listIndex(), toInteger(kFirstYear)));
    Display();
}

std::optional<std::chrono::year_month> Calendar::shownMonth() const {
    const Integer month = toInteger(s.curmonth);
    if (s.curyear.empty() || month < 1 || month > kMonths)
        return std::nullopt;
    return std::chrono::year{yearOf(s.curyear)} / std::chrono::month{static_cast<unsigned>(month)};
}

std::optional<std::chrono::year_month_day> Calendar::dateOfCell(GridCell cell) const {
    const auto month = shownMonth();
    if (!month || cell.row < kFirstWeekRow || cell.row >= kGridRows || cell.col < 0 ||
        cell.col >= kColumns)
        return std::nullopt;
    const int day = (cell.row - kFirstWeekRow) * kColumns + cell.col - firstColumn(*month) + 1;
    if (day < 1)
        return std::nullopt;
    const std::chrono::year_month_day date = *month / std::chrono::day{static_cast<unsigned>(day)};
    return date.ok() ? std::optional(date) : std::nullopt;
}

} // namespace cal
