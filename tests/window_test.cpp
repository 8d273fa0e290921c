// The real window, read through its item model the way a screen reader or a style would.

#include "calendarwindow.h"
#include "fakes.h"
#include "gridcheck.h"

#include <QComboBox>
#include <QSet>
#include <QTest>

using namespace std::chrono;

namespace {

constexpr year_month_day ymd(int y, unsigned m, unsigned d) {
    return year_month_day{year{y}, month{m}, day{d}};
}

QComboBox* list(QWidget& window, const char* name) {
    auto* combo = window.findChild<QComboBox*>(name);
    Q_ASSERT(combo);
    return combo;
}

} // namespace

class WindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyMonthMatchesItsLayout_data();
    void everyMonthMatchesItsLayout();
    void startUpShowsTodaysMonthSelected_data();
    void startUpShowsTodaysMonthSelected();
    void cellsCarryTextBoldAndColourAsItemData();
    void gridIsSevenByFortyTwoBySeventeenPixelCells();
    void todayIsPaintedInTheSelectionColours();
    void theControlsNoLongerReachTheCalendarOnceTheWindowGoes();

private:
    FixedClock today{ymd(2024, 1, 31)}; // the 31st, so short months mark no day
    std::unique_ptr<CalendarWindow> window;
};

void WindowTest::initTestCase() {
    window = std::make_unique<CalendarWindow>(today);
}

void WindowTest::everyMonthMatchesItsLayout_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    for (int year = 1900; year <= 2099; ++year)
        for (int month = 1; month <= 12; ++month)
            QTest::addRow("%d-%02d", year, month) << year << month;
}

void WindowTest::everyMonthMatchesItsLayout() {
    QFETCH(int, year);
    QFETCH(int, month);
    list(*window, "lstyear")->setCurrentIndex(year - 1900);
    list(*window, "lstMonth")->setCurrentIndex(month - 1);
    verifyMonth(window->grid(), year, static_cast<unsigned>(month), 31);
}

void WindowTest::startUpShowsTodaysMonthSelected_data() {
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("d");
    QTest::addColumn<QString>("monthText");
    QTest::addColumn<int>("yearIndex");
    QTest::newRow("31 January") << 2025 << 1 << 31 << "January" << 125;
    QTest::newRow("a day in November") << 2026 << 11 << 3 << "Novemeber" << 126;
    QTest::newRow("31 December 2099") << 2099 << 12 << 31 << "December" << 199;
    QTest::newRow("1 January 1900") << 1900 << 1 << 1 << "January" << 0;
    QTest::newRow("29 February 2024") << 2024 << 2 << 29 << "February" << 124;
    QTest::newRow("2100, outside the list") << 2100 << 3 << 14 << "March" << -1;
}

void WindowTest::startUpShowsTodaysMonthSelected() {
    QFETCH(int, y);
    QFETCH(int, m);
    QFETCH(int, d);
    QFETCH(QString, monthText);
    QFETCH(int, yearIndex);

    const FixedClock clock(ymd(y, static_cast<unsigned>(m), static_cast<unsigned>(d)));
    CalendarWindow started(clock);
    QCOMPARE(list(started, "lstMonth")->currentText(), monthText);
    QCOMPARE(list(started, "lstyear")->currentIndex(), yearIndex);
    if (yearIndex >= 0)
        QCOMPARE(list(started, "lstyear")->currentText(), QString(" %1").arg(y));
    verifyMonth(started.grid(), y, static_cast<unsigned>(m), d);
    QCOMPARE(started.grid().focusRect(), cal::kFocusNone);
}

void WindowTest::cellsCarryTextBoldAndColourAsItemData() {
    const QAbstractItemModel& model = *window->grid().model();
    const QStringList days{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int col = 0; col < 7; ++col) {
        const QModelIndex header = model.index(0, col);
        QCOMPARE(header.data().toString(), days[col]);
        QVERIFY(header.data(Qt::FontRole).value<QFont>().bold());
        QCOMPARE(header.data(Qt::ForegroundRole).value<QColor>(), QColor(0x80, 0x00, 0x80));
        QCOMPARE(header.data(Qt::TextAlignmentRole).toInt(),
                 static_cast<int>(Qt::AlignHCenter | Qt::AlignTop));
        QVERIFY(!model.index(1, col).data(Qt::FontRole).value<QFont>().bold());
    }
}

void WindowTest::gridIsSevenByFortyTwoBySeventeenPixelCells() {
    const GridControl& grid = window->grid();
    QCOMPARE(grid.model()->rowCount(), 7);
    QCOMPARE(grid.model()->columnCount(), 7);
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(grid.columnWidth(i), 42); // 635 twips
        QCOMPARE(grid.rowHeight(i), 17);   // 249 twips
    }
}

void WindowTest::todayIsPaintedInTheSelectionColours() {
    const FixedClock clock(ymd(2024, 1, 7)); // a Sunday: red, but marked in white on highlight
    CalendarWindow started(clock);
    GridControl& grid = started.grid();
    const QImage painted = grid.viewport()->grab().toImage();
    const QPalette& palette = grid.palette();
    const qreal ratio = painted.devicePixelRatio();
    const auto at = [&](int x, int y) {
        return painted.pixelColor((QPointF(x, y) * ratio).toPoint());
    };
    // A point of the cell's background, clear of its text and its grid lines.
    const auto background = [&](int row, int col) {
        const QRect cell = grid.visualRect(grid.model()->index(row, col));
        return at(cell.left() + 2, cell.bottom() - 2);
    };
    QCOMPARE(background(2, 0), palette.color(QPalette::Active, QPalette::Highlight));
    QCOMPARE(background(2, 1), palette.color(QPalette::Base));
    QCOMPARE(background(0, 0), palette.color(QPalette::Button));

    // The day number itself is drawn in white on the marked cell and in red on other Sundays;
    // anti-aliasing blends the edges, so look for the strongest ink.
    const auto hasInk = [&](int row, int col, auto&& isInk) {
        const QRect cell = grid.visualRect(grid.model()->index(row, col)).adjusted(1, 1, -2, -2);
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (isInk(at(x, y)))
                    return true;
        return false;
    };
    const auto white = [](QColor c) { return std::min({c.red(), c.green(), c.blue()}) >= 0xF0; };
    const auto red = [](QColor c) {
        return c.red() >= 0xC0 && c.green() < 0x60 && c.blue() < 0x60;
    };
    QVERIFY(hasInk(2, 0, white));
    QVERIFY(!hasInk(2, 0, red));
    QVERIFY(hasInk(3, 0, red));
    // Outside the cells the grid shows grey.
    QCOMPARE(at(grid.viewport()->width() - 1, 2), QColor(0x80, 0x80, 0x80));
}

// The window's controls outlive its members, the calendar among them: once the window goes, the
// grid no longer asks the calendar for a cell's date.
void WindowTest::theControlsNoLongerReachTheCalendarOnceTheWindowGoes() {
    auto* started = new CalendarWindow(today);
    const QAbstractItemModel* model = started->grid().model();
    QString heard = "not asked";
    // The month list goes before the grid, made after it.
    QObject::connect(list(*started, "lstMonth"), &QObject::destroyed, model, [&heard, model] {
        heard = model->index(2, 0).data(Qt::AccessibleTextRole).toString();
    });
    QCOMPARE(model->index(2, 0).data(Qt::AccessibleTextRole).toString(), "Sunday 7 January 2024");
    delete started;
    QCOMPARE(heard, QString());
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
