#pragma once

// A field that may hold text or a number: today's day and the shown month start out as two-digit
// text and the month becomes a number once it is chosen in the list. Readers only ever want the
// numeric value, which is the same either way.

#include "errors.h"
#include "integer.h"

#include <string>
#include <variant>

namespace cal {

using Value = std::variant<std::monostate, std::string, Integer>;

// Empty reads as 0; text must be a whole decimal number.
Integer toInteger(const Value& value);

// The whole decimal number in `text`, e.g. "0042" or "2099"; anything else is a type mismatch.
int parseWhole(std::string_view text);

// A number written with its sign position: " 5", " 1900", "-3".
std::string signedText(int number);

} // namespace cal
