#pragma once

// The behavioural event collector's client: a tracker made from a namespace,
// the collector's address, a method and option groups tracks self-describing
// events with their context entities and sends them in batches. The request
// format is described in README.md.

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform::services {

enum class CollectorMethod { get, post };
// Events per request.
enum class CollectorBufferOption { single = 1, defaultGroup = 10, heavyGroup = 25 };
enum class CollectorLogLevel { off, error, debug, verbose };

struct CollectorNetworkOptions {
    std::string endpoint;
    CollectorMethod method = CollectorMethod::post;
};

struct CollectorTrackerOptions {
    std::string appId;
    bool base64Encoding = true;
    bool sessionContext = true;
    bool platformContext = true;
    bool lifecycleAutotracking = false;
    bool screenViewAutotracking = false;
    bool screenContext = false;
    bool applicationContext = false;
    bool exceptionAutotracking = false;
    bool installAutotracking = false;
    bool userAnonymisation = false;
    CollectorLogLevel logLevel = CollectorLogLevel::off;
};

struct CollectorSessionOptions {
    std::chrono::seconds foregroundTimeout{1800};
    std::chrono::seconds backgroundTimeout{1800};
};

struct CollectorEmitterOptions {
    CollectorBufferOption bufferOption = CollectorBufferOption::single;
    int byteLimitGet = 40000;
    int byteLimitPost = 40000;
    int threadPoolSize = 15;
};

using CollectorOptionGroup =
    std::variant<CollectorNetworkOptions, CollectorTrackerOptions, CollectorEmitterOptions, CollectorSessionOptions>;

// A schema URI with its data.
struct SelfDescribingJson {
    std::string schema;
    nlohmann::json data;
    bool operator==(const SelfDescribingJson&) const = default;
};

struct SelfDescribingEvent {
    SelfDescribingJson payload;
    std::vector<SelfDescribingJson> entities;
};

class EventCollectorController {
public:
    virtual ~EventCollectorController() = default;
    // Queues the event and returns its identifier; the sending happens later.
    virtual std::string track(const SelfDescribingEvent& event) = 0;
};

class EventCollector {
public:
    // None when the address is neither https nor http to localhost or 127.0.0.1.
    // `trustedCertificateAuthorities`: PEM text for https (tests), none: the system's.
    static std::shared_ptr<EventCollectorController> create(
        const std::string& trackerNamespace, const std::string& endpoint, CollectorMethod method,
        const std::vector<CollectorOptionGroup>& options,
        std::optional<std::string> trustedCertificateAuthorities = std::nullopt);
};

// The sending tracker, as create() makes it.
class HTTPEventCollectorController final : public EventCollectorController {
public:
    HTTPEventCollectorController(std::string trackerNamespace, CollectorNetworkOptions network,
                                 CollectorTrackerOptions tracker, CollectorEmitterOptions emitter,
                                 CollectorSessionOptions session, std::optional<std::string> trustedCertificateAuthorities);
    ~HTTPEventCollectorController() override;

    std::string track(const SelfDescribingEvent& event) override;
    // Events tracked and not yet accepted by the collector.
    std::size_t pendingEvents() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

// base64url without padding, as the request carries encoded documents.
std::string base64URLEncode(std::string_view bytes);
std::optional<std::string> base64URLDecode(std::string_view text);

}  // namespace platform::services
