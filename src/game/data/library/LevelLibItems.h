#pragma once

#include <string>
#include <utility>

#include "game/data/library/Drop.h"

namespace tallowby::game {

enum class ELevelLibType { Level, LevelTime, LevelMeta };
enum class EServerLevelHardness { Casual = 1, Hard, SuperHard, Pvp };
enum class ENonPvpLevelHardness { Usual = 1, Hard, SuperHard };
enum class EMetaLevelType { Attack = 1, Treasure };

/// A level of any kind. Ids are unique only within one kind.
struct BaseLevelLibItem : library::BaseLibItem {
    DropBlocks drop;

    virtual ELevelLibType LibType() const = 0;
    /// The reward for winning.
    const game::Drop& Drop() const { return drop.Get(); }

    void Map(JsonMapper& json);
};

/// A level that is played on a board.
struct IM3LevelLibItem : BaseLevelLibItem {
    std::string file;
};

/// Names the level that a bonus level follows.
struct BonusLevelTargetingData {
    ELevelLibType type = ELevelLibType::Level;
    int levelId = 0; ///< The order of a main level; the id of a bonus level.

    bool operator==(const BonusLevelTargetingData&) const = default;

    void Map(JsonMapper& json);
};

/// A level that sits between two main levels.
struct IBonusLevelLibItem {
    BonusLevelTargetingData targeting;
};

/// A main level of the journey.
struct LevelLibItem final : IM3LevelLibItem {
    static constexpr int MAX_ORDER = 99999;

    int order = 0; ///< Counted from 1.
    EServerLevelHardness hardness{};

    ELevelLibType LibType() const override { return ELevelLibType::Level; }
    bool IsPvp() const { return hardness == EServerLevelHardness::Pvp; }
    /// Zero for an opponent level.
    ENonPvpLevelHardness NonPvpHardness() const;
    /// Empty when the hardness has no record.
    const game::Drop& HardnessDrop() const;
    /// One when the hardness has no record.
    int HardnessCurrencyMultiplier() const;

    /// Refuses an order outside 0 to `MAX_ORDER`, so that such a library is never installed.
    void PostLoad() override;
    void Map(JsonMapper& json);
};

/// A board level against the clock, with a movie playing along.
struct LevelTimeLibItem final : IM3LevelLibItem, IBonusLevelLibItem {
    int movie = 0;
    std::string winDescription;

    ELevelLibType LibType() const override { return ELevelLibType::LevelTime; }
    LibPtr<MovieLibItem> Movie() const;

    void Map(JsonMapper& json);
};

/// An attack on an island or a treasure search.
struct LevelMetaLibItem final : BaseLevelLibItem, IBonusLevelLibItem {
    EMetaLevelType type{};
    int minCoins = 0;
    int maxCoins = 0;

    ELevelLibType LibType() const override { return ELevelLibType::LevelMeta; }
    std::pair<int, int> CoinsRange() const { return {minCoins, maxCoins}; }

    void Map(JsonMapper& json);
};

} // namespace tallowby::game
