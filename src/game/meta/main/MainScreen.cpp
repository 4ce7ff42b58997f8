/*
 * Runs a strip of pages and its tab bar through each visit to the screen. Page objects are created
 * once with the screen, while the interface they live in is built by each load and destroyed by
 * each unload. A change of page goes through `MoveTo`, which records the new current page, has the
 * scroll helper move the strip and has the bar restyle its tabs. The scroll helper reports back
 * while the strip moves and once it rests; those reports show and hide pages and put the current
 * one to work.
 */
#include "game/meta/main/MainScreen.h"

#include <cmath>

#include "game/app/AppContent.h"
#include "game/app/assets/GameAssetsController.h"
#include "game/app/assets/PreloadingBundlesHelper.h"
#include "game/app/audio/GameAudioController.h"
#include "game/app/screens/ScreenManager.h"
#include "game/app/screens/ScreenNames.h"
#include "game/app/screens/ScreenParams.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/library/LevelLibItems.h"
#include "game/data/player/LevelController.h"
#include "game/data/player/Player.h"
#include "game/level/provider/LevelProvider.h"
#include "game/meta/main/MainScreenBottomPanel.h"
#include "game/meta/main/MainScreenUi.h"
#include "game/meta/main/pages/CollectionMainScreenPage.h"
#include "game/meta/main/pages/IslandMainScreenPage.h"
#include "game/meta/main/pages/JourneyMainScreenPage.h"
#include "game/meta/main/pages/MarketMainScreenPage.h"
#include "game/meta/main/pages/PlainPages.h"
#include "platform/scene/Template.h"
#include "platform/ui/Canvas.h"

namespace tallowby::game {
namespace {

/// The page of the first tab; an empty page lies before it.
constexpr int FIRST_TAB_PAGE = 1;

// Tabs count from 0 and skip the empty page in front: the island page, at index 3, has tab 2.
int TabOf(const MainScreenPage& page) {
    return page.index - FIRST_TAB_PAGE;
}

} // namespace

// The header declares `_journeyPage` and `_islandPage` ahead of `_pages`, so both exist by the
// time the list copies their pointers. Reordering those members would put null pages in the list.
MainScreen::MainScreen()
    : BaseScreen(ScreenNames::MAIN), _journeyPage(std::make_shared<JourneyMainScreenPage>()),
      _islandPage(std::make_shared<IslandMainScreenPage>()), _pages{std::make_shared<EmptyMainScreenPage>(),
                                                                    std::make_shared<MarketMainScreenPage>(),
                                                                    _journeyPage,
                                                                    _islandPage,
                                                                    std::make_shared<CollectionMainScreenPage>(),
                                                                    std::make_shared<TeamMainScreenPage>(),
                                                                    std::make_shared<EmptyMainScreenPage>()},
      _baseWidth(std::trunc(AppContent::Instance().uiCanvas->GetNode().Size().x)) {
    _currentInstance = this;
    const int count = static_cast<int>(_pages.size());
    // With seven pages, index 1 is marked first and index 5 last (5 + 2 == 7), which keeps a drag
    // from settling on the empty pages at 0 and 6.
    for (int i = 0; i < count; ++i) {
        _pages[i]->index = i;
        _pages[i]->isFirstPage = i == FIRST_TAB_PAGE;
        _pages[i]->isLastPage = i + 2 == count;
    }
}

void MainScreen::UpdateCurrencyIfCurrent() {
    // The instance outlives a visit, but `_currentPage` is null between visits, when the island
    // page has no interface to update.
    if (_currentInstance && _currentInstance->_currentPage)
        _currentInstance->_islandPage->UpdateTopPanelCurrency();
}

MainScreenBottomPanel& MainScreen::BottomPanel() const {
    return *_ui->bottomPanel;
}

Ref<GameButton> MainScreen::GetPlayM3Button() const {
    return BottomPanel().GetPlayM3Button();
}

void MainScreen::SwitchPage(MainScreenPage& targetPage) {
    if (&targetPage != _currentPage)
        MoveTo(targetPage, false);
}

void MainScreen::SwitchToIslandPage() {
    SwitchPage(*_islandPage);
}

void MainScreen::UpdateReminders() const {
    for (size_t i = FIRST_TAB_PAGE; i + 1 < _pages.size(); ++i)
        BottomPanel().UpdateReminder(TabOf(*_pages[i]), _pages[i]->IsReminderActive());
}

// A press during a slide or a drag is dropped, as the current page is not working then. Open
// windows are handled before the lock is tested, so a window can be closed even while the
// interface is locked.
void MainScreen::OnEscapeButtonClick() {
    if (!_currentPage || !_currentPage->IsWorking())
        return;
    WindowManager& windows = WindowManager::Instance();
    if (windows.HasOpenedWindows())
        return windows.CloseActiveWindow();
    // A page that has locked the interface is in the middle of something that must run to its end.
    if (GlobalHiderController::Instance().IsLocked())
        return;
    if (_currentPage == _islandPage.get())
        windows.OpenQuitGameWindow();
    else
        SwitchToIslandPage();
}

Task<> MainScreen::PerformLoadAsync(ScreenParams params, CancellationToken token) {
    _islandPage->drop = ParamsAs<MainScreenParamsForLoad>(params).drop;
    _ui = GameAssetsController::Instance().MainUi().Instantiate<MainScreenUi>("MainScreenUi",
                                                                              AppContent::Instance().uiMainContent);
    BottomPanel().Load();
    // The bar comes with the interface built just above, so subscriptions do not pile up over
    // visits. Tab 2 opens page 3.
    BottomPanel().onItemClicked.Subscribe(this, [this](int tab) { SwitchPage(*_pages.at(tab + FIRST_TAB_PAGE)); });

    // `Pitch` includes this width, so it must be known before any slot or divider is placed.
    _dividerWidth = std::trunc(_ui->dividerTemplate->GetNode().Size().x);
    co_await LoadPages(token);
    LoadDividers();
    _ui->slotTemplate->Destroy();
    _ui->dividerTemplate->GetNode().Destroy();

    _scrollHelper.Load(_ui->pageStrip);
    // Displays the island page at once but does not start its work, because the screen itself is
    // not working yet.
    MoveTo(*_islandPage, true);
    // Starting the level fetches it again, so a failure here must not keep the player out.
    co_await Attempt(PrefetchLevel(token), token);
}

void MainScreen::PerformBeginDisplaying() {
    CheckPageVisibility(*_currentPage, true);
    // Must follow the load's `MoveTo`, which clears the island tab's mark; here the mark returns
    // if the page still asks for it.
    UpdateReminders();
}

void MainScreen::PerformBeginWork() {
    BottomPanel().BeginWork();
    _currentPage->BeginWork();
    _scrollHelper.BeginWork();
    if (Player::Instance().Settings().IsMusicEnabled())
        GameAudioController::Instance().PlayBgmMainMusic();
}

void MainScreen::PerformLockNonUiInteractions() {
    _scrollHelper.isLocked = true;
    _currentPage->LockNonUiInteractions();
}

void MainScreen::PerformUnlockNonUiInteractions() {
    _scrollHelper.isLocked = false;
    _currentPage->UnlockNonUiInteractions();
}

void MainScreen::PerformEndWork() {
    _scrollHelper.EndWork();
    // The page has already stopped if the screen is left during a slide or a drag, so this goes
    // through the checked call.
    EndCurrentPageWork();
    BottomPanel().EndWork();
    GameAudioController::Instance().StopSounds();
    if (needStopMusicOnEndWork)
        GameAudioController::Instance().StopMusic();
}

void MainScreen::PerformEndDisplaying() {
    _scrollHelper.OnEndDisplaying();
    for (const auto& page : _pages)
        CheckPageVisibility(*page, false);
}

void MainScreen::PerformUnload() {
    // Pages go first, while their slots still exist: one that is still displayed has to hide its
    // slot.
    for (const auto& page : _pages)
        page->Unload();
    _pageDividers.clear();
    _currentPage = nullptr;
    if (const auto ui = std::exchange(_ui, nullptr))
        ui->GetNode().Destroy();
}

Task<> MainScreen::LoadPages(CancellationToken token) {
    for (const auto& page : _pages) {
        const Ref<Node> slot = Template::Clone(*_ui->slotTemplate, _ui->pageStrip);
        slot->name = "PageSlot";
        slot->SetSizeDelta({_baseWidth, 0});
        // Slot 3 lies three pitches to the right, so its page is in view when the strip's own x is
        // minus three pitches.
        slot->SetAnchoredPosition({static_cast<float>(page->index) * Pitch(), 0});
        co_await page->Load(slot, token);
        token.ThrowIfCancelled();
    }
}

void MainScreen::LoadDividers() {
    const int island = _islandPage->index;
    // Seven pages have six gaps, and divider i starts where page i ends. With the island at 3,
    // dividers 2 and 3 border it, and 0 to 2 lie on its left.
    for (int i = 0; i + 1 < static_cast<int>(_pages.size()); ++i) {
        const auto divider = Template::Clone(*_ui->dividerTemplate, _ui->pageStrip);
        divider->GetNode().name = "Divider";
        divider->Load(_baseWidth + static_cast<float>(i) * Pitch(), i == island || i == island - 1, i < island);
        _pageDividers.push_back(divider);
    }
}

Task<> MainScreen::PrefetchLevel(CancellationToken token) {
    const auto& level = Player::Instance().Level().CurrentLevelLibItem();
    // A null level passes both tests as false, so nothing is fetched for it.
    if (const auto boardLevel = std::dynamic_pointer_cast<const IM3LevelLibItem>(level))
        co_await LevelProvider::Instance().GetLevel(boardLevel, token);
    else if (level && !PreloadingBundlesHelper::HasBundlesForMetaLevel())
        PreloadingBundlesHelper::PreloadMetaLevel();
}

// The order matters: the old page must stop while `_currentPage` still points to it, and the new
// one must be recorded before scrolling, since an instant scroll reports completion before it
// returns.
void MainScreen::MoveTo(MainScreenPage& page, bool instant) {
    EndCurrentPageWork();
    _currentPage = &page;
    _scrollHelper.ScrollPageStripToPage(page, instant);
    BottomPanel().SwitchState(TabOf(page), instant);
}

void MainScreen::OnPageStripScrollUpdate() const {
    const float x = _ui->pageStrip->AnchoredPosition().x;
    // With a page width of 1080 and a divider of 20, page 4 is 1100 away while page 3 rests, so it
    // is hidden; it appears once the strip has moved more than 20 towards it.
    for (const auto& page : _pages)
        CheckPageVisibility(*page, std::abs(x - page->NormalScrollX()) < _baseWidth);
    for (const auto& divider : _pageDividers) {
        const float left = x + divider->GetNode().AnchoredPosition().x;
        // At rest the two nearest dividers sit exactly on these bounds, so the strict comparisons
        // leave both hidden.
        divider->GetNode().SetActive(left > -_dividerWidth && left < _baseWidth);
    }
}

void MainScreen::OnPageStripScrollComplete() const {
    for (const auto& page : _pages)
        CheckPageVisibility(*page, page.get() == _currentPage);
    for (const auto& divider : _pageDividers)
        divider->GetNode().SetActive(false);
    // During the load the screen is not working, and `PerformBeginWork` starts the page later.
    // After a slide the page starts here, even when it slid back to where it was.
    if (IsWorking() && !_currentPage->IsWorking())
        _currentPage->BeginWork();
}

void MainScreen::CheckPageVisibility(MainScreenPage& page, bool mustBeVisible) const {
    // Refreshed for pages already displayed too, so that it follows the strip. With page 3 at rest
    // the quotient is -3, which gives page 4 a factor of 1.
    if (mustBeVisible)
        page.scrollFactor = _ui->pageStrip->AnchoredPosition().x / Pitch() + static_cast<float>(page.index);
    if (mustBeVisible && !page.IsDisplaying())
        page.BeginDisplaying();
    else if (!mustBeVisible && page.IsDisplaying())
        page.EndDisplaying();
}

void MainScreen::EndCurrentPageWork() const {
    if (_currentPage && _currentPage->IsWorking())
        _currentPage->EndWork();
}

} // namespace tallowby::game
