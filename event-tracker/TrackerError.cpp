#include "event-tracker/TrackerError.hpp"

namespace ZizOrevevu {

TrackerError::TrackerError(Kind kind, std::string message)
    : kind_(kind),
      message_(std::move(message)),
      description_("The operation couldn’t be completed. (ZizOrevevu.TrackerError error " +
                   std::to_string(static_cast<int>(kind)) + ".)") {}

std::string TrackerError::description() const { return description_; }

std::string TrackerError::fullDescription() const {
    static constexpr const char* caseNames[] = {"propertyTypeError", "eventTrackerError", "contextError",
                                                "invalidPayloadError", "initializationFailed"};
    const std::string name = caseNames[static_cast<int>(kind_)];
    if (kind_ == Kind::initializationFailed) return name;
    return name + "(\"" + message_ + "\")";
}

}  // namespace ZizOrevevu
