#pragma once

// Readable forms of the platform's accessibility error codes, and the code as
// an error value (domain "ApplicationServices.AXError").

#include "platform/accessibility/AXError.hpp"

#include <exception>
#include <string>

namespace AccessibilityExtensions {

using platform::accessibility::AXError;

// "NoValue", "CannotComplete", ...; "AXError:valueAsString -> <code>" for codes without a name.
std::string valueAsString(AXError error);
// "AXError." followed by valueAsString.
std::string description(AXError error);

class AXErrorObject : public std::exception {
public:
    static constexpr const char* domain = "ApplicationServices.AXError";

    explicit AXErrorObject(AXError error);
    AXError error() const { return error_; }
    int code() const { return static_cast<int>(error_); }
    const char* what() const noexcept override { return text_.c_str(); }
    // How a log line shows it.
    const std::string& description() const { return text_; }

private:
    AXError error_;
    std::string text_;
};

}  // namespace AccessibilityExtensions
