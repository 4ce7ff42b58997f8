#include "platform/files/Files.h"

#include <array>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "platform/files/Descriptor.h"

namespace tallowby::platform {
namespace {

namespace fs = std::filesystem;

std::error_code LastError() {
    return {errno, std::generic_category()};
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

/// Best effort: losing the spare copy must not keep the new content from being written.
void KeepCopy(const fs::path& path, const fs::path& copy) {
    std::error_code error;
    if (!fs::exists(path, error))
        return;
    fs::remove(copy, error);
    fs::create_hard_link(path, copy, error);
    if (error)
        fs::copy_file(path, copy, error);
}

} // namespace

std::optional<std::string> ReadFile(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return std::nullopt;
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file)
        return std::nullopt;
    std::string bytes;
    std::array<char, 64 * 1024> chunk;
    while (const ssize_t count = read(file.Get(), chunk.data(), chunk.size()))
        if (count > 0)
            bytes.append(chunk.data(), static_cast<size_t>(count));
        else if (errno != EINTR)
            return std::nullopt;
    return bytes;
}

std::error_code WriteFile(const fs::path& path, std::string_view bytes, const fs::path& keepOldAs) {
    // The process id keeps two running games out of each other's temporary file.
    const fs::path temporary = path.string() + "." + std::to_string(getpid()) + ".tmp";
    std::error_code error = WriteAndSync(temporary, bytes);
    if (!error) {
        if (!keepOldAs.empty())
            KeepCopy(path, keepOldAs);
        fs::rename(temporary, path, error);
    }
    if (error)
        unlink(temporary.c_str());
    return error;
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
