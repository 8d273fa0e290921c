#include "gridcontrol.h"

#include "errors.h"
#include "qtcolor.h"
#include "readablecolour.h"
#include "twips.h"

#include <QAccessible>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr QColor kOutsideCells{0x80, 0x80, 0x80};
constexpr QColor kGridLines{0xC0, 0xC0, 0xC0};
constexpr QColor kHeaderGridLines{0x00, 0x00, 0x00};

// Alignment codes 0..8: left, centre, right, each at the top, the middle and the bottom.
Qt::Alignment alignmentFromCode(cal::Integer code) {
    constexpr Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    constexpr Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    if (code < 0 || code > 8)
        return Qt::AlignLeft | Qt::AlignVCenter; // "general"
    return horizontal[code / 3] | vertical[code % 3];
}

void checkCell(int index, int count) {
    if (index < 0 || index >= count)
        throw cal::SubscriptOutOfRange();
}

// A cell's fill and lines on whole device pixels. At a scale of 1.25 or 1.5 a cell's edges fall
// inside device pixels, where Qt rounds each fill and each line on its own: a fill then spills a
// pixel past its neighbour's line or leaves a gap before it. Rounded here where they lie on the
// device, the edge two cells share rounds alike for both, and a line is a whole number of device
// pixels inside its cell's edge, one logical pixel wide as near as the scale allows.
class DevicePixels {
public:
    explicit DevicePixels(const QPainter& painter)
        : toDevice(painter.deviceTransform())
        , toLogical(toDevice.inverted())
        , line(std::max(1.0, std::round(toDevice.m11()))) {}

    QRectF snapped(const QRect& logical) const {
        const QRectF device = toDevice.mapRect(QRectF(logical));
        return toLogical.mapRect(
            QRectF(QPointF(std::round(device.left()), std::round(device.top())),
                   QPointF(std::round(device.right()), std::round(device.bottom()))));
    }
    QRectF rightEdge(const QRectF& snappedArea) const {
        const QRectF device = toDevice.mapRect(snappedArea);
        return toLogical.mapRect(device.adjusted(device.width() - line, 0, 0, 0));
    }
    QRectF bottomEdge(const QRectF& snappedArea) const {
        const QRectF device = toDevice.mapRect(snappedArea);
        return toLogical.mapRect(device.adjusted(0, device.height() - line, 0, 0));
    }

private:
    QTransform toDevice;
    QTransform toLogical;
    qreal line; // in device pixels
};

// A blanked day is a space. Laid out and shaped like any other text, it puts nothing on the
// screen unless its font draws a line over, through or under it.
bool leavesNoInk(const QString& text, const QFont& font) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u' '; }) &&
           !font.underline() && !font.overline() && !font.strikeOut();
}

// Paints a cell straight from its item data: the header row in button colours, today's cell in
// the selection colours while the focus rectangle is off, every other cell on the window colour.
class GridDelegate final : public QStyledItemDelegate {
public:
    explicit GridDelegate(GridControl* view)
        : QStyledItemDelegate(view)
        , grid(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QPalette& palette = option.palette;
        const bool fixed = index.row() < GridModel::kFixedRows;
        const bool current = index == grid->currentIndex();
        const bool marked = grid->isMarked(index);

        const QBrush& fill = fixed    ? palette.button()
                             : marked ? palette.brush(QPalette::Active, QPalette::Highlight)
                                      : palette.base();
        QColor text = fixed ? palette.color(QPalette::ButtonText) : palette.color(QPalette::Text);
        const QVariant foreground = index.data(Qt::ForegroundRole);
        if (marked)
            text = palette.color(QPalette::Active, QPalette::HighlightedText);
        else if (foreground.isValid())
            text = readable::fixedColour(foreground.value<QColor>(), fill.color(),
                                         readable::Use::Text);

        const QRect cell = option.rect;
        const DevicePixels pixels(*painter);
        const QRectF area = pixels.snapped(cell);
        painter->fillRect(area, fill);
        const QString shown = index.data(Qt::DisplayRole).toString();
        const QFont& font = fontFor(option.font, index.data(Qt::FontRole).value<QFont>().bold());
        if (!leavesNoInk(shown, font)) {
            painter->setFont(font);
            painter->setPen(text);
            painter->drawText(cell.adjusted(1, 1, -2, -1),
                              static_cast<int>(index.data(Qt::TextAlignmentRole).toInt()), shown);
        }

        // The lines are measured against the fill of the rows they rule, not the marked day's.
        const QColor lines =
            fixed ? readable::fixedColour(kHeaderGridLines, palette.button().color(),
                                          readable::Use::Line)
                  : readable::fixedColour(kGridLines, palette.base().color(), readable::Use::Line);
        painter->fillRect(pixels.rightEdge(area), lines);
        painter->fillRect(pixels.bottomEdge(area), lines);

        if (current && grid->focusRect() != cal::kFocusNone && grid->hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.rect = cell.adjusted(0, 0, -1, -1);
            grid->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, grid);
        }
    }

private:
    // The view's font and its bold, made once and kept while the view's font stays the same: a
    // font made anew for each cell is looked up anew in the font cache at each paint.
    const QFont& fontFor(const QFont& viewFont, bool bold) const {
        if (viewFont != regular || viewFont.resolveMask() != regular.resolveMask()) {
            regular = viewFont;
            emboldened = viewFont;
            emboldened.setBold(true);
        }
        return bold ? emboldened : regular;
    }

    GridControl* grid;
    mutable QFont regular;
    mutable QFont emboldened;
};

} // namespace

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kRows;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kCols;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // The describer runs calendar code, which may throw; Qt must not see it.
    try {
        return cellData(cell(index.row(), index.column()), index, role);
    } catch (...) {
        return {};
    }
}

QVariant GridModel::cellData(const Cell& c, const QModelIndex& index, int role) const {
    switch (role) {
    case Qt::DisplayRole:
        return c.text;
    case Qt::FontRole: {
        if (!c.bold)
            return {};
        static const QFont bold = [] {
            QFont font;
            font.setBold(true);
            return font;
        }();
        return bold;
    }
    case Qt::ForegroundRole:
        return c.foreground ? QVariant(*c.foreground) : QVariant();
    case Qt::TextAlignmentRole:
        return static_cast<int>(alignments[static_cast<std::size_t>(index.column())]);
    case Qt::AccessibleTextRole:
        return describe ? describe(index.row(), index.column()) : QString();
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kCols)
        return {};
    return cell(0, section).text;
}

// Enabled, never selectable: the marked day is the current cell, not a selection of the user's,
// as the accessible cells tell readers too.
Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled;
}

void GridModel::setText(int row, int col, const QString& text) {
    cell(row, col).text = text;
}

void GridModel::setBold(int row, int col, bool bold) {
    cell(row, col).bold = bold;
}

void GridModel::setForeground(int row, int col, QColor color) {
    cell(row, col).foreground = color;
}

void GridModel::setAlignment(int col, Qt::Alignment alignment) {
    alignments[static_cast<std::size_t>(col)] = alignment;
}

void GridModel::Changed::include(int row, int col) {
    top = std::min(top, row);
    left = std::min(left, col);
    bottom = std::max(bottom, row);
    right = std::max(right, col);
}

GridModel::Shown GridModel::shown(int row, int col) const {
    return {cell(row, col), alignments[static_cast<std::size_t>(col)],
            data(index(row, col), Qt::AccessibleTextRole).toString()};
}

// Every cell is compared with what was last announced, so a cell written and then written back
// as it was announces nothing; and a name the describer gives anew is found however it came.
void GridModel::publish() {
    Changed block;
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col) {
            Shown now = shown(row, col);
            Shown& before = published[static_cast<std::size_t>(row * kCols + col)];
            if (now == before)
                continue;
            before = std::move(now);
            block.include(row, col);
        }
    if (block.top > block.bottom)
        return;
    emit dataChanged(index(block.top, block.left), index(block.bottom, block.right));
    if (block.top < kFixedRows)
        emit headerDataChanged(Qt::Horizontal, block.left, block.right);
}

GridControl::WriteBatch::WriteBatch(GridControl& control)
    : grid(control) {
    ++grid.openBatches;
}

GridControl::WriteBatch::~WriteBatch() {
    if (--grid.openBatches == 0)
        grid.publish();
}

GridControl::GridControl(QWidget* parent)
    : QTableView(parent) {
    // The headers are hidden before they get the model, or they measure every section's text
    // for a size they will never show; at start-up that was the grid's largest cost.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->hide();
        header->setMinimumSectionSize(1);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    setItemDelegate(new GridDelegate(this));
    setModel(&cellModel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    // The frame and the viewport inside it cover every pixel of the grid, so nothing under it
    // needs painting first when the grid repaints.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    setFocusPolicy(Qt::ClickFocus);
    // QTableView hands its selection model to both headers, and a header, as any item view,
    // connects the model's currentChanged and selectionChanged to its own slots, which repaint the
    // sections of the old and the new current cell (so on Qt 6.4.2 and 6.8.2). Hidden, the
    // headers have nothing to show for it, yet each month's redraw would pay for that work
    // (docs/performance.md). Should a Qt version connect them otherwise, the disconnect finds
    // nothing and only the saving goes.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        disconnect(selectionModel(), &QItemSelectionModel::currentChanged, header, nullptr);
        disconnect(selectionModel(), &QItemSelectionModel::selectionChanged, header, nullptr);
    }
    publish();
}

bool GridControl::isMarked(const QModelIndex& index) const {
    return index.isValid() && index == currentIndex() && index.row() >= GridModel::kFixedRows &&
           focusStyle == cal::kFocusNone;
}

void GridControl::setColWidthTwips(int col, std::int32_t width) {
    checkCell(col, GridModel::kCols);
    setColumnWidth(col, twips(width));
}

void GridControl::setRowHeightTwips(int row, std::int32_t height) {
    checkCell(row, GridModel::kRows);
    setRowHeight(row, twips(height));
}

void GridControl::setColAlignment(int col, cal::Integer alignment) {
    checkCell(col, GridModel::kCols);
    cellModel.setAlignment(col, alignmentFromCode(alignment));
    written();
}

void GridControl::setRow(int row) {
    checkCell(row, GridModel::kRows);
    cursorRow = row;
    written();
}

void GridControl::setCol(int col) {
    checkCell(col, GridModel::kCols);
    cursorCol = col;
    written();
}

void GridControl::setText(std::string_view text) {
    cellModel.setText(cursorRow, cursorCol,
                      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    written();
}

void GridControl::setCellFontBold(bool bold) {
    cellModel.setBold(cursorRow, cursorCol, bold);
    written();
}

void GridControl::setCellForeColor(cal::Color color) {
    cellModel.setForeground(cursorRow, cursorCol, toQColor(color));
    written();
}

void GridControl::setFocusRect(int style) {
    if (focusStyle == style)
        return;
    focusStyle = style;
    viewport()->update();
}

// A write outside any batch is published at once, so the grid never shows less than was
// written.
void GridControl::written() {
    if (openBatches == 0)
        publish();
}

void GridControl::publish() {
    cellModel.publish();
    const QModelIndex cursor = cellModel.index(cursorRow, cursorCol);
    if (currentIndex() != cursor)
        setCurrentIndex(cursor);
}

// Typing would make the first cell whose text starts with the letters current, the fixed
// header row included; the days are chosen by pointer and arrow keys alone.
void GridControl::keyboardSearch(const QString&) {}

void GridControl::paintEvent(QPaintEvent* event) {
    QPainter(viewport()).fillRect(viewport()->rect(), kOutsideCells);
    QTableView::paintEvent(event);
}

void GridControl::mousePressEvent(QMouseEvent* event) {
    // The header row is fixed: a click on it leaves the current cell where it is.
    if (indexAt(event->position().toPoint()).row() >= GridModel::kFixedRows)
        QTableView::mousePressEvent(event);
}

// The current cell is the write cursor, whoever moves it. While the grid has the focus, a move is
// the focus moving to the new cell, as in Qt's own table; a click from elsewhere is the grid's
// focus first, which a reader takes to the marked cell, and then this move to the clicked one.
// QTableView would also tell a reader of a move while the focus is elsewhere, so its step is left
// out.
void GridControl::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (current.isValid()) {
        cursorRow = current.row();
        cursorCol = current.column();
    }
    QAbstractItemView::currentChanged(current, previous);
    if (QAccessible::isActive() && hasFocus() && current.isValid()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(current.row() * GridModel::kCols + current.column());
        QAccessible::updateAccessibility(&focus);
    }
}

QModelIndex GridControl::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    if (next.isValid() && next.row() < GridModel::kFixedRows)
        return cellModel.index(GridModel::kFixedRows, next.column());
    return next;
}
