/*
 * Plays a fixed dance of the two merging tiles from tables of keys. Merge begin divides the merge
 * time into 60 steps, builds a sequence of its own in place of the base motion, and fills it with
 * moves, scales and changes of the front tile, all timed in those steps. The tables therefore fit
 * a merge of any length, and merge end only has to release the views and shake the board.
 */
#include "game/level/views/combos/LineAndBombComboMechViewHelper.h"

#include <span>

#include "game/level/Match3ScreenCore.h"
#include "game/level/board/BoardView.h"
#include "game/level/clock/M3TweenManager.h"
#include "game/level/views/boosters/BoostTileView.h"
#include "game/level/views/boosters/BoosterFx.h"
#include "match3/boosters/combos/ComboEffect.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {
namespace {

/// The dance is counted in steps, which together last as long as the merge.
constexpr float STEP_COUNT = 60;
constexpr float SCALE_COEF = 1.5f;
constexpr float DIST_COEF = 1.5f;

/// To places along the swipe, measured from the merge cell.
struct MoveKey {
    float step;
    float stepCount;
    float lead;
    float slave;
};

// The scale is a goal, multiplied by SCALE_COEF when used: 1.1414 becomes about 1.71, and a key of
// 1 leaves the tile at 1.5.
struct ScaleKey {
    float step;
    float stepCount;
    float scale;
};

// Each key starts on the step where the one before it ends, so no two moves pull at a tile at
// once. The last ends on step 60 with both tiles on the merge cell. In a merge of 1.2 s a step is
// 0.02 s, so the key at step 40 starts at 0.8 s and lasts 0.16 s.
constexpr MoveKey MOVES[] = {
    {0, 10, 0, -0.233f},
    {10, 10, 0.669f, -0.4f},
    {20, 10, -0.556f, 0.458f},
    {30, 10, 0.534f, -0.415f},
    {40, 8, -0.503f, 0.537f},
    {48, 6, 0.361f, -0.459f},
    {54, 6, 0, 0},
};
// Steps 40 to 48 have no key, and there the lead keeps the size it has reached.
constexpr ScaleKey LEAD_SCALES[] = {
    {0, 10, 1.1414f}, {10, 10, 1}, {20, 5, 0.92929f}, {25, 5, 1},
    {30, 5, 1.1414f}, {35, 5, 1},  {48, 4, 1.1149f},  {52, 2, 1},
};
constexpr ScaleKey SLAVE_SCALES[] = {
    {0, 10, 0.87626f}, {10, 10, 1}, {20, 5, 1.1149f},  {25, 5, 1}, {30, 5, 0.89393f}, {35, 5, 1},
    {40, 4, 1.1061f},  {44, 4, 1},  {48, 4, 0.90277f}, {52, 2, 1}, {54, 4, 1.0884f},  {58, 2, 1},
};
// The lead starts in front. Five switches are an odd number, so the slave is in front at the end.
constexpr float Z_ORDER_SWITCH_STEPS[] = {19, 30, 40, 48, 54};

} // namespace

void LineAndBombComboMechViewHelper::OnEffectMergeBegin(const match3::ComboEffect& effect) {
    // The call below flips the flag, so true here puts the lead in front, whatever the last combo
    // left behind.
    _mergeSlaveTileIsOnTop = true;
    SwitchTilesZOrder();
    _mergeLeadTileView->PlayLineAndBombCombo();
    _mergeSlaveTileView->PlayLineAndBombCombo();

    const float stepTime = MergeSeconds(effect) / STEP_COUNT;
    _mergeSequence = M3TweenManager::GetNewSequence();
    InsertMoves(match3::GridDir::FromTo(effect.mergeFromCell->pos, effect.mergeToCell->pos), stepTime);
    InsertScales(stepTime);
    for (const float step : Z_ORDER_SWITCH_STEPS)
        _mergeSequence.InsertCallback(step * stepTime, [this] { SwitchTilesZOrder(); });
    PlayBoardSound(SoundNames::M3BoostGemPairRocketBomb);
}

void LineAndBombComboMechViewHelper::OnEffectMergeEnd(const match3::ComboEffect&) {
    ReleaseMergeViews();
    ShakeBoard(BOMB_SHAKE);
}

void LineAndBombComboMechViewHelper::InsertMoves(match3::GridDir swipeDir, float stepTime) {
    Node& lead = _mergeLeadTileView->Display();
    Node& slave = _mergeSlaveTileView->Display();
    // Read before the sequence moves anything, while the slave still stands at its starting place.
    // All goals of both tiles are measured from it.
    const Vec3 center = slave.LocalPosition();
    // A lead key of 0.669 comes to about one whole direction vector along the swipe, and a slave
    // key of -0.4 to 0.6 the other way.
    const Vec3 axis = BoardView::GetVectorFromDir(swipeDir) * DIST_COEF;
    for (const MoveKey& key : MOVES) {
        const float duration = key.stepCount * stepTime;
        _mergeSequence.Insert(key.step * stepTime, tween::LocalMove(lead, center + axis * key.lead, duration));
        _mergeSequence.Insert(key.step * stepTime, tween::LocalMove(slave, center + axis * key.slave, duration));
    }
}

void LineAndBombComboMechViewHelper::InsertScales(float stepTime) {
    // A span lets the same code take both tables, which differ in length.
    const auto insert = [&](Node& display, std::span<const ScaleKey> keys) {
        for (const ScaleKey& key : keys)
            _mergeSequence.Insert(key.step * stepTime,
                                  tween::Scale(display, key.scale * SCALE_COEF, key.stepCount * stepTime));
    };
    insert(_mergeLeadTileView->Display(), LEAD_SCALES);
    insert(_mergeSlaveTileView->Display(), SLAVE_SCALES);
}

void LineAndBombComboMechViewHelper::SwitchTilesZOrder() {
    const BoardLayers& layers = Match3ScreenCore::Layers();
    // The flag changes before the layers are chosen, so the tiles always end up in opposite
    // layers.
    _mergeSlaveTileIsOnTop = !_mergeSlaveTileIsOnTop;
    _mergeLeadTileView->Display().SetParent(_mergeSlaveTileIsOnTop ? layers.fig2 : layers.highFig);
    _mergeSlaveTileView->Display().SetParent(_mergeSlaveTileIsOnTop ? layers.highFig : layers.fig2);
}

} // namespace tallowby::game
