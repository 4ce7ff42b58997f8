/*
 * Describes the islands and ties each to its bundles, two by stored id and the pet's by name.
 */
#pragma once

#include <string>

#include "game/data/library/LibraryFwd.h"
#include "services/library/BaseItemListLibrary.h"

namespace tallowby::game {

/// An island.
struct LocationLibItem : library::BaseLibItem {
    std::string name;
    // An id in the bundle library, resolved by `SceneBundle()`. It stays 0 when nothing sets it.
    int sceneBundle = 0;
    int decorsBundle = 0;

    LibPtr<assets::BundleLibItem> SceneBundle() const;
    LibPtr<assets::BundleLibItem> DecorsBundle() const;
    /// Throws when the library has no such bundle.
    LibPtr<assets::BundleLibItem> PetBundle() const;
    // For an island named "reef" this gives "pets/reef".
    std::string PetBundleName() const { return "pets/" + name; }

    void Map(JsonMapper& json);
};

class LocationLibrary final : public library::BaseItemListLibrary<LocationLibrary, LocationLibItem> {
public:
    LocationLibrary() : BaseItemListLibrary("location") {}
};

} // namespace tallowby::game
