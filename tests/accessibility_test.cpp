// What a screen reader gets from the window, read in-process through Qt's accessibility
// interfaces with accessibility active, and the events it is sent for each user action.

#include "calendarwindow.h"
#include "fakes.h"
#include "gridcheck.h"
#include "userinput.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <vector>

using namespace std::chrono;

namespace {

struct Heard {
    QAccessible::Event type;
    QObject* object;
    int child;
    QString inserted; // the text of a TextInserted event
};

std::vector<Heard> heard;

void record(QAccessibleEvent* event) {
    QString inserted;
    if (event->type() == QAccessible::TextInserted)
        inserted = static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
    heard.push_back({event->type(), event->object(), event->child(), inserted});
}

int count(QAccessible::Event type, const QObject* object = nullptr) {
    return static_cast<int>(std::count_if(heard.begin(), heard.end(), [&](const Heard& h) {
        return h.type == type && (!object || h.object == object);
    }));
}

QAccessibleInterface* accessibleOf(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    Q_ASSERT(iface);
    return iface;
}

QAccessibleInterface* cellOf(QTableView* grid, int row, int col) {
    return accessibleOf(grid)->tableInterface()->cellAt(row, col);
}

// What a screen reader takes for the focus from each focus announcement, as Orca 43 and 48 do:
// a cell named by its table; a table itself, its one selected cell where Qt's bridge offers the
// table's selection (from Qt 6.5), else the table; an announcement of the focus it already has
// changes nothing and is not spoken again.
QList<QAccessibleInterface*> focusAsAReaderTakesIt() {
    QList<QAccessibleInterface*> taken;
    for (const Heard& h : heard) {
        if (h.type != QAccessible::Focus)
            continue;
        QAccessibleInterface* focus = accessibleOf(h.object);
        if (h.child >= 0)
            focus = focus->child(h.child);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        else if (QAccessibleSelectionInterface* selection = focus->selectionInterface();
                 selection && selection->selectedItemCount() == 1)
            focus = selection->selectedItem(0);
#endif
        if (taken.isEmpty() || taken.back() != focus)
            taken << focus;
    }
    return taken;
}

// Every interface under `root` that says it has the focus.
QStringList focusedUnder(QAccessibleInterface* root) {
    QStringList focused;
    if (root->state().focused)
        focused << QString("%1 %2").arg(root->role()).arg(root->text(QAccessible::Name));
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface* child = root->child(i))
            focused << focusedUnder(child);
    return focused;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listsSayTheirNameAndSelection_data();
    void listsSayTheirNameAndSelection();
    void aListChangeIsAnnouncedOnceAndMovesNoFocus_data();
    void aListChangeIsAnnouncedOnceAndMovesNoFocus();
    void dayNamesHeadTheColumnsAndRowsHaveNoHeader_data();
    void dayNamesHeadTheColumnsAndRowsHaveNoHeader();
    void cellsSayTheirDateOrNothing_data();
    void cellsSayTheirDateOrNothing();
    void todayIsSelectedNotFocusedWhileAListHasTheFocus();
    void aClickIntoTheGridMovesTheFocusToTheCell();
    void anArrowKeyInTheGridIsOneFocusChange();
    void aClickOnTheGridsFrameLeavesEveryArrowAnnounced();
    void aCellDroppedFromQtsCacheIsMadeAgain();
    void questionsOutsideTheTableGetAnEmptyAnswer();
    void menuActionReturnsBeforeTheQuestion();
    void typingInTheGridNeverMakesTheHeaderCurrent_data();
    void typingInTheGridNeverMakesTheHeaderCurrent();
    void modelPassesTheModelTesterThroughMonthChanges();
    void aDescriberThatThrowsLeavesTheCellUnnamed();

private:
    FixedClock today{year{2026} / 12 / 18}; // a Friday
    std::unique_ptr<CalendarWindow> window;
    QComboBox* lstMonth = nullptr;
    QComboBox* lstyear = nullptr;
    QTableView* grid = nullptr;
};

// As a screen reader's bus would: the platform's accessibility switched on, its events caught.
void AccessibilityTest::initTestCase() {
    QPlatformAccessibility* platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    QAccessible::installUpdateHandler(record);
    platform->setActive(true);
    QVERIFY(QAccessible::isActive());
}

void AccessibilityTest::init() {
    window = std::make_unique<CalendarWindow>(today);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get(), kFirstShowTimeoutMs));
    lstMonth = listNamed(*window, "lstMonth");
    lstyear = listNamed(*window, "lstyear");
    grid = gridOf(*window);
    lstMonth->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    heard.clear();
}

void AccessibilityTest::cleanup() {
    window.reset();
    heard.clear();
}

void AccessibilityTest::listsSayTheirNameAndSelection_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("after");
    QTest::newRow("the month list, December then the misspelt November")
        << "lstMonth"
        << "Month"
        << "December" << 10 << "Novemeber";
    QTest::newRow("the year list speaks the year without its sign space")
        << "lstyear"
        << "Year"
        << "2026" << 127 << "2027";
}

void AccessibilityTest::listsSayTheirNameAndSelection() {
    QFETCH(QString, list);
    QFETCH(QString, name);
    QFETCH(QString, before);
    QFETCH(int, chosen);
    QFETCH(QString, after);

    QAccessibleInterface* iface = accessibleOf(listNamed(*window, qPrintable(list)));
    QCOMPARE(iface->role(), QAccessible::ComboBox);
    const auto check = [&](const QString& selection) {
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->text(QAccessible::Value), selection);
        QAccessibleTextInterface* text = iface->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), selection.size());
        QCOMPARE(text->text(0, -1), selection);
    };
    check(before);
    chooseWithMouse(listNamed(*window, qPrintable(list)), chosen);
    check(after);
}

void AccessibilityTest::aListChangeIsAnnouncedOnceAndMovesNoFocus_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("Up in the month list") << "lstMonth" << int(Qt::Key_Up) << "Novemeber";
    QTest::newRow("Down in the year list") << "lstyear" << int(Qt::Key_Down) << "2027";
}

void AccessibilityTest::aListChangeIsAnnouncedOnceAndMovesNoFocus() {
    QFETCH(QString, list);
    QFETCH(int, key);
    QFETCH(QString, spoken);

    QComboBox* stepped = listNamed(*window, qPrintable(list));
    stepped->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    heard.clear();
    QTest::keyClick(stepped, static_cast<Qt::Key>(key));
    QCoreApplication::processEvents();

    QCOMPARE(count(QAccessible::ValueChanged, stepped), 1);
    QCOMPARE(count(QAccessible::Focus), 0);
    QCOMPARE(count(QAccessible::StateChanged), 0);
    // The grid's new month reaches a reader as one change of the table.
    QCOMPARE(count(QAccessible::TableModelChanged, grid), 1);
    // The new entry replaces the shown text once: inserted, as the list's selected text, and the
    // old entry removed after it.
    QCOMPARE(count(QAccessible::TextInserted, stepped), 1);
    QCOMPARE(count(QAccessible::TextRemoved, stepped), 1);
    const auto inserted = std::find_if(heard.begin(), heard.end(), [](const Heard& h) {
        return h.type == QAccessible::TextInserted;
    });
    QCOMPARE(inserted->inserted, spoken);
    QAccessibleTextInterface* text = accessibleOf(stepped)->textInterface();
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(text->text(start, end), spoken);
    QCOMPARE(int(heard.size()), 4);
}

void AccessibilityTest::dayNamesHeadTheColumnsAndRowsHaveNoHeader_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("header");
    QTest::newRow("today, a Friday") << 3 << 5 << "Fri";
    QTest::newRow("a Thursday") << 2 << 4 << "Thu";
    QTest::newRow("a Sunday") << 4 << 0 << "Sun";
    QTest::newRow("a blank Saturday") << 6 << 6 << "Sat";
    QTest::newRow("the header row, which a reader asks for a column's header") << 0 << 4 << "Thu";
}

void AccessibilityTest::dayNamesHeadTheColumnsAndRowsHaveNoHeader() {
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, header);

    QAccessibleTableInterface* table = accessibleOf(grid)->tableInterface();
    QCOMPARE(table->columnDescription(col), header);
    QCOMPARE(table->rowDescription(row), QString());
    QAccessibleTableCellInterface* cell = table->cellAt(row, col)->tableCellInterface();
    QVERIFY(cell);
    QCOMPARE(cell->rowIndex(), row);
    QCOMPARE(cell->columnIndex(), col);
    const QList<QAccessibleInterface*> headers = cell->columnHeaderCells();
    QCOMPARE(headers.size(), 1);
    QCOMPARE(headers[0]->text(QAccessible::Name), header);
    QVERIFY(cell->rowHeaderCells().isEmpty());
}

void AccessibilityTest::cellsSayTheirDateOrNothing_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("name");
    QTest::newRow("the 1st, a Tuesday") << 1 << 2 << "Tuesday 1 December 2026";
    QTest::newRow("today") << 3 << 5 << "Friday 18 December 2026";
    QTest::newRow("a blank cell before the 1st") << 1 << 0 << "";
    QTest::newRow("a blank cell after the 31st") << 5 << 5 << "";
    QTest::newRow("a blank cell of row 6") << 6 << 0 << "";
    QTest::newRow("a day name") << 0 << 4 << "Thu";
}

void AccessibilityTest::cellsSayTheirDateOrNothing() {
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, name);

    QAccessibleInterface* cell = cellOf(grid, row, col);
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(cell->text(QAccessible::Name), name);
    QCOMPARE(cell->parent()->object(), grid);
    QAccessibleInterface* table = accessibleOf(grid);
    QCOMPARE(table->child(table->indexOfChild(cell)), cell);
    QVERIFY(!cell->rect().isEmpty());
}

void AccessibilityTest::todayIsSelectedNotFocusedWhileAListHasTheFocus() {
    QCOMPARE(QApplication::focusWidget(), lstMonth);
    QAccessibleInterface* todayCell = cellOf(grid, 3, 5);
    QVERIFY(todayCell->state().selected);
    QVERIFY(!todayCell->state().focused);
    QVERIFY(todayCell->tableCellInterface()->isSelected());
    QCOMPARE(accessibleOf(grid)->tableInterface()->selectedCells(), {todayCell});
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    QCOMPARE(accessibleOf(grid)->selectionInterface()->selectedItems(), {todayCell});
#endif
    QVERIFY(!accessibleOf(grid)->focusChild());
    QCOMPARE(focusedUnder(accessibleOf(window.get())),
             QStringList{QString("%1 Month").arg(QAccessible::ComboBox)});

    // The next month marks its own 18th.
    chooseWithMouse(lstMonth, 1); // February
    const QList<QAccessibleInterface*> marked =
        accessibleOf(grid)->tableInterface()->selectedCells();
    QCOMPARE(marked.size(), 1);
    QCOMPARE(marked[0]->text(QAccessible::Name), "Wednesday 18 February 2026");
    QVERIFY(!marked[0]->state().focused);
    // Nor does the closed list's last choice.
    QCOMPARE(focusedUnder(accessibleOf(window.get())),
             QStringList{QString("%1 Month").arg(QAccessible::ComboBox)});
}

void AccessibilityTest::aClickIntoTheGridMovesTheFocusToTheCell() {
    clickCell(grid, 2, 3);
    QCOMPARE(QApplication::focusWidget(), grid);
    QAccessibleInterface* clicked = cellOf(grid, 2, 3);
    QVERIFY(clicked->state().focused);
    QVERIFY(!cellOf(grid, 3, 5)->state().selected);
    QCOMPARE(accessibleOf(grid)->focusChild(), clicked);
    QCOMPARE(focusedUnder(accessibleOf(window.get())).size(), 2); // the grid and its cell
    // The grid takes the focus, then the press moves it to the clicked cell: a reader ends on the
    // cell and meets it once.
    const QList<QAccessibleInterface*> taken = focusAsAReaderTakesIt();
    QVERIFY(!taken.isEmpty());
    QCOMPARE(taken.back(), clicked);
    QCOMPARE(taken.count(clicked), 1);

    // Once the grid has the focus, a click is one move of it.
    heard.clear();
    clickCell(grid, 4, 1);
    QCOMPARE(count(QAccessible::Focus), 1);
    QCOMPARE(focusAsAReaderTakesIt(), {cellOf(grid, 4, 1)});
}

void AccessibilityTest::anArrowKeyInTheGridIsOneFocusChange() {
    clickCell(grid, 2, 3);
    heard.clear();
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(count(QAccessible::Focus), 1);
    QCOMPARE(heard.back().child, accessibleOf(grid)->indexOfChild(cellOf(grid, 2, 4)));
    heard.clear();
    QTest::keyClick(grid, Qt::Key_Up); // onto row 1
    QTest::keyClick(grid, Qt::Key_Up); // not onto the header: nothing moves
    QCOMPARE(count(QAccessible::Focus), 1);
}

// The grid's 1-pixel frame takes a click's focus without the press reaching a cell.
void AccessibilityTest::aClickOnTheGridsFrameLeavesEveryArrowAnnounced() {
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(0, 0));
    QCOMPARE(QApplication::focusWidget(), grid);
    // The table, or its marked cell where the bridge offers its selection.
    QAccessibleInterface* taken = focusAsAReaderTakesIt().back();
    QVERIFY(taken == accessibleOf(grid) || taken->parent() == accessibleOf(grid));
    const std::pair<Qt::Key, std::pair<int, int>> moves[] = {{Qt::Key_Right, {3, 6}},
                                                             {Qt::Key_Left, {3, 5}},
                                                             {Qt::Key_Down, {4, 5}},
                                                             {Qt::Key_Up, {3, 5}}};
    for (const auto& [key, place] : moves) {
        heard.clear();
        QTest::keyClick(grid, key);
        QCOMPARE(count(QAccessible::Focus), 1);
        QCOMPARE(focusAsAReaderTakesIt(), {cellOf(grid, place.first, place.second)});
    }
}

void AccessibilityTest::aCellDroppedFromQtsCacheIsMadeAgain() {
    QAccessibleInterface* today = cellOf(grid, 3, 5);
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(today));
    QAccessibleInterface* again = cellOf(grid, 3, 5);
    QVERIFY(again);
    QVERIFY(again->isValid());
    QCOMPARE(again->text(QAccessible::Name), "Friday 18 December 2026");
    QCOMPARE(accessibleOf(grid)->indexOfChild(again), 3 * 7 + 5);
}

void AccessibilityTest::questionsOutsideTheTableGetAnEmptyAnswer() {
    QAccessibleInterface* table = accessibleOf(grid);
    QAccessibleTableInterface* cells = table->tableInterface();
    QCOMPARE(cells->rowCount(), 7);
    QCOMPARE(cells->columnCount(), 7);
    QCOMPARE(table->childCount(), 49);
    // Qt's AT-SPI bridge reads whatever cellAt() gives without checking it, so a question about a
    // cell outside the table is answered by a cell that is not there, not by a null pointer.
    const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {7, 0}, {0, 7}, {100, 100}};
    for (const auto& [row, col] : outside) {
        QAccessibleInterface* none = cells->cellAt(row, col);
        QVERIFY(none);
        QVERIFY(!none->isValid());
        QCOMPARE(none->text(QAccessible::Name), QString());
        QVERIFY(!none->state().focused && !none->state().selected);
        QAccessibleTableCellInterface* cell = none->tableCellInterface();
        QVERIFY(cell);
        QCOMPARE(cell->rowExtent(), 0);
        QCOMPARE(cell->columnExtent(), 0);
        QVERIFY(cell->columnHeaderCells().isEmpty());
        QVERIFY(!cell->isSelected());
        QCOMPARE(table->indexOfChild(none), -1);
    }
    QVERIFY(!table->child(-1));
    QVERIFY(!table->child(49));
    QCOMPARE(cells->columnDescription(7), QString());
    QCOMPARE(table->childAt(-10000, -10000), nullptr);

    // The focus in the grid with no current cell at all.
    grid->setFocus(Qt::MouseFocusReason);
    grid->setCurrentIndex(QModelIndex());
    QVERIFY(!table->focusChild());
    QCOMPARE(cells->selectedCellCount(), 0);
}

void AccessibilityTest::menuActionReturnsBeforeTheQuestion() {
    auto* options = window->findChild<QMenu*>("mnuOptions");
    QVERIFY(options);
    QAccessibleInterface* menu = accessibleOf(options);
    QAccessibleInterface* exit = nullptr;
    for (int i = 0; i < menu->childCount(); ++i)
        if (menu->child(i)->text(QAccessible::Name).remove('&') == "Exit")
            exit = menu->child(i);
    QVERIFY(exit);
    QVERIFY(exit->actionInterface());

    bool asked = false;
    exit->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!QApplication::activeModalWidget()); // returned before the question opened
    answerNextMessageBox(window.get(), Qt::Key_N, [&](QMessageBox* box) {
        asked = true;
        QCOMPARE(box->text(), "Sure, you wanna Quit");
    });
    QTRY_VERIFY_WITH_TIMEOUT(asked, 10000);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(window->isVisible());
}

void AccessibilityTest::typingInTheGridNeverMakesTheHeaderCurrent_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("the first letter of Sun, Mon, Tue") << "SMT";
    QTest::newRow("a day name in full") << "Thu";
    QTest::newRow("a day number with its sign space") << " 1";
}

void AccessibilityTest::typingInTheGridNeverMakesTheHeaderCurrent() {
    QFETCH(QString, typed);

    clickCell(grid, 4, 2);
    QTest::keyClicks(grid, typed);
    verifyGrid(*grid, 2026, 12, {4, 2});
}

void AccessibilityTest::modelPassesTheModelTesterThroughMonthChanges() {
    QAbstractItemModelTester tester(grid->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const int month : {1, 5, 0})
        chooseWithMouse(lstMonth, month);
    chooseWithMouse(lstyear, 0);
    verifyMonth(*grid, 1900, 1, 18);
    QVERIFY(!grid->model()->flags(QModelIndex()));
}

void AccessibilityTest::aDescriberThatThrowsLeavesTheCellUnnamed() {
    GridControl lone;
    lone.cells().setDescriber(
        [](int, int, const QString&) -> QString { throw std::out_of_range("Invalid date"); });
    lone.setRow(2);
    lone.setCol(3);
    lone.setText(" 9");
    const QModelIndex cell = lone.model()->index(2, 3);
    QVERIFY(!cell.data(Qt::AccessibleTextRole).isValid());
    QCOMPARE(cell.data().toString(), " 9"); // the cell itself still shows
    QCOMPARE(accessibleOf(&lone)->tableInterface()->cellAt(2, 3)->text(QAccessible::Name), "9");
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
