#pragma once

#include <optional>

#include "game/data/library/LevelLibItems.h"
#include "services/library/BaseItemListLibrary.h"

namespace tallowby::game {

class LevelLibrary final : public library::BaseItemListLibrary<LevelLibrary, LevelLibItem> {
public:
    LevelLibrary() : BaseItemListLibrary("level") {}

    /// Indexed by order, with null where no level has that order. Throws when a level's order is absurd.
    const Items& LevelsByOrder() const;
    /// Null when no level has that order.
    Item GetItemByOrder(int order) const;

private:
    void OnClear() override { _orderedLevels.reset(); }
    bool SupportsValidation() const override { return true; }
    bool TestItemIsValid(const LevelLibItem& level, const library::BaseLibrariesData&) const override;

    mutable std::optional<Items> _orderedLevels;
};

class LevelTimeLibrary final : public library::BaseItemListLibrary<LevelTimeLibrary, LevelTimeLibItem> {
public:
    LevelTimeLibrary() : BaseItemListLibrary("levelTime") {}
};

class LevelMetaLibrary final : public library::BaseItemListLibrary<LevelMetaLibrary, LevelMetaLibItem> {
public:
    LevelMetaLibrary() : BaseItemListLibrary("levelMeta") {}
};

/// Lookups across the three level libraries. Those that follow a chain of bonus levels throw when it loops.
class AllLevelLibrary {
public:
    using Item = LibPtr<BaseLevelLibItem>;

    static Item GetItem(ELevelLibType libType, int id);
    /// The bonus level that follows the given level; a time level wins over a meta level.
    static Item FindTargetedBonusLevel(ELevelLibType libType, int levelOrderOrId);
    /// How many bonus levels come right before a main level.
    static int GetPreLinkedBonusLevelCount(int mainLevelOrder);
    /// One of those bonus levels, counted from 1; null past the last.
    static Item GetPreLinkedBonusLevel(int mainLevelOrder, int bonusLevelSubOrder);
};

} // namespace tallowby::game
