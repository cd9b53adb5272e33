/*
 * Stands in for the usage-analytics client and holds what it is given in memory, so a test can run
 * code against it and then read the records back. The overridden calls are the input side; the
 * accessors returning vectors hand out copies, which stay unchanged while further calls arrive.
 * Identifiers are held as current values, and user identifiers also as a history.
 */
#pragma once

#include "platform/services/UsageAnalytics.hpp"

#include <mutex>
#include <vector>

namespace test_support {

// Keeps every event and user-property batch the usage-analytics client would send.
class RecordingUsageAnalytics final : public platform::services::UsageAnalyticsClient {
public:
    struct TrackedEvent {
        std::string type;
        nlohmann::json properties;
    };

    explicit RecordingUsageAnalytics(std::string apiKey = {}) : apiKey_(std::move(apiKey)) {}

    void track(const std::string& eventType, const nlohmann::json& properties) override;
    void identify(const std::vector<platform::services::UserPropertyOperation>& operations) override;
    void setUserId(std::optional<std::string> userId) override;
    std::optional<std::string> userId() const override;
    void setDeviceId(std::string deviceId) override;
    std::optional<std::string> deviceId() const override;
    // Constant, so code that reads the session sees the same number throughout a test.
    std::int64_t sessionId() const override { return 0; }
    void flush() override;

    // Can return a reference without the mutex, since no member changes the key after
    // construction.
    const std::string& apiKey() const { return apiKey_; }
    std::vector<TrackedEvent> events() const;
    // The event types, in the order tracked.
    std::vector<std::string> eventTypes() const;
    std::vector<std::vector<platform::services::UserPropertyOperation>> identifications() const;
    // Every user identifier set, a clearing as none.
    std::vector<std::optional<std::string>> userIdChanges() const;
    int flushes() const;

private:
    std::string apiKey_;
    // Mutable because const readers such as events() could not lock it otherwise.
    mutable std::mutex mutex_;
    std::vector<TrackedEvent> events_;
    std::vector<std::vector<platform::services::UserPropertyOperation>> identifications_;
    std::optional<std::string> userId_;
    std::vector<std::optional<std::string>> userIdChanges_;
    std::optional<std::string> deviceId_;
    int flushes_ = 0;
};

}  // namespace test_support
