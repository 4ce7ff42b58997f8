#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/library/LibraryFwd.h"
#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/core/Singleton.h"

namespace tallowby::platform {
class Sprite;
}

namespace tallowby::assets {
class IAssetFactory;
}

namespace tallowby::game {

/// What the game data needs of the application's assets. Constructing the implementation puts it in place.
class IAssetHost : public Singleton<IAssetHost> {
public:
    virtual ~IAssetHost() = default;

    /// From the main interface bundle. A missing sprite throws unless `nullAllowed`.
    virtual std::shared_ptr<Sprite> GetMainUiSprite(const std::string& name, bool nullAllowed) = 0;

    /// Opens the bundle without its dependencies and preloads its atlases. Null when the bundle fails to load.
    virtual Task<std::shared_ptr<assets::IAssetFactory>> LoadOfferArt(LibPtr<assets::BundleLibItem> bundle,
                                                                      CancellationToken token) = 0;
    virtual void ReleaseOfferArt(const std::shared_ptr<assets::IAssetFactory>& art) = 0;

    /// Downloads those that are missing, showing progress on the loading screen. False when a download failed.
    virtual Task<bool> CheckAndUpdateLocalBundles(std::vector<LibPtr<assets::BundleLibItem>> bundles) = 0;
    virtual void DeleteBundleFromCache(const assets::BundleLibItem& bundle) = 0;
};

} // namespace tallowby::game
