/*
 * Sends usage events to two clients and error reports to the unified log and the crash reporter.
 * An event gets its name and loses its null properties first, then goes out at once or waits in a
 * bounded cache until both ready flags are up. The two configure methods raise those flags, and
 * trackEvent, sync and the end of configureZizOrevevu drain the cache. The usage half passes the
 * one-time rule and the common properties, the behavioural half passes behaviouralEventData.
 * Server type and debug switch are read at each decision, not stored here. Error reports fill the
 * reporter's scope before the capture.
 */
#include "Scribora/tracking/analytics/AnalyticsTracker.hpp"

#include "MXCore/PlatformErrorBridge.hpp"
#include "Scribora/account/UserProfile.hpp"
#include "Scribora/settings-store/BundleInfo.hpp"
#include "Scribora/settings-store/SemanticVersion.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/settings-store/PerformanceTimer.hpp"
#include "Scribora/tracking/ErrorReportLog.hpp"
#include "Scribora/tracking/analytics/BehaviouralEventData.hpp"
#include "Scribora/tracking/analytics/EventProperties.hpp"
#include "Scribora/tracking/analytics/SystemInfoHelper.hpp"
#include "backend/networking/BackendHosts.hpp"
#include "event-tracker/EventRecords.hpp"
#include "event-tracker/ZizOrevevuConfig.hpp"
#include "experimentation/ExperimentPayloads.hpp"

#include "platform/foundation/Logger.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/Sleep.hpp"
#include "platform/services/CrashReporter.hpp"
#include "platform/services/UsageAnalytics.hpp"

#include <algorithm>
#include <sstream>

namespace Scribora {

namespace services = platform::services;

namespace {

// Labels that stand for the logging method in log lines. They are plain text, so renaming a method
// does not change them.
constexpr const char* kAnalyticsErrorSignature = "reportAndLogError(_:_:traceID:context:file:function:line:)";
constexpr const char* kAnalyticsErrorEventSignature = "reportAndLogErrorEvent(_:summary:context:file:function:line:)";
constexpr const char* kAnalyticsConfigureSignature = "configureCrashReporter()";
constexpr const char* kTrackEventSignature = "trackEvent(_:in:onlyOnce:type:appID:value:_:)";
constexpr const char* kSendCachedEventsSignature = "sendCachedEvents()";
// The names the not-ready lines give the two clients.
constexpr const char* kUsageAnalyticsServiceName = "UsageAnalytics";
constexpr const char* kZizOrevevuName = "ZizOrevevu";
constexpr const char* kExposureEventType = "[SR Experiment] Exposure";
// The pause between two readiness checks in waitForSetupCompletion; under sync's ceiling of one
// second that makes about ten checks.
constexpr auto kSetupPollInterval = std::chrono::milliseconds(100);

// Server types for which trackEvent, trackExposure and trackAssignment do nothing. The configure
// methods test for "local" alone, so they still run their setup for "other".
bool isLocalOrOtherServer() {
    const auto serverType = SettingsStore::shared().serverType();
    return serverType == "local" || serverType == "other";
}

// An unset switch reads as false, so usage analytics are on by default. The switch covers the
// usage client alone; the behavioural tracker does not depend on it.
bool isUsageAnalyticsSwitchedOff() {
    return SettingsStore::shared().defaults().boolean(SettingsKey::debugDisableUsageAnalytics).value_or(false);
}

// A property without a value is left out rather than sent as null: {a: 1, b: null} becomes {a: 1}.
// A missing table stays missing, and nulls nested inside a value are kept.
std::optional<Tracker::Properties> withoutAbsentValues(std::optional<Tracker::Properties> properties) {
    if (!properties) return std::nullopt;
    std::erase_if(*properties, [](const auto& entry) { return entry.second.is_null(); });
    return properties;
}

// Whether `eventType` is sent for the first time; records it when it is. A
// stored list holding anything but strings counts as empty.
bool claimOneTimeEvent(const std::string& eventType) {
    // The key is the whole event-type string, so one event sent under two different prefixes
    // counts as two one-time events.
    auto defaults = SettingsStore::shared().defaults();
    auto sent = defaults.stringArray(SettingsKey::sentOneTimeAnalyticsEvents).value_or(std::vector<std::string>{});
    if (std::find(sent.begin(), sent.end(), eventType) != sent.end()) return false;
    sent.push_back(eventType);
    platform::foundation::PropertyValue::Array stored(sent.begin(), sent.end());
    // Stored before sendUsageEvent calls the client, so a later call with the same string finds
    // the claim and returns false.
    SettingsStore::shared().write(SettingsKey::sentOneTimeAnalyticsEvents, platform::foundation::PropertyValue(stored));
    return true;
}

// Log text for a table: a=1 and b=2 give ["a": "1", "b": "2"], and an empty table gives [:]. The
// map iterates in key order, so equal tables read the same.
std::string textualForm(const std::map<std::string, std::string>& table) {
    std::ostringstream text;
    text << "[";
    bool first = true;
    for (const auto& [key, value] : table) {
        text << (first ? "" : ", ") << '"' << key << "\": \"" << value << '"';
        first = false;
    }
    text << (table.empty() ? ":]" : "]");
    return text.str();
}

void logNotReportedAsOutdated(const char* signature) {
    trackerLogger().info("🔍⚠️ %s > not reported because app version is outdated", signature);
}

// The caught error itself when it is the one being handled, so that its type
// and user information survive; else a plain copy of its text.
std::exception_ptr analyticsErrorPointer(const std::exception& error) {
    // There is a current exception only while a handler runs. Rethrowing it gives access to the
    // object, and comparing addresses shows whether `error` is that very object. It need not be:
    // the catch-all branch in configureZizOrevevu passes a fresh runtime_error while something
    // else is being handled. An exception not derived from std::exception is swallowed here and
    // leads to the copy below.
    if (auto current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& handled) {
            if (&handled == &error) return current;
        } catch (...) {
        }
    }
    return std::make_exception_ptr(std::runtime_error(error.what()));
}

}  // namespace

bool isRunningOutdatedAppVersion() {
    const auto latest = SettingsStore::shared().defaults().string(SettingsKey::latestAppVersion);
    if (!latest) return false;
    // An exception from reading or parsing either version ends as false, so error reports keep
    // going out when the two versions cannot be compared.
    try {
        const auto running = SemanticVersion::parse(appVersion(platform::foundation::Bundle::main()));
        const auto announced = SemanticVersion::parse(*latest);
        return running < announced;
    } catch (const std::exception&) {
        return false;
    }
}

void setErrorScopeContext(services::CrashReporter& scope, const std::string& message, const std::string& location,
                          const std::string& errorText, const std::optional<std::string>& traceID,
                          const std::optional<ErrorContext>& context) {
    services::CrashContext table{{"Summary", message}, {"Location", location}, {"Error", errorText}};
    if (traceID) table["traceID"] = *traceID;
    // Both tables would be set under the same name, so the caller's values are folded into the
    // base table instead. They win over the base entries: a "Summary" key among them replaces the
    // message.
    if (context && context->name == "Error") {
        for (const auto& [key, value] : context->values) table[key] = value;
    } else if (context) {
        scope.setContext(context->name, context->values);
    }
    scope.setContext("Error", std::move(table));
}

bool shouldDropCrashReport(const services::CrashEvent& event) {
    // A report is dropped on positive evidence alone. Without an error, with user information that
    // is no object, or with a reason that is absent or not a string, it is kept.
    if (!event.error || !event.error->userInfo.is_object()) return false;
    const auto reason = event.error->userInfo.find("reason");
    if (reason == event.error->userInfo.end() || !reason->is_string()) return false;
    const auto& text = reason->get_ref<const std::string&>();
    // The comparison is exact, so "ConnectionError" is dropped while "connectionError" or a longer
    // sentence goes through.
    return text == "ConnectionError" || text == "TimeoutError";
}

std::string eventTypeString(Tracker::Event event, Tracker::EventType type,
                            std::optional<Tracker::EventContext> context) {
    const std::string kind(rawValue(type));
    const std::string name(rawValue(event));
    // The order of the tests matters: these two events keep their prefix whatever the context, so
    // a menu_bar_interaction from three_beam still starts with "comn/". A card_interaction has no
    // type segment, so its one-time key is the same for all event types.
    if (event == Tracker::Event::menu_bar_interaction) return "comn/" + kind + "/" + name;
    if (event == Tracker::Event::card_interaction) return "grmr/" + name;
    if (context == Tracker::EventContext::three_beam) return "pphr/" + kind + "/" + name;
    // A missing context ends here too, together with the contexts other than three_beam.
    return "extension/" + kind + "/" + name;
}

// Starts neither the reporter nor a client, so events tracked before the configure calls go into
// the cache. The reporter must not be null, since the methods dereference it unchecked.
AnalyticsTracker::AnalyticsTracker(std::shared_ptr<services::CrashReporter> crashReporter, std::string crashReportDSN,
                                   AnalyticsClients clients)
    : crashReporter_(std::move(crashReporter)), crashReportDSN_(std::move(crashReportDSN)), clients_(std::move(clients)) {}

AnalyticsTracker::~AnalyticsTracker() = default;

void AnalyticsTracker::trackEvent(Event event, std::optional<EventContext> context, bool onlyOnce, EventType type,
                                  std::optional<std::string> appID, std::optional<Value> value,
                                  std::optional<Properties> properties) {
    // Tested before the cache is reached, so events from these servers take up none of its places.
    if (isLocalOrOtherServer()) return;
    auto table = withoutAbsentValues(std::move(properties));
    const auto eventType = eventTypeString(event, type, context);
    const std::string contextName = context ? std::string(rawValue(*context)) : "UNKNOWN";

    if (areBothClientsReady()) {
        // Older events go first, so the clients receive events in the order in which they were
        // tracked.
        sendCachedEvents();
        if (!isUsageAnalyticsSwitchedOff()) sendUsageEvent(eventType, contextName, onlyOnce, type, appID, table);
        // The one-time rule sits in sendUsageEvent and does not hold back the behavioural event.
        // An absent table is passed as an empty one.
        sendZizOrevevuEvent(eventType, table.value_or(Properties{}));
        return;
    }
    // The earliest events are the ones kept: with 63 held one more is admitted, with 64 the new
    // one is logged and dropped.
    if (cachedEvents_.size() >= kMaximumCachedEvents) {
        trackerLogger().error("🔍 %s > usage analytics cache is full > not tracking any more events",
                              kTrackEventSignature);
        return;
    }
    // Names what is still awaited: with neither flag up "UsageAnalytics & ZizOrevevu", with usage
    // analytics ready just "ZizOrevevu".
    const auto missing = !isUsageAnalyticsReady_ && !isZizOrevevuReady_
                             ? std::string(kUsageAnalyticsServiceName) + " & " + kZizOrevevuName
                             : std::string(isUsageAnalyticsReady_ ? kZizOrevevuName : kUsageAnalyticsServiceName);
    trackerLogger().info("%s > %{public}s not configured yet > caching %{public}s", kTrackEventSignature, missing,
                         eventType);
    // The finished name and cleaned properties are stored, so the replay needs no further
    // preparation. A one-time event is not claimed yet; the claim is made at replay, and of two
    // cached copies the usage client gets one.
    cachedEvents_.push_back({platform::foundation::Uuid::random(), eventType, contextName, onlyOnce, type,
                             std::move(appID), std::move(value), std::move(table)});
}

void AnalyticsTracker::sendUsageEvent(const std::string& eventType, const std::string& context, bool onlyOnce,
                                      EventType type, const std::optional<std::string>& appID,
                                      const std::optional<Properties>& properties) {
    // claimOneTimeEvent records as well as tests, so it must stay behind the onlyOnce check.
    // Called for ordinary events, it would limit them to a single sending as well.
    if (onlyOnce && !claimOneTimeEvent(eventType)) return;
    // The value is kept with the event but never sent.
    const auto usageProperties = commonEventProperties(properties, type, context, appID, std::nullopt);
    trackerLogger().info("🔍 Event: %{public}s", eventType);
    // The client can be null although its ready flag is up, namely when configureUsageAnalytics
    // found it switched off or disableTracking released it.
    if (usageAnalytics_) usageAnalytics_->track(eventType, nlohmann::json(usageProperties));
}

void AnalyticsTracker::sendCachedEvents() {
    // This method is public and also runs at the end of configureZizOrevevu, when usage analytics
    // may not be ready. The cache is then left as it is for a later attempt.
    if (!areBothClientsReady()) {
        trackerLogger().error("🔍 %s > usage analytics or ZizOrevevu not configured > cached events not sent",
                              kSendCachedEventsSignature);
        return;
    }
    if (cachedEvents_.empty()) return;
    // Taken out first: what a cached event sets off must not see it again.
    const auto events = std::exchange(cachedEvents_, {});
    for (const auto& cached : events) {
        trackerLogger().info("🔍 %s > tracking cached event %{public}s", kSendCachedEventsSignature, cached.event);
        // Settings may have changed while the event was waiting, so they are read again for each
        // cached event.
        if (!isLocalOrOtherServer() && !isUsageAnalyticsSwitchedOff()) {
            sendUsageEvent(cached.event, cached.context, cached.onlyOnce, cached.type, cached.activeAppID,
                           cached.properties);
        }
        sendZizOrevevuEvent(cached.event, cached.properties.value_or(Properties{}));
    }
}

// The qualified name picks the free function. Unqualified, the call would find this method and
// recurse without end.
bool AnalyticsTracker::isAuthenticated() const { return Scribora::isAuthenticated(); }

Tracker::Properties AnalyticsTracker::commonEventProperties(std::optional<Properties> properties, EventType type,
                                                            std::optional<std::string> context,
                                                            std::optional<std::string> appID, std::optional<Value> value) {
    // Qualified for the same reason as in isAuthenticated: the member hides the free function of
    // the same name.
    return Scribora::commonEventProperties(std::move(properties), type, std::move(context), std::move(appID), std::move(value));
}

void AnalyticsTracker::sendZizOrevevuEvent(const std::string& name, const Properties& properties) {
    // Depends on its own flag alone, so a direct call does not wait for usage analytics. An event
    // that comes too early is logged and dropped, not cached.
    if (!isZizOrevevuReady_) {
        trackerLogger().error("🔍 %s > ZizOrevevu not configured", "sendZizOrevevuEvent(name:properties:)");
        return;
    }
    // The profile and the clock are read here, at the moment of sending.
    clients_.trackGenericEvent(
        behaviouralEventData(name, properties, UserProfile::stored(), platform::runtime::wallNow()));
}

void AnalyticsTracker::configureUsageAnalytics() {
    constexpr const char* signature = "configureUsageAnalytics()";
    if (isUsageAnalyticsSwitchedOff() || SettingsStore::shared().serverType() == "local") {
        // Releases a client left from an earlier configuration; the senders take a null pointer as
        // the sign to send nothing.
        usageAnalytics_.reset();
        trackerLogger().info("🔍 %s > disabled by flag or is local server", signature);
    } else {
        PerformanceTimer timer;
        usageAnalytics_ = clients_.makeUsageAnalytics(usageAnalyticsAPIKey());
        trackerLogger().info("🔍 %s > configured in %llu ms", signature,
                             static_cast<unsigned long long>(timer.elapsedMilliseconds()));
        // Must follow the assignment above, since it works on `usageAnalytics_`. It also passes
        // the current user on to the crash reporter.
        updateUserProperties();
    }
    // Raised in the disabled case too: ready means that the decision is made, not that a client
    // exists. Left down, it would keep trackEvent caching and the behavioural tracker would
    // receive none of those events. The cache is not drained here but at the next trackEvent, sync
    // or configureZizOrevevu.
    isUsageAnalyticsReady_ = true;
}

platform::runtime::Task<void> AnalyticsTracker::configureZizOrevevu() {
    co_await platform::runtime::hopTo(platform::runtime::Executor::main());
    // Lowered before the wait, so that events tracked during a repeated configuration are cached.
    isZizOrevevuReady_ = false;
    PerformanceTimer timer;
    ZizOrevevu::ZizOrevevuConfig config;
    config.endpoint = SRNetworking::BackendHosts::current().eventCollectorURL;
    config.trackerNamespace = "com.scribora.macos";
    config.appId = "macos-app";
    // C++ does not allow co_await inside a handler, so the exception is kept here and dealt with
    // after the hop back.
    std::exception_ptr failure;
    auto creating = clients_.initZizOrevevu(std::move(config));
    try {
        co_await creating;
    } catch (...) {
        failure = std::current_exception();
    }
    // The awaited task need not resume on the main executor, so this hop comes before the members
    // are touched again.
    co_await platform::runtime::hopTo(platform::runtime::Executor::main());
    if (failure) {
        // Rethrown to get a std::exception for reportAndLogError. The call is made inside the
        // handler, which lets analyticsErrorPointer recognise the original and keep its type.
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            reportAndLogError("Failed to init ZizOrevevu", error, std::nullopt, std::nullopt,
                              SourceLocation{"Scribora/Tracker", "configureZizOrevevu()", __LINE__});
        } catch (...) {
            reportAndLogError("Failed to init ZizOrevevu", std::runtime_error("unknown failure"), std::nullopt,
                              std::nullopt, SourceLocation{"Scribora/Tracker", "configureZizOrevevu()", __LINE__});
        }
        // The flag stays down after a failure, so trackEvent goes on caching until the limit is
        // reached or a later configuration succeeds.
        co_return;
    }
    // Must be raised before sendCachedEvents, which tests both flags and would otherwise send
    // nothing.
    isZizOrevevuReady_ = true;
    trackerLogger().info("🔍 %s > configured > took %llu ms > now sending cached events", "configureZizOrevevu()",
                         static_cast<unsigned long long>(timer.elapsedMilliseconds()));
    sendCachedEvents();
}

platform::runtime::Task<bool> AnalyticsTracker::waitForSetupCompletion(std::chrono::milliseconds timeout) {
    co_await platform::runtime::hopTo(platform::runtime::Executor::main());
    const auto deadline = platform::runtime::now() + timeout;
    // A timeout of zero or less skips the loop and reports the present state. The deadline is
    // tested between pauses, so the wait can overrun by up to one pause: 250 ms means checks at
    // about 0, 100, 200 and 300 ms.
    while (!areBothClientsReady() && platform::runtime::now() < deadline) {
        trackerLogger().debug("%s > waiting for tracker configuration to complete", "waitForSetupCompletion(timeout:)");
        bool cancelled = false;
        auto pause = platform::runtime::sleep(kSetupPollInterval);
        try {
            co_await pause;
        } catch (const platform::runtime::CancellationError&) {
            cancelled = true;
        }
        // A cancelled sleep returns at once: polling on would spin until the deadline.
        if (cancelled) break;
    }
    // Read afresh after the loop, so readiness reached during the last pause, or just before a
    // cancellation, still counts.
    co_return areBothClientsReady();
}

platform::runtime::Task<void> AnalyticsTracker::sync(std::chrono::milliseconds timeout) {
    co_await platform::runtime::hopTo(platform::runtime::Executor::main());
    trackerLogger().info("🔍 sync()");
    // The smaller value wins: a timeout of 5 s waits at most about 1 s for setup, one of 300 ms
    // about 300 ms. The result is ignored because the flags are tested again below.
    auto waiting = waitForSetupCompletion(std::min<std::chrono::milliseconds>(timeout, std::chrono::seconds(1)));
    (void)co_await waiting;
    if (areBothClientsReady()) {
        sendCachedEvents();
    } else {
        trackerLogger().error("🔍 %s > usage analytics or ZizOrevevu not configured yet", "sync(timeout:)");
    }
    (void)platform::runtime::spawn(platform::runtime::Executor::main(),
                             [reporter = crashReporter_, timeout]() -> platform::runtime::Task<void> {
                                 (void)reporter->flush(timeout);
                                 // The one coroutine keyword in this lambda; without it the body
                                 // would be a plain function that returns no Task. The capture
                                 // holds its own share of the reporter, so the flush does not
                                 // depend on the tracker's members.
                                 co_return;
                             });
    if (usageAnalytics_) usageAnalytics_->flush();
    // Lasts the whole timeout even when the flushes finish early, and comes on top of the setup
    // wait: 5 s can take about 6 s in all.
    auto pause = platform::runtime::sleep(timeout);
    try {
        co_await pause;
    } catch (const platform::runtime::CancellationError&) {
        // A cancelled wait counts as a finished one.
    }
    trackerLogger().info("🔍 sync() > Complete");
}

void AnalyticsTracker::updateUserProperties() {
    constexpr const char* signature = "updateUserProperties()";
    trackerLogger().info("🔍 %s", signature);
    const auto operations = userPropertyOperations(clients_.accountStatus());
    const auto profile = UserProfile::stored();
    // Being signed in is not enough: a stored profile with a uid is needed too, otherwise the
    // client is given no user.
    const bool identified = isAuthenticated() && profile && profile->uid;
    // Comes before identify, so the client already holds the right user when the properties
    // arrive.
    if (usageAnalytics_) usageAnalytics_->setUserId(identified ? profile->uid : std::nullopt);
    // Stands outside the client checks, so the crash reporter gets its user even when usage
    // analytics are off.
    updateCrashReporterUser(identified);
    if (usageAnalytics_) {
        usageAnalytics_->identify(operations);
    } else {
        trackerLogger().error("🔍 %s > usage analytics client missing > user properties not sent", signature);
    }
    // Read back from the client rather than from the profile, so the log line shows what the
    // client really holds.
    const auto userId = usageAnalytics_ ? usageAnalytics_->userId() : std::nullopt;
    const auto deviceId = usageAnalytics_ ? usageAnalytics_->deviceId() : std::nullopt;
    trackerLogger().debug(
        "🔍 %s > identifiers:\n\tUser ID:     %s\n\tDevice ID:   %s\n\tSystem GUID: %s\n\tSession ID:  %lld", signature,
        userId.value_or("nil"), deviceId.value_or("nil"), SystemInfoHelper::shared().systemGUID(),
        static_cast<long long>(usageAnalytics_ ? usageAnalytics_->sessionId() : 0));
}

void AnalyticsTracker::updateUseDates() { storeUseDates(); }

void AnalyticsTracker::disableTracking() {
    trackerLogger().info("%s", "disableTracking()");
    crashReporter_->close();
    // Clearing the pointer is what stops usage events, since the senders test it first.
    // enableTracking goes through configureUsageAnalytics, which creates a new client if the
    // settings allow it.
    usageAnalytics_.reset();
}

void AnalyticsTracker::enableTracking() {
    trackerLogger().info("%s", "enableTracking()");
    // The reporter is started first, so the user that configureUsageAnalytics sets through
    // updateUserProperties reaches it after the start.
    configureCrashReporter();
    configureUsageAnalytics();
}

void AnalyticsTracker::setDeviceID(const std::string& deviceID) {
    trackerLogger().info("🔍 %s > %{public}s", "setDeviceID(_:)", deviceID);
    // The client must exist already; the ID is not kept for one created later.
    if (usageAnalytics_) usageAnalytics_->setDeviceId(deviceID);
}

void AnalyticsTracker::trackExposure(const SRExperimentation::ExposurePayload& payload) {
    // Exposures go to the usage client alone and bypass the cache: one that arrives before the
    // client exists is logged but not sent.
    if (isLocalOrOtherServer() || isUsageAnalyticsSwitchedOff()) return;
    if (usageAnalytics_) {
        // Set before the event is tracked, so the user already carries the variant when the
        // exposure arrives.
        usageAnalytics_->identify({services::UserPropertyOperation::set(payload.experimentKey, payload.exposedValue)});
    }
    trackerLogger().debug("🧪 %s > %{private}s: %{private}s", "trackExposure(payload:)", payload.experimentKey,
                          payload.exposedValue);
    const auto properties = commonEventProperties(
        Properties{{"experiment", payload.experimentId}, {"variant", payload.exposedValue}},
        EventType::experimentExposure, std::nullopt, std::nullopt, std::nullopt);
    if (usageAnalytics_) usageAnalytics_->track(kExposureEventType, nlohmann::json(properties));
}

void AnalyticsTracker::trackAssignment(const SRExperimentation::AssignmentPayload& payload) {
    if (isLocalOrOtherServer() || isUsageAnalyticsSwitchedOff()) return;
    std::vector<services::UserPropertyOperation> operations;
    for (const auto& [key, variant] : payload.setExperiments) {
        operations.push_back(services::UserPropertyOperation::set(key, variant));
    }
    // Removing a property takes just its key; the value serves the log line below. Both loops fill
    // one list, so all changes go out in a single identify call.
    for (const auto& [key, unused] : payload.unsetExperiments) {
        operations.push_back(services::UserPropertyOperation::unset(key));
    }
    if (usageAnalytics_) usageAnalytics_->identify(operations);
    trackerLogger().info("🧪 %s > set: %{private}s, unset: %{private}s", "trackAssignment(payload:)",
                         textualForm(payload.setExperiments), textualForm(payload.unsetExperiments));
}

void AnalyticsTracker::configureCrashReporter() {
    if (SettingsStore::shared().serverType() == "local") {
        trackerLogger().info("🔍 %s > disabled for local server", kAnalyticsConfigureSignature);
        return;
    }
    crashReporter_->start([this](services::CrashReporterOptions& options) {
        options.dsn = crashReportDSN_;
        options.debug = false;
        options.sampleRate = 1.0;
        options.attachStacktrace = true;
        options.enableCrashHandler = true;
        options.enableCaptureFailedRequests = false;
        options.enableNetworkTracking = false;
        options.enableSwizzling = false;
        options.tracesSampleRate = 1.0;
        options.profileSessionSampleRate = 1.0;
        options.beforeSend = [](services::CrashEvent event) -> std::optional<services::CrashEvent> {
            // An empty result makes the reporter discard the event; other events are returned
            // unchanged.
            if (shouldDropCrashReport(event)) return std::nullopt;
            return event;
        };
        options.enableMetricKit = true;
        options.swiftAsyncStacktraces = true;
        options.enableAppHangTracking = false;
    });
    trackerLogger().info("🔍 %s > configured", kAnalyticsConfigureSignature);
}

void AnalyticsTracker::reportAndLogError(const std::string& message, const std::exception& error,
                                         std::optional<std::string> traceID, std::optional<ErrorContext> context,
                                         const SourceLocation& location) {
    try {
        // Tested first, so an outdated version neither logs the error nor captures it and leaves
        // just the info line.
        if (isRunningOutdatedAppVersion()) return logNotReportedAsOutdated(kAnalyticsErrorSignature);
        const auto where = location.description();
        // Logged before bridging and capture, so an exception from those steps still leaves the
        // log entry.
        logReportedError(message, error, location);
        // One pointer serves both the description and the bridged error, so the two describe the
        // same exception.
        const auto pointer = analyticsErrorPointer(error);
        const auto description = MXCore::errorDescription(pointer);
        setErrorScopeContext(*crashReporter_, message, where, description, traceID, context);
        auto bridged = MXCore::bridgeToPlatformError(pointer);
        crashReporter_->captureError({bridged.domain, bridged.code, std::move(bridged.userInfo), description});
    } catch (...) {
        // A report is never worth failing the error path that made it.
    }
}

void AnalyticsTracker::reportAndLogErrorEvent(const std::string& message, const std::string& summary,
                                              std::optional<ErrorContext> context, const SourceLocation& location) {
    try {
        if (isRunningOutdatedAppVersion()) return logNotReportedAsOutdated(kAnalyticsErrorEventSignature);
        logReportedErrorEvent(message, summary, location);
        // The names shift here: `message` ends up under "Summary" and `summary` under "Error",
        // where reportAndLogError puts the error's description.
        setErrorScopeContext(*crashReporter_, message, location.description(), summary, std::nullopt, context);
        crashReporter_->captureMessage(summary);
    } catch (...) {
        // As above.
    }
}

void AnalyticsTracker::updateCrashReporterUser(bool isAuthenticated) {
    // While signed out the profile is not read at all, and the empty value passed below takes the
    // place of an earlier user.
    const auto profile = isAuthenticated ? UserProfile::stored() : std::nullopt;
    crashReporter_->setUser(profile ? profile->uid : std::nullopt);
}

}  // namespace Scribora
