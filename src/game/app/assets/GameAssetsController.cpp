/*
 * Opens the shared bundles in two stages and holds their factories in member slots until disposal.
 * The start stage fetches the European fonts and the main UI. The base stage loads both again
 * along with the board, sound and shared art bundles, then registers the sound databases and
 * caches the currency and boost icons. Within a stage the order matters: font fallbacks need the
 * European fonts in place, and the icons are read from the main UI factory. The cached icon
 * getters only look into maps, so they give null until the base stage has ended.
 */
#include "game/app/assets/GameAssetsController.h"

#include <fmt/format.h>

#include "game/app/audio/GameAudioController.h"
#include "game/data/library/BoostLibrary.h"
#include "game/data/player/Player.h"
#include "platform/async/Wait.h"
#include "platform/render/Sprite.h"
#include "platform/text/Font.h"
#include "services/assets/WebAssetBundleLoadingManager.h"
#include "services/audio/AudioDatabase.h"

namespace tallowby::game {
namespace {

using assets::AssetFactoryPtr;

// A filled slot is not enough, since a factory can be there although its load did not succeed.
// Steps that can be left out ask this first.
bool IsLoaded(const AssetFactoryPtr& factory) {
    return factory && factory->Status() == assets::LoadingStatus::Success;
}

// Uses `find` instead of `operator[]`, which would insert an empty entry for an unknown key and
// does not work on a const map.
template <class Key>
std::shared_ptr<Sprite> Find(const std::map<Key, std::shared_ptr<Sprite>>& sprites, Key key) {
    const auto found = sprites.find(key);
    return found == sprites.end() ? nullptr : found->second;
}

} // namespace

GameAssetsController::GameAssetsController(std::string staticUrl) : AssetsController(MAX_ACTIVE_PROCESS_COUNT) {
    WebLoadingManager().staticUrl = std::move(staticUrl);
}

assets::BundleItemPtr GameAssetsController::BundleLib(int bundleId) {
    return assets::BundleLibrary::Instance().GetItem(bundleId);
}

Task<> GameAssetsController::PreloadStartFactoriesAsync() {
    co_await WhenAll({Reload(&_fontEu, FONTS_EU_BUNDLE_ID), Reload(&_mainUi, MAIN_UI_BUNDLE_ID)});
    co_await ActualizeFontFallbacks();
    if (IsLoaded(_mainUi))
        co_await _mainUi->PreloadAllAtlasesAsync();
}

Task<> GameAssetsController::PreloadBaseFactoriesAsync() {
    // The loads run together, each writing to its own slot. Everything below reads those slots, so
    // it has to wait until all of them are done.
    co_await WhenAll({Reload(&_fontEu, FONTS_EU_BUNDLE_ID), Reload(&_mainUi, MAIN_UI_BUNDLE_ID),
                      Reload(&_mainM3, MAIN_M3_BUNDLE_ID), PreloadAudioBundles(),
                      Reload(&_artdesShared, ARTDES_SHARED_BUNDLE_ID)});
    co_await ActualizeFontFallbacks();
    co_await PreloadAssets();
    ReadIcons();
}

std::shared_ptr<Sprite> GameAssetsController::GetCurrencySprite100X100(CurrencyType currency) const {
    return Find(_currencySprites100X100, currency);
}

std::shared_ptr<Sprite> GameAssetsController::GetCurrencySprite256X256(CurrencyType currency) const {
    return Find(_currencySprites256X256, currency);
}

std::shared_ptr<Sprite> GameAssetsController::GetBoostSprite256X256(BoostType boostType) const {
    return Find(_boostSprites256X256ById, boostType);
}

std::shared_ptr<Sprite> GameAssetsController::GetM3GoalSprite110X110(int goalMechId, int goalSubId) const {
    return MainUi().Get<Sprite>(GetM3GoalSprite100X100Name(goalMechId, goalSubId));
}

std::string GameAssetsController::GetM3GoalSprite100X100Name(int goalMechId, int goalSubId) {
    constexpr int SIMPLE_TILE_MECH_ID = 40;
    static constexpr std::array COLOR_NAMES{"red", "yellow", "green", "blue", "purple"};
    static const std::map<int, std::string_view> NAMES_BY_MECH_ID{
        {60, "box"},        {61, "sand"},  {62, "rope"},        {63, "cauldron"}, {64, "cloud"},
        {65, "orange-box"}, {66, "helm"},  {67, "mask-box"},    {68, "coconut"},  {69, "rune"},
        {70, "wall"},       {71, "totem"}, {72, "sand-castle"}, {126, "helm"}};

    // Colour ids start at 1 and the array at 0: sub id 3 reads index 2 and gives
    // "ico-goal-simpleTile-green". Ids 0 and 6 throw. For other mechanics the sub id is ignored,
    // so 62 gives "ico-goal-rope" whatever the colour.
    if (goalMechId == SIMPLE_TILE_MECH_ID) {
        if (goalSubId < 1 || goalSubId > std::ssize(COLOR_NAMES))
            throw std::out_of_range(fmt::format("unknown goal color id: {}", goalSubId));
        return fmt::format("ico-goal-simpleTile-{}", COLOR_NAMES[goalSubId - 1]);
    }
    const auto found = NAMES_BY_MECH_ID.find(goalMechId);
    if (found == NAMES_BY_MECH_ID.end())
        throw std::out_of_range(fmt::format("unknown goal mech id: {}", goalMechId));
    return fmt::format("ico-goal-{}", found->second);
}

std::shared_ptr<Sprite> GameAssetsController::GetAvatarSprite(int avatarId) const {
    return MainUi().Get<Sprite>(avatarId == 2 ? "avatar_2" : "avatar_1");
}

assets::IAssetFactory& GameAssetsController::Loaded(const AssetFactoryPtr& factory) {
    if (!factory)
        throw std::logic_error("the bundle has not been preloaded yet");
    return *factory;
}

// Takes the address of the slot because the new factory is stored only after the wait. The slot
// must therefore outlive the task, which holds for the members passed here.
Task<> GameAssetsController::Reload(AssetFactoryPtr* slot, int bundleId) {
    ReleaseAssetFactory(*slot);
    *slot = co_await GetAssetFactoryAsync(BundleLib(bundleId));
}

Task<> GameAssetsController::PreloadAudioBundles() {
    co_await Reload(&_audioShared, AUDIO_SHARED_BUNDLE_ID);
    co_await Reload(&_audioM3, AUDIO_M3_BUNDLE_ID);
}

Task<> GameAssetsController::PreloadAssets() {
    // The braced list holds copies of the pointers, which keep both factories alive across the
    // waits in the loop.
    for (const AssetFactoryPtr& factory : {_mainUi, _mainM3})
        if (IsLoaded(factory))
            co_await factory->PreloadAllAtlasesAsync();
    // Without the shared sounds the game goes on in silence.
    if (!IsLoaded(_audioShared))
        co_return;

    // The shared database must go in before the board's, because `M3AudioDatabase` returns the
    // last element.
    _audioDatabases.push_back(co_await _audioShared->GetAsync<audio::AudioDatabase>("SharedAudioDatabase"));
    _audioDatabases.push_back(co_await _audioM3->GetAsync<audio::AudioDatabase>("M3AudioDatabase"));
    for (const auto& database : _audioDatabases)
        GameAudioController::Instance().AddDatabase(database);
}

// Lets the two European fonts fall back on an Asian one for characters they lack. The locale code
// serves twice: "jp" selects bundle 4 and is also the name of the font inside it. Other locales
// return early. It must follow a reload of `_fontEu`, since the fallbacks are attached to the
// fonts of that factory.
Task<> GameAssetsController::ActualizeFontFallbacks() {
    static const std::map<std::string, int> ASIAN_FONT_BUNDLES{
        {"ch", FONTS_CH_BUNDLE_ID}, {"jp", FONTS_JP_BUNDLE_ID}, {"kr", FONTS_KR_BUNDLE_ID}};
    const auto asian = ASIAN_FONT_BUNDLES.find(Player::Instance().Settings().Locale());
    if (!IsLoaded(_fontEu) || asian == ASIAN_FONT_BUNDLES.end())
        co_return;

    const auto bodyFont = co_await _fontEu->GetAsync<Font>("MyriadPro-Regular SDF");
    const auto headingFont = co_await _fontEu->GetAsync<Font>("Poetsen_One_FT");
    co_await Reload(&_fontAsian, asian->second);
    const auto fallback = co_await _fontAsian->GetAsync<Font>(asian->first);
    bodyFont->fallbacks.push_back(fallback);
    headingFont->fallbacks.push_back(fallback);
}

void GameAssetsController::ReadIcons() {
    assets::IAssetFactory& ui = MainUi();
    _currencySprites100X100 = {{CurrencyType::Coin, ui.Get<Sprite>("ico-coin-100")},
                               {CurrencyType::Crystal, ui.Get<Sprite>("ico-gem-100")}};
    _currencySprites256X256 = {{CurrencyType::Coin, ui.Get<Sprite>("ico-coin-drop-256")},
                               {CurrencyType::Crystal, ui.Get<Sprite>("ico-gem-drop-256")}};
    // This map is filled entry by entry, so it is emptied first; otherwise a boost no longer in
    // the library would keep its old icon. The currency maps above are replaced whole.
    _boostSprites256X256ById.clear();
    for (const auto& boost : BoostLibrary::Instance().EnumerateItems())
        _boostSprites256X256ById[static_cast<BoostType>(boost->id)] =
            ui.Get<Sprite>(fmt::format("ico-boost-{}", boost->id), true);
}

// Takes the databases out of the audio controller before the factories they came from are
// released. `TryInstance` covers the case that the audio controller is already gone.
void GameAssetsController::PerformDispose() {
    if (GameAudioController* audio = GameAudioController::TryInstance())
        for (const auto& database : _audioDatabases)
            audio->RemoveDatabase(database);
    for (AssetFactoryPtr* factory :
         {&_mainUi, &_mainM3, &_fontEu, &_artdesShared, &_audioShared, &_audioM3, &_fontAsian})
        ReleaseAssetFactory(*factory);
}

} // namespace tallowby::game
