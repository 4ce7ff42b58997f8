#include "localserver/HostedFiles.h"

#include <system_error>

#include "localserver/Disk.h"

namespace tallowby::localserver {

std::shared_ptr<const std::string> HostedFiles::Read(const std::string& relativePath) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(_folder / relativePath, error);
    const std::lock_guard lock(_mutex);
    if (const auto found = _copies.find(relativePath); !error && found != _copies.end()) {
        if (auto bytes = found->second.bytes.lock(); bytes && found->second.written == written)
            return bytes;
    }
    std::optional<std::string> read = ReadFileInside(_folder, relativePath);
    if (!read)
        return nullptr;
    auto bytes = std::make_shared<const std::string>(std::move(*read));
    std::erase_if(_copies, [](const auto& copy) { return copy.second.bytes.expired(); });
    if (!error)
        _copies[relativePath] = {.bytes = bytes, .written = written};
    return bytes;
}

} // namespace tallowby::localserver
