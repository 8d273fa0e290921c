// The window under whatever widget style the user runs (QT_STYLE_OVERRIDE): every list and the
// frame get at least the room their style asks for round the text, and the controls keep their
// arrangement however much they grow. CTest runs it under each style Debian ships; where the
// style named is not installed, it says so and is skipped.

#include "calendarwindow.h"
#include "fakes.h"
#include "stylecheck.h"
#include "userinput.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QTest>

using namespace std::chrono;

namespace {

// A style's size hint is rounded up from what it draws: one pixel short of it still shows the
// whole frame round the text.
constexpr int kHintTolerance = 1;

// Each control's place in the client area.
QRect placeOf(QWidget& window, const char* name) {
    QWidget* widget = named(window, name);
    const QWidget* client = qobject_cast<QMainWindow*>(&window)->centralWidget();
    return {widget->mapTo(client, QPoint(0, 0)), widget->size()};
}

// Where the frame's style draws its caption and lets what it holds lie, in the client area.
QRect frameSubControl(QWidget& window, QStyle::SubControl part) {
    auto* frame = named<QGroupBox>(window, "fraDate");
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.textAlignment = frame->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return frame->style()
        ->subControlRect(QStyle::CC_GroupBox, &option, part, frame)
        .translated(placeOf(window, "fraDate").topLeft());
}

QString described(QRect r) {
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class StyleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup() { window.reset(); }

    void eachControlHasTheRoomItsStyleAsks_data();
    void eachControlHasTheRoomItsStyleAsks();
    void listsShareOneLineAtTheGridsEdges();
    void frameHoldsTheListsAndTheGridBelowItsCaption();
    void noticeSpansTheGridBelowTheFrame();
    void clientAreaHoldsEverythingAndIsCentred();
    void gridShowsEveryCellWhole();

private:
    FixedClock today{year{2025} / 11 / 30}; // November, the widest month name
    std::unique_ptr<CalendarWindow> window;
};

void StyleTest::initTestCase() {
    if (const QString missing = styleAskedIsMissing(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
}

void StyleTest::init() {
    window = std::make_unique<CalendarWindow>(today);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get(), kFirstShowTimeoutMs));
}

void StyleTest::eachControlHasTheRoomItsStyleAsks_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("the month list") << "lstMonth";
    QTest::newRow("the year list") << "lstyear";
    QTest::newRow("the frame") << "fraDate";
}

void StyleTest::eachControlHasTheRoomItsStyleAsks() {
    QFETCH(QString, name);
    const QWidget* widget = named(*window, name);
    const QSize asked = widget->minimumSizeHint();
    qInfo("%s in %s: %dx%d, its style asks %dx%d", qPrintable(name),
          qPrintable(widget->style()->name()), widget->width(), widget->height(), asked.width(),
          asked.height());
    QVERIFY2(widget->width() >= asked.width() - kHintTolerance &&
                 widget->height() >= asked.height() - kHintTolerance,
             qPrintable(QString("%1x%2, asked %3x%4")
                            .arg(widget->width())
                            .arg(widget->height())
                            .arg(asked.width())
                            .arg(asked.height())));
}

void StyleTest::listsShareOneLineAtTheGridsEdges() {
    const QRect month = placeOf(*window, "lstMonth");
    const QRect year = placeOf(*window, "lstyear");
    const QRect grid = placeOf(*window, "grdCal");
    QCOMPARE(year.top(), month.top());
    QCOMPARE(year.size(), month.size());
    QVERIFY2(month.right() < year.left(),
             qPrintable(described(month) + " overlaps " + described(year)));
    QCOMPARE(month.left(), grid.left());
    QCOMPARE(year.right(), grid.right());
    // 165 twips between the lists and the grid, whatever their height.
    QCOMPARE(grid.top() - (month.bottom() + 1), 11);
}

void StyleTest::frameHoldsTheListsAndTheGridBelowItsCaption() {
    const QRect frame = placeOf(*window, "fraDate");
    const QRect caption = frameSubControl(*window, QStyle::SC_GroupBoxLabel);
    const QRect contents = frameSubControl(*window, QStyle::SC_GroupBoxContents);
    for (const char* name : {"lstMonth", "lstyear", "grdCal"}) {
        const QRect place = placeOf(*window, name);
        // Below the caption, with a pixel between, and within the frame's padding elsewhere.
        QVERIFY2(
            place.top() > caption.bottom() + 1 && place.left() >= contents.left() &&
                place.right() <= contents.right() && place.bottom() <= contents.bottom(),
            qPrintable(QString("%1 at %2, the caption at %3, the frame's room %4")
                           .arg(name, described(place), described(caption), described(contents))));
    }
    // As far round the grid at the sides as the frame is from the client area's left edge.
    const QRect grid = placeOf(*window, "grdCal");
    QCOMPARE(grid.left() - frame.left(), frame.right() - grid.right());
}

void StyleTest::noticeSpansTheGridBelowTheFrame() {
    const QRect notice = placeOf(*window, "lblCopy");
    const QRect grid = placeOf(*window, "grdCal");
    const QRect frame = placeOf(*window, "fraDate");
    QCOMPARE(notice.left(), grid.left());
    QCOMPARE(notice.width(), grid.width());
    QCOMPARE(notice.top() - (frame.bottom() + 1), 7); // 105 twips
}

void StyleTest::clientAreaHoldsEverythingAndIsCentred() {
    const QWidget* client = window->centralWidget();
    const QRect frame = placeOf(*window, "fraDate");
    const QRect notice = placeOf(*window, "lblCopy");
    QCOMPARE(client->width() - (frame.right() + 1), 7);    // 105 twips
    QCOMPARE(client->height() - (notice.bottom() + 1), 5); // 75 twips
    QCOMPARE(window->minimumSize(), window->maximumSize());
    // Centred as placed, before the platform adds its frame.
    const QPoint off =
        window->frameGeometry().center() - window->screen()->availableGeometry().center();
    const QSize platformFrame = window->frameGeometry().size() - window->size();
    QVERIFY2(std::abs(off.x()) <= platformFrame.width() / 2 + 1 &&
                 std::abs(off.y()) <= platformFrame.height() / 2 + 1,
             qPrintable(QString("off by %1, %2").arg(off.x()).arg(off.y())));
}

void StyleTest::gridShowsEveryCellWhole() {
    auto* grid = named<QTableView>(*window, "grdCal");
    const QRect lastCell = grid->visualRect(grid->model()->index(6, 6));
    QVERIFY2(grid->viewport()->rect().contains(lastCell),
             qPrintable(described(lastCell) + " in " + described(grid->viewport()->rect())));
}

QTEST_MAIN(StyleTest)
#include "style_test.moc"
