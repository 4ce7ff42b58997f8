#pragma once

#include <optional>

#include "game/meta/main/pages/ChapterListPage.h"

namespace tallowby::game {

class LocationItemController;
class ShipItemAnimator;
class ShipPath;

/// The chapters' islands, of which the finished ones can be visited, and the passage from one to the next.
class JourneyMainScreenPage final : public ChapterListPage {
public:
    JourneyMainScreenPage() : ChapterListPage("JourneyMainScreenPage", "scenes/location_previews") {}

    /// Slides here, sails on from that chapter, and returns to the island page behind curtains. The player can do
    /// nothing until they have opened on the new island.
    void StartPassage(LibPtr<QuestChapterLibItem> completedChapter);

private:
    void CreateItems(const std::vector<LibPtr<QuestChapterLibItem>>& chapters) override;
    void PerformBeginDisplaying() override;
    void PerformBeginWork() override;
    void PerformUnload() override;

    // Both are empty for a chapter that is not listed.
    Ref<LocationItemController> ItemOf(const LibPtr<QuestChapterLibItem>& chapter) const;
    Ref<LocationItemController> ItemAfter(const QuestChapterLibItem& chapter) const;
    Task<> SetupNormalizedScrollPosition(Ref<LocationItemController> item, CancellationToken token);
    /// Brings the finished chapter into view with the ship that is to sail from it.
    Task<> ShowCompletedChapter(LibPtr<QuestChapterLibItem> completedChapter, CancellationToken token);
    /// Only once, and only when there is an island to sail to.
    void CreateQuestChapterCompleteShip(const LocationItemController& from,
                                        const QuestChapterLibItem& completedChapter);

    Task<> HandleQuestChapterComplete(LibPtr<QuestChapterLibItem> completedChapter, CancellationToken token);
    Task<> SailOn(LibPtr<QuestChapterLibItem> completedChapter, CancellationToken token);
    void RemoveShip();
    static Task<> ChangeIsland(CancellationToken token);

    std::vector<std::shared_ptr<LocationItemController>> _items;
    /// From `StartPassage` until the page begins work.
    LibPtr<QuestChapterLibItem> _completedChapter;
    std::optional<AllInteractionsLock> _passageLock;
    Ref<ShipItemAnimator> _ship;
    Ref<ShipPath> _shipPath;
};

} // namespace tallowby::game
