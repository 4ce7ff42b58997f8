/*
 * Resolves the two bundle ids of a cut-scene through the bundle library on each call.
 */
#include "game/data/library/MoviesLibrary.h"

#include "services/assets/BundleLibrary.h"
#include "services/utils/JsonMapper.h"

namespace tallowby::game {

LibPtr<assets::BundleLibItem> MovieLibItem::SceneBundle() const {
    return assets::BundleLibrary::Instance().GetItem(sceneBundle);
}

LibPtr<assets::BundleLibItem> MovieLibItem::MovieBundle() const {
    return assets::BundleLibrary::Instance().GetItem(movieBundle);
}

// The keys equal the member names. A field left out here would keep its default, and a bundle id
// would then be 0.
void MovieLibItem::Map(JsonMapper& json) {
    BaseLibItem::Map(json);
    json("name", name)("sceneBundle", sceneBundle)("movieBundle", movieBundle);
}

} // namespace tallowby::game
