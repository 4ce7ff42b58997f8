#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "platform/core/Json.h"
#include "platform/files/Files.h"
#include "services/ServerTest.h"
#include "services/server/UrlBuilder.h"

namespace tallowby::test {
namespace {

using Pairs = server::IRequest::Pairs;
using testing::HasSubstr;

struct AnyRequest : server::IRequest {
    AnyRequest(std::string method, const Pairs& arguments) : IRequest(std::move(method), server::RequestType::Get) {
        for (const auto& [key, value] : arguments)
            AddArgument(key, value);
    }
};

struct LocalServer : ServerTest {
    /// The whole envelope.
    Json Call(const std::string& method, const Pairs& arguments, std::optional<Pairs> form = {}) {
        const std::string url = server::UrlBuilder(auth).Build(AnyRequest(method, arguments));
        return Json::parse(Await(system.http.SendAsync({url, form})).body);
    }

    Json Register(const std::string& language = "en") {
        Json answer =
            Call("initV3", {{"register", "true"}, {"language", language}, {"libraryList", R"(["","try","x"])"}})
                .at("response");
        auth.platformId = answer["game"]["authvars"]["platformId"];
        auth.pid = answer["game"]["pid"];
        return answer;
    }

    std::string Recorded(const char* file) { return ReadFile(local->dataFolder.path / file).value_or(""); }

    server::AuthData auth{
        .project = "corvetta", .serverKey = KEY, .platform = "and", .apiUrl = local->Host(), .locale = "en"};
};

TEST_F(LocalServer, KeepsEachPlayersRecord) {
    const Json userId = Register()["game"]["userId"];
    const Json record{{"coins", 5}, {"padding", std::string(20'000, '&')}};
    Call("sync.setData", {{"deviceHash", "phone"}, {"sessionId", "3"}},
         Pairs{{"game", Json{{"syncData", record}}.dump()}});

    Json game = Call("authorize", {{"sessionId", "4"}})["response"]["user"]["game"];
    EXPECT_EQ(game["_id"], userId);
    EXPECT_EQ(game["lastSyncDevice"], "phone");
    EXPECT_TRUE(game["syncData"] == record);
    EXPECT_EQ(Call("sync.getData", {})["response"]["sessionId"], 4);

    EXPECT_NE(Register()["game"]["userId"], userId);
    EXPECT_FALSE(Call("authorize", {{"sessionId", "1"}})["response"]["user"]["game"].contains("syncData"));
}

TEST_F(LocalServer, InitFileChoosesLibrariesAndTests) {
    folder.Write("shipped/LibraryList.txt", R"({"response": {"localeDefault": "en",
        "files": [{"locale": "ru", "fileName": "main_ru"}, {"locale": "en", "fileName": "main_en"}]}})");
    local->dataFolder.Write("init.json",
                            R"({"libraries": {"try": "try_{locale}"}, "initControl": {"appVersionV2": "9.0.0"},
        "abTesting": [{"id": 3, "available": false, "library": [{"name": "a", "version": ""}]},
                      {"id": 7, "available": true, "library": [{"name": "b", "version": "try"}]}]})");

    EXPECT_EQ(Register("pl")["libraryList"][0]["url"], "main_en");
    Json init = Register("ru");
    EXPECT_EQ(init["libraryList"][0]["url"], "main_ru");
    EXPECT_EQ(init["libraryList"][1]["url"], "try_ru");
    EXPECT_EQ(init["libraryList"][2]["url"], "");
    EXPECT_EQ(init["initControl"]["appVersionV2"], "9.0.0");
    EXPECT_EQ(init["initControl"]["window"]["appVersion"]["okBtn"], "Update");

    Json start = Call("ab.startV3", {{"fitAb", "[3,7]"}})["response"];
    EXPECT_EQ(start["abId"], 7);
    EXPECT_EQ(start["library"]["url"], "try_en");
    EXPECT_EQ(Call("ab.startV3", {{"fitAb", "[3]"}})["response"]["abId"], 0);
}

TEST_F(LocalServer, FilesWhatTheGameReports) {
    Call("billing.callback", {{"sku", "chest"}, {"test", "true"}, {"packageName", "p"}, {"bankId", "7"}},
         Pairs{{"purchaseToken", "t 1"}});
    Call("stat.send", {}, Pairs{{"message", R"([{"table": "a"}, {"table": "b"}])"}});
    Call("log", {{"index", "i"}, {"type", "Error"}}, Pairs{{"doc", R"({"text": "oops"})"}});

    EXPECT_THAT(Recorded("purchases.jsonl"), HasSubstr(R"("purchaseToken":"t 1")"));
    EXPECT_EQ(std::ranges::count(Recorded("statistics.jsonl"), '\n'), 2);
    EXPECT_THAT(Recorded("errors.jsonl"), HasSubstr(R"("doc":{"text":"oops"})"));
}

TEST_F(LocalServer, AnswersBadCallsWithErrorCodes) {
    EXPECT_EQ(Call("nothing", {})["error"]["code"], 2);
    EXPECT_EQ(Call("billing.callback", {}, Pairs{})["error"]["code"], 3);
    EXPECT_EQ(Call("stat.send", {}, Pairs{{"message", std::string(1000, '[')}})["error"]["code"], 3);
    EXPECT_EQ(Call("initV3", {{"viewer_id", "../init"}, {"language", "en"}, {"libraryList", "[]"}})["error"]["code"],
              4);
    auth.platformId = "stranger";
    EXPECT_EQ(Call("authorize", {{"sessionId", "1"}})["error"]["code"], 4);
}

} // namespace
} // namespace tallowby::test
