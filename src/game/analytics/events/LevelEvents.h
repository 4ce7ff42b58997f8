#pragma once

#include "game/analytics/events/AnalyticsEvent.h"

namespace tallowby::game {

struct BaseLevelLibItem;

/// A row of the table "levels". It reads the round through `IRunningLevel`, so make it before the round is cleared.
/// Throws for a level that is not played on a board.
class LevelEvent : public AnalyticsEvent {
public:
    enum class PlaceType { StartLevel, InsideLevel, FailLevel };

protected:
    enum class LevelStatus { Start, Failed, Complete, BoostBuy, BankBuy, BoostSpend };

    LevelEvent(const BaseLevelLibItem& level, LevelStatus status, const EventFields& ownFields = {});

    static EventField Place(PlaceType place);
    /// How far each board element's goal has come.
    static EventField GoalRatios();
};

struct StartLevelEvent : LevelEvent {
    explicit StartLevelEvent(const BaseLevelLibItem& level) : LevelEvent(level, LevelStatus::Start) {}
};

struct CompleteLevelEvent : LevelEvent {
    explicit CompleteLevelEvent(const BaseLevelLibItem& level)
        : LevelEvent(level, LevelStatus::Complete, {GoalRatios()}) {}
};

struct FailedLevelEvent : LevelEvent {
    explicit FailedLevelEvent(const BaseLevelLibItem& level) : LevelEvent(level, LevelStatus::Failed, {GoalRatios()}) {}
};

struct BoostBuyEvent : LevelEvent {
    BoostBuyEvent(const BaseLevelLibItem& level, PlaceType place)
        : LevelEvent(level, LevelStatus::BoostBuy, {Place(place)}) {}
};

struct BoostSpendEvent : LevelEvent {
    BoostSpendEvent(const BaseLevelLibItem& level, PlaceType place)
        : LevelEvent(level, LevelStatus::BoostSpend, {Place(place)}) {}
};

/// A pack was bought from a level.
struct BankBuyEvent : LevelEvent {
    BankBuyEvent(const BaseLevelLibItem& level, int bankId, PlaceType place)
        : LevelEvent(level, LevelStatus::BankBuy, {{"bank_id", static_cast<std::uint32_t>(bankId)}, Place(place)}) {}
};

} // namespace tallowby::game
