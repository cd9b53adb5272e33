#pragma once

// Turns one message the chat page posted into a typed event. Stateless; every
// rejected message is logged at error level and yields nothing.

#include "Scribora/web-editor/AIChatInboundEvent.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace Scribora::AIChatEventParser {

// `message`: the posted text as UTF-8 bytes.
std::optional<AIChatInboundEvent> parseMessage(std::string_view message);
// `metadata` must be a JSON object.
std::optional<AIChatTrackingEvent> makeTrackingEvent(const std::string& name, const nlohmann::json& metadata);
std::optional<AIChatAuthStatusEvent> makeAuthStatusEvent(const nlohmann::json& metadata);

}  // namespace Scribora::AIChatEventParser
