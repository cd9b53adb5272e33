#include "MXCore/CoreReplacementProposal.hpp"

#include "MXCore/DebugText.hpp"

namespace MXCore {

namespace json = platform::foundation::json;

CoreReplacementProposal CoreReplacementProposal::fromJson(const json::Json& j) {
    return CoreReplacementProposal(json::optional<std::string>(j, "value"));
}

json::Json CoreReplacementProposal::toJson() const {
    json::Json j = json::Json::object();
    json::setIfPresent(j, "value", value);
    return j;
}

std::string CoreReplacementProposal::debugText(int indent) const { return debug::line(indent, "value", value); }

}  // namespace MXCore
