/*
 * Takes pooled pieces and shapes them to a hint: arcs are mirrored into corners, emitters and
 * strokes are stretched along runs, and a highlight gets its gem's picture. Since pieces are
 * reused, the getters set again what an earlier use may have changed. The caller releases them.
 */
#include "game/level/hints/HintGfx.h"

#include "game/level/board/BoardView.h"
#include "game/level/views/tiles/SimpleTileMechGfx.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace tallowby::game {
namespace {

constexpr float CORNER_RADIUS = 0.25f;

void Restart(const Node& piece, float duration) {
    // Durations are set first, so that the restart already uses them.
    for (const Ref<ParticleSystem>& system : piece.GetAllInChildren<ParticleSystem>())
        system->duration = duration;
    piece.Child(0)->Get<ParticleSystem>()->Restart();
}

M3GfxObject& GetRunPiece(M3GfxImagePool& pool, const HintOutline::Run& run, const Ref<Node>& parent, float duration) {
    const float length = static_cast<float>(run.length);
    // The piece sits at the middle of the run: 3 edges to the right give offsets of 1.5 and 0, 3
    // edges down give 0 and 1.5.
    M3GfxObject& piece =
        pool.GetInstance(parent, BoardView::GetLocalPosition(run.start, run.horizontal ? 0 : length / 2,
                                                             run.horizontal ? length / 2 : 0));
    Node& emitter = *piece.Display().Child(0);
    emitter.SetLocalEuler({0, 0, run.horizontal ? 0 : 90});
    ParticleSystem& system = *emitter.Get<ParticleSystem>();
    // A single edge has its own smaller values. A run of 3 gets a radius of 1.38 and 20 particles.
    system.radius = run.length == 1 ? 0.24f : 0.46f * length;
    system.maxParticles = run.length == 1 ? 6 : 5 * run.length + 5;
    Restart(piece.Display(), duration);
    return piece;
}

} // namespace

REGISTER_GFX_BLOCK(HintGfx);

void HintGfx::Populate(const match3::LevelRound&) {
    for (M3GfxImagePool* pool : {&_frameAnglePool, &_frameLinePool, &_frameStarsPool})
        pool->Populate(1);
}

M3GfxObject& HintGfx::GetAngle(const HintOutline::Corner& corner, const Ref<Node>& parent, float duration) {
    M3GfxObject& piece = _frameAnglePool.GetInstance(parent, BoardView::GetLocalPosition(corner.node));
    // The arc is drawn around a centre that lies down and to the left.
    const match3::GridVector step = corner.inside.Vector();
    // Rows grow downwards and local y upwards, hence the minus. For a cell down and to the right
    // this is (1, -1), so the arc moves by (0.25, -0.25) and is mirrored in x alone, by (-1, 1).
    const Vec2 inside(step.deltaCol, -step.deltaRow);
    Node& arc = *piece.Display().Child(0);
    arc.SetLocalPosition({inside * CORNER_RADIUS, 0});
    arc.SetLocalScale({-inside, 1});
    Restart(piece.Display(), duration);
    return piece;
}

M3GfxObject& HintGfx::GetLine(const HintOutline::Run& run, const Ref<Node>& parent, float duration) {
    M3GfxObject& piece = GetRunPiece(_frameLinePool, run, parent, duration);
    // Stops one corner radius short at both ends, where the arcs take over.
    const float strokeLength = static_cast<float>(run.length) * BoardView::CELL_SIZE - 2 * CORNER_RADIUS;
    piece.Display().FindDescendant("Stroke")->SetLocalScale({strokeLength, 1, 1});
    return piece;
}

M3GfxObject& HintGfx::GetStar(const HintOutline::Run& run, const Ref<Node>& parent, float duration) {
    return GetRunPiece(_frameStarsPool, run, parent, duration);
}

M3GfxAnimation& HintGfx::GetHintElement(int colorId, const Ref<Node>& parent) {
    M3GfxAnimation& element = _elementHintPool.GetInstance(parent);
    element.Display().Child(0)->Get<SpriteRenderer>()->sprite = SimpleTileMechGfx::Instance().HighlightSprite(colorId);
    return element;
}

} // namespace tallowby::game
