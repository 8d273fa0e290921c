#pragma once

// The run-time errors the program raises, each with the text a user reads in the error box. The
// window's controls and the test doubles throw these same classes, so a test that provokes an
// error anywhere sees the one the program would report.

#include <stdexcept>

namespace cal {

// A 16-bit value left its range.
class OverflowError : public std::overflow_error {
public:
    OverflowError()
        : std::overflow_error("Overflow") {}
};

// A text that should hold a number or a date does not.
class TypeMismatch : public std::invalid_argument {
public:
    TypeMismatch()
        : std::invalid_argument("Type mismatch") {}
};

// An index outside an array or outside the grid's rows and columns.
class SubscriptOutOfRange : public std::out_of_range {
public:
    SubscriptOutOfRange()
        : std::out_of_range("Subscript out of range") {}
};

// A control's property set to a value it cannot take, such as a list index naming no item.
class InvalidPropertyValue : public std::out_of_range {
public:
    InvalidPropertyValue()
        : std::out_of_range("Invalid property value") {}
};

} // namespace cal
