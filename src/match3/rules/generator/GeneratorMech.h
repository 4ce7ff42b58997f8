#pragma once

#include <deque>
#include <vector>

#include "match3/core/board/BoardCell.h"
#include "match3/core/board/TileVariant.h"
#include "match3/core/grid/GridCell.h"
#include "match3/rules/Mech.h"
#include "match3/rules/MechFigMovingApi.h"
#include "match3/rules/MechInterfaces.h"
#include "match3/rules/generator/Generator.h"

namespace tallowby::match3 {

class BaseLevel;
struct GeneratorProps;
class Tile;
class TileGenerationSource;

/// Brackets a new tile's way in from outside the board.
class IGeneratorMechListener {
public:
    virtual ~IGeneratorMechListener() = default;
    virtual void OnStartTileFallToGeneratorCell(Tile&, BoardCell&) {}
    /// It has reached the cell, or was killed on the way.
    virtual void OnEndTileFallToGeneratorCell(Tile&, BoardCell&) {}
};

/// Fills each generator's cell with a new tile whenever it is free.
class GeneratorMech : public Mech, public IFigureMovingMech, public ITileGeneratingMech {
public:
    void Load(const BaseLevel& level) override;
    int TryPostLoad(const BaseLevel& level) override;
    int StartOrder() const override { return -5; }
    void Start() override;

    bool HasGeneratorAtCell(const BoardCell& cell) const { return cell.generator != nullptr; }
    /// For the end of a level: only simple tiles, of all colours, so that cascades die out.
    void EnableMatchSuppressionMode();

    // Most cells that open have no generator; they cost no call.
    void OnFigMoveInToCellPermUnlocked(BoardCell& cell) override {
        if (cell.generator)
            TryGenerateForCell(cell);
    }
    void OnFigMoveInToCellTempUnlocked(BoardCell& cell) override {
        if (cell.generator)
            TryGenerateForCell(cell);
    }
    void OnFigMoveInToCellUnlockedByNoFixedTile(BoardCell& cell) override {
        if (cell.generator)
            TryGenerateForCell(cell);
    }

    std::deque<Generator> generators;
    std::vector<int> generatableColorIds;
    IGeneratorMechListener* listener = nullptr;

private:
    TileGenerationSource& FindSource(TileVariant variant) const;
    void AddGenerator(GridCell pos, const GeneratorProps& props, const std::vector<TileVariant>& variants);
    void TryGenerateForCell(BoardCell& cell);
};

} // namespace tallowby::match3
