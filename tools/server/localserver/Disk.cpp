#include "localserver/Disk.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace tallowby::localserver {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, std::string_view bytes, std::ios::openmode mode) {
    std::ofstream file(path, std::ios::binary | mode);
    if (!(file << bytes).flush())
        throw std::runtime_error("Can't write " + path.string());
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

std::optional<std::string> ReadFileInside(const fs::path& folder, std::string_view relativePath) {
    std::error_code error;
    const fs::path root = fs::canonical(folder, error);
    if (error)
        return std::nullopt;
    const fs::path file = fs::canonical(root / fs::path(relativePath).relative_path(), error);
    const bool inside = !error && std::ranges::mismatch(root, file).in1 == root.end();
    return inside ? ReadFile(file) : std::nullopt;
}

void ReplaceFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    const fs::path temporary = path.string() + ".tmp";
    Write(temporary, bytes, std::ios::trunc);
    fs::rename(temporary, path);
}

void AppendWithin(const fs::path& path, std::string_view text, uintmax_t limit) {
    std::error_code error;
    const uintmax_t size = fs::file_size(path, error);
    if (!error && size > 0 && size + text.size() > limit)
        fs::rename(path, path.string() + ".1");
    Write(path, text, std::ios::app);
}

} // namespace tallowby::localserver
