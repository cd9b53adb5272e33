/*
 * Words the failure of a conversion between script values and JSON. One function formats where it
 * happened, and the description later joins that text to the direction and the optional detail.
 */
#include "JavascriptRuntime/JSValueCodingError.hpp"

#include <filesystem>

namespace JavascriptRuntime {

JSValueCodingError::JSValueCodingError(Category category, std::string method, std::optional<std::string> message,
                                       std::exception_ptr underlyingError)
    : category_(category),
      method_(std::move(method)),
      message_(std::move(message)),
      underlyingError_(std::move(underlyingError)) {}

std::string JSValueCodingError::description() const {
    std::string text = category_ == Category::JSValueToJSON ? "Decode JSValue to JSON failed" : "Encode JSON to JSValue failed";
    text += " at " + method_;
    if (message_) text += "\n\t" + *message_;
    return text;
}

std::string JSValueCodingError::methodText(const std::source_location& caller, const char* operation) {
    // The module folder and the file name identify the caller without the checkout's path.
    const std::filesystem::path file(caller.file_name());
    // Keeps the last folder and the file name: "/src/JavascriptRuntime/Request.cpp" gives
    // "JavascriptRuntime/Request.cpp", and a bare "Request.cpp" stays as it is because its parent
    // is empty.
    const std::string identifier = (file.parent_path().filename() / file.filename()).string();
    return "[" + std::string(caller.function_name()) + " (" + identifier + ":" + std::to_string(caller.line()) +
           ") -> " + operation + "] ";
}

}  // namespace JavascriptRuntime
