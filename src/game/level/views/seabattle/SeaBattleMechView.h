#pragma once

#include <map>
#include <memory>
#include <vector>

#include "game/level/clock/M3Juggler.h"
#include "game/level/views/MechView.h"
#include "game/level/views/seabattle/ShipView.h"
#include "match3/core/grid/GridRect.h"
#include "match3/elements/seabattle/SeaBattleMech.h"
#include "platform/core/Singleton.h"

namespace tallowby::game {

class M3GfxImage;

/// The sea zone of an opponent level: its water, one view for each ship of the current page, and the fireballs that
/// destroyed tiles send up their columns.
class SeaBattleMechView final : public MechView<match3::SeaBattleMech>,
                                public Singleton<SeaBattleMechView>,
                                private match3::ISeaBattleMechListener,
                                private IM3Updatable {
public:
    /// Of the ships whose hit area holds the point, sunk ones too, the one that reaches lowest; null for none.
    const match3::Ship* GetShipByTapPoint(match3::GridPoint tapPoint) const;
    static match3::GridPoint GetShipHitAreaCenterPoint(const match3::Ship& ship);

    /// Relative to the top-left corner of the ship's rectangle; `sizeParam` is its length in columns. Throws
    /// `std::out_of_range` for an unknown kind.
    static match3::GridRectF GetShipHitArea(match3::ShipType type, int sizeParam);
    /// The edge counts as inside.
    static bool TestShipHitArea(const match3::Ship& ship, match3::GridPoint point);

    /// A ship whose bottom edge is lower is drawn over one whose bottom is higher; on the same row, the right one.
    static int GetBuildingSortingOrder(const match3::Ship& ship);
    /// Over every ship that ends on the same half row.
    static int GetBuildingSortingMaxOrderInRow(const match3::Ship& ship);

    /// The row that a fireball has reached at that time of the round, in ms; it waits at its spawn point at first.
    static float GetFireBallRow(const match3::FireBall& fireBall, float time);

private:
    void PerformLoad() override;
    void PerformClear() override;
    void UpdateM3() override;

    void OnShipHpChanged(const match3::Ship& targetShip, const match3::SeaCell& hitCell,
                         match3::SeaBattleHitType hitType) override;
    void OnShipDestroyed(const match3::Ship& targetShip) override;
    void OnFireBallAdded(const match3::FireBall& fireBall) override;
    void OnFireBallRemoved(const match3::FireBall& fireBall, bool shipDetected) override;
    void OnSeaBattlePageSwitchStarted() override;

    void AddShipViews();
    void DisposeShipViews();
    void FlyBallOutBoard(const match3::FireBall& fireBall, M3GfxImage& image) const;

    Ref<Node> _fxLayer;
    /// Those of the current page, sunk ones included.
    std::map<const match3::Ship*, std::unique_ptr<ShipView>> _shipViewsByModel;
    /// Of earlier pages: disposed, but kept until the round's delayed actions are dropped.
    std::vector<std::unique_ptr<ShipView>> _formerShipViews;
    /// Of the fireballs that climb. Those struck or flying off are the pools' and the tweens' business.
    std::map<const match3::FireBall*, M3GfxImage*> _fireBallViewsByModel;
};

} // namespace tallowby::game
