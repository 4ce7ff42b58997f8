/*
 * Plays the flight and strike of the shovel, the saber or the anchor over the board. Each play
 * starts with `Begin`, which stops the previous tool, takes a new one from its pool and opens a
 * new sequence. The moves, sounds and effects are then laid out on that sequence, along with the
 * `_onStrike` call at the moment of impact and the release of the tool at the end.
 */
#include "game/level/views/tools/BoostUseView.h"

#include "game/data/library/BoostLibrary.h"
#include "game/level/Match3ScreenCore.h"
#include "game/level/board/BoardView.h"
#include "game/level/clock/M3TweenManager.h"
#include "game/level/gfx/M3Gfx.h"
#include "game/level/panels/LevelBoostsPanel.h"
#include "game/level/views/boosters/BoosterFx.h"
#include "match3/rules/MechApi.h"
#include "platform/core/Random.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {
namespace {

using match3::GridCell;
using match3::GridDir;

struct BoostActionMechGfx final : MechGfx<BoostActionMechGfx> {
    ByAnimatorM3GfxAnimationPool shovel{GetPrefab("Boost_shovel")};
    ByActivationM3GfxAnimationPool shovelHit{GetPrefab("Shovel_hit"), 1.5f};
    ByAnimatorM3GfxAnimationPool saber{GetPrefab("Boost_saber")};
    ByActivationM3GfxAnimationPool saberTrail{GetPrefab("Saber_trail"), 2};
    ByActivationM3GfxAnimationPool saberSparksTrail{GetPrefab("Saber_sparks_trail"), 2};
    ByAnimatorM3GfxAnimationPool anchor{GetPrefab("Boost_anchor")};
};

// The largest board, for which the tools' moves are laid out.
constexpr int FULL_COL_COUNT = 9;
constexpr int FULL_ROW_COUNT = 12;

constexpr float FLIGHT_DEPTH = -2;
constexpr float MAX_BULGE = 1.5f;
/// Of the shovel and the saber.
constexpr float TOOL_LIFETIME = 2;

constexpr float SHOVEL_FLIGHT_TIME = 0.25f;
constexpr float SHOVEL_STRIKE_TIME = 0.8f;
/// Further right, its handle would leave the screen.
constexpr float LAST_RIGHT_HIT_COL = 6;

constexpr float SABER_FLIGHT_TIME = 0.24f;
constexpr float SABER_STRIKE_TIME = 0.7f;

/// It appears this many rows above the largest board, and falls as far as the second.
constexpr float ANCHOR_START_HEIGHT = 6;
constexpr float ANCHOR_END_ROW = 20;
/// It reaches the board this many ms before the model's first hit.
constexpr float ANCHOR_LEAD = 17.5f;
constexpr float ANCHOR_SCALE_TIME = 0.1f;
// Seconds a row.
constexpr float ANCHOR_PLOUGH_PACE = 0.07f;
// Quicker than the ploughing, so the pushes run ahead of the anchor: five rows down, 0.3 s against
// 0.35 s.
constexpr float ANCHOR_PUSH_PACE = 0.06f;
constexpr float ANCHOR_FALL_PACE = 0.03f;
constexpr float ANCHOR_PUSH = 4;
constexpr float ANCHOR_SHAKE_STRENGTH = 0.1f;

const Ref<Node>& Layer() {
    return Match3ScreenCore::Layers().explosion.fx;
}

Vec3 BoostStartPos(BoostType type) {
    const Vec3 buttonPos = LevelBoostsPanel::CurrentInstance()->ButtonPos(type);
    // Only x and y of the button are kept. The flight starts at depth 0 in the layer.
    return {Vec2(Match3ScreenCore::Scene().UiPointToLayer(buttonPos, *Layer())), 0};
}

float MissingColCount() {
    // A board of 7 columns gives 2, the full width gives 0.
    return static_cast<float>(FULL_COL_COUNT - BoardView::Instance().BoardArea().colCount);
}

Tween MoveToCol(Node& node, float col, float duration) {
    // Only x is taken from the position, so row 0 will do for any node.
    return tween::LocalMoveX(node, BoardView::GetLocalPosition(0, col).x, duration).SetEase(Ease::Linear);
}

Tween MoveToRow(Node& node, float row, float duration) {
    return tween::LocalMoveY(node, BoardView::GetLocalPosition(row, 0).y, duration).SetEase(Ease::Linear);
}

/// The row below the column's lowest enabled cell; 0 without one.
int EndRowOf(int col, const match3::MechApi& api) {
    // Goes up from the bottom. With 10 rows, of which the last two are disabled in this column, it
    // returns 8. Disabled cells higher up, above an enabled one, do not matter.
    int endRow = api.BoardArea().rowCount;
    while (endRow > 0 && !api.GetBoardCell({endRow - 1, col})->isEnabled)
        --endRow;
    return endRow;
}

void PushNeighboursAside(match3::BoardCell& cell) {
    for (const GridDir dir : {GridDir::LEFT, GridDir::RIGHT})
        if (const match3::BoardCell* neighbour = cell.GetAdjCell(dir); neighbour && neighbour->fixedTile)
            if (TileView* view = TilesView::Instance().GetTileViewByModel(*neighbour->fixedTile))
                view->AddImpulse(dir, ANCHOR_PUSH);
}

} // namespace

REGISTER_GFX_BLOCK(BoostActionMechGfx);

void BoostUseView::PlayShovel(match3::GridPoint target) {
    Begin(BoostActionMechGfx::Instance().shovel, BoostStartPos(BoostType::Shovel));
    // The column is counted as on the largest board. With 9 columns, a target at 6.5 gives 6 and
    // is hit from the right, and one at 7.5 gives 7 and is hit from the left. With 7 columns, 4.5
    // already gives 6.
    const bool hitsFromRight = target.col - 0.5f + MissingColCount() <= LAST_RIGHT_HIT_COL;
    _boostObject->PlayOnce(hitsFromRight ? "rightHit" : "leftHit");

    const Vec3 point = BoardView::GetLocalPosition(target);
    InsertFlight(point, Random::Shared().Value() * (hitsFromRight ? MAX_BULGE : -MAX_BULGE), SHOVEL_FLIGHT_TIME);
    // The tool arrives after 0.25 s, but the blow in its animation lands at 0.8 s. The caller's
    // strike, the effect and the sound all wait for that.
    _boostUseSequence.InsertCallback(SHOVEL_STRIKE_TIME, [this, point] {
        _onStrike();
        PlayBoardFx(BoostActionMechGfx::Instance().shovelHit, point);
        PlayBoardSound(SoundNames::M3BoostShovel);
    });
    _boostUseSequence.InsertCallback(TOOL_LIFETIME, [this] { ReleaseAndForget(_boostObject); });
}

void BoostUseView::PlaySaber(float row) {
    BoostActionMechGfx& gfx = BoostActionMechGfx::Instance();
    Begin(gfx.saber, BoostStartPos(BoostType::Saber));
    _boostObject->PlayOnce();

    // Columns are shifted left by those the board lacks, so with 7 columns the sparks start at -2
    // + 0.5 = -1.5.
    const auto at = [firstCol = -MissingColCount()](float atRow, float col) {
        return BoardView::GetLocalPosition(atRow, firstCol + col);
    };
    // Sparks and trail are placed now but play from the strike, when the moves below start to
    // carry them.
    Node& sparks = gfx.saberSparksTrail.PlayAt(Layer(), at(row - 0.3f, 0.5f), SABER_STRIKE_TIME).Display();
    Node& trail = gfx.saberTrail.PlayAt(Layer(), at(row, 0.2f), SABER_STRIKE_TIME).Display();
    InsertFlight(at(row, 1.5f), Random::Shared().Range(-MAX_BULGE, MAX_BULGE), SABER_FLIGHT_TIME);
    _boostUseSequence.Insert(SABER_STRIKE_TIME, MoveToCol(sparks, 9.8f, 0.25f));
    _boostUseSequence.Insert(SABER_STRIKE_TIME, MoveToCol(trail, 9, 0.23f));
    _boostUseSequence.InsertCallback(SABER_STRIKE_TIME, [this] {
        _onStrike();
        PlayBoardSound(SoundNames::M3BoostSaber);
    });
    _boostUseSequence.InsertCallback(TOOL_LIFETIME, [this] { ReleaseAndForget(_boostObject); });
}

void BoostUseView::PlayAnchor(GridCell firstCell, int waitTime, const match3::MechApi& api) {
    // Half of the missing rows is added to the start height: a board of 8 rows gives 2 + 6, so the
    // anchor starts 8 rows above its first row.
    const float height = static_cast<float>(FULL_ROW_COUNT - api.BoardArea().rowCount) / 2 + ANCHOR_START_HEIGHT;
    Begin(BoostActionMechGfx::Instance().anchor,
          BoardView::GetLocalPosition(GridCell(0, firstCell.col), -height, 0.5f));
    _boostObject->PlayLoop();
    Node& anchor = _boostObject->Display();
    // Starts at nothing and grows to full size in the first 0.1 s of the fall.
    anchor.SetLocalScale(0);
    const Ref<Node> vfx = anchor.Child(0)->Find("vfx");
    vfx->SetActive(true);

    const int endRow = EndRowOf(firstCell.col, api);
    // `waitTime` is in ms: 1000 gives a strike at 0.9825 s.
    const float strikeTime = (static_cast<float>(waitTime) - ANCHOR_LEAD) / 1000;
    const float ploughTime = static_cast<float>(endRow - firstCell.row) * ANCHOR_PLOUGH_PACE;
    const float fallTime = (ANCHOR_END_ROW - static_cast<float>(endRow)) * ANCHOR_FALL_PACE;
    // Three moves follow one another: down to the first cell, through the column, and out below.
    // With a strike at 0.9825 s, first row 2 and end row 10, they end at 0.9825 + 0.56 + 0.3 =
    // 1.8425 s. The shrinking is inserted 0.1 s before that, so it ends with the fall and does not
    // put off the release.
    _boostUseSequence.Append(MoveToRow(anchor, static_cast<float>(firstCell.row), strikeTime))
        .AppendCallback([vfx] { vfx->SetActive(false); })
        .Append(MoveToRow(anchor, static_cast<float>(endRow), ploughTime))
        .AppendCallback([vfx] { vfx->SetActive(true); })
        .Append(MoveToRow(anchor, ANCHOR_END_ROW, fallTime))
        .Insert(0, tween::Scale(anchor, 1, ANCHOR_SCALE_TIME))
        .Insert(strikeTime + ploughTime + fallTime - ANCHOR_SCALE_TIME, tween::Scale(anchor, 0, ANCHOR_SCALE_TIME))
        .OnComplete([this] { ReleaseAndForget(_boostObject); });
    InsertAnchorStrike(strikeTime, ploughTime, firstCell, endRow, api);
}

void BoostUseView::Stop() {
    // The sequence goes first, since its steps use the tool that is released next. A strike that
    // has not come yet is dropped with it.
    _boostUseSequence.Kill();
    ReleaseAndForget(_boostObject);
}

void BoostUseView::Begin(M3GfxAnimationPool& pool, Vec3 position) {
    // Leaves one tool and one sequence at a time, so the callbacks can rely on `_boostObject`
    // being their own.
    Stop();
    _boostObject = &pool.GetInstance(Layer(), position);
    _boostUseSequence = M3TweenManager::GetNewSequence();
    PlayBoardSound(SoundNames::M3BoostIn);
}

void BoostUseView::InsertFlight(Vec3 target, float sideways, float duration) const {
    Node& tool = _boostObject->Display();
    target.z = FLIGHT_DEPTH;
    // The path bends through the halfway point, moved along x. From (0, 0, 0) to (4, 2, -2) with 1
    // sideways, it passes (3, 1, -1).
    const Vec3 middle = (tool.LocalPosition() + target) / 2.0f + Vec3(sideways, 0, 0);
    _boostUseSequence.Insert(
        0, tween::LocalPath(tool, {middle, target}, duration, PathType::CatmullRom).SetEase(Ease::Linear));
}

void BoostUseView::InsertAnchorStrike(float time, float duration, GridCell firstCell, int endRow,
                                      const match3::MechApi& api) const {
    _boostUseSequence.InsertCallback(time, [this, duration] {
        _onStrike();
        PlayBoardSound(SoundNames::M3BoostAnchor);
        // The board shakes for as long as the anchor ploughs.
        ShakeBoard({ANCHOR_SHAKE_STRENGTH, duration}, 0);
    });
    // One push for each row from the first cell to the last enabled one. The cell is looked up now
    // but its neighbours only when the push comes, so a tile that has gone by then is left out.
    for (int row = firstCell.row; row < endRow; ++row)
        _boostUseSequence.InsertCallback(
            time + ANCHOR_PUSH_PACE * static_cast<float>(row - firstCell.row),
            [cell = api.GetBoardCell({row, firstCell.col})] { PushNeighboursAside(*cell); });
}

} // namespace tallowby::game
