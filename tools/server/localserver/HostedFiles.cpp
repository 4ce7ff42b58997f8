#include "localserver/HostedFiles.h"

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "localserver/Disk.h"

namespace tallowby::localserver {
namespace {

/// Closes the file however the read ends. Opening never waits, as it would for a pipe with no writer, and never follows
/// a link put in the file's place since its path was resolved.
class OpenFile {
public:
    explicit OpenFile(const std::filesystem::path& path)
        : descriptor(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC)) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (descriptor >= 0)
            close(descriptor);
    }

    /// Whether it is a plain file, which is then read as usual.
    bool IsRegular(struct stat& status) const {
        if (descriptor < 0 || fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
            return false;
        const int flags = fcntl(descriptor, F_GETFL);
        return flags >= 0 && fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0;
    }

    /// All of its `size` bytes, or none when it cannot be read.
    std::optional<std::string> ReadAll(off_t size) const {
        std::string bytes(static_cast<size_t>(size), '\0');
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t read = pread(descriptor, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
            if (read < 0 && errno == EINTR)
                continue;
            if (read < 0)
                return std::nullopt;
            if (read == 0)
                break; // Cut shorter while being read: what is there is the file now.
            done += static_cast<size_t>(read);
        }
        bytes.resize(done);
        return bytes;
    }

    const int descriptor;
};

bool operator==(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

std::shared_ptr<const std::string> HostedFiles::Read(const std::string& relativePath) {
    const std::optional<std::filesystem::path> path = FindInside(_folder, relativePath);
    if (!path)
        return nullptr;
    const OpenFile file(*path);
    struct stat status{};
    if (!file.IsRegular(status))
        return nullptr;

    const Identity identity{status.st_dev, status.st_ino};
    const std::lock_guard lock(_mutex);
    if (const auto found = _copies.find(identity); found != _copies.end()) {
        if (auto bytes = found->second.bytes.lock();
            bytes && found->second.written == status.st_mtim && found->second.size == status.st_size)
            return bytes;
    }
    std::optional<std::string> read = file.ReadAll(status.st_size);
    if (!read)
        return nullptr;
    auto bytes = std::make_shared<const std::string>(std::move(*read));
    std::erase_if(_copies, [](const auto& copy) { return copy.second.bytes.expired(); });
    _copies[identity] = {.bytes = bytes, .written = status.st_mtim, .size = status.st_size};
    return bytes;
}

} // namespace tallowby::localserver
