#include "MXCore/EngineResults.hpp"

namespace MXCore {

namespace json = platform::foundation::json;

AllErrorsInterface AllErrorsInterface::fromJson(const json::Json& j) {
    return AllErrorsInterface{
        json::required<std::vector<TextError>>(j, "errors"),
        json::required<std::vector<TextError>>(j, "pickyErrors"),
        json::required<std::vector<TextError>>(j, "premiumErrors"),
        json::required<std::vector<TextError>>(j, "premiumPickyErrors"),
    };
}

json::Json AllErrorsInterface::toJson() const {
    json::Json j = json::Json::object();
    json::set(j, "errors", errors);
    json::set(j, "pickyErrors", pickyErrors);
    json::set(j, "premiumErrors", premiumErrors);
    json::set(j, "premiumPickyErrors", premiumPickyErrors);
    return j;
}

TextOffset TextOffset::fromJson(const json::Json& j) {
    return TextOffset{json::required<long long>(j, "start"), json::required<long long>(j, "end"),
                      json::required<long long>(j, "length")};
}

json::Json TextOffset::toJson() const {
    json::Json j = json::Json::object();
    json::set(j, "start", start);
    json::set(j, "end", end);
    json::set(j, "length", length);
    return j;
}

Paragraph Paragraph::fromJson(const json::Json& j) {
    return Paragraph{json::required<std::string>(j, "text"), json::required<long long>(j, "offset")};
}

json::Json Paragraph::toJson() const {
    json::Json j = json::Json::object();
    json::set(j, "text", text);
    json::set(j, "offset", offset);
    return j;
}

}  // namespace MXCore
