#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tallowby::match3 {

class BaseReplayDataReader;
class BaseReplayDataWriter;

/// A move of the player or a developer's command. It never changes once triggered: logs and replays share it.
class BaseInputAction {
public:
    virtual ~BaseInputAction() = default;

    virtual std::string ToString() const = 0;
    virtual void WriteParamsWithWriter(BaseReplayDataWriter&) const {}
    virtual void ReadParamsWithReader(BaseReplayDataReader&) {}

    const int id;

protected:
    explicit BaseInputAction(int actionId) : id(actionId) {}
};

using InputActionPtr = std::shared_ptr<const BaseInputAction>;

struct BaseInputActionLogItem {
    /// Round time, in ms.
    int time;
    InputActionPtr action;
};

class IInputActionFactory {
public:
    virtual ~IInputActionFactory() = default;
    /// Null for an unknown id.
    virtual std::unique_ptr<BaseInputAction> CreateInputAction(int id) const = 0;
};

/// The mech through which every action enters a round.
class IBaseInputMech {
public:
    virtual ~IBaseInputMech() = default;
    virtual bool TryTriggerAction(InputActionPtr action) = 0;
    /// Exactly the actions that were executed.
    virtual const std::vector<BaseInputActionLogItem>& GetActionLogItems() const = 0;
};

} // namespace tallowby::match3
