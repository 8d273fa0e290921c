#pragma once

// The calendar grid: a QTableView over a small table model whose cells carry text, a bold flag
// and a text colour as ordinary item data, so tests, styles and screen readers read the same
// thing that is painted. Row 0 is a fixed header row that the user cannot make current.
//
// The program writes the grid through a write cursor of its own (Row, Col) and the three cell
// operations. While a WriteBatch is open the writes are only collected; when the last batch
// ends the model announces the cells they left changed in one dataChanged and the view's current
// cell, the one the user sees marked and moves, follows the cursor once. A click or an arrow key
// moves both.

#include "controls.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <array>
#include <functional>
#include <optional>

class GridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kRows = cal::kGridRows;
    static constexpr int kCols = cal::kColumns;
    static constexpr int kFixedRows = cal::kFixedRows;

    // Gives the spoken text of a cell from its row and column; empty when it says nothing.
    using Describer = std::function<QString(int row, int col)>;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The header row's day names head the columns; the rows have no header.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setText(int row, int col, const QString& text);
    void setBold(int row, int col, bool bold);
    void setForeground(int row, int col, QColor color);
    void setAlignment(int col, Qt::Alignment alignment);
    void setDescriber(Describer describer) { describe = std::move(describer); }

    // Announces the cells that differ from what the last call announced, in one dataChanged over
    // the smallest block that holds them: a cell written and then written back as it was, as a
    // redraw of the shown month does with every day, announces nothing.
    void publish();

private:
    struct Cell {
        QString text;
        bool bold = false;
        std::optional<QColor> foreground; // the view's default text colour when unset
        friend bool operator==(const Cell&, const Cell&) = default;
    };
    // A block of cells, grown to hold each cell it includes; empty when top > bottom.
    struct Changed {
        int top = kRows;
        int left = kCols;
        int bottom = -1;
        int right = -1;
        void include(int row, int col);
    };
    // All that views and screen readers learn of a cell: its item data, its column's alignment
    // and its spoken name, which the describer may give anew when the grid shows another month.
    struct Shown {
        Cell cell;
        Qt::Alignment alignment;
        QString name;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    Cell& cell(int row, int col) { return cells[static_cast<std::size_t>(row * kCols + col)]; }
    const Cell& cell(int row, int col) const {
        return cells[static_cast<std::size_t>(row * kCols + col)];
    }
    Shown shown(int row, int col) const;
    QVariant cellData(const Cell& c, const QModelIndex& index, int role) const;

    std::array<Cell, kRows * kCols> cells{};
    std::array<Qt::Alignment, kCols> alignments{};
    std::array<Shown, kRows * kCols> published{}; // each cell as the last publish announced it
    Describer describe;
};

class GridControl final : public QTableView, public cal::Grid {
    Q_OBJECT
public:
    explicit GridControl(QWidget* parent = nullptr);

    // Collects the program's writes while it lives; the outermost one publishes them.
    class WriteBatch {
    public:
        explicit WriteBatch(GridControl& grid);
        ~WriteBatch();
        WriteBatch(const WriteBatch&) = delete;
        WriteBatch& operator=(const WriteBatch&) = delete;

    private:
        GridControl& grid;
    };

    GridModel& cells() { return cellModel; }
    int focusRect() const { return focusStyle; }
    // The cell painted in the selection colours: the current day cell while the focus
    // rectangle is off.
    bool isMarked(const QModelIndex& index) const;

    void setColWidthTwips(int col, std::int32_t twips) override;
    void setRowHeightTwips(int row, std::int32_t twips) override;
    void setColAlignment(int col, cal::Integer alignment) override;
    void setRow(int row) override;
    void setCol(int col) override;
    int col() const override { return cursorCol; }
    void setText(std::string_view text) override;
    void setCellFontBold(bool bold) override;
    void setCellForeColor(cal::Color color) override;
    void setFocusRect(int style) override;

    void keyboardSearch(const QString& search) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void written();
    void publish();

    GridModel cellModel;
    int cursorRow = GridModel::kFixedRows;
    int cursorCol = 0;
    int openBatches = 0;
    int focusStyle = cal::kFocusLight; // until the program turns it off
};
