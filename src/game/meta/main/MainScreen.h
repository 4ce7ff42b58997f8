#pragma once

#include <vector>

#include "game/app/screens/BaseScreen.h"
#include "game/meta/main/MainScreenScrollHelper.h"

namespace tallowby::game {

class GameButton;
class IslandMainScreenPage;
class JourneyMainScreenPage;
class MainScreenBottomPanel;
class MainScreenPage;
class MainScreenPageDivider;
class MainScreenUi;

/// The hub between levels: a strip of pages above a bar of tabs. Every visit opens on the island page.
/// Loaded with `MainScreenParamsForLoad`. See docs/main-screen.md.
class MainScreen final : public BaseScreen {
public:
    MainScreen();

    /// Empty until the screen has first been switched to.
    static Ref<MainScreen> CurrentInstance() { return _currentInstance; }
    /// For whatever changes the player's money over the island page. Does nothing on any other screen.
    static void UpdateCurrencyIfCurrent();

    /// The page that the strip is at or moving to; null between visits.
    MainScreenPage* CurrentPage() const { return _currentPage; }
    JourneyMainScreenPage& JourneyPage() const { return *_journeyPage; }
    IslandMainScreenPage& IslandPage() const { return *_islandPage; }
    // Both throw between visits.
    MainScreenBottomPanel& BottomPanel() const;
    Ref<GameButton> GetPlayM3Button() const;

    /// Slides to the page, unless it is the current one.
    void SwitchPage(MainScreenPage& targetPage);
    void SwitchToIslandPage();
    /// Shows or hides the mark on every tab.
    void UpdateReminders() const;

    void OnEscapeButtonClick() override;

    /// Set by whoever is about to leave for a screen with music of its own.
    bool needStopMusicOnEndWork = false;

private:
    friend class MainScreenScrollHelper;

    Task<> PerformLoadAsync(ScreenParams params, CancellationToken token) override;
    void PerformBeginDisplaying() override;
    void PerformBeginWork() override;
    void PerformLockNonUiInteractions() override;
    void PerformUnlockNonUiInteractions() override;
    void PerformEndWork() override;
    void PerformEndDisplaying() override;
    void PerformUnload() override;
    void PerformDispose() override { _currentInstance = nullptr; }

    Task<> LoadPages(CancellationToken token);
    void LoadDividers();
    static Task<> PrefetchLevel(CancellationToken token);

    void MoveTo(MainScreenPage& page, bool instant);
    void OnPageStripDragBegin() const { EndCurrentPageWork(); }
    void OnPageStripScrollUpdate() const;
    void OnPageStripScrollComplete() const;
    void CheckPageVisibility(MainScreenPage& page, bool mustBeVisible) const;
    void EndCurrentPageWork() const;
    /// From one page to the next, in canvas units.
    float Pitch() const { return _baseWidth + _dividerWidth; }

    static inline Ref<MainScreen> _currentInstance;

    std::shared_ptr<JourneyMainScreenPage> _journeyPage;
    std::shared_ptr<IslandMainScreenPage> _islandPage;
    /// In strip order. The first and the last only show while the strip is pulled past its end.
    std::vector<std::shared_ptr<MainScreenPage>> _pages;
    MainScreenPage* _currentPage = nullptr;
    std::vector<Ref<MainScreenPageDivider>> _pageDividers;
    MainScreenScrollHelper _scrollHelper{*this};
    Ref<MainScreenUi> _ui;
    float _baseWidth;
    float _dividerWidth = 0;
};

} // namespace tallowby::game
