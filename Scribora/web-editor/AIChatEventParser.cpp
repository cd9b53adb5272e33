/*
 * Decodes a message from the chat page in steps: JSON text, its "detail" object, the name and
 * metadata inside, then one of three typed events. Each step returns early with an empty result
 * when its part is missing or has the wrong type. Analytics events are recognised by a flag in the
 * metadata, the other two kinds by name. The member helpers do the type checks, so odd values from
 * the page do not throw.
 */
#include "Scribora/web-editor/AIChatEventParser.hpp"

#include "Scribora/settings-store/AppLogger.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/Logger.hpp"

namespace Scribora {

const std::string& eventName(const AIChatInboundEvent& event) {
    // The return type is spelled out because a lambda would otherwise return a copy, and the
    // reference would dangle. The result is valid as long as the event is.
    return std::visit([](const auto& typed) -> const std::string& { return typed.name; }, event);
}

// These are also the spellings makeTrackingEvent compares the page's "type" with, so changing one
// changes what is accepted.
std::string_view rawValue(AIChatTrackingEvent::AnalyticsType type) {
    return type == AIChatTrackingEvent::AnalyticsType::amplitude ? "Amplitude" : "UserMetrics";
}

namespace AIChatEventParser {

namespace json = platform::foundation::json;

namespace {

const platform::foundation::Logger& parserLog() {
    // Built on first use and kept, so the bundle identifier is looked up once. An empty identifier
    // falls back to "AIChat".
    static const platform::foundation::Logger log = [] {
        std::string subsystem = mainBundleIdentifier();
        return platform::foundation::Logger(subsystem.empty() ? "AIChat" : subsystem, "AIChatEventParser");
    }();
    return log;
}

// Points into the object passed in, so the object must outlive the result. Null means the key is
// absent; a JSON null gives a valid pointer.
const json::Json* member(const json::Json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::optional<bool> booleanMember(const json::Json& object, const char* key) {
    const json::Json* value = member(object, key);
    // Nothing is converted: the string "true" or the number 1 counts as no value.
    if (!value || !value->is_boolean()) return std::nullopt;
    return value->get<bool>();
}

std::optional<std::string> stringMember(const json::Json& object, const char* key) {
    const json::Json* value = member(object, key);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

}  // namespace

std::optional<AIChatInboundEvent> parseMessage(std::string_view message) {
    constexpr const char* operation = "parseMessage(from:)";
    json::Json root;
    try {
        root = json::parse(message);
    } catch (...) {
        // Malformed text becomes a JSON null, so it takes the same exit as a payload of the wrong
        // kind.
        root = nullptr;
    }
    // A bare string or number is no payload: the top level must be an object.
    if (!root.is_object()) {
        parserLog().error("💬 %{public}s > failed to decode JSON payload", operation);
        return std::nullopt;
    }
    const json::Json* detail = member(root, "detail");
    if (!detail || !detail->is_object()) {
        parserLog().error("💬 %{public}s > missing detail object", operation);
        return std::nullopt;
    }
    const std::optional<std::string> name = stringMember(*detail, "name");
    if (!name) {
        parserLog().error("💬 %{public}s > missing event name", operation);
        return std::nullopt;
    }
    // Absent or malformed metadata is replaced by an empty object and is no error in itself:
    // AICHAT_LOADED without metadata still yields an event, with fromWebApp false.
    const json::Json* metadataMember = member(*detail, "metadata");
    const json::Json metadata =
        metadataMember && metadataMember->is_object() ? *metadataMember : json::Json::object();

    // Comes before the names, so a flagged AICHAT_LOADED becomes a tracking event. An empty result
    // can mean "not flagged" or "flagged with a bad type"; either way the name checks below still
    // run.
    if (auto tracking = makeTrackingEvent(*name, metadata)) return AIChatInboundEvent(std::move(*tracking));
    if (*name == "AICHAT_LOADED") {
        return AIChatInboundEvent(AIChatLoadedEvent{.fromWebApp = booleanMember(metadata, "fromWebApp").value_or(false)});
    }
    if (*name == "AUTH_STATUS") {
        if (auto status = makeAuthStatusEvent(metadata)) return AIChatInboundEvent(std::move(*status));
        return std::nullopt;
    }
    parserLog().error("💬 %{public}s > unsupported event name %s", operation, *name);
    return std::nullopt;
}

std::optional<AIChatTrackingEvent> makeTrackingEvent(const std::string& name, const json::Json& metadata) {
    if (!metadata.is_object() || !booleanMember(metadata, "analyticsEvent").value_or(false)) return std::nullopt;
    const std::optional<std::string> type = stringMember(metadata, "type");
    AIChatTrackingEvent event;
    event.name = name;
    // An absent type is an empty optional, equal to neither spelling, and so ends in the error
    // branch.
    if (type == rawValue(AIChatTrackingEvent::AnalyticsType::amplitude)) {
        event.analyticsType = AIChatTrackingEvent::AnalyticsType::amplitude;
    } else if (type == rawValue(AIChatTrackingEvent::AnalyticsType::userMetrics)) {
        event.analyticsType = AIChatTrackingEvent::AnalyticsType::userMetrics;
    } else {
        parserLog().error("💬 %{public}s > invalid analytics type", "makeTrackingEvent(name:metadata:)");
        return std::nullopt;
    }
    event.fromWebApp = booleanMember(metadata, "fromWebApp");
    for (const auto& [key, value] : metadata.items()) {
        // These three already have their place in the event or in the decision; whatever else the
        // page sent is kept as raw JSON.
        if (key == "analyticsEvent" || key == "type" || key == "fromWebApp") continue;
        event.properties.emplace(key, value);
    }
    return event;
}

std::optional<AIChatAuthStatusEvent> makeAuthStatusEvent(const json::Json& metadata) {
    // Metadata that is no object is treated like a missing status.
    const std::optional<std::string> raw =
        metadata.is_object() ? stringMember(metadata, "status") : std::nullopt;
    AIChatAuthStatusEvent event;
    if (raw == "authenticated") {
        event.status = AIChatAuthStatusEvent::Status::authenticated;
    } else if (raw == "signed_out") {
        event.status = AIChatAuthStatusEvent::Status::signed_out;
    } else if (raw == "failed") {
        event.status = AIChatAuthStatusEvent::Status::failed;
    } else {
        parserLog().error("💬 %{public}s > invalid auth status payload", "makeAuthStatusEvent(metadata:)");
        return std::nullopt;
    }
    // Optional for every status; an error that is not a string is dropped and the event stays
    // valid.
    event.error = stringMember(metadata, "error");
    return event;
}

}  // namespace AIChatEventParser
}  // namespace Scribora
