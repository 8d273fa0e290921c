#pragma once

// The run-time errors the program raises, each with the text a user reads in the error box. The
// window's controls and the test doubles throw these same types, so a test that provokes an
// error anywhere sees the one the program would report.

#include <stdexcept>

namespace cal {

// One type per error, to be caught by name, built from the standard error it is a kind of.
template <typename Kind, const char* text> class RunTimeError : public Kind {
public:
    RunTimeError()
        : Kind(text) {}
};

inline constexpr char kOverflowText[] = "Overflow";
inline constexpr char kTypeMismatchText[] = "Type mismatch";
inline constexpr char kSubscriptOutOfRangeText[] = "Subscript out of range";
inline constexpr char kInvalidPropertyValueText[] = "Invalid property value";

// A 16-bit value left its range.
using OverflowError = RunTimeError<std::overflow_error, kOverflowText>;
// A text that should hold a number or a date does not.
using TypeMismatch = RunTimeError<std::invalid_argument, kTypeMismatchText>;
// An index outside an array or outside the grid's rows and columns.
using SubscriptOutOfRange = RunTimeError<std::out_of_range, kSubscriptOutOfRangeText>;
// A control's property set to a value it cannot take, such as a list index naming no item.
using InvalidPropertyValue = RunTimeError<std::out_of_range, kInvalidPropertyValueText>;

} // namespace cal
