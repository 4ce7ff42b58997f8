#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/player/Player.h"
#include "game/data/server/HackLibTask.h"
#include "game/data/server/Responses.h"

namespace tallowby::game {

/// The start-up step that picks the player's library (the main one, an A/B test's variant or a developer's),
/// installs it, and keeps asking the player until the bundles that it needs at start are on the device.
class LibrarySwitcher {
public:
    /// `init` is null when the server did not answer.
    LibrarySwitcher(std::shared_ptr<const InitResponse> init, std::optional<HackLibTask> hackLibTask)
        : _init(std::move(init)), _hackLibTask(std::move(hackLibTask)) {}

    /// The switcher must outlive the task.
    Task<> Run();

private:
    struct LibrarySwitchInfo {
        Player::LibraryMode mode;
        std::string libver;
        std::string url;
        int abId = 0;
        std::string abTrack;
        std::string abName;
    };
    /// From the least to the most preferred.
    using Candidates = std::vector<LibrarySwitchInfo>;

    enum class Install { Switched, KeptCurrent, FailedForNow, Unusable };
    /// The places in the init answer's library list.
    enum class Listed { Main, Current, Hack };

    std::string UrlOf(Listed library) const;
    const ResponseLibrary* FindVariantToStayIn() const;
    Candidates GetCandidatesForCurrentMode() const;
    Task<Candidates> GetLibrarySwitchInfos() const;
    Task<std::optional<LibrarySwitchInfo>> TestNeedEnterToAb() const;

    Task<bool> TryUpdateGameLibrary() const;
    static Task<Install> TryUpdateGameLibraryFromInfo(LibrarySwitchInfo info);
    Task<> CheckCurrentGameLibrary() const;

    InitControlData::WindowTexts::LibraryError ErrorTexts() const;
    Task<> ShowLibraryNeedUpdateConfirmWindow() const;
    Task<bool> ShowRetryOrIgnoreDialog() const;
    Task<> ShowRetryLibCheckDialog() const;

    std::shared_ptr<const InitResponse> _init;
    std::optional<HackLibTask> _hackLibTask;
};

} // namespace tallowby::game
