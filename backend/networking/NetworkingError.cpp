/*
 * Holds what is known about a failed call and renders it as text. The underlying error is kept as
 * an exception_ptr, so both functions that examine it rethrow it and catch it again on the spot.
 * description() joins the headline with whichever details are present.
 */
#include "backend/networking/NetworkingError.hpp"

namespace SRNetworking {

namespace foundation = platform::foundation;

// The trace ID is not a parameter: it starts empty and is filled in through setTraceID().
NetworkingError::NetworkingError(Category category, std::exception_ptr underlyingError, std::optional<int> code,
                                 std::optional<std::string> message,
                                 std::optional<foundation::HTTPURLResponse> response,
                                 std::optional<std::string> receivedData)
    : category_(category),
      underlyingError_(std::move(underlyingError)),
      code_(code),
      message_(std::move(message)),
      receivedData_(std::move(receivedData)),
      response_(std::move(response)) {}

// Looks one level deep: a URLError wrapped inside another NetworkingError is not found. No
// underlying error, or one of another type, gives an empty result.
std::optional<foundation::URLError> NetworkingError::underlyingURLError() const {
    if (!underlyingError_) return std::nullopt;
    try {
        std::rethrow_exception(underlyingError_);
    } catch (const foundation::URLError& error) {
        return error;
    } catch (...) {
    }
    return std::nullopt;
}

std::string_view NetworkingError::headline(Category category) {
    switch (category) {
    case Category::emptyResponse: return "🍎🌋 Core Service returned empty";
    case Category::encodingFailed: return "🍎🌋 Core Service encoding failed";
    case Category::decodingFailed: return "🍎🌋 Core Service decoding failed";
    case Category::invalidInput: return "🍎🌋 Core Service failed with error due to invalid parameters";
    case Category::invalidResponse: return "🍎🌋 Core Service invalid response";
    case Category::invalidStatusCode: return "🍎🌋 Core Service invalid status code received";
    case Category::requestFailed: return "🍎🌋 Core Service request failed ";
    case Category::unknownError: return "🍎🌋 Core Service failed with unknown error";
    }
    // Reached only for a value outside the enumerators; the same text as unknownError.
    return "🍎🌋 Core Service failed with unknown error";
}

std::string NetworkingError::description() const {
    std::string text(headline(category_));
    // With code 404 and message "Gone", the headline is followed by a "Code: 404" line and a
    // "Message: Gone" line, each indented by a tab.
    if (code_) text += "\n\tCode: " + std::to_string(*code_);
    if (message_) text += "\n\tMessage: " + *message_;
    // The head's description names the status and the address only.
    if (response_) text += "\n\tResponse: " + response_->description();
    // The null test must come first, as rethrowing a null exception_ptr is undefined behaviour.
    // Exceptions not derived from std::exception have no what() and appear as "unknown error".
    if (underlyingError_) {
        text += "\n\t";
        try {
            std::rethrow_exception(underlyingError_);
        } catch (const std::exception& error) {
            text += error.what();
        } catch (...) {
            text += "unknown error";
        }
    }
    return text;
}

// Returns the enumerators' own spelling, so a new or renamed category needs a change here as well
// as in headline().
std::string_view caseName(NetworkingError::Category category) {
    using Category = NetworkingError::Category;
    switch (category) {
    case Category::emptyResponse: return "emptyResponse";
    case Category::encodingFailed: return "encodingFailed";
    case Category::decodingFailed: return "decodingFailed";
    case Category::invalidInput: return "invalidInput";
    case Category::invalidResponse: return "invalidResponse";
    case Category::invalidStatusCode: return "invalidStatusCode";
    case Category::requestFailed: return "requestFailed";
    case Category::unknownError: return "unknownError";
    }
    return "unknownError";
}

}  // namespace SRNetworking
