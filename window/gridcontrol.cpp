#include "gridcontrol.h"

#include "twips.h"

#include <QAccessible>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

#include <stdexcept>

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
        throw std::out_of_range("Subscript out of range");
}

// Paints a cell straight from its item data: the header row in button colours, today's cell in
// the selection colours while the focus rectangle is off, every other cell on the window colour.
class GridDelegate final : public QStyledItemDelegate {
public:
    explicit GridDelegate(GridControl* grid)
        : QStyledItemDelegate(grid)
        , grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QPalette& palette = option.palette;
        const bool fixed = index.row() < GridModel::kFixedRows;
        const bool current = index == grid->currentIndex();
        const bool marked = current && !fixed && grid->focusRect() == cal::kFocusNone;

        QColor text = fixed ? palette.color(QPalette::ButtonText) : palette.color(QPalette::Text);
        if (const QVariant foreground = index.data(Qt::ForegroundRole); foreground.isValid())
            text = foreground.value<QColor>();
        if (marked)
            text = toQColor(cal::kWhite);

        const QRect cell = option.rect;
        painter->fillRect(cell, fixed    ? palette.button()
                                : marked ? palette.brush(QPalette::Active, QPalette::Highlight)
                                         : palette.base());
        QFont font = option.font;
        font.setBold(index.data(Qt::FontRole).value<QFont>().bold());
        painter->setFont(font);
        painter->setPen(text);
        painter->drawText(cell.adjusted(1, 1, -2, -1),
                          static_cast<int>(index.data(Qt::TextAlignmentRole).toInt()),
                          index.data(Qt::DisplayRole).toString());

        painter->setPen(fixed ? kHeaderGridLines : kGridLines);
        painter->drawLine(cell.topRight(), cell.bottomRight());
        painter->drawLine(cell.bottomLeft(), cell.bottomRight());

        if (current && grid->focusRect() != cal::kFocusNone && grid->hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.rect = cell.adjusted(0, 0, -1, -1);
            grid->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, grid);
        }
    }

private:
    GridControl* grid;
};

} // namespace

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kRows;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kCols;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Cell& c = cell(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        return c.text;
    case Qt::FontRole: {
        if (!c.bold)
            return {};
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    case Qt::ForegroundRole:
        return c.foreground ? QVariant(*c.foreground) : QVariant();
    case Qt::TextAlignmentRole:
        return static_cast<int>(alignments[static_cast<std::size_t>(index.column())]);
    case Qt::AccessibleTextRole:
        return describe ? describe(index.row(), index.column(), c.text) : QString();
    default:
        return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (index.row() < kFixedRows)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void GridModel::setText(int row, int col, const QString& text) {
    assign(row, col, &Cell::text, text, Qt::DisplayRole);
}

void GridModel::setBold(int row, int col, bool bold) {
    assign(row, col, &Cell::bold, bold, Qt::FontRole);
}

void GridModel::setForeground(int row, int col, QColor color) {
    assign(row, col, &Cell::foreground, std::optional<QColor>(color), Qt::ForegroundRole);
}

// Only a real change is announced, so rewriting a cell with what it holds repaints nothing.
template <typename Value>
void GridModel::assign(int row, int col, Value Cell::*field, const Value& value, int role) {
    Value& current = cell(row, col).*field;
    if (current == value)
        return;
    current = value;
    changed(row, col, role);
}

void GridModel::setAlignment(int col, Qt::Alignment alignment) {
    auto& current = alignments[static_cast<std::size_t>(col)];
    if (current == alignment)
        return;
    current = alignment;
    emit dataChanged(index(0, col), index(kRows - 1, col), {Qt::TextAlignmentRole});
}

void GridModel::changed(int row, int col, int role) {
    const QModelIndex at = index(row, col);
    emit dataChanged(at, at, {role});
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
    // The hidden headers have no selection to show, yet would follow every move of the current
    // cell.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()})
        disconnect(selectionModel(), nullptr, header, nullptr);
    moveTo(GridModel::kFixedRows, 0);
}

void GridControl::setColWidth(int col, std::int32_t width) {
    checkCell(col, GridModel::kCols);
    setColumnWidth(col, twips(width));
}

void GridControl::setRowHeight(int row, std::int32_t height) {
    checkCell(row, GridModel::kRows);
    QTableView::setRowHeight(row, twips(height));
}

void GridControl::setColAlignment(int col, cal::Integer alignment) {
    checkCell(col, GridModel::kCols);
    cellModel.setAlignment(col, alignmentFromCode(alignment));
}

void GridControl::setRow(int row) {
    moveTo(row, col());
}

void GridControl::setCol(int col) {
    moveTo(row(), col);
}

void GridControl::setText(std::string_view text) {
    cellModel.setText(row(), col(),
                      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void GridControl::setCellFontBold(bool bold) {
    cellModel.setBold(row(), col(), bold);
}

void GridControl::setCellForeColor(cal::Color color) {
    cellModel.setForeground(row(), col(), toQColor(color));
}

void GridControl::setFocusRect(int style) {
    if (focusStyle == style)
        return;
    focusStyle = style;
    viewport()->update();
}

void GridControl::moveTo(int row, int col) {
    checkCell(row, GridModel::kRows);
    checkCell(col, GridModel::kCols);
    setCurrentIndex(cellModel.index(row, col));
}

void GridControl::paintEvent(QPaintEvent* event) {
    QPainter(viewport()).fillRect(viewport()->rect(), kOutsideCells);
    QTableView::paintEvent(event);
}

void GridControl::mousePressEvent(QMouseEvent* event) {
    // The header row is fixed: a click on it leaves the current cell where it is.
    if (indexAt(event->position().toPoint()).row() < GridModel::kFixedRows)
        return;
    QTableView::mousePressEvent(event);
}

// The calendar fills the grid one cell at a time through the current cell, so a month change
// moves the current cell some eighty times and rewrites as many cells. Qt's own reaction to each,
// made for editable and scrolling views and for screen readers, was most of the cost of a month
// change. This grid is neither edited nor scrolled, so without a screen reader one request to
// repaint the grid is all that is needed: later ones find it pending and cost next to nothing,
// where a rectangle per cell had to be merged into the pending region each time. With a screen
// reader, Qt's reaction runs as it is, for the events it sends.
void GridControl::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (QAccessible::isActive() || editTriggers() != NoEditTriggers || hasAutoScroll()) {
        QTableView::currentChanged(current, previous);
        return;
    }
    if (isVisible())
        viewport()->update();
    setAttribute(Qt::WA_InputMethodEnabled,
                 current.isValid() && (current.flags() & Qt::ItemIsEditable));
}

void GridControl::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                              const QList<int>& roles) {
    if (QAccessible::isActive() || editTriggers() != NoEditTriggers) {
        QTableView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    if (isVisible())
        viewport()->update();
}

QModelIndex GridControl::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    if (next.isValid() && next.row() < GridModel::kFixedRows)
        return cellModel.index(GridModel::kFixedRows, next.column());
    return next;
}
