/*
 * Turns editor requests into JSON text and the page's posted JSON back into typed responses. One
 * table holds the response names and serves both directions, so writing and reading can't
 * disagree. Both decoders take the same path: parse, insist on an object, then look up "command";
 * the file decoder goes on to read its optional fields. Bad input leaves as an exception, never as
 * a half-filled response.
 */
#include "Scribora/web-editor/EditorScriptMessages.hpp"

#include "platform/foundation/Json.hpp"

#include <array>
#include <utility>

namespace Scribora {

namespace json = platform::foundation::json;

namespace {

// A new response command needs a row here and a larger array size. Without the row its raw value
// is empty and decoding refuses it as unknown.
constexpr std::array<std::pair<EditorScriptResponseCommand, std::string_view>, 9> kEditorResponseCommands{{
    {EditorScriptResponseCommand::READY, "READY"},
    {EditorScriptResponseCommand::LOGOUT, "LOGOUT"},
    {EditorScriptResponseCommand::UPLOAD_START, "UPLOAD_START"},
    {EditorScriptResponseCommand::UPLOAD_UPDATE_PROGRESS, "UPLOAD_UPDATE_PROGRESS"},
    {EditorScriptResponseCommand::UPLOAD_FINISH, "UPLOAD_FINISH"},
    {EditorScriptResponseCommand::UPLOAD_CANCEL, "UPLOAD_CANCEL"},
    {EditorScriptResponseCommand::PRINT, "PRINT"},
    {EditorScriptResponseCommand::PUSH_BACK_TEXT, "PUSH_BACK_TEXT"},
    {EditorScriptResponseCommand::DOWNLOAD_FILE, "DOWNLOAD_FILE"},
}};

// Valid JSON that isn't an object, such as [1] or "READY", is refused here, before a field is
// looked up.
json::Json parseEditorResponse(std::string_view text) {
    json::Json object = json::parse(text);
    if (!object.is_object()) json::throwTypeMismatch(object, "object");
    return object;
}

EditorScriptResponseCommand decodeEditorResponseCommand(const json::Json& object) {
    const auto raw = json::required<std::string>(object, "command");
    const auto command = editorScriptResponseCommand(raw);
    if (!command) {
        // The error carries the text received and is nested in "command", so a log shows which
        // field was wrong.
        throw json::DecodingError(json::DecodingError::Kind::dataCorrupted, "a response command", raw)
            .nestedIn("command");
    }
    return *command;
}

}  // namespace

std::string_view rawValue(EditorScriptRequestCommand command) {
    switch (command) {
    case EditorScriptRequestCommand::UNDO: return "UNDO";
    case EditorScriptRequestCommand::REDO: return "REDO";
    case EditorScriptRequestCommand::CHECK_TEXT: return "CHECK_TEXT";
    case EditorScriptRequestCommand::SEARCH: return "SEARCH";
    }
    return {};
}

std::string_view rawValue(EditorScriptResponseCommand command) {
    for (const auto& [value, raw] : kEditorResponseCommands) {
        if (value == command) return raw;
    }
    return {};
}

std::optional<EditorScriptResponseCommand> editorScriptResponseCommand(std::string_view raw) {
    for (const auto& [value, name] : kEditorResponseCommands) {
        if (name == raw) return value;
    }
    return std::nullopt;
}

// Unset fields are left out instead of being sent as null: a CHECK_TEXT request with only the text
// "a" holds just "command" and "text".
std::string EditorScriptDefaultRequest::encodedJSON() const {
    json::Json object = json::Json::object();
    object["command"] = std::string(rawValue(command));
    json::setIfPresent(object, "text", text);
    json::setIfPresent(object, "isHTML", isHTML);
    json::setIfPresent(object, "service", service);
    json::setIfPresent(object, "trackingEvent", trackingEvent);
    try {
        // Strings are checked for UTF-8 only when dumped, so the error appears here. It is
        // translated to keep the JSON library's exception type away from callers.
        return object.dump();
    } catch (const json::Json::type_error&) {
        throw EditorScriptEncodingError();
    }
}

EditorScriptDefaultResponse EditorScriptDefaultResponse::decode(std::string_view text) {
    return {decodeEditorResponseCommand(parseEditorResponse(text))};
}

// Checks that the command is known but not that it is DOWNLOAD_FILE. Absent fields stay empty, and
// the caller decides which ones it needs.
EditorScriptFileResponse EditorScriptFileResponse::decode(std::string_view text) {
    const json::Json object = parseEditorResponse(text);
    return {decodeEditorResponseCommand(object), json::optional<std::string>(object, "data"),
            json::optional<std::string>(object, "filename"), json::optional<std::string>(object, "fileExtension")};
}

}  // namespace Scribora
