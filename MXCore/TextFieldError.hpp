#pragma once

#include "backend/base/StructuredError.hpp"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace MXCore {

// The error of every failed engine call, with a category the rest of the
// system can act on.
class TextFieldError final : public SRBase::StructuredError {
public:
    enum class Category {
        invalidJSContext = 0,
        invalidInput = 1,
        invalidRequest = 2,
        invalidResponse = 3,
        invalidCredentials = 4,
        premiumNeeded = 5,
        tooManyMistakes = 6,
        inputTooLong = 7,
        languageNotSupported = 8,
        runtimeError = 9,
        cancelled = 10,
        connectionError = 11,
        tooManyRequests = 12,
        sessionLimitExceeded = 13,
        invalidSession = 14,
        unspecific = 15,
    };

    explicit TextFieldError(Category category, std::optional<std::string> message = std::nullopt,
                            std::exception_ptr underlyingError = nullptr, std::optional<int> code = std::nullopt,
                            std::optional<std::string> traceID = std::nullopt);

    // Maps a caught engine failure: the engine's error name or code decides
    // the category, else the fallbacks; the caught error's own kind wins.
    static TextFieldError fromJSError(const std::exception_ptr& caught, Category fallbackCategory,
                                      std::optional<std::string> fallbackMessage = std::nullopt);

    Category category() const { return category_; }
    std::exception_ptr underlyingError() const override { return underlyingError_; }
    std::optional<int> code() const override { return code_; }
    std::optional<std::string> message() const override { return message_; }
    std::optional<std::string> traceID() const override { return traceID_; }
    std::string description() const override;

    void setCategory(Category category) { category_ = category; }
    void setUnderlyingError(std::exception_ptr error) { underlyingError_ = std::move(error); }
    void setCode(std::optional<int> code) { code_ = code; }
    void setTraceID(std::optional<std::string> traceID) { traceID_ = std::move(traceID); }
    void setMessage(std::optional<std::string> message) { message_ = std::move(message); }

    // The trace identifier does not take part.
    friend bool operator==(const TextFieldError& a, const TextFieldError& b);

private:
    Category category_;
    std::exception_ptr underlyingError_;
    std::optional<int> code_;
    std::optional<std::string> traceID_;
    std::optional<std::string> message_;
};

static_assert(SRBase::StructuredErrorType<TextFieldError>);

std::string_view caseName(TextFieldError::Category category);

}  // namespace MXCore
