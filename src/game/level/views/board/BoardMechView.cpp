/*
 * Lays out the board's background and shakes the whole board on request. Loading turns the enabled
 * cells into one background piece per grid node. Shake requests go through `_currentShake`: the
 * first one schedules a start, later ones may only replace the stored values, and the scheduled
 * start reads whatever is stored by then.
 */
#include "game/level/views/board/BoardMechView.h"

#include <deque>
#include <numbers>

#include "game/level/Match3ScreenCore.h"
#include "game/level/board/BoardView.h"
#include "game/level/clock/M3TimeLineScheduler.h"
#include "game/level/clock/M3TweenManager.h"
#include "game/level/gfx/M3Gfx.h"
#include "match3/core/grid/ViewsDotCoder.h"
#include "platform/core/Random.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {
namespace {

/// Just long enough to wait for the frame's other requests.
constexpr float SHAKE_DELAY = 0.001f;
constexpr float SECONDS_PER_SWING = 0.06f;
constexpr float SWING_DECAY = 0.95f;

/// A piece for each way in which the four cells around a node can be on or off the board.
class BoardMechGfx final : public MechGfx<BoardMechGfx> {
public:
    BoardMechGfx() {
        constexpr int LAST_NODE_CODE = 15;
        // Code 0 has no prefab, so the pool of a code sits at index `code - 1`: code 15 is at
        // index 14.
        for (int code = 1; code <= LAST_NODE_CODE; ++code)
            _pools.emplace_back(GetPrefab("Board_Bg" + std::to_string(code)));
    }

    void PlaceElement(int nodeCode, const Ref<Node>& parent, Vec3 position) {
        _pools.at(nodeCode - 1).GetInstance(parent, position);
    }

private:
    std::deque<M3GfxImagePool> _pools;
};

/// Swings to roughly opposite sides, ending at rest.
std::vector<Vec3> ShakePath(float amplitude, float duration) {
    constexpr float PI = std::numbers::pi_v<float>;
    Random& random = Random::Shared();
    // One point per swing, less one for the rest point added at the end. A duration of 0.5 gives 8
    // - 1 = 7 swings and the rest; 0.1 is raised from 1 to the minimum of 2, so one swing remains.
    std::vector<Vec3> points(std::max(static_cast<int>(duration / SECONDS_PER_SWING), 2) - 1);
    float angle = random.Range(0.0f, 2.0f) * PI;
    for (Vec3& point : points) {
        point = amplitude * Vec3(std::cos(angle), std::sin(angle), 0);
        // Turns by 108 to 252 degrees, that is 180 give or take 72, so that successive swings
        // cross the centre without retracing one line.
        angle += random.Range(0.6f, 1.4f) * PI;
        amplitude *= SWING_DECAY;
    }
    points.emplace_back(0);
    return points;
}

Ref<Node> ShakenNode() {
    return Match3ScreenCore::Layers().back->Parent();
}

} // namespace

REGISTER_GFX_BLOCK(BoardMechGfx);
REGISTER_MECH_VIEW(BoardMechView, match3::MechId::BOARD);

void BoardMechView::TriggerShake(float strength, float duration) {
    const Shake shake{strength, duration};
    // Strength is compared first, then duration. Against a pending or running {5, 0.3}, {5, 0.2}
    // and {4, 9} are dropped, while {5, 0.4} and {6, 0.1} take over. Once nothing is pending or
    // running, the stored shake no longer counts.
    if ((_shakeIsScheduled || _shakeTween.IsActive()) && shake <= _currentShake)
        return;
    _currentShake = shake;
    // An action that is already scheduled will pick up the new values, so a second one is not
    // added.
    if (!std::exchange(_shakeIsScheduled, true))
        M3TimeLineScheduler::AddAction(SHAKE_DELAY, [this] { StartScheduledShake(); });
}

void BoardMechView::PerformLoad() {
    std::vector<match3::GridCell> enabledCells;
    for (const match3::BoardCell* cell : _mech->enabledCells)
        enabledCells.push_back(cell->pos);
    // A node that gets code 0 is given no piece.
    for (const match3::GridNode node : _mech->area.Nodes())
        if (const int code = match3::ViewsDotCoder::GetDotCodeInArea(enabledCells, node))
            BoardMechGfx::Instance().PlaceElement(code, Match3ScreenCore::Layers().back,
                                                  BoardView::GetLocalPosition(node));
}

void BoardMechView::PerformClear() {
    // Leaves the board at rest for the next round.
    _shakeTween.Complete();
}

void BoardMechView::StartScheduledShake() {
    // Cleared first, so that a request made from now on schedules a start of its own. The old
    // tween is killed because two would move the same node at once.
    _shakeIsScheduled = false;
    _shakeTween.Kill();
    const auto [strength, duration] = _currentShake;
    _shakeTween = M3TweenManager::AddTween(
        tween::LocalPath(ShakenNode(), ShakePath(strength, duration), duration, PathType::CatmullRom)
            .SetEase(Ease::Linear));
}

} // namespace tallowby::game
