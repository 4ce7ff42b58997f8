/*
 * Gathers the steps the start windows share when they set their texts, start a level or send the
 * player elsewhere. They keep no state of their own and work through the player, window manager,
 * analytics and main screen. None of them closes the calling window, which has to do that itself.
 */
#include "game/level/windows/start/StartLevelSteps.h"

#include "game/analytics/AnalyticsService.h"
#include "game/analytics/events/MetaEvents.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/common/Text.h"
#include "game/data/library/LevelLibItems.h"
#include "game/data/library/LocaleLibrary.h"
#include "game/data/player/LivesController.h"
#include "game/data/player/Player.h"
#include "game/level/windows/PurchaseData.h"
#include "game/meta/main/MainScreen.h"

namespace tallowby::game::start_level {

std::string StandardTitle(const LevelLibItem& level) {
    return ReplaceAll(LocaleLibrary::Locale().windows.startLevel.standardTitle, "{num}", std::to_string(level.order));
}

const std::string& PlayText(bool restartMode) {
    const auto& windows = LocaleLibrary::Locale().windows;
    return restartMode ? windows.loseLevel.retryButton : windows.startLevel.playButton;
}

// Only checks the count and takes no life; debug mode passes even at zero.
bool HasLife(bool debugMode) {
    return debugMode || Player::Instance().Lives().Count() > 0;
}

void LogBoostUse(std::span<const BoostType> selected, const std::string& windowName) {
    if (!selected.empty())
        AnalyticsService::LogEvent(BoostUseEvent(UpdateData(selected), windowName));
}

void EndMainMusic() {
    if (const Ref<MainScreen> screen = MainScreen::CurrentInstance())
        screen->needStopMusicOnEndWork = true;
}

void AskForLives(Action reopen) {
    WindowManager::Instance().OpenGetMoreLivesWindow(GetMoreLivesParams::TitleType::NoLives, std::move(reopen));
}

// `reopen` must not depend on the calling window, which may be gone by the time it runs.
void PerformBuyStartBoost(BoostType type, LibPtr<IM3LevelLibItem> level, Action reopen) {
    // Runs however the purchase ended: only a bought booster is logged, but the currency display
    // is updated and the start window brought back either way.
    const auto onDone = [reopen = std::move(reopen)](const PurchaseData& purchase) {
        if (purchase.isBought)
            AnalyticsService::LogEvent(BoostBuyStartLevelEvent(purchase.updateData));
        MainScreen::UpdateCurrencyIfCurrent();
        reopen();
    };
    WindowManager::Instance().OpenBoostBuyWindow(type, PaymentPlace::StartLevel, std::move(level), onDone);
}

} // namespace tallowby::game::start_level
