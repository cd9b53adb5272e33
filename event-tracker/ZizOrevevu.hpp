#pragma once

// The behavioural tracker: one shared actor that owns the event collector's
// client and sends self-describing events through it.

#include "event-tracker/EventMetadata.hpp"
#include "event-tracker/ZizOrevevuConfig.hpp"

#include "platform/runtime/Executor.hpp"
#include "platform/runtime/Task.hpp"

#include <memory>

namespace ZizOrevevu {

class ZizOrevevu {
public:
    const char* const tag = "ZizOrevevu";

    ZizOrevevu();
    static ZizOrevevu& shared();

    // The controller made on the first success; later calls return it and
    // leave their configuration unused. Throws TrackerError::initializationFailed.
    platform::runtime::Task<std::shared_ptr<platform::services::EventCollectorController>> initTracker(
        ZizOrevevuConfig config);
    // Builds the event on the caller's thread and hands it to the shared actor;
    // returns before it is sent. A failure is printed, and thrown only when
    // `logErrors` is set.
    static void track(const nlohmann::json& payload, const EventMetadata& metadata, bool logErrors);
    // The same, sent at once through this actor's controller.
    platform::runtime::Task<void> trackSynchronously(nlohmann::json payload, EventMetadata metadata, bool logErrors);
    // Sends a built event, or prints that there is no controller yet.
    platform::runtime::Task<void> track(platform::services::SelfDescribingEvent event);

    platform::runtime::Executor& executor() { return executor_; }

private:
    platform::runtime::Executor executor_{"ZizOrevevu"};
    // Read and written on executor_ only.
    std::shared_ptr<platform::services::EventCollectorController> tracker_;
};

// The event for `payload`: its data without the context keys, with the
// context entities. Throws TrackerError.
platform::services::SelfDescribingEvent makeSelfDescribingEvent(const nlohmann::json& payload,
                                                                const EventMetadata& metadata, bool logErrors);

}  // namespace ZizOrevevu
