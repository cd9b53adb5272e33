/*
 * Turns events into JSON documents, queues them in memory and sends them to a collector over HTTP.
 * EventCollector::create checks the endpoint and builds a controller; track appends a document
 * under the State's mutex and makes sure a send coroutine is running. That coroutine takes events
 * from the front and removes them only after the collector has accepted them, so a failed request
 * is repeated with its events still in order. All controllers share one executor, but each State
 * has its own queue and at most one send at a time.
 */
#include "platform/services/EventCollector.hpp"

#include "platform/foundation/Base64.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/SystemFolders.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/foundation/URLSession.hpp"
#include "platform/foundation/Uuid.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/Sleep.hpp"
#include "platform/runtime/Task.hpp"
#include "platform/services/SystemDescription.hpp"

#include <algorithm>
#include <cctype>
#include <deque>
#include <fstream>
#include <mutex>

namespace platform::services {

namespace foundation = platform::foundation;
namespace runtime = platform::runtime;

namespace {

constexpr const char* kCollectorSessionSchema = "iglu:com.scribora.collector/session/jsonschema/1-0-0";
constexpr const char* kCollectorPlatformSchema = "iglu:com.scribora.collector/platform/jsonschema/1-0-0";
// Reached after 30 failures in a row, since the delay grows by one second each time.
constexpr auto kCollectorLongestRetryDelay = std::chrono::seconds(30);

const foundation::Logger& collectorLog() {
    static const foundation::Logger log("PlatformServices", "EventCollector");
    return log;
}

runtime::Executor& collectorExecutor() {
    // Never deleted, so it remains usable by send coroutines that are still running while static
    // objects are destroyed at exit.
    static auto* executor = new runtime::Executor("EventCollector");
    return *executor;
}

std::string lowercaseUuid() {
    auto text = foundation::Uuid::random().uuidString();
    // Taken as unsigned char because std::tolower is undefined for negative values, which a plain
    // char may have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The installation's identifier and how many sessions it had, kept beside
// the application's other support files.
struct CollectorInstallation {
    std::string installationId;
    std::int64_t previousSessions = 0;
};

// Reads the stored identifier and session count and writes the count back raised by one. With 4 on
// file, it returns 4 and stores 5; with no file, it makes an identifier, returns 0 and stores 1. A
// State calls it when its first session begins.
CollectorInstallation loadCollectorInstallation() {
    CollectorInstallation installation;
    try {
        const auto path = foundation::applicationSupportDirectory() / "EventCollector" / "installation.json";
        if (std::ifstream file(path); file) {
            // Parsing without exceptions gives a discarded value for broken text. That is no
            // object, so a damaged file is handled like a missing one and overwritten below.
            const auto stored = nlohmann::json::parse(file, nullptr, false);
            // A UUID's text has 36 characters; anything of another length is replaced by a new
            // identifier.
            if (stored.is_object() && stored.value("installationId", "").size() == 36) {
                installation.installationId = stored["installationId"];
                installation.previousSessions = stored.value("sessions", std::int64_t{0});
            }
        }
        if (installation.installationId.empty()) installation.installationId = lowercaseUuid();
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::trunc)
            << nlohmann::json{{"installationId", installation.installationId},
                              {"sessions", installation.previousSessions + 1}}
                   .dump();
    } catch (const std::exception&) {
        // A file error does not stop tracking. An identifier already read or made is kept;
        // otherwise a new one serves for this State.
        if (installation.installationId.empty()) installation.installationId = lowercaseUuid();
    }
    return installation;
}

}  // namespace

// The result can stand in a URL query without further escaping. The bytes FB FF are "+/8=" in
// standard Base64 and become "-_8" here.
std::string base64URLEncode(std::string_view bytes) {
    auto text = foundation::base64Encode(bytes);
    for (auto& c : text) {
        if (c == '+') c = '-';
        else if (c == '/') c = '_';
    }
    while (!text.empty() && text.back() == '=') text.pop_back();
    return text;
}

// The reverse of base64URLEncode. Standard-only characters and padding are refused, so text in the
// other alphabet is not accepted by mistake. "-_8" turns into "+/8", is padded to "+/8=" and then
// decoded; other bad input is left to base64Decode.
std::optional<std::string> base64URLDecode(std::string_view text) {
    std::string standard(text);
    for (auto& c : standard) {
        if (c == '-') c = '+';
        else if (c == '_') c = '/';
        else if (c == '+' || c == '/' || c == '=') return std::nullopt;
    }
    while (standard.size() % 4 != 0) standard.push_back('=');
    return foundation::base64Decode(standard);
}

// Shared between the controller and a running send, which keeps it alive through shared_from_this.
// The mutex guards the queue, the sending state and the session counters. The options are filled
// in by the controller's constructor before anything is sent and do not change afterwards, so send
// reads them without the lock.
struct HTTPEventCollectorController::State : std::enable_shared_from_this<State> {
    std::string trackerNamespace;
    CollectorNetworkOptions network;
    CollectorTrackerOptions tracker;
    CollectorEmitterOptions emitter;
    CollectorSessionOptions session;
    std::optional<std::string> trustedCertificateAuthorities;
    foundation::URL endpoint;

    mutable std::mutex mutex;
    std::deque<nlohmann::json> queue;
    // True from the moment startSending posts a send until that send finds the queue empty, so two
    // never work on the same queue.
    bool sending = false;
    int failedAttempts = 0;
    // The session entity's counters.
    CollectorInstallation installation;
    std::string sessionId;
    // Zero means that this State has had no session yet.
    std::int64_t sessionIndex = 0;
    std::int64_t eventIndex = 0;
    std::optional<std::string> firstEventId;
    std::optional<runtime::Instant> lastEventTime;

    explicit State(foundation::URL endpoint) : endpoint(std::move(endpoint)) {}

    // The caller must hold the mutex, since this advances the session counters. A call counts as
    // one event, so it must be made once per event.
    std::vector<nlohmann::json> contextEntities(const std::string& eventId) {
        std::vector<nlohmann::json> entities;
        if (tracker.sessionContext) {
            const auto now = runtime::Dispatcher::current().clock().now();
            // A session ends by a gap between events, not by its length. With a timeout of 1800 s,
            // an event 1801 s after the last one starts a new session, while one after exactly
            // 1800 s still belongs to the old.
            if (sessionId.empty() || (lastEventTime && now - *lastEventTime > session.foregroundTimeout)) {
                if (installation.installationId.empty()) installation = loadCollectorInstallation();
                sessionId = lowercaseUuid();
                // The first session continues the stored count, later ones count on from it: with
                // 4 stored, they are 5, 6 and so on.
                sessionIndex = sessionIndex == 0 ? installation.previousSessions + 1 : sessionIndex + 1;
                // Raised again below, so a session's first event has index 1 and carries its own
                // identifier as firstEventId.
                eventIndex = 0;
                firstEventId = eventId;
            }
            lastEventTime = now;
            ++eventIndex;
            entities.push_back({{"schema", kCollectorSessionSchema},
                                {"data",
                                 {{"installationId", tracker.userAnonymisation ? "" : installation.installationId},
                                  {"sessionId", sessionId},
                                  {"sessionIndex", sessionIndex},
                                  {"eventIndex", eventIndex},
                                  {"firstEventId", *firstEventId}}}});
        }
        if (tracker.platformContext) {
            const auto system = currentSystemDescription();
            entities.push_back({{"schema", kCollectorPlatformSchema},
                                {"data",
                                 {{"osName", system.osName},
                                  {"osVersion", system.osVersion},
                                  {"architecture", system.architecture}}}});
        }
        return entities;
    }

    // Needs the mutex as well, because it calls contextEntities. The event's own entities come
    // before the added ones.
    nlohmann::json eventDocument(const SelfDescribingEvent& event, const std::string& eventId) {
        nlohmann::json entities = nlohmann::json::array();
        for (const auto& entity : event.entities) entities.push_back({{"schema", entity.schema}, {"data", entity.data}});
        for (auto& entity : contextEntities(eventId)) entities.push_back(std::move(entity));
        const nlohmann::json payload{{"schema", event.payload.schema}, {"data", event.payload.data}};
        // Wall time, as the collector needs a calendar time in milliseconds; the session gap is
        // measured with now() instead.
        const auto now = runtime::Dispatcher::current().clock().wallNow();
        nlohmann::json document{
            {"namespace", trackerNamespace},
            {"appId", tracker.appId},
            {"eventId", eventId},
            {"timestamp",
             std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count()},
        };
        // The keys differ between the two forms, so a reader can tell encoded text from plain
        // JSON.
        if (tracker.base64Encoding) {
            document["eventBase64"] = base64URLEncode(payload.dump());
            document["entitiesBase64"] = base64URLEncode(entities.dump());
        } else {
            document["event"] = payload;
            document["entities"] = entities;
        }
        return document;
    }

    // The next request: up to the buffer's count of events from the front,
    // within the method's byte limit; an event above it goes alone.
    std::pair<foundation::URLRequest, std::size_t> nextRequest() const {
        foundation::URLRequest request(endpoint);
        // A GET carries one event in its query, whatever the buffer option says. The queue must
        // not be empty here; send tests that first.
        if (network.method == CollectorMethod::get) {
            auto url = foundation::URL::parse(endpoint.absoluteString() + "?event=" +
                                              base64URLEncode(queue.front().dump()));
            return {foundation::URLRequest(url.value_or(endpoint)), 1};
        }
        // A negative limit becomes 0. Cast directly, it would turn into a huge number and lift the
        // limit.
        const auto limit = static_cast<std::size_t>(std::max(emitter.byteLimitPost, 0));
        const auto most = static_cast<std::size_t>(emitter.bufferOption);
        nlohmann::json body{{"events", nlohmann::json::array()}};
        // Starts with the 13 bytes of the empty body, and each event after the first adds a comma.
        // With a limit of 200 and two events of 100 bytes, the first makes 113 and the second
        // would make 214, so one is sent.
        std::size_t size = body.dump().size();
        std::size_t count = 0;
        for (const auto& event : queue) {
            if (count == most) break;
            const auto eventSize = event.dump().size() + (count > 0 ? 1 : 0);
            // The first event is exempt, otherwise one above the limit would produce empty
            // requests and stay at the front for good.
            if (count > 0 && size + eventSize > limit) break;
            body["events"].push_back(event);
            size += eventSize;
            ++count;
        }
        request.setHTTPMethod("POST");
        request.setValue("application/json", "Content-Type");
        request.setHTTPBody(body.dump());
        // Events go to the collector's address only.
        request.markBodySecret();
        return {std::move(request), count};
    }

    // Called with the mutex held. The flag is set before the job is posted, so further events
    // tracked before the job starts do not post a second one.
    void startSending() {
        if (sending || queue.empty()) return;
        sending = true;
        collectorExecutor().post([self = shared_from_this()] { (void)self->send(); });
    }

    runtime::Task<void> send() {
        // The posted lambda and its reference are gone once the job returns at the first
        // suspension, so the coroutine needs a reference of its own.
        auto self = shared_from_this();
        for (;;) {
            std::optional<std::pair<foundation::URLRequest, std::size_t>> next;
            {
                std::lock_guard lock(mutex);
                if (queue.empty()) {
                    // Cleared under the same lock as the test for an empty queue. Otherwise track
                    // could append in between, still see a send running and leave its event
                    // waiting.
                    sending = false;
                    co_return;
                }
                // The request holds copies, so the lock is not kept across the co_await, where it
                // would block track and might be released on another thread.
                next = nextRequest();
            }
            foundation::URLSessionConfiguration configuration;
            configuration.trustedCertificateAuthorities = trustedCertificateAuthorities;
            bool accepted = false;
            try {
                auto load = foundation::URLSession(configuration).data(std::move(next->first));
                const auto result = co_await load;
                // Only 2xx counts as accepted. Any other status, like an exception, leads to
                // another attempt with the events kept.
                accepted = result.response.statusCode() >= 200 && result.response.statusCode() < 300;
                if (!accepted && tracker.logLevel >= CollectorLogLevel::error) {
                    collectorLog().error("request refused with status %d", result.response.statusCode());
                }
            } catch (const std::exception&) {
                if (tracker.logLevel >= CollectorLogLevel::error) collectorLog().error("request not sent");
            }
            std::chrono::seconds delay{0};
            {
                std::lock_guard lock(mutex);
                if (accepted) {
                    // The count still fits although the lock was released during the request:
                    // track appends at the back only, and no other send removes events.
                    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(next->second));
                    failedAttempts = 0;
                } else {
                    // Unsent events stay queued and go again, later each time.
                    ++failedAttempts;
                    // Waits 1 s after the first failure, 2 s after the second, and at most 30 s. A
                    // success resets the count, and the next request follows without delay.
                    delay = std::min<std::chrono::seconds>(std::chrono::seconds(failedAttempts),
                                                           kCollectorLongestRetryDelay);
                }
            }
            if (delay.count() > 0) co_await runtime::sleep(delay);
        }
    }
};

// The endpoint must parse, or value() throws; create tests this beforehand. It is read for the
// State before network is moved into it.
HTTPEventCollectorController::HTTPEventCollectorController(std::string trackerNamespace,
                                                           CollectorNetworkOptions network,
                                                           CollectorTrackerOptions tracker,
                                                           CollectorEmitterOptions emitter,
                                                           CollectorSessionOptions session,
                                                           std::optional<std::string> trustedCertificateAuthorities)
    : state_(std::make_shared<State>(foundation::URL::parse(network.endpoint).value())) {
    state_->trackerNamespace = std::move(trackerNamespace);
    state_->network = std::move(network);
    state_->tracker = std::move(tracker);
    state_->emitter = emitter;
    state_->session = session;
    state_->trustedCertificateAuthorities = std::move(trustedCertificateAuthorities);
}

// A send under way holds its own reference to the State, so events already queued still go out
// after the controller is gone.
HTTPEventCollectorController::~HTTPEventCollectorController() = default;

// Returns as soon as the event is queued; the identifier does not mean that it was delivered.
// Building the document and appending it under one lock keeps the session's event indexes in queue
// order.
std::string HTTPEventCollectorController::track(const SelfDescribingEvent& event) {
    const auto eventId = lowercaseUuid();
    std::lock_guard lock(state_->mutex);
    state_->queue.push_back(state_->eventDocument(event, eventId));
    state_->startSending();
    return eventId;
}

std::size_t HTTPEventCollectorController::pendingEvents() const {
    std::lock_guard lock(state_->mutex);
    // Includes the events of a request under way, which leave the queue only when accepted.
    return state_->queue.size();
}

std::shared_ptr<EventCollectorController> EventCollector::create(
    const std::string& trackerNamespace, const std::string& endpoint, CollectorMethod,
    const std::vector<CollectorOptionGroup>& options, std::optional<std::string> trustedCertificateAuthorities) {
    CollectorNetworkOptions network{endpoint};
    CollectorTrackerOptions tracker;
    CollectorEmitterOptions emitter;
    CollectorSessionOptions session;
    // A group replaces all options of its kind, so the last of a kind wins. A network group also
    // replaces the endpoint given as a parameter.
    for (const auto& group : options) {
        std::visit(
            [&](const auto& value) {
                using Group = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<Group, CollectorNetworkOptions>) network = value;
                else if constexpr (std::is_same_v<Group, CollectorTrackerOptions>) tracker = value;
                else if constexpr (std::is_same_v<Group, CollectorEmitterOptions>) emitter = value;
                else session = value;
            },
            group);
    }
    // Tests the endpoint left after the groups were applied, as that is where events will go. A
    // refused one gives a null controller, which the caller has to expect.
    const auto url = foundation::URL::parse(network.endpoint);
    if (!url || !url->isSecureOrLocalHTTP()) {
        collectorLog().error("the collector is no https address (http only to localhost or 127.0.0.1)");
        return nullptr;
    }
    return std::make_shared<HTTPEventCollectorController>(trackerNamespace, std::move(network), std::move(tracker),
                                                          emitter, session, std::move(trustedCertificateAuthorities));
}

}  // namespace platform::services
