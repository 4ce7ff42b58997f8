/*
 * Ties a location to its chapter and turns quest progress into calls on the item it has
 * instantiated. Both update methods go through Show, which picks the state; they differ only in
 * the chapter and count they hand to it. Clicks come back out with the location attached.
 */
#include "game/ui/journey/LocationItemController.h"

#include "game/app/assets/GameAssetsController.h"
#include "game/data/library/LocationLibrary.h"
#include "game/data/library/QuestChapterLibrary.h"
#include "game/data/player/Player.h"
#include "game/data/player/QuestController.h"

namespace tallowby::game {

// The chapter lookup reads the member `_location`, not the parameter, which has been moved from by
// then. This needs `_location` to stay declared before `_chapter`.
LocationItemController::LocationItemController(LibPtr<LocationLibItem> location, const Ref<Node>& parent,
                                               LocationItem::InitData initData, CancellationToken token)
    : _location(std::move(location)), _chapter(QuestChapterLibrary::Instance().GetItemByLocationId(_location->id)),
      _item(GameAssetsController::Instance().MainUi().Instantiate<LocationItem>("LocationItem", parent)),
      _token(std::move(token)) {
    _item->Init(std::move(initData));
    _item->onClicked.Subscribe(this, [this] { onClicked.Invoke(_location); });
}

LocationItemController::~LocationItemController() {
    if (_item)
        _item->GetNode().Destroy();
}

void LocationItemController::Update() {
    const QuestController& quests = Player::Instance().Quest();
    // The last chapter stays the current one after it is completed.
    Show(quests.IsChapterCompleted(_chapter->id) ? nullptr : quests.CurrentChapter(),
         quests.CurrentChapterQuestsDoneCount());
}

void LocationItemController::UpdateWithLastCompletedChapter() {
    // A chapter of 8 quests shows as 7/8. Show tests for progress before completion, so the
    // chapter appears unfinished although the player's data already counts it as completed.
    Show(Player::Instance().Quest().LastCompletionData().chapter, QuestCount() - 1);
}

Task<> LocationItemController::PlayOpen() {
    // A location named "bay" asks for the sprite "bay_preview_glow".
    return _item->PlayOpen(_location->name + "_preview_glow", _token);
}

void LocationItemController::Show(const LibPtr<QuestChapterLibItem>& inProgress, int done) {
    if (inProgress && inProgress->id == _chapter->id)
        _item->SetInProgress(done, QuestCount());
    else if (Player::Instance().Quest().IsChapterCompleted(_chapter->id))
        _item->SetPassed();
    else
        _item->SetLocked();
}

int LocationItemController::QuestCount() const {
    return static_cast<int>(_chapter->Quest().size());
}

} // namespace tallowby::game
