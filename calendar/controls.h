#pragma once

// The few operations the calendar needs from the window's controls and from the system clock.
// The window implements them with real widgets; tests implement them with plain data.

#include "integer.h"

#include <chrono>
#include <cstdint>
#include <string_view>

namespace cal {

// 0x00BBGGRR: red in the low byte.
using Color = std::uint32_t;

constexpr Color kPurple = 0x800080;
constexpr Color kRed = 0x0000FF;

// The grid's shape: seven columns, Sunday to Saturday, and seven rows, of which the first is
// the fixed header row of day names and the others are weeks.
constexpr int kColumns = 7;
constexpr int kGridRows = 7;
constexpr int kFixedRows = 1;

constexpr Integer kAlignCenterTop = 3;
constexpr int kFocusNone = 0;
constexpr int kFocusLight = 1;

// A grid of that shape, worked one cell at a time through its current cell.
class Grid {
public:
    virtual ~Grid() = default;
    virtual void setColWidthTwips(int col, std::int32_t twips) = 0;
    virtual void setRowHeightTwips(int row, std::int32_t twips) = 0;
    virtual void setColAlignment(int col, Integer alignment) = 0;
    virtual void setRow(int row) = 0;
    virtual void setCol(int col) = 0;
    virtual int col() const = 0;
    // The three cell operations act on the current cell alone.
    virtual void setText(std::string_view text) = 0;
    virtual void setCellFontBold(bool bold) = 0;
    virtual void setCellForeColor(Color color) = 0;
    virtual void setFocusRect(int style) = 0;
};

// A drop-down list that only lets the user choose one of its items. Setting the list index runs
// the list's click handler before it returns, exactly as a choice by the user does.
class ListBox {
public:
    virtual ~ListBox() = default;
    virtual void addItem(std::string_view text) = 0;
    virtual Integer listIndex() const = 0; // -1 while nothing is selected
    virtual void setListIndex(Integer index) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::year_month_day today() const = 0; // the local date
};

// Today's date in the process's time zone.
class SystemClock final : public Clock {
public:
    std::chrono::year_month_day today() const override;
};

} // namespace cal
