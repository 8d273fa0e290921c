// The window as it is built: geometry, fonts, tab order, menu, icon and what a screen reader
// reads of it.

#include "calendarwindow.h"
#include "fakes.h"
#include "stylecheck.h"
#include "userinput.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTest>

using namespace std::chrono;

namespace {

// Everything the user can see of the grid and the lists, to tell that an action changed nothing.
QStringList snapshot(QWidget& window) {
    // The result has 52 strings: two list texts, 49 cells row by row and the current cell.
    // Comparing two snapshots as lists therefore reports the first position that differs.
    QStringList seen;
    for (const char* name : {"lstMonth", "lstyear"})
        seen << qobject_cast<QComboBox*>(named(window, name))->currentText();
    auto* grid = qobject_cast<QAbstractItemView*>(named(window, "grdCal"));
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 7; ++col)
            seen << grid->model()->index(row, col).data().toString();
    // The current cell can move without any text changing, so it needs an entry of its own.
    seen << QString("current %1,%2")
                .arg(grid->currentIndex().row())
                .arg(grid->currentIndex().column());
    return seen;
}

} // namespace

class LayoutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup() { window.reset(); }

    void theWindowIsFoundByItsName();
    void clientAreaIsFixedAndCentred();
    void controlsSitWhereTheTwipsPutThem_data();
    void controlsSitWhereTheTwipsPutThem();
    void frameHoldsOnlyTheYearListAndLiesBelowTheOthers();
    void gridColumnsFitInsideTheGrid();
    void listsOnlyChooseAndExplainThemselves();
    void noticeIsCentredAndPurple();
    void tabMovesBetweenTheTwoListsOnly_data();
    void tabMovesBetweenTheTwoListsOnly();
    void gridFillsAndLinesMeetOnDevicePixels();
    void optionsMenuHoldsAboutSeparatorAndExit();
    void altOOpensOptionsAndAChoosesAboutWhichChangesNothing();
    void iconHasTwoSixteenColourSizes();

private:
    // Declared ahead of the window, which is built from it, so that it is also destroyed after the
    // window.
    FixedClock today{year{2024} / 1 / 7}; // a Sunday
    std::unique_ptr<CalendarWindow> window;
};

void LayoutTest::initTestCase() {
    if (const QString missing = styleAskedIsMissing(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
}

// A failed check in here makes Qt Test skip the test function that was about to run, so the tests
// can rely on a window that is on screen.
void LayoutTest::init() {
    window = std::make_unique<CalendarWindow>(today);
    window->show();
    window->activateWindow(); // for an X server with no window manager to give the focus
    QVERIFY(QTest::qWaitForWindowExposed(window.get(), kFirstShowTimeoutMs));
}

// As a tool that drives the program finds it among the application's windows.
void LayoutTest::theWindowIsFoundByItsName() {
    // cleanup() has destroyed the windows of earlier tests, so a match can only be a live one. The
    // pointer stays null, and the comparison fails, if no top-level widget has the name.
    QWidget* found = nullptr;
    for (QWidget* topLevel : QApplication::topLevelWidgets())
        if (topLevel->objectName() == "frmCalendar")
            found = topLevel;
    QCOMPARE(found, window.get());
}

// Twips become pixels at 15 to the pixel: 4920 / 15 = 328 and 3210 / 15 = 214.
void LayoutTest::clientAreaIsFixedAndCentred() {
    const QWidget* client = window->centralWidget();
    QCOMPARE(client->size(), QSize(328, 214)); // 4920 by 3210 twips
    // The client area starts right below the menu bar, so the bar's height comes on top of the 214
    // pixels and is not taken out of them.
    QCOMPARE(client->mapTo(window.get(), QPoint(0, 0)).y(), window->menuBar()->height());
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    QCOMPARE(window->minimumSize(), window->maximumSize());

    // Centred as placed, before the platform adds its frame.
    const QPoint off =
        window->frameGeometry().center() - window->screen()->availableGeometry().center();
    // What the frame adds is the slack allowed: a frame that makes the window 30 pixels taller may
    // move the centre by 30 / 2 + 1 = 16. The extra pixel covers integer rounding, and is all that
    // remains when the platform adds no frame.
    const QSize frame = window->frameGeometry().size() - window->size();
    QVERIFY2(std::abs(off.x()) <= frame.width() / 2 + 1 &&
                 std::abs(off.y()) <= frame.height() / 2 + 1,
             qPrintable(QString("off by %1, %2").arg(off.x()).arg(off.y())));
}

// Data functions run before init(), when no window exists, so the rows carry object names and the
// test looks the widgets up. An empty parent stands for the client area.
void LayoutTest::controlsSitWhereTheTwipsPutThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("onWindow"); // in the client area's pixels
    QTest::newRow("lstMonth") << "lstMonth"
                              << "" << QRect(16, 16, 89, 21);
    QTest::newRow("grdCal") << "grdCal"
                            << "" << QRect(16, 48, 297, 121);
    QTest::newRow("fraDate") << "fraDate"
                             << "" << QRect(8, 0, 313, 185);
    // 3240 / 15 = 216 pixels inside the frame, plus the frame's own 8, gives 224 on the client
    // area.
    QTest::newRow("lstyear, 3240 twips into the frame") << "lstyear"
                                                        << "fraDate" << QRect(224, 16, 89, 21);
    QTest::newRow("lblCopy") << "lblCopy"
                             << "" << QRect(16, 192, 297, 17);
}

void LayoutTest::controlsSitWhereTheTwipsPutThem() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, onWindow);

    QWidget* widget = named(*window, name);
    QWidget* client = window->centralWidget();
    QCOMPARE(widget->parentWidget(), parent.isEmpty() ? client : named(*window, parent));
    // Mapped to the client area because a widget's own position is relative to its parent, which
    // for the year list is the frame.
    QCOMPARE(QRect(widget->mapTo(client, QPoint(0, 0)), widget->size()), onWindow);
}

void LayoutTest::frameHoldsOnlyTheYearListAndLiesBelowTheOthers() {
    auto* frame = qobject_cast<QGroupBox*>(named(*window, "fraDate"));
    QCOMPARE(frame->title(), "&Date");
    // Direct children only, as a combo box can have widgets of its own beneath it.
    QCOMPARE(frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly),
             QList<QWidget*>{named(*window, "lstyear")});
    // The frame's rectangle, 313 by 185 from (8, 0), encloses the month list and the grid. They
    // are its siblings, so if it were stacked above them it would take their clicks.
    const QObjectList stacking = window->centralWidget()->children(); // bottom to top
    QVERIFY(stacking.indexOf(frame) < stacking.indexOf(named(*window, "lstMonth")));
    QVERIFY(stacking.indexOf(frame) < stacking.indexOf(named(*window, "grdCal")));
    // Nothing covers a list or the grid where it is visible.
    for (const char* name : {"lstMonth", "grdCal", "lstyear"}) {
        QWidget* widget = named(*window, name);
        const QPoint middle = widget->mapTo(window.get(), widget->rect().center());
        QWidget* top = window->childAt(middle);
        // childAt gives the deepest visible child, which for the grid is its viewport, so a
        // descendant counts as well as the widget itself.
        QVERIFY2(top == widget || widget->isAncestorOf(top), name);
    }
}

// Seven columns of 635 twips, 4445 of the grid's 4455, and seven rows of 249, 1743 of its 1815.
void LayoutTest::gridColumnsFitInsideTheGrid() {
    auto* grid = qobject_cast<QTableView*>(named(*window, "grdCal"));
    QCOMPARE(grid->model()->rowCount(), 7);
    QCOMPARE(grid->model()->columnCount(), 7);
    for (int i = 0; i < 7; ++i) {
        // Rounded to the nearest pixel: 635 / 15 is 42.3 and becomes 42, 249 / 15 is 16.6 and
        // becomes 17.
        QCOMPARE(grid->columnWidth(i), 42);
        QCOMPARE(grid->rowHeight(i), 17);
    }
    // With a one-pixel frame the 297 by 121 grid leaves 295 by 119 for cells that take 294 by 119.
    // The height has nothing to spare, so rows even one pixel taller would no longer fit.
    QVERIFY(7 * 42 <= grid->viewport()->width());
    QVERIFY(7 * 17 <= grid->viewport()->height());
    QCOMPARE(grid->horizontalScrollBar()->isVisible(), false);
    QCOMPARE(grid->verticalScrollBar()->isVisible(), false);
}

void LayoutTest::listsOnlyChooseAndExplainThemselves() {
    const std::pair<const char*, const char*> lists[] = {{"lstMonth", "Change Month"},
                                                         {"lstyear", "Changing Year"}};
    for (const auto& [name, tip] : lists) {
        auto* list = qobject_cast<QComboBox*>(named(*window, name));
        QVERIFY(!list->isEditable());
        QCOMPARE(list->toolTip(), tip);
    }
    for (const char* name : {"grdCal", "fraDate", "lblCopy"})
        QVERIFY2(named(*window, name)->toolTip().isEmpty(), name);
    // Only the start is matched, so the wording after it may change as long as something follows.
    QVERIFY(window->windowTitle().startsWith("The Calendar"));
    QVERIFY(window->windowTitle().size() > QString("The Calendar").size()); // with a credit
}

// Its font, the bold Arial of 8.25 points and the face that stands in for it, is read with every
// control's in the text-fit suite.
void LayoutTest::noticeIsCentredAndPurple() {
    auto* label = qobject_cast<QLabel*>(named(*window, "lblCopy"));
    QVERIFY(!label->text().isEmpty());
    // Masked, because the alignment value holds vertical flags too.
    QVERIFY(label->alignment() & Qt::AlignHCenter);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0x80, 0x00, 0x80));
    QVERIFY(!label->font().italic() && !label->font().underline());
    // The text fits the label whatever font stands in for Arial.
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
    // The layout fixes the label at 297 by 17 pixels, so a larger font would be cut off instead of
    // making the label grow.
    QVERIFY(label->fontMetrics().height() <= label->height());
}

void LayoutTest::tabMovesBetweenTheTwoListsOnly_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QString>("to");
    QTest::newRow("Tab from the month list") << "lstMonth" << false << "lstyear";
    QTest::newRow("Tab from the year list wraps") << "lstyear" << false << "lstMonth";
    QTest::newRow("Shift+Tab from the year list") << "lstyear" << true << "lstMonth";
    QTest::newRow("Shift+Tab from the month list wraps") << "lstMonth" << true << "lstyear";
    // The grid takes the focus by click alone, so it can be a starting point but is no row's
    // destination.
    QTest::newRow("Tab from the clicked grid") << "grdCal" << false << "lstMonth";
}

void LayoutTest::tabMovesBetweenTheTwoListsOnly() {
    QFETCH(QString, from);
    QFETCH(bool, backwards);
    QFETCH(QString, to);

    // QApplication::focusWidget() is null while none of the application's windows is active, so
    // this wait has to come before the focus is set and read.
    QVERIFY(QTest::qWaitForWindowActive(window.get(), kFirstShowTimeoutMs));
    named(*window, from)->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), named(*window, from));
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so going backwards needs both
    // the other key and the modifier.
    QTest::keyClick(QApplication::focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                    backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(QApplication::focusWidget(), named(*window, to));
}

// At any scale, a cell's fill reaches its lines and stops at them, lines are equally thick, and
// past the last column's line only the area outside the cells shows. Read from the window as
// drawn, in device pixels, along one row and one column through a marked cell, away from its
// text.
void LayoutTest::gridFillsAndLinesMeetOnDevicePixels() {
    auto* grid = qobject_cast<QTableView*>(named(*window, "grdCal"));
    const QRect cell = grid->visualRect(grid->model()->index(3, 3));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center()); // marks it
    const QImage image = window->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QPoint inCell = grid->viewport()->mapTo(window.get(), cell.topLeft());
    const auto device = [ratio](qreal logical) { return static_cast<int>(logical * ratio); };
    const QRgb marked = grid->palette().color(QPalette::Active, QPalette::Highlight).rgb();
    const QRgb base = grid->palette().color(QPalette::Base).rgb();
    const QRgb line = qRgb(0xC0, 0xC0, 0xC0);
    const QRgb outside = qRgb(0x80, 0x80, 0x80);

    // The first pixel from (x, y) in steps of (dx, dy) that is not of the colour there.
    const auto runEnd = [&image](QPoint from, QPoint step) {
        const QRgb colour = image.pixel(from);
        while (image.valid(from + step) && image.pixel(from) == colour)
            from += step;
        return from;
    };
    const auto colourName = [&image](QPoint at) {
        return QColor(image.pixel(at)).name() + QString(" at %1,%2").arg(at.x()).arg(at.y());
    };

    // Below the text, a few pixels above the cell's bottom line; and left of it, near its left.
    const QPoint row(device(inCell.x() + cell.width() / 2.0),
                     device(inCell.y() + cell.height() - 3));
    const QPoint col(device(inCell.x() + 3), device(inCell.y() + cell.height() / 2.0));
    QCOMPARE(image.pixel(row), marked);
    QCOMPARE(image.pixel(col), marked);
    for (const auto& [from, step] : {std::pair{row, QPoint(1, 0)},
                                     {row, QPoint(-1, 0)},
                                     {col, QPoint(0, 1)},
                                     {col, QPoint(0, -1)}}) {
        const QPoint end = runEnd(from, step);
        QVERIFY2(image.pixel(end) == line, qPrintable("the fill ends on " + colourName(end)));
    }

    // Every vertical line along the row below the marked one, under its texts, and what lies past
    // the last.
    QPoint at(device(grid->viewport()->mapTo(window.get(), QPoint(0, 0)).x() + 2),
              device(inCell.y() + cell.height() * 2 - 3));
    QList<int> widths;
    for (int column = 0; column < 7; ++column) {
        at = runEnd(at, {1, 0});
        QVERIFY2(image.pixel(at) == line, qPrintable("a cell ends on " + colourName(at)));
        const QPoint past = runEnd(at, {1, 0});
        widths << past.x() - at.x();
        at = past;
    }
    QVERIFY2(image.pixel(at) == outside && image.pixel(at) != base,
             qPrintable("past the last line: " + colourName(at)));
    QVERIFY2(std::all_of(widths.begin(), widths.end(), [&](int w) { return w == widths[0]; }),
             qPrintable(QString("line widths %1")
                            .arg(QStringList([&] {
                                     QStringList list;
                                     for (int w : widths)
                                         list << QString::number(w);
                                     return list;
                                 }())
                                     .join(", "))));
}

void LayoutTest::optionsMenuHoldsAboutSeparatorAndExit() {
    const QList<QAction*> bar = window->menuBar()->actions();
    QCOMPARE(bar.size(), 1);
    QCOMPARE(bar[0]->text(), "&Options");
    QMenu* options = bar[0]->menu();
    QCOMPARE(options->objectName(), "mnuOptions");
    const QList<QAction*> entries = options->actions();
    QCOMPARE(entries.size(), 3);
    const QStringList names{"mnuAbout", "mnuSep1", "mnuExit"};
    const QStringList captions{"&About", "", "E&xit"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(entries[i]->objectName(), names[i]);
        QCOMPARE(entries[i]->isSeparator(), i == 1);
        // A separator's text is not compared, so the empty caption only keeps the two lists in
        // step.
        if (!entries[i]->isSeparator())
            QCOMPARE(entries[i]->text(), captions[i]);
        // The letters marked with & work as mnemonics and do not count here; a shortcut would be a
        // key sequence that also works while the menu is closed.
        QVERIFY(entries[i]->shortcut().isEmpty());
        QVERIFY(entries[i]->isEnabled() && entries[i]->isVisible());
    }
}

void LayoutTest::altOOpensOptionsAndAChoosesAboutWhichChangesNothing() {
    QVERIFY(QTest::qWaitForWindowActive(window.get(), kFirstShowTimeoutMs));
    const QStringList before = snapshot(*window);
    // Alt+O goes to the window, whose menu bar owns the mnemonic. The plain A that follows goes to
    // the open menu, since a popup takes the keys while it is up.
    QTest::keyClick(window.get(), Qt::Key_O, Qt::AltModifier);
    auto* options = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // The cast gives null when no popup opened or it is not a menu, so this has to stop the test
    // before the pointer is used.
    QVERIFY(options);
    QCOMPARE(options->objectName(), "mnuOptions");
    QTest::keyClick(options, Qt::Key_A);
    // Closing may take several turns of the event loop, so this polls until the popup is gone.
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // A modal dialog opened by the About entry would show up here.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(snapshot(*window), before);
    QVERIFY(window->isVisible());
}

void LayoutTest::iconHasTwoSixteenColourSizes() {
    const QList<QSize> sizes = window->windowIcon().availableSizes();
    QVERIFY(sizes.contains(QSize(16, 16)));
    QVERIFY(sizes.contains(QSize(32, 32)));
    // Each size as drawn, at one device pixel a pixel, in at most sixteen colours.
    for (const int size : {16, 32}) {
        // The fixed ratio of 1.0 keeps a high-density screen from supplying a larger image, so one
        // image pixel is one icon pixel.
        const QImage image = window->windowIcon().pixmap(QSize(size, size), 1.0).toImage();
        // An icon may return a smaller pixmap than was asked for, so the size is settled before
        // pixels are read by coordinate.
        QCOMPARE(image.size(), QSize(size, size));
        QSet<QRgb> colours;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                colours.insert(image.pixel(x, y));
        // QRgb includes alpha, so a transparent background counts as one of the sixteen. Requiring
        // more than one colour rules out a blank image.
        QVERIFY(colours.size() > 1 && colours.size() <= 16);
    }
}

// Supplies main() with the application object the widgets need. The class with Q_OBJECT is defined
// in a .cpp, so moc's output is included after it to be compiled along.
QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
