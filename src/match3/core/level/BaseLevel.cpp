/*
 * Fills a level from an importer and empties it again. Import collects the optional mech ids
 * first, since `IncludesMech` consults them for each registered mech, and then creates level data
 * in registry order.
 */
#include "match3/core/level/BaseLevel.h"

#include <fmt/format.h>

#include "match3/core/BaseM3.h"
#include "match3/core/MechDescriptor.h"
#include "match3/core/level/BaseLevelMech.h"
#include "match3/core/level/LevelImporter.h"
#include "match3/core/utils/Lists.h"
#include "match3/core/utils/M3Exception.h"

namespace tallowby::match3 {

void BaseLevel::Import(const BaseLevelImporter& importer) {
    for (int mechId : importer.EnumerateExtraMechIds())
        Lists::AddOnce(_extraMechIds, mechId);
    for (const auto& descriptor : BaseM3::Instance()->Mechs()) {
        const LevelDataImportingPolicy policy = descriptor->traits.importing;
        if (policy == LevelDataImportingPolicy::Never || !IncludesMech(*descriptor))
            continue;
        BaseLevelMech& mech = *_mechs.emplace_back(descriptor->CreateLevelMech());
        mech.id = descriptor->id;
        // Under a policy other than `Always`, a mech without a block keeps its constructed state
        // but can still be found.
        if (policy == LevelDataImportingPolicy::Always || importer.HasMech(mech.id))
            mech.Import(importer);
    }
}

// Destroys the level data, so pointers from `FindMech` end here. Import only appends and leaves
// earlier entries in place.
void BaseLevel::Clear() {
    randomSeed = 0;
    replay.Clear();
    _extraMechIds.clear();
    _mechs.clear();
}

bool BaseLevel::IncludesMech(const MechDescriptor& descriptor) const {
    return descriptor.traits.including == InLevelIncludingPolicy::Always || HasOptionalMech(descriptor.id);
}

void BaseLevel::RaiseNoMech(std::string_view typeName) {
    throw M3Exception("Level", fmt::format("cant get mech item for: {}", typeName));
}

} // namespace tallowby::match3
