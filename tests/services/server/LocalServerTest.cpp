/*
 * Checks the local game server from three sides: through the HTTP client and UrlBuilder, as the
 * game calls it; through a GameApi built in the test and called directly on a folder of its own;
 * and over raw TLS connections, for requests that a proper client would not send. The fixture's
 * auth says which player a call is for, and Register changes it. What the server keeps is read
 * back from its data folder. Faults set on the server's traffic hold answers back, so that a test
 * can see how many calls are under way at once.
 */
#include <csignal>
#include <future>
#include <ranges>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <openssl/ssl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "localserver/GameApi.h"
#include "localserver/HostedFiles.h"
#include "platform/core/Json.h"
#include "platform/files/Files.h"
#include "services/ServerTest.h"
#include "services/server/UrlBuilder.h"

namespace tallowby::test {
namespace {

using Pairs = server::IRequest::Pairs;
using localserver::Traffic;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

struct AnyRequest : server::IRequest {
    AnyRequest(std::string method, const Pairs& arguments) : IRequest(std::move(method), server::RequestType::Get) {
        for (const auto& [key, value] : arguments)
            AddArgument(key, value);
    }
};

struct LocalServer : ServerTest {
    /// The whole envelope.
    Json Call(const std::string& method, const Pairs& arguments, std::optional<Pairs> form = {}) {
        // A success is found under "response" and a refusal under "error". An answer that is not
        // JSON makes parse throw, which fails the test.
        return Json::parse(Await(system.http.SendAsync({Url(method, arguments), form})).body);
    }

    std::string Url(const std::string& method, const Pairs& arguments = {}) {
        // auth is read anew for each URL, so a change to it counts from the next call on.
        return server::UrlBuilder(auth).Build(AnyRequest(method, arguments));
    }

    // Creates a player and puts its ids into auth, so later calls act for that player. A second
    // call therefore switches to another one.
    Json Register(const std::string& language = "en") {
        Json answer =
            Call("initV3", {{"register", "true"}, {"language", language}, {"libraryList", R"(["","try","x"])"}})
                .at("response");
        auth.platformId = answer["game"]["authvars"]["platformId"];
        auth.pid = answer["game"]["pid"];
        return answer;
    }

    // An absent file reads as an empty one, so a test cannot tell the two apart here.
    std::string Recorded(const char* file) { return ReadFile(local->dataFolder.path / file).value_or(""); }

    /// The envelope of a call to a server of the test's own, on its data folder.
    Json Answer(localserver::GameApi& api, const std::string& method, const Pairs& arguments = {},
                const std::string& body = "") {
        // GameApi takes the bare query, so the URL is cut just behind its question mark. No
        // connection is involved.
        const std::string url = Url(method, arguments);
        return Json::parse(api.Answer(method, url.substr(url.find('?') + 1), body));
    }

    // Only reads auth, unlike Register, so the player of the fixture stays the same and several
    // threads may call it at once.
    Json NewUserId(localserver::GameApi& api) {
        return Answer(api, "initV3", {{"register", "true"}, {"language", "en"}, {"libraryList", "[]"}})
            .at("response")
            .at("game")
            .at("userId");
    }

    // Member initializers run after the base class is constructed, so the server has to be started
    // by the base's constructor for Host() to be there.
    server::AuthData auth{
        .project = "corvetta", .serverKey = KEY, .platform = "and", .apiUrl = local->Host(), .locale = "en"};
};

TEST_F(LocalServer, KeepsEachPlayersRecord) {
    const Json userId = Register()["game"]["userId"];
    // In a form each & has to be encoded, as a bare one would end the field. At three characters
    // each, the padding alone makes about 60 KB of body.
    const Json record{{"coins", 5}, {"padding", std::string(20'000, '&')}};
    Call("sync.setData", {{"deviceHash", "phone"}, {"sessionId", "3"}},
         Pairs{{"game", Json{{"syncData", record}}.dump()}});

    Json game = Call("authorize", {{"sessionId", "4"}})["response"]["user"]["game"];
    EXPECT_EQ(game["_id"], userId);
    EXPECT_EQ(game["lastSyncDevice"], "phone");
    EXPECT_TRUE(game["syncData"] == record);
    // authorize has put its session 4 in place of the 3 that came with sync.setData.
    EXPECT_EQ(Call("sync.getData", {})["response"]["sessionId"], 4);

    EXPECT_NE(Register()["game"]["userId"], userId);
    EXPECT_FALSE(Call("authorize", {{"sessionId", "1"}})["response"]["user"]["game"].contains("syncData"));
}

TEST_F(LocalServer, InitFileChoosesLibrariesAndTests) {
    folder.Write("shipped/LibraryList.txt", R"({"response": {"localeDefault": "en",
        "files": [{"locale": "ru", "fileName": "main_ru"}, {"locale": "en", "fileName": "main_en"}]}})");
    // Written while the server is already running, so the file has to be taken up without a
    // restart.
    local->dataFolder.Write("init.json",
                            R"({"libraries": {"try": "try_{locale}"}, "initControl": {"appVersionV2": "9.0.0"},
        "abTesting": [{"id": 3, "available": false, "library": [{"name": "a", "version": ""}]},
                      {"id": 7, "available": true, "library": [{"name": "b", "version": "try"}]}]})");

    // There is no entry for pl, so localeDefault decides and main_en is given. In libraryList the
    // empty name stands for the main library, try is looked up in init.json, and x, which is not
    // named there, gets an empty url.
    EXPECT_EQ(Register("pl")["libraryList"][0]["url"], "main_en");
    Json init = Register("ru");
    EXPECT_EQ(init["libraryList"][0]["url"], "main_ru");
    EXPECT_EQ(init["libraryList"][1]["url"], "try_ru");
    EXPECT_EQ(init["libraryList"][2]["url"], "");
    EXPECT_EQ(init["initControl"]["appVersionV2"], "9.0.0");
    // init.json gives only appVersionV2, yet the window is still there: the file adds to the
    // default initControl and does not replace it.
    EXPECT_EQ(init["initControl"]["window"]["appVersion"]["okBtn"], "Update");

    // Test 3 comes first but is not available, so 7 is chosen. Its library is in en, the locale of
    // auth, although the last Register asked for ru.
    Json start = Call("ab.startV3", {{"fitAb", "[3,7]"}})["response"];
    EXPECT_EQ(start["abId"], 7);
    EXPECT_EQ(start["library"]["url"], "try_en");
    // With no test left to choose, the answer is abId 0 and not an error.
    EXPECT_EQ(Call("ab.startV3", {{"fitAb", "[3]"}})["response"]["abId"], 0);
}

TEST_F(LocalServer, FilesWhatTheGameReports) {
    Call("billing.callback", {{"sku", "chest"}, {"test", "true"}, {"packageName", "p"}, {"bankId", "7"}},
         Pairs{{"purchaseToken", "t 1"}});
    Call("stat.send", {}, Pairs{{"message", R"([{"table": "a"}, {"table": "b"}])"}});
    Call("log", {{"index", "i"}, {"type", "Error"}}, Pairs{{"doc", R"({"text": "oops"})"}});

    EXPECT_THAT(Recorded("purchases.jsonl"), HasSubstr(R"("purchaseToken":"t 1")"));
    // One call with two records makes two lines, one for each record.
    EXPECT_EQ(std::ranges::count(Recorded("statistics.jsonl"), '\n'), 2);
    // doc arrives as text but is kept as a JSON object, not as a quoted string.
    EXPECT_THAT(Recorded("errors.jsonl"), HasSubstr(R"("doc":{"text":"oops"})"));
}

TEST_F(LocalServer, AnswersBadCallsWithErrorCodes) {
    EXPECT_EQ(Call("nothing", {})["error"]["code"], 2);
    EXPECT_EQ(Call("billing.callback", {}, Pairs{})["error"]["code"], 3);
    // A thousand opening brackets are unfinished as well as deeply nested, and must end in an
    // error code, not in an exhausted stack.
    EXPECT_EQ(Call("stat.send", {}, Pairs{{"message", std::string(1000, '[')}})["error"]["code"], 3);
    // Accounts are files under players, from where "../init" would lead to init.json one folder
    // up.
    EXPECT_EQ(Call("initV3", {{"viewer_id", "../init"}, {"language", "en"}, {"libraryList", "[]"}})["error"]["code"],
              4);
    auth.platformId = "stranger";
    EXPECT_EQ(Call("authorize", {{"sessionId", "1"}})["error"]["code"], 4);
}

/// `count` records, each with its number.
std::string NumberedRecords(int first, int count) {
    Json records = Json::array();
    for (int n = first; n < first + count; ++n)
        records.push_back({{"n", n}});
    return records.dump();
}

TEST_F(LocalServer, TakesAReportOfManyRecordsInOnePass) {
    // Starts with one record, and the loop adds 119,999. Work that grew with the square of their
    // number would come to some 14 billion steps.
    std::string records = "[{}";
    for (int n = 1; n < 120'000; ++n)
        records += ",{}";
    records += "]";

    EXPECT_TRUE(Call("stat.send", {}, Pairs{{"message", records}}).contains("response"));
    EXPECT_EQ(std::ranges::count(Recorded("statistics.jsonl"), '\n'), 120'000);
}

TEST_F(LocalServer, SetsAsideAReportFileThatWouldPassItsLimit) {
    TempFolder data;
    // Works on its own folder with a limit of 1000 bytes a file; the fixture's server lends only
    // its host.
    localserver::GameApi api({.key = KEY, .dataFolder = data.path, .reportFileLimit = 1000}, local->Host());
    const std::string url = Url("stat.send");
    const std::string query = url.substr(url.find('?') + 1);
    const auto send = [&](int first, int count) {
        // The JSON goes into the form unencoded, which works because these records hold no &, +, %
        // or =.
        return Json::parse(api.Answer("stat.send", query, "message=" + NumberedRecords(first, count)));
    };
    const auto numbers = [&](const char* file) {
        std::vector<int> kept;
        std::istringstream lines(ReadFile(data.path / file).value_or(""));
        for (std::string line; std::getline(lines, line);)
            kept.push_back(Json::parse(line)["event"]["n"]);
        return kept;
    };

    for (int first = 0; first < 30; first += 3)
        ASSERT_TRUE(send(first, 3).contains("response"));
    // file_size throws for a missing file, so the line after this also shows that a file has been
    // set aside at all.
    EXPECT_LE(std::filesystem::file_size(data.path / "statistics.jsonl"), 1000u);
    EXPECT_LE(std::filesystem::file_size(data.path / "statistics.jsonl.1"), 1000u);
    // The file set aside is the older one, so it is read first and the numbers join up.
    std::vector<int> kept = numbers("statistics.jsonl.1");
    std::ranges::copy(numbers("statistics.jsonl"), std::back_inserter(kept));
    ASSERT_THAT(kept, SizeIs(testing::Gt(6)));
    EXPECT_EQ(kept.back(), 29);
    // The oldest records may be gone, but what is left is an unbroken run up to 29. With 12 kept,
    // for instance, it is 18 to 29.
    EXPECT_TRUE(std::ranges::equal(kept, std::views::iota(30 - static_cast<int>(kept.size()), 30)));

    const std::string before = ReadFile(data.path / "statistics.jsonl").value_or("");
    // Thirty records at once would not fit even into an empty file, so the call is refused and the
    // current file is not set aside for it.
    EXPECT_EQ(send(30, 30)["error"]["code"], 3) << "more than the limit at once";
    EXPECT_EQ(ReadFile(data.path / "statistics.jsonl"), before);
}

TEST_F(LocalServer, KeepsTheOrderOfARecordsMembers) {
    Register();
    // Past some size, objects are searched for doubled names another way.
    for (const int members : {3, 40}) {
        // z and the inner b are doubled on purpose. The first mention fixes the place and the last
        // one the value, so z stays in front with 9, and inner becomes b 3, a 2.
        std::string text = R"({"z": 0, "inner": {"b": 1, "a": 2, "b": 3})";
        // Names count down while values count up: for 3 members this adds m2 with 1, then m1 with
        // 2. Sorting by name would therefore show.
        for (int n = 1; n < members; ++n)
            text += fmt::format(R"(, "m{}": {})", members - n, n);
        text += R"(, "z": 9})";
        ASSERT_TRUE(Call("sync.setData", {{"deviceHash", "d"}, {"sessionId", "1"}},
                         Pairs{{"game", fmt::format(R"({{"syncData": {}}})", text)}})
                        .contains("response"));

        const Json kept = Call("sync.getData", {})["response"]["game"]["syncData"];
        // Compared as text, since that shows the order of the members too.
        EXPECT_EQ(kept.dump(), Json::parse(text).dump()) << members << " members";
        EXPECT_EQ(kept.begin().key(), "z");
        EXPECT_EQ(kept["z"], 9);
        EXPECT_EQ(kept["inner"].dump(), R"({"b":3,"a":2})");
    }
}

TEST_F(LocalServer, NumbersEachNewPlayerOnce) {
    TempFolder data;
    const localserver::Settings settings{.key = KEY, .dataFolder = data.path};
    // A new GameApi on the same folder knows only what the files tell it, as after a restart of
    // the server.
    const auto restarted = [&] { return std::make_unique<localserver::GameApi>(settings, local->Host()); };
    const std::filesystem::path counter = data.path / "last-user-id";
    // Left by a save that was cut short, as are accounts that were never counted.
    data.Write("players/stray.json.tmp", "{");
    data.Write("players/damaged.json", "{\"game\": ");

    auto api = restarted();
    std::vector<Json> ids{NewUserId(*api), NewUserId(*api)};
    // Neither the files lying in players nor their number may decide the next id: one is taken
    // away here, and 1003 still follows 1002.
    std::filesystem::remove(data.path / "players/stray.json.tmp");
    ids.push_back(NewUserId(*api));
    api = restarted();
    ids.push_back(NewUserId(*api));
    // From here on the counter is missing, then garbled, then set back, and the ids must still go
    // on from the 1004 already given.
    std::filesystem::remove(counter);
    ids.push_back(NewUserId(*api));
    data.Write("last-user-id", "not a number");
    ids.push_back(NewUserId(*api));
    // After the restart nothing is left in memory and the counter says 1001, so only the accounts
    // in the folder can tell that 1006 was reached.
    data.Write("last-user-id", "1001\n");
    api = restarted();
    ids.push_back(NewUserId(*api));
    EXPECT_THAT(ids, ElementsAre(1001, 1002, 1003, 1004, 1005, 1006, 1007));
    EXPECT_EQ(ReadFile(counter), "1007\n");

    std::vector<std::thread> racing;
    // Has its full size before the threads start, so no element moves and each thread writes to
    // one of its own.
    std::vector<Json> raced(16);
    // id is a reference, so the lambda's capture refers to the element of raced and outlives this
    // pass of the loop.
    for (Json& id : raced)
        racing.emplace_back([&] { id = NewUserId(*api); });
    for (std::thread& thread : racing)
        thread.join();
    // Once sorted, a doubled id stands beside its twin, where adjacent_find sees it.
    std::ranges::sort(raced);
    EXPECT_EQ(std::ranges::adjacent_find(raced), raced.end());
    EXPECT_EQ(raced.front(), 1008);
}

TEST_F(LocalServer, NumbersNewPlayersOnWhenItsCounterIsSetBackWhileItRuns) {
    TempFolder data;
    localserver::GameApi api({.key = KEY, .dataFolder = data.path}, local->Host());
    std::vector<Json> ids{NewUserId(api), NewUserId(api)};
    // Put back by hand, or by a copy of the folder from before, while the players it counted stay.
    for (const char* counter : {"1001\n", "1000"}) {
        // Following the counter would give 1002 and then 1001, both of them taken; 1003 and 1004
        // are expected. The second value also lacks its line break and must still be read.
        data.Write("last-user-id", counter);
        ids.push_back(NewUserId(api));
    }
    EXPECT_THAT(ids, ElementsAre(1001, 1002, 1003, 1004));
}

/// Makes the disk refuse to write past `size` bytes of any file, as a full disk would once those bytes are taken.
class FileSizeLimit {
public:
    // The limit holds for the whole process, and so for each file that is written while this
    // object lives.
    explicit FileSizeLimit(rlim_t size) {
        getrlimit(RLIMIT_FSIZE, &_before);
        // By default the signal would end the process. Ignored, it leaves the write to fail with
        // an error that the server can handle.
        _signal = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. A process without privileges could not raise the hard
        // one again, and the destructor has to restore what was there.
        const rlimit limit{.rlim_cur = size, .rlim_max = _before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        // The limit goes first, while the signal is still ignored, so that no write can meet the
        // limit with the signal's old action back in force.
        setrlimit(RLIMIT_FSIZE, &_before);
        std::signal(SIGXFSZ, _signal);
    }

private:
    rlimit _before{};
    void (*_signal)(int) = nullptr;
};

TEST_F(LocalServer, KeepsAllOfACallsReportLinesOrNone) {
    TempFolder data;
    localserver::GameApi api({.key = KEY, .dataFolder = data.path, .reportFileLimit = 2000}, local->Host());
    const auto send = [&](int first, int count) {
        return Answer(api, "stat.send", {}, "message=" + NumberedRecords(first, count)).contains("response");
    };
    const auto file = data.path / "statistics.jsonl";
    // Half a line that something else left.
    data.Write("statistics.jsonl", R"({"event":{"n":)");

    ASSERT_TRUE(send(0, 5));
    const std::string before = ReadFile(file).value();
    // The first line break ends the half line. Behind it follow five lines of equal length, so a
    // fifth of the rest is the length of one; the extra line break is lost in the integer
    // division.
    const size_t line = (before.size() - before.find('\n')) / 5;
    {
        // Leaves room for two and a half more lines: the five of the first call do not fit, the
        // two of the later one do.
        const FileSizeLimit room(before.size() + 2 * line + line / 2);
        EXPECT_FALSE(send(5, 5)) << "it would have kept half of them";
        // The system may take the part that fits before it refuses the rest, so the server has to
        // remove such a beginning again.
        EXPECT_EQ(ReadFile(file), before);
        EXPECT_TRUE(send(10, 2));
        // The limit counts for each file by itself. errors.jsonl is still empty, but this one line
        // alone is longer than the room allowed.
        const std::string doc = "doc=\"" + std::string(1000, 'x') + "\"";
        EXPECT_FALSE(Answer(api, "log", {{"index", "i"}, {"type", "Error"}}, doc).contains("response"));
        EXPECT_EQ(ReadFile(data.path / "errors.jsonl").value_or(""), "");
    }
    std::vector<int> kept;
    std::istringstream lines(ReadFile(file).value());
    std::string torn;
    // The half line was left in the file and is no JSON, so it is read past before the parsing
    // starts.
    std::getline(lines, torn);
    for (std::string text; std::getline(lines, text);)
        kept.push_back(Json::parse(text)["event"]["n"]);
    EXPECT_THAT(kept, ElementsAre(0, 1, 2, 3, 4, 10, 11));

    // The next call would set the file aside, but can't be written whole.
    const std::string full = ReadFile(file).value();
    {
        // Not even the first of the 30 records fits into half a line. The full file must then keep
        // its name, or the call would have moved the reports for nothing.
        const FileSizeLimit room(line / 2);
        EXPECT_FALSE(send(12, 30));
    }
    EXPECT_EQ(ReadFile(file), full);
    EXPECT_FALSE(std::filesystem::exists(data.path / "statistics.jsonl.1"));
    EXPECT_TRUE(send(12, 30));
    // With room again the same call goes through, and the full file is found under its new name,
    // half line included.
    EXPECT_EQ(ReadFile(data.path / "statistics.jsonl.1"), full);
}

TEST(Traffic, KeepsTheLatestNamesThatFitItsSize) {
    Traffic traffic;
    // A thousand names of some 8,000 characters come to about 8 MB, so the count of names says
    // little about the memory that they take.
    const std::string longName(8000, 'n');
    for (int n = 0; n < 1000; ++n) {
        traffic.Begin(longName + std::to_string(n));
        traffic.End();
    }
    traffic.Begin("ping");
    traffic.End();

    const std::vector<std::string> kept = traffic.Requests();
    size_t size = 0;
    for (const std::string& name : kept)
        size += name.size();
    EXPECT_LE(size, Traffic::KEPT_NAMES_SIZE);
    ASSERT_THAT(kept, SizeIs(testing::Gt(100)));
    // ping was the last to come, so the newest long name stands just before it. The assertion
    // above also keeps this index from running below zero.
    EXPECT_EQ(kept[kept.size() - 2], longName + "999");
    EXPECT_EQ(traffic.Count("ping"), 1);
}

/// A connection to the server that sends whatever the test writes, as a careless or hostile client could.
class RawConnection {
public:
    /// With `receiveBuffer`, its system holds that much of what the server sends before the test reads it.
    explicit RawConnection(const std::string& host, int receiveBuffer = 0) {
        // Writing to a connection that the server has closed ends in an error, not in the signal.
        std::signal(SIGPIPE, SIG_IGN);
        _socket = socket(AF_INET, SOCK_STREAM, 0);
        if (receiveBuffer > 0)
            setsockopt(_socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        // Only the port is taken from host, as what follows its last colon. The address is the
        // loopback one in each case.
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(std::stoi(host.substr(host.rfind(':') + 1)))};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // A constructor cannot return a failure, so it is left in connected, which a test has to
        // check before it goes on.
        connected = connect(_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        // Only so that a server that never closes it fails the test instead of holding it up.
        const timeval patience{.tv_sec = 60, .tv_usec = 0};
        setsockopt(_socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    }
    ~RawConnection() {
        // Both free functions accept null, so this also serves a connection without a handshake.
        // SSL_set_fd leaves the socket to its caller, hence the close of its own at the end.
        SSL_free(_tls);
        SSL_CTX_free(_context);
        close(_socket);
    }
    RawConnection(const RawConnection&) = delete;

    // Has to come once and before Send or Receive, which use the _tls made here. A new client
    // context does not verify certificates unless told to, so the server's own is accepted.
    bool Handshake() {
        _context = SSL_CTX_new(TLS_client_method());
        _tls = SSL_new(_context);
        SSL_set_fd(_tls, _socket);
        return SSL_connect(_tls) == 1;
    }
    // True means that the bytes were handed over, not that the server has read them or will accept
    // them.
    bool Send(std::string_view bytes) { return SSL_write(_tls, bytes.data(), static_cast<int>(bytes.size())) > 0; }
    /// Whatever the server sends until it closes the connection, or the first `most` bytes of it.
    std::string Receive(size_t most = SIZE_MAX) {
        std::string answer;
        std::array<char, 4096> chunk{};
        // Asks for no more than is still wanted, so the answer never grows past most. SSL_read
        // gives 0 or less at a close, on an error and when the patience of 60 seconds ends, and
        // each of these ends the loop.
        for (int size;
             answer.size() < most &&
             (size = SSL_read(_tls, chunk.data(), static_cast<int>(std::min(chunk.size(), most - answer.size())))) > 0;)
            answer.append(chunk.data(), size);
        return answer;
    }
    /// Whether the server has closed it, without a word.
    bool ClosedByServer() {
        char byte = 0;
        // On the bare socket only an orderly close gives 0, while a timeout gives -1 and counts as
        // still open. Over TLS a timeout counts as closed too, so a test that relies on it there
        // has to measure the time as well.
        return _tls ? SSL_read(_tls, &byte, 1) <= 0 : recv(_socket, &byte, 1, 0) == 0;
    }

    bool connected = false;

private:
    int _socket = -1;
    SSL_CTX* _context = nullptr;
    SSL* _tls = nullptr;
};

TEST_F(LocalServer, ClosesAConnectionThatSendsNothing) {
    // Not even a handshake is begun, so the server waits for a first byte in vain.
    RawConnection connection(local->Host());
    ASSERT_TRUE(connection.connected);
    EXPECT_TRUE(connection.ClosedByServer());
}

TEST_F(LocalServer, ClosesAConnectionThatSendsItsRequestTooSlowly) {
    RawConnection connection(local->Host());
    ASSERT_TRUE(connection.connected && connection.Handshake());
    // Cutting the URL behind the host leaves the path and query that a request line needs.
    const std::string request =
        "GET " + Url("ping").substr(Url("ping").find(local->Host()) + local->Host().size()) + " HTTP/1.1\r\n\r\n";
    const auto start = std::chrono::steady_clock::now();
    size_t sent = 0;
    // One byte every half second is steady activity, so a server that timed only the gaps would
    // wait for the whole request. The time has to be limited for the request altogether. The loop
    // stops two bytes short, before the last line break that would complete the head.
    while (sent < request.size() - 2 && std::chrono::steady_clock::now() - start < std::chrono::seconds(30) &&
           connection.Send(request.substr(sent++, 1)))
        std::this_thread::sleep_for(std::chrono::milliseconds(500));

    EXPECT_LT(sent, request.size() - 2) << "closed before the request was whole";
    EXPECT_TRUE(connection.ClosedByServer());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
}

/// The status line of the server's answer to `request`.
std::string StatusOf(const std::string& host, const std::string& request) {
    RawConnection connection(host);
    // The text returned holds no status, so a caller that looks for one fails and shows it.
    if (!connection.connected || !connection.Handshake())
        return "no connection";
    // The result is left aside, because the server may answer and close before it has taken the
    // whole request.
    connection.Send(request);
    // Comes back only when the server closes the connection or the patience of the socket ends.
    const std::string answer = connection.Receive();
    return answer.substr(0, answer.find("\r\n"));
}

TEST_F(LocalServer, RefusesCostlyRequestsBeforeReadingThem) {
    const std::string statSend = Url("stat.send");
    const std::string target = statSend.substr(statSend.find(local->Host()) + local->Host().size());
    const std::string ping = Url("ping").substr(Url("ping").find(local->Host()) + local->Host().size());
    // Each field has 21 bytes, so the head ends up just past 70,000 bytes with well over 3,000
    // fields.
    std::string longHead;
    while (longHead.size() < 70'000)
        longHead += "X-Padding: 12345678\r\n";
    // A hundred fields of four bytes are a tiny head, so the two cases that use them test the
    // count alone: 100 are taken, one more is refused.
    std::string mostFields;
    for (int n = 0; n < 100; ++n)
        mostFields += "a:\r\n";
    // For 413 the declared size is enough: a Content-Length of 17000000, and a chunk of hex
    // 1000001, which is 16777217 and one byte more than 16 MB. These bodies break off after a few
    // bytes, so a server that wanted to read them first would be left waiting.
    const struct {
        std::string request;
        const char* status;
    } cases[] = {
        {"PUT " + target + " HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nmessage=[{}, {}]\r\n", "405"},
        {"POST " + target + " HTTP/1.1\r\nContent-Length: 17000000\r\n\r\nmessage=[", "413"},
        {"POST " + target + " HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n1000001\r\nmessage=[", "413"},
        {"POST " + target + " HTTP/1.1\r\nContent-Encoding: gzip\r\nContent-Length: 4\r\n\r\nabcd", "415"},
        {"GET " + target + " HTTP/1.1\r\n" + longHead + "\r\n", "431"},
        {"GET " + ping + " HTTP/1.1\r\n" + mostFields + "\r\n", "200"},
        {"GET " + ping + " HTTP/1.1\r\n" + mostFields + "a:\r\n\r\n", "431"},
        {"GET " + target + " HTTP/1.1\r\nContent-Length: x\r\n\r\n", "400"},
    };
    for (const auto& [request, status] : cases)
        EXPECT_THAT(StatusOf(local->Host(), request), HasSubstr(fmt::format(" {} ", status))) << request.substr(0, 60);
    EXPECT_TRUE(Call("ping", {}).contains("response"));
    // None of the records in the refused bodies may have been kept.
    EXPECT_EQ(Recorded("statistics.jsonl"), "");
}

TEST_F(LocalServer, RefusesABodyWhoseEndOrCodingItWouldHaveToGuess) {
    const std::string statSend = Url("stat.send");
    const std::string head = "POST " + statSend.substr(statSend.find(local->Host()) + local->Host().size()) +
                             " HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\n";
    const std::string form = "message=[{}]";
    // A chunk starts with its length in hex. The form has 12 bytes, so this gives c, the form
    // itself and the closing chunk of size 0.
    const std::string chunked = fmt::format("{:x}\r\n{}\r\n0\r\n\r\n", form.size(), form);
    const std::string length = fmt::format("Content-Length: {}\r\n", form.size());
    // A 400 is due where the end of the body is unclear: chunked is missing from the transfer
    // codings, is not the last of them or comes twice, or the field is empty. A 415 is due where
    // the end is clear but the content has a coding that the server does not undo. Two fields of
    // the same name count like one list.
    const struct {
        std::string fields;
        std::string body;
        const char* status;
    } cases[] = {
        {"Transfer-Encoding: gzip\r\n", form, "400"},
        {"Transfer-Encoding: identity\r\n", form, "400"},
        {"Transfer-Encoding: chunked, gzip\r\n", form, "400"},
        {"Transfer-Encoding: chunked, chunked\r\n", chunked, "400"},
        {"Transfer-Encoding: \r\n" + length, form, "400"},
        {"Transfer-Encoding: gzip, chunked\r\n", chunked, "415"},
        {"Transfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n", chunked, "415"},
        {"Content-Encoding: identity\r\nContent-Encoding: gzip\r\n" + length, form, "415"},
        {"Content-Encoding: identity, GZip\r\n" + length, form, "415"},
        // Codings are named in any case.
        {"Transfer-Encoding: Chunked\r\n", chunked, "200"},
        {"Content-Encoding: IDENTITY\r\n" + length, form, "200"},
    };
    for (const auto& [fields, body, status] : cases)
        EXPECT_THAT(StatusOf(local->Host(), head + fields + "\r\n" + body), HasSubstr(fmt::format(" {} ", status)))
            << fields;
    EXPECT_EQ(std::ranges::count(Recorded("statistics.jsonl"), '\n'), 2) << "only the two that were taken";
}

TEST_F(LocalServer, ServesOnlyTheFirstRangeOfAFile) {
    std::string bytes;
    for (int n = 0; n < 1000; ++n)
        bytes += static_cast<char>('a' + n % 26);
    folder.Write("hosted/file", bytes);
    const std::string path = "/corvetta/file";
    const auto get = [&](const std::string& range) {
        RawConnection connection(local->Host());
        EXPECT_TRUE(connection.connected && connection.Handshake());
        connection.Send("GET " + path + " HTTP/1.1\r\nRange: " + range + "\r\n\r\n");
        return connection.Receive();
    };
    const auto body = [](const std::string& answer) { return answer.substr(answer.find("\r\n\r\n") + 4); };

    // Only 10-19 is served. With the two others, one short request would draw more than twice the
    // file.
    std::string answer = get("bytes=10-19,0-,0-");
    EXPECT_THAT(answer, testing::StartsWith("HTTP/1.1 206 "));
    EXPECT_THAT(answer, HasSubstr("Content-Range: bytes 10-19/1000\r\n"));
    EXPECT_EQ(body(answer), bytes.substr(10, 10));
    // Without a start, the number counts from the end, so this means bytes 995 to 999. An end past
    // the file, as in the next line, is cut to its last byte.
    EXPECT_EQ(body(get("bytes=-5")), bytes.substr(995));
    EXPECT_EQ(body(get("bytes=990-5000")), bytes.substr(990));
    // The last byte is number 999, so nothing lies at 1000 and the answer gives only the file's
    // length.
    answer = get("bytes=1000-");
    EXPECT_THAT(answer, testing::StartsWith("HTTP/1.1 416 "));
    EXPECT_THAT(answer, HasSubstr("Content-Range: bytes */1000\r\n"));
    // A range that runs backwards, has no number or counts in another unit is passed over, and the
    // whole file is sent.
    for (const char* ignored : {"bytes=5-2", "bytes=x-", "lines=1-2"})
        EXPECT_EQ(body(get(ignored)), bytes) << ignored;
}

TEST(HostedFiles, HoldsOneCopyOfAFileWhileItIsSentAndReadsAChangedOneAnew) {
    TempFolder hosted;
    hosted.Write("a/file", "first");
    std::filesystem::create_directory_symlink(hosted.path / "a", hosted.path / "link");
    localserver::HostedFiles files(hosted.path);

    const auto sending = files.Read("a/file");
    ASSERT_NE(sending, nullptr);
    // Compares pointers, not contents: each spelling has to lead to the copy already held, or one
    // file asked for under many names would fill the memory many times over.
    for (const char* spelling : {"a/file", "./a/file", "././a/./file", "a/../a/file", "link/file"})
        EXPECT_EQ(files.Read(spelling), sending) << spelling;

    hosted.Write("a/file", "second, longer");
    // The second write may fall into the same tick of the file system's clock as the first, so the
    // time is moved on by a whole second.
    std::filesystem::last_write_time(hosted.path / "a/file", std::filesystem::last_write_time(hosted.path / "a/file") +
                                                                 std::chrono::seconds(1));
    EXPECT_EQ(*files.Read("a/file"), "second, longer");
    EXPECT_EQ(*sending, "first") << "what is being sent stays as it was";
    EXPECT_EQ(files.Read("missing"), nullptr);
    EXPECT_EQ(files.Read("../outside"), nullptr);
}

TEST(HostedFiles, ReadsOnlyPlainFilesByTheirWholeName) {
    TempFolder hosted;
    hosted.Write("file", "bytes");
    std::filesystem::create_directory(hosted.path / "folder");
    const std::filesystem::path pipe = hosted.path / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    localserver::HostedFiles files(hosted.path);

    // Opening a pipe for reading can wait for a writer without end, so the read gets a thread of
    // its own and the test waits five seconds at most.
    auto reading = std::async(std::launch::async, [&] { return files.Read("pipe"); });
    const bool answered = reading.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // get() below waits for the thread, so a read that is still stuck would hold up the test as
    // well.
    if (!answered)
        close(open(pipe.c_str(), O_WRONLY | O_NONBLOCK)); // Lets a read that waits for a writer go.
    EXPECT_TRUE(answered) << "waited on a pipe";
    EXPECT_EQ(reading.get(), nullptr);
    EXPECT_EQ(files.Read("folder"), nullptr);
    // The length of 9 keeps the zero byte and what follows it in the name. Cut at the zero, it
    // would be "file", which exists.
    EXPECT_EQ(files.Read(std::string("file\0.png", 9)), nullptr);
    EXPECT_NE(files.Read("file"), nullptr);
}

TEST_F(LocalServer, NeverWaitsOnAPipeWhereItReadsOrWritesAFile) {
    folder.Write("hosted/file", "bytes");
    ASSERT_EQ(mkfifo((folder.path / "hosted/pipe").c_str(), 0600), 0);
    EXPECT_THAT(StatusOf(local->Host(), "GET /corvetta/pipe HTTP/1.1\r\n\r\n"), HasSubstr(" 404 "));
    // %00 decodes to a zero byte, at which the name must not be cut down to the file that exists.
    EXPECT_THAT(StatusOf(local->Host(), "GET /corvetta/file%00.png HTTP/1.1\r\n\r\n"), HasSubstr(" 404 "));
    EXPECT_THAT(StatusOf(local->Host(), "GET /corvetta/file HTTP/1.1\r\n\r\n"), HasSubstr(" 200 "));

    // Each call of the size the game sends, which a pipe would take into its buffer and lose, and one of more than a
    // pipe holds, which would wait for a reader.
    struct Report {
        const char* file;
        std::string method;
        Pairs arguments;
        Pairs form;
    };
    const std::vector<Report> reports{
        {"statistics.jsonl", "stat.send", {}, {{"message", R"([{"table": "a"}])"}}},
        {"statistics.jsonl", "stat.send", {}, {{"message", R"([{"padding": ")" + std::string(100'000, 'p') + "\"}]"}}},
        {"errors.jsonl", "log", {{"index", "i"}, {"type", "Error"}}, {{"doc", R"({"text": "oops"})"}}},
        {"purchases.jsonl",
         "billing.callback",
         {{"sku", "chest"}, {"test", "true"}, {"packageName", "p"}, {"bankId", "7"}},
         {{"purchaseToken", "t"}}},
    };
    const std::filesystem::path pipe = folder.path / "pipe";
    // Lies outside the server's data folder and is the target of one kind of link, so it has to
    // last through all the passes.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::vector<std::pair<const char*, std::function<int(const char*)>>> notFiles{
        {"a pipe", [](const char* path) { return mkfifo(path, 0600); }},
        {"a link to a pipe", [&](const char* path) { return symlink(pipe.c_str(), path); }},
        {"a link to a device", [](const char* path) { return symlink("/dev/null", path); }},
        {"a link to nothing", [&](const char* path) { return symlink((folder.path / "nowhere").c_str(), path); }},
        {"a folder", [](const char* path) { return mkdir(path, 0700); }},
    };
    for (const auto& [what, make] : notFiles) {
        for (const Report& report : reports) {
            const std::filesystem::path file = local->dataFolder.path / report.file;
            // mkfifo, symlink and mkdir all return 0 on success, so one check serves for each way
            // of making the obstacle.
            ASSERT_EQ(make(file.c_str()), 0) << what;
            EXPECT_EQ(Call(report.method, report.arguments, report.form)["error"]["code"], 5)
                << report.method << " of " << report.form.front().second.size() << " bytes into " << what;
            // is_regular_file follows links, so it also notices a write through the link to
            // nothing, which would have created the target.
            EXPECT_FALSE(std::filesystem::is_regular_file(file)) << what << " stays as it was";
            // Removes a link itself and not its target, which leaves the shared pipe in place and
            // the name free for the next pass.
            std::filesystem::remove(file);
        }
    }
    // A file, or a link to one, keeps each line.
    folder.Write("file", "");
    std::filesystem::create_symlink(folder.path / "file", local->dataFolder.path / "errors.jsonl");
    for (const Report& report : reports)
        EXPECT_TRUE(Call(report.method, report.arguments, report.form).contains("response")) << report.method;
    // Two of the four reports go to this file, each with a single record.
    EXPECT_EQ(std::ranges::count(Recorded("statistics.jsonl"), '\n'), 2);
    EXPECT_EQ(std::ranges::count(Recorded("purchases.jsonl"), '\n'), 1);
    EXPECT_THAT(ReadFile(folder.path / "file").value_or(""), HasSubstr(R"("doc":{"text":"oops"})"));

    // Where an account is written before it takes the account's place: a link there would have the account written
    // over the file it names, and then put the link in the account's place.
    Register();
    const std::filesystem::path account = local->dataFolder.path / "players" / (auth.platformId + ".json");
    const std::filesystem::path beside = account.string() + ".tmp";
    folder.Write("precious", "kept");
    const std::vector<std::pair<const char*, std::function<int(const char*)>>> inTheWay{
        {"a pipe", [](const char* path) { return mkfifo(path, 0600); }},
        {"a link to a file", [&](const char* path) { return symlink((folder.path / "precious").c_str(), path); }},
    };
    const Pairs save{{"game", Json{{"syncData", {{"coins", 5}}}}.dump()}};
    for (const auto& [what, make] : inTheWay) {
        ASSERT_EQ(make(beside.c_str()), 0) << what;
        // The first save fails but clears the way, so the same save, repeated, goes through.
        EXPECT_EQ(Call("sync.setData", {{"deviceHash", "phone"}, {"sessionId", "3"}}, save)["error"]["code"], 5)
            << what;
        EXPECT_TRUE(Call("sync.setData", {{"deviceHash", "phone"}, {"sessionId", "3"}}, save).contains("response"))
            << "what was in the way is gone: " << what;
    }
    EXPECT_EQ(ReadFile(folder.path / "precious"), "kept");
    // symlink_status does not follow links, so an account that had been replaced by a link would
    // be noticed even if the link led to a regular file.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(account)));

    const auto stopping = std::chrono::steady_clock::now();
    // Stopping takes long if a call is still stuck on one of the pipes, so the time it needs is
    // checked too.
    local.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::seconds(5));
}

TEST_F(LocalServer, ReadsLargeCallsOneAtATimeBesideSmallOnes) {
    // The calls are counted but get no answer until ClearFaults, so the first large one keeps its
    // place for as long as the test needs.
    local->traffic.SetFault("stat.send", {.silent = true});
    // Blanks between brackets are an empty JSON array, so the call is large in bytes but leaves no
    // records.
    const Pairs large{{"message", "[" + std::string(300'000, ' ') + "]"}};
    std::vector<Task<HttpResponse>> sends;
    for (int n = 0; n < 2; ++n)
        sends.push_back(system.http.SendAsync({Url("stat.send"), large}));
    ASSERT_TRUE(RunUntilAsked("stat.send"));

    EXPECT_TRUE(Call("ping", {}).contains("response")) << "a small call never waits for them";
    EXPECT_TRUE(Call("ping", {}, Pairs{{"padding", std::string(100'000, 'p')}}).contains("response"))
        << "nor does one of the size of a save";
    // The condition must not come true, so this wait has to run out. Only then does its false show
    // that the second call was held back.
    EXPECT_FALSE(RunUntil([&] { return local->traffic.Count("stat.send") > 1; }, 1)) << "the second is not read yet";
    local->traffic.ClearFaults();
    EXPECT_TRUE(RunUntil([&] { return std::ranges::all_of(sends, [](const auto& send) { return send.IsDone(); }); }));
    EXPECT_EQ(local->traffic.Count("stat.send"), 2);
}

TEST_F(LocalServer, ReadsALargeCallBesideOnesThatDeclareLargeBodiesAndSendNone) {
    const std::string url = Url("stat.send");
    const std::string target = url.substr(url.find(local->Host()) + local->Host().size());
    // Its size is what the silent connections declare at first; the body itself follows only at
    // the end.
    const std::string body = "message=[" + std::string(400'000, ' ') + "]";
    std::vector<std::unique_ptr<RawConnection>> silent;
    for (int n = 0; n < 3; ++n) {
        auto& connection = *silent.emplace_back(std::make_unique<RawConnection>(local->Host()));
        ASSERT_TRUE(connection.connected && connection.Handshake());
        ASSERT_TRUE(
            connection.Send(fmt::format("POST {} HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                                        "Content-Length: {}\r\n\r\n",
                                        target, body.size())));
    }
    EXPECT_TRUE(Call("ping", {}).contains("response"));

    // This call is answered while the three still owe their bodies, so a declared length alone
    // must not take up the place for large calls.
    EXPECT_TRUE(Call("stat.send", {}, Pairs{{"message", "[" + std::string(300'000, ' ') + "]"}}).contains("response"));
    // Had it waited for them, they would have been closed for sending nothing in time.
    for (auto& connection : silent) {
        ASSERT_TRUE(connection->Send(body));
        EXPECT_THAT(connection->Receive(), HasSubstr(R"("response")"));
    }
}

TEST_F(LocalServer, AnswersManyCallsOfSomeSizeAFewAtATime) {
    local->traffic.SetFault("stat.send", {.silent = true});
    const Pairs some{{"message", "[" + std::string(60'000, ' ') + "]"}};
    std::vector<Task<HttpResponse>> sends;
    // With 60 KB each, at least two of these must be under way together but not all twenty. The
    // rest follow once the answers are let go.
    for (int n = 0; n < 20; ++n)
        sends.push_back(system.http.SendAsync({Url("stat.send"), some}));
    ASSERT_TRUE(RunUntilAsked("stat.send", 2)) << "they are answered beside each other";

    EXPECT_FALSE(RunUntil([&] { return local->traffic.Count("stat.send") == 20; }, 1)) << "but not all at once";
    EXPECT_TRUE(Call("ping", {}).contains("response")) << "and the game's own calls do not wait for them";
    local->traffic.ClearFaults();
    EXPECT_TRUE(RunUntil([&] { return std::ranges::all_of(sends, [](const auto& send) { return send.IsDone(); }); }));
    EXPECT_EQ(local->traffic.Count("stat.send"), 20);
}

TEST_F(LocalServer, GivesUpAnAnswerThatTheClientStopsTakingButNotOneThatItTakesSlowly) {
    // 32 << 20 is 33,554,432 bytes, or 32 MB, which is meant to exceed what the buffers on the way
    // can hold, so that the server finishes only if the client keeps reading.
    const std::string bytes(32 << 20, 'b');
    folder.Write("hosted/large", bytes);
    // A small buffer, so that what its system takes before it stops is little and the server soon gives it up.
    RawConnection unread(local->Host(), 4 << 10);
    RawConnection slow(local->Host());
    ASSERT_TRUE(unread.connected && unread.Handshake() && slow.connected && slow.Handshake());
    ASSERT_TRUE(unread.Send("GET /corvetta/large HTTP/1.1\r\n\r\n") &&
                slow.Send("GET /corvetta/large HTTP/1.1\r\n\r\n"));
    // Longer than the time that an answer has before what its client has taken counts, the other taking 16 KB a
    // second, less than the whole file.
    std::string slowly;
    // At most 1600 bytes for each pause of 100 ms make up to 16 KB a second, so after 36 seconds
    // the slow reader has about 576 KB of the 32 MB. The other connection reads nothing in this
    // time.
    for (const auto start = std::chrono::steady_clock::now();
         std::chrono::steady_clock::now() - start < std::chrono::seconds(36);) {
        slowly += slow.Receive(1600);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }

    // Reset, with what its system still held of the answer dropped.
    EXPECT_LT(unread.Receive().size(), bytes.size());
    EXPECT_TRUE(Call("ping", {}).contains("response"));
    // Takes the rest at full speed, up to the server's close.
    slowly += slow.Receive();
    EXPECT_THAT(slowly, testing::StartsWith("HTTP/1.1 200 "));
    // The answer has a head before the file's bytes, so a complete one is longer than the file.
    EXPECT_GT(slowly.size(), bytes.size()) << "the slow reader has it whole";
}

TEST_F(LocalServer, HoldsManyRequestsAtOnce) {
    local->traffic.SetFault(Traffic::ANY, {.silent = true});
    std::vector<Task<HttpResponse>> pings;
    for (int n = 0; n < 64; ++n)
        pings.push_back(system.http.SendAsync({Url("ping")}));

    // No ping is answered yet, so all 64 have to be with the server at the same time. One with
    // fewer places would never count that far.
    EXPECT_TRUE(RunUntil([&] { return local->traffic.Count("ping") == 64; }));
    local->traffic.ClearFaults();
    EXPECT_TRUE(RunUntil([&] { return std::ranges::all_of(pings, [](const auto& ping) { return ping.IsDone(); }); }));
    EXPECT_EQ(local->traffic.MostAtOnce(), 64);
    EXPECT_TRUE(std::ranges::all_of(pings, [](const auto& ping) { return ping.Result().IsSuccess(); }));
}

} // namespace
} // namespace tallowby::test
