#pragma once

#include <map>
#include <optional>

#include "game/data/library/Drop.h"
#include "game/meta/island/IslandViewer.h"
#include "game/meta/main/MainScreenPage.h"
#include "game/meta/main/pages/IslandAmbience.h"
#include "game/ui/flights/GroupKey.h"

namespace tallowby::game {

class GameButton;
class IslandMainScreenPageUi;
class SidePanelManager;

/// The home page: the current chapter's island under the top panel. Rewards land here, quests are built here, and
/// a chapter is celebrated here before the journey page sails on.
class IslandMainScreenPage final : public MainScreenPage {
public:
    IslandMainScreenPage() : MainScreenPage("IslandMainScreenPage") {}

    /// Whether it works and has nothing to show first, so that the tutorial may point at it.
    bool IsReadyForInteraction() const { return _isReadyForInteraction; }
    void SetReadyForInteraction();
    // Both throw between visits.
    Ref<GameButton> QuestsButton() const;
    Ref<GameButton> Avatar() const;

    /// Shows the player's money, less what `drop` has yet to bring, and whether it pays for a quest.
    void UpdateTopPanelCurrency() const;

    void LockNonUiInteractions() override;
    void UnlockNonUiInteractions() override;

    /// A reward that the player has been given but not yet shown. It flies in when the page begins work.
    std::optional<Drop> drop;
    /// Makes the next begin of work load the new chapter's island.
    bool isChapterCompleted = false;

    Event<> onReadyForInteraction;
    /// The island has been loaded anew, or has turned out to be unavailable.
    Event<> onIslandViewerReady;

private:
    Task<> PerformLoad(CancellationToken token) override;
    void PerformBeginDisplaying() override;
    void PerformBeginWork() override;
    void PerformEndWork() override;
    void PerformEndDisplaying() override;
    void PerformUnload() override;

    // The island
    Task<> PrepareIslandViewer(CancellationToken token);
    Task<> SetupIslandAnimation(CancellationToken token);

    // Rewards
    int PendingAmount(CurrencyType currency) const;
    Task<> HandleShowDropAfterQuestOrLevel(float duration, CancellationToken token);
    Task<> FlyDrop(float duration, CancellationToken token);
    void ClearDrop();
    void OnHudExchangeGroupReached(const GroupKey& group);
    void OnHudExchangeGroupDone(const GroupKey& group);

    // Quests
    void UpdateAvailableQuests() const;
    void HandleQuestsButtonClick();
    void HandleQuestBought();
    void HandleQuestWindowClose(bool questPassed);
    Task<> OnQuestComplete(CancellationToken token);
    Task<> UpgradeDecorAfterQuest(LibPtr<QuestLibItem> quest, CancellationToken token);

    // Chapters
    Task<> OnQuestChapterComplete(LibPtr<QuestChapterLibItem> chapter, CancellationToken token);
    Task<> ShowChapterRewards(LibPtr<QuestChapterLibItem> chapter, CancellationToken token);
    void HandleQuestChapterCompleteMoveToJourney();
    Task<> HandleQuestChapterCompleteAfterJourney(CancellationToken token);
    Task<> ReloadIsland(CancellationToken token);

    Ref<IslandMainScreenPageUi> _ui;
    IslandViewer _islandViewer;
    /// The location that the viewer shows; 0 for none.
    int _locationId = 0;
    std::shared_ptr<SidePanelManager> _sidePanelManager;
    std::optional<IslandAmbience> _ambience;
    Subscription _cameraTracking;
    /// Stops the counter's roll and the icon's beat of each group that is landing.
    std::map<GroupKey, CancellationSource> _landingGroups;
    bool _isReadyForInteraction = false;
    /// Whether this visit has started the island's animations.
    bool _islandEnteredFirst = false;
    bool _isBuildingFirstGrade = false;
    /// The quest window has yet to show the last purchase on its progress bar.
    bool _questCompleted = false;
};

} // namespace tallowby::game
