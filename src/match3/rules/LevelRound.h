#pragma once

#include "match3/core/BaseLevelRound.h"
#include "match3/rules/Mech.h"

namespace tallowby::match3 {

class MechApi;

class ILevelRoundListener {
public:
    virtual ~ILevelRoundListener() = default;
    /// The board has come to rest and no mech has found anything more to do. May come twice in a row.
    virtual void OnSystemStabilized() {}
    virtual void OnSystemDestabilized() {}
};

/// A round of the game's rules.
class LevelRound : public BaseLevelRound {
public:
    LevelRound() : _api(AsMechApi(BaseApi())) {}

    MechApi& Api() const { return _api; }

    ILevelRoundListener* listener = nullptr;

private:
    MechApi& _api;
};

} // namespace tallowby::match3
