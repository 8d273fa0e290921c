#include "gridaccessible.h"

#include "accessiblepart.h"
#include "gridcontrol.h"
#include "readerplaces.h"

#include <QPointer>

#include <array>

namespace {

constexpr int kCells = GridModel::kRows * GridModel::kCols;

bool inTable(int row, int col) {
    return row >= 0 && row < GridModel::kRows && col >= 0 && col < GridModel::kCols;
}

class AccessibleGrid;

// Compensation: Qt's AT-SPI bridge answers a table's GetRowExtentAt, GetColumnExtentAt,
// GetRowHeader and GetRowColumnExtentsAtIndex by calling tableCellInterface() on whatever cellAt()
// returns for the row and column the client sent, unchecked, so a null cell for row 99 ends the
// program (Qt 6.4.2 and 6.8.2, and Qt's development branch alike). The stand-in answers such a
// question about `table`: it is invalid, unnamed, unselected and of no extent.
class CellOutside final : public AccessiblePart, public QAccessibleTableCellInterface {
public:
    explicit CellOutside(QAccessibleInterface* of)
        : tableId(QAccessible::uniqueId(of)) {}

    bool isValid() const override { return false; }
    QAccessibleInterface* parent() const override { return table(); }
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override { return {}; }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return -1; }
    int rowIndex() const override { return -1; }
    int columnExtent() const override { return 0; }
    int rowExtent() const override { return 0; }
    // By id: the stand-in outlives no table, but must not keep a pointer that a rebuilt
    // interface would leave dangling.
    QAccessibleInterface* table() const override {
        return QAccessible::accessibleInterface(tableId);
    }

private:
    QAccessible::Id tableId;
};

// One cell, named by what the grid describes of it; a cell the grid does not describe (the
// header row's day names) is named by its painted text, trimmed, so that a blank cell's " " is
// no name at all, where Qt's own cells would say the space. A day cell's actions do what a click
// on it does; a click on the header row does nothing, and its cells have no action.
class AccessibleCell final : public AccessiblePart,
                             public QAccessibleTableCellInterface,
                             public QAccessibleActionInterface {
public:
    AccessibleCell(GridControl* of, int row, int col)
        : grid(of)
        , cellRow(row)
        , cellCol(col) {}

    bool isValid() const override { return grid; }
    QAccessibleInterface* parent() const override {
        return grid ? QAccessible::queryAccessibleInterface(grid) : nullptr;
    }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !grid)
            return {};
        const QModelIndex at = index();
        const QString spoken = at.data(Qt::AccessibleTextRole).toString();
        return spoken.isEmpty() ? at.data(Qt::DisplayRole).toString().trimmed() : spoken;
    }
    QRect rect() const override {
        if (!grid)
            return {};
        const QRect cell = grid->visualRect(index());
        return readerplaces::onScreenOf(*grid->viewport(), cell);
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State st;
        if (!grid)
            return st;
        const QModelIndex at = index();
        st.invisible = !grid->isVisible();
        st.focusable = isDay();
        // Marked, but not for the user to select: the grid has no selection of the user's, as
        // QTableView's cells are not selectable without one. A selectable cell that is not
        // selected has readers say "not selected" before each day of a row they read.
        st.selected = grid->isMarked(at);
        st.focused = at.isValid() && grid->hasFocus() && at == grid->currentIndex();
        return st;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface && isDay())
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override {
        return isDay() ? QStringList{pressAction(), setFocusAction()} : QStringList{};
    }
    // A click gives the grid the focus, which a reader takes to the marked cell, and then makes
    // the clicked cell the current one.
    void doAction(const QString& action) override {
        if (!grid || !isDay() || !actionNames().contains(action))
            return;
        grid->setFocus(Qt::MouseFocusReason);
        grid->setCurrentIndex(index());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    bool isSelected() const override { return grid && grid->isMarked(index()); }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return cellCol; }
    int rowIndex() const override { return cellRow; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QModelIndex index() const { return grid->model()->index(cellRow, cellCol); }
    bool isDay() const { return cellRow >= GridModel::kFixedRows; }

    QPointer<GridControl> grid;
    int cellRow;
    int cellCol;
};

// A table's selected cells as a selection. The mark is the program's and the user's pointer's,
// not a reader's to set.
class TableSelection final : public PartSelection {
public:
    explicit TableSelection(const QAccessibleTableInterface& of)
        : table(of) {}
    int selectedItemCount() const override { return table.selectedCellCount(); }
    QList<QAccessibleInterface*> selectedItems() const override { return table.selectedCells(); }
    bool select(QAccessibleInterface*) override { return false; }
    bool unselect(QAccessibleInterface*) override { return false; }
    bool selectAll() override { return false; }
    bool clear() override { return false; }

private:
    const QAccessibleTableInterface& table;
};

// The table's selection is its marked cell, which readers take for a focused table's focus
// (Orca 43 and 48 alike): the grid taking the focus speaks the marked cell. Qt's AT-SPI bridge
// offers a table's selection from Qt 6.5 on.
class AccessibleGrid final : public PlacedWidget, public QAccessibleTableInterface {
public:
    explicit AccessibleGrid(GridControl* grid)
        : PlacedWidget(grid, QAccessible::Table) {}
    ~AccessibleGrid() override {
        for (const QAccessible::Id id : cellIds)
            releaseInterface(id);
        releaseInterface(outsideId);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        if (void* found = selectionCast(type, selection))
            return found;
        return PlacedWidget::interface_cast(type);
    }

    // Children are the cells alone, row by row.
    int childCount() const override { return kCells; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= kCells)
            return nullptr;
        return cellAt(index / GridModel::kCols, index % GridModel::kCols);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        auto* cell =
            child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
        if (!cell || child->parent() != this || !inTable(cell->rowIndex(), cell->columnIndex()))
            return -1;
        return cell->rowIndex() * GridModel::kCols + cell->columnIndex();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint point = readerplaces::fromScreen(*grid(), {x, y});
        const QModelIndex at = grid()->indexAt(grid()->viewport()->mapFromGlobal(point));
        return at.isValid() ? cellAt(at.row(), at.column()) : nullptr;
    }
    // Only while the grid has the focus; never a cell that is not there.
    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = grid()->currentIndex();
        if (!grid()->hasFocus() || !current.isValid())
            return nullptr;
        return cellAt(current.row(), current.column());
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int col) const override {
        if (!inTable(row, col))
            return keptInterface(
                outsideId, [this] { return new CellOutside(const_cast<AccessibleGrid*>(this)); });
        return registered(row, col);
    }
    int selectedCellCount() const override { return marked() ? 1 : 0; }
    QList<QAccessibleInterface*> selectedCells() const override {
        const QModelIndex current = grid()->currentIndex();
        if (!marked())
            return {};
        return {cellAt(current.row(), current.column())};
    }
    QString columnDescription(int col) const override {
        return grid()->model()->headerData(col, Qt::Horizontal).toString();
    }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return GridModel::kCols; }
    int rowCount() const override { return GridModel::kRows; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // The mark is the program's and the user's pointer's, not a reader's to set.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Cells read the model whenever they are asked, so a change leaves nothing to update.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    GridControl* grid() const { return static_cast<GridControl*>(widget()); }
    QAccessibleInterface* registered(int row, int col) const {
        return keptInterface(cellIds[static_cast<std::size_t>(row * GridModel::kCols + col)],
                             [&] { return new AccessibleCell(grid(), row, col); });
    }
    bool marked() const { return grid()->isMarked(grid()->currentIndex()); }

    TableSelection selection{*this};
    mutable std::array<QAccessible::Id, kCells> cellIds{};
    mutable QAccessible::Id outsideId = 0;
};

// Row 0 heads every column, its own cells included: the AT-SPI bridge answers a reader's
// question for a column's header with the header of the column's top cell.
QList<QAccessibleInterface*> AccessibleCell::columnHeaderCells() const {
    QAccessibleInterface* table = parent();
    if (!table)
        return {};
    return {table->tableInterface()->cellAt(0, cellCol)};
}

} // namespace

QAccessibleInterface* accessibleGrid(GridControl* grid) {
    return new AccessibleGrid(grid);
}
