#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace tallowby::localserver {

/// The static content, read anew for every request, but held once however many requests are sending a file at once:
/// a client that asks for a large file and never reads it costs no more than the file.
class HostedFiles {
public:
    explicit HostedFiles(std::filesystem::path folder) : _folder(std::move(folder)) {}

    /// Null when there is no such file inside the folder. Safe to call from any thread.
    std::shared_ptr<const std::string> Read(const std::string& relativePath);

private:
    struct Copy {
        std::weak_ptr<const std::string> bytes;
        std::filesystem::file_time_type written;
    };

    const std::filesystem::path _folder;
    std::mutex _mutex;
    /// Only those that some request is still sending.
    std::map<std::string, Copy> _copies;
};

} // namespace tallowby::localserver
