/*
 * Keeps the scene decors of loaded locations by location id, and joins them to the library and the
 * player's progress. `GetPlayerDecors` yields grades that can be passed to `InitLocation`, which
 * readies and builds the decors. `LoadLocation` then makes the location current, and
 * `ClearLocation` undoes both.
 */
#include "game/meta/island/SceneDecorController.h"

#include <algorithm>
#include <stdexcept>

#include "game/data/library/DecorLibrary.h"
#include "game/data/player/DecorController.h"
#include "game/data/player/Player.h"
#include "game/meta/island/SceneDecor.h"
#include "game/meta/island/SceneFactories.h"
#include "platform/core/Log.h"

namespace tallowby::game {

constexpr int FIRST_GRADE = 1;

std::vector<DecorLoadData> SceneDecorController::GetPlayerDecors(int locationId) {
    std::vector<DecorLoadData> decors;
    for (const auto& item : DecorLibrary::Instance().GetItemsByLocationId(locationId)) {
        // A decor that the player has no record of counts as grade 1.
        const auto* record = Player::Instance().Decor().GetDecor(locationId, *item);
        decors.push_back({item, record ? record->grade : FIRST_GRADE});
    }
    return decors;
}

const std::vector<Ref<SceneDecor>>& SceneDecorController::CurrentSceneDecors() const {
    const auto found = _sceneDecorSetsByLocationId.find(_currentLocationId);
    if (found == _sceneDecorSetsByLocationId.end())
        throw std::out_of_range("No location is current");
    return found->second;
}

Ref<SceneDecor> SceneDecorController::FindDecor(const DecorLibItem& decorLibItem) const {
    const auto location = _sceneDecorSetsByLocationId.find(decorLibItem.location);
    if (location == _sceneDecorSetsByLocationId.end()) {
        Log::Error("Can't find decor: location {} hasn't been loaded yet", decorLibItem.location);
        return {};
    }
    for (const Ref<SceneDecor>& decor : location->second) {
        // Compared by address, so the argument must be the library's own item and not a copy.
        if (decor->LibItem().get() == &decorLibItem)
            return decor;
    }
    return {};
}

void SceneDecorController::InitLocation(const std::vector<Ref<SceneDecor>>& sceneDecors, int locationId,
                                        std::span<const DecorLoadData> decors, const SceneFactories& factories) {
    // Registered before building, so that if a decor throws midway, `ClearLocation` still finds
    // the set and unloads it.
    _sceneDecorSetsByLocationId[locationId] = sceneDecors;
    for (const Ref<SceneDecor>& decor : sceneDecors) {
        // Must precede the search, because `Init` looks up the library item that is searched for.
        decor->Init(factories.decors, factories.pet);
        const auto entry = std::ranges::find(decors, decor->LibItem(), &DecorLoadData::libItem);
        const int grade = entry == decors.end() ? FIRST_GRADE : entry->grade;
        // For a decor of 3 grades, 7 becomes 3 and 0 becomes 1. One with no grades at all still
        // asks for grade 1, which `InstantiateVars` refuses by throwing.
        decor->InstantiateVars(std::max(FIRST_GRADE, std::min(grade, decor->GradeCount())));
    }
}

void SceneDecorController::ClearLocation(int locationId) {
    const auto entry = _sceneDecorSetsByLocationId.extract(locationId);
    if (!entry)
        return;
    for (const Ref<SceneDecor>& decor : entry.mapped())
        decor->Unload();
    _currentLocationId = 0;
}

} // namespace tallowby::game
