// The real window started on the dates most likely to break date code, and the date texts read
// under whatever locale the process runs in. The suite runs once per locale (see
// reliability.cmake), so a locale that leaks into the program shows up here.

#include "calendarwindow.h"
#include "dates.h"
#include "expected.h"
#include "fakes.h"

#include <QComboBox>
#include <QTest>

#include <clocale>
#include <cstdlib>

using namespace std::chrono;

namespace {

constexpr year_month_day ymd(int y, unsigned m, unsigned d) {
    return year_month_day{year{y}, month{m}, day{d}};
}

QComboBox& list(QWidget& window, const char* name) {
    auto* combo = window.findChild<QComboBox*>(name);
    if (!combo)
        qFatal("no list %s", name);
    return *combo;
}

const QStringList kMonthNames{"January",   "February", "March",     "April",
                              "May",       "June",     "July",      "August",
                              "September", "October",  "Novemeber", "December"};

} // namespace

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
    QFETCH(int, category);
    const char* asked = std::getenv("LC_ALL");
    if (!asked)
        QSKIP("LC_ALL is not set");
    QCOMPARE(QString::fromLocal8Bit(std::setlocale(category, nullptr)),
             QString::fromLocal8Bit(asked));
}

void StartupTest::startUpOnAHostileDate_data() {
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("yearIndex");
    QTest::newRow("31 December 1899, the day before the year list begins")
        << 1899 << 12 << 31 << -1;
    QTest::newRow("1 January 1970, the epoch of time_t") << 1970 << 1 << 1 << 70;
    QTest::newRow("29 February 2000, a leap day of a century year") << 2000 << 2 << 29 << 100;
    QTest::newRow("19 January 2038, the last day of a 32-bit time_t") << 2038 << 1 << 19 << 138;
    QTest::newRow("1 January 2100, the day after the year list ends") << 2100 << 1 << 1 << -1;
    QTest::newRow("31 December 9999, the last four-digit day") << 9999 << 12 << 31 << -1;
    QTest::newRow("31 May 2026, a Sunday in the sixth week row") << 2026 << 5 << 31 << 126;
}

void StartupTest::startUpOnAHostileDate() {
    QFETCH(int, y);
    QFETCH(int, m);
    QFETCH(int, d);
    QFETCH(int, yearIndex);

    const auto month = static_cast<unsigned>(m);
    const FixedClock clock(ymd(y, month, static_cast<unsigned>(d)));
    CalendarWindow window(clock);

    QCOMPARE(list(window, "lstMonth").currentIndex(), m - 1);
    QCOMPARE(list(window, "lstMonth").currentText(), kMonthNames[m - 1]);
    QCOMPARE(list(window, "lstyear").currentIndex(), yearIndex);
    QCOMPARE(list(window, "lstyear").currentText(),
             yearIndex < 0 ? QString() : QString(" %1").arg(y));

    const ExpectedMonth expected = expectedMonth(y, month);
    const QAbstractItemModel& model = *window.grid().model();
    for (int row = 1; row <= 6; ++row)
        for (int col = 0; col < 7; ++col)
            QCOMPARE(model.index(row, col).data().toString(),
                     QString::fromStdString(expected.texts[static_cast<std::size_t>(row - 1)]
                                                          [static_cast<std::size_t>(col)]));
    const auto [row, col] = expectedTodayCell(expected, d);
    QCOMPARE(window.grid().currentIndex(), model.index(row, col));
    QCOMPARE(window.grid().currentIndex().data().toString(), QString(" %1").arg(d));
    QCOMPARE(window.grid().focusRect(), cal::kFocusNone); // so the current cell is marked
}

void StartupTest::listsAndHeaderReadInEnglish() {
    const FixedClock clock(ymd(2024, 11, 5));
    CalendarWindow window(clock);
    QComboBox& lstMonth = list(window, "lstMonth");
    QCOMPARE(lstMonth.count(), 12);
    for (int i = 0; i < 12; ++i)
        QCOMPARE(lstMonth.itemText(i), kMonthNames[i]);
    QComboBox& lstyear = list(window, "lstyear");
    QCOMPARE(lstyear.count(), 200);
    for (int i = 0; i < 200; ++i)
        QCOMPARE(lstyear.itemText(i), QString(" %1").arg(1900 + i));
    const QStringList days{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int col = 0; col < 7; ++col)
        QCOMPARE(window.grid().model()->index(0, col).data().toString(), days[col]);
    QCOMPARE(window.grid().model()->index(1, 5).data().toString(), " 1");
    QCOMPARE(window.grid().model()->index(5, 6).data().toString(), " 30");
}

void StartupTest::dateTextsAreTheSameInAnyLocale_data() {
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("d");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("a date with single-digit day and month") << 1999 << 3 << 7 << "07/03/1999"
                                                            << "Sunday 7 March 1999";
    QTest::newRow("the last day of the year list") << 2099 << 12 << 31 << "31/12/2099"
                                                   << "Thursday 31 December 2099";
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
    QCOMPARE(cal::parseDate(text.toStdString()), date);
    QCOMPARE(QString::fromStdString(cal::spokenDate(date)), spoken);
}

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
