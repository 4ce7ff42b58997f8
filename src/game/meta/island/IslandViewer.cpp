/*
 * Loads an island's art scene, aims the shared game camera at it and starts its animations.
 * LoadAsync obtains the scene and Unload gives it back; in between, SetActive shows it and places
 * the camera. Without a scene the other methods do nothing. For that reason SetActive(false) has
 * to precede Unload, or the game camera is left switched on.
 */
#include "game/meta/island/IslandViewer.h"

#include <algorithm>
#include <cmath>

#include "game/app/AppContent.h"
#include "game/data/library/LocationLibrary.h"
#include "game/meta/island/IslandScene.h"
#include "game/meta/island/LocationAnimationController.h"
#include "game/meta/island/LocationArtSceneStorage.h"
#include "game/meta/island/SceneDecor.h"
#include "game/meta/island/SceneDecorAnimationController.h"
#include "platform/async/Wait.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"

namespace tallowby::game {
namespace {

/// A screen too wide to show this much at `VIEW_WIDTH` shows more sea to either side instead.
constexpr float MIN_VIEW_HEIGHT = 25;

Camera& GameCamera() {
    return *AppContent::Instance().cameras.game;
}

} // namespace

Task<> IslandViewer::LoadAsync(int locationId, std::vector<DecorLoadData> decors, CancellationToken token) {
    // Kept because Unload returns the scene to the storage by this id.
    _locationId = locationId;
    _scene = co_await LocationArtSceneStorage::Instance().GetArtScene(locationId, std::move(decors), token);
}

void IslandViewer::Unload() {
    // Clearing `_scene` in the same step makes a second Unload harmless, and one without a loaded
    // scene too.
    if (std::exchange(_scene, nullptr))
        LocationArtSceneStorage::Instance().UnloadArtScene(_locationId);
}

void IslandViewer::SetActive(bool isActive) const {
    if (!_scene)
        return;
    GameCamera().GetNode().SetActive(isActive);
    _scene->roomsRoot->SetActive(isActive);
    if (isActive)
        SetupCamera();
}

void IslandViewer::SetupCamera() const {
    if (!_scene)
        return;
    const Node& pose = *_scene->cameraDirection;
    Camera& camera = GameCamera();
    camera.GetNode().SetRotation(pose.Rotation());
    camera.GetNode().SetPosition(pose.Position() + pose.Up() * lowering);

    // An island stands on the world's origin.
    const float viewHeight = std::max(VIEW_WIDTH / camera.Aspect(), MIN_VIEW_HEIGHT);
    camera.orthographic = false;
    // The angle that fits `viewHeight` at the distance of the origin: a height of 25 seen from 25
    // away gives 2 * atan(0.5), about 53 degrees.
    camera.fieldOfView = glm::degrees(2 * std::atan2(viewHeight / 2, glm::length(pose.Position())));
}

// `value` is a share of VIEW_WIDTH: 0 is the place SetupCamera chose, and 0.5 moves the camera
// half a width to the left. Rotation and field of view are not touched, so SetupCamera must have
// run before.
void IslandViewer::SetCameraScroll(float value) const {
    if (!_scene)
        return;
    const Node& pose = *_scene->cameraDirection;
    GameCamera().GetNode().SetPosition(pose.Position() + pose.Up() * lowering - pose.Right() * (value * VIEW_WIDTH));
}

// Gathers one upgrade to grade 1 per decor; the returned task completes when all of them have.
Task<> IslandViewer::PlayFirstGrade(CancellationToken token) const {
    if (!_scene)
        return {};
    std::vector<Task<>> upgrades;
    for (const Ref<SceneDecor>& decor : _scene->decors)
        upgrades.push_back(SceneDecorAnimationController::PlayUpgrade(decor, 1, token));
    return WhenAll(std::move(upgrades));
}

void IslandViewer::PlayIdle() const {
    if (!_scene)
        return;
    for (const Ref<SceneDecor>& decor : _scene->decors) {
        // Sets the parameter to its full value of 1 before each decor idles at the grade it has
        // now.
        for (const auto& material : decor->GetSharedMaterialsWithAO())
            material->SetFloat(SceneDecor::MAIN_TEX_AO_PARAM, 1);
        SceneDecorAnimationController::PlayIdle(*decor, decor->CurrentGrade());
    }
}

void IslandViewer::PlayPreview(CancellationToken token) const {
    if (_scene) {
        const auto location = LocationLibrary::Instance().GetItem(_locationId);
        // Nobody awaits the animation, so the token is the caller's means of stopping it.
        LocationAnimationController::PlayIslandPreview(_scene, location, std::move(token)).Forget();
    }
}

} // namespace tallowby::game
