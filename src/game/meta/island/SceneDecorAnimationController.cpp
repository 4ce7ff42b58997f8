/*
 * Runs the effects of a decor: its upgrade and idle timelines, the shadow fade and the grade glow.
 * Assets are found by names built from the current location's scene, the decor's prefix and the
 * grade, so the decor must belong to that location. Timelines are handed to
 * `SceneTimelineController`, while the fade and the glow watch the token and the decor's life
 * themselves.
 */
#include "game/meta/island/SceneDecorAnimationController.h"

#include <fmt/format.h>

#include "game/app/assets/GameAssetsController.h"
#include "game/data/common/Text.h"
#include "game/data/library/DecorLibrary.h"
#include "game/meta/island/ClickableObjectHandler.h"
#include "game/meta/island/IslandScene.h"
#include "game/meta/island/SceneDecor.h"
#include "game/meta/island/SceneDecorController.h"
#include "game/meta/island/SceneTimelineController.h"
#include "platform/animation/Timeline.h"
#include "platform/animation/TimelineDirector.h"
#include "platform/async/FrameLoop.h"
#include "platform/async/Wait.h"
#include "platform/render/Material.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {
namespace {

constexpr float AO_FADE_SECONDS = 1.5f;
constexpr double GLOW_SECONDS = 4;

Ref<Node> MakeHidden(std::string_view templateName) {
    Ref<Node> node = GameAssetsController::Instance().ArtdesShared().Instantiate(templateName);
    node->SetActive(false);
    return node;
}

// Scene "Isle_2", prefix "Tower", grade 3 and suffix "_idle" give "isle_2_tower_grade_3_idle".
std::string AssetName(const SceneDecor& decor, int gradeLevel, std::string_view suffix = {}) {
    const std::string scene = IslandScene::GetSceneName(SceneDecorController::Instance().CurrentLocationId());
    return ToLower(fmt::format("{}_{}_grade_{}{}", scene, decor.bundlePathPrefix, gradeLevel, suffix));
}

/// A pet's timeline lies in the pet bundle for one grade, which is that many below its last.
assets::IAssetFactory& TimelineFactory(const SceneDecor& decor, int gradesBelowLast) {
    // Goes by `CurrentGrade`, so `InstantiateVars` must have run for the grade. For a pet of 5
    // grades, an upgrade (0 below) uses the pet bundle at grade 5 and an idle (1 below) at grade
    // 4. A decor without a library item uses the decors bundle.
    const auto& item = decor.LibItem();
    const bool inPetBundle = item && item->isPet && decor.CurrentGrade() == item->grades - gradesBelowLast;
    return inPetBundle ? decor.PetsFactory() : decor.DecorsFactory();
}

bool IsLoaded(const Ref<SceneDecor>& decor) {
    return decor && decor->IsLoaded();
}

} // namespace

SceneDecorAnimationController::SceneDecorAnimationController()
    : _smokeFx(MakeHidden("FX_01")), _hammerFx(MakeHidden("hammer_root")) {}

Task<> SceneDecorAnimationController::PlayUpgrade(Ref<SceneDecor> decor, int gradeLevel, CancellationToken token) {
    const auto timeline = TimelineFactory(*decor, 0).Get<Timeline>(AssetName(*decor, gradeLevel));
    co_await SceneTimelineController::PlayOnce(decor->director, timeline, token);
}

void SceneDecorAnimationController::PlayIdle(SceneDecor& decor, int gradeLevel) {
    Guarded([&] {
        for (const auto& handler : decor.FindClickableObjects())
            handler->Init();
        // Without an idle timeline the director is emptied, so that it no longer holds an
        // upgrade's last frame. If the flag is set but the asset is absent, the director is left
        // as it is.
        if (!decor.hasIdleTimeline) {
            SceneTimelineController::StopTimeline(*decor.director);
        } else if (const auto idle =
                       TimelineFactory(decor, 1).Get<Timeline>(AssetName(decor, gradeLevel, "_idle"), true)) {
            SceneTimelineController::RepairBindings(*decor.director, *idle);
            SceneTimelineController::PlayTimeline(*decor.director, idle, true);
        }
    });
}

Task<> SceneDecorAnimationController::AnimateMaterialAO(Ref<SceneDecor> decor, CancellationToken token) {
    // The decor may be unloaded while the frame passes, and its node can still exist then, so
    // `IsLoaded` tests both.
    if (co_await WasCancelled(NextFrame(token)) || !IsLoaded(decor))
        co_return;
    const Sequence fades = tween::NewSequence();
    // The fades follow one another, so three materials take 4.5 seconds. Each setter shares
    // ownership of its material, which therefore outlives a decor destroyed midway.
    for (const auto& material : decor->GetSharedMaterialsWithAO()) {
        fades.Append(tween::FromTo(0, 1, AO_FADE_SECONDS, [material](float strength) {
            material->SetFloat(SceneDecor::MAIN_TEX_AO_PARAM, strength);
        }));
    }
    co_await WasCancelled(WaitWhile([=] { return decor && fades.IsActive(); }, token));
    // When the wait is cut short, this takes the shadows to full strength rather than leaving them
    // half faded.
    fades.Complete();
}

// The glow is not made a child of the decor, where `DestroyVars` would remove it for having no
// variant tag.
Task<> SceneDecorAnimationController::InstantiateGradeGlow(Ref<SceneDecor> decor, int gradeLevel,
                                                           CancellationToken token) {
    if (co_await WasCancelled(NextFrame(token)) || !IsLoaded(decor))
        co_return;
    // Beside the decor, so that it slides and hides with the island.
    const Ref<Node> glow =
        decor->DecorsFactory().Instantiate(AssetName(*decor, gradeLevel, "_glow"), decor->GetNode().Parent());
    const double end = Time::Now() + GLOW_SECONDS;
    co_await WasCancelled(WaitWhile([=] { return decor && Time::Now() < end; }, token));
    // The glow can be gone already, destroyed along with the island.
    if (glow)
        glow->Destroy();
}

} // namespace tallowby::game
