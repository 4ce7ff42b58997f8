/*
 * Flies half a rocket along each wave of a line and, if a ship stops the wave, ends that flight
 * early. Each flight has an entry in _flyStructs, which leaves the list when the flight completes
 * or is stopped. Whichever of the two happens takes over the duty to release the animation, so it
 * goes back once.
 */
#include "game/level/views/boosters/LineBoostTileMechViewHelper.h"

#include "game/level/Match3ScreenCore.h"
#include "game/level/board/BoardView.h"
#include "game/level/clock/M3TimeLineScheduler.h"
#include "game/level/clock/M3TweenManager.h"
#include "game/level/views/boosters/BoostTileMechGfx.h"
#include "game/level/views/boosters/BoosterFx.h"
#include "match3/boosters/effects/LineSubEffect.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {
namespace {

using match3::GridDir;

// A little faster than the model's wave, so that the rocket is always ahead of its hits.
constexpr float FLIGHT_DISTANCE = 40;
constexpr float FLIGHT_TIME = 1.38f;

constexpr float TRAIL_FLATTEN_TIME = 0.25f;
constexpr float STOPPED_LIFETIME = 0.3f;

// One row per wave direction: which half to draw, how to turn it and where it flies. An upward
// wave takes the right half turned by 90 degrees, starts 0.27 of a row off and moves along
// positive y.
struct HalfRocket {
    GridDir waveDir;
    bool isRightHalf;
    float rotation;
    // Where it starts, in cells from the wave's start.
    float deltaRow;
    float deltaCol;
    Vec3 heading;
};

// The two horizontal halves each draw the other's wave, which looks the same: only upward waves are ever stopped.
constexpr HalfRocket HALF_ROCKETS[] = {
    {GridDir::LEFT, true, 0, -0.01f, -0.27f, {1, 0, 0}},
    {GridDir::RIGHT, false, 0, 0.02f, 0.25f, {-1, 0, 0}},
    {GridDir::UP, true, 90, 0.27f, -0.01f, {0, 1, 0}},
    {GridDir::DOWN, false, 90, -0.25f, 0.02f, {0, -1, 0}},
};

} // namespace

void LineBoostTileMechViewHelper::ShowLineSubWaveFx(const match3::LineSubEffect& wave) {
    // The result is used without a check, so the table must have a row for every direction that a
    // wave can take.
    const HalfRocket& half = *std::ranges::find(HALF_ROCKETS, wave.dir, &HalfRocket::waveDir);
    M3GfxAnimation* const fx =
        &BoostTileMechGfx::Instance().GetLineTileHalfFx(half.isRightHalf, Match3ScreenCore::Layers().explosion.fx);
    const Vec3 start = BoardView::GetLocalPosition(wave.startPoint, half.deltaRow, half.deltaCol);
    fx->Display().SetLocalEuler({0, 0, half.rotation});
    fx->Display().SetLocalPosition(start);
    fx->PlayOnce();

    const Tween flight = tween::LocalMove(fx->Display(), start + half.heading * FLIGHT_DISTANCE, FLIGHT_TIME);
    // The callback holds this helper, which must therefore outlive its running flights. The entry
    // goes before the release, so that the list does not name an animation that the pool may hand
    // to another wave.
    M3TweenManager::AddTween(flight).SetEase(Ease::Linear).OnComplete([this, fx] {
        Forget(fx);
        fx->Release();
    });
    _flyStructs.push_back({flight, fx, &wave});
}

// Searches from the back to find the newest entry for the wave. If the rocket has already finished
// its flight there is none, and nothing is shown.
void LineBoostTileMechViewHelper::OnStopByShip(const match3::LineSubEffect& wave) {
    const auto newest = std::ranges::find(_flyStructs.rbegin(), _flyStructs.rend(), &wave, &FlyStruct::wave);
    if (newest == _flyStructs.rend())
        return;
    // Copied out first, because Forget erases the entry that the iterator points to.
    M3GfxAnimation* const fx = newest->fx;
    // The flight must not complete after this, or its callback would release the animation a
    // second time, besides the action below.
    newest->tween.Kill();
    Forget(fx);

    const Node& rocket = fx->Display();
    rocket.Child(0)->SetActive(false);
    rocket.Child(1)->SetActive(false);
    PlayBoardFx(BoostTileMechGfx::Instance().jetSeaBattleHitFx, rocket.LocalPosition());
    // Two of the rocket's parts vanish at once, while the third is squashed to zero height over
    // 0.25 s. The release comes at 0.3 s, which leaves time for that.
    const Tween flatten = M3TweenManager::AddTween(tween::Scale(rocket.Child(2), Vec3(1, 0, 0), TRAIL_FLATTEN_TIME));
    M3TimeLineScheduler::AddAction(STOPPED_LIFETIME, [fx, flatten] {
        flatten.Kill();
        fx->Release();
    });
}

// Matches by animation and not by wave, since a reused wave may have two entries and only one of
// them is to go.
void LineBoostTileMechViewHelper::Forget(const M3GfxAnimation* fx) {
    std::erase_if(_flyStructs, [fx](const FlyStruct& entry) { return entry.fx == fx; });
}

} // namespace tallowby::game
