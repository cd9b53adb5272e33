#pragma once

// The JSON messages between the application and the editor page. Requests go
// to the page as "window.onDesktopMessage(JSON);", responses come back as JSON
// texts posted to the "macApp" handler.

#include <optional>
#include <string>
#include <string_view>

namespace Scribora {

enum class EditorScriptRequestCommand { UNDO, REDO, CHECK_TEXT, SEARCH };

enum class EditorScriptResponseCommand {
    READY,
    LOGOUT,
    UPLOAD_START,
    UPLOAD_UPDATE_PROGRESS,
    UPLOAD_FINISH,
    UPLOAD_CANCEL,
    PRINT,
    PUSH_BACK_TEXT,
    DOWNLOAD_FILE,
};

std::string_view rawValue(EditorScriptRequestCommand command);
std::string_view rawValue(EditorScriptResponseCommand command);
// Exact, case-sensitive matches only.
std::optional<EditorScriptResponseCommand> editorScriptResponseCommand(std::string_view raw);

// Thrown when a request cannot be encoded (a text that is not UTF-8).
struct EditorScriptEncodingError : std::exception {
    const char* what() const noexcept override { return "the request holds text that is not UTF-8"; }
};

class EditorScriptRequest {
public:
    virtual ~EditorScriptRequest() = default;
    EditorScriptRequestCommand command = EditorScriptRequestCommand::SEARCH;
    // The JSON object, absent fields left out. Throws EditorScriptEncodingError.
    virtual std::string encodedJSON() const = 0;

protected:
    explicit EditorScriptRequest(EditorScriptRequestCommand command) : command(command) {}
};

class EditorScriptDefaultRequest final : public EditorScriptRequest {
public:
    explicit EditorScriptDefaultRequest(EditorScriptRequestCommand command, std::optional<std::string> text = {},
                                        std::optional<bool> isHTML = {})
        : EditorScriptRequest(command), text(std::move(text)), isHTML(isHTML) {}

    std::optional<std::string> text;
    std::optional<bool> isHTML;
    std::optional<std::string> service;
    std::optional<std::string> trackingEvent;

    std::string encodedJSON() const override;
};

// Both decoders take the posted text's UTF-8 bytes and throw
// platform::foundation::json::DecodingError for anything that is not a
// response: bad JSON, no "command", an unknown command or a field of another type.
struct EditorScriptDefaultResponse {
    EditorScriptResponseCommand command;
    static EditorScriptDefaultResponse decode(std::string_view json);
};

struct EditorScriptFileResponse {
    EditorScriptResponseCommand command;
    std::optional<std::string> data;  // standard Base64
    std::optional<std::string> filename;
    std::optional<std::string> fileExtension;
    static EditorScriptFileResponse decode(std::string_view json);
};

}  // namespace Scribora
