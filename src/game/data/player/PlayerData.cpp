/*
 * Ties each field of the player record to its JSON key, one Map per type, with nested types and
 * lists mapped through their own. Player parses and writes the record through these lists, so one
 * list serves both directions. A renamed key no longer matches records already stored or the
 * server's copy.
 */
#include "game/data/player/PlayerData.h"

#include "services/utils/JsonMapper.h"

namespace tallowby::game {

// GetCurrentLibraryMode goes by the id, so storing it is what keeps a player in the test after a
// restart.
void AbTestData::Map(JsonMapper& json) {
    json("id", id)("libver", libver)("track", track)("name", name);
}

void LocationData::DecorItem::Map(JsonMapper& json) {
    json("id", id)("grade", grade);
}

void LocationData::Map(JsonMapper& json) {
    json("id", id)("visited", visited)("decorItems", decorItems);
}

// The maximum is stored with the player: LivesController takes the configured one only while this
// is 0 or less, so a later change of configuration does not reach a record already filled.
void LivesData::Map(JsonMapper& json) {
    json("count", count)("lastAutoIncrementStamp", lastAutoIncrementStamp)("maxCount", maxCount);
}

void LevelData::Map(JsonMapper& json) {
    json("currentLevelOrder", currentLevelOrder)("currentBonusLevelSubOrder", currentBonusLevelSubOrder);
    json("currentPlayedRoundCount", currentPlayedRoundCount);
}

void BoostData::Map(JsonMapper& json) {
    json("boostId", boostId)("count", count)("unlimited", unlimited)("endTimestamp", endTimestamp);
}

void MoneyData::CurrencyCounts::Map(JsonMapper& json) {
    json("currencyId", currencyId)("count", count);
}

// A stored list may lack a currency; MoneyController then counts it as 0 and adds the entry at the
// first change.
void MoneyData::Map(JsonMapper& json) {
    json("currencyCounts", currencyCounts);
}

void QuestChapterData::Map(JsonMapper& json) {
    json("id", id)("isPetAnimationShown", isPetAnimationShown);
}

void QuestData::Map(JsonMapper& json) {
    json("currentChapterId", currentChapterId)("completedQuests", completedQuests)("questChapters", questChapters);
}

void TutorialData::Map(JsonMapper& json) {
    json("closedStepIds", closedStepIds);
}

void BillingItem::Map(JsonMapper& json) {
    json("timestamp", timestamp)("bankId", bankId)("price", price)("priceTargeting", priceTargeting);
}

// The only keys here that differ from their members' names.
void PendingPayment::Map(JsonMapper& json) {
    json("_bankId", bankId)("_storeId", storeId)("_price", price);
    json("_serverTimestamp", serverTimestamp)("_session", session);
}

// The pending payment is optional, and an empty one means that no purchase is under way.
void BillingData::Map(JsonMapper& json) {
    json("count", count)("paid", paid)("max", max)("paidV2", paidV2)("maxV2", maxV2);
    json("items", items)("pendingPayment", pendingPayment);
}

void ItemState::Map(JsonMapper& json) {
    json("itemId", itemId)("buyCount", buyCount)("showCount", showCount)("fullBuyCount", fullBuyCount);
}

void OfferItem::Map(JsonMapper& json) {
    json("type", type)("bankId", bankId)("marketId", marketId)("bankIds", bankIds)("marketIds", marketIds);
    json("beginShowTime", beginShowTime)("beginBuyTime", beginBuyTime);
    json("windowShown", windowShown)("lastWindowShowTimeStamp", lastWindowShowTimeStamp);
    json("boughtBankItems", boughtBankItems)("boughtMarketItems", boughtMarketItems);
}

void SpecialOfferData::Map(JsonMapper& json) {
    json("offers", offers);
}

// A field added to the record must be listed here too, or it will not outlast the session. The
// stamp and the session number are among the stored fields, so counting goes on from the last
// start.
void PlayerData::Map(JsonMapper& json) {
    json("gotInitialData", gotInitialData)("stamp", stamp)("type", type)("sessionId", sessionId);
    json("registerStamp", registerStamp)("privacyAccept", privacyAccept)("avatarId", avatarId)("nickName", nickName);
    json("abTestData", abTestData)("locations", locations)("lives", lives)("level", level)("boosts", boosts);
    json("money", money)("quests", quests)("tutorial", tutorial)("billing", billing);
    json("specialOfferData", specialOfferData)("timeHack", timeHack);
}

} // namespace tallowby::game
