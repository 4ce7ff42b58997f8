/*
 * Ties a chapter's card to the player's quest progress and passes its taps on together with the
 * chapter. Update works the lock out from QuestController, while PlayOpen marks the opening as
 * shown, plays it and then unlocks the card.
 */
#include "game/ui/collection/CollectionItemController.h"

#include "game/app/assets/GameAssetsController.h"
#include "game/data/library/LocationLibrary.h"
#include "game/data/library/QuestChapterLibrary.h"
#include "game/data/player/Player.h"
#include "game/data/player/QuestController.h"
#include "platform/render/Sprite.h"

namespace tallowby::game {

CollectionItemController::CollectionItemController(LibPtr<QuestChapterLibItem> chapter, const Ref<Node>& parent,
                                                   const CollectionItem::InitData& initData, CancellationToken token)
    : _chapter(std::move(chapter)), _petPreviewsFactory(initData.petPreviewsFactory),
      _item(GameAssetsController::Instance().MainUi().Instantiate<CollectionItem>("CollectionItem", parent)),
      _token(std::move(token)) {
    _item->Init(initData);
    _item->onClicked.Subscribe(this, [this] { onClicked.Invoke(_chapter); });
}

CollectionItemController::~CollectionItemController() {
    if (_item)
        _item->GetNode().Destroy();
}

void CollectionItemController::Update(bool ignoreAnimation) {
    QuestController& quests = Player::Instance().Quest();
    const bool isCompleted = quests.IsChapterCompleted(_chapter->id);
    // Written before the lock is worked out below, so with `ignoreAnimation` a completed chapter
    // unlocks in this same call. Without it, a completed chapter whose opening has not been shown
    // stays locked.
    if (isCompleted && ignoreAnimation && !quests.IsChapterPetAnimationShown(_chapter->id))
        quests.SetChapterPetAnimationShown(_chapter->id);
    _item->SetLocked(!isCompleted || !quests.IsChapterPetAnimationShown(_chapter->id));
}

Task<> CollectionItemController::PlayOpen() {
    Player::Instance().Quest().SetChapterPetAnimationShown(_chapter->id);
    // If this wait throws, the unlocking below is skipped. The flag is already set by then, so the
    // next Update unlocks a completed chapter's card.
    co_await _item->PlayOpen(_petPreviewsFactory->Get<Sprite>(_chapter->Location()->name + "_preview_glow"), _token);
    _item->SetLocked(false);
}

} // namespace tallowby::game
