// The real window, read through its item model the way a screen reader or a style would.

#include "calendarwindow.h"
#include "errors.h"
#include "fakes.h"
#include "gridcheck.h"
#include "listcontrol.h"
#include "testhelpers.h"

#include <QComboBox>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono;

namespace {

// Everything the model tells of each cell: what views paint and what screen readers speak.
using CellData = QList<QVariant>;
QList<CellData> everyCell(const QAbstractItemModel& model) {
    QList<CellData> cells;
    for (int row = 0; row < model.rowCount(); ++row)
        for (int col = 0; col < model.columnCount(); ++col) {
            const QModelIndex cell = model.index(row, col);
            CellData data;
            for (const int role : {Qt::DisplayRole, Qt::FontRole, Qt::ForegroundRole,
                                   Qt::TextAlignmentRole, Qt::AccessibleTextRole})
                data << cell.data(role);
            cells << data;
        }
    return cells;
}

// The smallest block holding every cell that differs between two readings, as its top-left and
// bottom-right cells; none when no cell differs.
std::optional<std::pair<QModelIndex, QModelIndex>> changedBlock(const QAbstractItemModel& model,
                                                                const QList<CellData>& before,
                                                                const QList<CellData>& after) {
    int top = model.rowCount(), left = model.columnCount(), bottom = -1, right = -1;
    for (int i = 0; i < before.size(); ++i)
        if (before[i] != after[i]) {
            const int row = i / model.columnCount();
            const int col = i % model.columnCount();
            top = std::min(top, row);
            left = std::min(left, col);
            bottom = std::max(bottom, row);
            right = std::max(right, col);
        }
    if (bottom < 0)
        return std::nullopt;
    return std::pair(model.index(top, left), model.index(bottom, right));
}

// What the model announced: none, or one block.
std::optional<std::pair<QModelIndex, QModelIndex>> announcedBlock(const QSignalSpy& changed) {
    if (changed.isEmpty())
        return std::nullopt;
    if (changed.size() > 1)
        qWarning("%lld announcements where one was due", static_cast<long long>(changed.size()));
    return std::pair(changed.first().at(0).value<QModelIndex>(),
                     changed.first().at(1).value<QModelIndex>());
}

} // namespace

class WindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyMonthMatchesItsLayout_data();
    void everyMonthMatchesItsLayout();
    void cellsCarryTextBoldAndColourAsItemData();
    void aRedrawAnnouncesOnlyTheCellsItChanged_data();
    void aRedrawAnnouncesOnlyTheCellsItChanged();
    void aMonthLaidOutAlikeStillAnnouncesItsNewDates();
    void theControlsNoLongerReachTheCalendarOnceTheWindowGoes();
    void aListsIndexNamesAnEntryOrClearsTheChoice_data();
    void aListsIndexNamesAnEntryOrClearsTheChoice();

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
    named<QComboBox>(*window, "lstyear")->setCurrentIndex(year - 1900);
    named<QComboBox>(*window, "lstMonth")->setCurrentIndex(month - 1);
    verifyMonth(window->grid(), year, static_cast<unsigned>(month), 31);
}

void WindowTest::cellsCarryTextBoldAndColourAsItemData() {
    const QAbstractItemModel& model = *window->grid().model();
    for (int col = 0; col < 7; ++col) {
        const QModelIndex header = model.index(0, col);
        QCOMPARE(header.data().toString(), kDayNames[col]);
        QVERIFY(header.data(Qt::FontRole).value<QFont>().bold());
        QCOMPARE(header.data(Qt::ForegroundRole).value<QColor>(), QColor(0x80, 0x00, 0x80));
        QCOMPARE(header.data(Qt::TextAlignmentRole).toInt(),
                 static_cast<int>(Qt::AlignHCenter | Qt::AlignTop));
        QVERIFY(!model.index(1, col).data(Qt::FontRole).value<QFont>().bold());
    }
}

// The calendar's own procedures write the real grid; a handler's writes are one batch.
void WindowTest::aRedrawAnnouncesOnlyTheCellsItChanged_data() {
    QTest::addColumn<int>("fromYear");
    QTest::addColumn<int>("fromMonth");
    QTest::addColumn<int>("toYear");
    QTest::addColumn<int>("toMonth");
    QTest::newRow("the shown month redrawn: no cell") << 2024 << 1 << 2024 << 1;
    QTest::newRow("January 2018 after January 2024, laid out alike: no cell")
        << 2024 << 1 << 2018 << 1;
    QTest::newRow("February 2004 after February 2009: the 29th alone") << 2009 << 2 << 2004 << 2;
    QTest::newRow("July 2024 after June 2024: every day moves") << 2024 << 6 << 2024 << 7;
    QTest::newRow("March 2026 after February 2026: the 29th to the 31st") << 2026 << 2 << 2026 << 3;
}

void WindowTest::aRedrawAnnouncesOnlyTheCellsItChanged() {
    QFETCH(int, fromYear);
    QFETCH(int, fromMonth);
    QFETCH(int, toYear);
    QFETCH(int, toMonth);

    GridControl grid;
    FakeList months;
    FakeList years;
    const FixedClock clock(ymd(fromYear, static_cast<unsigned>(fromMonth), 1));
    cal::Calendar calendar(grid, months, years, clock);
    months.onClick = [&] { calendar.lstMonth_Click(); };
    years.onClick = [&] { calendar.lstyear_Click(); };
    {
        const GridControl::WriteBatch batch(grid);
        calendar.Form_Load();
    }
    const QAbstractItemModel& model = *grid.model();
    const QList<CellData> before = everyCell(model);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy headerChanged(&model, &QAbstractItemModel::headerDataChanged);
    {
        const GridControl::WriteBatch batch(grid);
        if (fromYear == toYear && fromMonth == toMonth)
            calendar.Display();
        years.setListIndex(static_cast<cal::Integer>(toYear - cal::kFirstYear));
        months.setListIndex(static_cast<cal::Integer>(toMonth - 1));
    }
    verifyMonth(grid, toYear, static_cast<unsigned>(toMonth), 1);
    QCOMPARE(announcedBlock(changed), changedBlock(model, before, everyCell(model)));
    QCOMPARE(changed.size(), changedBlock(model, before, everyCell(model)) ? 1 : 0);
    QCOMPARE(headerChanged.size(), 0);
}

// A reader asks each cell's name anew when told that cells changed: the dates are news even
// where the numbers stay.
void WindowTest::aMonthLaidOutAlikeStillAnnouncesItsNewDates() {
    CalendarWindow started(today);
    const QAbstractItemModel& model = *started.grid().model();
    const QList<CellData> before = everyCell(model);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    named<QComboBox>(started, "lstyear")
        ->setCurrentIndex(2018 - 1900); // January 2018, laid out as 2024's
    QCOMPARE(model.index(1, 1).data(Qt::AccessibleTextRole).toString(), "Monday 1 January 2018");
    const auto block = changedBlock(model, before, everyCell(model));
    QVERIFY(block);
    QCOMPARE(announcedBlock(changed), block);
    QCOMPARE(changed.size(), 1);
}

// The window's controls outlive its members, the calendar among them: once the window goes, the
// grid no longer asks the calendar for a cell's date.
void WindowTest::theControlsNoLongerReachTheCalendarOnceTheWindowGoes() {
    auto* started = new CalendarWindow(today);
    const QAbstractItemModel* model = started->grid().model();
    QString heard = "not asked";
    // The month list goes before the grid, made after it.
    QObject::connect(
        named<QComboBox>(*started, "lstMonth"), &QObject::destroyed, model,
        [&heard, model] { heard = model->index(2, 0).data(Qt::AccessibleTextRole).toString(); });
    QCOMPARE(model->index(2, 0).data(Qt::AccessibleTextRole).toString(), "Sunday 7 January 2024");
    delete started;
    QCOMPARE(heard, QString());
}

void WindowTest::aListsIndexNamesAnEntryOrClearsTheChoice_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the first entry") << 0 << false << "January";
    QTest::newRow("the last entry") << 2 << false << "March";
    QTest::newRow("-1 clears the choice") << -1 << false << "";
    QTest::newRow("-2 is refused") << -2 << true << "February";
    QTest::newRow("one past the last is refused") << 3 << true << "February";
}

void WindowTest::aListsIndexNamesAnEntryOrClearsTheChoice() {
    QFETCH(int, index);
    QFETCH(bool, refused);
    QFETCH(QString, shown);
    ListControl list;
    for (const char* month : {"January", "February", "March"})
        list.addItem(month);
    list.setListIndex(1);
    int clicks = 0;
    connect(&list, &QComboBox::currentIndexChanged, this, [&] { ++clicks; });
    if (refused) {
        QVERIFY_THROWS_EXCEPTION(cal::InvalidPropertyValue, list.setListIndex(index));
        QCOMPARE(list.listIndex(), 1);
    } else {
        list.setListIndex(index);
        QCOMPARE(list.listIndex(), index);
    }
    QCOMPARE(list.currentText(), shown);
    QCOMPARE(clicks, refused ? 0 : 1);
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
