/*
 * Turns the two kinds of chat message into JSON text, and wraps such text in a script that raises
 * an event on the page's window. Each encoder fills a metadata object of its own; one shared
 * helper then sets it beside the message's name, so both messages keep the same outer shape.
 */
#include "Scribora/web-editor/AIChatOutboundMessage.hpp"

#include "platform/foundation/Json.hpp"

namespace Scribora {

namespace json = platform::foundation::json;

namespace {

json::Json aiChatMessageEnvelope(const std::string& name, json::Json metadata) {
    json::Json detail = json::Json::object();
    detail["metadata"] = std::move(metadata);
    detail["name"] = name;
    json::Json message = json::Json::object();
    message["detail"] = std::move(detail);
    return message;
}

}  // namespace

std::string_view rawValue(AIChatChangeThemeMessage::Theme theme) {
    return theme == AIChatChangeThemeMessage::Theme::dark ? "dark" : "light";
}

std::string encodeAIChatMessage(const AIChatUpdateUserTokenMessage& message) {
    const auto& metadata = message.detail.metadata;
    json::Json encoded = json::Json::object();
    encoded["useridtoken"] = metadata.useridtoken;
    encoded["scope"] = metadata.scope;
    return json::serialize(aiChatMessageEnvelope(message.detail.name, std::move(encoded)));
}

std::string encodeAIChatMessage(const AIChatChangeThemeMessage& message) {
    const auto& metadata = message.detail.metadata;
    json::Json encoded = json::Json::object();
    encoded["theme"] = std::string(rawValue(metadata.theme));
    encoded["scope"] = metadata.scope;
    return json::serialize(aiChatMessageEnvelope(message.detail.name, std::move(encoded)));
}

std::string aiChatDispatchScript(std::string_view messageJSON) {
    // The JSON goes in unquoted, as a JavaScript object literal, so callers must pass one complete
    // JSON value: {"detail":{}} gives new CustomEvent('appEvent', {"detail":{}}).
    std::string script = "window.dispatchEvent(\n  new CustomEvent('appEvent', ";
    script += messageJSON;
    script += ")\n);";
    return script;
}

}  // namespace Scribora
