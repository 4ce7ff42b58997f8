/*
 * Fills the journey list with an item for each chapter, opens an island when its item is clicked,
 * and plays the passage that follows a finished chapter. `StartPassage` stores that chapter and
 * switches to this page. Displaying then scrolls to the chapter and places a ship there, while
 * beginning work takes the chapter out of its field and runs the passage: sail, close the
 * curtains, change to the island page, open them. The ship can be asked for from both sides, so
 * its creation tolerates a second call.
 */
#include "game/meta/main/pages/JourneyMainScreenPage.h"

#include <algorithm>

#include "game/app/assets/GameAssetsController.h"
#include "game/app/assets/PreloadingBundlesHelper.h"
#include "game/app/curtains/CurtainsManager.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/common/InternetChecker.h"
#include "game/data/library/LocationLibrary.h"
#include "game/data/library/QuestChapterLibrary.h"
#include "game/data/player/Player.h"
#include "game/data/player/QuestController.h"
#include "game/meta/island/SceneDecorController.h"
#include "game/meta/main/MainScreen.h"
#include "game/meta/main/pages/IslandMainScreenPage.h"
#include "game/meta/main/pages/PageUi.h"
#include "game/ui/journey/LocationItemController.h"
#include "game/ui/journey/ShipItemAnimator.h"
#include "platform/async/Wait.h"
#include "platform/render/Material.h"

namespace tallowby::game {
namespace {

constexpr std::string_view SATURATION = "_Saturation";

void SwitchToIsland(int locationId) {
    MainScreen::CurrentInstance()->needStopMusicOnEndWork = false;
    ScreenManager::Instance().SwitchToIslandPreviewScreen(locationId,
                                                          SceneDecorController::GetPlayerDecors(locationId));
}

// The connection is checked first, so without one even an island whose bundles are present leads
// to the no-internet window.
void HandleLocationButtonClick(const LibPtr<LocationLibItem>& location) {
    if (!InternetChecker::IsConnectionAvailable()) {
        WindowManager::Instance().OpenNoInternetWindow();
    } else if (PreloadingBundlesHelper::HasBundlesForLocation(*location)) {
        SwitchToIsland(location->id);
    } else {
        // Both callbacks capture the pointer by value, since the window may run them after this
        // function has returned.
        const auto download = [location] { PreloadingBundlesHelper::PreloadIsland(*location); };
        download();
        WindowManager::Instance().OpenDownloadWindow(download, [location] { SwitchToIsland(location->id); });
    }
}

} // namespace

void JourneyMainScreenPage::StartPassage(LibPtr<QuestChapterLibItem> completedChapter) {
    // Stored before the switch, because the display and work steps of this page read it to tell a
    // passage from an ordinary visit.
    _completedChapter = std::move(completedChapter);
    MainScreen::CurrentInstance()->SwitchPage(*this);
    _passageLock.emplace();
}

void JourneyMainScreenPage::CreateItems(const std::vector<LibPtr<QuestChapterLibItem>>& chapters) {
    // Two materials serve the whole list. The grey one is a clone, so setting its saturation to 0
    // leaves the coloured one at 1.
    const auto colored = Previews()->Get<Material>("LocationPreviewSprite");
    colored->SetFloat(SATURATION, 1);
    const auto grey = colored->Clone();
    grey->SetFloat(SATURATION, 0);

    // Sides alternate by the number of items already made: the first chapter sees 0 and goes left,
    // the second sees 1 and goes right.
    for (const auto& chapter : chapters) {
        const LocationItem::InitData data{
            .side = _items.size() % 2 == 0 ? LocationItem::Side::Left : LocationItem::Side::Right,
            .isLast = IsLastChapter(*chapter),
            .locationPreviewsFactory = Previews(),
            .fullSaturationMaterial = colored,
            .zeroSaturationMaterial = grey,
            .preview = PreviewOf(*chapter),
            .name = chapter->title,
        };
        _items.push_back(
            std::make_shared<LocationItemController>(chapter->Location(), List().ItemsContainer(), data, VisitToken()));
        _items.back()->onClicked.Subscribe(this, HandleLocationButtonClick);
    }
}

void JourneyMainScreenPage::PerformBeginDisplaying() {
    for (const auto& item : _items) {
        if (_completedChapter)
            item->UpdateWithLastCompletedChapter();
        else
            item->Update();
    }
    // The chapter is only read here and stays in its field for `PerformBeginWork`. Without one,
    // the list scrolls to the current chapter, or stays where it is if that chapter has no item.
    if (_completedChapter)
        ShowCompletedChapter(_completedChapter, VisitToken()).Forget();
    else if (const auto item = ItemOf(Player::Instance().Quest().CurrentChapter()))
        SetupNormalizedScrollPosition(item, VisitToken()).Forget();
}

void JourneyMainScreenPage::PerformBeginWork() {
    ChapterListPage::PerformBeginWork();
    // Taking the chapter out of the field keeps a second start of work from playing the same
    // passage again.
    if (const auto chapter = std::exchange(_completedChapter, nullptr))
        HandleQuestChapterComplete(chapter, VisitToken()).Forget();
}

void JourneyMainScreenPage::PerformUnload() {
    _completedChapter = nullptr;
    // Gives interaction back when the page is unloaded before the passage has reached its own
    // release of the lock.
    _passageLock.reset();
    _items.clear();
    ChapterListPage::PerformUnload();
}

Ref<LocationItemController> JourneyMainScreenPage::ItemOf(const LibPtr<QuestChapterLibItem>& chapter) const {
    const auto found = std::ranges::find(_items, chapter, &LocationItemController::ChapterLibItem);
    return found == _items.end() ? nullptr : found->get();
}

Ref<LocationItemController> JourneyMainScreenPage::ItemAfter(const QuestChapterLibItem& chapter) const {
    // Neighbours are found by priority: after a chapter with priority 3 comes the one with
    // priority 4.
    return ItemOf(QuestChapterLibrary::Instance().GetItemByOrder(chapter.priority + 1));
}

Task<> JourneyMainScreenPage::SetupNormalizedScrollPosition(Ref<LocationItemController> item, CancellationToken token) {
    // By then the list has been laid out.
    co_await NextFrame(token);
    List().ScrollTo(item->Position());
}

Task<> JourneyMainScreenPage::ShowCompletedChapter(LibPtr<QuestChapterLibItem> completedChapter,
                                                   CancellationToken token) {
    const auto from = ItemOf(completedChapter);
    if (!from)
        co_return;
    co_await SetupNormalizedScrollPosition(from, token);
    CreateQuestChapterCompleteShip(*from, *completedChapter);
}

void JourneyMainScreenPage::CreateQuestChapterCompleteShip(const LocationItemController& from,
                                                           const QuestChapterLibItem& completedChapter) {
    // The strip may show the page more than once before the passage begins.
    if (_ship || !ItemAfter(completedChapter))
        return;
    assets::IAssetFactory& mainUi = GameAssetsController::Instance().MainUi();
    _ship = mainUi.Instantiate<ShipItemAnimator>("TransitionShip", List().GetNode());
    _shipPath = mainUi.Instantiate<ShipPath>("TransitionShipPath", from.TrackParent());
    _ship->SetFollowStartTransform(_shipPath);
}

Task<> JourneyMainScreenPage::HandleQuestChapterComplete(LibPtr<QuestChapterLibItem> completedChapter,
                                                         CancellationToken token) {
    // The order hides the change: the ship is removed and the page switched between closing and
    // opening the curtains. The lock is held until they have opened, and only then is the island
    // page told that it is ready.
    co_await Attempt(SailOn(completedChapter, token), token);

    CurtainsManager& curtains = CurtainsManager::Instance();
    curtains.currentType = CurtainsManager::Type::Clouds;
    co_await Attempt(curtains.Show(token), token);
    RemoveShip();
    co_await Attempt(ChangeIsland(token), token);
    co_await Attempt(curtains.Hide(token), token);

    _passageLock.reset();
    MainScreen::CurrentInstance()->IslandPage().SetReadyForInteraction();
}

Task<> JourneyMainScreenPage::SailOn(LibPtr<QuestChapterLibItem> completedChapter, CancellationToken token) {
    const auto from = ItemOf(completedChapter);
    co_await from->PlayPassed(static_cast<int>(completedChapter->Quest().size()));
    // `PlayPassed` takes no token, so a cancellation during it is noticed here, before the ship is
    // touched.
    token.ThrowIfCancelled();

    // After the last chapter there is nowhere to sail, and the passage ends with the passed
    // animation.
    const auto to = ItemAfter(*completedChapter);
    if (!to)
        co_return;
    // Placed when the page was shown, unless the page began work at once.
    CreateQuestChapterCompleteShip(*from, *completedChapter);
    co_await _ship->PlayFollow(_shipPath, token);
    token.ThrowIfCancelled();
    co_await to->PlayOpen();
}

void JourneyMainScreenPage::RemoveShip() {
    // Emptying the fields makes a repeated call harmless and lets a later passage create a new
    // ship, since creation stops while `_ship` is set.
    if (const auto ship = std::exchange(_ship, nullptr))
        ship->GetNode().Destroy();
    if (const auto path = std::exchange(_shipPath, nullptr))
        path->GetNode().Destroy();
}

Task<> JourneyMainScreenPage::ChangeIsland(CancellationToken token) {
    MainScreen& screen = *MainScreen::CurrentInstance();
    const CompletionSource<> loaded;
    // Subscribed before the switch, so a viewer that becomes ready during the switch is not
    // missed. The subscription is a local that lives until the wait ends, and the token can end
    // that wait early.
    const Subscription listening = screen.IslandPage().onIslandViewerReady.Subscribe([loaded] { loaded.SetResult(); });
    screen.IslandPage().isChapterCompleted = true;
    screen.SwitchToIslandPage();
    co_await WithCancellation(loaded.GetTask(), token);
}

} // namespace tallowby::game
