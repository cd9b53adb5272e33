/*
 * Tests translation, the geo-IP lookup and the host configuration against a scripted server on the
 * loopback address, so the real client, cache and URL session take part. The fixture points the
 * backend hosts at that server and gives each test a temporary home, a settings suite and a
 * tracker that records error reports. Calls return tasks, which only move on while the test loop
 * runs, so the tests pass them through finish() before reading a result. The server's request
 * counts then show what came from the cache and what was sent.
 */
#include "Scribora/backend-service/BackendConfiguration.hpp"
#include "Scribora/backend-service/GeoIpLookup.hpp"
#include "Scribora/backend-service/SRBackendService.hpp"

#include "Scribora/settings-store/BackgroundExecutor.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "backend/networking/BackendHosts.hpp"
#include "backend/networking/HTTPNetworking.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/foundation/SystemFolders.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/system/RecordingTracker.hpp"
#include "testing/TaskResults.hpp"
#include "testing/TemporaryHome.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <set>
#include <thread>

namespace Scribora {
namespace {

namespace foundation = platform::foundation;
namespace json = foundation::json;
using MXCore::TranslationLanguage;
using SRNetworking::NetworkingError;
using test_support::failureOf;
using test_support::ScriptedResponse;

constexpr const char* kTranslatePath = "/api/utils/translate";

// The members depend on their order: the temporary home is there first and goes last, and the
// hosts are built from the address of the server declared before them.
class BackendServiceTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so the defaults are opened when the temporary
    // home is already in place.
    BackendServiceTest() { SettingsStore::setSharedDefaults(foundation::UserDefaults(kAppGroupSuiteName)); }
    ~BackendServiceTest() override {
        // Jobs still waiting are run while the server, the home and the settings exist; only then
        // are the shared defaults taken away.
        loop.runUntilIdle();
        SettingsStore::setSharedDefaults(std::nullopt);
    }

    // Runs the loop until the task has ended and hands back the same task, not a copy. A temporary
    // task lives to the end of the full expression, so .result() has to follow in the same
    // statement. A call that does not end is noted as a failure, but the test goes on.
    template <class T>
    const platform::runtime::Task<T>& finish(const platform::runtime::Task<T>& task) {
        EXPECT_TRUE(test_support::runUntilCompleted(loop, task)) << "the call did not end";
        return task;
    }
    // The sentences are spliced in as raw JSON, so the caller passes a complete array. A later
    // call for the same path takes the place of the earlier answer.
    void answerTranslation(std::string sentences, int status = 200) {
        server.respond("POST", kTranslatePath,
                       ScriptedResponse::json(R"({"data":{"translatedSentences":)" + sentences +
                                                  R"(,"sourceLang":"German","targetLang":"English"}})",
                                              status));
    }

    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    test_support::LoopbackServer server;
    SRNetworking::BackendHosts::Override hosts{SRNetworking::BackendHosts::allAt(server.url("/"))};
    test_support::ScopedTracker tracker;
};

TEST_F(BackendServiceTest, TranslatesWithEnglishLanguageNamesAndOneSubmissionPerCall) {
    answerTranslation(R"([{"text":"Eins.","translation":"One."},{"text":"Zwei.","translation":"Two."},
                          {"text":"Drei.","translation":"Three."}])");
    const auto first = finish(SRBackendService::translate({"Eins. Zwei. Drei."}, TranslationLanguage::de,
                                                          TranslationLanguage::en))
                           .result();

    const auto requests = server.requests("POST", kTranslatePath);
    ASSERT_EQ(requests.size(), 1u);
    // The languages go out under their English names, and the sentence string is sent as given:
    // one string goes in although three sentences come back.
    EXPECT_EQ(json::parse(requests[0].body),
              json::parse(R"({"sourceLang":"German","targetLang":"English","leftContext":"","rightContext":"",
                              "sentences":["Eins. Zwei. Drei."]})"));
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[2].text, "Drei.");
    EXPECT_EQ(first[2].translation, "Three.");
    for (const auto& sentence : first) EXPECT_EQ(sentence.submissionId, first[0].submissionId);

    // Served from the cache, yet a submission of its own.
    const auto repeated = finish(SRBackendService::translate({"Eins. Zwei. Drei."}, TranslationLanguage::de,
                                                             TranslationLanguage::en))
                              .result();
    // The count covers the whole test, so 1 after two calls means that the second one sent
    // nothing.
    EXPECT_EQ(server.requests("POST", kTranslatePath).size(), 1u);
    ASSERT_EQ(repeated.size(), 3u);
    EXPECT_EQ(repeated[0].translation, "One.");
    EXPECT_NE(repeated[0].submissionId, first[0].submissionId);

    // Both calls were the same request, so they share a single cache file.
    std::size_t cacheFiles = 0;
    for (const auto& file : std::filesystem::directory_iterator(foundation::cachesDirectory() / "SRAPICache")) {
        EXPECT_EQ(file.path().extension(), ".json");
        ++cacheFiles;
    }
    EXPECT_EQ(cacheFiles, 1u);
}

TEST_F(BackendServiceTest, SigningOutClearsTheCachedAnswers) {
    answerTranslation(R"([{"text":"Hallo","translation":"Hello"}])");
    // Fills the cache, so that there is something to clear.
    finish(SRBackendService::translate({"Hallo"}, TranslationLanguage::de, TranslationLanguage::en)).result();
    finish(SRNetworking::HTTPNetworking::clearSharedCaches()).result();
    EXPECT_FALSE(std::filesystem::exists(foundation::cachesDirectory() / "SRAPICache"));

    finish(SRBackendService::translate({"Hallo"}, TranslationLanguage::de, TranslationLanguage::en)).result();
    finish(SRBackendService::translate({"Hallo"}, TranslationLanguage::de, TranslationLanguage::en)).result();
    // One request came before the clearing and one after it; the third call found the new cache
    // entry, which makes 2 and not 3.
    EXPECT_EQ(server.requests("POST", kTranslatePath).size(), 2u) << "asked again once, then cached again";
}

// The two calls differ in their sentences, none against "x", so the empty list cached by the first
// cannot answer the second, and the 404 is really met.
TEST_F(BackendServiceTest, AnEmptyTranslationIsAnEmptyListAndARejectionPassesThrough) {
    answerTranslation("[]");
    EXPECT_TRUE(finish(SRBackendService::translate({}, TranslationLanguage::fr, TranslationLanguage::nl)).result().empty());

    answerTranslation("[]", 404);
    const auto error = failureOf<NetworkingError>(
        finish(SRBackendService::translate({"x"}, TranslationLanguage::fr, TranslationLanguage::nl)));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->category(), NetworkingError::Category::invalidStatusCode);
    EXPECT_EQ(error->code(), 404);
}

TEST_F(BackendServiceTest, TheAPIBaseURLIsTheAPIClients) {
    EXPECT_EQ(apiBaseURL(), SRNetworking::HTTPNetworking::apiClient().baseURL());
    // The fixture's hosts are the server's root, so the address ends in a slash.
    EXPECT_EQ(apiBaseURL().absoluteString(), server.url("/"));
}

TEST_F(BackendServiceTest, GeoIpAnswersAndTheLanguagesTheySeed) {
    using Languages = std::vector<std::string>;
    // A case without info stands for a failed lookup, which has to leave exactly one error report;
    // a case with info leaves none.
    struct Case {
        const char* name;
        ScriptedResponse answer;
        std::optional<GeoIpResponse> info;
        // The preferred languages a new user with the locale fr_FR gets.
        Languages seeded;
    };
    // The seeded list starts with en, then the locale's fr, then the looked-up languages that are
    // known and not yet in it. For ["xx","de","fr"] that adds only de: xx is no known code and fr
    // is already there. The failing answers still leave en and fr.
    const Case cases[] = {
        {"languages and country", ScriptedResponse::json(R"({"geoIpLanguages":["de","en"],"geoIpCountry":"AT","x":1})"),
         GeoIpResponse{Languages{"de", "en"}, "AT"}, {"en", "fr", "de"}},
        {"an empty object", ScriptedResponse::json("{}"), GeoIpResponse{}, {"en", "fr"}},
        {"null languages", ScriptedResponse::json(R"({"geoIpLanguages":null,"geoIpCountry":"AT"})"),
         GeoIpResponse{std::nullopt, "AT"}, {"en", "fr"}},
        {"an unknown code", ScriptedResponse::json(R"({"geoIpLanguages":["xx","de","fr"]})"),
         GeoIpResponse{Languages{"xx", "de", "fr"}, std::nullopt}, {"en", "fr", "de"}},
        {"an error page", ScriptedResponse{500, {{"Content-Type", "text/html"}}, "<html>oops</html>"}, std::nullopt,
         {"en", "fr"}},
        {"an array", ScriptedResponse::json("[]"), std::nullopt, {"en", "fr"}},
        {"languages of the wrong type", ScriptedResponse::json(R"({"geoIpLanguages":"de"})"), std::nullopt,
         {"en", "fr"}},
    };
    for (const auto& c : cases) {
        server.respond("GET", "/webextension/init", c.answer);
        // The tracker keeps its reports across the cases, so only the difference says what this
        // lookup added. The count is taken anew for each case, because the seeding further down
        // looks up again and can report as well.
        const auto reportsBefore = tracker->errorReports().size();

        EXPECT_EQ(finish(API::getGeoIpInfo()).result(), c.info) << c.name;
        const auto reports = tracker->errorReports();
        // This has to stop the test on a mismatch, since the lines below read the last report,
        // which an empty list would not have.
        ASSERT_EQ(reports.size() - reportsBefore, c.info ? 0u : 1u) << c.name;
        if (!c.info) {
            EXPECT_EQ(reports.back().message, "Failed to get or decode API response");
            EXPECT_EQ(reports.back().location.file, "Scribora/API");
            EXPECT_EQ(reports.back().location.function, "getGeoIpInfo()");
        }

        // Languages seeded by the previous case would still be stored; with the list emptied, the
        // seeding has work to do again.
        SettingsStore::shared().setPreferredLanguages({});
        auto seeding = initializeLanguagesIfNeeded("fr_FR", API::geoIpLanguagesLookup(), {});
        // No task comes back when nothing needs seeding, so this is checked before the task is
        // dereferenced.
        ASSERT_TRUE(seeding) << c.name;
        finish(*seeding);
        Languages seeded;
        for (const auto& language : SettingsStore::shared().preferredLanguages()) {
            seeded.emplace_back(language.rawValue());
        }
        EXPECT_EQ(seeded, c.seeded) << c.name;
    }
}

// Forwards to the test loop and notes the executors that other threads (the
// URL session's transfers) post to: the executor a task awaited them on.
class TransferResumptions final : public platform::runtime::Dispatcher {
public:
    explicit TransferResumptions(platform::runtime::TestLoop& loop) : loop_(loop), previous_(install(this)) {}
    // Puts the earlier dispatcher back, so the recording ends with the block that holds this
    // object.
    ~TransferResumptions() override { install(previous_); }

    // Gives a copy made under the lock, as transfer threads may still be adding names.
    std::set<std::string> executors() const {
        std::lock_guard lock(mutex_);
        return executors_;
    }

    void enqueue(platform::runtime::Executor& executor, platform::runtime::Job job) override {
        // Posts from the test's own thread are ordinary task steps and say nothing about a
        // transfer, so only those from other threads are noted. The lock is needed because several
        // threads can post at once.
        if (std::this_thread::get_id() != testThread_) {
            std::lock_guard lock(mutex_);
            executors_.insert(executor.name());
        }
        // The name is noted before the job is passed on, so once the awaiting task has resumed,
        // its executor is already in the set.
        loop_.enqueue(executor, std::move(job));
    }
    platform::runtime::TimerId scheduleAt(platform::runtime::Executor& executor, platform::runtime::Instant when,
                                          platform::runtime::Job job) override {
        return loop_.scheduleAt(executor, when, std::move(job));
    }
    void cancel(platform::runtime::TimerId id) override { loop_.cancel(id); }
    platform::runtime::Clock& clock() override { return loop_.clock(); }
    void executorDestroyed(platform::runtime::Executor& executor) override { loop_.executorDestroyed(executor); }

private:
    platform::runtime::TestLoop& loop_;
    Dispatcher* previous_;
    std::thread::id testThread_ = std::this_thread::get_id();
    mutable std::mutex mutex_;
    std::set<std::string> executors_;
};

// A transfer ends on a thread of the session and posts the waiting task back to the executor that
// awaited it. The set must equal the background executor's name alone: another name would mean
// that the request was awaited elsewhere, and an empty set that no such post was seen.
TEST_F(BackendServiceTest, GeoIpRequestsRunOnTheBackgroundExecutorNotTheCallers) {
    server.respond("GET", "/webextension/init", ScriptedResponse::json(R"({"geoIpCountry":"AT"})"));
    server.respond("GET", "/data", ScriptedResponse{200, {}, "body"});
    const std::set<std::string> background{backgroundExecutor().name()};
    {
        // Each call gets a recorder and a block of its own, so the names seen for one cannot hide
        // a wrong executor in the other.
        TransferResumptions resumptions(loop);
        EXPECT_EQ(finish(API::getGeoIpInfo()).result(), (GeoIpResponse{std::nullopt, "AT"}));
        EXPECT_EQ(resumptions.executors(), background);
    }
    {
        TransferResumptions resumptions(loop);
        EXPECT_EQ(finish(API::fetchData(server.url("/data"))).result(), "body");
        EXPECT_EQ(resumptions.executors(), background);
    }
}

// Covers the two ways to get none: a connection that fails throws and is reported, while an
// address that is no URL is given up before any request and stays silent.
TEST_F(BackendServiceTest, AnUnreachableGeoIpServiceIsReportedAndGivesNothing) {
    SRNetworking::BackendHosts unreachable = SRNetworking::BackendHosts::allAt(server.url("/"));
    // Nothing is expected to listen on port 1, so the connection fails at once without leaving the
    // machine.
    unreachable.geoIpURL = "http://127.0.0.1:1/webextension/init";
    SRNetworking::BackendHosts::Override nowhere(unreachable);
    EXPECT_EQ(finish(API::getGeoIpInfo()).result(), std::nullopt);
    EXPECT_EQ(tracker->errorReports().size(), 1u);

    unreachable.geoIpURL = "not a url";
    SRNetworking::BackendHosts::Override unusable(unreachable);
    EXPECT_EQ(finish(API::getGeoIpInfo()).result(), std::nullopt);
    // Still the one report from the failed connection above; the second lookup added nothing.
    EXPECT_EQ(tracker->errorReports().size(), 1u) << "no address, no request, no report";
}

// The answer is registered under the escaped path, so the body only arrives if the plus in the
// path was encoded too. The query must hold the parameter alone, which shows that the address's
// own query was dropped.
TEST_F(BackendServiceTest, FetchingKeepsHostPortAndPathAndSendsEveryPlusEncoded) {
    server.respond("GET", "/a%2Bb/init", ScriptedResponse{200, {}, "body"});
    const auto data = finish(API::fetchData(server.url("/a+b/init?dropped=1#fragment"),
                                            std::map<std::string, std::string>{{"q", "1+1"}}))
                          .result();
    EXPECT_EQ(data, "body");
    const auto requests = server.requests("GET", "/a%2Bb/init");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].query, "q=1%2B1");

    EXPECT_EQ(finish(API::fetchData("::not a url::")).result(), std::nullopt);
    // Only the first fetch reached the server; the unusable address gave none without sending.
    EXPECT_EQ(server.requestCount(), 1u);
}

// Each entry shows one rule. The API address is taken from the bundle; the Tamsel address 9002 in
// the bundle loses to 9003 in the environment; the experiment address is plain http to a host that
// is not local, and the geo-IP entry is no address, so both keep their built-in values.
TEST_F(BackendServiceTest, TheBuildsHostsComeFromTheBundleAndTheEnvironmentWins) {
    const auto bundle = home.root() / "Scribora.app";
    std::filesystem::create_directories(bundle);
    // The stream is a temporary, closed at the end of this statement, so the property list is
    // complete on disk before the bundle is opened.
    std::ofstream(bundle / "Info.plist") << foundation::encodePropertyList(
        foundation::PropertyValue(foundation::PropertyValue::Dictionary{
            {"CFBundleIdentifier", "com.scribora.desktop"},
            {"SRAPIBaseURL", "http://127.0.0.1:9001/"},
            {"SRTamselBaseURL", "http://127.0.0.1:9002/"},
            {"SRTamselExperimentBaseURL", "http://workspace.example.org/"},
            {"SRGeoIpURL", "no address"},
        }),
        foundation::PropertyListFormat::xml);
    foundation::Bundle::setMain(foundation::Bundle::open(bundle));
    // The override has to be alive while the hosts are put together, as that is when the
    // environment is consulted.
    foundation::ProcessEnvironment::Override environment(
        {.environment = foundation::ProcessEnvironment::Variables{{"SCRIBORA_TAMSEL_BASE_URL", "http://127.0.0.1:9003/"}}});

    const auto hosts = configuredBackendHosts();
    // The hosts are a value of their own by now, so the main bundle can be taken away before the
    // checks and does not reach into later tests.
    foundation::Bundle::setMain(std::nullopt);
    EXPECT_EQ(hosts.apiBaseURL.absoluteString(), "http://127.0.0.1:9001/");
    EXPECT_EQ(hosts.tamselBaseURL.absoluteString(), "http://127.0.0.1:9003/");
    EXPECT_EQ(hosts.tamselExperimentBaseURL, SRNetworking::BackendHosts::builtIn().tamselExperimentBaseURL);
    EXPECT_EQ(hosts.geoIpURL, SRNetworking::BackendHosts::builtIn().geoIpURL);
}

}  // namespace
}  // namespace Scribora
