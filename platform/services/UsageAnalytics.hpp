#pragma once

// The product-analytics client: usage events with a property table, user
// properties set and unset in batches, the user, device and visit identifiers,
// and a flush that sends what is queued. The request format is in README.md.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::services {

struct UserPropertyOperation {
    enum class Kind { set, unset };
    Kind kind = Kind::set;
    std::string property;
    // Null for an unset, and for a property set without a value.
    nlohmann::json value;

    static UserPropertyOperation set(std::string property, nlohmann::json value) {
        return {Kind::set, std::move(property), std::move(value)};
    }
    static UserPropertyOperation unset(std::string property) { return {Kind::unset, std::move(property), nullptr}; }
    bool operator==(const UserPropertyOperation&) const = default;
};

class UsageAnalyticsClient {
public:
    virtual ~UsageAnalyticsClient() = default;

    virtual void track(const std::string& eventType, const nlohmann::json& properties) = 0;
    // Applies one batch of user-property operations, in order.
    virtual void identify(const std::vector<UserPropertyOperation>& operations) = 0;
    virtual void setUserId(std::optional<std::string> userId) = 0;
    virtual std::optional<std::string> userId() const = 0;
    virtual void setDeviceId(std::string deviceId) = 0;
    virtual std::optional<std::string> deviceId() const = 0;
    // The visit: its start in milliseconds since 1970; 0 before the first event.
    virtual std::int64_t sessionId() const = 0;
    // Sends what is queued; returns before it is sent.
    virtual void flush() = 0;
};

struct UsageAnalyticsConfiguration {
    std::string apiKey;
    // Where batches go: https, or http to localhost or 127.0.0.1.
    std::string serverURL;
    // PEM text for https (tests); none: the system's.
    std::optional<std::string> trustedCertificateAuthorities;
};

// The sending client: a batch of what is queued goes on flush(), once ten
// entries are queued, or five seconds after the first entry waiting. Without
// a usable address it queues and sends nothing.
class HTTPUsageAnalyticsClient final : public UsageAnalyticsClient {
public:
    explicit HTTPUsageAnalyticsClient(UsageAnalyticsConfiguration configuration);
    ~HTTPUsageAnalyticsClient() override;

    void track(const std::string& eventType, const nlohmann::json& properties) override;
    void identify(const std::vector<UserPropertyOperation>& operations) override;
    void setUserId(std::optional<std::string> userId) override;
    std::optional<std::string> userId() const override;
    void setDeviceId(std::string deviceId) override;
    std::optional<std::string> deviceId() const override;
    std::int64_t sessionId() const override;
    void flush() override;

    // Entries queued and not yet accepted by the server.
    std::size_t pendingEntries() const;
    // Whether a batch is on its way.
    bool isSending() const;

    // A batch is sent without waiting for a flush once this many entries are queued.
    static constexpr std::size_t kBatchSize = 10;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace platform::services
