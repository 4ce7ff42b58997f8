/*
 * Decides for the pointer router which nodes may take a press: all while the filter is off,
 * otherwise the listed ones and those within the allowed root.
 */
#include "game/app/input/CustomInputModule.h"

#include "platform/ui/PointerRouter.h"

namespace tallowby::game {

CustomInputModule::CustomInputModule() {
    PointerRouter::Instance().pressFilter = [this](const Node& hit) { return Passes(hit); };
}

CustomInputModule::~CustomInputModule() {
    // The filter holds `this`, so it must go with it.
    PointerRouter::Instance().pressFilter = nullptr;
}

bool CustomInputModule::Passes(const Node& hit) const {
    return allowEveryObjects ||
           std::ranges::find(_nonBlockedObjects, &hit, &Ref<Node>::Get) != _nonBlockedObjects.end() ||
           (alwaysAllowedRoot && hit.IsWithin(*alwaysAllowedRoot));
}

} // namespace tallowby::game
