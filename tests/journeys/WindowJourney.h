#pragma once

#include "game/app/windows/WindowManager.h"
#include "game/data/library/LevelLibraries.h"
#include "game/data/player/BoostsController.h"
#include "game/data/player/LevelController.h"
#include "game/data/player/LivesController.h"
#include "game/data/player/MoneyController.h"
#include "game/data/player/Player.h"
#include "game/level/Match3ScreenCore.h"
#include "journeys/Journey.h"

namespace tallowby::test {

/// Begins on the board of the first level, for windows to be opened over it, with every start booster unlocked.
class WindowJourney : public Journey {
protected:
    void SetUp() override {
        SavePlayer([](game::PlayerData& record) { record.privacyAccept = true; });
        Launch();
        ASSERT_TRUE(WaitForBoard());
        Player().GetData().level.currentLevelOrder = 30;
    }

    bool WaitForBoard() {
        return WaitForScreen(game::ScreenNames::MATCH3) &&
               RunUntil([] { return game::Match3ScreenCore::Instance().IsReadyForInteraction(); });
    }

    static game::Player& Player() { return game::Player::Instance(); }
    static game::WindowManager& Windows() { return game::WindowManager::Instance(); }

    static int Crystals() { return Player().Money().GetCount(game::CurrencyType::Crystal); }
    static void SetCrystals(int count) { Player().Money().ChangeData(game::CurrencyType::Crystal, count - Crystals()); }
    static int Stock(game::BoostType type) { return Player().Boosts().GetCount(type); }
    static void SetStock(game::BoostType type, int count) { Player().Boosts().ChangeData(type, count - Stock(type)); }

    /// Taps the dimmed screen beside the window.
    void TapOutside() { Tap({4, 4}); }
    /// Lets the topmost window settle first.
    void Picture(const std::string& name) {
        RunSeconds(0.9);
        Screenshot(name);
    }
};

} // namespace tallowby::test
