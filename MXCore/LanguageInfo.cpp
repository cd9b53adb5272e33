#include "MXCore/LanguageInfo.hpp"

namespace MXCore {

namespace json = platform::foundation::json;

LanguageInfo LanguageInfo::fromJson(const json::Json& j) {
    return LanguageInfo{json::required<std::string>(j, "code"), json::required<std::string>(j, "name")};
}

json::Json LanguageInfo::toJson() const {
    json::Json j = json::Json::object();
    json::set(j, "code", code);
    json::set(j, "name", name);
    return j;
}

std::string LanguageInfo::description() const {
    return "LanguageInfo(code: \"" + code + "\", name: \"" + name + "\")";
}

}  // namespace MXCore
