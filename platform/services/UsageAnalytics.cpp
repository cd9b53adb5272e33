/*
 * Queues analytics entries in memory and posts them as JSON, with at most one request per client
 * in flight. track and identify build an entry and enqueue it; a full batch, a timer or flush()
 * then leads to startSending, which hands send() to one executor shared by all clients. A single
 * mutex guards the queue, the flags and the identifiers: entry, enqueue, scheduleFlush and
 * startSending expect the caller to hold it, while send() locks it itself. The configuration and
 * the endpoint are set in the constructor and only read later, so send() also reads them without
 * the lock.
 */
#include "platform/services/UsageAnalytics.hpp"

#include "platform/foundation/Logger.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/foundation/URLSession.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/foundation/Uuid.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/Sleep.hpp"
#include "platform/runtime/Task.hpp"

#include <deque>
#include <mutex>

namespace platform::services {

namespace foundation = platform::foundation;
namespace runtime = platform::runtime;

namespace {

constexpr const char* kUsageAnalyticsDeviceIDKey = "UsageAnalyticsDeviceID";
constexpr const char* kUsageAnalyticsKeyHeader = "X-Analytics-Key";
constexpr auto kUsageAnalyticsVisitTimeout = std::chrono::minutes(30);
// The longest an entry waits for its batch without a flush.
constexpr auto kUsageAnalyticsFlushInterval = std::chrono::seconds(5);

const foundation::Logger& usageAnalyticsLog() {
    static const foundation::Logger log("PlatformServices", "UsageAnalytics");
    return log;
}

runtime::Executor& usageAnalyticsExecutor() {
    // Never deleted, so work still pending while the process exits does not meet a destroyed
    // executor.
    static auto* executor = new runtime::Executor("UsageAnalytics");
    return *executor;
}

// A random identifier of this installation, kept in the application's defaults.
std::string storedUsageAnalyticsDeviceID() {
    auto defaults = foundation::UserDefaults::standard();
    // An empty stored value counts as none. A new identifier is stored before it is returned, so
    // later calls find the same one.
    if (auto stored = defaults.string(kUsageAnalyticsDeviceIDKey); stored && !stored->empty()) return *stored;
    auto fresh = foundation::Uuid::random().uuidString();
    defaults.set(kUsageAnalyticsDeviceIDKey, foundation::PropertyValue(fresh));
    return fresh;
}

std::int64_t millisecondsSince1970(runtime::WallTime instant) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(instant.time_since_epoch()).count();
}

}  // namespace

// Held by shared_ptr because timers and sends capture it: they may still run after the client is
// destroyed.
struct HTTPUsageAnalyticsClient::State : std::enable_shared_from_this<State> {
    UsageAnalyticsConfiguration configuration;
    std::optional<foundation::URL> endpoint;

    mutable std::mutex mutex;
    std::deque<nlohmann::json> queue;
    bool sending = false;
    // True while a timer waits, so that entries arriving in the meantime do not start more of
    // them.
    bool flushScheduled = false;
    std::optional<std::string> userId;
    std::optional<std::string> deviceId;
    std::int64_t visitId = 0;
    std::optional<runtime::Instant> lastEntryTime;

    // The entry's common part; renews the visit after a long pause.
    nlohmann::json entry(const char* kind) {
        auto& clock = runtime::clock();
        const auto now = clock.now();
        const auto time = millisecondsSince1970(clock.wallNow());
        // The pause runs from the last entry, not from the visit's start. Entries at 10:00, 10:25
        // and 10:50 share one visit; the next at 11:21 comes after 31 minutes and starts a new
        // one, with its own time as the identifier. A pause of exactly 30 minutes keeps the visit.
        if (visitId == 0 || (lastEntryTime && now - *lastEntryTime > kUsageAnalyticsVisitTimeout)) visitId = time;
        lastEntryTime = now;
        if (!deviceId) deviceId = storedUsageAnalyticsDeviceID();
        nlohmann::json entry{{"kind", kind}, {"time", time}, {"visitId", visitId}, {"deviceId", *deviceId}};
        // Without a user the key is still there, with a null value.
        entry["userId"] = userId ? nlohmann::json(*userId) : nlohmann::json();
        return entry;
    }

    void enqueue(nlohmann::json entry) {
        queue.push_back(std::move(entry));
        // Entries one to nine leave the sending to the timer, the tenth starts it at once. When
        // refused batches have left ten or more in the queue, each new entry tries again unless a
        // send is running.
        if (queue.size() >= kBatchSize) startSending();
        else scheduleFlush();
    }

    void scheduleFlush() {
        if (flushScheduled || !endpoint) return;
        flushScheduled = true;
        (void)runtime::spawn(usageAnalyticsExecutor(), [self = shared_from_this()]() -> runtime::Task<void> {
            co_await runtime::sleep(kUsageAnalyticsFlushInterval);
            // The lock is taken only after the sleep, so nobody waits on the timer. Clearing the
            // flag lets the next entry start a new one.
            std::lock_guard lock(self->mutex);
            self->flushScheduled = false;
            self->startSending();
        });
    }

    void startSending() {
        if (sending || queue.empty() || !endpoint) return;
        // Set here and not in send(), so a second call before the executor gets to the work cannot
        // start another send. send() must run from the executor, because it locks the mutex the
        // caller holds here.
        sending = true;
        usageAnalyticsExecutor().post([self = shared_from_this()] { (void)self->send(); });
    }

    runtime::Task<void> send() {
        // Keeps the state alive while the coroutine is suspended in the request.
        auto self = shared_from_this();
        // After an accepted batch the loop goes on with whatever has arrived meanwhile, even fewer
        // than ten entries, until the queue is empty.
        for (;;) {
            foundation::URLRequest request(*endpoint);
            std::size_t count = 0;
            {
                std::lock_guard lock(mutex);
                if (queue.empty()) {
                    sending = false;
                    co_return;
                }
                nlohmann::json body{{"entries", nlohmann::json::array()}};
                // Takes the whole queue, so a batch can hold more than kBatchSize entries. They
                // are copied, not moved, because a refused batch has to stay in the queue.
                for (const auto& entry : queue) body["entries"].push_back(entry);
                count = queue.size();
                request.setHTTPMethod("POST");
                request.setValue("application/json", "Content-Type");
                request.setValue(configuration.apiKey, kUsageAnalyticsKeyHeader);
                request.markSecret(kUsageAnalyticsKeyHeader);
                request.setHTTPBody(body.dump());
                // Entries name the user and the device: never to another origin.
                request.markBodySecret();
            }
            foundation::URLSessionConfiguration sessionConfiguration;
            sessionConfiguration.trustedCertificateAuthorities = configuration.trustedCertificateAuthorities;
            bool accepted = false;
            // The lock is released by now, so track() and the others are not held up by the
            // network. An exception ends like a refusal, and `sending` is reset in both cases.
            try {
                auto load = foundation::URLSession(sessionConfiguration).data(std::move(request));
                const auto result = co_await load;
                accepted = result.response.statusCode() >= 200 && result.response.statusCode() < 300;
                if (!accepted) usageAnalyticsLog().error("batch refused with status %d", result.response.statusCode());
            } catch (const std::exception&) {
                usageAnalyticsLog().error("batch not sent");
            }
            std::lock_guard lock(mutex);
            // No retry is started here; the next attempt comes with a later entry, a timer already
            // waiting or flush().
            if (!accepted) {
                // The entries stay queued for the next flush.
                sending = false;
                co_return;
            }
            // New entries join only at the back, so the first `count` are those just sent. If 12
            // were sent and 3 came in meanwhile, 12 of the 15 go and the next round sends the 3.
            queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(count));
        }
    }
};

HTTPUsageAnalyticsClient::HTTPUsageAnalyticsClient(UsageAnalyticsConfiguration configuration)
    : state_(std::make_shared<State>()) {
    state_->configuration = std::move(configuration);
    auto url = foundation::URL::parse(state_->configuration.serverURL);
    if (url && url->isSecureOrLocalHTTP()) {
        state_->endpoint = std::move(url);
    } else {
        usageAnalyticsLog().error("the server is no https address (http only to localhost or 127.0.0.1)");
    }
}

HTTPUsageAnalyticsClient::~HTTPUsageAnalyticsClient() = default;

void HTTPUsageAnalyticsClient::track(const std::string& eventType, const nlohmann::json& properties) {
    std::lock_guard lock(state_->mutex);
    auto entry = state_->entry("event");
    entry["type"] = eventType;
    // Anything but a JSON object is replaced by an empty one, so "properties" is an object in
    // every event.
    entry["properties"] = properties.is_object() ? properties : nlohmann::json::object();
    state_->enqueue(std::move(entry));
}

void HTTPUsageAnalyticsClient::identify(const std::vector<UserPropertyOperation>& operations) {
    std::lock_guard lock(state_->mutex);
    auto entry = state_->entry("identify");
    // An array keeps the operations in the order given, which matters when one batch sets and
    // unsets the same property.
    entry["operations"] = nlohmann::json::array();
    for (const auto& operation : operations) {
        if (operation.kind == UserPropertyOperation::Kind::set) {
            entry["operations"].push_back({{"set", operation.property}, {"value", operation.value}});
        } else {
            entry["operations"].push_back({{"unset", operation.property}});
        }
    }
    state_->enqueue(std::move(entry));
}

void HTTPUsageAnalyticsClient::setUserId(std::optional<std::string> userId) {
    std::lock_guard lock(state_->mutex);
    // Applies to entries made from now on; those already queued keep the user they were built
    // with.
    state_->userId = std::move(userId);
}

std::optional<std::string> HTTPUsageAnalyticsClient::userId() const {
    std::lock_guard lock(state_->mutex);
    return state_->userId;
}

void HTTPUsageAnalyticsClient::setDeviceId(std::string deviceId) {
    std::lock_guard lock(state_->mutex);
    // Holds for this client only: the identifier stored in the defaults is not changed.
    state_->deviceId = std::move(deviceId);
}

std::optional<std::string> HTTPUsageAnalyticsClient::deviceId() const {
    std::lock_guard lock(state_->mutex);
    // The first question may create and store the identifier, even before any entry exists.
    if (!state_->deviceId) state_->deviceId = storedUsageAnalyticsDeviceID();
    return state_->deviceId;
}

std::int64_t HTTPUsageAnalyticsClient::sessionId() const {
    std::lock_guard lock(state_->mutex);
    // Does not renew the visit: after a long pause the old identifier is returned until the next
    // entry is made.
    return state_->visitId;
}

void HTTPUsageAnalyticsClient::flush() {
    std::lock_guard lock(state_->mutex);
    // Does nothing while a send is running; its loop picks up the newer entries once the current
    // batch is accepted.
    state_->startSending();
}

std::size_t HTTPUsageAnalyticsClient::pendingEntries() const {
    std::lock_guard lock(state_->mutex);
    // Includes entries in flight, since they leave the queue only after the server has accepted
    // them.
    return state_->queue.size();
}

bool HTTPUsageAnalyticsClient::isSending() const {
    std::lock_guard lock(state_->mutex);
    // True from the moment a send is handed to the executor, and it stays so between batches that
    // follow each other.
    return state_->sending;
}

}  // namespace platform::services
