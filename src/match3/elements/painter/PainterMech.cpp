/*
 * Draws random colours for the whole set of open tiles and marked groups until the board passes
 * both the match check and the move check. TryPostLoad sorts the marked cells into groups by the
 * level's colours, lists the tiles without a colour and gives both to TryPaint. Tiles are
 * recoloured on every attempt, but group objects only once, after the last one.
 */
#include "match3/elements/painter/PainterMech.h"

#include <algorithm>
#include <utility>

#include "match3/core/BaseM3.h"
#include "match3/core/BaseMech.h"
#include "match3/core/board/BoardCell.h"
#include "match3/core/board/Tile.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/level/BaseLevel.h"
#include "match3/core/utils/Lists.h"
#include "match3/elements/painter/PainterLevelMech.h"
#include "match3/rules/LevelLoadingResultCode.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/generator/GeneratorMech.h"
#include "match3/rules/match/MatchMech.h"
#include "match3/rules/match/MatchMechFieldChecker.h"

namespace tallowby::match3 {

int PainterMech::TryPostLoad(const BaseLevel& level) {
    // Painting uses the generator's colours and the checks of other mechs, so they must all be
    // ready. Nothing has been changed yet at this return, so the call can be repeated.
    for (const BaseMech* mech : api->GetMechsOfType<BaseMech>())
        if (mech != this && !mech->isPostLoaded)
            return LevelLoadingResultCode::NOT_READY;

    // Must come before the loop below sets `hasColor` on the open tiles. Otherwise a marked open
    // tile would join a group by a colour that the level never gave it.
    auto groups = CollectColorGroups(level.GetMech<PainterLevelMech>().colorGroupMarkedCells);
    std::vector<Tile*> tilesToPaint;
    for (Tile* tile : api->EnumerateExistentTiles())
        if (tile->isColorType && !std::exchange(tile->hasColor, true))
            tilesToPaint.push_back(tile);

    // The open tiles already count as coloured, so they get a real colour even on this failure.
    // The groups keep the level's colours.
    if (api->generatorMech->generatableColorIds.empty()) {
        for (Tile* tile : tilesToPaint)
            tile->ChangeColor(BaseM3::Instance()->ColorIds().front());
        return LevelLoadingResultCode::COLORS_NOT_DEFINED;
    }

    const bool isPainted = TryPaint(tilesToPaint, groups);
    // Done after a failed paint too, as the group's tiles already wear the last drawn colour and
    // its objects have to agree with them.
    for (const ColorGroupInfo& group : groups)
        for (IColorGroupObject* object : group.objectsToPaint)
            object->SetColorIdForColorGroup(group.colorId);
    return isPainted ? LevelLoadingResultCode::OK : LevelLoadingResultCode::LEVEL_PAINT_FAILED;
}

std::vector<PainterMech::ColorGroupInfo>
PainterMech::CollectColorGroups(const std::vector<GridCell>& markedCells) const {
    std::vector<ColorGroupInfo> groups;
    // Marks on colours 3, 5 and 3 give two groups. A new group may move the others in memory, so
    // the reference is used at once and not kept.
    const auto groupOf = [&](int colorId) -> ColorGroupInfo& {
        const auto found = std::ranges::find(groups, colorId, &ColorGroupInfo::colorId);
        return found != groups.end() ? *found : groups.emplace_back(ColorGroupInfo{colorId});
    };

    const auto objectOwners = api->GetMechsOfType<IColorGroupObjectOwnMech>();
    for (GridCell pos : markedCells) {
        const BoardCell* cell = api->GetBoardCell(pos);
        if (!cell)
            continue;
        if (Tile* tile = cell->fixedTile; tile && tile->isColorType && tile->hasColor)
            groupOf(tile->colorId).tilesToPaint.push_back(tile);
        // An object may be found at several marked cells, but must be in its group only once.
        for (IColorGroupObjectOwnMech* owner : objectOwners)
            if (IColorGroupObject* object = owner->FindColorGroupObjectAtCell(*cell))
                Lists::AddOnce(groupOf(object->GetColorIdForColorGroup()).objectsToPaint, object);
    }
    return groups;
}

bool PainterMech::TryPaint(const std::vector<Tile*>& tilesToPaint, std::vector<ColorGroupInfo>& groups) {
    const auto drawColor = [this] { return api->random.ChooseFromList(api->generatorMech->generatableColorIds); };
    MatchMechFieldChecker& checker = api->matchMech->fieldChecker;
    checker.PrepareForCheckHasAnyMatchOnField(api->EnabledBoardCells());
    api->PrepareForCheckHasAnyTurnActionOnField(api->EnabledBoardCells());

    bool isPainted = false;
    for (int attempt = 0; attempt < MAX_ATTEMPTS && !isPainted; ++attempt) {
        for (Tile* tile : tilesToPaint)
            tile->ChangeColor(drawColor());
        // Each group draws for itself, so two groups may end up with the same colour.
        for (ColorGroupInfo& group : groups) {
            group.colorId = drawColor();
            for (Tile* tile : group.tilesToPaint)
                tile->ChangeColor(group.colorId);
        }
        isPainted = !checker.CheckHasAnyMatchOnField() && api->CheckHasAnyTurnActionOnField();
    }

    checker.CleanupAfterCheckHasAnyMatchOnField();
    api->CleanupAfterCheckHasAnyTurnActionOnField();
    return isPainted;
}

} // namespace tallowby::match3
