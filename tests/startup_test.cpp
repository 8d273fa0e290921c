// The real window started on the dates most likely to break date code, and the date texts read
// under whatever locale the process runs in. The suite runs once per locale (see
// reliability.cmake), so a locale that leaks into the program shows up here.

#include "calendarwindow.h"
#include "dates.h"
#include "fakes.h"
#include "gridcheck.h"
#include "testhelpers.h"

#include <QComboBox>
#include <QTest>

#include <clocale>
#include <cstdlib>

using namespace std::chrono;

namespace {} // namespace

// Each test that needs a window builds its own from its own fixed clock, so the tests can run in
// any order and none depends on the real date.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void theLocaleAskedForIsInEffect_data();
    void theLocaleAskedForIsInEffect();
    void startUpOnAHostileDate_data();
    void startUpOnAHostileDate();
    void listsAndHeaderReadInEnglish();
    void dateTextsAreTheSameInAnyLocale_data();
    void dateTextsAreTheSameInAnyLocale();
};

// One row for each category, so a failure names the one that did not take effect.
void StartupTest::theLocaleAskedForIsInEffect_data() {
    QTest::addColumn<int>("category");
    QTest::newRow("numbers are written in the locale asked for") << LC_NUMERIC;
    QTest::newRow("dates and times are written in it") << LC_TIME;
    QTest::newRow("texts are compared in it") << LC_COLLATE;
    QTest::newRow("messages are in its language") << LC_MESSAGES;
}

// QApplication sets the C library's locale from the environment; when the locale asked for is
// not installed that silently leaves "C", and every other test here would prove nothing. The
// character type is not asked about: Qt needs a UTF-8 one and, where the locale has none, Qt 6.8
// moves it to C.UTF-8 (Qt 6.4 leaves it), which changes no text the window shows.
void StartupTest::theLocaleAskedForIsInEffect() {
    // LC_ALL overrides the separate LC_ variables, so the one value is what each category must
    // report.
    QFETCH(int, category);
    const char* asked = std::getenv("LC_ALL");
    if (!asked)
        QSKIP("LC_ALL is not set");
    // With a null locale setlocale only asks and changes nothing. The names are compared as
    // written: if LC_ALL is "de_DE.UTF-8" and the call returns "C", the row fails.
    QCOMPARE(QString::fromLocal8Bit(std::setlocale(category, nullptr)),
             QString::fromLocal8Bit(asked));
}

void StartupTest::startUpOnAHostileDate_data() {
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("d");
    // The year's place in a list that runs from 1900 to 2099, y - 1900, or -1 for a year outside
    // it: 2038 gives 138, 2100 gives -1.
    QTest::addColumn<int>("yearIndex");
    QTest::newRow("31 December 1899, the day before the year list begins")
        << 1899 << 12 << 31 << -1;
    QTest::newRow("1 January 1970, the epoch of time_t") << 1970 << 1 << 1 << 70;
    QTest::newRow("29 February 2000, a leap day of a century year") << 2000 << 2 << 29 << 100;
    QTest::newRow("19 January 2038, the last day of a 32-bit time_t") << 2038 << 1 << 19 << 138;
    QTest::newRow("1 January 2100, the day after the year list ends") << 2100 << 1 << 1 << -1;
    QTest::newRow("31 December 9999, the last four-digit day") << 9999 << 12 << 31 << -1;
    // 1 May 2026 is a Friday, column 5, so the 31st lies 5 + 30 = 35 cells on: 35 / 7 = 5 full
    // weeks, which is grid row 6 below the header, column 0.
    QTest::newRow("31 May 2026, a Sunday in the sixth week row") << 2026 << 5 << 31 << 126;
    QTest::newRow("7 March 1999, a single-digit day and month") << 1999 << 3 << 7 << 99;
    QTest::newRow("5 January 2024, a month that begins on a Monday") << 2024 << 1 << 5 << 124;
    QTest::newRow("31 January 2025") << 2025 << 1 << 31 << 125;
    QTest::newRow("3 November 2026, the misspelt month") << 2026 << 11 << 3 << 126;
    QTest::newRow("12 November 2019") << 2019 << 11 << 12 << 119;
    QTest::newRow("31 December 2099, the last in the year list") << 2099 << 12 << 31 << 199;
    QTest::newRow("1 January 1900, the first in the year list") << 1900 << 1 << 1 << 0;
    QTest::newRow("29 February 2024") << 2024 << 2 << 29 << 124;
    QTest::newRow("14 March 2100, outside the list") << 2100 << 3 << 14 << -1;
}

void StartupTest::startUpOnAHostileDate() {
    QFETCH(int, y);
    QFETCH(int, m);
    QFETCH(int, d);
    QFETCH(int, yearIndex);

    const auto month = static_cast<unsigned>(m);
    // The clock is made before the window and so outlives it.
    const FixedClock clock(ymd(y, month, static_cast<unsigned>(d)));
    CalendarWindow window(clock);

    QCOMPARE(named<QComboBox>(window, "lstMonth")->currentIndex(), m - 1);
    // For November this expects the list's own spelling, "Novemeber".
    QCOMPARE(named<QComboBox>(window, "lstMonth")->currentText(), kMonthNames[m - 1]);
    // A year outside the list must leave it without a selection, index -1, whose current text is
    // empty; the nearest year must not be chosen instead.
    QCOMPARE(named<QComboBox>(window, "lstyear")->currentIndex(), yearIndex);
    QCOMPARE(named<QComboBox>(window, "lstyear")->currentText(),
             yearIndex < 0 ? QString() : QString(" %1").arg(y));

    // The grid must show the clock's own month even when the year list has nothing selected, as
    // for 14 March 2100.
    verifyMonth(window.grid(), y, month, d);
    // List and grid texts begin with a blank, and days are not padded with a zero: the 7th reads "
    // 7".
    QCOMPARE(window.grid().currentIndex().data().toString(), QString(" %1").arg(d));
    QCOMPARE(window.grid().focusRect(), cal::kFocusNone); // so the current cell is marked
}

void StartupTest::listsAndHeaderReadInEnglish() {
    // November, so that the misspelt month is also the selected one.
    const FixedClock clock(ymd(2024, 11, 5));
    CalendarWindow window(clock);
    QComboBox& lstMonth = *named<QComboBox>(window, "lstMonth");
    QCOMPARE(lstMonth.count(), 12);
    for (int i = 0; i < 12; ++i)
        QCOMPARE(lstMonth.itemText(i), kMonthNames[i]);
    QComboBox& lstyear = *named<QComboBox>(window, "lstyear");
    QCOMPARE(lstyear.count(), 200);
    for (int i = 0; i < 200; ++i)
        QCOMPARE(lstyear.itemText(i), QString(" %1").arg(1900 + i));
    for (int col = 0; col < 7; ++col)
        QCOMPARE(window.grid().model()->index(0, col).data().toString(), kDayNames[col]);
    // 1 November 2024 is a Friday, so day 1 stands in column 5 of the first week row. The 30th is
    // 5 + 29 = 34 cells on: row 34 / 7 + 1 = 5, column 34 % 7 = 6.
    QCOMPARE(window.grid().model()->index(1, 5).data().toString(), " 1");
    QCOMPARE(window.grid().model()->index(5, 6).data().toString(), " 30");
}

void StartupTest::dateTextsAreTheSameInAnyLocale_data() {
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("d");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");
    // The written date pads day and month to two digits, the spoken one does not pad the day.
    QTest::newRow("a date with single-digit day and month") << 1999 << 3 << 7 << "07/03/1999"
                                                            << "Sunday 7 March 1999";
    QTest::newRow("the last day of the year list") << 2099 << 12 << 31 << "31/12/2099"
                                                   << "Thursday 31 December 2099";
    // The year must be neither cut to four digits when written nor refused when read back.
    QTest::newRow("a year of five digits") << 12345 << 6 << 15 << "15/06/12345"
                                           << "Friday 15 June 12345";
    QTest::newRow("November, spoken as it is spelled, not as the month list shows it")
        << 2024 << 11 << 5 << "05/11/2024"
        << "Tuesday 5 November 2024";
}

void StartupTest::dateTextsAreTheSameInAnyLocale() {
    QFETCH(int, y);
    QFETCH(int, m);
    QFETCH(int, d);
    QFETCH(QString, text);
    QFETCH(QString, spoken);

    const year_month_day date = ymd(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
    QCOMPARE(QString::fromStdString(cal::formatDate(date)), text);
    // Parses the expected text rather than what formatDate returned, so a mistake shared by both
    // functions cannot cancel out. Day comes first: "05/11/2024" read month first would give 11
    // May.
    QCOMPARE(cal::parseDate(text.toStdString()), date);
    QCOMPARE(QString::fromStdString(cal::spokenDate(date)), spoken);
}

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
