/// The server's file access. Failed writes throw.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tallowby::localserver {

std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// The file that a request names, as its real path, unless it lies outside `folder`, be it through ".." or a link, or
/// is not there. A name with a NUL in it names no file, rather than the one that its first part names.
std::optional<std::filesystem::path> FindInside(const std::filesystem::path& folder, std::string_view relativePath);

/// Creates missing folders, and never leaves half a file: one that can't be written whole stays as it was.
void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

/// Appends `text`, after moving the file to "PATH.1", in place of the one there before, when `text` would take it past
/// `limit` bytes. The two files then hold at most twice the limit, given a text no longer than it. Keeps all of `text`
/// or, when the disk won't take it all, none, and then moves nothing.
void AppendWithin(const std::filesystem::path& path, std::string_view text, uintmax_t limit);

} // namespace tallowby::localserver
