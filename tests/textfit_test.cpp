// Every text the user can see fits the room its control's style gives it, measured with the
// control's own font metrics, so nothing is clipped or elided. CTest runs this at the scale
// factors 1, 1.25, 1.5 and 2 (QT_SCALE_FACTOR), offscreen and on an X server.

#include "calendarwindow.h"
#include "fakes.h"
#include "stylecheck.h"
#include "userinput.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QItemDelegate>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QTest>

#include <fontconfig/fontconfig.h>

#include <memory>

using namespace std::chrono;

namespace {

// What the user sees: a text, the font it is drawn in, and the room it is drawn into.
struct Shown {
    QString where;
    QString text;
    QFont font;
    const QWidget* widget;
    QRectF room;
    // The room is a line the style made as high as the font in whole pixels (QFontMetrics), as
    // Qt lays out a line; the fraction of a pixel past that lies below the descenders.
    bool wholePixelLine = false;
};

// One value for each data row of everyTextFitsItsRoom; shownBy turns it into the list of texts to
// measure.
enum class Kind {
    ClosedMonthList,
    ClosedYearList,
    MonthListPopup,
    YearListPopup,
    DayNames,
    DayNumbers,
    FrameCaption,
    Notice,
    MenuBar,
    OptionsMenu
};

// The grid's delegate draws a cell's text inside its lines: one pixel off the left and top, two
// off the right and one off the bottom.
constexpr QMargins kGridCellMargins{1, 1, 2, 1};
// A closed list's text goes into the style's edit field less one pixel at either side.
constexpr QMargins kClosedListMargins{1, 0, 1, 0};
constexpr int kMonths = 12;

// Drops the ampersand that marks a shortcut letter, which is not drawn as such. The character
// after it is kept, so "&Options" becomes "Options" and "&&" becomes a single "&".
QString withoutMnemonic(QString text) {
    return text.replace(QRegularExpression("&(.)"), "\\1");
}

// Measures each item against the one edit field, because any of them can become the text of the
// closed box.
QList<Shown> closedList(QComboBox* list) {
    QStyleOptionComboBox option;
    // The option is filled by hand since the combo box's own initStyleOption is protected. Size,
    // font metrics and state come from initFrom; whether it is editable and has a frame must be
    // added, as a style may place the field differently for them.
    option.initFrom(list);
    option.editable = list->isEditable();
    option.frame = list->hasFrame();
    option.subControls = QStyle::SC_All;
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, list);
    QList<Shown> shown;
    for (int i = 0; i < list->count(); ++i)
        shown.append({list->objectName(), list->itemText(i), list->font(), list,
                      field.marginsRemoved(kClosedListMargins)});
    return shown;
}

// The open popup: each item's place in the view, within its viewport (the scroll bar takes its
// share), less the item delegate's text margins.
QList<Shown> popup(QComboBox* list) {
    // The view gets its final size and scroll bar only when it is opened, so the rectangles are
    // read while it is on screen.
    list->showPopup();
    QAbstractItemView* view = list->view();
    // Kept in a variable instead of returning at once, so that the popup is closed below in either
    // case. If it never showed, the returned list is empty and the caller's count check fails.
    const bool visible = QTest::qWaitForWindowExposed(view->window(), kFirstShowTimeoutMs);
    const QRect viewport = view->viewport()->rect();
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    QList<Shown> shown;
    for (int i = 0; visible && i < list->count(); ++i) {
        QRect item = view->visualRect(list->model()->index(i, 0));
        // Only the sides are cut to the viewport, since items further down are reached by
        // scrolling. With a viewport from 0 to 99, an item from 0 to 119 and a margin of 3, the
        // text has 3 to 96, that is 94 pixels.
        item.setLeft(std::max(item.left(), viewport.left()) + margin);
        item.setRight(std::min(item.right(), viewport.right()) - margin);
        shown.append({list->objectName() + " popup", list->itemText(i), view->font(), view, item});
    }
    list->hidePopup();
    if (!visible)
        qWarning("the popup of %s never showed", qPrintable(list->objectName()));
    return shown;
}

QList<Shown> gridRow(QTableView* grid, int row) {
    QList<Shown> shown;
    for (int col = 0; col < grid->model()->columnCount(); ++col) {
        const QModelIndex index = grid->model()->index(row, col);
        QFont font = grid->font();
        // Only the boldness is taken from the model. Family and size stay those of the grid, as
        // the font a cell supplies need not carry them.
        font.setBold(index.data(Qt::FontRole).value<QFont>().bold());
        // The margins take three pixels off the width and two off the height: a cell of 30 x 20
        // leaves 27 x 18 for the text.
        shown.append({QString("grdCal %1,%2").arg(row).arg(col), index.data().toString(), font,
                      grid, grid->visualRect(index).marginsRemoved(kGridCellMargins)});
    }
    return shown;
}

// Every day of every month of the year shown.
QList<Shown> dayNumbers(QWidget& window, QTableView* grid) {
    // Goes through the month list as the program's own way to lay out another month; the window is
    // left on December afterwards.
    auto* lstMonth = named<QComboBox>(window, "lstMonth");
    QList<Shown> shown;
    for (int month = 0; month < kMonths; ++month) {
        // The grid is read straight after the selection changes, so this relies on the window
        // redrawing within the call.
        lstMonth->setCurrentIndex(month);
        // Row 0 holds the day names, which have a row of their own in the test data.
        for (int row = 1; row < grid->model()->rowCount(); ++row)
            shown += gridRow(grid, row);
    }
    return shown;
}

// Styles draw a frame's caption in the frame's font or in its bold: the bolder must fit.
QList<Shown> frameCaption(QGroupBox* frame) {
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.textAlignment = frame->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect label = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                       QStyle::SC_GroupBoxLabel, frame);
    QFont bold = frame->font();
    bold.setBold(true);
    return {{"fraDate", withoutMnemonic(frame->title()), bold, frame, label, true}};
}

QList<Shown> notice(QLabel* label) {
    // The contents rectangle leaves out any frame the label has.
    return {{"lblCopy", label->text(), label->font(), label, label->contentsRect()}};
}

// A template because QMenu and QMenuBar both offer actionGeometry but have no common base that
// declares it. The menu need not be open: the geometry is worked out on request.
template <typename Menu> QList<Shown> menuEntries(Menu* menu, const QString& where) {
    QList<Shown> shown;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            shown.append({where, withoutMnemonic(action->text()), menu->font(), menu,
                          menu->actionGeometry(action)});
    return shown;
}

// Some kinds change the window on the way: popups are opened and closed, and DayNumbers moves the
// month. That does no harm because each row has a fresh window.
QList<Shown> shownBy(Kind kind, CalendarWindow& window) {
    auto* grid = named<QTableView>(window, "grdCal");
    switch (kind) {
    case Kind::ClosedMonthList:
        return closedList(named<QComboBox>(window, "lstMonth"));
    case Kind::ClosedYearList:
        return closedList(named<QComboBox>(window, "lstyear"));
    case Kind::MonthListPopup:
        return popup(named<QComboBox>(window, "lstMonth"));
    case Kind::YearListPopup:
        return popup(named<QComboBox>(window, "lstyear"));
    case Kind::DayNames:
        return gridRow(grid, 0);
    case Kind::DayNumbers:
        return dayNumbers(window, grid);
    case Kind::FrameCaption:
        return frameCaption(named<QGroupBox>(window, "fraDate"));
    case Kind::Notice:
        return notice(named<QLabel>(window, "lblCopy"));
    case Kind::MenuBar:
        return menuEntries(window.menuBar(), "menu bar");
    case Kind::OptionsMenu:
        return menuEntries(named<QMenu>(window, "mnuOptions"), "mnuOptions");
    }
    // Reached only for a value that is none of the enumerators; the empty list then fails the
    // count check.
    return {};
}

} // namespace

// The macro specialises a Qt template, so it has to stand at global scope, outside the unnamed
// namespace, and before Kind is used as a test column.
Q_DECLARE_METATYPE(Kind)

class TextFitTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup() { window.reset(); }

    void everyTextFitsItsRoom_data();
    void everyTextFitsItsRoom();
    void fontsAreTheFreeFamiliesTheyName_data();
    void fontsAreTheFreeFamiliesTheyName();
    void noticeIsTheFaceTheFontConfigurationGivesForArial();
    void listsDropDownBelowTheirBoxes_data();
    void listsDropDownBelowTheirBoxes();
    void everyYearIsReachedInTheOpenList_data();
    void everyYearIsReachedInTheOpenList();

private:
    // Declared before the window, so it is destroyed after it.
    FixedClock today{year{2025} / 11 / 30}; // November, "Novemeber" in the closed list
    std::unique_ptr<CalendarWindow> window;
};

void TextFitTest::initTestCase() {
    if (const QString missing = styleAskedIsMissing(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
}

void TextFitTest::init() {
    window = std::make_unique<CalendarWindow>(today);
    window->show();
    // Sizes are final only once the window is on screen. A failure here makes Qt Test skip the
    // test function for that row.
    QVERIFY(QTest::qWaitForWindowExposed(window.get(), kFirstShowTimeoutMs));
}

void TextFitTest::everyTextFitsItsRoom_data() {
    QTest::addColumn<Kind>("kind");
    // Without this count a helper that found nothing would pass, as the loop over the texts would
    // not run at all.
    QTest::addColumn<int>("texts"); // how many there are to see
    QTest::newRow("every month fits the closed month list") << Kind::ClosedMonthList << 12;
    QTest::newRow("every year fits the closed year list") << Kind::ClosedYearList << 200;
    QTest::newRow("every month fits the open month list") << Kind::MonthListPopup << 12;
    QTest::newRow("every year fits the open year list") << Kind::YearListPopup << 200;
    QTest::newRow("every bold day name fits its header cell") << Kind::DayNames << 7;
    // Six week rows of seven cells make 42 a month, blank ones included, so 504 in all.
    QTest::newRow("every day of every month fits its cell") << Kind::DayNumbers << 12 * 42;
    QTest::newRow("the frame's caption fits its label") << Kind::FrameCaption << 1;
    QTest::newRow("the notice fits its label") << Kind::Notice << 1;
    QTest::newRow("the menu bar's entry fits its place") << Kind::MenuBar << 1;
    // Separators are not counted.
    QTest::newRow("each entry of Options fits its place") << Kind::OptionsMenu << 2;
}

void TextFitTest::everyTextFitsItsRoom() {
    QFETCH(Kind, kind);
    QFETCH(int, texts);

    const QList<Shown> shown = shownBy(kind, *window);
    QCOMPARE(shown.size(), texts);
    for (const Shown& s : shown) {
        const QFontMetricsF metrics(s.font, s.widget);
        const QSizeF needed(metrics.horizontalAdvance(s.text),
                            s.wholePixelLine ? QFontMetrics(s.font, s.widget).height()
                                             : metrics.height());
        QVERIFY2(needed.width() <= s.room.width() && needed.height() <= s.room.height(),
                 qPrintable(QString("%1: \"%2\" in %3 needs %4 x %5, has %6 x %7")
                                .arg(s.where, s.text, QFontInfo(s.font).family())
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(s.room.width())
                                .arg(s.room.height())));
    }
}

void TextFitTest::fontsAreTheFreeFamiliesTheyName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("bold");
    QTest::newRow("the month list has the window's dialog font") << "lstMonth"
                                                                 << "Liberation Sans" << false;
    QTest::newRow("the year list has the window's dialog font") << "lstyear"
                                                                << "Liberation Sans" << false;
    QTest::newRow("the frame has the window's dialog font") << "fraDate"
                                                            << "Liberation Sans" << false;
    QTest::newRow("the grid has the window's dialog font") << "grdCal"
                                                           << "Liberation Sans" << false;
    QTest::newRow("the notice's Arial is asked by the metric-compatible free face")
        << "lblCopy"
        << "Liberation Sans" << true;
}

void TextFitTest::fontsAreTheFreeFamiliesTheyName() {
    QFETCH(QString, name);
    QFETCH(QString, asked);
    QFETCH(bool, bold);

    // Looked up as a plain QWidget because the rows name combo boxes, a group box, a grid and a
    // label.
    const QWidget* widget = window->findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->font().family(), asked);
    // 8.25 points are 11 pixels at 96 dots per inch.
    QCOMPARE(widget->font().pointSizeF(), 8.25);
    // The widget's font only repeats what was asked for; QFontInfo tells which installed font was
    // matched, so a missing family shows up here.
    const QFontInfo resolved(widget->font());
    QCOMPARE(resolved.family(), "Liberation Sans");
    QCOMPARE(resolved.bold(), bold);
}

// The face the font configuration matches for a bold "Arial", as any program that asks it for
// that family is given it.
QString matchedForBoldArial() {
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>("Arial:bold")), &FcPatternDestroy);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
        FcFontMatch(nullptr, pattern.get(), &result), &FcPatternDestroy);
    FcChar8* family = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(family));
}

// The notice names "Arial" where Qt's font database holds it, and otherwise the face the font
// configuration puts in its place, which Qt then finds without a search of its own.
void TextFitTest::noticeIsTheFaceTheFontConfigurationGivesForArial() {
    const QWidget* notice = window->findChild<QWidget*>("lblCopy");
    QVERIFY(notice);
    const QFont font = notice->font();
    const QString matched = matchedForBoldArial();
    QVERIFY(!matched.isEmpty());
    QCOMPARE(QFontInfo(font).family(), matched);
    QVERIFY(QFontInfo(font).bold());
    QCOMPARE(font.family(), QFontDatabase::hasFamily("Arial") ? QString("Arial") : matched);
}

void TextFitTest::listsDropDownBelowTheirBoxes_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("the month list") << "lstMonth";
    QTest::newRow("the two hundred years") << "lstyear";
}

// Below the box as a short scrolling list, not over it as a menu as tall as the screen.
void TextFitTest::listsDropDownBelowTheirBoxes() {
    QFETCH(QString, name);

    auto* list = window->findChild<QComboBox*>(name);
    QVERIFY(list);
    list->showPopup();
    QAbstractItemView* view = list->view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window(), kFirstShowTimeoutMs));
    // The height is one past the box's last pixel row, so this is the first row below it. The
    // check further down allows an overlap of one: for a box ending at 120 a popup may start at
    // 119 but not at 118.
    const int boxBottom = list->mapToGlobal(QPoint(0, list->height())).y();
    // Position and scroll bar are read while the popup is open, and it is closed before the
    // checks, so a failed check does not leave it on screen.
    const QRect popup = view->window()->frameGeometry();
    const bool scrolls = view->verticalScrollBar()->isVisible();
    list->hidePopup();
    QVERIFY2(popup.top() >= boxBottom - 1,
             qPrintable(QString("popup at %1, box ends at %2").arg(popup.top()).arg(boxBottom)));
    // Holds in both directions: a list that shows all its items must have no scroll bar.
    QCOMPARE(scrolls, list->count() > list->maxVisibleItems());
}

// How the user scrolls the open list: by keys, which move the highlighted item, or by the wheel,
// which moves the view.
enum class Way { Keys, Wheel };

void TextFitTest::everyYearIsReachedInTheOpenList_data() {
    QTest::addColumn<Way>("way");
    QTest::addColumn<int>("year");
    QTest::newRow("the Down key reaches 2099") << Way::Keys << 2099;
    QTest::newRow("the Up key reaches 1900") << Way::Keys << 1900;
    QTest::newRow("the wheel reaches 2099") << Way::Wheel << 2099;
    QTest::newRow("the wheel reaches 1900") << Way::Wheel << 1900;
}

// The open list shows a few years at a time; the user scrolls it to the end they want, sees that
// year whole in the list and can choose it.
void TextFitTest::everyYearIsReachedInTheOpenList() {
    QFETCH(Way, way);
    QFETCH(int, year);

    auto* list = window->findChild<QComboBox*>("lstyear");
    QVERIFY(list);
    // The match is exact, so the leading blank of the items is needed. 1900 is row 0 and 2099 is
    // row 199.
    const int row = list->findText(QString(" %1").arg(year));
    QVERIFY(row >= 0);
    list->showPopup();
    QAbstractItemView* view = list->view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window(), kFirstShowTimeoutMs));
    // If the whole list were in view, the loop below would have nothing to do and the test would
    // prove nothing about scrolling.
    QVERIFY(view->verticalScrollBar()->isVisible());

    // The window starts on 2025, row 125, so 2099 lies below and 1900 above.
    const bool down = row > list->currentIndex();
    // Stops as soon as the whole item is inside the viewport; one that is partly cut off does not
    // count. The limit of one step for each item ends the loop when keys or wheel have no effect,
    // and the check after it then reports the failure.
    for (int step = 0; step < list->count() && !view->viewport()->rect().contains(
                                                   view->visualRect(view->model()->index(row, 0)));
         ++step) {
        if (way == Way::Keys) {
            QTest::keyClick(view, down ? Qt::Key_Down : Qt::Key_Up);
        } else {
            const QPoint inside = view->viewport()->rect().center();
            // One notch of the wheel. A negative vertical delta moves towards the end of the list.
            QWheelEvent wheel(
                inside, view->viewport()->mapToGlobal(inside), {},
                {0, down ? -QWheelEvent::DefaultDeltasPerStep : QWheelEvent::DefaultDeltasPerStep},
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            // Delivered before the call returns, so the loop condition already sees the new scroll
            // position. The event stays on the stack, as sendEvent does not take it over.
            QApplication::sendEvent(view->viewport(), &wheel);
        }
    }
    // Asked for again, because scrolling has moved the item and the loop may have ended at its
    // limit.
    const QRect shown = view->visualRect(view->model()->index(row, 0));
    QVERIFY2(view->viewport()->rect().contains(shown),
             qPrintable(QString("%1 is at %2,%3 %4x%5 in a list of %6x%7")
                            .arg(year)
                            .arg(shown.x())
                            .arg(shown.y())
                            .arg(shown.width())
                            .arg(shown.height())
                            .arg(view->viewport()->width())
                            .arg(view->viewport()->height())));

    // The rectangle is in viewport coordinates, so the click has to go to the viewport, not to the
    // view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, shown.center());
    // Polled, since the popup may close some time after the click. The selection is read only when
    // it is gone.
    QTRY_VERIFY_WITH_TIMEOUT(!view->window()->isVisible(), kFirstShowTimeoutMs);
    QCOMPARE(list->currentIndex(), row);
}

QTEST_MAIN(TextFitTest)
#include "textfit_test.moc"
