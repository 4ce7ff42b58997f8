#pragma once

#include <memory>

#include "services/storage/Crypter.h"
#include "services/storage/IStorage.h"

namespace tallowby::storage {

struct StorageFactory {
    /// A storage on top of the platform's `Preferences`. Without a crypter it handles plain values only.
    static std::unique_ptr<IStorage> CreatePlayerPrefs(std::unique_ptr<ICrypter> crypter);
};

} // namespace tallowby::storage
