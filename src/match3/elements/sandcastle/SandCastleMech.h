#pragma once

#include <vector>

#include "match3/elements/common/SquareMech.h"
#include "match3/elements/sand/SandMech.h"

namespace tallowby::match3 {

class SandCastle : public LevelledSquare<5> {};

class ISandCastleMechListener {
public:
    virtual ~ISandCastleMechListener() = default;
    virtual void OnSandCastleLevelChanged(const SandCastle&) {}
    /// Before it leaves the list and its cells.
    virtual void OnSandCastleDestroyed(const SandCastle&) {}
};

/// A castle takes five matches or blasts and then spills sand around it. The level needs a sand goal, which cannot be
/// complete while a castle stands.
class SandCastleMech final : public LevelledSquareMech<SandCastle>,
                             public IWeakHitSenseMech,
                             public ISandSpawnAffectMech {
public:
    static constexpr int MAX_CASTLE_LEVEL = SandCastle::UNIT_COUNT;
    /// In ms.
    static constexpr int SAND_SPREAD_DELAY = 400;
    /// In cells.
    static constexpr int SAND_SPREAD_RADIUS = 1;

    SandCastleMech() : LevelledSquareMech(&BoardCell::sandCastle) {}

    int TryPostLoad(const BaseLevel& level) override;

    const std::vector<SandCastle*>& Castles() const { return Elements(); }

    bool AllowsSandSpawnAtCell(const BoardCell& cell) const override { return !cell.sandCastle; }

    ISandCastleMechListener* listener = nullptr;

private:
    void ReportDamage(const SandCastle& castle) override;
    void OnRemoved(const SandCastle& castle) override;
    void SpreadSandFromCastle(const SandCastle& castle);

    SandMech* _sandMech = nullptr;
    bool _sandGoalLocked = false;
};

} // namespace tallowby::match3
