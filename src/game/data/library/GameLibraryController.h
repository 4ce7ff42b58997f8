#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/data/library/LocalLibraryProvider.h"
#include "platform/async/Task.h"
#include "services/utils/SoleInstance.h"

namespace tallowby::game {

/// Holds the game library in use, with where it came from. The libraries are empty before and after its life.
class GameLibraryController : public SoleInstance<GameLibraryController> {
public:
    struct VersionInfo {
        std::optional<std::string> text; ///< None while no library is loaded.
        bool overridden = false;
    };

    GameLibraryController();
    ~GameLibraryController();

    /// Loads the cached or the shipped library; fails when there is neither. Needs the player.
    Task<> LoadDataFromLocalAsync();

    /// Loads a record into the libraries. With `withLocalBackup` it is also cached for the next start.
    void SetData(std::shared_ptr<LibrariesData> data, bool withLocalBackup, const std::string& dataUrl,
                 LibrarySource source, bool isActual);
    void ChangeStatus(LibrarySource source, bool isActual);

    const std::shared_ptr<LibrariesData>& CurrentData() const { return _data; }
    const std::string& CurrentUrl() const { return _url; }
    LibrarySource CurrentSource() const { return _source; }
    /// Whether the server has confirmed that this is the library to use.
    bool CurrentIsActual() const { return _isActual; }

    static VersionInfo GetCurrentVersionInfo();
    static std::string GetCurrentVersionForShow();
    static std::optional<std::string> GetCurrentVersionForLog() { return GetCurrentVersionInfo().text; }
    static std::string GetLibrarySourceLabel(LibrarySource source);

    void RefreshLibraryInfoAtConsoleWidget() const;

    static inline Event<> statusChangedEvent;

private:
    std::shared_ptr<LibrariesData> _data;
    std::string _url;
    LibrarySource _source = LibrarySource::Undefined;
    bool _isActual = false;
    Subscription _onStatusChanged;
    Subscription _onLibraryModeChanged;
};

} // namespace tallowby::game
