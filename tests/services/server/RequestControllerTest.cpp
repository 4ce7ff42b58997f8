/*
 * Sends requests through a RequestController to a local test server and checks where an outcome
 * shows: in the awaited result, in the onServerResponded events collected in heard, and in the
 * logged errors. Faults set on local->traffic before a send decide the answer, and the traffic
 * record shows what reached the server. errors.Take() empties the log, so a check sees just the
 * entries since the previous one. Timeouts are reached by moving the test clock.
 */
#include "services/server/RequestController.h"

#include <gmock/gmock.h>

#include "platform/files/Codecs.h"
#include "services/ServerTest.h"
#include "services/server/UrlBuilder.h"

namespace tallowby::test {
namespace {

using namespace server;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;
using testing::StartsWith;

struct Greeting {
    std::string text = "unset";

    void Map(JsonMapper& json) { json("text", text); }
};

struct GreetRequest : BaseRequest<Greeting> {
    explicit GreetRequest(std::string method = "greet") : BaseRequest(std::move(method), RequestType::Get) {}
};

struct Requests : ServerTest {
    std::shared_ptr<RequestController> controller =
        std::make_shared<RequestController>("corvetta", KEY, "p1", "and", local->Host(), "en");
    // Declared before listening, so it exists before the callback can push to it and is destroyed
    // after the subscription.
    std::vector<SentRequestInfo> heard;
    Subscription listening =
        controller->onServerResponded.Subscribe([this](const SentRequestInfo& info) { heard.push_back(info); });
};

TEST_F(Requests, UrlsFollowTheWireFormat) {
    AuthData auth{.project = "corvetta", .serverKey = "K", .platform = "and", .apiUrl = "host/api", .locale = "en"};
    const UrlBuilder builder(auth);
    const std::string format = R"(format={"serialize":"json"})";
    const std::string authvars = R"(authvars={"platformId":"","locale":"en"})";

    // The signed text differs from the address: authvars comes before format, no origin= appears,
    // values stay unencoded and the server key is appended. In the log request, "z y" is signed as
    // it stands but sent as z+y, and the argument "unsigned" appears in neither.
    EXPECT_EQ(builder.Build(PingRequest()), "https://host/api/corvetta-and/ping?" + format + "&origin=&" + authvars +
                                                "&sig=" + ToHex(Md5("&" + authvars + "&" + format + "&K")));
    auth.pid = "7";
    EXPECT_EQ(builder.Build(LogRequest("z y", "a&b", "unsigned")),
              "https://host/api/corvetta-and/7/log?" + format + "&index=z+y&type=a%26b&origin=&" + authvars +
                  "&sig=" + ToHex(Md5(authvars + "&" + format + "&index=z y&type=a&b&K")));

    // With no apiUrl the host becomes the project plus the default domain, corvetta.example,
    // without /api. The pid is still 7 here, yet the expected ping path has no such segment.
    auth.apiUrl = "";
    configuration::ConfigurationData::Replace({{.server = {.defaultApiDomain = "example"}}});
    EXPECT_THAT(builder.Build(PingRequest()), StartsWith("https://corvetta.example/corvetta-and/ping/?format="));
}

TEST_F(Requests, ServerAcceptsTheSignatureWhateverTheValuesHold) {
    // Reserved characters show whether both sides sign the same text after encoding and decoding.
    // If the % of %41 were sent unescaped, the server would read A and compute another signature.
    controller->authData.platformId = "a&b #c+d%41";
    controller->authData.locale = "ру?";
    controller->authData.pid = "7\r\n#?";

    const auto result = Await(controller->SendAsync(LogRequest("x=1&y ?+%", "тип", "{}")));

    EXPECT_TRUE(result.IsSuccess());
    ASSERT_THAT(heard, SizeIs(1));
    EXPECT_EQ(heard[0].method, "log");
    EXPECT_GT(heard[0].systemData.time, 1'600'000'000'000u);

    controller->authData.serverKey = "wrong";
    EXPECT_EQ(Await(controller->SendAsync(PingRequest())).error.message, "Wrong signature");
    EXPECT_THAT(errors.Take(), SizeIs(1));
}

TEST_F(Requests, LeaveOneAtATimeWithUrgentOnesFirst) {
    local->traffic.SetFault(localserver::Traffic::ANY, {.delay = 120ms, .body = "{}"});
    // Nothing leaves while these four calls run, so the queue grows from a to a, b, then urgent1,
    // a, b, then urgent2, urgent1, a, b. A later urgent request goes ahead of an earlier one, and
    // awaiting b covers all four.
    controller->SendAsync(GreetRequest("a")).Forget();
    const auto last = controller->SendAsync(GreetRequest("b"));
    controller->SendAsync(GreetRequest("urgent1"), true).Forget();
    controller->SendAsync(GreetRequest("urgent2"), true).Forget();

    EXPECT_TRUE(Await(last).IsSuccess());
    EXPECT_THAT(local->traffic.Requests(), ElementsAre("urgent2", "urgent1", "a", "b"));
    EXPECT_EQ(local->traffic.MostAtOnce(), 1);
    RunFrames(5);
    EXPECT_FALSE(controller->IsProcessing());
}

TEST_F(Requests, EnvelopeFillsTheResult) {
    // An error object with code 0 and no message still counts as success. The time is 2^64 - 1,
    // which neither a signed 64-bit integer nor a double can hold exactly.
    local->traffic.SetFault("greet", {.body = R"({"error": {"code": 0}, "response": {"text": "ahoy"},
        "redirect": {"pid": "9"}, "system": {"time": 18446744073709551615}})"});
    const auto result = Await(controller->SendAsync(GreetRequest()));

    EXPECT_TRUE(result.IsSuccess());
    EXPECT_EQ(result.data.text, "ahoy");
    EXPECT_EQ(result.redirectData.pid, "9");
    EXPECT_EQ(result.systemData.time, UINT64_MAX);
}

TEST_F(Requests, EveryBadAnswerEndsAsALoggedErrorResult) {
    const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
    // The 500 and 302 cases carry a valid body, so the status alone decides. An error object with
    // an empty message and no code is still a server error, with code left at 0.
    const struct {
        localserver::Fault fault;
        std::string title;
        int code = 0;
    } cases[] = {
        {{.status = 500, .body = "{}"}, "HTTP error"},
        {{.status = 302, .body = "{}"}, "HTTP error"},
        {{.body = "<html>\xFF"}, "Parse error"},
        {{.body = ""}, "Parse error"},
        {{.body = "[]"}, "Parse error"},
        {{.body = R"({"response": {"text": 5}})"}, "Parse error"},
        {{.body = R"({"system": {"time": -1}})"}, "Parse error"},
        {{.body = R"({"response": )" + deep + R"(, "a": 1, "b": 2})"}, "Parse error"},
        {{.body = R"({"error": {"code": 5}, "response": {"text": "x"}, "system": {"time": 1}})"}, "Server error", 5},
        {{.body = R"({"error": {"message": ""}})"}, "Server error"},
    };
    for (const auto& [fault, title, code] : cases) {
        SCOPED_TRACE(fault.body->substr(0, 60));
        heard.clear();
        local->traffic.SetFault("greet", fault);
        const auto result = Await(controller->SendAsync(GreetRequest()));

        EXPECT_EQ(result.error.title, title);
        EXPECT_EQ(result.error.code, code);
        // The code 5 case sends text "x" and time 1, and neither may reach the result or the last
        // request info.
        EXPECT_EQ(result.data.text, "unset");
        EXPECT_EQ(controller->LastSentRequestInfo().systemData.time, 0u);
        // Listeners hear of a server error, whose envelope was readable, but not of HTTP or parse
        // failures.
        EXPECT_THAT(heard, SizeIs(title == "Server error" ? 1 : 0));
        EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("Title = " + title)));
    }
}

TEST_F(Requests, ServerErrorIsLoggedInFull) {
    local->traffic.SetFault("ping", {.body = R"({"error": {"code": 3, "message": "no", "stack": ["a", "b"]}})"});
    Await(controller->SendAsync(PingRequest()));
    EXPECT_THAT(errors.Take(), ElementsAre(testing::EndsWith("s] Request (0) error:\nIsInternal = False\nCode = 3\n"
                                                             "Type = Server\nTitle = Server error\nMessage = no\n"
                                                             "Stack: a\nb\n\n")));
}

TEST_F(Requests, RefusedOrUntrustedHostIsANetworkError) {
    // Without the certificate even the running local server is refused, before it records any
    // request.
    system.http.trustedCertificate.clear();
    for (const std::string& host : {local->Host(), std::string(DEAD_HOST), std::string("not a host")}) {
        controller->authData.apiUrl = host;
        EXPECT_EQ(Await(controller->SendAsync(PingRequest())).error.title, "Network error") << host;
    }
    EXPECT_THAT(local->traffic.Requests(), SizeIs(0));
    EXPECT_THAT(errors.Take(), SizeIs(3));
}

TEST_F(Requests, TimeOutTenSecondsAfterQueueing) {
    // Completes first, so the final count of one ping shows that the queued ping was not sent.
    Await(controller->SendAsync(PingRequest()));
    local->traffic.SetFault("greet", {.silent = true});
    const double start = clock.Seconds();
    const auto sent = controller->SendAsync(GreetRequest());
    const auto queued = controller->SendAsync(PingRequest());
    ASSERT_TRUE(RunUntilAsked("greet"));

    // The clock may have moved since start, so only the remainder is added: at start + 0.2 that is
    // 9.7.
    clock.Advance(start + 9.9 - clock.Seconds());
    RunFrames(3);
    EXPECT_FALSE(sent.IsDone());

    // A timeout comes back as a result with an error, whereas the caller's own cancellation
    // throws. The queued request expires too, because its time runs while it waits.
    EXPECT_EQ(Await(sent).error.title, "Request cancelled");
    EXPECT_EQ(Await(queued).error.title, "Request cancelled");
    EXPECT_LT(clock.Seconds() - start, 10.3);
    EXPECT_EQ(controller->LastSentRequestInfo().method, "");
    EXPECT_EQ(local->traffic.Count("ping"), 1);
}

TEST_F(Requests, CallersCancellationThrowsAndIsLogged) {
    local->traffic.SetFault("ping", {.silent = true});
    CancellationSource source;
    const auto task = controller->SendAsync(PingRequest(), false, source.Token());
    // Makes the cancellation hit a request that is already at the server rather than one still
    // queued.
    ASSERT_TRUE(RunUntilAsked("ping"));
    source.Cancel();

    EXPECT_THROW(Await(task), CancelledError);
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("Request cancelled")));
}

TEST_F(Requests, DisposalReleasesEveryCallerQuietly) {
    local->traffic.SetFault("ping", {.silent = true});
    const auto sent = controller->SendAsync(PingRequest());
    const auto queued = controller->SendAsync(PingRequest());
    ASSERT_TRUE(RunUntilAsked("ping"));
    controller->Dispose();

    EXPECT_THROW(Await(sent), CancelledError);
    EXPECT_THROW(Await(queued), CancelledError);
    EXPECT_THAT([&] { Await(controller->SendAsync(PingRequest())); },
                testing::ThrowsMessage<std::logic_error>("RequestController was disposed"));
}

TEST_F(Requests, StaticAddressesGainTheirScheme) {
    EXPECT_EQ(controller->GetFullStaticUrl(""), local->StaticUrl() + "/");
    controller->authData.staticUrl = "cdn/x";
    EXPECT_EQ(controller->GetFullStaticUrl("a.json"), "https://cdn/x/a.json");
    controller->authData.staticUrl = "https://cdn/x/";
    EXPECT_EQ(controller->GetFullStaticUrl("a.json"), "https://cdn/x/a.json");
}

} // namespace
} // namespace tallowby::test
