#pragma once

// Plain stand-ins for the window's controls and the clock, so the calendar logic runs without a
// window.

#include "controls.h"
#include "errors.h"

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

struct FakeCell {
    std::string text;
    bool bold = false;
    cal::Color color = 0; // 0 until the program gives the cell a colour
};

class FakeGrid final : public cal::Grid {
public:
    void setColWidthTwips(int col, std::int32_t twips) override {
        widths.at(colIndex(col)) = twips;
    }
    void setRowHeightTwips(int row, std::int32_t twips) override {
        heights.at(rowIndex(row)) = twips;
    }
    void setColAlignment(int col, cal::Integer alignment) override {
        alignments.at(colIndex(col)) = alignment;
    }
    void setRow(int r) override { currentRow = rowIndex(r); }
    void setCol(int c) override { currentCol = colIndex(c); }
    int col() const override { return static_cast<int>(currentCol); }
    void setText(std::string_view text) override { current().text = text; }
    void setCellFontBold(bool bold) override { current().bold = bold; }
    void setCellForeColor(cal::Color color) override { current().color = color; }
    void setFocusRect(int style) override { focusRect = style; }

    const FakeCell& cell(int r, int c) const { return cells.at(rowIndex(r)).at(colIndex(c)); }
    int row() const { return static_cast<int>(currentRow); }

    std::array<std::array<FakeCell, cal::kColumns>, cal::kGridRows> cells{};
    std::array<std::int32_t, cal::kColumns> widths{};
    std::array<std::int32_t, cal::kGridRows> heights{};
    std::array<cal::Integer, cal::kColumns> alignments{};
    // Starts non-zero, so a test can tell whether the program has called setFocusRect(0).
    int focusRect = 1;

private:
    static std::size_t index(int i, int count) {
        if (i < 0 || i >= count)
            throw cal::SubscriptOutOfRange();
        return static_cast<std::size_t>(i);
    }
    static std::size_t rowIndex(int row) { return index(row, cal::kGridRows); }
    static std::size_t colIndex(int col) { return index(col, cal::kColumns); }
    FakeCell& current() { return cells.at(currentRow).at(currentCol); }
    std::size_t currentRow = 1;
    std::size_t currentCol = 0;
};

class FakeList final : public cal::ListBox {
public:
    void addItem(std::string_view text) override { items.emplace_back(text); }
    cal::Integer listIndex() const override { return selected; }
    void setListIndex(cal::Integer index) override {
        // -1 means no selection and is accepted even when the list is empty. The size is cast to
        // int because an unsigned comparison would turn -1 into a huge value and reject it.
        if (index < -1 || index >= static_cast<int>(items.size()))
            throw cal::InvalidPropertyValue();
        // Compared before the store, so choosing the selected entry again stays silent. The new
        // index is stored before onClick runs, so the handler can read it through listIndex().
        const bool changed = index != selected;
        selected = index;
        if (changed && onClick)
            onClick();
    }

    std::vector<std::string> items;
    cal::Integer selected = -1;
    std::function<void()> onClick;
};

class FixedClock final : public cal::Clock {
public:
    explicit FixedClock(std::chrono::year_month_day day)
        : date(day) {}
    std::chrono::year_month_day today() const override { return date; }
    std::chrono::year_month_day date;
};
