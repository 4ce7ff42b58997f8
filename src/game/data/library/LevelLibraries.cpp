/*
 * Indexes main levels by their order and walks the chains of bonus levels that come before a main
 * level. A chain starts at the bonus level that targets the previous main level's order, and each
 * further link targets the kind and id of the link before it. Counting and fetching use the same
 * two link helpers, so both see the same chain and the same loop limit.
 */
#include "game/data/library/LevelLibraries.h"

#include <fmt/format.h>

#include "game/data/common/Saturating.h"
#include "services/logging/Debug.h"

namespace tallowby::game {
namespace {

constexpr int MAX_CHAIN_STEPS = 1000;

// Scans in the library's own order, so the first of several items with the same target wins.
template <class TLibrary>
AllLevelLibrary::Item FindFollower(const BonusLevelTargetingData& level) {
    for (const auto& item : TLibrary::Instance().EnumerateItems())
        if (item->targeting == level)
            return item;
    return nullptr;
}

// For main level 5 this finds the bonus level that targets order 4.
AllLevelLibrary::Item FirstLink(int mainLevelOrder) {
    return AllLevelLibrary::FindTargetedBonusLevel(ELevelLibType::Level, SaturatingAdd(mainLevelOrder, -1));
}

AllLevelLibrary::Item NextLink(const BaseLevelLibItem& link, int step) {
    // Following the 1000th link throws, even if the chain would end there, so looped data can't
    // spin forever.
    if (step >= MAX_CHAIN_STEPS)
        throw std::runtime_error("looped targeting detected!");
    return AllLevelLibrary::FindTargetedBonusLevel(link.LibType(), link.id);
}

} // namespace

const LevelLibrary::Items& LevelLibrary::LevelsByOrder() const {
    // Built on first use and kept until `OnClear` drops it, which also ends the life of the
    // returned reference.
    if (!_orderedLevels) {
        Items levels;
        // The orders were checked when the items were loaded.
        for (const Item& level : EnumerateItems()) {
            // Orders 1 and 3 give four slots, with null at 0 and 2. Of two levels with the same
            // order, the later one stays.
            if (level->order >= std::ssize(levels))
                levels.resize(level->order + 1);
            levels[level->order] = level;
        }
        _orderedLevels = std::move(levels);
    }
    return *_orderedLevels;
}

LevelLibrary::Item LevelLibrary::GetItemByOrder(int order) const {
    const Items& levels = LevelsByOrder();
    return order >= 0 && order < std::ssize(levels) ? levels[order] : nullptr;
}

bool LevelLibrary::TestItemIsValid(const LevelLibItem& level, const library::BaseLibrariesData&) const {
    if (level.file.empty())
        Debug::LogError("Уровень id{} - нет файла!", level.id);
    return !level.file.empty();
}

AllLevelLibrary::Item AllLevelLibrary::GetItem(ELevelLibType libType, int id) {
    switch (libType) {
    case ELevelLibType::Level: return LevelLibrary::Instance().GetItem(id);
    case ELevelLibType::LevelTime: return LevelTimeLibrary::Instance().GetItem(id);
    case ELevelLibType::LevelMeta: return LevelMetaLibrary::Instance().GetItem(id);
    }
    // Reached only by a number cast to the enum that matches no kind.
    throw std::out_of_range(fmt::format("unknown libType: {}", static_cast<int>(libType)));
}

AllLevelLibrary::Item AllLevelLibrary::FindTargetedBonusLevel(ELevelLibType libType, int levelOrderOrId) {
    const BonusLevelTargetingData level{libType, levelOrderOrId};
    Item timeLevel = FindFollower<LevelTimeLibrary>(level);
    return timeLevel ? timeLevel : FindFollower<LevelMetaLibrary>(level);
}

int AllLevelLibrary::GetPreLinkedBonusLevelCount(int mainLevelOrder) {
    int count = 0;
    for (Item link = FirstLink(mainLevelOrder); link; link = NextLink(*link, count))
        ++count;
    return count;
}

AllLevelLibrary::Item AllLevelLibrary::GetPreLinkedBonusLevel(int mainLevelOrder, int bonusLevelSubOrder) {
    Item link = FirstLink(mainLevelOrder);
    // A sub-order of 1 or less yields the first link.
    for (int step = 1; link && step < bonusLevelSubOrder; ++step)
        link = NextLink(*link, step);
    return link;
}

} // namespace tallowby::game
