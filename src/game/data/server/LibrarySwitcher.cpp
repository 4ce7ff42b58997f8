/*
 * Decides at start-up which library the game runs, downloads it, and gets its start bundles onto
 * the device. `Run` picks a path from the connection, the init answer and the application's
 * version. On the updating path `GetLibrarySwitchInfos` builds a list of candidates, and
 * `TryUpdateGameLibrary` walks it from the back until one is installed or turns out to be the
 * current one. If nothing was switched, `CheckCurrentGameLibrary` repeats until the current
 * library's bundles are present. The methods that build candidates read `_init` unchecked, so they
 * may run only after `Run` has found it non-null.
 */
#include "game/data/server/LibrarySwitcher.h"

#include <algorithm>

#include "game/data/common/InternetChecker.h"
#include "game/data/common/Text.h"
#include "game/data/hosts/IAssetHost.h"
#include "game/data/hosts/IWindowHost.h"
#include "game/data/library/GameLibraryController.h"
#include "game/data/library/LibrariesData.h"
#include "game/data/library/LibrariesDataUtil.h"
#include "game/data/library/LibraryList.h"
#include "game/data/library/LocaleLibrary.h"
#include "game/data/server/GameRequestController.h"
#include "game/data/server/Requests.h"
#include "platform/async/Wait.h"
#include "services/configuration/ConfigurationData.h"
#include "services/device/OperatingSystem.h"
#include "services/logging/Debug.h"
#include "services/server/StaticContentUtil.h"

namespace tallowby::game {
namespace {

using Mode = Player::LibraryMode;

constexpr int DOWNLOAD_TIMEOUT_SECONDS = 60;
// A failed download is not repeated on its own: for the preferred candidate, the player decides in
// `ShowRetryOrIgnoreDialog`.
constexpr int DOWNLOAD_ATTEMPTS = 1;

const std::string& MainLibver() {
    return configuration::ConfigurationData::Instance().library.mainLibver;
}

bool IsApplicationOlderThan(const std::string& version) {
    return IsVersionOlder(device::OperatingSystem::GameVersion(), version);
}

/// Keeps the loading process from going on while the application is quitting.
Task<> WaitForever() {
    return CompletionSource<>().GetTask();
}

// True stands for the third text of the dialog, the confirming button, and false for the fourth.
// The loading screen's order is restored only after the answer, so the window stays usable while
// it waits.
Task<bool> Ask(InitControlDialog dialog) {
    IWindowHost& windows = IWindowHost::Instance();
    windows.SetLoadingScreenOrder(false);
    const bool isOk = co_await windows.ShowInitControlWindow(std::move(dialog));
    windows.SetLoadingScreenOrder(true);
    co_return isOk;
}

Task<> ShowNoInternetWindow() {
    IWindowHost& windows = IWindowHost::Instance();
    const CompletionSource<bool> goOn;
    windows.SetLoadingScreenOrder(false);
    // The callback holds its own copy of the source, and the answer reaches `goOn` through the
    // state that the copies share.
    windows.OpenNoInternetWindow([goOn](bool answer) { goOn.SetResult(answer); });
    if (!co_await goOn.GetTask()) {
        windows.QuitApplication();
        co_await WaitForever();
    }
    windows.SetLoadingScreenOrder(true);
    co_await NextFrame();
}

// The pointer is taken by value, so the coroutine keeps the library alive while its bundles
// download. Offline, it does not wait for the player: the window opens without a callback and the
// result is false at once.
Task<bool> FetchStartBundles(std::shared_ptr<LibrariesData> data) {
    if (InternetChecker::IsConnectionAvailable())
        co_return co_await IAssetHost::Instance().CheckAndUpdateLocalBundles(
            LibrariesDataUtil::GetBundlesForStartOnly(*data));
    IWindowHost& windows = IWindowHost::Instance();
    windows.SetLoadingScreenOrder(false);
    windows.OpenNoInternetWindow(nullptr);
    windows.SetLoadingScreenOrder(true);
    co_return false;
}

void DeleteBundlesOnlyIn(const LibrariesData& dropped, const LibrariesData& kept) {
    for (const auto& bundle : LibrariesDataUtil::GetDifferentBundles(dropped, kept))
        IAssetHost::Instance().DeleteBundleFromCache(*bundle);
}

// `PostLoadData` works on `data` itself and must come before the validity check. An exception from
// either counts as invalid data, so a bad download does not stop the start-up.
bool IsSafeToInstall(LibrariesData& data) {
    try {
        LibraryList::Instance().PostLoadData(data);
        return LibraryList::Instance().IsDataValid(data);
    } catch (const std::exception& error) {
        Debug::LogError(error.what());
        return false;
    }
}

/// Null, with the reason logged, unless the text is a library that can be installed.
std::shared_ptr<LibrariesData> ReadDownloadedLibrary(const std::string& text) {
    std::shared_ptr<LibrariesData> data;
    try {
        data = LibrariesData::FromJson(text);
    } catch (const std::exception& error) {
        Debug::LogError("failed to parse libraries data from text: {}", error.what());
        return nullptr;
    }
    if (IsSafeToInstall(*data))
        return data;
    Debug::LogError("downloaded lib data is not valid! version: {}, checksum: {}.", data->version, data->checksum);
    return nullptr;
}

} // namespace

// The order of the version checks matters: an application older than both versions gets the
// window. With application 1.4, `libraryUpdateVersionV2` 1.3 and `softLibraryUpdateVersionV2` 1.5,
// no branch is taken and the library is silently kept. Without an init answer there are no
// addresses to choose from, so an online start ends here.
Task<> LibrarySwitcher::Run() {
    if (!InternetChecker::IsConnectionAvailable()) {
        co_await CheckCurrentGameLibrary();
    } else if (!_init) {
        co_return;
    } else if (IsApplicationOlderThan(_init->initControl.libraryUpdateVersionV2)) {
        co_await ShowLibraryNeedUpdateConfirmWindow();
    } else if (!IsApplicationOlderThan(_init->initControl.softLibraryUpdateVersionV2)) {
        // False also covers a library that was kept although its bundles failed to download, hence
        // the check that follows.
        if (!co_await TryUpdateGameLibrary())
            co_await CheckCurrentGameLibrary();
    }
}

// `Main`, `Current` and `Hack` are the indexes 0, 1 and 2. If the list has two entries, `Hack`
// gives an empty address, which `TryUpdateGameLibraryFromInfo` answers with `Unusable`.
std::string LibrarySwitcher::UrlOf(Listed library) const {
    const auto index = static_cast<size_t>(library);
    return index < _init->libraryList.size() ? _init->libraryList[index].url : "";
}

/// The player's variant of the A/B test, or null when the player must leave the test.
const ResponseLibrary* LibrarySwitcher::FindVariantToStayIn() const {
    Player& player = Player::Instance();
    const AbTestData& own = player.GetData().abTestData;
    const auto test = std::ranges::find(_init->abTesting, own.id, &InitResponse::AbTestingItemData::id);
    // The comparison with `end()` must precede the use of `test->exitTargeting`. `available` is
    // not consulted, so a test that takes no new players keeps those it has.
    if (own.name.empty() || test == _init->abTesting.end() || player.CheckTargeting(test->exitTargeting))
        return nullptr;
    const auto variant = std::ranges::find(test->library, own.name, &ResponseLibrary::name);
    // The pointer leads into `_init` and is valid only as long as that answer is held.
    return variant == test->library.end() || variant->version.empty() || variant->url.empty() ? nullptr : &*variant;
}

LibrarySwitcher::Candidates LibrarySwitcher::GetCandidatesForCurrentMode() const {
    Player& player = Player::Instance();
    const Mode mode = player.GetCurrentLibraryMode();
    const LibrarySwitchInfo main{Mode::Main, MainLibver(), UrlOf(Listed::Main)};
    // Either kind of task ends the present developer's library. For `SetHack` the new one is then
    // added after main, and for `RemoveHack` main stays last, so a test may follow it.
    if (mode == Mode::Hack && _hackLibTask)
        return {main};
    if (mode != Mode::Ab)
        return {{mode, player.GetCurrentLibver(), UrlOf(Listed::Current)}};

    const AbTestData& own = player.GetData().abTestData;
    const ResponseLibrary* variant = FindVariantToStayIn();
    if (!variant)
        return {main};
    // If the player has version 1.2 and the variant is now 1.3, the new variant is preferred and
    // main is the fallback. If both are 1.2, the current address is used and there is no fallback.
    if (variant->version != own.libver)
        return {main, {Mode::Ab, variant->version, variant->url, own.id, own.track, own.name}};
    return {{Mode::Ab, own.libver, UrlOf(Listed::Current), own.id, own.track, own.name}};
}

Task<LibrarySwitcher::Candidates> LibrarySwitcher::GetLibrarySwitchInfos() const {
    Candidates candidates = GetCandidatesForCurrentMode();
    if (_hackLibTask && _hackLibTask->mode == HackLibTask::ModeType::SetHack) {
        candidates.push_back({Mode::Hack, _hackLibTask->hackLibver, UrlOf(Listed::Hack)});
    } else if (candidates.back().mode == Mode::Main) {
        if (const auto test = co_await TestNeedEnterToAb())
            candidates.push_back(*test);
    }
    co_return candidates;
}

Task<std::optional<LibrarySwitcher::LibrarySwitchInfo>> LibrarySwitcher::TestNeedEnterToAb() const {
    const Player& player = Player::Instance();
    std::vector<int> fittingIds;
    for (const auto& test : _init->abTesting)
        if (test.available && player.CheckTargeting(test.targeting) && !player.CheckTargeting(test.exitTargeting))
            fittingIds.push_back(test.id);
    if (fittingIds.empty())
        co_return std::nullopt;

    const auto result = co_await GameRequestController::Instance().SendAsync(AbStartRequest(fittingIds, MainLibver()));
    // A failed request is only logged. Whether the player got a place is decided by `abId` alone,
    // where 0 means none.
    if (!result.IsSuccess())
        Debug::LogError("AbStart request error: {}", result.error.message);
    const auto& [abId, abTrack, variant] = result.data;
    if (abId == 0)
        co_return std::nullopt;
    co_return LibrarySwitchInfo{Mode::Ab, variant.version, variant.url, abId, abTrack, variant.name};
}

/// Whether a library from another address was installed, with its start bundles.
Task<bool> LibrarySwitcher::TryUpdateGameLibrary() const {
    const Candidates candidates = co_await GetLibrarySwitchInfos();
    // Runs backward because the most preferred candidate is last. For {main, variant}, a variant
    // that is `Unusable` leads straight to main, while `FailedForNow` first lets the player retry
    // as often as they like. Main is then tried once, without a dialog.
    for (auto candidate = candidates.rbegin(); candidate != candidates.rend(); ++candidate) {
        const bool isPreferred = candidate == candidates.rbegin();
        Install outcome = co_await TryUpdateGameLibraryFromInfo(*candidate);
        while (isPreferred && outcome == Install::FailedForNow && co_await ShowRetryOrIgnoreDialog())
            outcome = co_await TryUpdateGameLibraryFromInfo(*candidate);
        if (outcome == Install::Switched || outcome == Install::KeptCurrent)
            co_return outcome == Install::Switched;
    }
    co_return false;
}

// `info` is a copy in the coroutine's frame, so the reference captured by `setMode` stays valid
// across the suspensions.
Task<LibrarySwitcher::Install> LibrarySwitcher::TryUpdateGameLibraryFromInfo(LibrarySwitchInfo info) {
    if (info.url.empty())
        co_return Install::Unusable;
    GameLibraryController& library = GameLibraryController::Instance();
    const auto setMode = [&] {
        Player::Instance().SetLibraryMode(info.mode, info.libver, info.abId, info.abTrack, info.abName);
    };

    // The same address means the same library, so its text is not downloaded again, but the mode
    // is still stored, as the player may have entered or left a test. The result of the bundle
    // download is ignored, because `KeptCurrent` makes `Run` check the bundles again.
    if (info.url == library.CurrentUrl()) {
        co_await FetchStartBundles(library.CurrentData());
        library.ChangeStatus(library.CurrentSource(), true);
        setMode();
        co_return Install::KeptCurrent;
    }

    const auto download = co_await server::StaticContentUtil::DownloadTextAsync(
        info.url, {}, GameRequestController::Instance().GetFullStaticUrl(""), DOWNLOAD_TIMEOUT_SECONDS,
        DOWNLOAD_ATTEMPTS);
    if (!download.success)
        co_return Install::FailedForNow;
    const auto data = ReadDownloadedLibrary(download.text);
    if (!data)
        co_return Install::Unusable;
    if (!co_await FetchStartBundles(data)) {
        // Bundles shared with the current library must survive, since the game goes on with that
        // one.
        DeleteBundlesOnlyIn(*data, *library.CurrentData());
        co_return Install::FailedForNow;
    }

    // Must come before `SetData`, after which `CurrentData` would no longer be the library being
    // replaced. It also waits for the new start bundles, so a failed switch leaves the old ones in
    // place.
    DeleteBundlesOnlyIn(*library.CurrentData(), *data);
    library.SetData(data, true, info.url, LibrarySource::Server, true);
    setMode();
    co_return Install::Switched;
}

Task<> LibrarySwitcher::CheckCurrentGameLibrary() const {
    // The list is built once, as the loop does not change the current library. There is no way out
    // of the loop without the bundles, except quitting from the window shown when offline.
    const auto bundles = LibrariesDataUtil::GetBundlesForStartOnly(*GameLibraryController::Instance().CurrentData());
    while (!co_await IAssetHost::Instance().CheckAndUpdateLocalBundles(bundles)) {
        if (InternetChecker::IsConnectionAvailable()) {
            Debug::LogError("# current lib bundles check and update failed!");
            co_await ShowRetryLibCheckDialog();
            co_await NextFrame();
        } else {
            co_await ShowNoInternetWindow();
        }
    }
}

InitControlData::WindowTexts::LibraryError LibrarySwitcher::ErrorTexts() const {
    // `_init` can be null here: a game started offline may regain its connection inside
    // `CheckCurrentGameLibrary`, fail the download, and need these built-in texts.
    if (_init)
        return _init->initControl.window.libraryError;
    return {.title = "Download failed",
            .description = "Some of the game's files could not be downloaded. Check your connection and try again.",
            .tryLater = "Try later",
            .retry = "Retry",
            .support = "Support"};
}

Task<> LibrarySwitcher::ShowLibraryNeedUpdateConfirmWindow() const {
    const auto& texts = _init->initControl.window.libraryUpdate;
    if (co_await Ask({texts.title, texts.description, texts.okBtn, texts.cancelBtn})) {
        IWindowHost::Instance().RedirectToMarketAndQuitApplication();
        co_await WaitForever();
    }
}

Task<bool> LibrarySwitcher::ShowRetryOrIgnoreDialog() const {
    const auto texts = ErrorTexts();
    return Ask({texts.title, texts.description, texts.retry, texts.tryLater});
}

Task<> LibrarySwitcher::ShowRetryLibCheckDialog() const {
    const auto texts = ErrorTexts();
    // Asking for support opens the mail and then shows the same dialog again, so only the retry
    // button returns to the bundle check.
    while (!co_await Ask({texts.title, texts.description, texts.retry, texts.support})) {
        IWindowHost::Instance().OpenSupportMail(LocaleLibrary::Locale().windows.rate.support.mailPrefix);
        co_await NextFrame();
    }
}

} // namespace tallowby::game
