/*
 * Binds the targeting fields to their JSON keys. `ResponseTargeting::Map` hands over the `data`
 * object, whose own `Map` lists the conditions, and the ranges and list entries bring their own
 * small `Map`. A condition that is not listed here keeps its default.
 */
#include "game/data/library/ResponseTargeting.h"

#include "services/utils/JsonMapper.h"

namespace tallowby::game {

// The body is in a source file, so other source files cannot instantiate it. The `int` and
// `double` ranges are used below; a range of a new type must be used here too or be instantiated
// explicitly.
template <class T>
void ResponseTargeting::Range<T>::Map(JsonMapper& json) {
    json("min", min)("max", max);
}

void ResponseTargeting::TextRange::Map(JsonMapper& json) {
    json("min", min)("max", max);
}

// A list entry is an object with one named field and not a bare string, and the same goes for the
// entry types that follow.
void ResponseTargeting::TargetingLocaleList::Map(JsonMapper& json) {
    json("locale", locale);
}

void ResponseTargeting::TargetingPlatform::Map(JsonMapper& json) {
    json("platform", platform);
}

void ResponseTargeting::TargetingSystemLanguage::Map(JsonMapper& json) {
    json("systemLanguage", systemLanguage);
}

void ResponseTargeting::TargetingCountry::Map(JsonMapper& json) {
    json("country", country);
}

void ResponseTargeting::TargetingRegisterMask::Map(JsonMapper& json) {
    json("registerMask", registerMask);
}

void ResponseTargeting::TargetingExcludeAndroidSdkVersion::Map(JsonMapper& json) {
    // The key is the short `version`; the list around it is named `excludeAndroidSdkVersions`.
    json("version", version);
}

void ResponseTargeting::TargetingData::Map(JsonMapper& json) {
    json("all", all)("level", level)("appVersion", appVersion);
    json("payer", payer)("countPaid", countPaid)("paidMax", paidMax)("paidTotal", paidTotal);
    json("timeSinceLastPayment", timeSinceLastPayment)("daysGone", daysGone)("daysInARow", daysInARow);
    json("balance", balance)("levelsFailedInARow", levelsFailedInARow)("totalBoostsCount", totalBoostsCount);
    // `date`, like `bpTimeLeft` and `bpLevel` below, has no `Map` of its own, so its fields are
    // bound one by one under dotted keys.
    json("localeList", localeList)("platform", platform)("date.start", date.start)("date.end", date.end);
    json("systemLanguage", systemLanguage)("previousRating", previousRating)("country", country);
    json("registerMask", registerMask)("accessibleLevels", accessibleLevels)("adsDaysGone", adsDaysGone);
    json("deviceRam", deviceRam)("afAttribution", afAttribution)("afCampaign", afCampaign);
    json("androidSdkVersion", androidSdkVersion)("systemMemorySize", systemMemorySize);
    json("registerDateInterval", registerDateInterval)("excludeAndroidSdkVersions", excludeAndroidSdkVersions);
    json("activeBattlePass", activeBattlePass);
    json("bpTimeLeft.battlePass", bpTimeLeft.battlePass)("bpTimeLeft.timeLeft", bpTimeLeft.timeLeft);
    json("bpLevel.battlePass", bpLevel.battlePass);
    json("bpLevel.minBPLevel", bpLevel.minBPLevel)("bpLevel.maxBPLevel", bpLevel.maxBPLevel);
    json("boughtBankId", boughtBankId)("notBoughtBankId", notBoughtBankId);
}

void ResponseTargeting::Map(JsonMapper& json) {
    json("data", data);
}

} // namespace tallowby::game
