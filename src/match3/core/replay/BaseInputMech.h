#pragma once

#include <concepts>
#include <memory>
#include <utility>
#include <vector>

#include "match3/core/BaseMech.h"
#include "match3/core/replay/BaseInputAction.h"

namespace tallowby::match3 {

class BaseMechApi;
class MechDescriptor;

/// Keeps the action log; a subclass executes the actions.
class BaseInputMech : public BaseMech, public IBaseInputMech {
public:
    bool TryTriggerAction(InputActionPtr action) final;
    template <std::derived_from<BaseInputAction> Action>
    bool TryTriggerAction(Action action) {
        return TryTriggerAction(std::make_shared<Action>(std::move(action)));
    }
    const std::vector<BaseInputActionLogItem>& GetActionLogItems() const final { return _actionLogItems; }

    void Init(const MechDescriptor& ownDescriptor, BaseMechApi& mechApi) override;
    void Dispose() override { _actionLogItems.clear(); }
    std::unique_ptr<BaseMechState> CreateState() const override;
    void SaveState(BaseMechState& state) const override;
    void LoadState(const BaseMechState& state) override;

protected:
    /// The action is in the log meanwhile, so that the replay dumped by an engine error holds it.
    virtual bool TryPerformExecuteAction(const BaseInputAction& action) = 0;
    virtual void OnActionExecuted(const BaseInputAction&) {}

private:
    const BaseMechApi* _baseApi = nullptr;
    std::vector<BaseInputActionLogItem> _actionLogItems;
};

} // namespace tallowby::match3
