#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/app/ReplayPtr.h"
#include "game/app/screens/BaseScreen.h"
#include "game/data/library/Drop.h"
#include "game/data/library/LibraryFwd.h"
#include "game/data/player/AvatarNicknameManager.h"

namespace tallowby::game {

/// The record that a screen's load was given. Throws if it is of another type.
template <class Params>
const Params& ParamsAs(const ScreenParams& params) {
    return std::any_cast<const Params&>(params);
}

struct MainScreenParamsForLoad {
    /// To present on arrival.
    std::optional<Drop> drop;
};

/// A decor and the grade to show it at.
struct DecorLoadData {
    LibPtr<DecorLibItem> libItem;
    int grade = 0;
};

struct IslandPreviewParamsForLoad {
    int locationId = 0;
    std::vector<DecorLoadData> decorLoadData;
};

/// For the treasure-search and attack-island screens.
struct MetaParamsForLoad {
    LibPtr<LevelMetaLibItem> levelToPlay;
    int locationId = 0;
    std::string nickname;
    bool debugMode = false;
};

struct Match3ScreenParamsForLoad {
    LibPtr<LevelLibItem> levelToPlay;
    std::vector<BoostType> startBoosts;
    /// Started from the developer tools: nothing is spent, won or reported.
    bool debugMode = false;
    ReplayPtr replay;
};

struct Match3PvpScreenParamsForLoad : Match3ScreenParamsForLoad {
    AvatarNicknameManager::PairData opponent;
};

struct Match3TimeScreenParamsForLoad {
    LibPtr<LevelTimeLibItem> levelToPlay;
    bool debugMode = false;
    ReplayPtr replay;
};

} // namespace tallowby::game
