#pragma once

#include <optional>

#include "game/meta/main/MainScreenPage.h"

namespace tallowby::game {

/// The chapters' islands in a list, and the passage from one to the next.
class JourneyMainScreenPage final : public MainScreenPage {
public:
    JourneyMainScreenPage() : MainScreenPage("JourneyMainScreenPage") {}

    /// Slides here, sails on from the chapter completed last, and returns to the island page behind curtains. The
    /// player can do nothing until they have opened on the new island.
    void StartPassage();

private:
    void PerformBeginWork() override;
    void PerformUnload() override;

    Task<> HandleQuestChapterComplete(CancellationToken token);
    static Task<> ChangeIsland(CancellationToken token);

    /// From `StartPassage` until the page begins work.
    bool _isChapterCompleted = false;
    std::optional<AllInteractionsLock> _passageLock;
};

} // namespace tallowby::game
