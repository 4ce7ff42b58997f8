/*
 * Animates ropes that shorten as the model takes cells off them. Each view is a small state
 * machine: a hit on a resting rope runs a short wind-up, then a pull toward the newest target
 * length, then a settling step back to rest. Hits that arrive in between only change the target,
 * restart the pull or ask for another round, so the stages never overlap. The last hit ends in a
 * separate winding-in that gives the image back to its pool. Tweens move the body, cap and swing,
 * while the length of the mid part and the place of the tail are computed from the round's clock
 * on each update of the sequence.
 */
#include "game/level/views/elements/RopeMechView.h"

#include <cmath>

#include "game/level/Match3ScreenCore.h"
#include "game/level/board/BoardView.h"
#include "game/level/clock/M3TweenManager.h"
#include "game/level/views/elements/ElementFx.h"
#include "match3/rules/LevelRound.h"
#include "match3/rules/MechApi.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {
namespace {

constexpr float CELL = BoardView::CELL_SIZE;
/// The mid part reaches this far past the centre of the loose end's cell.
constexpr float MID_OVERHANG = 0.22f;
constexpr float TAIL_OFFSET = 0.1f;
constexpr float CELL_MOVE_TIME = 0.4f;
constexpr float STEP_TIME = 0.1f;
constexpr float WIND_UP_DROP = -0.15f;
constexpr float WIND_UP_WIDTH = 0.9f;
constexpr float PULL_LIFT = 0.25f;
constexpr float PULL_WIDTH = 1.0227f;
constexpr float SWING_BACK = -3.408f;
constexpr float SWING_OUT = 9.472f;
constexpr float CAP_WIDE = 1.0265f;
constexpr float CAP_NARROW = 0.97348f;
// What is left of it when it has wound in completely.
constexpr float DESTROYED_LENGTH = 0.75f;
constexpr float DESTROYED_TAIL_Y = -0.65f;
constexpr float DESTROY_TIME_PER_CELL = 0.225f;
constexpr float DESTROY_CAP_SCALE = 1.0972f;
constexpr float DESTROY_WIDTH = 1.2137f;
constexpr int MAX_SOUND_COPIES = 3;

float LengthFor(int cellDistance) {
    return static_cast<float>(cellDistance) * CELL + MID_OVERHANG;
}

float TailYFor(int cellDistance) {
    return TAIL_OFFSET - static_cast<float>(cellDistance) * CELL;
}

// Keeps x and y as they are, so that a rotation tween built from the result turns the node around
// z alone.
Vec3 WithZ(const Ref<Node>& node, float z) {
    Vec3 euler = node->LocalEuler();
    euler.z = z;
    return euler;
}

} // namespace

REGISTER_GFX_BLOCK(RopeMechGfx);
REGISTER_MECH_VIEW(RopeMechView, match3::MechId::ROPE);

void RopeMechGfx::Populate(const match3::LevelRound& levelRound) {
    if (!levelRound.FindMech<match3::RopeMech>())
        return;
    _elementPool.Populate(1);
    impactFx.Populate(1);
    destroyFx.Populate(1);
    frictionFx.Populate(1);
}

// Copies the cell, distance and direction and keeps no reference to the rope, which lets the view
// go on after the model has dropped it. The distance counts steps and not cells: a loose end three
// cells away from the start gives 3. The rope must have at least one cell, as the last one is read
// here.
RopeView::RopeView(const match3::Rope& rope, const match3::MechApi& api)
    : _api(api), _startPos(rope.startCell->pos),
      _targetCellDistance((rope.cells.back()->pos - rope.startCell->pos).ManhattanMagnitude()),
      _dir(match3::GridDir::FromTo(rope.startCell->pos, rope.cells.back()->pos)) {
    _view = &RopeMechGfx::Instance().GetElement(Match3ScreenCore::Layers().fig2);
    Node& display = _view->Display();
    _cap = display.Child(0);
    _body = display.Child(1);
    _mid = _body->Child(0);
    _tail = _body->Child(1);
    _swing = _tail->Child(1);
    display.SetLocalPosition(StartCellCenter());
    // The body hangs along negative y, as TailYFor shows, so a quarter turn more than the
    // direction's angle lays it along that direction.
    display.SetLocalEuler({0, 0, _dir.DegAngle() + 90});
    SetStartValues();
}

RopeView::~RopeView() {
    // The callbacks of both sequences capture this, so they must stop before the view's memory
    // goes.
    _ropeSequence.Kill();
    _ropeCapAndTileSequence.Kill();
    ReleaseAndForget(_view);
}

void RopeView::Damage(const match3::Rope& rope) {
    _targetCellDistance = (rope.cells.back()->pos - rope.startCell->pos).ManhattanMagnitude();
    RunDamage();
}

void RopeView::Destroy() {
    _isDestroyed = true;
    RunDamage();
}

void RopeView::RunDamage() {
    // The state decides what a new report may do. Damage has already stored the new distance, so a
    // stage that has yet to measure the rope needs nothing more.
    switch (_currentState) {
    case RopeState::Stable:
        // Remembers that an ordinary hit began this wind-up. If the rope is destroyed before the
        // wind-up ends, PreUpMoveRope still pulls it in to the stored distance first and only then
        // lets it go.
        if (!_isDestroyed)
            _needCompleteMove = true;
        DownMove();
        break;
    case RopeState::StartMove:
        // The pull-in that follows measures the rope then.
        break;
    // A destroyed rope isn't restarted here: the running pull finishes, and OnCompleteUpMoveRope
    // then sees the flag and starts the destruction.
    case RopeState::Move:
        if (!_isDestroyed)
            RestartUpMove();
        break;
    case RopeState::EndMove: _needStartMoveAfterEndMove = true; break;
    case RopeState::Destroy: break;
    }
}

// Undoes whatever an earlier use left on the pooled image, such as the widened body and enlarged
// cap of a destroyed rope, and sets the length without a tween.
void RopeView::SetStartValues() {
    _body->SetLocalPosition(Vec3(0));
    _body->SetLocalScale({1, 1, 0});
    _cap->SetLocalScale({1, 1, 0});
    SetMidLength(LengthFor(_targetCellDistance));
    _tail->SetLocalPosition({0, TailYFor(_targetCellDistance), 0});
    _swing->SetLocalEuler(Vec3(0));
    _currentState = RopeState::Stable;
}

void RopeView::DownMove() {
    _needStartMoveAfterEndMove = false;
    _currentState = RopeState::StartMove;
    _ropeSequence =
        M3TweenManager::GetNewSequence()
            .Insert(0, tween::LocalMoveY(_body, WIND_UP_DROP, STEP_TIME))
            .Insert(0, tween::ScaleX(_body, WIND_UP_WIDTH, STEP_TIME))
            .Insert(0, tween::LocalRotate(_swing, WithZ(_swing, _swing->LocalEuler().z + SWING_BACK), STEP_TIME))
            .RequireTarget("RopeView:DownMove")
            .OnComplete([this] {
                // The handle is emptied before the next stage starts, because that stage stores
                // its own sequence in the same field.
                _ropeSequence = {};
                PreUpMoveRope();
            });
}

void RopeView::PreUpMoveRope() {
    M3TweenManager::AddTween(tween::LocalMoveY(_body, 0, STEP_TIME).SetEase(Ease::Linear));
    // A rope destroyed from rest skips the pull by cells and goes straight from the wind-up to its
    // final winding-in.
    if (_isDestroyed && !_needCompleteMove)
        return PlayDestroyRope();
    M3TweenManager::AddTween(tween::ScaleX(_body, PULL_WIDTH, CELL_MOVE_TIME).SetEase(Ease::Linear));
    AnimateCapAndTail();
    UpMoveRope();
}

void RopeView::UpMoveRope() {
    _currentState = RopeState::Move;
    _needCompleteMove = false;
    const float target = LengthFor(_targetCellDistance);
    // The time follows from the length still to go. From distance 3 to 2 it is one cell, so 0.41
    // s; if a second hit comes halfway, 1.5 cells are left and the restarted pull takes 0.61 s.
    // The extra 0.01 keeps the duration above zero when the length is already right.
    const float duration = (MidLength() - target) / CELL * CELL_MOVE_TIME + 0.01f;
    StartLengthTracking(target, TailYFor(_targetCellDistance), duration);
    _ropeSequence = M3TweenManager::GetNewSequence()
                        .Append(tween::LocalMoveY(_body, PULL_LIFT, std::max(duration, 0.f)))
                        .SetEase(Ease::Linear)
                        .RequireTarget("RopeView:UpMoveRope")
                        .OnUpdate([this] { UpdateLength(); })
                        .OnComplete([this] { OnCompleteUpMoveRope(); });
}

// The old sequence has to stop first, or two of them would drive the body and the length together.
// The loop of cap and tail is left running, so it doesn't jump back to its beginning.
void RopeView::RestartUpMove() {
    _ropeSequence.Kill();
    UpMoveRope();
}

void RopeView::OnCompleteUpMoveRope() {
    // The loop is endless and would go on after the pull. It can stop at any step, hence the cap's
    // scale is put back by hand; the swing is turned back by EndMoveRope.
    _ropeCapAndTileSequence.Kill();
    _ropeCapAndTileSequence = {};
    _cap->SetLocalScale({1, 1, 0});
    _ropeSequence = {};
    if (_isDestroyed)
        PlayDestroyRope();
    else
        EndMoveRope();
}

void RopeView::EndMoveRope() {
    _currentState = RopeState::EndMove;
    _ropeSequence = M3TweenManager::GetNewSequence()
                        .Insert(0, tween::ScaleX(_body, 1, STEP_TIME).SetEase(Ease::Linear))
                        .Insert(0, tween::LocalMoveY(_body, 0, STEP_TIME))
                        .Insert(0, tween::LocalRotate(_swing, WithZ(_swing, 0), STEP_TIME))
                        .RequireTarget("RopeView:EndMoveRope")
                        .OnComplete([this] {
                            _ropeSequence = {};
                            // A hit during the settling step has only raised the flag. DownMove
                            // clears it and winds up again toward the distance stored by then.
                            if (_needStartMoveAfterEndMove)
                                DownMove();
                            else
                                _currentState = RopeState::Stable;
                        });
}

// One pass lasts as long as one cell of the pull: six cap steps of 1/15 s make 0.4 s, and the
// swing takes 0.2 s out and 0.2 s back. The friction effect at time 0 therefore appears about once
// a cell. The last cap scale is 1, so that the next pass starts from the resting size.
void RopeView::AnimateCapAndTail() {
    constexpr float CAP_STEP = 1.f / 15;
    constexpr float CAP_SCALES[] = {CAP_WIDE, CAP_NARROW, CAP_WIDE, CAP_NARROW, CAP_WIDE, 1};
    _ropeCapAndTileSequence.Kill();
    Sequence loop = M3TweenManager::GetNewSequence();
    for (int step = 0; step < static_cast<int>(std::size(CAP_SCALES)); ++step) {
        const float scale = CAP_SCALES[step];
        loop.Insert(static_cast<float>(step) * CAP_STEP, tween::Scale(_cap, Vec3(scale, scale, 0), CAP_STEP));
    }
    loop.Insert(0, tween::LocalRotate(_swing, WithZ(_swing, SWING_OUT), CELL_MOVE_TIME / 2).SetEase(Ease::Linear))
        .Insert(CELL_MOVE_TIME / 2,
                tween::LocalRotate(_swing, WithZ(_swing, SWING_BACK), CELL_MOVE_TIME / 2).SetEase(Ease::Linear))
        .InsertCallback(0, [this] { ShowFriction(); })
        .SetLoops(ENDLESS)
        .RequireTarget("RopeView:AnimateCapAndTail");
    _ropeCapAndTileSequence = loop;
}

void RopeView::PlayDestroyRope() {
    _currentState = RopeState::Destroy;
    // Zero or less when the mid part is already as short as the remainder. At distance 0 its
    // length is 0.22, below 0.75, so no sequence is built and the rope ends at once.
    const float duration = (MidLength() - DESTROYED_LENGTH) / CELL * DESTROY_TIME_PER_CELL;
    ShowFriction();
    if (duration <= 0) {
        // A rope of one cell has nothing left to wind in.
        PlayElementFx(RopeMechGfx::Instance().impactFx, StartCellCenter());
        return OnCompleteDestroyRope();
    }
    StartLengthTracking(DESTROYED_LENGTH, DESTROYED_TAIL_Y, duration);
    _ropeSequence = M3TweenManager::GetNewSequence()
                        .Insert(0, tween::LocalMoveY(_body, PULL_LIFT, duration))
                        .Insert(0, tween::Scale(_cap, Vec3(DESTROY_CAP_SCALE, DESTROY_CAP_SCALE, 0), duration))
                        .Insert(0, tween::ScaleX(_body, DESTROY_WIDTH, duration).SetEase(Ease::Linear))
                        .InsertCallback(duration * 2 / 3,
                                        [this] { PlayElementFx(RopeMechGfx::Instance().impactFx, StartCellCenter()); })
                        .SetEase(Ease::Linear)
                        .RequireTarget("RopeView:PlayDestroyRope")
                        .OnUpdate([this] { UpdateLength(); })
                        .OnComplete([this] { OnCompleteDestroyRope(); });
}

void RopeView::OnCompleteDestroyRope() {
    PlayElementFx(RopeMechGfx::Instance().destroyFx, StartCellCenter());
    _ropeSequence = {};
    // Giving up the pointer is what makes IsOver true, and OnRopeDestroyed can then discard the
    // view.
    ReleaseAndForget(_view);
}

// Starts from the length and tail place shown at this moment, not from those of a whole cell, so a
// restarted pull goes on without a jump. Both distances are positive for a shortening rope: the
// length falls while the tail's y rises toward the knot.
void RopeView::StartLengthTracking(float targetLength, float targetTailY, float duration) {
    const float startLength = MidLength();
    const float tailStartY = _tail->LocalPosition().y;
    _track = {.startTime = _api.LevelRoundPassedTime(),
              .startLength = startLength,
              .distance = startLength - targetLength,
              .tailStartY = tailStartY,
              .tailDistance = std::abs(tailStartY - targetTailY),
              .duration = duration};
}

void RopeView::UpdateLength() {
    if (_track.duration <= 0)
        return;
    // The round's clock counts milliseconds, and the track's duration is in seconds. With a
    // duration of 0.41, 205 ms give 0.205, so half the distance has been covered.
    const float passed = static_cast<float>(_api.LevelRoundPassedTime() - _track.startTime) / 1000;
    SetMidLength(_track.startLength - passed * _track.distance / _track.duration);
    const Vec3 tail = _tail->LocalPosition();
    _tail->SetLocalPosition({tail.x, _track.tailStartY + passed * _track.tailDistance / _track.duration, 0});
}

// The size is optional, and a renderer without one counts as length 0.
float RopeView::MidLength() const {
    const auto renderer = _mid->Get<SpriteRenderer>();
    return renderer->size ? renderer->size->y : 0;
}

void RopeView::SetMidLength(float length) const {
    _mid->Get<SpriteRenderer>()->size = Vec2(CELL, std::max(length, 0.f));
}

void RopeView::ShowFriction() const {
    const float angle = _dir.DegAngle();
    // Tests run from the largest angle down, so the first match wins: 180 fails the test for 270
    // and takes the second pair. Angles are expected from 0 up to but not including 360.
    const Vec2 offset = angle >= 270   ? Vec2(0.5f, -0.1f)
                        : angle >= 180 ? Vec2(-0.1f, 0.1f)
                        : angle >= 90  ? Vec2(0.5f, 1.1f)
                                       : Vec2(1.0f, 1.1f);
    M3GfxAnimation& fx = RopeMechGfx::Instance().frictionFx.GetInstance(
        Match3ScreenCore::Layers().explosion.fx, BoardView::GetLocalPosition(_startPos, offset.x, offset.y));
    fx.Display().SetLocalEuler({0, 0, angle + 90});
    fx.PlayOnceAndRelease();
}

Vec3 RopeView::StartCellCenter() const {
    return BoardView::GetCellCenter(_startPos);
}

void RopeMechView::PerformLoad() {
    _mech->listener = this;
    for (const match3::Rope* rope : _mech->Ropes())
        _rulerViewsByModel[rope] = std::make_unique<RopeView>(*rope, *_mech->api);
}

void RopeMechView::PerformClear() {
    _rulerViewsByModel.clear();
    _destroyedViews.clear();
    _mech->listener = nullptr;
}

void RopeMechView::OnRopeDamaged(const match3::Rope& rope) {
    if (const auto found = _rulerViewsByModel.find(&rope); found != _rulerViewsByModel.end())
        found->second->Damage(rope);
    PlayElementSound(SoundNames::M3RopeHit, MAX_SOUND_COPIES);
}

void RopeMechView::OnRopeDestroyed(const match3::Rope& rope) {
    const auto found = _rulerViewsByModel.find(&rope);
    if (found != _rulerViewsByModel.end()) {
        // Clears out the views that have finished before another is added. The last finished ones
        // stay until the next destruction or PerformClear.
        std::erase_if(_destroyedViews, [](const auto& view) { return view->IsOver(); });
        found->second->Destroy();
        // The view must live on while it winds in, since its destructor would kill the sequence.
        // It is moved out before the erase, which destroys what the entry still holds.
        _destroyedViews.push_back(std::move(found->second));
        _rulerViewsByModel.erase(found);
    }
    PlayElementSound(SoundNames::M3RopeDamage, MAX_SOUND_COPIES);
}

} // namespace tallowby::game
