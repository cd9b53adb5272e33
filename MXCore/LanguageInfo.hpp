#pragma once

#include "platform/foundation/Json.hpp"

#include <string>

namespace MXCore {

// The language an engine text field checks in, as the engine reports it.
struct LanguageInfo {
    std::string code;
    std::string name;

    static LanguageInfo fromJson(const platform::foundation::json::Json& json);
    platform::foundation::json::Json toJson() const;
    // `LanguageInfo(code: "en", name: "English")`
    std::string description() const;

    friend bool operator==(const LanguageInfo&, const LanguageInfo&) = default;
};

}  // namespace MXCore
