/*
 * Turns the bundle references of an island into items of the bundle library, which is asked again
 * on each call.
 */
#include "game/data/library/LocationLibrary.h"

#include "services/assets/BundleLibrary.h"
#include "services/utils/JsonMapper.h"

namespace tallowby::game {

LibPtr<assets::BundleLibItem> LocationLibItem::SceneBundle() const {
    return assets::BundleLibrary::Instance().GetItem(sceneBundle);
}

LibPtr<assets::BundleLibItem> LocationLibItem::DecorsBundle() const {
    return assets::BundleLibrary::Instance().GetItem(decorsBundle);
}

// Unlike the other two, this bundle has no id in the data. It is found by a name built from the
// island's own, so renaming an island also changes which pet bundle it asks for.
LibPtr<assets::BundleLibItem> LocationLibItem::PetBundle() const {
    return assets::BundleLibrary::Instance().GetBundleByName(PetBundleName(), false);
}

void LocationLibItem::Map(JsonMapper& json) {
    BaseLibItem::Map(json);
    json("name", name)("sceneBundle", sceneBundle)("decorsBundle", decorsBundle);
}

} // namespace tallowby::game
