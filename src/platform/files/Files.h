#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/core/Namespace.h"

namespace tallowby::platform {

/// The bytes of a regular file, or nothing when it is missing or unreadable.
std::optional<std::string> ReadFile(const std::filesystem::path& path);
/// The same, and says why it read nothing: the system's error, "Is a directory" for a folder, and "Operation not
/// supported" for anything else that is not a regular file, which is never opened.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::error_code& error);

/// Replaces the file so that a crash, a power cut or a full disk leaves either the old content or the new, never a mix:
/// the new content is synced to the disk before it takes the file's place, and the folder after (see `SyncFolder`), so
/// that no error means the new content lasts a power cut. The folder must exist. With `keepOldAs`, a replaced regular
/// file stays available under that path, taking the place of the copy there in one step once the new content is in
/// place; a failed write, or anything but a regular file in the way, leaves the copy as it was. A failed sync of the
/// folder is an error that comes once the new content is in place, which may then not last a power cut.
[[nodiscard]] std::error_code WriteFile(const std::filesystem::path& path, std::string_view bytes,
                                        const std::filesystem::path& keepOldAs = {});

/// Makes what was renamed, created or removed in the folder last a power cut, as a file's own sync does its bytes. An
/// empty path is the working folder, as the folder of a bare file name. A folder that the user can't read, and so can't
/// sync, is no error, nor is one on a file system that syncs no folder.
std::error_code SyncFolder(const std::filesystem::path& folder);

/// Removes what `WriteFile` of `path` left beside it when a game was stopped mid-write. The temporary file of a game
/// still running is left alone, and so is every other file. What it left beside a `keepOldAs` copy is swept by
/// calling this for the copy's path.
void RemoveStaleTemporaryFiles(const std::filesystem::path& path);

/// Creates the folder and its missing parents; an existing folder is no error.
std::error_code CreateFolder(const std::filesystem::path& path);

/// Whether the error means that the disk or the user's quota has run out.
bool IsDiskFull(std::error_code error);

/// Whether `name` can only denote an entry directly inside a folder. Check names that come from outside with it.
bool IsPlainFileName(std::string_view name);

} // namespace tallowby::platform
