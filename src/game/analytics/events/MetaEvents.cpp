/*
 * Builds rows of the "meta" table from a type, an event's own fields and a chosen part of an
 * `UpdateData`. The event constructors here and in the header lead into the `MetaEvent`
 * constructor, which appends fields in a fixed sequence. The other functions defined here turn a
 * place or status enum into text through the name arrays below, so an array and its enum in the
 * header have to change together.
 */
#include "game/analytics/events/MetaEvents.h"

namespace tallowby::game {
namespace {

// Same order as `OpenBankEvent::OpenPlaceType`: the fifth name, "fail_action", belongs to
// `FailAction`. A new enumerator needs its name at the same position.
constexpr std::array OPEN_PLACE_NAMES{"main_window", "start_level", "inside_level",  "fail_level",
                                      "fail_action", "fail_advice", "restart_level", "lives_window"};
constexpr std::array BANK_ACTION_NAMES{"buy_tap", "icon_tap", "move"};
constexpr std::array BANK_PLACE_NAMES{"bank_main_location", "bank_start_level", "bank_inside_level", "bank_fail_level"};
constexpr std::array OFFER_PLACE_NAMES{"first", "manual", "start", "auto"};

} // namespace

MetaEvent::MetaEvent(const char* type, const EventFields& ownFields, const UpdateData& update, unsigned columns)
    : AnalyticsEvent("meta") {
    Add({{"type", type}});
    Add(ownFields);

    // The array's order is the order of the columns in the row. Several entries share one bit, so
    // a boost group is written as a whole or not at all.
    const std::pair<Columns, EventField> updateFields[] = {
        {Hard, {"hard_update", update.hard}},
        {Soft, {"soft_update", update.soft}},
        {StartBoosts, {"boost_spinner_update", update.spinner}},
        {StartBoosts, {"boost_rocket_update", update.rocket}},
        {StartBoosts, {"boost_bomb_update", update.bomb}},
        {InGameBoosts, {"boost_shovel_update", update.shovel}},
        {InGameBoosts, {"boost_saber_update", update.saber}},
        {InGameBoosts, {"boost_anchor_update", update.anchor}},
        {InGameBoosts, {"boost_mortar_update", update.mortar}},
        {Lives, {"life_update", update.lives}},
    };
    // With `Hard | InGameBoosts` (1 | 8 = 9) this adds five fields: the crystals and the four
    // in-game boosters. A selected column is written even when its change is 0; with `columns` at
    // 0 the update is ignored.
    for (const auto& [column, field] : updateFields)
        if (columns & column)
            Add({field});
}

OpenBankEvent::OpenBankEvent(OpenPlaceType place)
    : MetaEvent("enter_bank", {{"place", NameOf(place, OPEN_PLACE_NAMES)}}) {}

BankActionEvent::BankActionEvent(ActionBankStatus status, int bankId)
    : MetaEvent("bank_explore", {{"status", NameOf(status, BANK_ACTION_NAMES)}, {"bank_id", bankId}}) {}

// Coins and lives in `update` are not written, since the mask holds just crystals and boosters.
MetaBankBuyEvent::MetaBankBuyEvent(const UpdateData& update, BankPlaceType place, int bankId)
    : MetaEvent("bank_buy",
                {{"place", NameOf(place, BANK_PLACE_NAMES)}, {"bank_id", static_cast<std::uint32_t>(bankId)}}, update,
                Hard | Boosts) {}

EventFields OfferBankEvent::OfferFields(OfferPlaceType place, int bankId, int bankIdType) {
    return {
        {"place", NameOf(place, OFFER_PLACE_NAMES)},
        {"bank_id", static_cast<std::uint32_t>(bankId)},
        {"bank_id_type", static_cast<std::uint32_t>(bankIdType)},
    };
}

} // namespace tallowby::game
