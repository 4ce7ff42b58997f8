/*
 * Builds the encrypted player storage from the configured cipher settings.
 */
#include "game/data/common/GameStorageController.h"

#include "services/configuration/ConfigurationData.h"
#include "services/storage/StorageFactory.h"

namespace tallowby::game {

GameStorageController::GameStorageController() {
    // Records can be read back only with the same password, salt and iterations that wrote them.
    const auto& settings = configuration::ConfigurationData::Instance().storage;
    _storage = storage::StorageFactory::CreatePlayerPrefs(
        storage::SecurityFactory::CreateAes({settings.password, settings.SaltBytes(), settings.iterations}));
}

} // namespace tallowby::game
