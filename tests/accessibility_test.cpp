// What a screen reader gets from the window, read in-process through Qt's accessibility
// interfaces with accessibility active, and the events it is sent for each user action.

#include "accessiblepart.h"
#include "calendarwindow.h"
#include "fakes.h"
#include "gridcheck.h"
#include "userinput.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QAccessible>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopeGuard>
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
    QString inserted;            // the text of a TextInserted event
    QAccessibleInterface* iface; // what the event is about
};

std::vector<Heard> heard;

void record(QAccessibleEvent* event) {
    QString inserted;
    if (event->type() == QAccessible::TextInserted)
        inserted = static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
    heard.push_back(
        {event->type(), event->object(), event->child(), inserted, event->accessibleInterface()});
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

// The entry of a list at this place, through its list of entries, as a reader walks to it.
QAccessibleInterface* entryOf(QComboBox* list, int index) {
    QAccessibleInterface* entries = accessibleOf(list)->child(0);
    return entries ? entries->child(index) : nullptr;
}

// The selection a reader is given of an interface, where the Qt the program is built against
// gives readers one (accessiblepart.h); none where it does not.
PartSelection* selectionOf(QAccessibleInterface* iface) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    return iface->selectionInterface();
#else
    Q_UNUSED(iface);
    return nullptr;
#endif
}

// Where the open drop-down shows its entries, on the screen.
QRect dropDownOnScreen(QComboBox* list) {
    const QWidget* viewport = list->view()->viewport();
    return QRect(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
}

void takeAction(QAccessibleInterface* iface, const QString& action) {
    QVERIFY(iface->actionInterface());
    QVERIFY2(iface->actionInterface()->actionNames().contains(action), qPrintable(action));
    iface->actionInterface()->doAction(action);
}

// How many times a screen reader speaks a list's new entry from these events, by the route each
// bridge gives it: where the list offers a selection interface, a change of the list's selection
// sends the reader to the selected entry, which it speaks; without one, the reader speaks an
// entry that takes the focus.
int announcedEntries(QComboBox* list, const QString& entry) {
    QAccessibleInterface* iface = accessibleOf(list);
    int announced = 0;
    for (const Heard& h : heard) {
        if (h.object != list)
            continue;
        if (h.type != QAccessible::SelectionWithin)
            continue;
        if (PartSelection* selection = selectionOf(iface)) {
            const QList<QAccessibleInterface*> selected = selection->selectedItems();
            announced += selected.size() == 1 && selected[0]->text(QAccessible::Name) == entry;
        }
    }
    announced += static_cast<int>(std::count_if(heard.begin(), heard.end(), [&](const Heard& h) {
        return h.type == QAccessible::Focus && h.iface &&
               h.iface->role() == QAccessible::ListItem &&
               h.iface->text(QAccessible::Name) == entry;
    }));
    return announced;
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
        else if (PartSelection* selection = selectionOf(focus);
                 selection && selection->selectedItemCount() == 1)
            focus = selection->selectedItems().value(0);
        if (taken.isEmpty() || taken.back() != focus)
            taken << focus;
    }
    return taken;
}

// Every interface under `root` that says it has the focus; a list's entries are the list's own.
QStringList focusedUnder(QAccessibleInterface* root) {
    QStringList focused;
    if (root->state().focused)
        focused << QString("%1 %2").arg(root->role()).arg(root->text(QAccessible::Name));
    if (root->role() == QAccessible::ComboBox)
        return focused;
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
    void aListsNewNameIsAnnounced();
    void theFocusedListAnnouncesItsShownEntry();
    void anEntryChoosesAsAClickDoes_data();
    void anEntryChoosesAsAClickDoes();
    void entriesAreKeptOnceAndGoWithTheirList();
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
    void theQuestionFollowsExitWithNothingBetween_data();
    void theQuestionFollowsExitWithNothingBetween();
    void theQuestionWaitsUntilTheReaderHasTakenTheEntrysFocus_data();
    void theQuestionWaitsUntilTheReaderHasTakenTheEntrysFocus();
    void theQuestionWaitsForAReaderThatNeverAsksOnlyAMoment_data();
    void theQuestionWaitsForAReaderThatNeverAsksOnlyAMoment();
    void withoutAReaderTheQuestionFollowsExitAtOnce();
    void aMenuClosedWithoutAChoiceGivesTheFocusBack();
    void typingInTheGridNeverMakesTheHeaderCurrent_data();
    void typingInTheGridNeverMakesTheHeaderCurrent();
    void modelPassesTheModelTesterThroughMonthChanges();
    void aDescriberThatThrowsLeavesTheCellUnnamed();
    void aShownEntryIsFocusedOnlyWhileItsClosedListHasTheFocus();
    void aReaderCannotUnselectOrClearAnEntryOrTheMarkedDay();
    void aCellOrAnEntryHasNoChildren();
    void aClosedListsEntriesAreHiddenAndBuildNoDropDown();
    void theListsShowMenuOpensAndShutsIt();
    void aChoiceWhileTheListHasNoFocusMovesNoFocus();
    void aMenuEntrysActionClosesItsMenu();
    void eachMenuEntryKeepsOneInterface();
    void aDayCellsActionMakesItCurrentAsAClickDoes_data();
    void aDayCellsActionMakesItCurrentAsAClickDoes();
    void theGroupBoxSaysItsTitleAndAccessKeyAndLabelsItsList();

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
    lstMonth = named<QComboBox>(*window, "lstMonth");
    lstyear = named<QComboBox>(*window, "lstyear");
    grid = named<QTableView>(*window, "grdCal");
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
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("chosen");
    QStringList years;
    for (int year = 1900; year <= 2099; ++year)
        years << QString::number(year);
    QTest::newRow("the month list, December then the misspelt November")
        << "lstMonth"
        << "Month" << kMonthNames << 11 << 10;
    QTest::newRow("the year list names its years without their sign space")
        << "lstyear"
        << "Year" << years << 126 << 127;
}

void AccessibilityTest::listsSayTheirNameAndSelection() {
    QFETCH(QString, list);
    QFETCH(QString, name);
    QFETCH(QStringList, entries);
    QFETCH(int, shown);
    QFETCH(int, chosen);

    QComboBox* combo = named<QComboBox>(*window, qPrintable(list));
    QAccessibleInterface* iface = accessibleOf(combo);
    QCOMPARE(iface->role(), QAccessible::ComboBox);
    // No text interface: through one, Qt's bridge answers some questions never.
    QVERIFY(!iface->textInterface());
    const auto check = [&](int selected) {
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->text(QAccessible::Value), entries[selected]);
        QCOMPARE(iface->childCount(), 1);
        QAccessibleInterface* all = iface->child(0);
        QCOMPARE(all->role(), QAccessible::List);
        QCOMPARE(all->parent(), iface);
        QCOMPARE(iface->indexOfChild(all), 0);
        QCOMPARE(all->childCount(), entries.size());
        QStringList names;
        QList<int> marked;
        for (int i = 0; i < all->childCount(); ++i) {
            QAccessibleInterface* entry = all->child(i);
            QCOMPARE(entry->role(), QAccessible::ListItem);
            QCOMPARE(entry->parent(), all);
            QCOMPARE(all->indexOfChild(entry), i); // its place: "12 of 12"
            QVERIFY(entry->state().selectable);
            names << entry->text(QAccessible::Name);
            if (entry->state().selected)
                marked << i;
        }
        QCOMPARE(names, entries);
        QCOMPARE(marked, QList<int>{selected});
        if (PartSelection* selection = selectionOf(iface)) {
            QCOMPARE(selection->selectedItems(), {all->child(selected)});
            QVERIFY(selectionOf(all));
            QCOMPARE(selectionOf(all)->selectedItems(), selection->selectedItems());
        }
    };
    check(shown);
    chooseWithMouse(combo, chosen);
    check(chosen);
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

    QComboBox* stepped = named<QComboBox>(*window, qPrintable(list));
    stepped->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    heard.clear();
    QTest::keyClick(stepped, static_cast<Qt::Key>(key));
    QCoreApplication::processEvents();

    QCOMPARE(announcedEntries(stepped, spoken), 1);
    // The focus stays in the list: at most its shown entry is announced as focused.
    for (const Heard& h : heard) {
        if (h.type != QAccessible::Focus)
            continue;
        QVERIFY(h.iface && h.iface->role() == QAccessible::ListItem);
        QCOMPARE(h.iface->parent()->parent()->object(), stepped);
    }
    QCOMPARE(count(QAccessible::StateChanged), 0);
    QCOMPARE(count(QAccessible::TextInserted) + count(QAccessible::TextRemoved), 0);
    // Qt's bridge answers a combo box's value change with a change of its name too, which the
    // list's name, the same as before, would not be.
    QCOMPARE(count(QAccessible::ValueChanged, stepped), 0);
    QCOMPARE(count(QAccessible::NameChanged, stepped), 0);
    // The grid's new month reaches a reader as one change of the table.
    QCOMPARE(count(QAccessible::TableModelChanged, grid), 1);
}

void AccessibilityTest::aListsNewNameIsAnnounced() {
    lstMonth->setAccessibleName("Month of the year");
    QCOMPARE(count(QAccessible::NameChanged, lstMonth), 1);
    QCOMPARE(accessibleOf(lstMonth)->text(QAccessible::Name), "Month of the year");
}

void AccessibilityTest::theFocusedListAnnouncesItsShownEntry() {
    QComboBox* year = lstyear;
    year->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Where the reader finds the shown entry through the selection, the list's own focus is
    // the whole announcement; without one the shown entry follows it as the focus.
    QAccessibleInterface* iface = accessibleOf(year);
    if (PartSelection* selection = selectionOf(iface))
        QCOMPARE(selection->selectedItems().value(0)->text(QAccessible::Name), "2026");
    else
        QCOMPARE(announcedEntries(year, "2026"), 1);
    QCOMPARE(count(QAccessible::Focus, year), 1);
}

void AccessibilityTest::anEntryChoosesAsAClickDoes_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("throughSelection");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::newRow("February by its action") << "lstMonth" << 1 << false << false << 2026 << 2;
    QTest::newRow("1900 by its action") << "lstyear" << 0 << false << false << 1900 << 12;
    QTest::newRow("the last year by its action")
        << "lstyear" << 199 << false << false << 2099 << 12;
    QTest::newRow("March by selecting it") << "lstMonth" << 2 << true << false << 2026 << 3;
    QTest::newRow("2000 by selecting it") << "lstyear" << 100 << true << false << 2000 << 12;
    QTest::newRow("March by its action from the open list")
        << "lstMonth" << 2 << false << true << 2026 << 3;
    QTest::newRow("2030 by its action from the open list")
        << "lstyear" << 130 << false << true << 2030 << 12;
    QTest::newRow("May by selecting it from the open list")
        << "lstMonth" << 4 << true << true << 2026 << 5;
}

// Whether the list is shut or open, the choice is made, the list is left shut, and the chosen
// entry's signal follows, as a click on it in the open list gives.
void AccessibilityTest::anEntryChoosesAsAClickDoes() {
    QFETCH(QString, list);
    QFETCH(int, entry);
    QFETCH(bool, throughSelection);
    QFETCH(bool, open);
    QFETCH(int, year);
    QFETCH(int, month);

    QComboBox* combo = named<QComboBox>(*window, qPrintable(list));
    QAccessibleInterface* chosen = entryOf(combo, entry);
    QVERIFY(chosen);
    if (open) {
        takeAction(accessibleOf(combo), QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(combo->view()->isVisible());
    }
    int clicks = 0;
    connect(combo, &QComboBox::currentIndexChanged, this, [&] { ++clicks; });
    QList<int> activated;
    connect(combo, &QComboBox::activated, this, [&](int index) { activated << index; });
    if (throughSelection) {
        // The list and the list of its entries each offer the one selection.
        QAccessibleInterface* chooser = open ? accessibleOf(combo)->child(0) : accessibleOf(combo);
        PartSelection* selection = selectionOf(chooser);
        if (!selection)
            QSKIP("the lists offer no selection when built against this Qt");
        QVERIFY(selection->select(chosen));
    } else {
        QAccessibleActionInterface* action = chosen->actionInterface();
        QVERIFY(action);
        QCOMPARE(action->actionNames(), {QAccessibleActionInterface::pressAction()});
        action->doAction(QAccessibleActionInterface::pressAction());
    }
    if (open)
        QTRY_VERIFY(!combo->view()->isVisible());
    QVERIFY(!QApplication::activePopupWidget());
    QCOMPARE(clicks, 1);
    QCOMPARE(activated, QList<int>{entry});
    QCOMPARE(combo->currentIndex(), entry);
    QVERIFY(chosen->state().selected);
    QVERIFY(chosen->state().invisible);
    verifyMonth(*grid, year, static_cast<unsigned>(month), 18);
}

void AccessibilityTest::entriesAreKeptOnceAndGoWithTheirList() {
    QAccessibleInterface* entries = accessibleOf(lstyear)->child(0);
    QAccessibleInterface* first = entries->child(5);
    QCOMPARE(entries->child(5), first);
    QCOMPARE(accessibleOf(lstyear)->child(0), entries);
    const QAccessible::Id firstId = QAccessible::uniqueId(first);
    const QAccessible::Id entriesId = QAccessible::uniqueId(entries);
    window.reset();
    QVERIFY(!QAccessible::accessibleInterface(firstId));
    QVERIFY(!QAccessible::accessibleInterface(entriesId));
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
    QTest::addColumn<QString>("seen");
    QTest::newRow("the 1st, a Tuesday") << 1 << 2 << "Tuesday 1 December 2026"
                                        << " 1";
    QTest::newRow("today") << 3 << 5 << "Friday 18 December 2026"
                           << " 18";
    QTest::newRow("a Sunday") << 2 << 0 << "Sunday 6 December 2026"
                              << " 6";
    QTest::newRow("the last day") << 5 << 4 << "Thursday 31 December 2026"
                                  << " 31";
    QTest::newRow("a blank cell before the 1st") << 1 << 0 << ""
                                                 << " ";
    QTest::newRow("a blank cell after the 31st") << 5 << 5 << ""
                                                 << " ";
    QTest::newRow("a blank cell of row 6") << 6 << 0 << ""
                                           << " ";
    QTest::newRow("a day name") << 0 << 4 << "Thu"
                                << "Thu";
}

void AccessibilityTest::cellsSayTheirDateOrNothing() {
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, name);
    QFETCH(QString, seen);

    QAccessibleInterface* cell = cellOf(grid, row, col);
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(cell->text(QAccessible::Name), name);
    // What is seen stays the grid's own text, the sign position before a day included.
    QCOMPARE(grid->model()->index(row, col).data().toString(), seen);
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
    if (PartSelection* selection = selectionOf(accessibleOf(grid)))
        QCOMPARE(selection->selectedItems(), {todayCell});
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
    QAccessibleInterface* todayCell = cellOf(grid, 3, 5);
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(todayCell));
    QAccessibleInterface* again = cellOf(grid, 3, 5);
    QVERIFY(again);
    QVERIFY(again->isValid());
    QCOMPARE(again->text(QAccessible::Name), "Friday 18 December 2026");
    QCOMPARE(accessibleOf(grid)->indexOfChild(again), 3 * 7 + 5);
}

void AccessibilityTest::questionsOutsideTheTableGetAnEmptyAnswer() {
    QAccessibleInterface* table = accessibleOf(grid);
    QCOMPARE(table->text(QAccessible::Name), "Days of the month");
    QAccessibleTableInterface* cells = table->tableInterface();
    QCOMPARE(cells->rowCount(), 7);
    QCOMPARE(cells->columnCount(), 7);
    QCOMPARE(table->childCount(), 49);
    // Qt's AT-SPI bridge reads whatever cellAt() gives without checking it, so a question about a
    // cell outside the table is answered by a cell that is not there, not by a null pointer. The
    // row one past the last comes first, before anything has made that stand-in.
    const std::pair<int, int> outside[] = {{7, 0}, {-1, 0}, {0, -1}, {0, 7}, {100, 100}};
    for (const auto& [row, col] : outside) {
        QAccessibleInterface* none = cells->cellAt(row, col);
        QVERIFY(none);
        QVERIFY(!none->isValid());
        QCOMPARE(none->text(QAccessible::Name), QString());
        QVERIFY(!none->state().focused && !none->state().selected);
        QAccessibleTableCellInterface* cell = none->tableCellInterface();
        QVERIFY(cell);
        QCOMPARE(cell->rowIndex(), -1);
        QCOMPARE(cell->columnIndex(), -1);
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
    lone.cells().setDescriber([](int, int) -> QString { throw std::out_of_range("Invalid date"); });
    lone.setRow(2);
    lone.setCol(3);
    lone.setText(" 9");
    const QModelIndex cell = lone.model()->index(2, 3);
    QVERIFY(!cell.data(Qt::AccessibleTextRole).isValid());
    QCOMPARE(cell.data().toString(), " 9"); // the cell itself still shows
    QCOMPARE(accessibleOf(&lone)->tableInterface()->cellAt(2, 3)->text(QAccessible::Name), "9");
}

// The list's shown entry reaches a reader by its selection, or else by the entry's focus: the
// one where the other is missing, never neither, never both. The entry is focused only while it
// is the shown entry of a closed list that has the focus, and only then announced as the focus.
void AccessibilityTest::aShownEntryIsFocusedOnlyWhileItsClosedListHasTheFocus() {
    for (QComboBox* list : {lstMonth, lstyear}) {
        QAccessibleInterface* whole = accessibleOf(list);
        QAccessibleInterface* entries = whole->child(0);
        const bool bySelection = selectionOf(whole) != nullptr;
        QCOMPARE(selectionOf(entries) != nullptr, bySelection);

        list->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QAccessibleInterface* shown = entries->child(list->currentIndex());
        QAccessibleInterface* another = entries->child(3);
        QVERIFY(shown != another);
        QCOMPARE(shown->state().focusable, !bySelection);
        QCOMPARE(shown->state().focused, !bySelection);
        QVERIFY(!another->state().focused);
        QCOMPARE(whole->focusChild(), bySelection ? nullptr : shown);

        // Open, the drop-down's entries are the user's to move through; changed meanwhile, the
        // list announces none of its entries as the focus (the drop-down's own view may announce
        // its current item, as Qt 6.8's does).
        takeAction(whole, QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(list->view()->isVisible());
        QVERIFY(!shown->state().focused);
        QVERIFY(!whole->focusChild());
        heard.clear();
        list->setCurrentIndex(2);
        QCoreApplication::processEvents();
        QCOMPARE(std::count_if(heard.begin(), heard.end(),
                               [entries](const Heard& h) {
                                   return h.type == QAccessible::Focus && h.iface &&
                                          entries->indexOfChild(h.iface) >= 0;
                               }),
                 0);
        takeAction(whole, QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(!list->view()->isVisible());

        grid->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(grid->hasFocus());
        QVERIFY(!entries->child(2)->state().focused);
        QVERIFY(!whole->focusChild());
    }
}

// The shown entry and the marked day are the user's choice and the program's mark: a reader's
// selection cannot take them away or add to them.
void AccessibilityTest::aReaderCannotUnselectOrClearAnEntryOrTheMarkedDay() {
    if (!kPartsOfferSelection)
        QSKIP("the program gives readers no selection when built against this Qt");
    for (QAccessibleInterface* chooser :
         {accessibleOf(lstMonth), accessibleOf(lstMonth)->child(0), accessibleOf(grid)}) {
        PartSelection* selection = selectionOf(chooser);
        QVERIFY(selection);
        const QList<QAccessibleInterface*> before = selection->selectedItems();
        QCOMPARE(before.size(), 1);
        QVERIFY(!selection->unselect(before[0]));
        QVERIFY(!selection->clear());
        QVERIFY(!selection->selectAll());
        QCOMPARE(selection->selectedItems(), before);
    }
    QCOMPARE(lstMonth->currentIndex(), 11);
    verifyMonth(*grid, 2026, 12, 18);
}

// A cell and an entry are parts without parts of their own.
void AccessibilityTest::aCellOrAnEntryHasNoChildren() {
    QAccessibleInterface* entries = accessibleOf(lstMonth)->child(0);
    for (QAccessibleInterface* part :
         {cellOf(grid, 1, 2), cellOf(grid, 0, 3), entries->child(0), entries->child(11)}) {
        QCOMPARE(part->childCount(), 0);
        QVERIFY(!part->child(0));
        QCOMPARE(part->indexOfChild(cellOf(grid, 1, 3)), -1);
        QCOMPARE(part->indexOfChild(entries->child(1)), -1);
        QCOMPARE(part->indexOfChild(part), -1);
    }
}

void AccessibilityTest::aClosedListsEntriesAreHiddenAndBuildNoDropDown() {
    // A combo box builds its drop-down when its view is first asked for (Qt 6.8 also when it is
    // first shown): the questions below must not be what builds it.
    const bool built = lstyear->findChild<QAbstractItemView*>() != nullptr;
    QAccessibleInterface* entries = accessibleOf(lstyear)->child(0);
    for (QAccessibleInterface* part : {entries, entries->child(0), entries->child(126)}) {
        QVERIFY(part->state().invisible);
        QVERIFY(part->state().offscreen);
        QCOMPARE(part->rect(), QRect());
    }
    QCOMPARE(lstyear->findChild<QAbstractItemView*>() != nullptr, built);
}

void AccessibilityTest::theListsShowMenuOpensAndShutsIt() {
    const QString action = QAccessibleActionInterface::showMenuAction();
    QAccessibleInterface* list = accessibleOf(lstyear);
    QAccessibleInterface* shown = list->child(0)->child(lstyear->currentIndex());
    takeAction(list, action);
    QTRY_VERIFY(lstyear->view()->isVisible());
    QVERIFY(!list->child(0)->state().invisible);
    QVERIFY(!shown->state().invisible);
    QVERIFY(dropDownOnScreen(lstyear).contains(shown->rect()));
    QVERIFY(!shown->rect().isEmpty());
    // An entry scrolled out of the drop-down is not on the screen.
    QAccessibleInterface* first = list->child(0)->child(0);
    QVERIFY(first->state().invisible);
    QCOMPARE(first->rect(), QRect());
    takeAction(list, action);
    QTRY_VERIFY(!lstyear->view()->isVisible());
    QVERIFY(shown->state().invisible);
    QCOMPARE(shown->rect(), QRect());
}

// A list changed while another control has the focus says nothing of the focus.
void AccessibilityTest::aChoiceWhileTheListHasNoFocusMovesNoFocus() {
    grid->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(grid->hasFocus());
    heard.clear();
    takeAction(entryOf(lstMonth, 3), QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    const auto entryFocus = std::count_if(heard.begin(), heard.end(), [](const Heard& h) {
        return h.type == QAccessible::Focus && h.iface && h.iface->role() == QAccessible::ListItem;
    });
    QCOMPARE(entryFocus, 0);
    QVERIFY(grid->hasFocus());
}

void AccessibilityTest::theQuestionFollowsExitWithNothingBetween_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Exit chosen by its key") << "key";
    QTest::newRow("Exit chosen by a click") << "click";
    QTest::newRow("Exit chosen by its action, as a reader chooses it") << "action";
}

// A reader speaks every focus it is told of: one outside the menu and the question, on the way
// from one to the other, would be spoken between them, or after the question and the question
// again.
void AccessibilityTest::theQuestionFollowsExitWithNothingBetween() {
    QFETCH(QString, how);
    auto* options = window->findChild<QMenu*>("mnuOptions");
    auto* exit = window->findChild<QAction*>("mnuExit");
    QVERIFY(options && exit);
    QTest::keyClick(window.get(), Qt::Key_O, Qt::AltModifier);
    QTRY_VERIFY(options->isVisible());
    heard.clear();

    QStringList between;
    bool asked = false;
    answerNextMessageBox(window.get(), Qt::Key_N, [&](QMessageBox* box) {
        asked = true;
        for (const Heard& h : heard) {
            const auto* widget = qobject_cast<const QWidget*>(h.object);
            if (h.type == QAccessible::Focus && h.object != options &&
                !(widget && widget->window() == box))
                between << (h.iface ? h.iface->text(QAccessible::Name) : "a part");
        }
    });
    if (how == "key") {
        QTest::keyClick(options, Qt::Key_X);
    } else if (how == "click") {
        QTest::mouseClick(options, Qt::LeftButton, {}, options->actionGeometry(exit).center());
    } else {
        QAccessibleInterface* menu = accessibleOf(options);
        for (int i = 0; i < menu->childCount(); ++i)
            if (menu->child(i)->text(QAccessible::Name).remove('&') == "Exit")
                takeAction(menu->child(i), QAccessibleActionInterface::pressAction());
    }
    QTRY_VERIFY_WITH_TIMEOUT(asked, 10000);
    QCOMPARE(between, QStringList());
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

namespace {

// Exit chosen from its menu by key, the question to be answered No; `asked` is set as it opens.
void chooseExit(CalendarWindow& window, bool& asked) {
    auto* options = window.findChild<QMenu*>("mnuOptions");
    QVERIFY(options);
    QTest::keyClick(&window, Qt::Key_O, Qt::AltModifier);
    QTRY_VERIFY(options->isVisible());
    answerNextMessageBox(&window, Qt::Key_N, [&asked](QMessageBox*) { asked = true; });
    QTest::keyClick(options, Qt::Key_X);
    QTRY_VERIFY(!options->isVisible());
}

// Long enough for a question that did not wait to have opened; far within its wait for a reader.
constexpr int kMomentMs = 300;

} // namespace

void AccessibilityTest::theQuestionWaitsUntilTheReaderHasTakenTheEntrysFocus_data() {
    QTest::addColumn<bool>("spokenBefore");
    QTest::newRow("A reader that has spoken the menu's other entry, not this one") << false;
    QTest::newRow("A reader that spoke the entry before, as it moved through the menu") << true;
}

// As a focus event reaches a reader, it asks for what took the focus, its name among it, however
// long the event will then wait in its queue; a question's window that came then would be taken
// from the queue first, and spoken before the entry. As it speaks a menu entry, it asks for the
// entry's keys.
void AccessibilityTest::theQuestionWaitsUntilTheReaderHasTakenTheEntrysFocus() {
    QFETCH(bool, spokenBefore);
    auto* options = window->findChild<QMenu*>("mnuOptions");
    auto* exit = window->findChild<QAction*>("mnuExit");
    QVERIFY(options && exit);
    QAccessibleInterface* entry =
        accessibleOf(options)->child(int(options->actions().indexOf(exit)));
    QVERIFY(entry);
    QAccessibleInterface* about = accessibleOf(options)->child(
        int(options->actions().indexOf(window->findChild<QAction*>("mnuAbout"))));
    QVERIFY(about);
    (spokenBefore ? entry : about)->text(QAccessible::Accelerator);
    bool asked = false;
    chooseExit(*window, asked);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(entry->text(QAccessible::Name).remove('&'), "Exit");
    QCOMPARE(entry->role(), QAccessible::MenuItem);
    entry->state();
    QTest::qWait(kMomentMs);
    QVERIFY2(!asked, "the question opened as the entry's focus reached the reader");
    entry->text(QAccessible::Accelerator);
    QTRY_VERIFY_WITH_TIMEOUT(asked, 1500);
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

void AccessibilityTest::theQuestionWaitsForAReaderThatNeverAsksOnlyAMoment_data() {
    QTest::addColumn<bool>("keysAskedBefore");
    QTest::addColumn<int>("atMostMs");
    // Far beyond the waits, well below the next one up: a loaded machine's timers run late.
    QTest::newRow("A tool that never asks for an entry's keys waits the shorter wait")
        << false << 2500;
    QTest::newRow("A reader that spoke another entry but lags far behind on this one")
        << true << 6000;
}

// One that never asks, or lags far behind, is not kept from the question for long.
void AccessibilityTest::theQuestionWaitsForAReaderThatNeverAsksOnlyAMoment() {
    QFETCH(bool, keysAskedBefore);
    QFETCH(int, atMostMs);
    auto* options = window->findChild<QMenu*>("mnuOptions");
    QVERIFY(options);
    if (keysAskedBefore)
        accessibleOf(options)
            ->child(int(options->actions().indexOf(window->findChild<QAction*>("mnuAbout"))))
            ->text(QAccessible::Accelerator);
    bool asked = false;
    QElapsedTimer since;
    since.start();
    chooseExit(*window, asked);
    if (QTest::currentTestFailed())
        return;
    QTest::qWait(kMomentMs);
    QVERIFY(!asked);
    QTRY_VERIFY_WITH_TIMEOUT(asked, 10000);
    QVERIFY2(since.elapsed() < atMostMs, qPrintable(QString::number(since.elapsed()) + " ms"));
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

void AccessibilityTest::withoutAReaderTheQuestionFollowsExitAtOnce() {
    QPlatformAccessibility* platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    platform->setActive(false);
    const auto listening = qScopeGuard([platform] { platform->setActive(true); });
    QVERIFY(!QAccessible::isActive());
    bool asked = false;
    chooseExit(*window, asked);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(asked, 1500);
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

void AccessibilityTest::aMenuClosedWithoutAChoiceGivesTheFocusBack() {
    auto* options = window->findChild<QMenu*>("mnuOptions");
    QVERIFY(options);
    QTest::keyClick(window.get(), Qt::Key_O, Qt::AltModifier);
    QTRY_VERIFY(options->isVisible());
    heard.clear();
    QTest::keyClick(options, Qt::Key_Escape);
    QTRY_VERIFY(!options->isVisible());
    QTest::keyClick(window->menuBar(), Qt::Key_Escape);
    QTRY_COMPARE(count(QAccessible::Focus, lstMonth), 1);
}

void AccessibilityTest::aMenuEntrysActionClosesItsMenu() {
    auto* options = window->findChild<QMenu*>("mnuOptions");
    QVERIFY(options);
    options->popup(window->mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY(options->isVisible());
    QAccessibleInterface* menu = accessibleOf(options);
    QAccessibleInterface* about = nullptr;
    for (int i = 0; i < menu->childCount(); ++i)
        if (menu->child(i)->text(QAccessible::Name).remove('&') == "About")
            about = menu->child(i);
    QVERIFY(about);
    takeAction(about, QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(!options->isVisible());
    QVERIFY(!QApplication::activePopupWidget());
}

// Qt makes the menus' entries; the window's stand for them, and Qt finds those, not its own.
void AccessibilityTest::eachMenuEntryKeepsOneInterface() {
    auto* options = window->findChild<QMenu*>("mnuOptions");
    QVERIFY(options);
    QAccessibleInterface* menu = accessibleOf(options);
    QAccessibleInterface* item = accessibleOf(window->menuBar())->child(0);
    QVERIFY(item);
    QCOMPARE(item->text(QAccessible::Name).remove('&'), "Options");
    QCOMPARE(item->child(0), menu);
    auto* action = window->findChild<QAction*>("mnuExit");
    QVERIFY(action);
    const int index = int(options->actions().indexOf(action));
    QAccessibleInterface* exit = menu->child(index);
    QVERIFY(exit);
    QCOMPARE(exit->role(), QAccessible::MenuItem);
    QCOMPARE(exit->object(), action);
    QCOMPARE(menu->child(index), exit);
    QCOMPARE(QAccessible::queryAccessibleInterface(action), exit);
    QCOMPARE(menu->indexOfChild(exit), index);
    QCOMPARE(exit->parent(), menu);
}

void AccessibilityTest::aDayCellsActionMakesItCurrentAsAClickDoes_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("Press") << QAccessibleActionInterface::pressAction();
    QTest::newRow("SetFocus") << QAccessibleActionInterface::setFocusAction();
}

void AccessibilityTest::aDayCellsActionMakesItCurrentAsAClickDoes() {
    QFETCH(QString, action);
    // Wednesday 23 December 2026, in the fourth row of days.
    QAccessibleInterface* day = cellOf(grid, 4, 3);
    takeAction(day, action);
    QVERIFY(grid->hasFocus());
    QCOMPARE(grid->currentIndex(), grid->model()->index(4, 3));
    QVERIFY(day->state().focused);
    QCOMPARE(focusAsAReaderTakesIt().value(focusAsAReaderTakesIt().size() - 1), day);
    // A click on the header row does nothing; its cells offer nothing to do.
    QAccessibleInterface* header = cellOf(grid, 0, 3);
    QVERIFY(!header->actionInterface() || header->actionInterface()->actionNames().isEmpty());
}

// As Qt's own group box interface gives it, placed as the window's other widgets are.
void AccessibilityTest::theGroupBoxSaysItsTitleAndAccessKeyAndLabelsItsList() {
    auto* frame = named(*window, "fraDate");
    QAccessibleInterface* box = accessibleOf(frame);
    QCOMPARE(box->role(), QAccessible::Grouping);
    QCOMPARE(box->text(QAccessible::Name), "Date");
    QCOMPARE(box->text(QAccessible::Accelerator), "Alt+D");
    QCOMPARE(box->object(), frame);
    QCOMPARE(box->rect(), QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size()));
    QAccessibleInterface* year = accessibleOf(lstyear);
    QCOMPARE(year->parent(), box);
    QCOMPARE(box->child(box->indexOfChild(year)), year);
    QVERIFY(box->relations(QAccessible::Labelled).contains({year, QAccessible::Labelled}));
    // A point over the month list, which lies over the frame's area, is the list's, not the
    // frame's.
    QAccessibleInterface* client = box->parent();
    const QPoint overMonth = lstMonth->mapToGlobal(lstMonth->rect().center());
    QCOMPARE(client->childAt(overMonth.x(), overMonth.y()), accessibleOf(lstMonth));
    const QPoint overYear = lstyear->mapToGlobal(lstyear->rect().center());
    QCOMPARE(box->childAt(overYear.x(), overYear.y()), year);
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
