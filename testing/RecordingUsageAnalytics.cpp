/*
 * Keeps analytics calls in memory instead of sending them. Events, identify operations and user ID
 * changes are appended in call order, while the user and device IDs also have a current value that
 * reads back as last set. One mutex guards it all, and getters return copies.
 */
#include "testing/RecordingUsageAnalytics.hpp"

namespace test_support {

void RecordingUsageAnalytics::track(const std::string& eventType, const nlohmann::json& properties) {
    std::lock_guard lock(mutex_);
    events_.push_back({eventType, properties});
}

void RecordingUsageAnalytics::identify(const std::vector<platform::services::UserPropertyOperation>& operations) {
    std::lock_guard lock(mutex_);
    identifications_.push_back(operations);
}

void RecordingUsageAnalytics::setUserId(std::optional<std::string> userId) {
    std::lock_guard lock(mutex_);
    // Copied into the history first, because the next line moves the value away. Clearing the ID
    // is recorded as an empty entry.
    userIdChanges_.push_back(userId);
    userId_ = std::move(userId);
}

std::optional<std::string> RecordingUsageAnalytics::userId() const {
    std::lock_guard lock(mutex_);
    return userId_;
}

void RecordingUsageAnalytics::setDeviceId(std::string deviceId) {
    std::lock_guard lock(mutex_);
    // Only the latest device ID is kept; unlike the user ID it has no history.
    deviceId_ = std::move(deviceId);
}

std::optional<std::string> RecordingUsageAnalytics::deviceId() const {
    std::lock_guard lock(mutex_);
    return deviceId_;
}

void RecordingUsageAnalytics::flush() {
    std::lock_guard lock(mutex_);
    ++flushes_;
}

std::vector<RecordingUsageAnalytics::TrackedEvent> RecordingUsageAnalytics::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<std::string> RecordingUsageAnalytics::eventTypes() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> types;
    // One entry per event, repeats included, in the order tracked.
    for (const auto& event : events_) types.push_back(event.type);
    return types;
}

std::vector<std::vector<platform::services::UserPropertyOperation>> RecordingUsageAnalytics::identifications()
    const {
    std::lock_guard lock(mutex_);
    // One inner list per identify() call, so the grouping of operations is kept.
    return identifications_;
}

std::vector<std::optional<std::string>> RecordingUsageAnalytics::userIdChanges() const {
    std::lock_guard lock(mutex_);
    return userIdChanges_;
}

int RecordingUsageAnalytics::flushes() const {
    std::lock_guard lock(mutex_);
    return flushes_;
}

}  // namespace test_support
