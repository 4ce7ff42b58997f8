#pragma once

#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "localserver/Call.h"
#include "localserver/Settings.h"

namespace tallowby::localserver {

/// The server's methods. All their state is in the data folder and is read anew for every call, so it can be edited
/// while the server runs.
class GameApi {
public:
    /// `host` is where the game reaches this server. Writes the default init file when there is none.
    GameApi(Settings settings, std::string host);

    /// The envelope for a request, which reports failures too. Safe to call from any thread.
    std::string Answer(const std::string& method, std::string_view query, std::string_view body);

private:
    using Json = nlohmann::ordered_json;

    Json Dispatch(const Call& call);
    Json Init(const Call& call);
    Json Authorize(const Call& call);
    Json StartAbTest(const Call& call);
    Json GetData(const Call& call);
    Json SetData(const Call& call);
    Json RecordPurchase(const Call& call);
    Json RecordStatistics(const Call& call);
    Json RecordError(const Call& call);
    Json Ping(const Call& call);

    /// The init file, with the address of every A/B variant filled in for `locale`.
    Json LoadInitFile(const std::string& locale) const;
    /// Empty for a version that is not hosted.
    std::string LibraryUrl(const Json& initFile, const std::string& version, const std::string& locale) const;

    std::filesystem::path PlayerFile(const std::string& platformId) const;
    Json LoadPlayer(const std::string& platformId) const;
    void SavePlayer(const std::string& platformId, const Json& player) const;
    /// Gives the player the number after the last one given out, which the data folder keeps across restarts.
    void RegisterPlayer(const std::string& platformId) const;
    /// The highest number that an account in the players folder holds.
    int HighestUserId() const;
    /// One line of a report file.
    static std::string Line(const Call& call, Json entry, int64_t time);
    void Record(std::string_view fileName, const Call& call, Json entry) const;
    /// Appends to a report file, which is set aside once it would pass its limit. Throws `ApiError`, and keeps
    /// nothing, when the lines alone would pass it.
    void Keep(std::string_view fileName, std::string_view lines) const;

    Settings _settings;
    std::string _host;
    /// Held while a call reads or writes the data folder. What the call sends is read before, so that a large body
    /// holds up no other call.
    mutable std::mutex _mutex;
    /// The number of the latest player registered since the start, in case its file is lost.
    mutable std::optional<int> _lastUserId;
};

} // namespace tallowby::localserver
