/*
 * Logs every triggered action with the round time and leaves its execution to a subclass. The log
 * is part of the saved state, so loading a state also brings back the log of that moment. Init has
 * to run before the first trigger, which reads the time through the pointer stored there.
 */
#include "match3/core/replay/BaseInputMech.h"

#include "match3/core/BaseMech.h"
#include "match3/core/BaseMechApi.h"
#include "match3/core/MechDescriptor.h"
#include "match3/core/replay/BaseInputAction.h"

namespace tallowby::match3 {

namespace {

struct BaseInputMechState : BaseMechState {
    std::vector<BaseInputActionLogItem> actionLogItems;
};

} // namespace

void BaseInputMech::Init(const MechDescriptor& ownDescriptor, BaseMechApi& mechApi) {
    BaseMech::Init(ownDescriptor, mechApi);
    _baseApi = &mechApi;
}

bool BaseInputMech::TryTriggerAction(InputActionPtr action) {
    _actionLogItems.push_back({_baseApi->LevelRoundPassedTime(), action});
    if (!TryPerformExecuteAction(*action)) {
        // This removes the last item, so it relies on the refused action still being at the end.
        _actionLogItems.pop_back();
        return false;
    }
    OnActionExecuted(*action);
    return true;
}

std::unique_ptr<BaseMechState> BaseInputMech::CreateState() const {
    return std::make_unique<BaseInputMechState>();
}

void BaseInputMech::SaveState(BaseMechState& state) const {
    dynamic_cast<BaseInputMechState&>(state).actionLogItems = _actionLogItems;
}

void BaseInputMech::LoadState(const BaseMechState& state) {
    _actionLogItems = dynamic_cast<const BaseInputMechState&>(state).actionLogItems;
}

} // namespace tallowby::match3
