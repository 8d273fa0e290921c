#pragma once

// The calendar works in 16-bit signed integers and stops with an error on overflow instead of
// wrapping, so a value that cannot be represented never reaches the grid.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

namespace cal {

using Integer = std::int16_t;

class OverflowError : public std::overflow_error {
public:
    OverflowError()
        : std::overflow_error("Overflow") {}
};

template <std::integral T> constexpr Integer toInteger(T value) {
    if (!std::in_range<Integer>(value))
        throw OverflowError();
    return static_cast<Integer>(value);
}

// Rounds half to even, the way a floating-point value is converted to an integer here.
inline Integer toInteger(double value) {
    const double rounded = std::nearbyint(value);
    if (!(rounded >= std::numeric_limits<Integer>::min() &&
          rounded <= std::numeric_limits<Integer>::max()))
        throw OverflowError();
    return static_cast<Integer>(rounded);
}

constexpr Integer add(Integer a, Integer b) {
    return toInteger(int{a} + int{b});
}

} // namespace cal
