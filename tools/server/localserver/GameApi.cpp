#include "localserver/GameApi.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <limits>
#include <optional>
#include <random>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "jsontext/JsonText.h"
#include "localserver/DefaultInitFile.h"
#include "localserver/Disk.h"

namespace tallowby::localserver {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr std::string_view INIT_FILE = "init.json";
constexpr std::string_view PLAYERS_FOLDER = "players";
/// The number of the latest player, so that no number is given twice, whatever else the players folder holds.
constexpr std::string_view LAST_USER_ID_FILE = "last-user-id";
/// A lone server is its own first and only process.
constexpr int PROCESS_ID = 1;
constexpr int FIRST_USER_ID = 1001;
/// The game reads a player's number into 32 bits with a sign.
constexpr int LAST_POSSIBLE_USER_ID = std::numeric_limits<int32_t>::max();
constexpr int MAX_JSON_DEPTH = 64;

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string ToText(const Json& json, int indent = -1) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

Json ParseSent(const std::string& text) {
    try {
        return jsontext::ParseJson(text, MAX_JSON_DEPTH);
    } catch (const jsontext::TooDeep&) {
        throw ApiError(ApiError::BadArgument, "JSON nests too deeply");
    }
}

Json LoadJson(const fs::path& path) {
    Json json;
    try {
        json = jsontext::ParseJson(ReadFile(path).value_or(""), MAX_JSON_DEPTH);
    } catch (const std::exception&) {
        // Reported below, as a file that the server can't use.
    }
    if (!json.is_object())
        throw ApiError(ApiError::Internal, fmt::format("{} is missing or not a JSON object", path.filename().string()));
    return json;
}

/// None unless the text is a number that a player may have.
std::optional<int> ReadUserId(std::string_view text) {
    int id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    const std::string_view rest(end, text.data() + text.size());
    if (error != std::errc() || id < FIRST_USER_ID - 1 || (!rest.empty() && rest != "\n"))
        return std::nullopt;
    return id;
}

std::string NewPlatformId() {
    std::random_device random;
    return fmt::format("{:08x}{:08x}{:08x}", random(), random(), random());
}

std::string WithLocale(std::string url, const std::string& locale) {
    constexpr std::string_view PLACEHOLDER = "{locale}";
    if (const size_t at = url.find(PLACEHOLDER); at != std::string::npos)
        url.replace(at, PLACEHOLDER.size(), locale);
    return url;
}

std::string ProductionLibraryUrl(const fs::path& indexFile, const std::string& locale) {
    if (!fs::exists(indexFile))
        return {};
    const Json index = LoadJson(indexFile).at("response");
    for (const std::string& wanted : {locale, index.value("localeDefault", "")}) {
        for (const Json& file : index.at("files"))
            if (file.at("locale") == wanted)
                return file.at("fileName");
    }
    return {};
}

} // namespace

GameApi::GameApi(Settings settings, std::string host) : _settings(std::move(settings)), _host(std::move(host)) {
    fs::create_directories(_settings.dataFolder / PLAYERS_FOLDER);
    if (!fs::exists(_settings.dataFolder / INIT_FILE))
        ReplaceFile(_settings.dataFolder / INIT_FILE, DEFAULT_INIT_FILE);
}

std::string GameApi::Answer(const std::string& method, std::string_view query, std::string_view body) {
    const int64_t start = NowMs();
    Json envelope;
    const auto fail = [&](ApiError::Code code, const std::exception& error) {
        envelope = {{"error", {{"code", code}, {"message", error.what()}}}};
    };
    try {
        envelope = {{"response", Dispatch(Call::Read(method, query, body, _settings.key))}};
    } catch (const ApiError& error) {
        fail(error.code, error);
    } catch (const Json::exception& error) {
        fail(ApiError::BadArgument, error);
    } catch (const std::exception& error) {
        fail(ApiError::Internal, error);
    }
    const int64_t end = NowMs();
    envelope["system"] = {{"host", _host}, {"pid", PROCESS_ID}, {"time", end}, {"generation", (end - start) / 1000.0}};
    return ToText(envelope);
}

Json GameApi::Dispatch(const Call& call) {
    static const std::map<std::string_view, Json (GameApi::*)(const Call&)> METHODS{
        {"initV3", &GameApi::Init},
        {"authorize", &GameApi::Authorize},
        {"ab.startV3", &GameApi::StartAbTest},
        {"sync.getData", &GameApi::GetData},
        {"sync.setData", &GameApi::SetData},
        {"billing.callback", &GameApi::RecordPurchase},
        {"stat.send", &GameApi::RecordStatistics},
        {"log", &GameApi::RecordError},
        {"ping", &GameApi::Ping},
    };
    const auto method = METHODS.find(call.method);
    if (method == METHODS.end())
        throw ApiError(ApiError::UnknownMethod, fmt::format("Unknown method '{}'", call.method));
    return (this->*method->second)(call);
}

Json GameApi::Init(const Call& call) {
    const std::string& locale = call.Argument("language");
    const Json versions = ParseSent(call.Argument("libraryList"));
    const std::lock_guard lock(_mutex);
    const Json initFile = LoadInitFile(locale);
    Json libraries = Json::array();
    for (const Json& version : versions)
        libraries.push_back({{"version", version}, {"url", LibraryUrl(initFile, version, locale)}});

    // A player whom this data folder has never seen keeps the id that an earlier one gave out.
    const std::string platformId = call.arguments.contains("register") ? NewPlatformId() : call.Argument("viewer_id");
    if (!fs::exists(PlayerFile(platformId)))
        RegisterPlayer(platformId);
    return {{"game",
             {{"apiUrl", _host},
              {"staticUrl", fmt::format("https://{}/{}", _host, _settings.project)},
              {"pid", std::to_string(PROCESS_ID)},
              {"userId", LoadPlayer(platformId).at("game").at("_id")},
              {"authvars", {{"platformId", platformId}, {"locale", locale}}}}},
            {"abTesting", initFile.at("abTesting")},
            {"initControl", initFile.at("initControl")},
            {"libraryList", libraries}};
}

Json GameApi::Authorize(const Call& call) {
    const auto sessionId = ParseSent(call.Argument("sessionId")).get<uint32_t>();
    const std::lock_guard lock(_mutex);
    Json player = LoadPlayer(call.platformId);
    player["sessionId"] = sessionId;
    SavePlayer(call.platformId, player);
    player.update(LoadInitFile(call.locale).at("user"));
    return {{"user", player}, {"rewards", Json::array()}};
}

Json GameApi::StartAbTest(const Call& call) {
    const auto fitting = ParseSent(call.Argument("fitAb")).get<std::vector<int>>();
    const std::lock_guard lock(_mutex);
    Json player = LoadPlayer(call.platformId);
    const Json initFile = LoadInitFile(call.locale);
    for (const Json& test : initFile.at("abTesting")) {
        const Json& variants = test.at("library");
        if (!test.value("available", false) || variants.empty() || !std::ranges::count(fitting, test.value("id", 0)))
            continue;
        const Json& variant = variants.at(player.at("game").at("_id").get<size_t>() % variants.size());
        player["clientAbTesting"] = {{"abTestingId", test.at("id")}, {"version", variant.at("version")}};
        SavePlayer(call.platformId, player);
        return {{"abId", test.at("id")}, {"abTrack", variant.at("name")}, {"library", variant}};
    }
    return {{"abId", 0}};
}

Json GameApi::GetData(const Call& call) {
    const std::lock_guard lock(_mutex);
    const Json player = LoadPlayer(call.platformId);
    return {{"game", player.at("game")}, {"sessionId", player.at("sessionId")}};
}

Json GameApi::SetData(const Call& call) {
    Json record = ParseSent(call.FormField("game")).at("syncData");
    if (!record.is_object())
        throw ApiError(ApiError::BadArgument, "'syncData' is not an object");
    const auto sessionId = ParseSent(call.Argument("sessionId")).get<uint32_t>();
    const std::lock_guard lock(_mutex);
    Json player = LoadPlayer(call.platformId);
    player["game"].update({{"lastSyncDevice", call.Argument("deviceHash")}, {"lastSyncStamp", NowMs()}});
    player["game"]["syncData"] = std::move(record);
    player["sessionId"] = sessionId;
    SavePlayer(call.platformId, player);
    return Json::object();
}

Json GameApi::RecordPurchase(const Call& call) {
    Record("purchases.jsonl", call,
           {{"sku", call.Argument("sku")},
            {"bankId", call.Argument("bankId")},
            {"packageName", call.Argument("packageName")},
            {"test", call.Argument("test")},
            {"purchaseToken", call.FormField("purchaseToken")}});
    return Json::object();
}

Json GameApi::RecordStatistics(const Call& call) {
    const Json events = ParseSent(call.FormField("message"));
    if (!events.is_array())
        throw ApiError(ApiError::BadArgument, "'message' is not a list");
    const int64_t time = NowMs();
    std::string lines;
    for (const Json& event : events) {
        lines += Line(call, {{"event", event}}, time);
        if (lines.size() > _settings.reportFileLimit)
            break;
    }
    Keep("statistics.jsonl", lines);
    return Json::object();
}

Json GameApi::RecordError(const Call& call) {
    Record("errors.jsonl", call,
           {{"index", call.Argument("index")},
            {"type", call.Argument("type")},
            {"doc", ParseSent(call.FormField("doc"))}});
    return Json::object();
}

Json GameApi::Ping(const Call&) {
    return Json::object();
}

Json GameApi::LoadInitFile(const std::string& locale) const {
    Json initFile = Json::parse(DEFAULT_INIT_FILE);
    initFile.merge_patch(LoadJson(_settings.dataFolder / INIT_FILE));
    for (Json& test : initFile.at("abTesting")) {
        for (Json& variant : test.at("library")) {
            variant["url"] =
                WithLocale(variant.value("url", LibraryUrl(initFile, variant.at("version"), locale)), locale);
        }
    }
    return initFile;
}

std::string GameApi::LibraryUrl(const Json& initFile, const std::string& version, const std::string& locale) const {
    const Json& libraries = initFile.at("libraries");
    if (libraries.contains(version))
        return WithLocale(libraries.at(version), locale);
    return version.empty() || version == "production" ? ProductionLibraryUrl(_settings.libraryIndex, locale) : "";
}

fs::path GameApi::PlayerFile(const std::string& platformId) const {
    const auto isIdCharacter = [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; };
    if (platformId.empty() || !std::ranges::all_of(platformId, isIdCharacter))
        throw ApiError(ApiError::UnknownPlayer, "Not a player id");
    return _settings.dataFolder / PLAYERS_FOLDER / (platformId + ".json");
}

Json GameApi::LoadPlayer(const std::string& platformId) const {
    const fs::path file = PlayerFile(platformId);
    if (!fs::exists(file))
        throw ApiError(ApiError::UnknownPlayer, "Unknown player");
    return LoadJson(file);
}

void GameApi::SavePlayer(const std::string& platformId, const Json& player) const {
    ReplaceFile(PlayerFile(platformId), ToText(player, 2));
}

int GameApi::HighestUserId() const {
    int highest = FIRST_USER_ID - 1;
    for (const fs::directory_entry& entry : fs::directory_iterator(_settings.dataFolder / PLAYERS_FOLDER)) {
        if (entry.path().extension() != ".json")
            continue;
        try {
            const Json player = LoadJson(entry.path());
            const Json& id = player.at("game").at("_id");
            if (id.is_number_unsigned())
                highest =
                    std::max(highest, static_cast<int>(std::min<uint64_t>(id.get<uint64_t>(), LAST_POSSIBLE_USER_ID)));
        } catch (const std::exception&) {
            // A damaged account holds no number to keep from others.
        }
    }
    return highest;
}

void GameApi::RegisterPlayer(const std::string& platformId) const {
    const fs::path counterFile = _settings.dataFolder / LAST_USER_ID_FILE;
    std::optional<int> last = ReadUserId(ReadFile(counterFile).value_or(""));
    // Accounts may have been copied in while the server was stopped, so the first new player of each start looks at
    // them all, as does one after the counter was lost.
    if (!last || !_lastUserId)
        last = std::max(last.value_or(0), HighestUserId());
    last = std::max(*last, _lastUserId.value_or(0));
    if (*last >= LAST_POSSIBLE_USER_ID)
        throw ApiError(ApiError::Internal, "No number is left for a new player");
    const int id = *last + 1;
    // Counted before the account is written, so that a failure between the two skips a number instead of reusing it.
    ReplaceFile(counterFile, fmt::format("{}\n", id));
    _lastUserId = id;
    SavePlayer(platformId, {{"creation", NowMs()}, {"sessionId", 0}, {"game", {{"_id", id}}}});
}

std::string GameApi::Line(const Call& call, Json entry, int64_t time) {
    entry["platformId"] = call.platformId;
    entry["time"] = time;
    return ToText(entry) + "\n";
}

void GameApi::Record(std::string_view fileName, const Call& call, Json entry) const {
    Keep(fileName, Line(call, std::move(entry), NowMs()));
}

void GameApi::Keep(std::string_view fileName, std::string_view lines) const {
    if (lines.size() > _settings.reportFileLimit) {
        throw ApiError(ApiError::BadArgument,
                       fmt::format("Too much to keep: {} holds {} bytes at most", fileName, _settings.reportFileLimit));
    }
    const std::lock_guard lock(_mutex);
    AppendWithin(_settings.dataFolder / fileName, lines, _settings.reportFileLimit);
}

} // namespace tallowby::localserver
