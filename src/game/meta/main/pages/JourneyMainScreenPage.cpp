#include "game/meta/main/pages/JourneyMainScreenPage.h"

#include "game/app/curtains/CurtainsManager.h"
#include "game/meta/main/MainScreen.h"
#include "game/meta/main/pages/IslandMainScreenPage.h"
#include "platform/async/Wait.h"

namespace tallowby::game {

void JourneyMainScreenPage::StartPassage() {
    _isChapterCompleted = true;
    MainScreen::CurrentInstance()->SwitchPage(*this);
    _passageLock.emplace();
}

void JourneyMainScreenPage::PerformBeginWork() {
    if (std::exchange(_isChapterCompleted, false))
        HandleQuestChapterComplete(VisitToken()).Forget();
}

void JourneyMainScreenPage::PerformUnload() {
    _isChapterCompleted = false;
    _passageLock.reset();
}

Task<> JourneyMainScreenPage::HandleQuestChapterComplete(CancellationToken token) {
    CurtainsManager& curtains = CurtainsManager::Instance();
    curtains.currentType = CurtainsManager::Type::Clouds;
    co_await Attempt(curtains.Show(token), token);
    co_await Attempt(ChangeIsland(token), token);
    co_await Attempt(curtains.Hide(token), token);

    _passageLock.reset();
    MainScreen::CurrentInstance()->IslandPage().SetReadyForInteraction();
}

Task<> JourneyMainScreenPage::ChangeIsland(CancellationToken token) {
    MainScreen& screen = *MainScreen::CurrentInstance();
    const CompletionSource<> loaded;
    const Subscription listening = screen.IslandPage().onIslandViewerReady.Subscribe([loaded] { loaded.SetResult(); });
    screen.IslandPage().isChapterCompleted = true;
    screen.SwitchToIslandPage();
    co_await WithCancellation(loaded.GetTask(), token);
}

} // namespace tallowby::game
