/*
 * Describes cut-scenes, each with a name and two bundles that are stored as ids and looked up on
 * demand.
 */
#pragma once

#include <string>

#include "game/data/library/LibraryFwd.h"
#include "services/library/BaseItemListLibrary.h"

namespace tallowby::game {

/// The cut-scene of a time level.
struct MovieLibItem : library::BaseLibItem {
    std::string name;
    // Both ids refer to the bundle library; 0 is the value before mapping.
    int sceneBundle = 0;
    int movieBundle = 0;

    LibPtr<assets::BundleLibItem> SceneBundle() const;
    LibPtr<assets::BundleLibItem> MovieBundle() const;

    void Map(JsonMapper& json);
};

class MoviesLibrary final : public library::BaseItemListLibrary<MoviesLibrary, MovieLibItem> {
public:
    MoviesLibrary() : BaseItemListLibrary("movies") {}
};

} // namespace tallowby::game
