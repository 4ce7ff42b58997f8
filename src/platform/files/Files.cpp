#include "platform/files/Files.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

#include "platform/files/Descriptor.h"

namespace tallowby::platform {
namespace {

namespace fs = std::filesystem;

std::error_code LastError() {
    return {errno, std::generic_category()};
}

constexpr std::string_view TEMPORARY_EXTENSION = ".tmp";

fs::path TemporaryFileOf(const fs::path& path, pid_t writer) {
    return path.string() + "." + std::to_string(writer) + std::string(TEMPORARY_EXTENSION);
}

/// The process that wrote a temporary file of `path` with this name, or nothing for a name of another pattern.
std::optional<pid_t> WriterOf(const fs::path& path, std::string_view name) {
    const std::string prefix = path.filename().string() + ".";
    if (!name.starts_with(prefix) || !name.ends_with(TEMPORARY_EXTENSION))
        return std::nullopt;
    const std::string_view digits =
        name.substr(prefix.size(), name.size() - prefix.size() - TEMPORARY_EXTENSION.size());
    pid_t writer = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), writer);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || writer <= 0)
        return std::nullopt;
    return writer;
}

bool IsRunning(pid_t process) {
    return kill(process, 0) == 0 || errno == EPERM;
}

std::error_code WriteAndSync(const fs::path& path, std::string_view bytes) {
    const Descriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!file)
        return LastError();
    while (!bytes.empty()) {
        const ssize_t written = write(file.Get(), bytes.data(), bytes.size());
        if (written >= 0)
            bytes.remove_prefix(static_cast<size_t>(written));
        else if (errno != EINTR)
            return LastError();
    }
    return fsync(file.Get()) == 0 ? std::error_code() : LastError();
}

/// A second name for the regular file at `path`, beside `copy`, to become `copy` in one step; nothing when there is no
/// such file or it can't be had. Best effort: losing the spare copy must not keep the new content from being written.
fs::path PrepareCopy(const fs::path& path, const fs::path& copy) {
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return {};
    const fs::path temporary = TemporaryFileOf(copy, getpid());
    unlink(temporary.c_str());
    fs::create_hard_link(path, temporary, error);
    if (error)
        fs::copy_file(path, temporary, error);
    if (!error)
        return temporary;
    unlink(temporary.c_str());
    return {};
}

} // namespace

std::optional<std::string> ReadFile(const fs::path& path) {
    std::error_code error;
    return ReadFile(path, error);
}

std::optional<std::string> ReadFile(const fs::path& path, std::error_code& error) {
    const fs::file_status status = fs::status(path, error);
    if (error)
        return std::nullopt;
    if (!fs::is_regular_file(status)) {
        // A pipe or a device could block the reader, or never end.
        error = std::make_error_code(fs::is_directory(status) ? std::errc::is_a_directory : std::errc::not_supported);
        return std::nullopt;
    }
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file) {
        error = LastError();
        return std::nullopt;
    }
    std::string bytes;
    std::array<char, 64 * 1024> chunk;
    while (const ssize_t count = read(file.Get(), chunk.data(), chunk.size()))
        if (count > 0)
            bytes.append(chunk.data(), static_cast<size_t>(count));
        else if (errno != EINTR) {
            error = LastError();
            return std::nullopt;
        }
    return bytes;
}

std::error_code WriteFile(const fs::path& path, std::string_view bytes, const fs::path& keepOldAs) {
    // The process id keeps two running games out of each other's temporary file.
    const fs::path temporary = TemporaryFileOf(path, getpid());
    std::error_code error = WriteAndSync(temporary, bytes);
    // The old copy gives way only once the new content is in place, so that a failed write leaves every copy as it was.
    const fs::path copy = error || keepOldAs.empty() ? fs::path() : PrepareCopy(path, keepOldAs);
    if (!error)
        fs::rename(temporary, path, error);
    if (!copy.empty()) {
        std::error_code ignored;
        if (!error)
            fs::rename(copy, keepOldAs, ignored);
        // Still there when the rename failed, or when it found the copy to be that file already.
        unlink(copy.c_str());
    }
    if (error) {
        unlink(temporary.c_str());
        return error;
    }
    // A rename is a change of the folder, which reaches the disk only once the folder is synced in its turn: until
    // then a power cut may bring the old file back. A spare copy in another folder has that one synced, at best, as
    // it is renamed.
    error = SyncFolder(path.parent_path());
    if (!copy.empty() && keepOldAs.parent_path() != path.parent_path())
        SyncFolder(keepOldAs.parent_path());
    return error;
}

std::error_code SyncFolder(const fs::path& folder) {
    const Descriptor entries(open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder that the user may change but not list can't be opened to be synced, and some file systems sync no
    // folder at all: what changed in it then reaches the disk when the system next writes it back, and that is no
    // failure of the change.
    if (!entries)
        return errno == EACCES ? std::error_code() : LastError();
    return fsync(entries.Get()) == 0 || errno == EINVAL ? std::error_code() : LastError();
}

void RemoveStaleTemporaryFiles(const fs::path& path) {
    std::error_code error;
    for (fs::directory_iterator entry(path.parent_path(), error), end; entry != end; entry.increment(error)) {
        const std::optional<pid_t> writer = WriterOf(path, entry->path().filename().string());
        std::error_code ignored;
        if (writer && (*writer == getpid() || !IsRunning(*writer)))
            fs::remove(entry->path(), ignored);
    }
}

std::error_code CreateFolder(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    return error;
}

bool IsDiskFull(std::error_code error) {
    return error.value() == ENOSPC || error.value() == EDQUOT;
}

bool IsPlainFileName(std::string_view name) {
    constexpr std::string_view FORBIDDEN("/\0", 2);
    return !name.empty() && name != "." && name != ".." && name.find_first_of(FORBIDDEN) == std::string_view::npos;
}

} // namespace tallowby::platform
