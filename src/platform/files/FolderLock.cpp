#include "platform/files/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace tallowby::platform {
namespace {

/// The process id that the holder wrote on the first line of the lock file; empty when there is none, or when that
/// process is gone: a holder that could not write leaves the id of an earlier one.
std::string ReadHolder(int file) {
    char text[32] = {};
    const ssize_t length = pread(file, text, sizeof(text) - 1, 0);
    std::string holder(text, std::max<ssize_t>(length, 0));
    holder = holder.substr(0, holder.find_first_not_of("0123456789"));
    if (holder.empty() || holder.size() > 9)
        return {};
    const auto process = static_cast<pid_t>(std::stol(holder));
    const bool isAlive = process > 0 && (kill(process, 0) == 0 || errno == EPERM);
    return isAlive ? holder : std::string();
}

} // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / FILE_NAME;
    constexpr int HOW = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    _file = Descriptor(open(path.c_str(), O_RDWR | O_CREAT | HOW, 0644));
    // One left by another user, who ran the game there before, still locks: the lock needs no writing.
    if (!_file && errno == EACCES)
        _file = Descriptor(open(path.c_str(), O_RDONLY | HOW));
    const auto refuse = [&folder, &path](const std::string& why) {
        return std::runtime_error(
            fmt::format("cannot lock the data folder {}: {}: {}", folder.string(), path.filename().string(), why));
    };
    // Never through a link, and only a regular file: whatever else stands there is left as it is.
    constexpr const char* NOT_A_FILE = "not a regular file; remove it";
    struct stat facts{};
    if (!_file) {
        const int failure = errno;
        if (lstat(path.c_str(), &facts) == 0 && !S_ISREG(facts.st_mode))
            throw refuse(NOT_A_FILE);
        // Removing it could break the lock of a program that another user runs there.
        throw refuse(failure == EACCES ? fmt::format("{}; give this user access to it", std::strerror(failure))
                                       : std::strerror(failure));
    }
    if (fstat(_file.Get(), &facts) != 0 || !S_ISREG(facts.st_mode))
        throw refuse(NOT_A_FILE);
    if (flock(_file.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK)
            throw refuse(std::strerror(errno));
        const std::string holder = ReadHolder(_file.Get());
        throw std::runtime_error(fmt::format("the data folder {} is in use{}; quit the program that uses it first",
                                             folder.string(), holder.empty() ? "" : " by process " + holder));
    }
    // Only a help for whoever meets the lock, which is the system's and not these bytes, so a failed write is no fault.
    const std::string holder = fmt::format("{}\n", getpid());
    [[maybe_unused]] const bool written =
        ftruncate(_file.Get(), 0) == 0 &&
        pwrite(_file.Get(), holder.data(), holder.size(), 0) == ssize_t(holder.size());
}

} // namespace tallowby::platform
