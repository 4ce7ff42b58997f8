/*
 * Fetches a location's preview timeline and star effect from its decors bundle, and runs the
 * timeline on a director added to the scene's node.
 */
#include "game/meta/island/LocationAnimationController.h"

#include "game/app/assets/GameAssetsController.h"
#include "game/data/common/Text.h"
#include "game/data/library/LocationLibrary.h"
#include "game/meta/island/IslandScene.h"
#include "game/meta/island/SceneDecorController.h"
#include "game/meta/island/SceneTimelineController.h"
#include "platform/animation/Timeline.h"
#include "platform/animation/TimelineDirector.h"
#include "platform/scene/Node.h"

namespace tallowby::game {

Task<> LocationAnimationController::PlayIslandPreview(Ref<IslandScene> scene, LibPtr<LocationLibItem> location,
                                                      CancellationToken token) {
    const auto factory =
        co_await GameAssetsController::Instance().GetAssetFactoryAsync(location->DecorsBundle(), false, token);
    // The scene can be destroyed while the bundle loads, so it is tested here, before anything
    // touches it.
    if (token.IsCancelled() || !scene)
        co_return;

    // The bundle belongs to `location` but the name to the current location, so the two must
    // agree: a scene named "Isle_2" needs the timeline "isle_2_preview".
    const std::string sceneName = IslandScene::GetSceneName(SceneDecorController::Instance().CurrentLocationId());
    const auto timeline = factory->Get<Timeline>(ToLower(sceneName + "_preview"));
    // Inside the scene, so that it goes when that does.
    factory->Instantiate("VFX_Star", scene->roomsRoot);
    co_await SceneTimelineController::PlayOnce(scene->GetNode().Add<TimelineDirector>(), timeline, token);
}

} // namespace tallowby::game
