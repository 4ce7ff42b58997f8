#pragma once

#include <optional>
#include <vector>

#include "game/level/clock/M3Juggler.h"
#include "game/level/views/MechView.h"
#include "match3/boosters/BoostTypes.h"
#include "match3/core/board/BoardCell.h"
#include "match3/rules/input/InputMech.h"
#include "platform/core/Math.h"
#include "platform/core/Singleton.h"

namespace tallowby::game {

class ITappedMechView;
class SimpleTileView;

/// Turns the pointer into taps and swipes on the board, and lights the pressed tile.
class InputMechView final : public MechView<match3::InputMech>,
                            public Singleton<InputMechView>,
                            public ILockableMechView,
                            public IInteractiveMechView,
                            private IM3Updatable {
public:
    /// Where the pointer is, in cells; it may be off the board.
    static match3::GridPoint GetCurrentMousePoint();
    static match3::GridCell GetCurrentMouseCellPos();

    void AllowInteractions() override;
    void DisallowInteractions() override;
    /// The count outlives the round. Removing more locks than were added throws.
    void AddLock() override;
    void RemoveLock() override;

    /// While tracking, the next key or button goes to the model as "any key" and starts no move.
    void StartAnyKeyTracking() { _anyKeyTrackingEnabled = true; }
    void StopAnyKeyTracking() { _anyKeyTrackingEnabled = false; }

    /// While it is on, a tap puts that booster into the cell.
    void SwitchDbgBoostSpawnMode(bool isOn, match3::BoostTileType boostTileType, match3::GridOrient orient);
    bool DbgBoostSpawnModeEnabled() const { return _dbgBoostSpawnModeEnabled; }
    match3::BoostTileType DbgBoostSpawnType() const { return _dbgBoostSpawnType; }
    match3::GridOrient DbgBoostSpawnOrient() const { return _dbgBoostSpawnOrient; }

private:
    /// A press on a board cell that has become neither a tap nor a swipe yet.
    struct Press {
        Vec2 screenPosition;
        match3::GridPoint point;
        match3::BoardCell* cell;
        bool dragStarted = false;
        /// The view may show another tile by the time that the press ends; the id tells.
        SimpleTileView* litView = nullptr;
        int litTileId = 0;
    };

    void PerformLoad() override;
    void PerformPostLoad() override;
    void PerformClear() override;
    void UpdateM3() override;

    void UpdateIdle();
    void TryBeginPress();
    void UpdateDrag();
    void Tap();
    void SwitchToIdleState();
    void TryShowTapEffect(match3::BoardCell& cell, match3::GridPoint point);

    static inline int _lockCount = 0;

    std::vector<ITappedMechView*> _tappedMechViews;
    std::optional<Press> _press;
    /// The frame whose input has been used; a lifted lock can bring a second update in it.
    std::optional<int> _handledFrame;
    bool _interactionsAllowed = false;
    bool _anyKeyTrackingEnabled = false;

    bool _dbgBoostSpawnModeEnabled = false;
    match3::BoostTileType _dbgBoostSpawnType{};
    match3::GridOrient _dbgBoostSpawnOrient;
};

} // namespace tallowby::game
