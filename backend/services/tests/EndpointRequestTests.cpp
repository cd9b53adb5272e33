/*
 * Sends the service endpoints through a real HTTPNetworking client to a loopback server and checks
 * what arrives there. A table of cases covers path, body and headers, a second test checks the
 * default cache lifetimes, and a third counts requests to see which calls reach the server. A
 * Sender hides the endpoint's type, so the fixture's run can drive any of them on the test loop.
 * Answers must be scripted on the server before a call is run.
 */
#include "backend/networking/FileSystemAPICacheStorage.hpp"
#include "backend/networking/HTTPNetworking.hpp"
#include "backend/services/LanguageDetectionEndpoint.hpp"
#include "backend/services/MailSmartReplyAnalyzeEndpoint.hpp"
#include "backend/services/MailSmartReplyGenerateEndpoint.hpp"
#include "backend/services/MailSmartReplyGenerateSentimentReplies.hpp"
#include "backend/services/TamselGenericAIToolEndpoint.hpp"
#include "backend/services/TranslationEndpoint.hpp"

#include "platform/runtime/TestLoop.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/TaskResults.hpp"
#include "testing/TemporaryHome.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace SRServices {
namespace {

namespace foundation = platform::foundation;
namespace json = foundation::json;
using platform::runtime::Task;
using SRBase::PlatformType;
using SRNetworking::CacheTimeToLive;
using SRNetworking::HTTPNetworking;
using test_support::ScriptedResponse;

// The endpoint is taken by value so that the coroutine frame owns it; the temporary made in a
// case's lambda is gone once that lambda returns. The decoded answer is dropped, since these tests
// look only at the request.
template <class E>
Task<void> sendOnly(HTTPNetworking& client, E endpoint) {
    auto sending = client.send(std::move(endpoint));
    co_await sending;
}

using Sender = std::function<Task<void>(HTTPNetworking&)>;

class EndpointRequestTest : public ::testing::Test {
protected:
    // ASSERT_TRUE needs a function returning void and leaves only this helper when it fails. The
    // calling test goes on, so it has to check the number of requests itself.
    void run(const Sender& send) {
        auto task = send(client);
        ASSERT_TRUE(test_support::runUntilCompleted(loop, task)) << "the call did not end";
        // The result is void; reading it matters only for an error that the call may have left in
        // the task.
        task.result();
    }

    // Members are built from top to bottom and destroyed in reverse, so the temporary home exists
    // before the client's cache storage is created and outlives it. The server must likewise stand
    // above the client, whose initialiser asks it for its address.
    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    test_support::LoopbackServer server;
    HTTPNetworking client{*foundation::URL::parse(server.url("/")),
                          std::make_shared<SRNetworking::FileSystemAPICacheStorage>("EndpointTests"),
                          CacheTimeToLive::none};
};

// One client and one server serve the whole table, so state such as cached answers and recorded
// requests carries over from case to case.
TEST_F(EndpointRequestTest, EveryEndpointPostsItsBodyWithTheCommonHeaders) {
    using AIParameters = TamselGenericAIToolEndpoint::RequestParameters;
    using Analyze = MailSmartReplyAnalyzeEndpoint;
    using Generate = MailSmartReplyGenerateEndpoint;
    using Sentiment = MailSmartReplyGenerateSentimentReplies;
    constexpr auto desktop = PlatformType::desktop;
    // "message" is the one key a MessageEnvelope requires, so this short answer decodes for the
    // prompt endpoints.
    const std::string mailAnswer = R"({"message":"ok"})";

    // The answer is what the server returns and must decode as the endpoint's Response; the body
    // is what the client is expected to have sent.
    struct Case {
        const char* name;
        std::string path;
        Sender send;
        std::string answer;
        std::string body;
    };
    // Bodies are compared as text, so spacing and key order count: the keys stand in alphabetical
    // order at both levels, whatever order toJson sets them in. In the raw strings, \n remains a
    // backslash and an n, which is the JSON escape for the real line break in the parameters.
    const Case cases[] = {
        {"AI tool", "/api/tamsel/apps-generic-ai-tool/complete",
         [](auto& c) { return sendOnly(c, TamselGenericAIToolEndpoint(AIParameters{"P", {"gpt-4.1", 0.4f}, {}}, desktop)); },
         mailAnswer, R"({"prompt":"P","variables":{"modelName":"gpt-4.1","temperature":0.4}})"},
        {"AI tool with a prompt version", "/api/tamsel/apps-generic-ai-tool/complete",
         [](auto& c) { return sendOnly(c, TamselGenericAIToolEndpoint(AIParameters{"P", {"gpt-5", 1.0f}, 3}, desktop)); },
         mailAnswer, R"({"prompt":"P","promptVersion":3,"variables":{"modelName":"gpt-5","temperature":1.0}})"},
        {"language detection", "/api/utils/detect-language",
         [](auto& c) { return sendOnly(c, LanguageDetectionEndpoint({"Hallo Welt"}, desktop)); },
         R"({"status":200,"data":{"language":"de"}})", R"({"text":"Hallo Welt"})"},
        {"analyze, nothing optional", "/api/tamsel/mail-quick-reply/analyze",
         [](auto& c) { return sendOnly(c, Analyze({"thread", {}, std::nullopt}, desktop)); }, mailAnswer,
         R"({"content":"thread","variables":{}})"},
        {"analyze, everything", "/api/tamsel/mail-quick-reply/analyze",
         [](auto& c) { return sendOnly(c, Analyze({"thread", {"Ann", "Bob", "de"}, 2}, desktop)); }, mailAnswer,
         R"({"content":"thread","promptVersion":2,"variables":{"recipients":"Bob","sender":"Ann","uiLanguage":"de"}})"},
        {"generate, nothing optional", "/api/tamsel/mail-quick-reply/generate",
         [](auto& c) { return sendOnly(c, Generate({{"", "", {}, {}, {}}, std::nullopt}, desktop)); }, mailAnswer,
         R"({"variables":{"answersText":"","emailThread":""}})"},
        {"generate, everything", "/api/tamsel/mail-quick-reply/generate",
         [](auto& c) { return sendOnly(c, Generate({{"thread", "Q: a\nA: b", "Ann", "Bob", "en"}, 1}, desktop)); },
         mailAnswer,
         R"({"promptVersion":1,"variables":{"answersText":"Q: a\nA: b","emailLanguage":"en","emailThread":"thread","recipients":"Bob","sender":"Ann"}})"},
        {"sentiment replies, with the closing slash", "/api/tamsel/mail-quick-reply/generate-sentiment-replies/",
         [](auto& c) { return sendOnly(c, Sentiment({{"thread", {}, {}, {}, {}}, std::nullopt}, desktop)); },
         mailAnswer, R"({"variables":{"emailThread":"thread"}})"},
        {"sentiment replies, everything", "/api/tamsel/mail-quick-reply/generate-sentiment-replies/",
         [](auto& c) { return sendOnly(c, Sentiment({{"t", "Ann", "Bob", "fr", "en"}, 4}, desktop)); }, mailAnswer,
         R"({"promptVersion":4,"variables":{"emailLanguage":"en","emailThread":"t","recipients":"Bob","sender":"Ann","uiLanguage":"fr"}})"},
        {"translation without contexts", "/api/utils/translate",
         [](auto& c) {
             // Translations are cached by default, so this case and the next need different
             // parameters; with equal ones the second would be answered without a request and the
             // count below would not rise.
             return sendOnly(c, TranslationEndpoint({"German", "English", std::nullopt, std::nullopt, {"Hallo"}}, desktop));
         },
         R"({"data":{"translatedSentences":[],"sourceLang":"German","targetLang":"English"}})",
         R"({"leftContext":"","rightContext":"","sentences":["Hallo"],"sourceLang":"German","targetLang":"English"})"},
        {"translation of nothing", "/api/utils/translate",
         [](auto& c) { return sendOnly(c, TranslationEndpoint({"French", "Dutch", "before", "after", {}}, desktop)); },
         R"({"data":{"translatedSentences":[],"sourceLang":"French","targetLang":"Dutch"}})",
         R"({"leftContext":"before","rightContext":"after","sentences":[],"sourceLang":"French","targetLang":"Dutch"})"},
    };

    for (const auto& c : cases) {
        server.respond("POST", c.path, ScriptedResponse::json(c.answer));
        // Several cases share a path, so the count is taken before the call: the second AI tool
        // case goes from 1 to 2.
        const auto before = server.requests("POST", c.path).size();
        run(c.send);
        const auto requests = server.requests("POST", c.path);
        // Must stop the test on failure, because back() on an empty list is undefined.
        ASSERT_EQ(requests.size(), before + 1) << c.name;
        const auto& request = requests.back();
        EXPECT_EQ(request.body, c.body) << c.name;
        EXPECT_EQ(request.header("platform-type"), "desktop-active") << c.name;
        EXPECT_EQ(request.header("sr-product"), "ZUREZARUVAV") << c.name;
        EXPECT_EQ(request.header("Content-Type"), "application/json") << c.name;
        // The fixture's client is given an address, a storage and a lifetime but no user data, so
        // neither user header may appear at all.
        EXPECT_FALSE(request.header("useridtoken")) << c.name;
        EXPECT_FALSE(request.header("premium")) << c.name;
        // The transport's own default, as any URL session sends it; the records set none.
        EXPECT_EQ(request.header("Accept").value_or("*/*"), "*/*") << c.name;
    }
}

TEST_F(EndpointRequestTest, DefaultsOfTheRecords) {
    const LanguageDetectionEndpoint detection({"x"}, PlatformType::desktop);
    EXPECT_EQ(detection.path, "api/utils/detect-language");
    // Three days in seconds: 3 * 24 * 60 * 60 = 259200.
    EXPECT_EQ(detection.cacheTTL, CacheTimeToLive{259200});
    const TranslationEndpoint translation({"German", "English", {}, {}, {}}, PlatformType::desktop);
    EXPECT_EQ(translation.cacheTTL, CacheTimeToLive{259200});
    // Checks the type, not an object: the AI tool endpoint must not count as cacheable.
    EXPECT_FALSE(SRNetworking::CacheableEndpoint<TamselGenericAIToolEndpoint>);
    // Comparing an optional with a plain value is false when the optional is empty, so these
    // checks also prove that none is really stored.
    EXPECT_EQ(MailSmartReplyAnalyzeEndpoint({"t", {}, {}}, PlatformType::desktop).cacheTTL, CacheTimeToLive::none);
    EXPECT_EQ(MailSmartReplyGenerateEndpoint({{"t", "a", {}, {}, {}}, {}}, PlatformType::desktop).cacheTTL, CacheTimeToLive::none);
    EXPECT_EQ(MailSmartReplyGenerateSentimentReplies({{"t", {}, {}, {}, {}}, {}}, PlatformType::desktop).cacheTTL,
              CacheTimeToLive::none);
}

// The number of requests on the server shows whether the cache answered: a call served from it
// leaves no trace there.
TEST_F(EndpointRequestTest, MailRepliesAreNeverCachedWhileTranslationsShareAnswersAcrossPlatforms) {
    const std::string analyze = "/api/tamsel/mail-quick-reply/analyze";
    server.respond("POST", analyze, ScriptedResponse::json(R"({"message":"ok"})"));
    // Two identical calls; with caching on, the second would not reach the server.
    for (int call = 0; call < 2; ++call) {
        run([](auto& c) { return sendOnly(c, MailSmartReplyAnalyzeEndpoint({"same thread", {}, {}}, PlatformType::desktop)); });
    }
    EXPECT_EQ(server.requests("POST", analyze).size(), 2u);

    server.respond("POST", "/api/utils/translate",
                   ScriptedResponse::json(R"({"data":{"translatedSentences":[],"sourceLang":"a","targetLang":"b"}})"));
    // The two calls differ only in their platform.
    for (auto platform : {PlatformType::desktop, PlatformType::ios}) {
        run([platform](auto& c) {
            return sendOnly(c, TranslationEndpoint({"German", "English", {}, {}, {"Hallo"}}, platform));
        });
    }
    // One request for two calls: the first answer was stored and the ios call reused it, so the
    // platform takes no part in finding a cached translation.
    EXPECT_EQ(server.requests("POST", "/api/utils/translate").size(), 1u);
}

}  // namespace
}  // namespace SRServices
