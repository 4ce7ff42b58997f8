#pragma once

#include "game/meta/main/pages/ChapterListPage.h"

namespace tallowby::game {

class CollectionItemController;

/// The pets, one for each chapter. Those won since the player's last look open when the page begins work.
class CollectionMainScreenPage final : public ChapterListPage {
public:
    /// Older unseen pets are simply shown as open.
    static constexpr size_t MAX_ANIMATED_ITEMS = 2;

    CollectionMainScreenPage() : ChapterListPage("CollectionMainScreenPage", "artdes/pet_previews") {}

    /// While a pet has been won but not yet seen opening.
    bool IsReminderActive() const override;

private:
    void CreateItems(const std::vector<LibPtr<QuestChapterLibItem>>& chapters) override;
    void PerformBeginDisplaying() override;
    void PerformBeginWork() override;
    void PerformUnload() override;

    Task<> SetupNormalizedScrollPosition(Ref<CollectionItemController> item, CancellationToken token);
    Task<> HandleItemsAnimations();

    std::vector<std::shared_ptr<CollectionItemController>> _items;
    /// The newest first.
    std::vector<Ref<CollectionItemController>> _itemsToAnimate;
};

} // namespace tallowby::game
