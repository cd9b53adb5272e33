/*
 * Follows an event from AnalyticsTracker's trackEvent to its two receivers, usage analytics and
 * the behavioural tracker. Until both are set up, events wait in a bounded cache, which is sent
 * once the second becomes ready; a usage client that is switched off is not waited for. The
 * fixture passes in clients that record into its own members, and the tests then compare those
 * records, the log, the settings and a clock that moves only when the loop is advanced. Server
 * type, one-time list, token and profile are shared settings that change what is sent.
 */
#include "Scribora/tracking/analytics/AnalyticsTracker.hpp"

#include "Scribora/account/CurrentIDToken.hpp"
#include "Scribora/account/ObservableAccountStatus.hpp"
#include "Scribora/account/UserProfile.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "event-tracker/EventRecords.hpp"
#include "event-tracker/ZizOrevevuConfig.hpp"
#include "experimentation/ExperimentPayloads.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/services/CrashReporter.hpp"
#include "testing/RecordingCrashReportTransport.hpp"
#include "testing/RecordingUsageAnalytics.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/TestBundle.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace Scribora {
namespace {

using namespace std::chrono_literals;
namespace foundation = platform::foundation;
namespace services = platform::services;
using Event = Tracker::Event;
using Context = Tracker::EventContext;
using Type = Tracker::EventType;
using ::testing::ElementsAre;

// Stored in the bundle's information by the fixture and expected again at the client, which shows
// where the tracker takes its key from.
constexpr const char* kEventCallAPIKey = "0123456789abcdef0123456789abcdef";

class TrackerEventCallTest : public ::testing::Test {
protected:
    // The tracker member already exists when this body runs, so the key and the settings written
    // here take effect only because the tracker reads them during set-up and tracking, not when it
    // is built.
    TrackerEventCallTest() {
        SettingsStore::setSharedDefaults(foundation::UserDefaults(kAppGroupSuiteName));
        foundation::Bundle::setMain(test_support::makeBundle(
            home.root() / "Scribora.app", {{"CFBundleIdentifier", "com.scribora.desktop"},
                                           {"CFBundleShortVersionString", "1.2.3"},
                                           {"UsageAnalyticsAPIKey", kEventCallAPIKey}}));
    }
    ~TrackerEventCallTest() override {
        foundation::Bundle::setMain(std::nullopt);
        SettingsStore::setSharedDefaults(std::nullopt);
        setCurrentIDToken(std::nullopt);
    }

    // The functions capture this and write into the fixture, so a tracker made from them must not
    // outlive it. A second tracker built from another call records into the same members.
    AnalyticsClients recordingClients() {
        AnalyticsClients clients;
        clients.makeUsageAnalytics = [this](const std::string& apiKey) {
            // Keeps the latest client here as well, so a test can still look at it after the
            // tracker has let it go.
            usage = std::make_shared<test_support::RecordingUsageAnalytics>(apiKey);
            ++usageClientsMade;
            return usage;
        };
        // This is a coroutine, so the configuration is taken by value and lives in its frame. It
        // is recorded before the failure is thrown, which makes a failed attempt visible too.
        clients.initZizOrevevu = [this](ZizOrevevu::ZizOrevevuConfig config) -> platform::runtime::Task<void> {
            zizOrevevuConfigs.push_back(config);
            if (zizOrevevuFails) throw std::runtime_error("no collector");
            co_return;
        };
        clients.trackGenericEvent = [this](const ZizOrevevu::GenericEventData& data) { behavioural.push_back(data); };
        // The return type is spelled out because a lambda would otherwise return a copy, and the
        // caller would hold a reference to a temporary.
        clients.accountStatus = [this]() -> const ObservableAccountStatus& { return account; };
        return clients;
    }
    // Set-up is asynchronous: the task only finishes once the loop has run. A failing set-up must
    // complete as well, since the tracker handles the exception itself.
    void configureZizOrevevu() {
        auto configuring = tracker.configureZizOrevevu();
        loop.runUntilIdle();
        ASSERT_TRUE(configuring.isCompleted());
    }
    void makeReady() {
        tracker.configureUsageAnalytics();
        configureZizOrevevu();
    }
    // Fills in the arguments that most tests don't care about: a user event without application or
    // value.
    void track(Event event, std::optional<Context> context = Context::lifecycle, bool onlyOnce = false,
               std::optional<Tracker::Properties> properties = std::nullopt) {
        tracker.trackEvent(event, context, onlyOnce, Type::user, std::nullopt, std::nullopt, std::move(properties));
    }
    // Before a client has been made there is none to ask, and the answer is an empty list.
    std::vector<std::string> usageEventTypes() const { return usage ? usage->eventTypes() : std::vector<std::string>{}; }
    std::vector<std::string> behaviouralNames() const {
        std::vector<std::string> names;
        for (const auto& data : behavioural) names.push_back(data.eventName);
        return names;
    }
    // Gives nothing when no list is stored, and also when the stored one holds something other
    // than text.
    std::optional<std::vector<std::string>> oneTimeList() const {
        return SettingsStore::shared().defaults().stringArray(SettingsKey::sentOneTimeAnalyticsEvents);
    }

    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    ObservableAccountStatus account;
    // Null until configureUsageAnalytics has made a client, so tests must set up first before they
    // look inside.
    std::shared_ptr<test_support::RecordingUsageAnalytics> usage;
    int usageClientsMade = 0;
    std::vector<ZizOrevevu::ZizOrevevuConfig> zizOrevevuConfigs;
    // Has to be set before the set-up starts, as it is read while that runs.
    bool zizOrevevuFails = false;
    std::vector<ZizOrevevu::GenericEventData> behavioural;
    std::shared_ptr<test_support::RecordingCrashReportTransport> transport =
        std::make_shared<test_support::RecordingCrashReportTransport>();
    std::shared_ptr<services::CrashReporter> reporter = std::make_shared<services::CrashReporter>(transport);
    // Declared after the members that its clients write to, so those are built before it and
    // destroyed after it.
    AnalyticsTracker tracker{reporter, "https://0123456789abcdef0123456789abcdef@reports.example/7", recordingClients()};
    foundation::LogCapture logs;
};

TEST(TrackerEventTypeTest, NamesEachEventByItsPrefixKindAndName) {
    struct Case {
        Event event;
        Type type;
        std::optional<Context> context;
        const char* expected;
    };
    // The context three_beam changes the prefix of launched_app from "extension" to "pphr", but
    // the other two events keep theirs. card_interaction also leaves out the kind, so an error and
    // a user event share one name.
    const Case cases[] = {
        {Event::menu_bar_interaction, Type::system, Context::three_beam, "comn/system/menu_bar_interaction"},
        {Event::card_interaction, Type::error, Context::three_beam, "grmr/card_interaction"},
        {Event::card_interaction, Type::user, std::nullopt, "grmr/card_interaction"},
        {Event::launched_app, Type::user, Context::three_beam, "pphr/user/launched_app"},
        {Event::launched_app, Type::experimentExposure, Context::lifecycle,
         "extension/[SR Experiment] Exposure/launched_app"},
        {Event::launched_app, Type::error, std::nullopt, "extension/error/launched_app"},
    };
    for (const auto& row : cases) EXPECT_EQ(eventTypeString(row.event, row.type, row.context), row.expected);
}

TEST_F(TrackerEventCallTest, SetsUpTheClientsWithTheKeyAndTheCollectorAndSendsToBoth) {
    makeReady();
    ASSERT_TRUE(usage);
    EXPECT_EQ(usage->apiKey(), kEventCallAPIKey);
    ASSERT_EQ(zizOrevevuConfigs.size(), 1u);
    EXPECT_EQ(zizOrevevuConfigs[0].trackerNamespace, "com.scribora.macos");
    EXPECT_EQ(zizOrevevuConfigs[0].appId, "macos-app");
    // The user properties went out when the client was made.
    EXPECT_EQ(usage->identifications().size(), 1u);

    // The value is given as null and not left out, and must still add no "value" entry.
    tracker.trackEvent(Event::launched_app, std::nullopt, false, Type::system, std::nullopt, nullptr,
                       Tracker::Properties{{"kept", "yes"}, {"absent", nullptr}, {"premium", true}});
    const auto events = usage->events();
    ASSERT_EQ(events.size(), 1u);
    const auto& sent = events[0];
    EXPECT_EQ(sent.type, "extension/system/launched_app");
    // No context was given, and trackEvent writes this word for it.
    EXPECT_EQ(sent.properties["triggeredBy"], "UNKNOWN");
    EXPECT_EQ(sent.properties["kept"], "yes");
    // The caller's true is replaced by the common property's text, as no profile is stored. The
    // behavioural tracker below still gets the caller's own boolean.
    EXPECT_EQ(sent.properties["premium"], "False");
    EXPECT_FALSE(sent.properties.contains("absent"));
    EXPECT_FALSE(sent.properties.contains("value"));
    ASSERT_EQ(behavioural.size(), 1u);
    EXPECT_EQ(behavioural[0].eventName, "extension/system/launched_app");
    // The caller's own table, without the common properties.
    EXPECT_EQ(behavioural[0].userProp, (nlohmann::json{{"premium", true}}));
    EXPECT_EQ(behavioural[0].eventProp, (nlohmann::json{{"kept", "yes"}}));
    EXPECT_TRUE(logs.contains("🔍 Event: extension/system/launched_app"));
}

TEST_F(TrackerEventCallTest, ALocalOrOtherServerSendsCachesAndLogsNothing) {
    // Only "local" and "other" hold events back. An absent type and an unknown one such as
    // "staging" send, just like "cloud".
    const std::pair<std::optional<std::string>, bool> cases[] = {
        {"local", false}, {"other", false}, {"cloud", true}, {std::nullopt, true}, {"staging", true}};
    for (const auto& [serverType, sends] : cases) {
        SCOPED_TRACE(serverType.value_or("absent"));
        if (serverType) SettingsStore::shared().setServerType(*serverType);
        else SettingsStore::shared().defaults().removeObject(SettingsKey::serverType);
        logs.clear();
        // No client is set up here, so an accepted event shows as one more entry in the cache. The
        // cache keeps growing over the rounds, hence the comparison with the size before.
        const auto cachedBefore = tracker.cachedEvents().size();
        track(Event::launched_app, Context::lifecycle, true);
        EXPECT_EQ(tracker.cachedEvents().size(), cachedBefore + (sends ? 1 : 0));
        EXPECT_EQ(logs.messages().empty(), !sends);
        // The event was asked to go out once, but waiting in the cache doesn't count as sent. If
        // it were noted now, it could be dropped when the clients are ready.
        EXPECT_FALSE(oneTimeList());
    }
}

TEST_F(TrackerEventCallTest, AOneTimeEventReachesUsageAnalyticsOnceAndTheBehaviouralTrackerEveryTime) {
    makeReady();
    // A list with a number among its texts, to see that a damaged setting neither blocks the event
    // nor survives the next write.
    SettingsStore::shared().defaults().set(
        SettingsKey::sentOneTimeAnalyticsEvents,
        foundation::PropertyValue(foundation::PropertyValue::Array{"extension/user/other", std::int64_t{3}}));
    // Three rounds give one usage event and three behavioural ones: the one-time list applies to
    // the first receiver only.
    for (int round = 0; round < 3; ++round) track(Event::launched_app, Context::lifecycle, true);
    EXPECT_THAT(usageEventTypes(), ElementsAre("extension/user/launched_app"));
    EXPECT_EQ(behavioural.size(), 3u);
    // The list that held a number was read as empty and replaced.
    EXPECT_EQ(oneTimeList(), std::vector<std::string>{"extension/user/launched_app"});
}

TEST_F(TrackerEventCallTest, HoldsSixtyFourEventsUntilBothClientsAreReadyThenSendsThemOldestFirst) {
    // One more than the cache holds. The last event, index 64, is the one turned away; the older
    // ones are not pushed out, so 0 to 63 arrive later.
    for (int index = 0; index < 65; ++index) {
        track(Event::launched_app, Context::lifecycle, false, Tracker::Properties{{"index", index}});
    }
    EXPECT_EQ(tracker.cachedEvents().size(), 64u);
    EXPECT_TRUE(logs.contains("🔍 <private> > usage analytics cache is full > not tracking any more events"));

    tracker.configureUsageAnalytics();
    // One ready client isn't enough. If it were served now, the events would have to be remembered
    // separately for the other one.
    EXPECT_TRUE(usage->events().empty());
    configureZizOrevevu();
    ASSERT_EQ(usage->events().size(), 64u);
    ASSERT_EQ(behavioural.size(), 64u);
    for (int index = 0; index < 64; ++index) {
        // The index shows the order as well as the number: position and content must agree for
        // both receivers.
        EXPECT_EQ(usage->events()[static_cast<std::size_t>(index)].properties["index"], index);
        EXPECT_EQ(behavioural[static_cast<std::size_t>(index)].eventProp->at("index"), index);
    }
    EXPECT_TRUE(tracker.cachedEvents().empty());
    EXPECT_TRUE(logs.contains("🔍 <private> > tracking cached event extension/user/launched_app"));
}

TEST_F(TrackerEventCallTest, TheNotReadyLineNamesWhatIsMissing) {
    track(Event::launched_app);
    EXPECT_TRUE(logs.contains("<private> > UsageAnalytics & ZizOrevevu not configured yet > caching "
                              "extension/user/launched_app"));
    tracker.configureUsageAnalytics();
    track(Event::launched_app);
    // The leading "<private> > " is needed in the text: without it the first message, which also
    // ends in "ZizOrevevu not configured yet", would satisfy this check.
    EXPECT_TRUE(logs.contains("<private> > ZizOrevevu not configured yet > caching extension/user/launched_app"));

    // The first tracker already has its usage client, so the opposite state, only the behavioural
    // side ready, needs a tracker of its own.
    AnalyticsTracker behaviouralOnly{reporter, "", recordingClients()};
    auto configuring = behaviouralOnly.configureZizOrevevu();
    loop.runUntilIdle();
    behaviouralOnly.trackEvent(Event::launched_app, std::nullopt, false, Type::user, std::nullopt, std::nullopt,
                               std::nullopt);
    EXPECT_TRUE(logs.contains("<private> > UsageAnalytics not configured yet > caching extension/user/launched_app"));
}

TEST_F(TrackerEventCallTest, AFailedBehaviouralSetUpIsReportedAndKeepsEventsCached) {
    zizOrevevuFails = true;
    makeReady();
    EXPECT_FALSE(tracker.isZizOrevevuReady());
    EXPECT_TRUE(logs.contains("❌ Failed to init ZizOrevevu"));
    track(Event::launched_app);
    // Usage analytics is ready here, yet the event is held for both, so neither receiver gets it.
    EXPECT_EQ(tracker.cachedEvents().size(), 1u);
    EXPECT_TRUE(usage->events().empty());
}

TEST_F(TrackerEventCallTest, TheDebugSwitchAndDisablingLeaveOnlyTheBehaviouralTracker) {
    // Set before the set-up, because the switch decides whether a client is made at all.
    SettingsStore::shared().defaults().set(SettingsKey::debugDisableUsageAnalytics, true);
    makeReady();
    EXPECT_EQ(usageClientsMade, 0);
    EXPECT_TRUE(logs.contains("🔍 <private> > disabled by flag or is local server"));
    track(Event::launched_app, Context::lifecycle, true);
    // Switched off is not the same as not ready: the event goes straight to the behavioural
    // tracker instead of waiting in the cache for a client that won't come.
    EXPECT_EQ(behavioural.size(), 1u);
    // Usage analytics never got the event, so it isn't noted as sent and can still go out after
    // the switch is turned back.
    EXPECT_FALSE(oneTimeList());

    SettingsStore::shared().defaults().removeObject(SettingsKey::debugDisableUsageAnalytics);
    // Makes the missing client and starts the crash reporter; the behavioural tracker is already
    // set up and stays as it is.
    tracker.enableTracking();
    EXPECT_EQ(usageClientsMade, 1);
    EXPECT_TRUE(reporter->isStarted());
    track(Event::launched_app);
    EXPECT_EQ(usage->events().size(), 1u);

    tracker.disableTracking();
    EXPECT_FALSE(tracker.usageAnalytics());
    EXPECT_EQ(transport->closes(), 1);
    track(Event::launched_app);
    // The fixture still holds the old client, and its count must not grow after tracking was
    // disabled. The behavioural tracker gets all three events.
    EXPECT_EQ(usage->events().size(), 1u);
    EXPECT_EQ(behavioural.size(), 3u);
    EXPECT_TRUE(tracker.cachedEvents().empty());
}

TEST_F(TrackerEventCallTest, SyncWaitsAtMostOneSecondForSetUpThenTheWholeTimeOut) {
    // Started so that sync has a crash reporter to flush; the behavioural tracker is left out on
    // purpose, which keeps the set-up incomplete.
    tracker.configureCrashReporter();
    tracker.configureUsageAnalytics();
    track(Event::launched_app);
    const auto start = platform::runtime::now();
    auto syncing = tracker.sync(3s);
    // Lets sync run up to its first sleep before the clock is moved.
    loop.runUntilIdle();
    loop.advance(999ms);
    EXPECT_FALSE(logs.contains("🔍 <private> > usage analytics or ZizOrevevu not configured yet"));
    loop.advance(1ms);
    EXPECT_TRUE(logs.contains("🔍 <private> > usage analytics or ZizOrevevu not configured yet"));
    // Both flushes happen even though the set-up never completed, and the crash transport is given
    // the full three seconds, not what the wait has left of them.
    EXPECT_EQ(usage->flushes(), 1);
    EXPECT_EQ(transport->flushes(), std::vector<std::chrono::milliseconds>{3s});
    loop.advance(2999ms);
    EXPECT_FALSE(syncing.isCompleted());
    loop.advance(1ms);
    ASSERT_TRUE(syncing.isCompleted());
    // One second of waiting for the set-up plus the three seconds asked for; the wait is added to
    // the time-out and not taken from it.
    EXPECT_EQ(platform::runtime::now() - start, 4s);
    EXPECT_TRUE(logs.contains("🔍 sync() > Complete"));
    // Still held: the behavioural tracker never came.
    EXPECT_EQ(tracker.cachedEvents().size(), 1u);
}

TEST_F(TrackerEventCallTest, SyncOnReadyClientsSendsTheCacheAndWaitingForNothingDoesNotSleep) {
    // With no time allowed the answer is the state as it stands, so the task must finish without
    // the clock moving and without the log line about waiting.
    auto waiting = tracker.waitForSetupCompletion(0ms);
    loop.runUntilIdle();
    ASSERT_TRUE(waiting.isCompleted());
    EXPECT_FALSE(waiting.result());
    EXPECT_FALSE(logs.contains("<private> > waiting for tracker configuration to complete"));

    track(Event::launched_app);
    makeReady();
    auto syncing = tracker.sync(500ms);
    // Exactly the time-out is enough, since ready clients cost no extra wait for the set-up.
    loop.advance(500ms);
    ASSERT_TRUE(syncing.isCompleted());
    // The event was cached before the set-up and must arrive once, not a second time through sync.
    EXPECT_EQ(usage->events().size(), 1u);
    EXPECT_EQ(usage->flushes(), 1);
}

TEST_F(TrackerEventCallTest, ACancelledWaitForSetUpEndsInsteadOfPollingOn) {
    auto waiting = tracker.waitForSetupCompletion(5s);
    // Only 200 ms of the five seconds have passed, so the end can come from the cancellation alone
    // and not from the time running out.
    loop.advance(200ms);
    waiting.cancel();
    // A cancelled sleep returns at once; polling on would never let the clock move.
    loop.runUntilIdle();
    ASSERT_TRUE(waiting.isCompleted());
    EXPECT_FALSE(waiting.result());
}

TEST_F(TrackerEventCallTest, ExposuresAndAssignmentsBecomeUserPropertiesAndTheExposureEvent) {
    tracker.configureUsageAnalytics();
    usage->identify({});  // mark where the set-up's batch ends
    const auto before = usage->identifications().size();
    tracker.trackExposure({"alpha", "b", "[SR Experiment] alpha"});
    // The first list is set and the second unset, and both go out as one batch. An assignment
    // sends no event, so the single event checked below belongs to the exposure.
    tracker.trackAssignment({{{"[SR Experiment] alpha", "b"}}, {{"[SR Experiment] beta", "-"}}});

    const auto batches = usage->identifications();
    ASSERT_EQ(batches.size(), before + 2);
    EXPECT_THAT(batches[before], ElementsAre(services::UserPropertyOperation::set("[SR Experiment] alpha", "b")));
    EXPECT_THAT(batches[before + 1], ElementsAre(services::UserPropertyOperation::set("[SR Experiment] alpha", "b"),
                                                 services::UserPropertyOperation::unset("[SR Experiment] beta")));
    ASSERT_EQ(usage->events().size(), 1u);
    // Exposures go straight to the usage client under this bare name, without the prefix and kind
    // that eventTypeString builds.
    EXPECT_EQ(usage->events()[0].type, "[SR Experiment] Exposure");
    EXPECT_EQ(usage->events()[0].properties["experiment"], "alpha");
    EXPECT_EQ(usage->events()[0].properties["variant"], "b");
    EXPECT_EQ(usage->events()[0].properties["triggeredBy"], "");
    EXPECT_EQ(usage->events()[0].properties["eventType"], "[SR Experiment] Exposure");
    // Not ready yet, and still nothing was cached or sent to the behavioural tracker.
    EXPECT_TRUE(tracker.cachedEvents().empty());
    EXPECT_TRUE(behavioural.empty());
    EXPECT_FALSE(logs.contains("b, unset"));

    // The server type holds back user properties too, not just events: the number of batches stays
    // where it was.
    SettingsStore::shared().setServerType("other");
    tracker.trackExposure({"alpha", "c", "[SR Experiment] alpha"});
    EXPECT_EQ(usage->identifications().size(), before + 2);
}

TEST_F(TrackerEventCallTest, TheDeviceIdentifierGoesToTheClient) {
    // Called once before a client exists and again afterwards, so both states of the tracker are
    // passed through.
    tracker.setDeviceID("installer-id-0123456789");
    tracker.configureUsageAnalytics();
    tracker.setDeviceID("installer-id-0123456789");
    EXPECT_EQ(usage->deviceId(), "installer-id-0123456789");
}

TEST_F(TrackerEventCallTest, TheIdentityFollowsTheStoredProfileAndTheToken) {
    UserProfile profile;
    profile.uid = "uid-1";
    profile.email = "ada@example.com";
    UserProfile::store(profile);
    setCurrentIDToken("token");
    tracker.configureUsageAnalytics();
    EXPECT_EQ(usage->userId(), "uid-1");
    // The profile stays stored, so the missing token alone has to clear the user identifier.
    setCurrentIDToken(std::nullopt);
    tracker.updateUserProperties();
    // The whole history is compared, so an extra change between the two would be noticed as well.
    EXPECT_EQ(usage->userIdChanges(), (std::vector<std::optional<std::string>>{"uid-1", std::nullopt}));
    UserProfile::store(std::nullopt);
}

}  // namespace
}  // namespace Scribora
