#include "services/assets/CacheInfo.h"

#include <stdexcept>

#include "services/utils/JsonMapper.h"

namespace tallowby::assets {

void BundlesCacheInfo::BundleInfo::Map(JsonMapper& json) {
    json("id", id)("fileName", fileName);
}

void BundlesCacheInfo::Init() {
    std::unordered_set<int> ids;
    _fileNames.clear();
    for (const BundleInfo& bundle : bundles)
        if (!ids.insert(bundle.id).second || !_fileNames.insert(bundle.fileName).second)
            throw std::runtime_error("The bundle index repeats " + bundle.fileName);
}

void BundlesCacheInfo::Map(JsonMapper& json) {
    json("bundles", bundles);
}

void LevelsCacheInfo::LevelInfo::Map(JsonMapper& json) {
    json("level", level)("fileName", fileName);
}

void LevelsCacheInfo::Init() {
    for (const LevelInfo& level : levels)
        levelsFilesHash.insert(level.fileName);
    for (const LevelInfo& level : timeLevels)
        timeLevelsFilesHash.insert(level.fileName);
}

void LevelsCacheInfo::Map(JsonMapper& json) {
    json("levels", levels)("timeLevels", timeLevels);
}

void ClipsCacheInfo::ClipInfo::Map(JsonMapper& json) {
    json("id", id)("startFileName", startFileName)("finishFileName", finishFileName);
}

void ClipsCacheInfo::Map(JsonMapper& json) {
    json("Clips", clips);
}

} // namespace tallowby::assets
