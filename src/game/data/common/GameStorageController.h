#pragma once

#include <memory>

#include "platform/core/Singleton.h"
#include "services/storage/IStorage.h"

namespace tallowby::game {

/// Owns the storage that holds the player's record and settings. It must outlive the player.
class GameStorageController : public Singleton<GameStorageController> {
public:
    /// Takes the cipher's settings from the game configuration.
    GameStorageController();

    static storage::IStorage& LocalStorage() { return *Instance()._storage; }

private:
    std::unique_ptr<storage::IStorage> _storage;
};

} // namespace tallowby::game
