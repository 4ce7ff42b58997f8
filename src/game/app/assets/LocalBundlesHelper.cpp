/*
 * Connects the game data to the asset controller and runs the bundle download at start. Missing
 * bundles are queued in the shared content group, while a separate loop copies the group's
 * progress to the loading screen until the group stops loading.
 */
#include "game/app/assets/LocalBundlesHelper.h"

#include "game/app/assets/GameAssetsController.h"
#include "game/app/assets/PreloadingBundlesHelper.h"
#include "game/app/loading/LoadingScreen.h"
#include "platform/async/Wait.h"
#include "platform/render/Sprite.h"

namespace tallowby::game {
namespace {

// Shows the progress at once and then after each delay. The loop has no end of its own, so the
// caller must cancel the token.
Task<> UpdateLoadingBar(CancellationToken token) {
    for (;; co_await Delay(PreloadingBundlesHelper::PROGRESS_REFRESH_MS, token))
        LoadingScreen::SetSpecialProgress(PreloadingBundlesHelper::ProgressText(),
                                          PreloadingBundlesHelper::ContentGroup().Progress());
}

} // namespace

std::shared_ptr<Sprite> LocalBundlesHelper::GetMainUiSprite(const std::string& name, bool nullAllowed) {
    return GameAssetsController::Instance().MainUi().Get<Sprite>(name, nullAllowed);
}

Task<bool> LocalBundlesHelper::CheckAndUpdateLocalBundles(std::vector<LibPtr<assets::BundleLibItem>> bundles) {
    if (!PreloadingBundlesHelper::Preload(bundles, false))
        co_return true;

    const auto& group = PreloadingBundlesHelper::ContentGroup();
    CancellationSource progressLoop;
    UpdateLoadingBar(progressLoop.Token()).Forget();
    co_await WaitWhile([&group] { return group.IsLoading(); });
    // The loop is cancelled before the special progress ends, or a later refresh could bring it
    // back.
    progressLoop.Cancel();
    co_await NextFrame();
    LoadingScreen::EndSpecialProgress();
    co_await NextFrame();
    co_return !group.IsError();
}

Task<assets::AssetFactoryPtr> LocalBundlesHelper::LoadOfferArt(LibPtr<assets::BundleLibItem> bundle,
                                                               CancellationToken token) {
    const auto art = co_await GameAssetsController::Instance().GetAssetFactoryAsync(bundle, false, token);
    if (art->Status() != assets::LoadingStatus::Success)
        co_return nullptr;
    co_await art->PreloadAllAtlasesAsync(token);
    co_return art;
}

void LocalBundlesHelper::ReleaseOfferArt(const assets::AssetFactoryPtr& art) {
    GameAssetsController::Instance().DestroyAssetFactory(art);
}

void LocalBundlesHelper::DeleteBundleFromCache(const assets::BundleLibItem& bundle) {
    // The cache call takes a shared pointer but only a reference is at hand, so it gets its own
    // copy of the item.
    GameAssetsController::Instance().DeleteFromCache(std::make_shared<assets::BundleLibItem>(bundle));
}

} // namespace tallowby::game
