#pragma once

#include <algorithm>
#include <vector>

#include "match3/core/grid/GridCell.h"
#include "match3/core/replay/BaseInputMech.h"
#include "match3/rules/Mech.h"

namespace tallowby::match3 {

class BaseInputAction;
class BaseLevel;

class IInputListenMech {
public:
    virtual ~IInputListenMech() = default;
    virtual void OnInputActionExecuted(const BaseInputAction& action) = 0;
};

/// Executes the input actions, unless input is locked.
class InputMech : public WithMechApi<BaseInputMech> {
public:
    void Load(const BaseLevel& level) override;
    void Start() override { _inputLockCount = 0; }

    /// While locked, only the prolong answer and the skip get through.
    void AddLockCount() { ++_inputLockCount; }
    void RemoveLockCount() { _inputLockCount = std::max(_inputLockCount - 1, 0); }
    bool IsInputEnabled() const { return _inputLockCount == 0; }

    // A tutorial step bars whole kinds of move with these.
    bool nearbyPosActionLocked = false;
    bool boostActionLocked = false;
    bool tapActionLocked = false;

private:
    bool TryPerformExecuteAction(const BaseInputAction& action) override;
    void OnActionExecuted(const BaseInputAction& action) override;
    bool IsLockedOut(int actionId) const;
    bool TryHitForDebug(GridCell pos);

    std::vector<IInputListenMech*> _listenMechs;
    int _inputLockCount = 0;
};

} // namespace tallowby::match3
