#pragma once

#include <optional>
#include <vector>

#include "game/level/clock/M3Juggler.h"
#include "game/level/views/MechView.h"
#include "game/level/views/tools/BoostChoiceView.h"
#include "game/level/views/tools/BoostUseView.h"
#include "match3/boosters/actions/BoostActionMech.h"
#include "platform/core/Event.h"
#include "platform/core/Singleton.h"

namespace tallowby::game {

/// Lets the player aim the shovel, the saber or the anchor with a tap, and spends the tool when it strikes.
class BoostActionMechView final : public MechView<match3::BoostActionMech>,
                                  public Singleton<BoostActionMechView>,
                                  public ILockableMechView,
                                  private match3::IBoostActionMechListener,
                                  private IM3Updatable {
public:
    /// Opens the choice: the next press uses the tool or cancels it. `buttonPos` is in the interface's world space.
    void ShowTryUseBoost(BoostType boostType, Vec3 buttonPos, bool freeMode);

    /// While these are set, only a use on one of these cells closes the choice.
    void SetOnlyAllowedPoses(std::vector<match3::GridCell> cells) { _onlyAllowedPoses = std::move(cells); }
    void ClearOnlyAllowedPoses() { _onlyAllowedPoses.reset(); }

    /// The count outlives the round. Removing more locks than were added throws.
    void AddLock() override { ++_lockCount; }
    void RemoveLock() override;

private:
    struct Choice {
        BoostType boostType;
        bool freeMode;
    };

    void PerformLoad() override;
    void PerformClear() override;
    void UpdateM3() override;

    void OnShovelActionStart(match3::GridCell pos) override { _use.PlayShovel(pos.CenterPoint()); }
    void OnShovelActionStart(const match3::Ship& targetShip) override;
    void OnSaberActionStart(match3::GridPoint point) override { _use.PlaySaber(point.row); }
    void OnAnchorActionStart(match3::GridCell firstCellPos, int waitTime) override;
    void OnUsedBoostComplete() override { BoostChoiceView::UnlockBoostsBar(); }

    bool TryUseAtPointer(match3::BoostActionType actionType) const;
    /// On a ship, sunk or not, at the half cell of it nearest to the point.
    bool TryUseAtSea(match3::BoostActionType actionType, match3::GridPoint point) const;
    void HideUseBoost(bool isUsed);
    void ReturnInputLock();
    void SpendBoost();

    static inline int _lockCount = 0;

    /// Set while a tap is awaited.
    std::optional<Choice> _choice;
    /// The tool that is on its way and has still to be paid for.
    std::optional<BoostType> _unspentBoost;
    std::optional<std::vector<match3::GridCell>> _onlyAllowedPoses;
    /// Locks of the board's input, which would otherwise outlive the round.
    int _heldInputLockCount = 0;

    BoostChoiceView _choiceView;
    BoostUseView _use{[this] { SpendBoost(); }};
    Subscription _useRequests;
};

} // namespace tallowby::game
