// The calendar logic against plain test doubles: no window is involved.

#include "calendar.h"
#include "expected.h"
#include "fakes.h"
#include "testhelpers.h"

#include <QTest>

using namespace std::chrono;

namespace {

// A calendar wired to fake controls whose lists run its click handlers, as the window does.
struct Harness {
    // The handlers capture this, so a Harness has to stay where it was built. With wireLists
    // false, choosing an item changes only the list and the calendar draws nothing in response.
    explicit Harness(year_month_day today, bool wireLists = true)
        : clock(today) {
        if (wireLists) {
            lstMonth.onClick = [this] { calendar.lstMonth_Click(); };
            lstyear.onClick = [this] { calendar.lstyear_Click(); };
        }
    }
    // Goes through the lists as a user would, year first. Each setListIndex runs a wired click
    // handler, so the grid passes through the new year with the old month before it settles. June
    // 2024 becomes year index 124 and month index 5.
    void show(int year, unsigned month) {
        lstyear.setListIndex(static_cast<cal::Integer>(year - cal::kFirstYear));
        lstMonth.setListIndex(static_cast<cal::Integer>(month - 1));
    }
    std::string text(int row, int col) const { return grdCal.cell(row, col).text; }
    std::pair<int, int> current() const { return {grdCal.row(), grdCal.col()}; }

    FakeGrid grdCal;
    FakeList lstMonth;
    FakeList lstyear;
    FixedClock clock;
    // Declared last because members are built in declaration order: the grid, the lists and the
    // clock exist before the calendar receives them, and they outlive it.
    cal::Calendar calendar{grdCal, lstMonth, lstyear, clock};
};

// `blank` is what a cell without a day holds: " " once the grid has been cleared, and empty
// text before the first clearing.
void compareWithLayout(const Harness& h, int year, unsigned month, const std::string& blank = " ") {
    const ExpectedMonth expected = expectedMonth(year, month);
    for (int row = 1; row <= 6; ++row)
        for (int col = 0; col < 7; ++col) {
            // The expected texts count weeks from 0, while grid row 0 is the weekday header, so
            // grid row 1 is compared with week 0.
            const auto& want =
                expected.texts[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col)];
            QCOMPARE(h.text(row, col), want == " " ? blank : want);
            // Column 0 is Sunday. Its colour is checked only where a day stands, because a blank
            // cell there may still be red from an earlier month or may never have been painted.
            if (want != " " && col == 0)
                QCOMPARE(h.grdCal.cell(row, col).color, cal::kRed);
            // Weekday and Saturday cells must have colour 0 even when blank, since no month puts a
            // Sunday there.
            if (col != 0)
                QCOMPARE(h.grdCal.cell(row, col).color, cal::Color{0});
        }
}

} // namespace

class CalendarTest : public QObject {
    Q_OBJECT
private slots:
    void initializeSetsGeometryAndSelectsNothing();
    void firstWeekdayOfTheShownMonth_data();
    void firstWeekdayOfTheShownMonth();
    void februaryFollowsEachShownYear();
    void monthAsTextOrNumberGivesTheSameWeekday();
    void redrawLaysOutTheMonth_data();
    void redrawLaysOutTheMonth();
    void todaysDayNumberIsTheCurrentCell_data();
    void todaysDayNumberIsTheCurrentCell();
    void redrawBlanksOldDaysAndKeepsTheirColour();
    void firstGridOfTheRunHasFebruaryOfTodaysYear();
    void startUpOutsideTheYearListLeavesTheYearUnselected_data();
    void startUpOutsideTheYearListLeavesTheYearUnselected();
    void faultsAreRaisedNotWrapped();
    void eachCellHoldsItsDateInEveryMonth_data();
    void eachCellHoldsItsDateInEveryMonth();
    void aCellOutsideTheGridHoldsNoDate_data();
    void aCellOutsideTheGridHoldsNoDate();
};

// The header's texts and look and the lists' items are read where the user sees them, in the
// window (window_test, startup_test); here only what the window rounds away or cannot show.
void CalendarTest::initializeSetsGeometryAndSelectsNothing() {
    Harness h(ymd(2024, 1, 5));
    h.calendar.initialize();

    // The grid has seven columns and also seven rows, the header and six weeks, so one index
    // serves widths, heights and alignments.
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(h.grdCal.widths[static_cast<std::size_t>(i)], 635);
        QCOMPARE(h.grdCal.heights[static_cast<std::size_t>(i)], 249);
        QCOMPARE(h.grdCal.alignments[static_cast<std::size_t>(i)], cal::kAlignCenterTop);
    }
    // The clock says 2024, a leap year, yet February still has 28 days here: initialize leaves the
    // table at its common-year value.
    QCOMPARE(h.calendar.state().monthdays[2], 28);
    QCOMPARE(h.lstMonth.selected, -1); // appending selects nothing
}

void CalendarTest::firstWeekdayOfTheShownMonth_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("weekday");
    QTest::addColumn<int>("february");
    // The weekday column counts from 1 for Sunday to 7 for Saturday. 1900 divides by 100 but not
    // by 400, so its February has 28 days, while 2000 divides by 400 and has 29.
    QTest::newRow("January 1900 begins on a Monday") << 1900 << 1 << 2 << 28;
    QTest::newRow("February 2000 begins on a Tuesday") << 2000 << 2 << 3 << 29;
    QTest::newRow("October 2023 begins on a Sunday") << 2023 << 10 << 1 << 28;
    QTest::newRow("September 2024 begins on a Sunday") << 2024 << 9 << 1 << 29;
    QTest::newRow("May 1999 begins on a Saturday") << 1999 << 5 << 7 << 28;
    QTest::newRow("June 2024 begins on a Saturday") << 2024 << 6 << 7 << 29;
    QTest::newRow("December 2099 begins on a Tuesday") << 2099 << 12 << 3 << 28;
}

void CalendarTest::firstWeekdayOfTheShownMonth() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, weekday);
    QFETCH(int, february);

    Harness h(ymd(2024, 1, 5));
    h.calendar.Form_Load();
    h.show(year, static_cast<unsigned>(month));
    // Taken as a copy, so that the DateCal call below cannot change both sides of the later
    // comparisons.
    const cal::CalendarState before = h.calendar.state();
    QCOMPARE(h.calendar.DateCal(cal::kShownMonth), weekday);
    const cal::CalendarState& after = h.calendar.state();
    // February must follow the year shown in the lists, not the clock's 2024: the 2023 row expects
    // 28.
    QCOMPARE(after.monthdays[2], february);
    QCOMPARE(after.curday, before.curday);
    QCOMPARE(after.curmonth, before.curmonth);
    QCOMPARE(after.curyear, before.curyear);
}

void CalendarTest::februaryFollowsEachShownYear() {
    Harness h(ymd(2024, 2, 10));
    h.calendar.Form_Load();
    QCOMPARE(h.text(5, 4), " 29"); // February 2024 from a Thursday
    h.lstyear.setListIndex(2023 - 1900);
    QCOMPARE(h.calendar.state().monthdays[2], 28);
    // February 2023 starts on a Wednesday, column 3, so its 28th is in row 5, column 2. The cell
    // that held the 29th must therefore be blank again.
    QCOMPARE(h.text(5, 4), " ");
    h.lstyear.setListIndex(2024 - 1900);
    QCOMPARE(h.calendar.state().monthdays[2], 29);
    QCOMPARE(h.text(5, 4), " 29");
}

void CalendarTest::monthAsTextOrNumberGivesTheSameWeekday() {
    Harness h(ymd(2023, 3, 9));
    h.calendar.initialize();
    // Reading today from the clock stores the month as text, whereas a choice in the list stores a
    // number. DateCal has to take either form, and the two checks on curmonth prove that both were
    // really used.
    const cal::Weekday fromText = h.calendar.DateCal(cal::kReadToday);
    QVERIFY(std::holds_alternative<std::string>(h.calendar.state().curmonth));
    h.lstMonth.setListIndex(2); // March again, now as a number
    QVERIFY(std::holds_alternative<cal::Integer>(h.calendar.state().curmonth));
    QCOMPARE(h.calendar.DateCal(cal::kShownMonth), fromText);
    QCOMPARE(fromText, 4); // 1 March 2023 is a Wednesday
}

void CalendarTest::redrawLaysOutTheMonth_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::newRow("October 2023 from a Sunday") << 2023 << 10;
    // May 1999 starts in column 6, so the 31st is 6 + 30 = 36 cells after the first Sunday cell:
    // row 1 + 36 / 7 = 6, column 36 % 7 = 1.
    QTest::newRow("May 1999: 31 days from a Saturday reach row 6") << 1999 << 5;
    QTest::newRow("June 2024: the 30th alone in row 6") << 2024 << 6;
    QTest::newRow("February 2015 fills exactly four rows") << 2015 << 2;
    QTest::newRow("February 2004: the 29th alone in row 5") << 2004 << 2;
}

void CalendarTest::redrawLaysOutTheMonth() {
    QFETCH(int, year);
    QFETCH(int, month);

    Harness h(ymd(2024, 1, 5));
    // Form_Load has already drawn January 2024, so the comparison below also shows that none of
    // its days are left behind.
    h.calendar.Form_Load();
    h.show(year, static_cast<unsigned>(month));
    compareWithLayout(h, year, static_cast<unsigned>(month));
    QCOMPARE(h.grdCal.focusRect, cal::kFocusNone);
    for (int col = 0; col < 7; ++col) // the header is never overwritten
        QVERIFY(h.grdCal.cell(0, col).bold);
}

void CalendarTest::todaysDayNumberIsTheCurrentCell_data() {
    QTest::addColumn<int>("today");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::newRow("the 31st in May 1999") << 31 << 1999 << 5 << 6 << 1;
    // A day number the shown month lacks has no cell of its own, and the current cell is then (0,
    // 0).
    QTest::newRow("the 31st while April is shown: the header cell") << 31 << 2024 << 4 << 0 << 0;
    QTest::newRow("the 29th in a common February") << 29 << 2023 << 2 << 0 << 0;
    // July 1950 starts on a Saturday, column 6. The 15th is 6 + 14 = 20 cells on, which gives row
    // 3, column 6.
    QTest::newRow("the 15th in another month") << 15 << 1950 << 7 << 3 << 6;
    QTest::newRow("a Sunday: the 7th of January 2024") << 7 << 2024 << 1 << 2 << 0;
}

void CalendarTest::todaysDayNumberIsTheCurrentCell() {
    QFETCH(int, today);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, row);
    QFETCH(int, col);

    // January has 31 days, so every day number in the rows makes a valid date for the clock. Only
    // the day matters once another month is shown.
    Harness h(ymd(2024, 1, static_cast<unsigned>(today)));
    h.calendar.Form_Load();
    h.show(year, static_cast<unsigned>(month));
    QCOMPARE(h.current(), std::make_pair(row, col));
    if (row > 0)
        QCOMPARE(h.text(row, col), " " + std::to_string(today));
    if (row > 0 && col == 0)
        QCOMPARE(h.grdCal.cell(row, col).color, cal::kRed);
    h.calendar.Display(); // the same month again: same texts, same current cell
    compareWithLayout(h, year, static_cast<unsigned>(month));
    QCOMPARE(h.current(), std::make_pair(row, col));
}

void CalendarTest::redrawBlanksOldDaysAndKeepsTheirColour() {
    Harness h(ymd(2024, 1, 5));
    h.calendar.Form_Load();
    h.show(2024, 6); // June 2024 uses row 6
    QCOMPARE(h.text(6, 0), " 30");
    // July 2024 starts on a Monday and its 31st falls in row 5, so the whole of row 6 has to be
    // emptied.
    h.lstMonth.setListIndex(6); // July 2024 does not
    for (int col = 0; col < 7; ++col)
        QCOMPARE(h.text(6, col), " ");
    // Clearing takes away the text but not the colour, which is why compareWithLayout looks for
    // red only under a day.
    QCOMPARE(h.grdCal.cell(6, 0).color, cal::kRed);
    h.calendar.clearnumbers();
    // Clearing alone leaves the current cell in the last corner of the grid, not on today's day.
    QCOMPARE(h.current(), std::make_pair(6, 6));
    for (int row = 1; row <= 6; ++row)
        for (int col = 0; col < 7; ++col)
            QCOMPARE(h.text(row, col), " ");
}

void CalendarTest::firstGridOfTheRunHasFebruaryOfTodaysYear() {
    Harness h(ymd(2024, 2, 29), /*wireLists=*/false); // only the start-up's own drawing
    h.calendar.Form_Load();
    // With the lists unwired, no click handler redraws over the first grid. Nothing has been
    // cleared yet either, so cells without a day are expected to hold empty text instead of a
    // space.
    compareWithLayout(h, 2024, 2, "");
    QCOMPARE(h.current(), std::make_pair(5, 4));
}

void CalendarTest::startUpOutsideTheYearListLeavesTheYearUnselected_data() {
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("d");
    QTest::newRow("31 December 1899") << 1899 << 12 << 31;
    QTest::newRow("1 January 2100") << 2100 << 1 << 1;
    // 2400 divides by 400, so the 29th exists and must be drawn although the list has no item for
    // the year.
    QTest::newRow("29 February 2400, a leap year") << 2400 << 2 << 29;
    QTest::newRow("31 December 9999") << 9999 << 12 << 31;
    QTest::newRow("a five-digit year") << 12345 << 6 << 15;
}

void CalendarTest::startUpOutsideTheYearListLeavesTheYearUnselected() {
    QFETCH(int, y);
    QFETCH(int, m);
    QFETCH(int, d);

    Harness h(ymd(y, static_cast<unsigned>(m), static_cast<unsigned>(d)));
    h.calendar.Form_Load();
    QCOMPARE(h.lstyear.selected, -1);
    // The month can still be selected without a year, and its click handler has redrawn the grid
    // by now, so the blanks compared below are spaces.
    QCOMPARE(h.lstMonth.selected, m - 1);
    compareWithLayout(h, y, static_cast<unsigned>(m));
    QCOMPARE(h.current(), expectedTodayCell(expectedMonth(y, static_cast<unsigned>(m)), d));

    // Index 2 is March. A row that already started in March would take index 4, May, so that the
    // choice really changes the month.
    h.lstMonth.setListIndex(m == 3 ? 4 : 2); // another month of the same year
    const unsigned shown = m == 3 ? 5 : 3;
    compareWithLayout(h, y, shown);
    // With no year item chosen, the year read from the clock stays in use, still as text.
    QCOMPARE(h.calendar.state().curyear, std::to_string(y));
}

void CalendarTest::faultsAreRaisedNotWrapped() {
    cal::MonthDays monthdays;
    // Months are counted from 1, so 0 and 13 are the nearest subscripts outside the table on
    // either side.
    QVERIFY_THROWS_EXCEPTION(cal::SubscriptOutOfRange, monthdays[0]);
    QVERIFY_THROWS_EXCEPTION(cal::SubscriptOutOfRange, monthdays[13]);
    // An Integer runs from -32768 to 32767. One step past either end has to throw instead of
    // wrapping round.
    QVERIFY_THROWS_EXCEPTION(cal::OverflowError, cal::add(32767, 1));
    QVERIFY_THROWS_EXCEPTION(cal::OverflowError, cal::toInteger(-32769));
    QCOMPARE(cal::toInteger(cal::Value{std::string{"07"}}), 7);
    // The text must be a number as a whole: the leading 7 is not accepted on its own, whereas the
    // leading zero in "07" does no harm.
    QVERIFY_THROWS_EXCEPTION(cal::TypeMismatch, cal::toInteger(cal::Value{std::string{"7a"}}));

    // A month outside 1..12 is refused before any day is written.
    Harness h(ymd(2024, 1, 5));
    h.calendar.Form_Load();
    // The thirteenth item gives index 12 something to select, and that index stands for month 13.
    h.lstMonth.items.resize(13);
    QVERIFY_THROWS_EXCEPTION(std::exception, h.lstMonth.setListIndex(12));
    // January 2024 starts on a Monday, column 1. Finding its first day still there shows that the
    // old grid was not cleared before the refusal.
    QCOMPARE(h.text(1, 1), " 1");
}

void CalendarTest::eachCellHoldsItsDateInEveryMonth_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    for (int year = cal::kFirstYear; year <= cal::kLastYear; ++year)
        for (int month = 1; month <= cal::kMonths; ++month)
            QTest::addRow("%d-%02d", year, month) << year << month;
}

void CalendarTest::eachCellHoldsItsDateInEveryMonth() {
    QFETCH(int, year);
    QFETCH(int, month);
    const auto shown = static_cast<unsigned>(month);

    Harness h(ymd(2024, 1, 5));
    h.calendar.Form_Load();
    h.show(year, shown);
    const ExpectedMonth expected = expectedMonth(year, shown);
    for (int col = 0; col < 7; ++col)
        QVERIFY(!h.calendar.dateOfCell({0, col})); // the header holds no date
    // Every day of the month, each in one cell, in the order of the grid.
    int days = 0;
    for (int row = 1; row <= 6; ++row)
        for (int col = 0; col < 7; ++col) {
            const std::string& text =
                expected.texts[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col)];
            const auto date = h.calendar.dateOfCell({row, col});
            if (text == " ") {
                QVERIFY(!date);
                continue;
            }
            QVERIFY(date);
            QCOMPARE(*date, ymd(year, shown, static_cast<unsigned>(std::stoi(text))));
            QCOMPARE(std::stoi(text), ++days);
        }
    QCOMPARE(days, expected.days);
}

void CalendarTest::aCellOutsideTheGridHoldsNoDate_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    // In March 2026, which begins on a Sunday, the place before a week's first column and after
    // its last would count to a day of the month.
    QTest::newRow("column -1 of the second week") << 2 << -1;
    QTest::newRow("column 7 of the first week") << 1 << 7;
}

void CalendarTest::aCellOutsideTheGridHoldsNoDate() {
    QFETCH(int, row);
    QFETCH(int, col);
    Harness h(ymd(2026, 3, 18));
    h.calendar.Form_Load();
    QVERIFY(!h.calendar.dateOfCell({row, col}));
}

// No application object is created, which suffices because the fakes need neither widgets nor an
// event loop.
QTEST_APPLESS_MAIN(CalendarTest)
#include "calendar_test.moc"
