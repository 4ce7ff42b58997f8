#pragma once

#include <vector>

#include "game/app/screens/ScreenParams.h"

namespace tallowby::game {

class IslandScene;

/// A screen's way to show an island through the game camera. While it has none, all but `LoadAsync` do nothing.
class IslandViewer {
public:
    /// In world units: the width of a portrait view, and so how far the camera slides for one page.
    static constexpr float VIEW_WIDTH = 15;

    /// Afterwards `IsLoaded` is false if a bundle was unavailable or the load was cancelled. Await it: the viewer must
    /// outlive the task.
    Task<> LoadAsync(int locationId, std::vector<DecorLoadData> decors, CancellationToken token);
    void Unload();
    bool IsLoaded() const { return static_cast<bool>(_scene); }
    Ref<IslandScene> Scene() const { return _scene; }

    /// Shows or hides the island and the game camera. Showing it also calls `SetupCamera`.
    void SetActive(bool isActive) const;
    /// Puts the game camera on the scene's pose, and fits its view to the screen.
    void SetupCamera() const;
    /// Slides the island by that many pages to the right.
    void SetCameraScroll(float value) const;

    /// Builds every decor's first grade, all at once.
    Task<> PlayFirstGrade(CancellationToken token) const;
    /// Gives every decor its full shadows and its idle animations. The island must not be hidden.
    void PlayIdle() const;
    /// Starts the location's preview animation.
    void PlayPreview(CancellationToken token) const;

    /// In world units: how much lower than its pose puts it the island shows, to leave room above it.
    float lowering = 0;

private:
    Ref<IslandScene> _scene;
    int _locationId = 0;
};

} // namespace tallowby::game
