#include "localserver/Disk.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallowby::localserver {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void FailToWrite(const fs::path& path, int error) {
    throw std::system_error(error, std::generic_category(), "Can't write " + path.string());
}

[[noreturn]] void FailAsNoFile(const fs::path& path) {
    throw std::runtime_error("Can't write " + path.string() + ": it is not a file");
}

/// Closes the file however the write ends. Only a regular file, or a link to one, is ever written: something else put
/// where the file goes, a pipe, a device or a folder, fails like a full disk. A pipe would take a short text into its
/// buffer and lose it, or hold the call until a reader came, and a device would swallow it or do whatever its opening
/// does, so one that is there already is not even opened, and opening never waits.
class File {
public:
    File(const fs::path& path, int flags) : _path(path) {
        struct stat status{};
        if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
            FailAsNoFile(_path);
        _descriptor = Open(path, flags & ~O_CREAT);
        // Nothing there yet: the file is made anew, never at the end of a link that points nowhere, which could
        // stand for any path outside the folder.
        if (_descriptor < 0 && errno == ENOENT && (flags & O_CREAT) != 0) {
            _descriptor = Open(path, flags | O_EXCL | O_NOFOLLOW);
            // Another call made it first, or a link is there.
            if (_descriptor < 0 && errno == EEXIST)
                _descriptor = Open(path, flags & ~O_CREAT);
        }
        if (_descriptor < 0)
            FailToWrite(_path, errno);
        // Whatever took its place between the look and the opening.
        if (fstat(_descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
            close(std::exchange(_descriptor, -1));
            FailAsNoFile(_path);
        }
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() {
        if (_descriptor >= 0)
            close(_descriptor);
    }

    off_t Size() const {
        struct stat status{};
        if (fstat(_descriptor, &status) != 0)
            FailToWrite(_path, errno);
        return status.st_size;
    }

    /// Whether the last byte of the file ends a line; true for an empty one.
    bool EndsALine(off_t size) const {
        char last = '\n';
        return size == 0 || (pread(_descriptor, &last, 1, size - 1) == 1 && last == '\n');
    }

    /// Writes all of `bytes`, or, when the disk refuses some, cuts the file back to `size` and throws.
    void Write(std::string_view bytes, off_t size) {
        while (!bytes.empty()) {
            const ssize_t written = write(_descriptor, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                const int error = written < 0 ? errno : ENOSPC;
                // Cutting a file shorter needs no room, so this only fails on a disk that fails everything.
                [[maybe_unused]] const int cut = ftruncate(_descriptor, size);
                FailToWrite(_path, error);
            }
            bytes.remove_prefix(static_cast<size_t>(written));
        }
    }

    void Close() {
        if (close(std::exchange(_descriptor, -1)) != 0)
            FailToWrite(_path, errno);
    }

private:
    static int Open(const fs::path& path, int flags) {
        return open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    }

    const fs::path _path;
    int _descriptor = -1;
};

/// Leaves the file as it was unless it takes all of `text`. A file that something else left with half a line at its
/// end has the line ended first, so that the first of `text` stays a line of its own.
void AppendWhole(const fs::path& path, std::string_view text) {
    File file(path, O_RDWR | O_APPEND | O_CREAT);
    const off_t size = file.Size();
    if (!file.EndsALine(size))
        file.Write("\n", size);
    file.Write(text, size);
    file.Close();
}

} // namespace

std::optional<std::string> ReadFile(const fs::path& path) {
    std::error_code error;
    std::ifstream file;
    if (fs::is_regular_file(path, error))
        file.open(path, std::ios::binary);
    if (!file.is_open())
        return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

std::optional<fs::path> FindInside(const fs::path& folder, std::string_view relativePath) {
    if (relativePath.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::error_code error;
    const fs::path root = fs::canonical(folder, error);
    if (error)
        return std::nullopt;
    fs::path file = fs::canonical(root / fs::path(relativePath).relative_path(), error);
    const bool inside = !error && std::ranges::mismatch(root, file).in1 == root.end();
    return inside ? std::optional(std::move(file)) : std::nullopt;
}

void ReplaceFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    const fs::path temporary = path.string() + ".tmp";
    try {
        // Never through a link: that would write over the file it names, and then put the link in the file's place.
        File file(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
        file.Write(bytes, 0);
        file.Close();
        fs::rename(temporary, path);
    } catch (...) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
}

void AppendWithin(const fs::path& path, std::string_view text, uintmax_t limit) {
    std::error_code error;
    const uintmax_t size = fs::file_size(path, error);
    if (error || size == 0 || size + text.size() <= limit) {
        AppendWhole(path, text);
        return;
    }
    // Written beside it first, so that a text the disk won't take sets nothing aside.
    const fs::path fresh = path.string() + ".new";
    ReplaceFile(fresh, text);
    fs::rename(path, path.string() + ".1");
    fs::rename(fresh, path);
}

} // namespace tallowby::localserver
