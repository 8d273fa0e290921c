/*
 * Reads whole numbers strictly and writes them with a sign position. Text in a Value passes
 * through parseWhole and then the 16-bit range check, so it can raise TypeMismatch or
 * OverflowError.
 */
#include "value.h"

#include <charconv>

namespace cal {

int parseWhole(std::string_view text) {
    int number = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // The stop test refuses trailing characters, as in "12a"; from_chars skips no leading blank,
    // so signedText's " 5" is refused too.
    if (text.empty() || error != std::errc{} || stop != end)
        throw TypeMismatch();
    return number;
}

Integer toInteger(const Value& value) {
    if (const auto* number = std::get_if<Integer>(&value))
        return *number;
    if (const auto* text = std::get_if<std::string>(&value))
        return toInteger(parseWhole(*text));
    return 0;
}

std::string signedText(int number) {
    return (number < 0 ? "" : " ") + std::to_string(number);
}

} // namespace cal
