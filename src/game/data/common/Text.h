#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallowby::game {

/// Changes ASCII letters only.
std::string ToLower(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

/// For placeholders in library texts, such as "{num}". `pattern` must not be empty.
std::string ReplaceAll(std::string text, std::string_view pattern, std::string_view replacement);

std::string_view Trim(std::string_view text);
/// Keeps empty parts, so there is always at least one.
std::vector<std::string> Split(std::string_view text, char separator);

/// Reads the whole text as a decimal integer; a sign and blanks around it are allowed.
std::optional<int> ParseInt(std::string_view text);
/// Reads integers with dots between them, as in "2.10.5".
std::optional<std::vector<int>> ParseVersion(std::string_view text);
/// Whether `version` is older than `required`. False unless both parse and have the same number of parts.
bool IsVersionOlder(std::string_view version, std::string_view required);

/// Fills the places "{0}", "{1}"... of a text from the library. Anything else in braces stays as it is.
std::string FormatText(std::string_view pattern, const std::vector<std::string>& values);

} // namespace tallowby::game
