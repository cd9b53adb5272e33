#pragma once

#include "backend/base/StructuredError.hpp"

#include <exception>
#include <optional>
#include <source_location>
#include <string>

namespace JavascriptRuntime {

// A value that could not cross between a script and a JSON document.
class JSValueCodingError final : public SRBase::StructuredError {
public:
    enum class Category {
        JSONToJSValue = 0,  // a JSON document could not be made a script value
        JSValueToJSON = 1,  // a script value could not be made a JSON document
    };

    JSValueCodingError(Category category, std::string method, std::optional<std::string> message = std::nullopt,
                       std::exception_ptr underlyingError = nullptr);

    Category category() const { return category_; }
    // Where it failed: "[caller (Module/File.cpp:line) -> JSValue.encodeToJSONData] ".
    const std::string& method() const { return method_; }

    std::exception_ptr underlyingError() const override { return underlyingError_; }
    std::optional<int> code() const override { return std::nullopt; }
    std::optional<std::string> message() const override { return message_; }
    std::optional<std::string> traceID() const override { return std::nullopt; }
    std::string description() const override;

    // The `method` text for a failure in `operation` called from `caller`.
    static std::string methodText(const std::source_location& caller, const char* operation);

private:
    Category category_;
    std::string method_;
    std::optional<std::string> message_;
    std::exception_ptr underlyingError_;
};

static_assert(SRBase::StructuredErrorType<JSValueCodingError>);

}  // namespace JavascriptRuntime
