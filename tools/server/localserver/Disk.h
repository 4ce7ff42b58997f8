/// The server's file access. Failed writes throw.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tallowby::localserver {

std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// Reads the file that a request names, unless it lies outside `folder`, be it through ".." or a link.
std::optional<std::string> ReadFileInside(const std::filesystem::path& folder, std::string_view relativePath);

/// Creates missing folders, and never leaves half a file.
void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

void AppendLine(const std::filesystem::path& path, std::string_view line);

} // namespace tallowby::localserver
