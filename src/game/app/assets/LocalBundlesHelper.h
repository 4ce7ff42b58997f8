#pragma once

#include "game/data/hosts/IAssetHost.h"

namespace tallowby::game {

/// Gives the game data its access to assets, and gets the bundles that a library needs at start.
class LocalBundlesHelper final : public IAssetHost {
public:
    std::shared_ptr<Sprite> GetMainUiSprite(const std::string& name, bool nullAllowed) override;
    Task<bool> CheckAndUpdateLocalBundles(std::vector<LibPtr<assets::BundleLibItem>> bundles) override;
    Task<std::shared_ptr<assets::IAssetFactory>> LoadOfferArt(LibPtr<assets::BundleLibItem> bundle,
                                                              CancellationToken token) override;
    void ReleaseOfferArt(const std::shared_ptr<assets::IAssetFactory>& art) override;
    void DeleteBundleFromCache(const assets::BundleLibItem& bundle) override;
};

} // namespace tallowby::game
