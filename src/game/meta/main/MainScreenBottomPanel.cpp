/*
 * Slides the tab bar in, lays out its tabs around the selected one and reports clicks by tab
 * index. `Load` must come before `BeginWork`, and `EndWork` takes off the listeners that
 * `BeginWork` attached. A click alone selects nothing: it is announced through `onItemClicked`,
 * and the tabs change when the owner calls `SwitchState`.
 */
#include "game/meta/main/MainScreenBottomPanel.h"

#include "game/app/TutorialLink.h"
#include "game/app/buttons/GameButton.h"
#include "game/data/player/LevelController.h"
#include "game/data/player/Player.h"
#include "game/meta/main/MainScreenBottomPanelItem.h"
#include "platform/scene/Fields.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {
namespace {

constexpr float HIDDEN_Y = -530;
constexpr float SLIDE_DELAY = 0.2f;
constexpr float SLIDE_SECONDS = 0.35f;

} // namespace

REGISTER_COMPONENT(MainScreenBottomPanel);

void MainScreenBottomPanel::Load() {
    _content->SetAnchoredPosition({0, HIDDEN_Y});
    _islandItem->SetupStyleAndText();
}

void MainScreenBottomPanel::BeginWork() {
    _levelChanges =
        Player::Instance().Level().currentLevelChangedEvent.Subscribe([this] { _islandItem->SetupStyleAndText(); });
    for (int i = 0; i < std::ssize(_items); ++i)
        _items[i]->button->AddClickListener(this, [this, i] { onItemClicked.Invoke(i); });
    // The bar becomes ready 0.55 seconds after work begins: 0.2 of delay and 0.35 of sliding.
    tween::AnchoredY(_content, 0, SLIDE_SECONDS).SetEase(Ease::OutBack).SetDelay(SLIDE_DELAY).OnComplete([this] {
        OnSlidIn();
    });
}

void MainScreenBottomPanel::EndWork() {
    _levelChanges.Reset();
    _isReadyForInteraction = false;
    tween::KillAll(_content);
    for (const auto& item : _items)
        item->button->RemoveAllListeners();
}

void MainScreenBottomPanel::SwitchState(int selectedIndex, bool instant) {
    float posX = 0;
    for (int i = 0; i < std::ssize(_items); ++i) {
        // Tabs are packed from the left. With five tabs and tab 2 selected they start at 0, 173,
        // 346, 734 and 907, and end at 1080 whichever one is selected.
        const float width = i == selectedIndex ? SELECTED_ITEM_WIDTH : NORMAL_ITEM_WIDTH;
        _items[i]->SwitchState(posX, width, i == selectedIndex, instant, i < selectedIndex);
        posX += width;
    }
    UpdateReminder(selectedIndex, false);
}

void MainScreenBottomPanel::UpdateReminder(int index, bool isActive) {
    _items.at(index)->SetReminderEnabled(isActive);
}

Ref<GameButton> MainScreenBottomPanel::GetPlayM3Button() const {
    return _islandItem->playButton;
}

void MainScreenBottomPanel::Bind(Fields& fields) {
    fields("content", _content)("islandItem", _islandItem).Required("items", _items);
}

void MainScreenBottomPanel::OnSlidIn() {
    // Set before the event, so that a listener that asks `IsReadyForInteraction` gets true.
    _isReadyForInteraction = true;
    onReadyForInteraction.Invoke();
    TutorialLink::ActivateTrigger(TutorialTrigger::IslandMainScreenPageEntered);
    TutorialLink::ActivateTrigger(TutorialTrigger::Match3UsualLevelFinished);
}

} // namespace tallowby::game
