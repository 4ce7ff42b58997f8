#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "game/data/library/LibraryFwd.h"

namespace tallowby::game {

struct ControlLibData;
struct LocaleLibData;

/// The whole game library, as it is shipped, downloaded and cached.
struct LibrariesData final : library::BaseLibrariesData {
    LibItems<BankLibItem> bank;
    LibItems<BoostLibItem> boost;
    LibItems<assets::BundleLibItem> bundle;
    std::shared_ptr<ControlLibData> control;
    LibItems<DecorLibItem> decor;
    LibItems<LevelLibItem> level;
    LibItems<LevelMetaLibItem> levelMeta;
    LibItems<LevelTimeLibItem> levelTime;
    LibItems<LevelHardnessLibItem> levelHardness;
    std::shared_ptr<LocaleLibData> locale;
    LibItems<LocationLibItem> location;
    LibItems<MarketLibItem> market;
    LibItems<MovieLibItem> movies;
    LibItems<QuestLibItem> quest;
    LibItems<QuestChapterLibItem> questChapter;
    LibItems<TutorialStepLibItem> tutorialStep;
    int abId = 0;
    std::string overrideLibrary; ///< When set, the library is shown under this name in place of its version.
    std::string abTrack;

    LibrariesData();

    /// Throws when the text is not a library.
    static std::shared_ptr<LibrariesData> FromJson(std::string_view text);
    std::string ToJson() const;

    std::any FindMember(std::string_view name) override;
    void Map(JsonMapper& json);
};

/// The last item with that id, as in a loaded library; null when there is none.
template <class T>
std::shared_ptr<T> FindById(const LibItems<T>& items, int id) {
    const auto found = std::find_if(items.rbegin(), items.rend(), [&](const auto& item) { return item->id == id; });
    return found == items.rend() ? nullptr : *found;
}

} // namespace tallowby::game
