#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/data/library/LibraryFwd.h"
#include "platform/core/Singleton.h"
#include "services/assets/AssetsController.h"

namespace tallowby::audio {
class AudioDatabase;
}

namespace tallowby::game {

/// The game's asset controller. It keeps the bundles that every screen needs open for the whole run, and knows the
/// icons that many of them share.
class GameAssetsController final : public assets::AssetsController, public Singleton<GameAssetsController> {
public:
    static constexpr int MAX_ACTIVE_PROCESS_COUNT = 1;

    static constexpr int AUDIO_SHARED_BUNDLE_ID = 1;
    static constexpr int FONTS_CH_BUNDLE_ID = 2;
    static constexpr int FONTS_EU_BUNDLE_ID = 3;
    static constexpr int FONTS_JP_BUNDLE_ID = 4;
    static constexpr int FONTS_KR_BUNDLE_ID = 5;
    static constexpr int MAIN_M3_BUNDLE_ID = 6;
    static constexpr int MAIN_UI_BUNDLE_ID = 7;
    static constexpr int ARTDES_SHARED_BUNDLE_ID = 9;
    /// Loaded by the time level screen.
    static constexpr int TIME_M3_BUNDLE_ID = 26;
    static constexpr int AUDIO_M3_BUNDLE_ID = 39;

    /// `staticUrl` is the base address for all downloads of this run.
    explicit GameAssetsController(std::string staticUrl);

    /// The catalogue's entry; null if it has none.
    static assets::BundleItemPtr BundleLib(int bundleId);

    /// What the windows of the loading process need.
    Task<> PreloadStartFactoriesAsync();
    /// Everything, from the library that has been settled on by now.
    Task<> PreloadBaseFactoriesAsync();

    // Each throws before its preload.
    assets::IAssetFactory& MainUi() const { return Loaded(_mainUi); }
    assets::IAssetFactory& MainM3() const { return Loaded(_mainM3); }
    assets::IAssetFactory& FontEu() const { return Loaded(_fontEu); }
    assets::IAssetFactory& ArtdesShared() const { return Loaded(_artdesShared); }
    /// Null before the base preload, and in a game without sound bundles.
    std::shared_ptr<audio::AudioDatabase> M3AudioDatabase() const {
        return _audioDatabases.empty() ? nullptr : _audioDatabases.back();
    }

    // Null for what has no icon, and before the base preload.
    std::shared_ptr<Sprite> GetCurrencySprite100X100(CurrencyType currency) const;
    std::shared_ptr<Sprite> GetCurrencySprite256X256(CurrencyType currency) const;
    std::shared_ptr<Sprite> GetBoostSprite256X256(BoostType boostType) const;

    /// Throws for a goal that has no icon.
    std::shared_ptr<Sprite> GetM3GoalSprite110X110(int goalMechId, int goalSubId) const;
    static std::string GetM3GoalSprite100X100Name(int goalMechId, int goalSubId);

    /// An id without a picture gives the first avatar.
    std::shared_ptr<Sprite> GetAvatarSprite(int avatarId) const;

private:
    static assets::IAssetFactory& Loaded(const assets::AssetFactoryPtr& factory);

    /// Releases the factory in `slot`, if any, and loads the bundle into it.
    Task<> Reload(assets::AssetFactoryPtr* slot, int bundleId);
    Task<> PreloadAudioBundles();
    Task<> PreloadAssets();
    Task<> ActualizeFontFallbacks();
    void ReadIcons();
    void PerformDispose() override;

    assets::AssetFactoryPtr _mainUi;
    assets::AssetFactoryPtr _mainM3;
    assets::AssetFactoryPtr _fontEu;
    assets::AssetFactoryPtr _artdesShared;
    assets::AssetFactoryPtr _audioShared;
    assets::AssetFactoryPtr _audioM3;
    assets::AssetFactoryPtr _fontAsian;
    std::vector<std::shared_ptr<audio::AudioDatabase>> _audioDatabases;
    std::map<CurrencyType, std::shared_ptr<Sprite>> _currencySprites100X100;
    std::map<CurrencyType, std::shared_ptr<Sprite>> _currencySprites256X256;
    std::map<BoostType, std::shared_ptr<Sprite>> _boostSprites256X256ById;
};

} // namespace tallowby::game
