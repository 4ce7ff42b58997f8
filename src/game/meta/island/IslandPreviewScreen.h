#pragma once

#include "game/app/screens/BaseScreen.h"
#include "game/meta/island/IslandViewer.h"

namespace tallowby::game {

class IslandPreviewScreenUi;

/// Lets the player revisit a finished island from the journey page. Loaded with `IslandPreviewParamsForLoad`.
class IslandPreviewScreen final : public BaseScreen {
public:
    IslandPreviewScreen();

    void OnEscapeButtonClick() override { OnExitButtonClick(); }

private:
    Task<> PerformLoadAsync(ScreenParams params, CancellationToken token) override;
    void PerformBeginDisplaying() override;
    void PerformBeginWork() override;
    void PerformEndWork() override;
    void PerformEndDisplaying() override;
    void PerformUnload() override;

    static void OnExitButtonClick();

    Ref<IslandPreviewScreenUi> _ui;
    IslandViewer _viewer;
    CancellationSource _visit;
};

} // namespace tallowby::game
