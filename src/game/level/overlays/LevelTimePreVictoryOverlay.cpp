/*
 * Flies a copy of the goal icon to the middle of the screen, shows the win text and a label, and
 * on a tap sends the icon off and calls back. `Show` clears what an earlier run left, puts the
 * parts in their starting state and plays the entry under a lock. The entry's completion swaps the
 * lock for `_canHide`, which lets one click through to `Hide`. `Hide` plays the exit, and its
 * completion cleans up before it runs the callback.
 */
#include "game/level/overlays/LevelTimePreVictoryOverlay.h"

#include "game/data/library/LevelLibItems.h"
#include "game/level/TimeLevelArt.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "services/logging/DebugTweenShortcutExtensions.h"

namespace tallowby::game {

REGISTER_COMPONENT(LevelTimePreVictoryOverlay);

namespace {

constexpr float FLIGHT_DURATION = 0.4f;
constexpr Vec2 PRESENTED_SIZE{512, 512};

// Quadratic Bezier: `p0` at t = 0, `p2` at t = 1, and `p1` pulls the curve without lying on it.
Vec3 CalculateBezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2) {
    const float u = 1 - t;
    return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

Tween Linear(const Tween& tween) {
    return tween.SetEase(Ease::Linear);
}

} // namespace

void LevelTimePreVictoryOverlay::Show(const LibPtr<LevelTimeLibItem>& level, Node& goalIcon,
                                      std::function<void()> onDone) {
    // Ends an earlier show and its icon load, so neither can touch the parts that are about to be
    // reset.
    Dispose();
    _lock.emplace();
    GetNode().SetActive(true);
    Prepare(level, goalIcon);
    ShowAnim();
    _onDone = std::move(onDone);
}

void LevelTimePreVictoryOverlay::Dispose() {
    _sequence.Kill();
    _iconLoad.Cancel();
    _lock.reset();
    _canHide = false;
}

// The corner shares its height with the start and its x with the end, which makes the path set off
// level. From (0, 0) to (100, 100) the corner is (100, 0), the first inner point (36, 4) and the
// last (96, 64). Inner points keep the z of `start`; the last point is `end` itself.
std::vector<Vec3> LevelTimePreVictoryOverlay::GetFlyPath(Vec3 start, Vec3 end) {
    constexpr int STEPS = 5;
    const Vec3 corner(end.x, start.y, start.z);
    std::vector<Vec3> path{start};
    for (int i = 1; i < STEPS; ++i)
        path.emplace_back(Vec2(CalculateBezierPoint(static_cast<float>(i) / STEPS, start, corner, end)), start.z);
    path.push_back(end);
    return path;
}

void LevelTimePreVictoryOverlay::Bind(Fields& fields) {
    fields("hider", _hider)("condition", _condition)("conditionIcon", _conditionIcon);
    fields("conditionCenterPoint", _conditionCenterPoint)("conditionEndMovePoint", _conditionEndMovePoint);
    fields("continueLabel", _continueLabel)("winDescription", _winDescription);
}

void LevelTimePreVictoryOverlay::OnClick(const PointerEvent&) {
    // Taking the flag as it is read lets one tap through: a second one during the exit finds false
    // and does not start `Hide` again.
    if (std::exchange(_canHide, false))
        Hide();
}

void LevelTimePreVictoryOverlay::Prepare(const LibPtr<LevelTimeLibItem>& level, Node& goalIcon) {
    // A new source for this show, as `Dispose` has cancelled the one before.
    _iconLoad = CancellationSource();
    LoadIcon(level, _iconLoad.Token()).Forget();

    // The exit leaves it at 0.4.
    _condition->SetLocalScale(1);
    // Size and position are taken over before the goal icon goes off, so the copy appears exactly
    // in its place.
    _condition->SetSize(goalIcon.Size());
    _condition->SetPosition(goalIcon.Position());
    goalIcon.SetActive(false);

    _hider->color.a = 0;
    _continueLabel->SetLocalScale(0);
    _winDescription->GetNode().SetLocalScale(0);
    _winDescription->SetText(level->winDescription);
}

// Nobody waits for this task: the flight starts at once, and the sprite is set whenever the load
// finishes.
Task<> LevelTimePreVictoryOverlay::LoadIcon(LibPtr<LevelTimeLibItem> level, CancellationToken token) {
    _conditionIcon->sprite = co_await LoadTimeLevelSprite(std::move(level), "goal_icon", true, std::move(token));
}

void LevelTimePreVictoryOverlay::ShowAnim() {
    const std::string info = "LevelTimePreVictoryOverlay:ShowAnim";
    // Relies on `Prepare` having moved `_condition` onto the goal icon, since the path starts from
    // there.
    const auto path = GetFlyPath(_condition->Position(), _conditionCenterPoint->Position());
    _sequence = tween::NewSequence()
                    .Insert(0, guarded::Path(_condition, info, path, FLIGHT_DURATION, PathType::CatmullRom))
                    .Insert(0, Linear(guarded::SizeDelta(_condition, info, PRESENTED_SIZE, FLIGHT_DURATION)))
                    .Insert(0, Linear(guarded::Fade(_hider, info, 0.8f, FLIGHT_DURATION)))
                    .Insert(0.2f, Linear(guarded::Scale(_winDescription->GetNode(), info + "2", 1, 0.3f)))
                    .Insert(0.4f, Linear(guarded::Scale(_continueLabel, info + "2", 1.1f, 0.3f)))
                    .Insert(0.8f, Linear(guarded::Scale(_continueLabel, info + "3", 1, 0.2f)))
                    .SetTarget(this)
                    .OnComplete([this] {
                        // Reached after 1 s, when the label has settled from 1.1 to 1. The lock
                        // must go, or the tap that is now awaited could not arrive.
                        _lock.reset();
                        _canHide = true;
                    });
}

void LevelTimePreVictoryOverlay::Hide() {
    const std::string info = "LevelTimePreVictoryOverlay:Hide";
    // The marker's position is in world space while `LocalMove` works in the parent's, hence the
    // conversion.
    const Vec3 end = _condition->Parent()->WorldToLocal(_conditionEndMovePoint->Position());
    _sequence = tween::NewSequence()
                    .Insert(0, Linear(guarded::LocalMove(_condition, info, end, FLIGHT_DURATION)))
                    .Insert(0, Linear(guarded::Scale(_condition, info + "1", 0.4f, FLIGHT_DURATION)))
                    .Insert(0, Linear(guarded::Fade(_hider, info, 0, 0.2f)))
                    .Insert(0, Linear(guarded::Scale(_continueLabel, info + "2", 0, 0.2f)))
                    .Insert(0, Linear(guarded::Scale(_winDescription->GetNode(), info + "2", 0, 0.2f)))
                    .SetTarget(this)
                    .OnComplete([this] {
                        GetNode().SetActive(false);
                        Dispose();
                        // The member is emptied before the call, so a callback that calls `Show`
                        // again can store its own `onDone` without losing it.
                        if (const auto onDone = std::exchange(_onDone, {}))
                            onDone();
                    });
}

} // namespace tallowby::game
