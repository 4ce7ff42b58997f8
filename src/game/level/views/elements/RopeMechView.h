#pragma once

#include <map>
#include <memory>
#include <vector>

#include "game/level/gfx/M3Gfx.h"
#include "game/level/views/MechView.h"
#include "match3/elements/rope/RopeMech.h"
#include "platform/tween/Tween.h"

namespace tallowby::game {

/// The rope and the effects of its winding in.
class RopeMechGfx final : public MechGfx<RopeMechGfx> {
public:
    void Populate(const match3::LevelRound& levelRound) override;

    M3GfxImage& GetElement(const Ref<Node>& parent) { return _elementPool.GetInstance(parent); }

    ByActivationM3GfxAnimationPool impactFx{GetPrefab("Rope_Impact"), 1.5f};
    ByActivationM3GfxAnimationPool destroyFx{GetPrefab("Rope_destroy"), 0.8f};
    ByActivationM3GfxAnimationPool frictionFx{GetPrefab("Rope_friction"), 2};

private:
    M3GfxImagePool _elementPool{GetPrefab("Rope_Element")};
};

/// One rope: a knot at its start cell and a body out to its loose end. Each hit winds it in by a cell, 0.4 s a
/// cell; the last winds it in completely.
class RopeView {
public:
    RopeView(const match3::Rope& rope, const match3::MechApi& api);
    RopeView(const RopeView&) = delete;
    RopeView& operator=(const RopeView&) = delete;
    /// Stops where it stands, and gives the rope back.
    ~RopeView();

    /// The model has taken its loose end off.
    void Damage(const match3::Rope& rope);
    /// The model has taken it off the board; it winds in and goes by itself.
    void Destroy();
    /// It has wound in completely and gone.
    bool IsOver() const { return !_view; }

private:
    enum class RopeState { Stable, StartMove, Move, EndMove, Destroy };

    void RunDamage();
    void SetStartValues();
    void DownMove();
    void PreUpMoveRope();
    void UpMoveRope();
    void RestartUpMove();
    void OnCompleteUpMoveRope();
    void EndMoveRope();
    void AnimateCapAndTail();
    void PlayDestroyRope();
    void OnCompleteDestroyRope();
    /// Follows the round's clock from the start of a move toward its end.
    void StartLengthTracking(float targetLength, float targetTailY, float duration);
    void UpdateLength();
    float MidLength() const;
    void SetMidLength(float length) const;
    void ShowFriction() const;
    Vec3 StartCellCenter() const;

    const match3::MechApi& _api;
    /// What the model said at its last report: it may be gone from the board when this is read.
    match3::GridCell _startPos;
    int _targetCellDistance = 0;
    match3::GridDir _dir;

    M3GfxImage* _view = nullptr;
    Ref<Node> _cap;
    Ref<Node> _body;
    Ref<Node> _mid;
    Ref<Node> _tail;
    Ref<Node> _swing;

    Sequence _ropeSequence;
    Sequence _ropeCapAndTileSequence;
    RopeState _currentState = RopeState::Stable;
    bool _needStartMoveAfterEndMove = false;
    bool _isDestroyed = false;
    bool _needCompleteMove = false;

    struct LengthTrack {
        int startTime = 0;
        float startLength = 0;
        float distance = 0;
        float tailStartY = 0;
        float tailDistance = 0;
        float duration = 0;
    } _track;
};

/// Shows the ropes.
class RopeMechView final : public MechView<match3::RopeMech>, private match3::IRopeMechListener {
private:
    void PerformLoad() override;
    void PerformClear() override;

    void OnRopeDamaged(const match3::Rope& rope) override;
    void OnRopeDestroyed(const match3::Rope& rope) override;

    std::map<const match3::Rope*, std::unique_ptr<RopeView>> _rulerViewsByModel;
    /// Those that have left the map and still wind in.
    std::vector<std::unique_ptr<RopeView>> _destroyedViews;
};

} // namespace tallowby::game
