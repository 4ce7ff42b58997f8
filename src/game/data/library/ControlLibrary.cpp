/*
 * Maps the tuning values from the library's "client" entry and then tests that the first gifts can
 * be built. The values are plain fields read through ControlLibrary::Client, so a key that is
 * renamed here must be renamed in the stored library as well.
 */
#include "game/data/library/ControlLibrary.h"

#include "game/data/library/Drop.h"
#include "services/utils/JsonMapper.h"

namespace tallowby::game {

void ControlClient::BoostEnableLevel::Map(JsonMapper& json) {
    json("saber", saber)("anchor", anchor)("shovel", shovel)("mortar", mortar);
    json("line", line)("colorBomb", colorBomb)("bomb", bomb);
}

void ControlClient::Map(JsonMapper& json) {
    json("levelsInBuild", levelsInBuild)("antiAliasing", antiAliasing)("cameraDepth", cameraDepth);
    // Dotted keys fill the nested structs straight from here, which is why Lives and Tutorial have
    // no Map of their own, unlike BoostEnableLevel.
    json("lives.max", lives.max)("lives.autoIncrementTime", lives.autoIncrementTime);
    json("tutorial.timeout", tutorial.timeout)("tutorial.maskDownscale", tutorial.maskDownscale);
    json("tutorial.softMask", tutorial.softMask);
    json("initialDrops", initialDrops)("chaptersInBuild", chaptersInBuild);
    json("lastLevel", lastLevel)("lastChapter", lastChapter)("maxSlotsOffer", maxSlotsOffer);
    json("privacyPolicyEnabled", privacyPolicyEnabled)("chaptersCountForReloading", chaptersCountForReloading);
    json("chaptersCountBeforeEnd", chaptersCountBeforeEnd)("termsOfUseUrl", termsOfUseUrl);
    json("timerLevelAlertColor", timerLevelAlertColor)("timerLevelAlertAnimDur", timerLevelAlertAnimDur);
    json("magicTimeBoostExplosionCoinsCount", magicTimeBoostExplosionCoinsCount);
    json("boostEnableLevel", boostEnableLevel);
}

// Drop's constructor throws on an unknown block type or a second filled currency block. An empty
// list passes. The built drop is thrown away and initialDrops stays as raw blocks.
void ControlLibData::PostLoad() {
    // Built here only to refuse a library whose first gifts could not be granted.
    [[maybe_unused]] const Drop gifts(client.initialDrops);
}

void ControlLibData::Map(JsonMapper& json) {
    json("client", client);
}

} // namespace tallowby::game
