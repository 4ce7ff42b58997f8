/*
 * Converts between UTF-8 and code points. Decoding takes one code point after another off the
 * front of the text and puts in a replacement for malformed input instead of failing.
 */
#include "platform/text/Utf8.h"

#include <array>
#include <bit>

namespace tallowby::platform {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;
/// The smallest code point that needs a sequence of the given length.
constexpr std::array<char32_t, 5> SMALLEST_OF_LENGTH{0, 0, 0x80, 0x800, 0x10000};

bool IsScalarValue(char32_t code) {
    return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

// `text` must not be empty. At least one byte is removed each time, which is what ends the loop in
// `DecodeUtf8`.
char32_t TakeCodePoint(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The leading one bits give the length: 0xE2 is 11100010, so 3. A single one marks a
    // continuation byte, which cannot lead.
    const int length = std::countl_one(lead);
    if (length == 0)
        return lead;
    if (length == 1 || length > 4)
        return REPLACEMENT;
    char32_t code = lead & (0x7FU >> length);
    for (int i = 1; i < length; ++i) {
        // The unfitting byte is left in place and decoded afresh: E2 41 gives a replacement, then
        // 'A'.
        if (text.empty() || (text.front() & 0xC0) != 0x80)
            return REPLACEMENT;
        code = code << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    // Rejects overlong forms: C0 80 yields 0, which is below 0x80.
    return code >= SMALLEST_OF_LENGTH[length] && IsScalarValue(code) ? code : REPLACEMENT;
}

} // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string result;
    result.reserve(text.size());
    while (!text.empty())
        result += TakeCodePoint(text);
    return result;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string result;
    for (const char32_t code : text) {
        if (code < SMALLEST_OF_LENGTH[2]) {
            result += static_cast<char>(code);
            continue;
        }
        const int length = code < SMALLEST_OF_LENGTH[3] ? 2 : code < SMALLEST_OF_LENGTH[4] ? 3 : 4;
        // The cast keeps the low byte, where the shift left `length` one bits: U+00E9 becomes C3
        // A9.
        result += static_cast<char>(0xFF00 >> length | code >> 6 * (length - 1));
        for (int i = length - 2; i >= 0; --i)
            result += static_cast<char>(0x80 | (code >> 6 * i & 0x3F));
    }
    return result;
}

} // namespace tallowby::platform
