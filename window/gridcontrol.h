#pragma once

// The calendar grid: a QTableView over a small table model whose cells carry text, a bold flag
// and a text colour as ordinary item data, so tests, styles and screen readers read the same
// thing that is painted. Row 0 is a fixed header row that the user cannot make current.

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
    static constexpr int kRows = 7;
    static constexpr int kCols = 7;
    static constexpr int kFixedRows = 1;

    // Gives the spoken text of a cell from its row, column and text; empty when it says nothing.
    using Describer = std::function<QString(int row, int col, const QString& text)>;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setText(int row, int col, const QString& text);
    void setBold(int row, int col, bool bold);
    void setForeground(int row, int col, QColor color);
    void setAlignment(int col, Qt::Alignment alignment);
    void setDescriber(Describer describer) { describe = std::move(describer); }

private:
    struct Cell {
        QString text;
        bool bold = false;
        std::optional<QColor> foreground; // the view's default text colour when unset
    };
    Cell& cell(int row, int col) { return cells[static_cast<std::size_t>(row * kCols + col)]; }
    const Cell& cell(int row, int col) const {
        return cells[static_cast<std::size_t>(row * kCols + col)];
    }
    template <typename Value>
    void assign(int row, int col, Value Cell::*field, const Value& value, int role);
    void changed(int row, int col, int role);

    std::array<Cell, kRows * kCols> cells{};
    std::array<Qt::Alignment, kCols> alignments{};
    Describer describe;
};

class GridControl final : public QTableView, public cal::Grid {
    Q_OBJECT
public:
    explicit GridControl(QWidget* parent = nullptr);

    GridModel& cells() { return cellModel; }
    int focusRect() const { return focusStyle; }
    int row() const { return currentIndex().row(); }

    void setColWidth(int col, std::int32_t twips) override;
    void setRowHeight(int row, std::int32_t twips) override;
    void setColAlignment(int col, cal::Integer alignment) override;
    void setRow(int row) override;
    void setCol(int col) override;
    int col() const override { return currentIndex().column(); }
    void setText(std::string_view text) override;
    void setCellFontBold(bool bold) override;
    void setCellForeColor(cal::Color color) override;
    void setFocusRect(int style) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = {}) override;

private:
    void moveTo(int row, int col);

    GridModel cellModel;
    int focusStyle = cal::kFocusLight; // until the program turns it off
};
