#pragma once

#include <vector>

#include "match3/core/utils/M3Pool.h"
#include "match3/elements/common/ElementMech.h"
#include "match3/elements/seabattle/FireBall.h"
#include "match3/elements/seabattle/SeaBattleBlock.h"
#include "match3/elements/seabattle/Ship.h"
#include "match3/rules/MechInterfaces.h"
#include "match3/rules/gravity/IBigFallMech.h"
#include "match3/rules/sea/ISeaBattle.h"
#include "match3/rules/sea/SeaCell.h"

namespace tallowby::match3 {

class ISeaBattleMechListener {
public:
    virtual ~ISeaBattleMechListener() = default;

    /// The ship is still afloat.
    virtual void OnShipHpChanged(const Ship&, const SeaCell& /*hitCell*/, SeaBattleHitType) {}
    /// Before it leaves the current ships and its cells.
    virtual void OnShipDestroyed(const Ship&) {}

    virtual void OnFireBallAdded(const FireBall&) {}
    /// After what it has done to a ship. The record may be in use again straight afterwards.
    virtual void OnFireBallRemoved(const FireBall&, bool /*shipDetected*/) {}

    /// The next page's ships have just become the current ones.
    virtual void OnSeaBattlePageSwitchStarted() {}
    virtual void OnSeaBattlePageSwitchFinished() {}
};

/// The opponent's ships lie in the top rows of the board, towards which the tiles fall. Destroyed tiles send fireballs
/// at them and boosters send waves. Ships come in pages; sinking the last of them all is the level's only goal.
class SeaBattleMech final : public ElementMech,
                            public ISeaBattle,
                            public IInverseGravityMech,
                            public ISystemStabilizationReactMech {
public:
    using BlockData = SeaBattleBlock;

    static constexpr int ZONE_COL_COUNT = 9;
    static constexpr GridRect ZONE_AREA{0, 0, ZONE_ROW_COUNT, ZONE_COL_COUNT};
    static constexpr SemiRect ZONE_SEMI_AREA = SemiRect::FromGridRect(ZONE_AREA);
    /// How far above its place the zone is drawn, in rows.
    static constexpr float ZONE_VISUAL_SPACING = 0.25f;
    /// A fireball takes 1.
    static constexpr int WAVE_HIT_DAMAGE = 5;
    /// Input is locked during both, in ms. The second runs from the last ship to the goal.
    static constexpr int PAGE_SWITCH_TIME = 2000;
    static constexpr int VICTORY_DELAY = 1500;

    void Load(const BaseLevel& level) override;
    int TryPostLoad(const BaseLevel& level) override;
    void Dispose() override { _fireBalls.clear(); }

    const std::vector<BoardCell*>& ZoneCells() const { return _zoneCells; }
    /// Those afloat.
    const std::vector<Ship*>& CurrentShips() const { return _currentShips; }
    int CurrentPageIndex() const { return _currentPageIndex; }
    int PageCount() const { return static_cast<int>(_pages.size()); }
    /// In launch order.
    const std::vector<FireBall*>& FireBalls() const { return _fireBalls; }

    /// Only from a point of the board below the zone.
    void SpawnFireBall(GridPoint spawnPoint, int colorId);

    /// In reading order.
    const std::vector<SeaCell*>& SeaCells() const override { return _seaCells; }
    SeaCell* FindSeaCell(SemiCell pos) const override;
    GridPoint GetShipCenterPoint(const Ship& ship) const override { return ship.rect.CenterPoint(); }
    void OnColorTileKillByHit(const Tile& tile) override;
    bool ReactOnSeaCellHit(SeaCell& targetCell, SeaBattleHitType hitType) override;
    void HitShip(Ship& targetShip, SeaBattleHitType hitType) override;
    void HitZoneWholeCellByWave(BoardCell& targetCell, bool affectUpperSemiCell, bool affectLowerSemiCell) override;

    int GoalPriority() const override { return 1; }
    void MarkJetHitCellsForOwnGoals(IJetHitCellMarker& marker, const Goal&) override;

    int SystemStabilizationReactOrder() const override { return 100; }
    void ReactOnSystemStabilization() override;

    ISeaBattleMechListener* listener = nullptr;

private:
    void LoadZone();
    Ship CreateShip(const SeaBattleBlock::ShipData& data) const;
    int CheckGoal();
    void LaunchCurrentPage();
    void DamageShip(Ship& ship, const SeaCell& hitCell, SeaBattleHitType hitType);
    void Sink(Ship& ship);
    /// `step` counts the half rows that the fireball has passed.
    void ScheduleFireBallCheck(FireBall& fireBall, int step);
    void TryMakeHit(FireBall& fireBall, int step);

    std::vector<SeaCell> _seaCellStorage;
    std::vector<SeaCell*> _seaCells;
    std::vector<BoardCell*> _zoneCells;
    std::vector<std::vector<Ship>> _pages;
    std::vector<Ship*> _currentShips;
    int _currentPageIndex = 0;
    bool _pageSwitchIsScheduled = false;
    M3Pool<FireBall> _fireBallPool{20};
    std::vector<FireBall*> _fireBalls;
};

} // namespace tallowby::match3
