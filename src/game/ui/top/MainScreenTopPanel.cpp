/*
 * Runs the top bar through its stages. Load notes that a slide-in is due, BeginDisplaying hides
 * the bar while that is so, and BeginWork shows it and plays the motion. Reward receivers and
 * click listeners last from BeginWork to EndWork, whereas the lives timer and the pirate go on
 * until EndDisplaying. Lives are polled by the timer, and money is written by UpdateCurrency,
 * which the rolling counter also uses for each of its frames.
 */
#include "game/ui/top/MainScreenTopPanel.h"

#include <fmt/format.h>

#include "game/app/TutorialLink.h"
#include "game/app/buttons/GameButton.h"
#include "game/app/pirate/PirateAvatarController.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/library/LocaleLibrary.h"
#include "game/data/player/LivesController.h"
#include "game/data/player/MoneyController.h"
#include "game/data/player/Player.h"
#include "game/ui/flights/HudExchangeControllers.h"
#include "game/ui/settings/ProfileData.h"
#include "platform/async/Wait.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RawImage.h"

namespace tallowby::game {
namespace {

// The countdown shows whole seconds, so asking five times a second keeps it at most about a fifth
// of a second late.
constexpr float LIVES_REFRESH_SECONDS = 0.2f;
/// The tutorial step that asks for the player's name.
constexpr int PROFILE_TUTORIAL_STEP = 6;

constexpr GroupKey COINS_GROUP = GroupKey::Of(CurrencyType::Coin);
constexpr GroupKey CRYSTALS_GROUP = GroupKey::Of(CurrencyType::Crystal);

void SaveProfile(const ProfileData& profile) {
    Player& player = Player::Instance();
    player.GetData().nickName = profile.nickName;
    player.GetData().avatarId = profile.avatarId;
    // This is called once, after both fields are written, so whatever it sets off finds the new
    // name together with the new avatar.
    player.OnDataChanged();
}

// During the naming step of the tutorial the portrait leads straight to the edit window. With
// another step, or none, it opens the settings, from where the profile can be edited too.
void OnPortraitClick() {
    if (const auto step = TutorialLink::CurrentStep(); step && step->id == PROFILE_TUTORIAL_STEP)
        WindowManager::Instance().OpenEditProfileWindow(SaveProfile);
    else
        WindowManager::Instance().OpenSettingsWindow();
}

void OnCoinsClick() {
    WindowManager::Instance().OpenGetMoreCoinsWindow(true);
}

void OnCrystalsClick() {
    WindowManager::Instance().OpenBankWindow(BankMode::Full, PaymentPlace::MainLocation);
}

void OnLivesClick() {
    if (Player::Instance().Lives().IsFull())
        WindowManager::Instance().OpenFullLivesWindow();
    else
        WindowManager::Instance().OpenGetMoreLivesWindow(GetMoreLivesParams::TitleType::GetMoreLives);
}

} // namespace

REGISTER_COMPONENT(MainScreenTopPanel);

void MainScreenTopPanel::Load() {
    _needTween = true;
    PirateAvatarController::Instance().Attach(_portraitImage);
}

void MainScreenTopPanel::BeginDisplaying() {
    PirateAvatarController::Instance().Activate();
    RunLivesTimer(_livesTimer.Restart()).Forget();
    if (_needTween) {
        PirateAvatarController::Instance().PlayEmotion(PirateEmotion::Idle);
        // The bar stays hidden until BeginWork, or it would be seen in its final place before
        // sliding in.
        GetNode().SetActive(false);
    }
}

void MainScreenTopPanel::BeginWork() {
    HudDropController& flights = HudDropController::Instance();
    flights.RegisterReceiver(COINS_GROUP, _coins.hudDrop);
    flights.RegisterReceiver(CRYSTALS_GROUP, _crystals.hudDrop);
    flights.RegisterReceiver(GroupKey::Lives(), _lives.hudDrop);

    _portraitButton->AddClickListener(this, OnPortraitClick);
    _coins.button->AddClickListener(this, OnCoinsClick);
    _crystals.button->AddClickListener(this, OnCrystalsClick);
    _lives.button->AddClickListener(this, OnLivesClick);

    // The timer loop ends by itself once the lives are full. Starting it again here lets it notice
    // lives spent since BeginDisplaying.
    RunLivesTimer(_livesTimer.Restart()).Forget();
    // The flag is cleared as it is read, so later calls leave the bar where it is until the next
    // Load.
    if (std::exchange(_needTween, false)) {
        GetNode().SetActive(true);
        _animator->PlayIn();
    }
}

void MainScreenTopPanel::EndWork() {
    // The groups and buttons here must match those of BeginWork; one added there has to be added
    // here as well.
    for (const GroupKey group : {COINS_GROUP, CRYSTALS_GROUP, GroupKey::Lives()})
        HudDropController::Instance().UnregisterReceiver(group);
    for (const auto& button : {_portraitButton, _coins.button, _crystals.button, _lives.button})
        button->RemoveClickListener(this);
}

void MainScreenTopPanel::EndDisplaying() {
    _livesTimer.Cancel();
    PirateAvatarController::Instance().Deactivate();
}

void MainScreenTopPanel::Unload() {
    _livesTimer.Cancel();
    PirateAvatarController::Instance().Detach();
}

// The sum is done in 64 bits and cut off at zero: a count of 50 with 80 held back shows 0, not
// -30. Any type but Coin is written to the crystal counter, so callers should pass just these two.
void MainScreenTopPanel::UpdateCurrency(CurrencyType type, int heldBack) const {
    const std::int64_t shown = std::int64_t{Player::Instance().Money().GetCount(type)} - heldBack;
    const Counter& counter = type == CurrencyType::Coin ? _coins : _crystals;
    counter.amount->SetText(std::to_string(std::max<std::int64_t>(shown, 0)));
}

// The player's count must already include the value, since the roll only holds back a shrinking
// part of it. With a count of 500 and a value of 200, the counter shows 300 at the start, 400
// halfway and 500 at the end. The product is taken in double because a float cannot hold every
// int: 16777217 would become 16777216, and 1 would still be held back at the end.
Task<> MainScreenTopPanel::PlayCurrencyTextExchange(CurrencyType type, int value, float time, CancellationToken token) {
    const auto show = [this, type, value](float progress) {
        UpdateCurrency(type, value - static_cast<int>(static_cast<double>(value) * progress));
    };
    return tween::FromTo(0, 1, time, show)
        .SetEase(Ease::Linear)
        .SetTarget(this)
        .Await(std::move(token), OnCancel::Complete);
}

void MainScreenTopPanel::Bind(Fields& fields) {
    fields("portraitButton", _portraitButton)("portraitImage", _portraitImage);
    fields.Required("coins", _coins).Required("crystals", _crystals).Required("lives", _lives);
    fields("timeToNextLive", _timeToNextLive)("livesPlusMark", _livesPlusMark)("animator", _animator);
}

void MainScreenTopPanel::Counter::Bind(Fields& fields) {
    fields("button", button)("amount", amount)("hudDrop", hudDrop);
}

// Lives are drawn before the first wait, so the counter is right from the start. After each wait
// they are drawn again before the test, so the full state is on screen when the loop ends.
Task<> MainScreenTopPanel::RunLivesTimer(CancellationToken token) {
    ShowLives();
    while (!Player::Instance().Lives().IsFull()) {
        co_await DelaySeconds(LIVES_REFRESH_SECONDS, token);
        ShowLives();
    }
}

void MainScreenTopPanel::ShowLives() const {
    const LivesController& lives = Player::Instance().Lives();
    _livesPlusMark->SetActive(!lives.IsFull());
    if (lives.IsFull()) {
        _lives.amount->SetText("");
        _timeToNextLive->SetText(LocaleLibrary::Locale().panels.mainScreenTopPanel.fullLives);
        return;
    }
    const int seconds = lives.TimeToNextLife();
    _lives.amount->SetText(std::to_string(lives.Count()));
    // Minutes are not split into hours, and seconds take two digits: 125 seconds give 2:05, and
    // 3700 give 61:40.
    _timeToNextLive->SetText(fmt::format("{}:{:02}", seconds / 60, seconds % 60));
}

} // namespace tallowby::game
