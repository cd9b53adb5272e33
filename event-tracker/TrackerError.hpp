#pragma once

#include <exception>
#include <string>

namespace ZizOrevevu {

// The module's one error. Its description names the kind and the case number
// only; the message stays with the value.
class TrackerError : public std::exception {
public:
    enum class Kind { propertyTypeError, eventTrackerError, contextError, invalidPayloadError, initializationFailed };

    static TrackerError propertyTypeError(std::string message) { return {Kind::propertyTypeError, std::move(message)}; }
    static TrackerError eventTrackerError(std::string message) { return {Kind::eventTrackerError, std::move(message)}; }
    static TrackerError contextError(std::string message) { return {Kind::contextError, std::move(message)}; }
    static TrackerError invalidPayloadError(std::string message) {
        return {Kind::invalidPayloadError, std::move(message)};
    }
    static TrackerError initializationFailed() { return {Kind::initializationFailed, {}}; }

    Kind kind() const { return kind_; }
    const std::string& message() const { return message_; }
    // "The operation couldn’t be completed. (ZizOrevevu.TrackerError error 2.)"
    std::string description() const;
    // The case and its message: `contextError("Required entity user is missing")`.
    std::string fullDescription() const;
    const char* what() const noexcept override { return description_.c_str(); }

    bool operator==(const TrackerError& other) const { return kind_ == other.kind_ && message_ == other.message_; }

private:
    TrackerError(Kind kind, std::string message);

    Kind kind_;
    std::string message_;
    std::string description_;
};

}  // namespace ZizOrevevu
