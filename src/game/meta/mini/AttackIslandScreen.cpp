/*
 * Runs the cannon level on top of the base screen, which supplies the markers, the prizes and the
 * count of turns. A turn goes from the unlocked targets through a click to the shot, and then
 * splits: a hit destroys the decor and spends the ball itself, while a shield waits for the OK
 * button to do so. Both ways meet in `SpendBall`, which either brings the targets back or finishes
 * the level. The steps are coroutines that check their token after waiting, so a cancelled turn
 * stops before it touches the screen again.
 */
#include "game/meta/mini/AttackIslandScreen.h"

#include "game/analytics/AnalyticsService.h"
#include "game/analytics/events/MetaEvents.h"
#include "game/app/AppContent.h"
#include "game/app/assets/GameAssetsController.h"
#include "game/app/audio/GameAudioController.h"
#include "game/app/buttons/GameButton.h"
#include "game/app/screens/ScreenNames.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/library/DecorLibrary.h"
#include "game/meta/island/CameraController.h"
#include "game/meta/island/IslandScene.h"
#include "game/meta/island/SceneDecor.h"
#include "game/meta/mini/MetaCurrencyPanel.h"
#include "game/meta/mini/MetaScreenUi.h"
#include "game/ui/flights/HudExchangeControllers.h"
#include "game/ui/mini/AttackItems.h"
#include "platform/async/Wait.h"
#include "platform/core/ScopeGuard.h"
#include "platform/render/Camera.h"

namespace tallowby::game {
namespace {

constexpr auto MAIN_CAMERA = CameraController::CameraType::Main;
constexpr float CAMERA_SECONDS = 0.35f;

} // namespace

AttackIslandScreen::AttackIslandScreen()
    : BaseMetaScreen(ScreenNames::ATTACK_ISLAND,
                     {"audio/attack_island", "AttackIslandAudioDatabase", "AttackIslandScreenUi",
                      "AttackIslandTargetItem", MusicNames::BgmAttackIsland}) {}

void AttackIslandScreen::OnLoaded() {
    // The base has already set up the camera for the island, so this is the view to which it
    // returns after each ball.
    _cameraInitPosition = AppContent::Instance().cameras.game->GetNode().Position();
    AttackUi()->okButton->AddClickListener(this, &AttackIslandScreen::HandleShieldOkButtonClicked);

    assets::IAssetFactory& templates = GameAssetsController::Instance().MainUi();
    // The shield hangs under the screen's UI and goes with it. The cannon is created without a
    // parent here, so `PerformUnload` has to destroy it.
    _shieldAnimator = templates.Instantiate<ShieldAnimator>("AttackIslandShield", Ui()->GetNode());
    _shieldAnimator->GetNode().SetActive(false);
    _cannonItemAnimator = templates.Instantiate<CannonItemAnimator>("AttackIslandCannonBottom");
}

MetaScreenRewardRandomizer AttackIslandScreen::CreateRandomizer(int minCoins, int maxCoins, int markerCount) const {
    return MetaScreenRewardRandomizer::CreateMinMaxRandom(minCoins, maxCoins, markerCount);
}

void AttackIslandScreen::LogStart() const {
    AnalyticsService::LogEvent(StartAttackIslandLevelEvent());
}

Task<> AttackIslandScreen::AnimateClick(int id, MetaScreenRewardRandomizer::DecorData prize) {
    const CancellationToken token = Token();
    co_await AnimateShot(id);
    token.ThrowIfCancelled();
    // A running total for the whole level: prizes of 300 and then 100 make it 400. It is raised
    // after the shot, so a turn cancelled during the shot is not counted here.
    _earnedMoney += PrizeCoins(prize);

    if (prize.success) {
        DestroyDecor(id);
        // The coins fly while the camera shakes; the turn waits for the shake and not for the
        // coins.
        ShowCoinsDrop().Forget();
        co_await CameraController::Instance().Shake(MAIN_CAMERA, 1, token);
        token.ThrowIfCancelled();
        co_await SpendBall();
    } else {
        // The ball is spent only when the player has pressed OK.
        GameAudioController::Instance().PlaySfx(SoundNames::AttackIslandShield);
        AttackUi()->ShowBottomPanel(prize.currency, token).Forget();
        // The shield is UI, so the target's place on the island is first converted to an anchored
        // position.
        _shieldAnimator->GetNode().SetAnchoredPosition(IslandMarker::GetAnchoredPosition(Target(id)->IslandPosition()));
        co_await _shieldAnimator->PlayIn(token);
        ShowCoinsDrop().Forget();
    }
}

void AttackIslandScreen::PerformUnload() {
    BaseMetaScreen::PerformUnload();
    if (const auto cannon = std::exchange(_cannonItemAnimator, nullptr))
        cannon->GetNode().Destroy();
}

Task<> AttackIslandScreen::AnimateDefaultState() {
    const CancellationToken token = Token();
    GameAudioController::Instance().PlaySfx(SoundNames::AttackIslandCannonLoad);
    co_await _cannonItemAnimator->PlayIn(token);

    // Targets already shot at stay away: with four markers and id 1 used, 0, 2 and 3 appear. They
    // come in together, and the markers are unlocked once the last has arrived, so no click can
    // cut into the entrance.
    std::vector<Task<>> appearances;
    for (int id = 0; id < std::ssize(_markers); ++id)
        if (!IsUsed(id))
            appearances.push_back(Target(id)->PlayIn());
    co_await WhenAll(std::move(appearances));
    SetMarkersLocked(false);
}

Task<> AttackIslandScreen::AnimateShot(int id) {
    const CancellationToken token = Token();
    const Ref<TargetItem> selected = Target(id);
    co_await selected->PlayActivate();
    token.ThrowIfCancelled();
    for (int other = 0; other < std::ssize(_markers); ++other)
        if (other != id)
            Target(other)->PlayOut().Forget();

    // Handed to the cannon's animation rather than run here, so the chosen target stays in place
    // after the others have begun to leave. It captures by value and does not depend on this
    // function's locals.
    const auto followTheBall = [selected, token] {
        constexpr float DISTANCE = 50;
        constexpr float MAX_PAN = 2;
        selected->PlayOut().Forget();
        CameraController::Instance()
            .CenterOn(MAIN_CAMERA, selected->IslandPosition(), DISTANCE, CAMERA_SECONDS, MAX_PAN, token)
            .Forget();
    };
    co_await _cannonItemAnimator->PlayShot(selected->IslandPosition(), followTheBall, token);
}

// The id indexes both the decors and the treasure points; `CreateMarkers` makes no more markers
// than the shorter list has entries.
void AttackIslandScreen::DestroyDecor(int id) {
    const IslandScene& scene = *_viewer.Scene();
    const SceneDecor& decor = *scene.decors[id];
    AttackUi()->ShowExplosion(Target(id)->IslandPosition(), Token()).Forget();
    // The decor is hidden but stays in the scene's list, so the other ids keep their meaning. The
    // smoke goes to the treasure point, where the hidden decor cannot hide it too.
    decor.GetNode().SetActive(false);
    if (decor.showAttackSmoke)
        GameAssetsController::Instance().MainUi().Instantiate("AttackIslandSmoke", scene.treasurePoints[id]);

    // A decor without a library item counts as a building.
    const bool isPet = decor.LibItem() && decor.LibItem()->isPet;
    GameAudioController::Instance().PlaySfx(isPet ? SoundNames::AttackIslandDestroyPets
                                                  : SoundNames::AttackIslandDestroyBuilding);
}

Task<> AttackIslandScreen::ShowCoinsDrop() {
    const Ref<MetaCurrencyPanel> panel = Ui()->currencyPanel;
    panel->AddMoney(_earnedMoney, 1, Token());

    auto flight = CancellationSource::Linked({Token()});
    // Runs however the coroutine ends, by return or by exception, and cancels the particles that
    // arriving groups have started. The source is linked to the screen's token, so cancelling the
    // screen stops both flight and particles.
    const ScopeGuard stopShining([&] { flight.Cancel(); });
    const auto shine = [panel, token = flight.Token()](const GroupKey&) {
        panel->ShowExchangeParticles(token).Forget();
    };
    Drop drop;
    drop.AddMoney(CurrencyType::Coin, _earnedMoney);
    co_await HudDropController::Instance().Show(
        drop, {.previewType = ExchangeObject::PreviewType::x100, .onGroupReached = shine}, flight.Token());
}

Task<> AttackIslandScreen::HandleShieldOkButtonClicked() {
    const CancellationToken token = Token();
    _shieldAnimator->PlayOut(token).Forget();
    co_await AttackUi()->HideBottomPanel(token);
    token.ThrowIfCancelled();
    co_await SpendBall();
}

Task<> AttackIslandScreen::SpendBall() {
    const CancellationToken token = Token();
    // Counted down before the camera moves. With two balls left this makes one and the cannon is
    // loaded again; with one left it makes zero and the level finishes.
    --_turnsLeft;
    co_await CameraController::Instance().Move(MAIN_CAMERA, _cameraInitPosition, CAMERA_SECONDS, token);
    token.ThrowIfCancelled();
    if (_turnsLeft > 0)
        co_await AnimateDefaultState();
    else
        FinishLevel();
}

void AttackIslandScreen::FinishLevel() {
    // The coins are paid before the window opens, which then merely shows them. Settling also
    // keeps `SettleBeforeQuit` from paying a second time.
    const Drop drop = Settle();
    AttackUi()->HideTopPanel(Token()).Forget();
    LogReward(drop);
    WindowManager::Instance().OpenAttackIslandCompleteWindow([drop] { ShowReward(drop); });
}

void AttackIslandScreen::LogReward(const Drop& drop) const {
    AnalyticsService::LogEvent(RewardAttackIslandLevelEvent(UpdateData(drop)));
}

Ref<AttackIslandScreenUi> AttackIslandScreen::AttackUi() const {
    return Ui().As<AttackIslandScreenUi>();
}

Ref<TargetItem> AttackIslandScreen::Target(int id) const {
    return _markers.at(id).As<TargetItem>();
}

} // namespace tallowby::game
