#pragma once

#include <filesystem>

#include "platform/core/Namespace.h"
#include "platform/files/Descriptor.h"

namespace tallowby::platform {

/// Keeps a folder to one process while it lives, so that two programs never take turns overwriting each other's files
/// there. The lock is the system's own on a file in the folder: it goes with the process however that ends, killed
/// included, and holds for the folder under any of its names, a link or a relative path alike.
class FolderLock {
public:
    /// The file in the folder that carries the lock, and the id of the process that holds it.
    static constexpr const char* FILE_NAME = ".lock";

    /// Takes the lock on the existing folder, or throws a message that names the folder and, when another process
    /// holds it, that process.
    explicit FolderLock(const std::filesystem::path& folder);

private:
    Descriptor _file;
};

} // namespace tallowby::platform
