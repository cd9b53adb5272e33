/*
 * Converts write-ahead answers from and to JSON: suggestions and statusCode are required when
 * reading, while errorMessage and usageLeft may be absent and are then left out when writing.
 */
#include "MXCore/WriteAheadResponse.hpp"

namespace MXCore {

namespace json = platform::foundation::json;

WriteAheadResponse WriteAheadResponse::fromJson(const json::Json& j) {
    // The values fill the struct by position, so they must follow its declaration order.
    return WriteAheadResponse{json::required<std::vector<Suggestion>>(j, "suggestions"),
                              json::optional<std::string>(j, "errorMessage"), json::required<int>(j, "statusCode"),
                              json::optional<int>(j, "usageLeft")};
}

json::Json WriteAheadResponse::toJson() const {
    json::Json j = json::Json::object();
    json::set(j, "suggestions", suggestions);
    json::setIfPresent(j, "errorMessage", errorMessage);
    json::set(j, "statusCode", statusCode);
    json::setIfPresent(j, "usageLeft", usageLeft);
    return j;
}

}  // namespace MXCore
