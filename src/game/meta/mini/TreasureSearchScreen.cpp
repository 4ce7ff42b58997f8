/*
 * Runs the meta screen on which keys open chests. `OnLoaded` makes one key for each turn, and
 * `PerformBeginDisplaying` staggers the entrances and unlocks the markers. Each tap then goes
 * through `AnimateClick`, which spends a key, opens the chest and either unlocks the markers for
 * another turn or lets `AnimateNoKeysLeft` settle the level. The visit can end during any of these
 * animations, so its token is checked after the waits, before shared state is changed.
 */
#include "game/meta/mini/TreasureSearchScreen.h"

#include "game/analytics/AnalyticsService.h"
#include "game/analytics/events/MetaEvents.h"
#include "game/app/assets/GameAssetsController.h"
#include "game/app/audio/GameAudioController.h"
#include "game/app/screens/ScreenNames.h"
#include "game/meta/mini/MetaCurrencyPanel.h"
#include "game/meta/mini/MetaScreenUi.h"
#include "game/ui/mini/TreasureItems.h"
#include "platform/async/Wait.h"

namespace tallowby::game {
namespace {

// In descending order and adding up to 1; the shuffle decides which chest gets which share, and
// chests beyond the third get 0.2 too.
constexpr std::array CHEST_SHARES{0.5f, 0.3f, 0.2f};

void PlaySound(SoundNames sound) {
    GameAudioController::Instance().PlaySfx(sound);
}

} // namespace

TreasureSearchScreen::TreasureSearchScreen()
    : BaseMetaScreen(ScreenNames::TREASURE_SEARCH,
                     {"audio/treasure_search", "TreasureSearchAudioDatabase", "TreasureSearchScreenUi",
                      "TreasureChestItem", MusicNames::BgmTreasureSearch}) {}

void TreasureSearchScreen::OnLoaded() {
    const Ref<Node> container = Ui().As<TreasureSearchScreenUi>()->keysContainer;
    _keys.clear();
    for (int i = 0; i < _turnsLeft; ++i) {
        _keys.push_back(GameAssetsController::Instance().MainUi().Instantiate<KeyAnimator>("TreasureKey", container));
        // Placed by hand: a layout would close the gap that a spent key leaves.
        Node& key = _keys.back()->GetNode();
        // Centres the row on x 0 with the keys side by side: three keys 100 wide stand at -100, 0
        // and 100.
        key.SetAnchoredPosition({key.Size().x * static_cast<float>(2 * i + 1 - _turnsLeft) / 2, 0});
        key.SetActive(false);
    }
}

MetaScreenRewardRandomizer TreasureSearchScreen::CreateRandomizer(int minCoins, int maxCoins, int markerCount) const {
    return MetaScreenRewardRandomizer::CreateInRatioRandom(minCoins, maxCoins, CHEST_SHARES, markerCount);
}

void TreasureSearchScreen::LogStart() const {
    AnalyticsService::LogEvent(StartTreasureSearchLevelEvent());
}

Task<> TreasureSearchScreen::AnimateClick(int id, MetaScreenRewardRandomizer::DecorData prize) {
    const CancellationToken token = Token();
    const Ref<ChestItem> chest = Chest(id);
    PlaySound(SoundNames::TreasureSearchKeyFly);
    // `_turnsLeft` drops only at the end of the turn, so three turns use keys 2, 1 and 0.
    co_await _keys.at(_turnsLeft - 1)->PlayUnlock(chest->GetNode().Position(), token);
    token.ThrowIfCancelled();

    if (prize.success) {
        // The panel takes the running total, not the prize: after 50 and then 30 it is given 80.
        _earnedMoney += PrizeCoins(prize);
        Ui()->currencyPanel->AddMoney(_earnedMoney, 1, token);
        After(300, [] { PlaySound(SoundNames::TreasureSearchCoins); }).Forget();
    }
    PlaySound(SoundNames::TreasureSearchChestOpen);
    co_await chest->PlayChestOpen(prize.success);
    PlaySound(SoundNames::TreasureSearchBubbleOut);
    co_await chest->PlayOut();
    token.ThrowIfCancelled();

    // The markers came in locked. They open again only if a turn is left, so no tap can start a
    // turn without a key.
    if (--_turnsLeft > 0)
        SetMarkersLocked(false);
    else
        co_await AnimateNoKeysLeft();
}

void TreasureSearchScreen::PerformBeginDisplaying() {
    constexpr int STEP_MS = 30;
    BaseMetaScreen::PerformBeginDisplaying();

    // The delay runs on from the chests to the keys: five chests enter at 30 to 150 ms, and three
    // keys at 180, 210 and 240 ms.
    int delay = 0;
    for (int id = 0; id < std::ssize(_markers); ++id) {
        After(delay += STEP_MS, [chest = Chest(id)] {
            PlaySound(SoundNames::TreasureSearchBubbleIn);
            chest->PlayIn().Forget();
        }).Forget();
    }
    for (const Ref<KeyAnimator>& key : _keys)
        After(delay += STEP_MS, [this, key] { key->PlayIn(Token()).Forget(); }).Forget();
    PlaySound(SoundNames::TreasureSearchKeyShine);
    SetMarkersLocked(false);
}

// `action` is taken by value because callers pass temporaries and don't await the task, so the
// coroutine needs its own copy.
Task<> TreasureSearchScreen::After(int milliseconds, std::function<void()> action) {
    co_await Delay(milliseconds, Token());
    action();
}

Task<> TreasureSearchScreen::AnimateNoKeysLeft() {
    const CancellationToken token = Token();
    std::vector<Task<>> vanishings;
    // Tapped chests have already left in `AnimateClick`; the rest leave together.
    for (int id = 0; id < std::ssize(_markers); ++id)
        if (!IsUsed(id))
            vanishings.push_back(Chest(id)->PlayOut());
    co_await WhenAll(std::move(vanishings));
    token.ThrowIfCancelled();

    const Drop drop = Settle();
    LogReward(drop);
    ShowReward(drop);
}

void TreasureSearchScreen::LogReward(const Drop& drop) const {
    AnalyticsService::LogEvent(RewardTreasureSearchLevelEvent(UpdateData(drop)));
}

Ref<ChestItem> TreasureSearchScreen::Chest(int id) const {
    return _markers.at(id).As<ChestItem>();
}

} // namespace tallowby::game
