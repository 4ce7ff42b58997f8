/*
 * Narrows a core mech API to the rules' one by a checked cast, which raises std::bad_cast on a
 * mismatch.
 */
#include "match3/rules/Mech.h"

#include "match3/rules/MechApi.h"

namespace tallowby::match3 {

MechApi& AsMechApi(BaseMechApi& api) {
    return dynamic_cast<MechApi&>(api);
}

} // namespace tallowby::match3
