#pragma once

#include <functional>

#include "game/app/screens/BaseScreen.h"

namespace tallowby::game {

class LoadingScreenUi;

/// The first screen. It runs the loading process, shows its progress, and then gives way to the screen that the
/// process has prepared. The static operations do nothing unless it is working.
class LoadingScreen final : public BaseScreen {
public:
    static constexpr int TOTAL_PROGRESS_WEIGHT = 8;

    explicit LoadingScreen(std::function<Task<>()> loadingProcess);

    static void AddProgress(int weight);
    /// The game library is there, so the screen can speak the player's language.
    static void OnLocalLibraryLoaded();
    /// False puts it behind the windows.
    static void SetOrder(bool isTop);
    static void BeginSpecialProgress(std::string text);
    static void SetSpecialProgress(std::string text, float progress);
    static void EndSpecialProgress();

    void OnEscapeButtonClick() override;

private:
    Task<> PerformLoadAsync(ScreenParams, CancellationToken) override;
    void PerformBeginWork() override;
    void PerformEndWork() override { _activeInstance = nullptr; }
    void PerformUnload() override;
    Task<> ProcessWorkAsync();
    /// Keeps the bar as it stands and says why the game cannot start; quitting is all that is left.
    void ShowFailure(const std::string& reason);
    static Ref<LoadingScreenUi> ActiveUi();

    static inline Ref<LoadingScreen> _activeInstance;
    std::function<Task<>()> _loadingProcess;
    Ref<LoadingScreenUi> _ui;
    int _doneProgressWeight = 0;
};

} // namespace tallowby::game
