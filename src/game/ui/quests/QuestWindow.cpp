/*
 * Sells the quests of the current chapter and plays the progress that follows a purchase. Load
 * picks the items to show, and PerformBeginWork then either sets the bar at once or, in any mode
 * but Normal, runs PlayCompletion. A tap leads through HandleQuestButtonClick, which records the
 * purchase before PlayPurchase animates it and closes the window. The instance is cached and
 * reused, so state left by one opening has to be reset in the next Load or at the start or end of
 * work. The animations hang on the work token, which stops them when the window's work ends.
 */
#include "game/ui/quests/QuestWindow.h"

#include <fmt/format.h>

#include "game/app/audio/GameAudioController.h"
#include "game/app/buttons/GameButton.h"
#include "game/app/input/GlobalHiderController.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/library/QuestChapterLibrary.h"
#include "game/data/library/QuestLibrary.h"
#include "game/data/player/MoneyController.h"
#include "game/data/player/Player.h"
#include "game/data/player/QuestController.h"
#include "game/ui/flights/HudExchangeControllers.h"
#include "game/ui/quests/QuestDropPopup.h"
#include "game/ui/quests/QuestItem.h"
#include "platform/animation/TimelineDirector.h"
#include "platform/async/Wait.h"
#include "platform/core/ScopeGuard.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"

namespace tallowby::game {
namespace {

using OpenMode = QuestParams::OpenMode;

constexpr GroupKey PRICE_GROUP_KEY = GroupKey::Of(CurrencyType::Coin);
// Shared by the flight of the price and the counting text, so that they run for the same time.
constexpr float EXCHANGE_SECONDS = 1;

QuestController& Quests() {
    return Player::Instance().Quest();
}

int QuestCount(const QuestChapterLibItem& chapter) {
    return static_cast<int>(chapter.Quest().size());
}

// Scales to 0.9 at most, so 3 of 6 quests give 0.45 and 6 of 6 still give 0.9. Only PlayCompletion
// moves the bar to 1. A chapter without quests gives 0 instead of a division by zero.
float SliderValue(int done, int total) {
    const float ratio = total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0;
    return QuestWindow::MAX_SLIDER_PROGRESS_BEFORE_END * Clamp01(ratio);
}

} // namespace

REGISTER_COMPONENT(QuestWindow);

// Reads the quest of each item without a null check. That holds because Load adds an item to the
// shown list and gives it a quest in the same step.
Ref<QuestItem> QuestWindow::FindQuestItem(int questId) const {
    const auto found = std::ranges::find(_shownItems, questId, [](const auto& item) { return item->Quest()->id; });
    return found == _shownItems.end() ? nullptr : *found;
}

void QuestWindow::Load(QuestParams params) {
    _params = std::move(params);
    _questButtonClicked = false;
    const bool isChapterDone = _params.openMode == OpenMode::QuestChapterCompleted;

    _dropPopup->Load(Quests().CurrentChapter()->Drop(), WorkToken());
    _coinsAmount->SetText(std::to_string(Player::Instance().Money().GetCount(CurrencyType::Coin)));
    // A finished chapter takes its title from the completion data, not from the controller's
    // current chapter.
    SetTitle((isChapterDone ? Quests().LastCompletionData().chapter : Quests().CurrentChapter())->title);
    _chapterDoneBlock->SetActive(isChapterDone);

    _shownItems.clear();
    const auto& quests = Quests().ActiveQuests();
    for (size_t slot = 0; slot < _items.size(); ++slot) {
        // Slots beyond the number of active quests are hidden, and after a finished chapter all of
        // them are. Active quests beyond the number of slots are not shown.
        const bool isShown = !isChapterDone && slot < quests.size();
        _items[slot]->GetNode().SetActive(isShown);
        if (isShown)
            _shownItems.emplace_back(_items[slot])->Load(quests[slot]);
    }
}

void QuestWindow::Bind(Fields& fields) {
    Window::Bind(fields);
    fields("areaProgressDescription", _areaProgressDescription)("areaProgressSlider", _areaProgressSlider);
    fields("dropPopup", _dropPopup)("items", _items)("coinsAmount", _coinsAmount)("hudDrop", _hudDrop);
    fields("chestButton", _chestButton)("lockedChest", _lockedChest)("unlockedChest", _unlockedChest);
    fields("chestCanvases", _chestCanvases)("director", _director)("chapterDoneBlock", _chapterDoneBlock);
}

void QuestWindow::PerformBeginWork() {
    // Set before the event, so its handlers can reach the window through CurrentInstance. The
    // items begin work after it, which lets a handler subscribe to an item before that item
    // reports that it is ready.
    _currentInstance = this;
    onCurrentInstanceAssigned.Invoke();
    for (const Ref<QuestItem>& item : _shownItems)
        item->BeginWork([this, item] { HandleQuestButtonClick(item); }, WorkToken());

    // Puts the chest back to its closed look on every opening, whatever the last one left.
    _lockedChest->SetActive(true);
    _unlockedChest->SetActive(false);
    Listen(_chestButton, [this] { _dropPopup->Show().Forget(); });
    SetChestAboveBlocker(false);

    if (_params.openMode != OpenMode::Normal)
        return PlayCompletion().Forget();
    const int done = Quests().CurrentChapterQuestsDoneCount();
    const int total = QuestCount(*Quests().CurrentChapter());
    _areaProgressSlider->SetValue(SliderValue(done, total));
    _areaProgressDescription->SetText(fmt::format("{}/{}", done, total));
}

void QuestWindow::PerformEndWork() {
    // Goes through all the items, not just the shown ones, so hidden ones get the call as well.
    for (const Ref<QuestItem>& item : _items)
        item->EndWork();
    // The next opening reuses this instance, so the chest goes back to its place.
    _director->Restart();
    // Restart rewinds the timeline and Stop keeps it from playing on, so both are needed, in this
    // order.
    _director->Stop();
    _currentInstance = nullptr;
}

void QuestWindow::HandleQuestButtonClick(const Ref<QuestItem>& item) {
    // One purchase an opening: the window is closing, and a second tap that came before its lock would pay again.
    if (_questButtonClicked)
        return;
    const LibPtr<QuestLibItem> quest = item->Quest();
    const CurrencyItem& cost = quest->Price().Currency();
    const MoneyController& money = Player::Instance().Money();
    if (!money.HasEnough(cost.CurrencyId(), cost.Count())) {
        // The click flag is still false here, so onDone is told that nothing was bought.
        WindowManager::Instance().OpenGetMoreCoinsWindow(false);
        return Close();
    }

    // Read first: the purchase may add reward coins as well.
    const int coinsBefore = money.GetCount(CurrencyType::Coin);
    Quests().AddCompletedQuest(quest);
    GameAudioController::Instance().PlaySfx(SoundNames::UiCoinsSpendEarn);
    // PerformOnClosed passes this flag to onDone as the sign of a purchase. It is set before the
    // callback and the animation, both of which come after the quest is already recorded.
    _questButtonClicked = true;
    if (_params.onQuestBought)
        _params.onQuestBought();
    PlayPurchase(item, quest->Price(), coinsBefore).Forget();
}

// Only animates, as the purchase is already made, so a cancellation here does not undo it. The
// item and the price are taken by value because the coroutine outlives the click that started it.
Task<> QuestWindow::PlayPurchase(Ref<QuestItem> item, Price price, int coinsBefore) {
    const CancellationToken work = WorkToken();
    // Cancelled either by the end of the window's work or by the guard below, whichever comes
    // first.
    auto flight = CancellationSource::Linked({work});
    {
        const UiLock lock;
        HudPriceController& flights = HudPriceController::Instance();
        flights.RegisterReceiver(PRICE_GROUP_KEY, item->PriceReceiver());
        flights.RegisterTransmitter(PRICE_GROUP_KEY, _hudDrop);
        // Declared after the lock, so it runs before the lock is released. It also runs when the
        // flight is cancelled, which keeps the receiver and transmitter from staying registered
        // for a window that has ended its work. Cancelling the flight token is what stops the
        // button's pulses, as they loop without end.
        const ScopeGuard tidyUp([&] {
            flights.UnregisterTransmitter(PRICE_GROUP_KEY);
            flights.UnregisterReceiver(PRICE_GROUP_KEY);
            flight.Cancel();
        });

        const CancellationToken token = flight.Token();
        // Counts from the amount read before the purchase, so reward coins do not show in it. With
        // 500 coins and a price of 150 it runs from 500 to 350. It is not awaited, so it runs
        // beside the flight.
        PlayCurrencyTextExchange(coinsBefore, coinsBefore - price.Currency().Count(), token).Forget();
        co_await flights.Show(
            price,
            {.previewType = ExchangeObject::PreviewType::x100,
             .duration = EXCHANGE_SECONDS,
             .onGroupReached = [item, token](const GroupKey&) { item->PlayExchange(token).Forget(); }},
            token);
    }
    // When the work has been cancelled the window is already on its way out, and must not be
    // closed again.
    if (!work.IsCancelled())
        Close();
}

Task<> QuestWindow::PlayCurrencyTextExchange(int from, int to, CancellationToken token) {
    co_await tween::FromTo(0, 1, EXCHANGE_SECONDS,
                           [this, from, to](float progress) {
                               // Going from 500 to 350, half the progress shows 425. Fractions are
                               // cut off, and double keeps large amounts exact where float would
                               // round them.
                               const double shown = from + (to - from) * static_cast<double>(progress);
                               _coinsAmount->SetText(std::to_string(static_cast<int>(shown)));
                           })
        .SetEase(Ease::Linear)
        .SetTarget(this)
        .Await(token, OnCancel::Complete);
}

Task<> QuestWindow::PlayCompletion() {
    const CancellationToken token = WorkToken();
    const QuestController::CompletionData completion = Quests().LastCompletionData();
    // The stored count leaves out the quest just bought. With 2 stored and 5 in the chapter, the
    // text reads 3/5 and the bar goes from 0.36 to 0.54. With 4 stored it reads 5/5 and the bar
    // goes from 0.72 to 1.
    const int done = completion.questsDoneCount + 1;
    const int total = QuestCount(*completion.chapter);
    {
        const UiLock lock;
        _areaProgressDescription->SetText(fmt::format("{}/{}", done, total));
        _areaProgressSlider->SetValue(SliderValue(done - 1, total));
        co_await tween::Property(_areaProgressSlider, &Slider::Value, &Slider::SetValue,
                                 done >= total ? 1 : SliderValue(done, total), 1)
            .Await(token);
        token.ThrowIfCancelled();
        // Leaves the window open for the next purchase and releases the lock. Only a finished
        // chapter goes on to the chest and to Close.
        if (!completion.isChapterComplete)
            co_return;
        co_await PlayChestOpening(token);
    }
    Close();
}

Task<> QuestWindow::PlayChestOpening(CancellationToken token) {
    constexpr double END_SLACK_SECONDS = 0.05;
    // Raised before the timeline starts, so the chest is on top from its first frame. The next
    // PerformBeginWork lowers it again.
    SetChestAboveBlocker(true);
    _director->Restart();
    // Holds the sound back until half a second into the timeline.
    co_await Delay(500, token);
    GameAudioController::Instance().PlaySfx(SoundNames::UiRewardChestOpen);
    // Compares with a margin, because the time is sampled and may never be seen exactly at the
    // end. A timeline of 3 seconds counts as over just after 2.95.
    co_await WaitUntil([this] { return _director->Duration() - _director->time < END_SLACK_SECONDS; }, token);
}

void QuestWindow::SetChestAboveBlocker(bool above) {
    for (const Ref<Canvas>& canvas : _chestCanvases)
        canvas->overrideSorting = above;
}

} // namespace tallowby::game
