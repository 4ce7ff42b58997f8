/*
 * Builds one item per listed chapter and decides, each time the page is about to show, which pets
 * appear open and which wait closed to be opened. That choice is made in PerformBeginDisplaying
 * and played in PerformBeginWork, with `_itemsToAnimate` carrying it from one to the other. An
 * unseen pet is one whose chapter is completed but whose animation has not been marked as shown.
 */
#include "game/meta/main/pages/CollectionMainScreenPage.h"

#include <algorithm>

#include "game/app/assets/GameAssetsController.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/library/QuestChapterLibrary.h"
#include "game/data/player/Player.h"
#include "game/data/player/QuestController.h"
#include "game/meta/main/pages/PageUi.h"
#include "game/ui/collection/CollectionItemController.h"
#include "platform/async/Wait.h"
#include "platform/render/Sprite.h"

namespace tallowby::game {
namespace {

bool HasUnseenPet(const LibPtr<QuestChapterLibItem>& chapter) {
    const QuestController& quests = Player::Instance().Quest();
    return quests.IsChapterCompleted(chapter->id) && !quests.IsChapterPetAnimationShown(chapter->id);
}

void HandlePetButtonClick(const LibPtr<QuestChapterLibItem>& chapter) {
    WindowManager::Instance().OpenPetWindow(PetParams::Mode::Preview, chapter);
}

} // namespace

bool CollectionMainScreenPage::IsReminderActive() const {
    return std::ranges::any_of(QuestChapterLibrary::Instance().EnumerateOrderedItems(), HasUnseenPet);
}

void CollectionMainScreenPage::CreateItems(const std::vector<LibPtr<QuestChapterLibItem>>& chapters) {
    const auto background = GameAssetsController::Instance().MainUi().Get<Sprite>("collection_item_background");
    for (const auto& chapter : chapters) {
        const CollectionItem::InitData data{Previews(), PreviewOf(*chapter), background, chapter->petName};
        _items.push_back(
            std::make_shared<CollectionItemController>(chapter, List().ItemsContainer(), data, VisitToken()));
        _items.back()->onClicked.Subscribe(this, HandlePetButtonClick);
    }
}

void CollectionMainScreenPage::PerformBeginDisplaying() {
    _itemsToAnimate.clear();
    Ref<CollectionItemController> oldestUnseen;
    // Walks from the newest chapter back, so the animation slots go to the newest unseen pets.
    // With chapters 3, 5 and 6 unseen, 6 and 5 wait closed, 3 is shown open at once, and the list
    // scrolls to 3.
    for (auto item = _items.rbegin(); item != _items.rend(); ++item) {
        const bool isUnseen = HasUnseenPet((*item)->ChapterLibItem());
        const bool willOpen = isUnseen && _itemsToAnimate.size() < MAX_ANIMATED_ITEMS;
        // Overwritten at each unseen item, so the walk ends with the oldest.
        if (isUnseen)
            oldestUnseen = *item;
        if (willOpen)
            _itemsToAnimate.emplace_back(*item);
        (*item)->Update(!willOpen);
    }
    if (oldestUnseen)
        SetupNormalizedScrollPosition(oldestUnseen, VisitToken()).Forget();
}

void CollectionMainScreenPage::PerformBeginWork() {
    ChapterListPage::PerformBeginWork();
    HandleItemsAnimations().Forget();
}

void CollectionMainScreenPage::PerformUnload() {
    // The items go before the base class releases the preview factory that they were built with.
    _items.clear();
    ChapterListPage::PerformUnload();
}

Task<> CollectionMainScreenPage::SetupNormalizedScrollPosition(Ref<CollectionItemController> item,
                                                               CancellationToken token) {
    // By then the list has been laid out.
    co_await NextFrame(token);
    List().ScrollTo(item->Position());
}

Task<> CollectionMainScreenPage::HandleItemsAnimations() {
    std::vector<Task<>> openings;
    // Taking the list empties it, so beginning work again without a new display opens nothing
    // twice.
    for (const auto& item : std::exchange(_itemsToAnimate, {}))
        openings.push_back(item->PlayOpen());
    // Held until the last opening has finished, then released on leaving the scope.
    const AllInteractionsLock lock;
    co_await WhenAll(std::move(openings));
}

} // namespace tallowby::game
