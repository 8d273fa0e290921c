// The grid as the user sees it, pixel by pixel, and what it does with a row or column it does not
// have. Line positions follow from the cell sizes alone, so they hold whatever fonts a release
// has; the day numbers' ink is looked for, not matched.

#include "calendarwindow.h"
#include "errors.h"
#include "fakes.h"

#include <QTest>

using namespace std::chrono;

namespace {

// The grid's frame and cells, in device-independent pixels.
constexpr int kFrame = 1;
constexpr int kCellWidth = 42;  // 635 twips
constexpr int kCellHeight = 17; // 249 twips
constexpr int kRows = 7;
constexpr int kCols = 7;

const QColor kGridLine{0xC0, 0xC0, 0xC0};
const QColor kHeaderLine{0x00, 0x00, 0x00};
const QColor kOutsideCells{0x80, 0x80, 0x80};
const QColor kSundayRed{0xFF, 0x00, 0x00};

// Sunday 7 January 2024: the marked day is a Sunday, red on any other day.
const year_month_day kMarkedSunday{year{2024}, January, day{7}};
constexpr int kMarkedRow = 2;
constexpr int kMarkedCol = 0;

// The grid as painted, read at device-independent positions.
class Painted {
public:
    explicit Painted(QWidget& widget)
        : image(widget.grab().toImage()) {}
    QColor at(int x, int y) const {
        return image.pixelColor((QPointF(x, y) * image.devicePixelRatio()).toPoint());
    }
    // Whether any pixel inside `area` is within `tolerance` of `ink` in each channel.
    bool hasInk(QRect area, QColor ink, int tolerance = 0x0F) const {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = at(x, y);
                if (std::abs(c.red() - ink.red()) <= tolerance &&
                    std::abs(c.green() - ink.green()) <= tolerance &&
                    std::abs(c.blue() - ink.blue()) <= tolerance)
                    return true;
            }
        return false;
    }

private:
    QImage image;
};

// A cell's place in the grid widget, frame included, whatever the view reports.
QRect cellInGrid(int row, int col) {
    return {kFrame + col * kCellWidth, kFrame + row * kCellHeight, kCellWidth, kCellHeight};
}

QPalette paletteOf(QColor base, QColor text, QColor button, QColor highlight, QColor marked) {
    QPalette palette;
    for (const auto role : {QPalette::Window, QPalette::Base})
        palette.setColor(role, base);
    for (const auto role : {QPalette::WindowText, QPalette::Text})
        palette.setColor(role, text);
    palette.setColor(QPalette::Button, button);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, marked);
    return palette;
}

} // namespace

class GridTest : public QObject {
    Q_OBJECT
private slots:
    void linesFrameAndMarkedDayOfAKnownMonth();
    void theMarkedDayTakesThePalettesSelectionColours_data();
    void theMarkedDayTakesThePalettesSelectionColours();
    void theFocusRectangleLiesOnTheCurrentCell();
    void aRowOrColumnTheGridLacksIsASubscriptOutOfRange_data();
    void aRowOrColumnTheGridLacksIsASubscriptOutOfRange();
    void anAlignmentCodeAlignsItsColumn_data();
    void anAlignmentCodeAlignsItsColumn();
    void aBlankedDayShowsOnlyTheLinesItsFontDraws_data();
    void aBlankedDayShowsOnlyTheLinesItsFontDraws();
};

void GridTest::linesFrameAndMarkedDayOfAKnownMonth() {
    const FixedClock clock(kMarkedSunday);
    CalendarWindow window(clock);
    GridControl& grid = window.grid();
    const Painted painted(grid);
    const QPalette& palette = grid.palette();

    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col) {
            const QRect cell = cellInGrid(row, col);
            const QColor line = row == 0 ? kHeaderLine : kGridLine;
            const QString where = QString("row %1, column %2").arg(row).arg(col);
            // Each cell draws its own right and bottom borders.
            QVERIFY2(painted.at(cell.right(), cell.center().y()) == line, qPrintable(where));
            QVERIFY2(painted.at(cell.center().x(), cell.bottom()) == line, qPrintable(where));
            // Inside the borders, clear of the text: the cell's own background.
            const QColor background = row == 0 ? palette.color(QPalette::Button)
                                      : row == kMarkedRow && col == kMarkedCol
                                          ? palette.color(QPalette::Active, QPalette::Highlight)
                                          : palette.color(QPalette::Base);
            QVERIFY2(painted.at(cell.left() + 1, cell.bottom() - 2) == background,
                     qPrintable(where));
        }
    // The one-pixel frame around the cells, and grey where the cells end short of it.
    const QRect cells = cellInGrid(0, 0).united(cellInGrid(kRows - 1, kCols - 1));
    for (const QPoint rim : {QPoint(0, cells.center().y()), QPoint(cells.center().x(), 0)})
        QVERIFY(painted.at(rim.x(), rim.y()) != palette.color(QPalette::Base) &&
                painted.at(rim.x(), rim.y()) != palette.color(QPalette::Button));
    QCOMPARE(painted.at(cells.right() + 1, cells.center().y()), kOutsideCells);

    // The marked Sunday is written in the highlighted-text colour, the next Sunday in red.
    const QRect marked = cellInGrid(kMarkedRow, kMarkedCol).adjusted(1, 1, -2, -2);
    QVERIFY(painted.hasInk(marked, palette.color(QPalette::Active, QPalette::HighlightedText)));
    QVERIFY(!painted.hasInk(marked, kSundayRed));
    QVERIFY(
        painted.hasInk(cellInGrid(kMarkedRow + 1, kMarkedCol).adjusted(1, 1, -2, -2), kSundayRed));
}

void GridTest::theMarkedDayTakesThePalettesSelectionColours_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("the default palette: white on the highlight") << QPalette();
    QTest::newRow("a high-contrast palette: black on cyan")
        << paletteOf(Qt::black, Qt::white, Qt::black, Qt::cyan, Qt::black);
    QTest::newRow("a dark palette: black on blue")
        << paletteOf(QColor(0x2B, 0x2B, 0x2B), QColor(0xDC, 0xDC, 0xDC), QColor(0x35, 0x35, 0x35),
                     QColor(0x2A, 0x82, 0xDA), Qt::black);
}

void GridTest::theMarkedDayTakesThePalettesSelectionColours() {
    QFETCH(QPalette, palette);
    const FixedClock clock(kMarkedSunday);
    CalendarWindow window(clock);
    window.setPalette(palette);
    const Painted painted(window.grid());
    const QRect marked = cellInGrid(kMarkedRow, kMarkedCol);
    QCOMPARE(painted.at(marked.left() + 1, marked.bottom() - 2),
             palette.color(QPalette::Active, QPalette::Highlight));
    QVERIFY(painted.hasInk(marked.adjusted(1, 1, -2, -2),
                           palette.color(QPalette::Active, QPalette::HighlightedText)));
    // An unmarked day in the palette's base colour and text colour.
    const QRect plain = cellInGrid(kMarkedRow, kMarkedCol + 1);
    QCOMPARE(painted.at(plain.left() + 1, plain.bottom() - 2), palette.color(QPalette::Base));
    QVERIFY(painted.hasInk(plain.adjusted(1, 1, -2, -2), palette.color(QPalette::Text), 0x40));
}

// Until the program turns it off, the current cell shows the style's focus rectangle while the
// grid has the keyboard focus: inside the cell's borders, which stay as they are.
void GridTest::theFocusRectangleLiesOnTheCurrentCell() {
    GridControl grid;
    for (int i = 0; i < kCols; ++i) {
        grid.setColWidthTwips(i, 635);
        grid.setRowHeightTwips(i, 249);
    }
    grid.resize(2 * kFrame + kCols * kCellWidth, 2 * kFrame + kRows * kCellHeight);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // As after the user has moved the focus with the keyboard, when styles show focus frames.
    grid.setAttribute(Qt::WA_KeyboardFocusChange);
    grid.setFocus(Qt::TabFocusReason);
    QVERIFY(QTest::qWaitFor([&grid] { return grid.hasFocus(); }));
    grid.setRow(3);
    grid.setCol(2);

    const Painted painted(grid);
    const QColor base = grid.palette().color(QPalette::Base);
    const QRect cell = cellInGrid(3, 2);
    const int middleY = cell.center().y();
    const int middleX = cell.center().x();
    for (const QPoint edge : {QPoint(cell.left(), middleY), QPoint(cell.right() - 1, middleY),
                              QPoint(middleX, cell.top()), QPoint(middleX, cell.bottom() - 1)})
        QVERIFY2(painted.at(edge.x(), edge.y()) != base &&
                     painted.at(edge.x(), edge.y()) != kGridLine,
                 qPrintable(QString("no focus frame at %1, %2").arg(edge.x()).arg(edge.y())));
    QCOMPARE(painted.at(cell.right(), middleY), kGridLine);
    QCOMPARE(painted.at(middleX, cell.bottom()), kGridLine);
    QCOMPARE(painted.at(cell.left() - 1, middleY), kGridLine); // the left neighbour's border
    // Another cell has none.
    const QRect other = cellInGrid(4, 2);
    QCOMPARE(painted.at(other.left(), other.center().y()), base);
}

void GridTest::aRowOrColumnTheGridLacksIsASubscriptOutOfRange_data() {
    QTest::addColumn<std::function<void(GridControl&, int)>>("operation");
    QTest::addColumn<int>("index");
    using Operation = std::function<void(GridControl&, int)>;
    const Operation width = [](GridControl& g, int i) { g.setColWidthTwips(i, 635); };
    const Operation height = [](GridControl& g, int i) { g.setRowHeightTwips(i, 249); };
    const Operation alignment = [](GridControl& g, int i) { g.setColAlignment(i, 3); };
    const Operation row = [](GridControl& g, int i) { g.setRow(i); };
    const Operation col = [](GridControl& g, int i) { g.setCol(i); };
    for (const auto& [name, operation] :
         {std::pair("a column's width", width), std::pair("a row's height", height),
          std::pair("a column's alignment", alignment), std::pair("the current row", row),
          std::pair("the current column", col)}) {
        QTest::addRow("%s before the first", name) << operation << -1;
        QTest::addRow("%s past the last", name) << operation << 7;
    }
}

void GridTest::aRowOrColumnTheGridLacksIsASubscriptOutOfRange() {
    QFETCH(std::function<void(GridControl&, int)>, operation);
    QFETCH(int, index);
    GridControl grid;
    try {
        operation(grid, index);
        QFAIL("no error");
    } catch (const cal::SubscriptOutOfRange& error) {
        QCOMPARE(error.what(), "Subscript out of range");
    }
    // Every index the grid has is taken.
    for (int i = 0; i < kCols; ++i)
        operation(grid, i);
}

void GridTest::anAlignmentCodeAlignsItsColumn_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("alignment");
    const int general = Qt::AlignLeft | Qt::AlignVCenter;
    QTest::newRow("0, left at the top") << 0 << int(Qt::AlignLeft | Qt::AlignTop);
    QTest::newRow("4, centred in the middle") << 4 << int(Qt::AlignHCenter | Qt::AlignVCenter);
    QTest::newRow("5, centred at the bottom") << 5 << int(Qt::AlignHCenter | Qt::AlignBottom);
    QTest::newRow("8, right at the bottom") << 8 << int(Qt::AlignRight | Qt::AlignBottom);
    QTest::newRow("9, the first code past the table, is the general one") << 9 << general;
    QTest::newRow("-1 is the general one") << -1 << general;
    QTest::newRow("the largest code is the general one") << 32767 << general;
}

void GridTest::anAlignmentCodeAlignsItsColumn() {
    QFETCH(int, code);
    QFETCH(int, alignment);
    GridControl grid;
    grid.setColAlignment(2, static_cast<cal::Integer>(code));
    for (int row = 0; row < kRows; ++row)
        QCOMPARE(grid.model()->index(row, 2).data(Qt::TextAlignmentRole).toInt(), alignment);
}

void GridTest::aBlankedDayShowsOnlyTheLinesItsFontDraws_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<bool>("strikeOut");
    QTest::addColumn<bool>("inked");
    // In January 2024 the first row of days is blank on Sunday and starts with 1 on Monday.
    QTest::newRow("a blanked day in the plain font is bare") << 0 << false << false << false;
    QTest::newRow("a blanked day in an underlined font is underlined")
        << 0 << true << false << true;
    QTest::newRow("a blanked day in a struck-out font is struck out") << 0 << false << true << true;
    QTest::newRow("a day's number is drawn") << 1 << false << false << true;
}

void GridTest::aBlankedDayShowsOnlyTheLinesItsFontDraws() {
    QFETCH(int, col);
    QFETCH(bool, underline);
    QFETCH(bool, strikeOut);
    QFETCH(bool, inked);
    const FixedClock clock(kMarkedSunday);
    CalendarWindow window(clock);
    GridControl& grid = window.grid();
    QFont font = grid.font();
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    grid.setFont(font);
    const Painted painted(grid);
    const QRect inside = cellInGrid(1, col).adjusted(1, 1, -2, -2);
    QCOMPARE(painted.hasInk(inside, grid.palette().color(QPalette::Text), 0x60), inked);
}

QTEST_MAIN(GridTest)
#include "grid_test.moc"
