#include "MXCore/WriteAheadResponse.hpp"

namespace MXCore {

namespace json = platform::foundation::json;

WriteAheadResponse::Suggestion::Text WriteAheadResponse::Suggestion::Text::fromJson(const json::Json& j) {
    return Text{json::required<std::string>(j, "text")};
}

WriteAheadResponse::Suggestion WriteAheadResponse::Suggestion::fromJson(const json::Json& j) {
    return Suggestion{json::required<std::string>(j, "id"), json::required<std::vector<Text>>(j, "texts")};
}

WriteAheadResponse WriteAheadResponse::fromJson(const json::Json& j) {
    return WriteAheadResponse{json::required<std::vector<Suggestion>>(j, "suggestions"),
                              json::optional<std::string>(j, "errorMessage"), json::required<int>(j, "statusCode"),
                              json::optional<int>(j, "usageLeft")};
}

// Written only for diagnostics; the engine's answers are read, never sent.
json::Json WriteAheadResponse::Suggestion::Text::toJson() const { return {{"text", text}}; }

json::Json WriteAheadResponse::Suggestion::toJson() const {
    json::Json j = json::Json::object();
    json::set(j, "id", id);
    json::set(j, "texts", texts);
    return j;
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
