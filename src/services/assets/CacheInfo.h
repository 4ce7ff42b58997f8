/// The indexes of what ships inside the application. Read them with `JsonMapper::Parse`, then call `Init`.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

namespace tallowby {
class JsonMapper;
}

namespace tallowby::assets {

class BundlesCacheInfo {
public:
    static constexpr const char* FILE_NAME = "BundlesCacheInfo.txt";

    struct BundleInfo {
        int id = 0;
        /// The `binary` of the bundle's file.
        std::string fileName;

        void Map(JsonMapper& json);
    };

    /// Throws for a repeated id or file name.
    void Init();
    bool HasInfo(const std::string& fileName) const { return _fileNames.contains(fileName); }
    void Map(JsonMapper& json);

    std::vector<BundleInfo> bundles;

private:
    std::unordered_set<std::string> _fileNames;
};

struct LevelsCacheInfo {
    static constexpr const char* FILE_NAME = "LevelsCacheInfo.txt";

    struct LevelInfo {
        /// The level's order number.
        int level = 0;
        std::string fileName;

        void Map(JsonMapper& json);
    };

    std::vector<LevelInfo> levels;
    std::vector<LevelInfo> timeLevels;
    std::unordered_set<std::string> levelsFilesHash;
    std::unordered_set<std::string> timeLevelsFilesHash;

    void Init();
    void Map(JsonMapper& json);
};

struct ClipsCacheInfo {
    struct ClipInfo {
        int id = 0;
        std::string startFileName;
        std::string finishFileName;

        void Map(JsonMapper& json);
    };

    std::vector<ClipInfo> clips;

    void Map(JsonMapper& json);
};

} // namespace tallowby::assets
