// The window's colours as painted: the chosen ones in the default look, readable ones in the
// user's scheme, and a new scheme taken while the window is shown, as a desktop applies one to
// running programs. Run with unsmoothed glyphs (FONTCONFIG_FILE), so a text's pixels carry its
// colour alone.

#include "calendarwindow.h"
#include "colourcheck.h"
#include "fakes.h"
#include "readablecolour.h"
#include "testhelpers.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QTest>

namespace {

const QColor kPurple{0x80, 0x00, 0x80};
const QColor kRed{0xFF, 0x00, 0x00};
const QColor kHeaderRule{0x00, 0x00, 0x00};
const QColor kGridLine{0xC0, 0xC0, 0xC0};

// Wednesday 17 January 2024 is marked, in the row of Sunday the 14th, below Wednesday the 10th.
constexpr int kSundayRow = 3;
constexpr int kMarkedCol = 3;

struct Scheme {
    QColor window, windowText, base, text, button, buttonText, highlight, highlightedText;
};

QPalette paletteOf(const Scheme& s) {
    QPalette palette;
    palette.setColor(QPalette::Window, s.window);
    palette.setColor(QPalette::WindowText, s.windowText);
    palette.setColor(QPalette::Base, s.base);
    palette.setColor(QPalette::Text, s.text);
    palette.setColor(QPalette::Button, s.button);
    palette.setColor(QPalette::ButtonText, s.buttonText);
    palette.setColor(QPalette::Highlight, s.highlight);
    palette.setColor(QPalette::HighlightedText, s.highlightedText);
    return palette;
}

// The window as painted, read in device-independent pixels of the window.
class Painted {
public:
    explicit Painted(QWidget& window)
        : image(window.grab().toImage())
        , origin(&window) {}

    QColor at(const QWidget& widget, QPoint point) const {
        return image.pixelColor(
            (QPointF(widget.mapTo(origin, point)) * image.devicePixelRatio()).toPoint());
    }
    // The commonest colour of the area, its background.
    QColor background(const QWidget& widget, QRect area) const {
        return commonest(widget, area, {});
    }
    // The commonest colour but the background: unsmoothed, the text's.
    QColor ink(const QWidget& widget, QRect area) const {
        return commonest(widget, area, background(widget, area));
    }

private:
    QColor commonest(const QWidget& widget, QRect area, QColor other) const {
        QHash<QRgb, int> counts;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ++counts[at(widget, {x, y}).rgb()];
        QRgb best = 0;
        int most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > most && (!other.isValid() || it.key() != other.rgb())) {
                best = it.key();
                most = it.value();
            }
        return most ? QColor(best) : QColor();
    }

    QImage image;
    QWidget* origin;
};

// A cell of the grid inside its right and bottom rules, in the grid's own pixels.
QRect insideCell(const GridControl& grid, int row, int col) {
    const QRect cell = grid.visualRect(grid.model()->index(row, col))
                           .translated(grid.viewport()->geometry().topLeft());
    return cell.adjusted(0, 0, -2, -2);
}

QPoint rightRule(const GridControl& grid, int row, int col) {
    const QRect cell = grid.visualRect(grid.model()->index(row, col))
                           .translated(grid.viewport()->geometry().topLeft());
    return {cell.right(), cell.center().y()};
}

// Waits, a bounded while, for the window's widgets to hear of the application's new palette.
bool takenBy(const CalendarWindow& window, const QPalette& palette) {
    const auto* notice = named<QWidget>(window, "lblCopy");
    return QTest::qWaitFor([&] {
        return window.grid().palette().color(QPalette::Base) == palette.color(QPalette::Base) &&
               notice->palette().color(QPalette::Window) == palette.color(QPalette::Window);
    });
}

} // namespace

class ColoursTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void theDefaultLookPaintsTheChosenColours();
    void aSchemeTakenWhileShownRepaintsEveryFixedColourReadable_data();
    void aSchemeTakenWhileShownRepaintsEveryFixedColourReadable();

private:
    QPalette original;
};

void ColoursTest::initTestCase() {
    original = QApplication::palette();
}

void ColoursTest::cleanup() {
    QApplication::setPalette(original);
}

void ColoursTest::theDefaultLookPaintsTheChosenColours() {
    const FixedClock clock(ymd(2024, 1, 17));
    CalendarWindow window(clock);
    const Painted painted(window);
    const GridControl& grid = window.grid();
    const auto* notice = named<QLabel>(window, "lblCopy");
    for (int col = 0; col < 7; ++col)
        QCOMPARE(painted.ink(grid, insideCell(grid, 0, col)), kPurple);
    QCOMPARE(painted.ink(grid, insideCell(grid, kSundayRow, 0)), kRed);
    QCOMPARE(painted.ink(*notice, notice->rect()), kPurple);
    QCOMPARE(painted.at(grid, rightRule(grid, 0, 3)), kHeaderRule);
    QCOMPARE(painted.at(grid, rightRule(grid, kSundayRow - 1, kMarkedCol)), kGridLine);
}

void ColoursTest::aSchemeTakenWhileShownRepaintsEveryFixedColourReadable_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("a dark scheme, Breeze Dark's colours")
        << paletteOf({QColor(0x2A2E32), QColor(0xFCFCFC), QColor(0x1B1E20), QColor(0xFCFCFC),
                      QColor(0x31363B), QColor(0xFCFCFC), QColor(0x3DAEE9), QColor(0xFCFCFC)});
    QTest::newRow("a high-contrast scheme, white on black") << paletteOf(
        {Qt::black, Qt::white, Qt::black, Qt::white, Qt::black, Qt::white, Qt::cyan, Qt::black});
}

void ColoursTest::aSchemeTakenWhileShownRepaintsEveryFixedColourReadable() {
    QFETCH(QPalette, palette);
    const FixedClock clock(ymd(2024, 1, 17));
    CalendarWindow window(clock);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const GridControl& grid = window.grid();
    const auto* notice = named<QLabel>(window, "lblCopy");

    // As a desktop's new scheme reaches a running program: Qt's theme sets the application's
    // palette, and every widget hears of it from the event loop.
    QApplication::setPalette(palette);
    QVERIFY(takenBy(window, palette));
    const Painted painted(window);
    const auto readable = [&](const QWidget& widget, QRect area, QColor chosen, const char* what) {
        const QColor ink = painted.ink(widget, area);
        const QColor background = painted.background(widget, area);
        const double ratio = readable::contrastRatio(ink, background);
        QVERIFY2(ratio >= readable::kTextRatio && hueDistance(ink, chosen) <= 10,
                 qPrintable(QString("%1: %2 on %3, %4:1")
                                .arg(what, ink.name(), background.name())
                                .arg(ratio, 0, 'f', 2)));
    };
    for (int col = 0; col < 7; ++col)
        readable(grid, insideCell(grid, 0, col), kPurple, "a day name");
    readable(grid, insideCell(grid, kSundayRow, 0), kRed, "a Sunday");
    readable(*notice, notice->rect(), kPurple, "the notice");
    const auto line = [&](QPoint rule, QColor against, const char* what) {
        const QColor drawn = painted.at(grid, rule);
        QVERIFY2(readable::contrastRatio(drawn, against) >= readable::kLineRatio,
                 qPrintable(QString("%1: %2 on %3").arg(what, drawn.name(), against.name())));
    };
    line(rightRule(grid, 0, 3), palette.color(QPalette::Button), "the header rule");
    line(rightRule(grid, kSundayRow - 1, kMarkedCol), palette.color(QPalette::Base), "a grid line");

    // The scheme's own colours stay the scheme's: the days, the marked day and the window.
    QCOMPARE(painted.background(grid, insideCell(grid, kSundayRow, kMarkedCol)),
             palette.color(QPalette::Active, QPalette::Highlight));
    QCOMPARE(painted.ink(grid, insideCell(grid, kSundayRow, kMarkedCol)),
             palette.color(QPalette::Active, QPalette::HighlightedText));
    QCOMPARE(painted.ink(grid, insideCell(grid, kSundayRow - 1, kMarkedCol)),
             palette.color(QPalette::Text));
    QCOMPARE(painted.background(*notice, notice->rect()), palette.color(QPalette::Window));

    // And back: the default look's colours return as chosen.
    QApplication::setPalette(original);
    QVERIFY(takenBy(window, original));
    const Painted again(window);
    QCOMPARE(again.ink(grid, insideCell(grid, 0, 0)), kPurple);
    QCOMPARE(again.ink(*notice, notice->rect()), kPurple);
    QCOMPARE(again.at(grid, rightRule(grid, 0, 3)), kHeaderRule);
}

QTEST_MAIN(ColoursTest)
#include "colours_test.moc"
