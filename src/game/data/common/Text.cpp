/*
 * Small text helpers for library texts and versions, independent of the system locale. The version
 * functions build on each other: splitting at dots, reading each part as an integer, then
 * comparing the lists.
 */
#include "game/data/common/Text.h"

#include <algorithm>
#include <charconv>

namespace tallowby::game {

std::string ToLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return ToLower(a) == ToLower(b);
}

std::string ReplaceAll(std::string text, std::string_view pattern, std::string_view replacement) {
    // The search resumes behind the inserted text, so a replacement that contains the pattern is
    // not replaced again and the loop ends.
    for (size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + replacement.size()))
        text.replace(at, pattern.size(), replacement);
    return text;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view BLANKS = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(BLANKS);
    return first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts(1);
    for (const char c : text)
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    return parts;
}

std::optional<int> ParseInt(std::string_view text) {
    text = Trim(text);
    // `from_chars` takes a minus but no plus, so one plus is dropped. "+-5" keeps its plus and
    // fails, rather than being read as -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    // Leftover characters, as in "12a", and values beyond `int` give no number.
    return error == std::errc() && end == text.end() ? std::optional(value) : std::nullopt;
}

std::optional<std::vector<int>> ParseVersion(std::string_view text) {
    std::vector<int> numbers;
    for (const std::string& part : Split(text, '.')) {
        const std::optional<int> number = ParseInt(part);
        if (!number)
            return std::nullopt;
        numbers.push_back(*number);
    }
    return numbers;
}

bool IsVersionOlder(std::string_view version, std::string_view required) {
    const auto own = ParseVersion(version);
    const auto other = ParseVersion(required);
    // Parts compare as numbers from the left: 2.9.5 is older than 2.10.0, though not as text.
    // "2.9" against "2.10.0" is false because the lengths differ.
    return own && other && own->size() == other->size() && *own < *other;
}

std::string FormatText(std::string_view pattern, const std::vector<std::string>& values) {
    std::string text;
    while (!pattern.empty()) {
        const bool isPlace = pattern.size() >= 3 && pattern[0] == '{' && pattern[2] == '}' &&
                             static_cast<size_t>(pattern[1] - '0') < values.size();
        // Filled-in values go straight to the result and are not scanned again, so a "{1}" inside
        // a value stays as it is.
        text += isPlace ? std::string_view(values[pattern[1] - '0']) : pattern.substr(0, 1);
        pattern.remove_prefix(isPlace ? 3 : 1);
    }
    return text;
}

} // namespace tallowby::game
