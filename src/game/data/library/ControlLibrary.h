#pragma once

#include <string>
#include <vector>

#include "game/data/library/ExchangeData.h"
#include "services/library/BaseSingleDataLibrary.h"

namespace tallowby::game {

/// The game's tuning values.
struct ControlClient {
    int levelsInBuild = 0;
    int antiAliasing = 0; ///< Samples; 0 for none.
    bool cameraDepth = false;
    struct Lives {
        int max = 0;
        int autoIncrementTime = 0; ///< Seconds for each refilled life.
    } lives;
    struct Tutorial {
        int timeout = 0;
        int maskDownscale = 0; ///< The soft mask is this many times smaller than the screen.
        bool softMask = false;
    } tutorial;
    std::vector<DropData> initialDrops; ///< Given once to a new player.
    int chaptersInBuild = 0;
    int lastLevel = 0;     ///< The order of the last level that can be played.
    int lastChapter = 0;   ///< The priority of the last chapter that can be played.
    int maxSlotsOffer = 0; ///< The most special offers active at once.
    bool privacyPolicyEnabled = false;
    int chaptersCountForReloading = 0; ///< Chapters, from the current one on, whose bundles are fetched ahead.
    int chaptersCountBeforeEnd = 0;
    std::string termsOfUseUrl;
    std::string timerLevelAlertColor; ///< An HTML colour.
    float timerLevelAlertAnimDur = 0; ///< Seconds.
    int magicTimeBoostExplosionCoinsCount = 0;

    /// The level order from which each booster is available.
    struct BoostEnableLevel {
        int saber = 0;
        int anchor = 0;
        int shovel = 0;
        int mortar = 0;
        int line = 0;
        int colorBomb = 0;
        int bomb = 0;

        void Map(JsonMapper& json);
    } boostEnableLevel;

    void Map(JsonMapper& json);
};

struct ControlLibData : library::BaseLibData {
    ControlClient client;

    void PostLoad() override;
    void Map(JsonMapper& json);
};

class ControlLibrary final : public library::BaseSingleDataLibrary<ControlLibrary, ControlLibData> {
public:
    ControlLibrary() : BaseSingleDataLibrary("control") {}

    /// Throws before a library is loaded. Valid until the next one is.
    static const ControlClient& Client() { return Instance().LoadedData().client; }
};

} // namespace tallowby::game
