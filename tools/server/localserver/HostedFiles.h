#pragma once

#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include <sys/types.h>

namespace tallowby::localserver {

/// The static content, read anew for every request, but held once however many requests are sending a file at once,
/// and however each spells its path: a client that asks for a large file and never reads it costs no more than the
/// file.
class HostedFiles {
public:
    explicit HostedFiles(std::filesystem::path folder) : _folder(std::move(folder)) {}

    /// Null when there is no such file inside the folder. Safe to call from any thread.
    std::shared_ptr<const std::string> Read(const std::string& relativePath);

private:
    /// The file itself, its device and inode, whichever path or link led to it.
    using Identity = std::pair<dev_t, ino_t>;
    struct Copy {
        std::weak_ptr<const std::string> bytes;
        timespec written{};
        off_t size = 0;
    };

    const std::filesystem::path _folder;
    std::mutex _mutex;
    /// Only those that some request is still sending.
    std::map<Identity, Copy> _copies;
};

} // namespace tallowby::localserver
