#include "event-tracker/ZizOrevevu.hpp"

#include "event-tracker/ConsoleOutput.hpp"
#include "event-tracker/TrackerError.hpp"
#include "event-tracker/ZizOrevevuFactory.hpp"

namespace ZizOrevevu {

namespace runtime = platform::runtime;
namespace services = platform::services;

namespace {

constexpr const char* kNotInitializedMessage =
    "ZizOrevevu is not initialized, please call initTracker() before tracking events";

}  // namespace

ZizOrevevu::ZizOrevevu() = default;

ZizOrevevu& ZizOrevevu::shared() {
    static auto* instance = new ZizOrevevu();
    return *instance;
}

services::SelfDescribingEvent makeSelfDescribingEvent(const nlohmann::json& payload, const EventMetadata& metadata,
                                                      bool logErrors) {
    auto entities = makeContextEntities(payload, metadata, logErrors);
    auto data = eventPayload(payload, metadata);
    if (data.empty()) {
        throw TrackerError::invalidPayloadError(
            "Event payload cannot be empty, you must set a value for at least one of the required fields");
    }
    return {{schemaURI(metadata.vendor, metadata.name, metadata.version), std::move(data)}, std::move(entities)};
}

runtime::Task<std::shared_ptr<services::EventCollectorController>> ZizOrevevu::initTracker(ZizOrevevuConfig config) {
    co_await runtime::hopTo(executor_);
    if (tracker_) co_return tracker_;
    tracker_ = ZizOrevevuFactory::makeTracker(config);
    if (!tracker_) throw TrackerError::initializationFailed();
    co_return tracker_;
}

void ZizOrevevu::track(const nlohmann::json& payload, const EventMetadata& metadata, bool logErrors) {
    std::optional<services::SelfDescribingEvent> event;
    try {
        event = makeSelfDescribingEvent(payload, metadata, logErrors);
    } catch (const TrackerError& error) {
        printLine(std::string(shared().tag) + ": Error tracking event: " + error.description());
        if (logErrors) throw;
        return;
    }
    shared().executor_.post([event = std::move(*event)]() mutable {
        (void)shared().track(std::move(event));
    });
}

runtime::Task<void> ZizOrevevu::trackSynchronously(nlohmann::json payload, EventMetadata metadata, bool logErrors) {
    co_await runtime::hopTo(executor_);
    try {
        auto event = makeSelfDescribingEvent(payload, metadata, logErrors);
        if (!tracker_) throw TrackerError::eventTrackerError(kNotInitializedMessage);
        (void)tracker_->track(event);
    } catch (const TrackerError& error) {
        printLine(std::string(tag) + ": Error tracking event: " + error.description());
        if (logErrors) throw;
    }
}

runtime::Task<void> ZizOrevevu::track(services::SelfDescribingEvent event) {
    co_await runtime::hopTo(executor_);
    if (!tracker_) {
        printLine(std::string(tag) + ": " + kNotInitializedMessage);
        co_return;
    }
    (void)tracker_->track(event);
}

}  // namespace ZizOrevevu
