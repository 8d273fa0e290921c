#pragma once

// The calendar works in 16-bit signed integers and stops with an error on overflow instead of
// wrapping, so a value that cannot be represented never reaches the grid.

#include "errors.h"

#include <cstdint>
#include <utility>

// After the others: Qt's moc, which reads this header too, fails on GCC 12's <concepts> unless
// the standard library's configuration macros have come in with another header first.
#include <concepts>

namespace cal {

using Integer = std::int16_t;

template <std::integral T> constexpr Integer toInteger(T value) {
    if (!std::in_range<Integer>(value))
        throw OverflowError();
    return static_cast<Integer>(value);
}

constexpr Integer add(Integer a, Integer b) {
    return toInteger(int{a} + int{b});
}

} // namespace cal
