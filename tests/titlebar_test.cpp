// The title bar the window draws itself where the desktop leaves the frame to it: the caption
// whole, the close button, the client area as it is without the bar, and nothing for the keyboard.

#include "calendarwindow.h"
#include "fakes.h"
#include "titlebar.h"
#include "userinput.h"

#include <QAccessible>
#include <QApplication>
#include <QMenuBar>
#include <QTest>

using namespace std::chrono;

namespace {

// Where each of the window's parts lies in it, and what it shows, bar or no bar.
struct Placed {
    QRect menuBar;
    QRect client;
    QImage shown;
};

Placed placedParts(QMainWindow& window) {
    QWidget* client = window.centralWidget();
    return {QRect(window.menuBar()->mapTo(&window, QPoint()), window.menuBar()->size()),
            QRect(client->mapTo(&window, QPoint()), client->size()), client->grab().toImage()};
}

} // namespace

class TitleBarTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { window.reset(); }

    void captionIsShownWholeWhereItFits_data();
    void captionIsShownWholeWhereItFits();
    void theClientAreaIsAsWithoutTheBarOnlyLower();
    void theCloseButtonClosesTheWindow();
    void aPressThatLeavesTheCloseButtonClosesNothing();
    void qtDrawsNoFrameOfItsOwn();
    void theBarIsInkedInThePalettesColoursDimmedWhenInactive();
    void nothingInTheBarTakesTheFocus();
    void readersMeetATitleBarNamedByTheCaption();

private:
    void show(QWidget& shown);
    FixedClock today{year{2024} / 1 / 7};
    std::unique_ptr<CalendarWindow> window;
    TitleBar* bar = nullptr;
};

void TitleBarTest::init() {
    window = std::make_unique<CalendarWindow>(today);
    bar = new TitleBar(*window);
    show(*window);
}

void TitleBarTest::show(QWidget& shown) {
    shown.show();
    shown.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&shown, kFirstShowTimeoutMs));
}

void TitleBarTest::captionIsShownWholeWhereItFits_data() {
    QTest::addColumn<int>("sides");    // how many sides have room for the close button
    QTest::addColumn<bool>("centred"); // on the whole bar, as the desktop centres its titles
    QTest::addColumn<bool>("whole");

    QTest::newRow("with room for the close button on both sides it is whole and centred")
        << 2 << true << true;
    QTest::newRow("with room for the close button on its right only it moves left, whole")
        << 1 << false << true;
    QTest::newRow("in a bar no wider than the caption it is cut short before the close button")
        << 0 << false << false;
}

// The window's caption in bars as wide as it needs and a little narrower.
void TitleBarTest::captionIsShownWholeWhereItFits() {
    QFETCH(int, sides);
    QFETCH(bool, centred);
    QFETCH(bool, whole);
    const int wanted = bar->captionPlace().width();
    // The button's room, and a little more for the space kept beside the caption.
    const int button = bar->width() - bar->closeButtonPlace().left() + 8;
    QWidget framed;
    framed.setWindowTitle(window->windowTitle());
    framed.setFixedWidth(wanted + sides * button + (sides == 1 ? 8 : 0));
    auto* shown = new TitleBar(framed);
    show(framed);
    const QRect place = shown->captionPlace();

    QCOMPARE(shown->shownCaption() == window->windowTitle(), whole);
    QVERIFY(place.right() < shown->closeButtonPlace().left());
    QVERIFY(place.left() > 0);
    QCOMPARE(std::abs(place.center().x() - shown->rect().center().x()) <= 1, centred);
}

void TitleBarTest::theClientAreaIsAsWithoutTheBarOnlyLower() {
    CalendarWindow plain(today);
    show(plain);
    const Placed without = placedParts(plain);
    const Placed with = placedParts(*window);

    QCOMPARE(bar->geometry(), QRect(0, 0, window->width(), bar->height()));
    QCOMPARE(window->size(), plain.size() + QSize(0, bar->height()));
    QCOMPARE(with.menuBar, without.menuBar.translated(0, bar->height()));
    QCOMPARE(with.client, without.client.translated(0, bar->height()));
    QCOMPARE(with.shown, without.shown);
}

void TitleBarTest::theCloseButtonClosesTheWindow() {
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->closeButtonPlace().center());
    QVERIFY(!window->isVisible());
}

void TitleBarTest::aPressThatLeavesTheCloseButtonClosesNothing() {
    QTest::mousePress(bar, Qt::LeftButton, {}, bar->closeButtonPlace().center());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->captionPlace().center());
    QVERIFY(window->isVisible());
}

void TitleBarTest::qtDrawsNoFrameOfItsOwn() {
    QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
}

// The ink farthest from the bar's ground in the caption's place, below the bar's top highlight:
// the caption's own colour, where its strokes are thick enough to carry it whole.
QColor captionInk(TitleBar& bar) {
    const QImage shown = bar.grab().toImage();
    const qreal scale = shown.devicePixelRatio();
    const QRect place = bar.captionPlace();
    const QColor ground = shown.pixelColor(QPoint(place.left(), 2) * scale);
    QColor ink = ground;
    int farthest = 0;
    for (int y = (place.top() + 2) * scale; y < place.bottom() * scale; ++y)
        for (int x = place.left() * scale; x < place.right() * scale; ++x) {
            const QColor seen = shown.pixelColor(x, y);
            const int distance = std::abs(seen.lightness() - ground.lightness());
            if (distance > farthest) {
                farthest = distance;
                ink = seen;
            }
        }
    return ink;
}

void TitleBarTest::theBarIsInkedInThePalettesColoursDimmedWhenInactive() {
    QPalette dark = window->palette();
    dark.setColor(QPalette::Window, QColor(0x2a, 0x2e, 0x32));
    dark.setColor(QPalette::WindowText, QColor(0xfc, 0xfc, 0xfc));
    dark.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    window->setPalette(dark);
    QTRY_VERIFY_WITH_TIMEOUT(window->isActiveWindow(), kFirstShowTimeoutMs);
    QCOMPARE(captionInk(*bar), QColor(0xfc, 0xfc, 0xfc));

    QWidget other;
    show(other);
    QTRY_VERIFY_WITH_TIMEOUT(!window->isActiveWindow(), kFirstShowTimeoutMs);
    QCOMPARE(captionInk(*bar), QColor(0x90, 0x90, 0x90));
}

void TitleBarTest::nothingInTheBarTakesTheFocus() {
    QCOMPARE(bar->focusPolicy(), Qt::NoFocus);
    QVERIFY(bar->findChildren<QWidget*>().isEmpty());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->captionPlace().center());
    QVERIFY(QApplication::focusWidget() != bar);
    // The keyboard still goes round the two lists alone.
    QWidget* month = window->findChild<QWidget*>("lstMonth");
    month->setFocus();
    QStringList visited;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, QStringList({"lstyear", "lstMonth", "lstyear", "lstMonth"}));
}

void TitleBarTest::readersMeetATitleBarNamedByTheCaption() {
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(bar);
    QVERIFY(shown);
    QCOMPARE(shown->role(), QAccessible::TitleBar);
    QCOMPARE(shown->text(QAccessible::Name), window->windowTitle());
    QCOMPARE(shown->childCount(), 0);
    QVERIFY(!shown->state().focusable);
}

QTEST_MAIN(TitleBarTest)
#include "titlebar_test.moc"
