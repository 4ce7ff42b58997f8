#pragma once

#include <functional>

#include "match3/rules/Mech.h"

namespace tallowby::match3 {

struct AnswerProlongAction;

class IFailProlongMechListener {
public:
    virtual ~IFailProlongMechListener() = default;
    /// Answer with an `AnswerProlongAction`.
    virtual void OnProlongDecisionRequested() {}
    virtual void OnProlongDecisionDone() {}
};

/// Holds the out-of-turns offer open until the player answers.
class FailProlongMech : public Mech {
public:
    void RequestForProlongDecision(std::function<void(bool prolonged)> onDone);
    bool IsDecisionPending() const { return static_cast<bool>(_onDecisionDone); }
    /// False when no offer is open.
    bool OnProlongAnswer(const AnswerProlongAction& answer);

    IFailProlongMechListener* listener = nullptr;

private:
    std::function<void(bool)> _onDecisionDone;
};

} // namespace tallowby::match3
