#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace tallowby::test {

/// A fresh folder that goes with everything in it.
class TempFolder {
public:
    TempFolder() = default;
    TempFolder(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    /// Writes a file, and the folders on its way; answers its full path.
    std::filesystem::path Write(const std::filesystem::path& name, std::string_view bytes) const {
        std::filesystem::create_directories((path / name).parent_path());
        std::ofstream(path / name, std::ios::binary) << bytes;
        return path / name;
    }

    const std::filesystem::path path = Create();

private:
    static std::filesystem::path Create() {
        std::string name = std::filesystem::temp_directory_path() / "corvetta-test-XXXXXX";
        return mkdtemp(name.data()) ? name : throw std::runtime_error("Can't create " + name);
    }
};

} // namespace tallowby::test
