#pragma once

#include "match3/core/BaseMech.h"

namespace tallowby::match3 {

class BaseMechApi;
class MechApi;
class MechDescriptor;

/// Throws for a mech API that is not the rules'.
MechApi& AsMechApi(BaseMechApi& api);

/// Gives a core mech class the rules' API.
template <class TBaseMech>
class WithMechApi : public TBaseMech {
public:
    void Init(const MechDescriptor& ownDescriptor, BaseMechApi& mechApi) override {
        TBaseMech::Init(ownDescriptor, mechApi);
        api = &AsMechApi(mechApi);
    }

    MechApi* api = nullptr;
};

/// The base of every rule, booster and board element.
using Mech = WithMechApi<BaseMech>;

} // namespace tallowby::match3
