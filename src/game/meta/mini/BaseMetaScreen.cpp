/*
 * Carries a bonus level on an island from loading to payment and leaves the turns themselves to
 * the derived screen. Loading builds the island with random decors, the UI, one marker for each
 * usable spot and the prizes, then calls `OnLoaded`. Once work begins, `PlayStart` plays and the
 * screen reports itself ready; from then on a marker click locks the markers, records the id and
 * passes its prize to `AnimateClick`. The derived screen unlocks the markers for the next turn and
 * calls `Settle` at the end. `SettleBeforeQuit` covers a quit after the last click but before that
 * payment.
 */
#include "game/meta/mini/BaseMetaScreen.h"

#include <fmt/format.h>

#include "game/app/AppContent.h"
#include "game/app/TutorialLink.h"
#include "game/app/assets/GameAssetsController.h"
#include "game/app/audio/GameAudioController.h"
#include "game/app/pirate/PirateAvatarController.h"
#include "game/app/screens/ScreenManager.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/library/DecorLibrary.h"
#include "game/data/library/LevelLibItems.h"
#include "game/data/player/LevelController.h"
#include "game/data/player/MoneyController.h"
#include "game/data/player/Player.h"
#include "game/meta/island/ClickableObjectInputHandler.h"
#include "game/meta/island/IslandScene.h"
#include "game/meta/mini/MetaCurrencyPanel.h"
#include "game/meta/mini/MetaScreenUi.h"
#include "game/ui/flights/HudExchangeControllers.h"
#include "game/ui/mini/IslandMarker.h"
#include "platform/core/Random.h"
#include "platform/render/Screen.h"
#include "services/audio/AudioDatabase.h"

namespace tallowby::game {

std::vector<DecorLoadData> BaseMetaScreen::RandomizeDecors(int locationId) {
    std::vector<DecorLoadData> decors;
    for (const auto& decor : DecorLibrary::Instance().GetItemsByLocationId(locationId))
        decors.push_back({decor, Random::Shared().Range(1, decor->grades)});
    // Thrown before the viewer is asked to load anything, since the list is built as an argument
    // of that call.
    if (decors.empty())
        throw std::runtime_error(fmt::format("location {} has no decors", locationId));
    return decors;
}

Task<> BaseMetaScreen::PerformInitAsync(CancellationToken token) {
    const auto bundle = assets::BundleLibrary::Instance().GetBundleByName(_assets.audioBundle);
    // Kept across loads and unloads of the screen; `PerformDispose` gives it back.
    _audioFactory = co_await GameAssetsController::Instance().GetAssetFactoryAsync(bundle, false, token);
    _audioDatabase = _audioFactory->Get<audio::AudioDatabase>(_assets.audioDatabase);
    GameAudioController::Instance().AddDatabase(_audioDatabase);
}

Task<> BaseMetaScreen::PerformLoadAsync(ScreenParams params, CancellationToken token) {
    _params = ParamsAs<MetaParamsForLoad>(params);
    _earnedMoney = 0;
    _isSettled = false;
    co_await _viewer.LoadAsync(_params.locationId, RandomizeDecors(_params.locationId), token);
    token.ThrowIfCancelled();
    if (!_viewer.IsLoaded())
        throw std::runtime_error(fmt::format("the island of location {} is not available", _params.locationId));
    // A wide screen shows the top panel larger, down over the island's top, so the island shows lower there.
    constexpr float WIDE_LOWERING = 1.2f;
    _viewer.lowering = Screen::Width() > Screen::Height() ? WIDE_LOWERING : 0;
    _viewer.SetupCamera();
    _viewer.PlayIdle();

    _ui = GameAssetsController::Instance().MainUi().Instantiate<MetaScreenUi>(_assets.ui,
                                                                              AppContent::Instance().uiMainContent);
    _ui->Load(_params.nickname);
    // The coins of the closing drop window fly to the screen's own counter.
    HudDropController::Instance().RegisterReceiver(GroupKey::Of(CurrencyType::Coin), _ui->currencyPanel->HudDrop());
    CreateMarkers();
    const int markerCount = static_cast<int>(_markers.size());
    // A marker is used once, so there are never more turns than markers: two markers give at most
    // two turns. The markers therefore have to exist before this line, and the randomizer is sized
    // by them too.
    _turnCount = _turnsLeft = std::min(DEFAULT_TURN_COUNT, markerCount);
    _randomizer = CreateRandomizer(_params.levelToPlay->minCoins, _params.levelToPlay->maxCoins, markerCount);
    // Comes last, so the derived screen finds the island, the UI, the markers and the prizes in
    // place.
    OnLoaded();
}

void BaseMetaScreen::PerformBeginDisplaying() {
    _viewer.SetActive(true);
    PirateAvatarController::Instance().Activate();
    PirateAvatarController::Instance().PlayEmotion(PirateEmotion::Idle);
}

void BaseMetaScreen::PerformBeginWork() {
    constexpr float MUSIC_VOLUME = 0.5f;
    // A debug run leaves the player's level and the analytics alone here, and `Settle` likewise
    // leaves the money alone.
    if (!_params.debugMode) {
        Player::Instance().Level().StartCurrentLevelRound();
        LogStart();
    }
    ClickableObjectInputHandler::Instance().SetActive(false);
    GameAudioController::Instance().PlayMusic(_assets.music, true, MUSIC_VOLUME);
    BecomeReady().Forget();
}

void BaseMetaScreen::PerformEndWork() {
    _isReadyForInteraction = false;
    GameAudioController::Instance().StopMusic();
}

void BaseMetaScreen::PerformEndDisplaying() {
    _viewer.SetActive(false);
    PirateAvatarController::Instance().Deactivate();
}

void BaseMetaScreen::PerformUnload() {
    // Restarted before the island, markers and UI are taken down, because waiting turns check
    // their token before they use these again.
    _visit.Restart();
    _viewer.Unload();
    _markers.clear();
    _usedIds.clear();
    // This also empties `levelToPlay`, so a later `SettleBeforeQuit` returns at once.
    _params = {};
    HudDropController::Instance().UnregisterReceiver(GroupKey::Of(CurrencyType::Coin));
    if (const auto ui = std::exchange(_ui, nullptr)) {
        ui->GetNode().Destroy();
        ui->Unload();
    }
}

void BaseMetaScreen::PerformDispose() {
    // The controller lets go of the database before the factory that supplied it is released.
    GameAudioController::Instance().RemoveDatabase(_audioDatabase);
    GameAssetsController::Instance().ReleaseAssetFactory(_audioFactory);
}

bool BaseMetaScreen::IsUsed(int id) const {
    return std::ranges::find(_usedIds, id) != _usedIds.end();
}

void BaseMetaScreen::SetMarkersLocked(bool locked) {
    for (const Ref<IslandMarker>& marker : _markers)
        marker->SetLocked(locked);
}

void BaseMetaScreen::SettleBeforeQuit() {
    // Pays only when every turn has been clicked. With three turns and two used ids nothing is
    // settled; with three used ids the level counts as played, even if the last animation is still
    // running.
    if (_isSettled || _params.debugMode || !_params.levelToPlay || std::ssize(_usedIds) < _turnCount)
        return;
    // The prizes of the turns still being shown are not in the earned money yet.
    _earnedMoney = 0;
    // Summed from zero rather than added on, or prizes already shown would count twice: 100, 200
    // and 300 give 600 even if 300 had been earned so far. It needs the randomizer to return the
    // same prize when asked again for an id.
    for (const int id : _usedIds)
        _earnedMoney += PrizeCoins(_randomizer.Get(id));
    LogReward(Settle());
}

Drop BaseMetaScreen::Settle() {
    // `SettleBeforeQuit` reads this flag, but `Settle` does not check it, so a direct caller must
    // call it once for each level.
    _isSettled = true;
    Drop drop;
    drop.AddMoney(CurrencyType::Coin, _earnedMoney);
    if (!_params.debugMode) {
        Player::Instance().Money().ChangeData(CurrencyType::Coin, _earnedMoney);
        Player::Instance().Level().FinishMetaLevel();
    }
    return drop;
}

void BaseMetaScreen::ShowReward(Drop drop) {
    // Leaving for the main screen is left to the window's callback, which holds its own copy of
    // the drop.
    WindowManager::Instance().OpenDropWindow(drop, {}, {},
                                             [drop] { ScreenManager::Instance().SwitchToMainScreen(false, drop); });
}

void BaseMetaScreen::CreateMarkers() {
    const IslandScene& scene = *_viewer.Scene();
    // An id has to be valid in both lists, so the shorter one decides: five decors and four
    // treasure points give four markers, with ids 0 to 3.
    const int count = static_cast<int>(std::min(scene.decors.size(), scene.treasurePoints.size()));
    if (count == 0)
        throw std::runtime_error(fmt::format("the island of location {} has no treasure points", _params.locationId));

    for (int id = 0; id < count; ++id) {
        const auto marker =
            GameAssetsController::Instance().MainUi().Instantiate<IslandMarker>(_assets.marker, _ui->itemContainer);
        marker->Init(scene.treasurePoints[id]->Position(), Token());
        marker->onClicked.Subscribe(this, [this, id] { OnMarkerClicked(id); });
        _markers.push_back(marker);
    }
}

Task<> BaseMetaScreen::BecomeReady() {
    const CancellationToken token = Token();
    co_await PlayStart();
    token.ThrowIfCancelled();
    // Set before the event, so a listener that asks whether the screen is ready gets the new
    // answer.
    _isReadyForInteraction = true;
    onReadyForInteraction.Invoke();
    TutorialLink::ActivateTrigger(TutorialTrigger::MetaLevelStarted);
}

void BaseMetaScreen::OnMarkerClicked(int id) {
    // Locking comes first, so a second click cannot start another turn during the animation. The
    // id is recorded before the animation too, which lets `SettleBeforeQuit` count a turn that is
    // still being shown.
    SetMarkersLocked(true);
    _usedIds.push_back(id);
    AnimateClick(id, _randomizer.Get(id)).Forget();
}

} // namespace tallowby::game
