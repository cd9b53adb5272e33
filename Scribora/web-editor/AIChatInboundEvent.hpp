#pragma once

// The events the chat page posts to the application, as the parser builds
// them from the page's JSON texts.

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Scribora {

struct AIChatLoadedEvent {
    std::string name = "AICHAT_LOADED";
    bool fromWebApp = false;
};

struct AIChatAuthStatusEvent {
    enum class Status { authenticated, signed_out, failed };
    std::string name = "AUTH_STATUS";
    Status status = Status::failed;
    std::optional<std::string> error;
};

struct AIChatTrackingEvent {
    enum class AnalyticsType { amplitude, userMetrics };
    std::string name;
    AnalyticsType analyticsType = AnalyticsType::amplitude;
    std::optional<bool> fromWebApp;
    // The page's metadata without the analytics flag, the type and fromWebApp.
    std::map<std::string, nlohmann::json> properties;
};

using AIChatInboundEvent = std::variant<AIChatLoadedEvent, AIChatAuthStatusEvent, AIChatTrackingEvent>;

// The event's name, whichever kind it is.
const std::string& eventName(const AIChatInboundEvent& event);
// "Amplitude" or "UserMetrics".
std::string_view rawValue(AIChatTrackingEvent::AnalyticsType type);

}  // namespace Scribora
