/*
 * Defines the events of the "meta" table as thin constructors over `MetaEvent`, which does the
 * writing while the object is built. An event passes a type, its own fields and, where an action
 * changes balances, an `UpdateData` with a mask of the columns that matter. Small bases such as
 * `LivesChangeEvent` and `RewardBaseLevelEvent` hold what a group of events shares. Different
 * events may share a type, and then the "place" or "status" field tells them apart.
 */
#pragma once

#include "game/analytics/events/AnalyticsEvent.h"
#include "game/analytics/events/UpdateData.h"

namespace tallowby::game {

/// A row of the table "meta". Each event below is its type, its own fields and its columns of an `UpdateData`.
class MetaEvent : public AnalyticsEvent {
protected:
    /// Columns of an `UpdateData`, to be combined with `|`. They are always written in this order.
    enum Columns : unsigned {
        // One bit per column group, so that masks can be joined and tested with `&`.
        Hard = 1 << 0,
        Soft = 1 << 1,
        StartBoosts = 1 << 2,
        InGameBoosts = 1 << 3,
        Lives = 1 << 4,
        // 4 | 8 = 12, which selects seven booster fields: three for the start of a level and four
        // for use inside it.
        Boosts = StartBoosts | InGameBoosts,
        // 1 | 2 | 12 | 16 = 31. A new group has to be added here too, or the reward events that
        // use this mask will leave it out.
        Everything = Hard | Soft | Boosts | Lives,
    };

    // Writes the type, then `ownFields`, then the selected columns of `update`. An event that puts
    // a column such as "hard_update" into its own fields should leave that bit out of `columns`,
    // or the field is added twice.
    MetaEvent(const char* type, const EventFields& ownFields, const UpdateData& update = {}, unsigned columns = 0);
};

// Quests

struct QuestCompleteEvent : MetaEvent {
    // The coin change is an own field here, so no `UpdateData` is needed. The number is written as
    // given, with its sign up to the caller.
    explicit QuestCompleteEvent(int softUpdate)
        : MetaEvent("spend", {{"place", "quest_complete"}, {"soft_update", softUpdate}}) {}
};

struct ChapterCompleteEvent : MetaEvent {
    explicit ChapterCompleteEvent(const UpdateData& update)
        : MetaEvent("reward", {{"place", "chapter_complete"}}, update, Hard | Soft | Boosts) {}
};

// Lives

class LivesChangeEvent : public MetaEvent {
protected:
    // Writes "life_update" itself and leaves the mask at 0. The derived events choose only the
    // type and place; none of them changes the sign of `livesUpdate`, so a loss must already
    // arrive as a negative number if it is to be recorded as one.
    LivesChangeEvent(const char* type, const char* place, int livesUpdate)
        : MetaEvent(type, {{"place", place}, {"life_update", livesUpdate}}) {}
};

struct LivesBuyEvent : LivesChangeEvent {
    explicit LivesBuyEvent(int livesUpdate) : LivesChangeEvent("boost_buy", "lives_buy", livesUpdate) {}
};

// Shares the type "reward" with `LivesAdsRewardEvent`; the place tells lives restored online,
// offline and through ads apart.
struct LivesIncreaseEvent : LivesChangeEvent {
    LivesIncreaseEvent(int livesUpdate, bool isOnline)
        : LivesChangeEvent("reward", isOnline ? "lives_restore_online" : "lives_restore_offline", livesUpdate) {}
};

struct LivesSpendEvent : LivesChangeEvent {
    explicit LivesSpendEvent(int livesUpdate) : LivesChangeEvent("spend", "lives_spent", livesUpdate) {}
};

struct LivesAdsRewardEvent : LivesChangeEvent {
    explicit LivesAdsRewardEvent(int livesUpdate) : LivesChangeEvent("reward", "lives_restore_ads", livesUpdate) {}
};

// Levels of every kind, and their rewards

struct StartAttackIslandLevelEvent : MetaEvent {
    StartAttackIslandLevelEvent() : MetaEvent("attack_island", {{"status", "start"}}) {}
};

struct StartTreasureSearchLevelEvent : MetaEvent {
    StartTreasureSearchLevelEvent() : MetaEvent("treasure_search", {{"status", "start"}}) {}
};

// For rewards whose distinguishing field comes after the update columns instead of before them.
class RewardBaseLevelEvent : public MetaEvent {
protected:
    RewardBaseLevelEvent(const char* type, const UpdateData& update, const EventField& lastField)
        : MetaEvent(type, {}, update, Everything) {
        // `lastField` can't go in as an own field, because the base constructor writes those ahead
        // of the columns. Adding it in the body, once the base is done, puts it at the end of the
        // row.
        Add({lastField});
    }
};

struct RewardLevelEvent : RewardBaseLevelEvent {
    explicit RewardLevelEvent(const UpdateData& update)
        : RewardBaseLevelEvent("reward", update, {"place", "reward_level"}) {}
};

// Has the same type as `StartAttackIslandLevelEvent`; the status, "start" or "claim_reward",
// separates the two rows.
struct RewardAttackIslandLevelEvent : RewardBaseLevelEvent {
    explicit RewardAttackIslandLevelEvent(const UpdateData& update)
        : RewardBaseLevelEvent("attack_island", update, {"status", "claim_reward"}) {}
};

struct RewardTreasureSearchLevelEvent : RewardBaseLevelEvent {
    explicit RewardTreasureSearchLevelEvent(const UpdateData& update)
        : RewardBaseLevelEvent("treasure_search", update, {"status", "claim_reward"}) {}
};

// Writes the same columns as `RewardLevelEvent`, but with the place in front of them.
struct AdsRewardEvent : MetaEvent {
    AdsRewardEvent(const UpdateData& update, const std::string& place)
        : MetaEvent("reward", {{"place", place}}, update, Everything) {}
};

// Boosters and extra turns

struct TurnsBuyEvent : MetaEvent {
    // Both changes are own fields: `UpdateData` has no member for turns, and the crystals are
    // therefore passed as a plain number as well.
    TurnsBuyEvent(int hardUpdate, int turnUpdate)
        : MetaEvent("boost_buy", {{"place", "fail_level"}, {"hard_update", hardUpdate}, {"turn_update", turnUpdate}}) {}
};

// Only the in-game boosters are written, so a start booster counted in `update` would not show in
// this row. `BoostBuyStartLevelEvent` is the mirror case.
struct BoostBuyInsideLevelEvent : MetaEvent {
    explicit BoostBuyInsideLevelEvent(const UpdateData& update)
        : MetaEvent("boost_buy", {{"place", "inside_level"}}, update, Hard | InGameBoosts) {}
};

struct BoostBuyStartLevelEvent : MetaEvent {
    explicit BoostBuyStartLevelEvent(const UpdateData& update)
        : MetaEvent("boost_buy", {{"place", "start_level"}}, update, Hard | StartBoosts) {}
};

struct BoostUseEvent : MetaEvent {
    /// `place` is the class name of the window that starts the level.
    BoostUseEvent(const UpdateData& update, const std::string& place)
        : MetaEvent("boost_use", {{"place", place}}, update, Hard | Boosts) {}
};

// Pages and the settings window

struct WindowOpenEvent : MetaEvent {
    /// `place` is the class name of the page.
    explicit WindowOpenEvent(const std::string& place) : MetaEvent("window_open", {{"place", place}}) {}
};

struct ProfileWindowEvent : MetaEvent {
    enum class WindowStatus { Open, Close };

    explicit ProfileWindowEvent(WindowStatus status)
        : MetaEvent("profile_window", {{"status", status == WindowStatus::Open ? "open" : "close"}}) {}
};

// The status carries the language itself rather than a state; the place "language" marks the row
// as a language switch among the others of type "profile_window".
struct ProfileWindowSwitchLanguageEvent : MetaEvent {
    explicit ProfileWindowSwitchLanguageEvent(const std::string& language)
        : MetaEvent("profile_window", {{"status", language}, {"place", "language"}}) {}
};

struct ProfileWindowSwitchModeEvent : MetaEvent {
    enum class ModePlace { Music, Sound };

    ProfileWindowSwitchModeEvent(ModePlace place, bool enabled)
        : MetaEvent("profile_window",
                    {{"status", enabled ? "on" : "off"}, {"place", place == ModePlace::Music ? "music" : "sound"}}) {}
};

// The bank and its offers

struct OpenBankEvent : MetaEvent {
    // The values index a name array in the source file, so the order here matters and new entries
    // need a name there.
    enum class OpenPlaceType {
        MainWindow,
        StartLevel,
        InsideLevel,
        FailLevel,
        FailAction,
        FailAdvice,
        RestartLevel,
        LivesWindow
    };

    explicit OpenBankEvent(OpenPlaceType place);
};

struct BankActionEvent : MetaEvent {
    enum class ActionBankStatus { BuyTap, IconTap, Move };

    BankActionEvent(ActionBankStatus status, int bankId);
};

struct MetaBankBuyEvent : MetaEvent {
    enum class BankPlaceType { MainLocation, StartLevel, InsideLevel, FailLevel };

    MetaBankBuyEvent(const UpdateData& update, BankPlaceType place, int bankId);
};

class OfferBankEvent : public MetaEvent {
public:
    // The order differs from `PaymentEvent::Subtype`, which has `Unknown` in front and `First`
    // after `Start`. Convert between the two by name, not by number.
    enum class OfferPlaceType { First, Manual, Start, Auto };

protected:
    using MetaEvent::MetaEvent;

    // Static because the derived events call it while preparing the arguments of their base
    // constructor, when the object does not exist yet.
    static EventFields OfferFields(OfferPlaceType place, int bankId, int bankIdType);
};

struct ShowOfferBankEvent : OfferBankEvent {
    ShowOfferBankEvent(OfferPlaceType place, int bankId, int bankIdType)
        : OfferBankEvent("bank_available", OfferFields(place, bankId, bankIdType)) {}
};

// Has the type "bank_buy" in common with `MetaBankBuyEvent`, but also carries "bank_id_type" and
// takes its place from the offer names.
struct BuyOfferBankEvent : OfferBankEvent {
    BuyOfferBankEvent(const UpdateData& update, OfferPlaceType place, int bankId, int bankIdType)
        : OfferBankEvent("bank_buy", OfferFields(place, bankId, bankIdType), update, Hard | Boosts) {}
};

} // namespace tallowby::game
