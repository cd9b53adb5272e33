#pragma once

#include "backend/base/StructuredError.hpp"
#include "platform/foundation/HTTPURLResponse.hpp"
#include "platform/foundation/URLError.hpp"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace SRNetworking {

// The one error every failed backend call is reported as.
class NetworkingError final : public SRBase::StructuredError {
public:
    enum class Category {
        emptyResponse,
        encodingFailed,
        decodingFailed,
        invalidInput,
        invalidResponse,
        invalidStatusCode,
        requestFailed,
        unknownError,
    };

    explicit NetworkingError(Category category, std::exception_ptr underlyingError = nullptr,
                             std::optional<int> code = std::nullopt, std::optional<std::string> message = std::nullopt,
                             std::optional<platform::foundation::HTTPURLResponse> response = std::nullopt,
                             std::optional<std::string> receivedData = std::nullopt);

    Category category() const { return category_; }
    std::exception_ptr underlyingError() const override { return underlyingError_; }
    std::optional<int> code() const override { return code_; }
    std::optional<std::string> message() const override { return message_; }
    std::optional<std::string> traceID() const override { return traceID_; }
    void setTraceID(std::optional<std::string> traceID) { traceID_ = std::move(traceID); }

    // The body and the head of the answer that failed.
    const std::optional<std::string>& receivedData() const { return receivedData_; }
    void setReceivedData(std::optional<std::string> data) { receivedData_ = std::move(data); }
    const std::optional<platform::foundation::HTTPURLResponse>& response() const { return response_; }
    void setResponse(std::optional<platform::foundation::HTTPURLResponse> response) { response_ = std::move(response); }

    // The URL-loading error underneath, when that is what it is (a cancelled
    // request shows as URLError::Code::cancelled).
    std::optional<platform::foundation::URLError> underlyingURLError() const;

    // The headline, then the code, the message, the answer's status and
    // address and the underlying error, each when present. Never the body or
    // header fields: the text goes to logs and crash reports.
    std::string description() const override;

    static std::string_view headline(Category category);

private:
    Category category_;
    std::exception_ptr underlyingError_;
    std::optional<int> code_;
    std::optional<std::string> traceID_;
    std::optional<std::string> message_;
    std::optional<std::string> receivedData_;
    std::optional<platform::foundation::HTTPURLResponse> response_;
};

static_assert(SRBase::StructuredErrorType<NetworkingError>);

// "emptyResponse", "requestFailed", ... (for logs and test output).
std::string_view caseName(NetworkingError::Category category);

}  // namespace SRNetworking
