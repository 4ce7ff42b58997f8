#pragma once

#include "game/app/windows/Window.h"
#include "game/app/windows/WindowParams.h"

namespace tallowby::platform {
class Canvas;
class Slider;
class TimelineDirector;
} // namespace tallowby::platform

namespace tallowby::game {

class QuestDropPopup;
class QuestItem;

/// Sells the active quests of the current chapter and shows the chapter's progress. Opened after a purchase it
/// animates that progress, and at the end of a chapter it opens the chapter's chest.
class QuestWindow final : public WindowWith<QuestParams> {
public:
    /// The bar is full only when the chapter is complete.
    static constexpr float MAX_SLIDER_PROGRESS_BEFORE_END = 0.9f;

    /// Empty unless the window is open.
    static Ref<QuestWindow> CurrentInstance() { return _currentInstance; }
    /// Raised at each opening, once the quests are loaded and before their items begin work.
    static inline Event<> onCurrentInstanceAssigned;

    /// Empty for a quest that is not shown.
    Ref<QuestItem> FindQuestItem(int questId) const;

    void Load(QuestParams params) override;
    void Bind(Fields& fields) override;

private:
    bool KeepInCacheEnabled() const override { return true; }
    void PerformBeginWork() override;
    void PerformEndWork() override;
    void PerformOnClosed() override { InvokeOnce(_params.onDone, _questButtonClicked); }

    void HandleQuestButtonClick(const Ref<QuestItem>& item);
    Task<> PlayPurchase(Ref<QuestItem> item, Price price, int coinsBefore);
    Task<> PlayCurrencyTextExchange(int from, int to, CancellationToken token);
    Task<> PlayCompletion();
    Task<> PlayChestOpening(CancellationToken token);
    void SetChestAboveBlocker(bool above);

    static inline Ref<QuestWindow> _currentInstance;

    Ref<Text> _areaProgressDescription;
    Ref<Slider> _areaProgressSlider;
    Ref<QuestDropPopup> _dropPopup;
    std::vector<Ref<QuestItem>> _items;
    Ref<Text> _coinsAmount;
    /// Where the price sets off from.
    Ref<Node> _hudDrop;
    Ref<GameButton> _chestButton;
    Ref<Node> _lockedChest;
    Ref<Node> _unlockedChest;
    std::vector<Ref<Canvas>> _chestCanvases;
    Ref<TimelineDirector> _director;
    /// Fills the place of the quests once there are none.
    Ref<Node> _chapterDoneBlock;

    QuestParams _params{};
    std::vector<Ref<QuestItem>> _shownItems;
    bool _questButtonClicked = false;
};

} // namespace tallowby::game
