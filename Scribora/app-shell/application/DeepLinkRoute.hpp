#pragma once

// Where an address of the application's own scheme leads, by its host (and
// for settings its path): signing in, a settings tab, the editor with a text,
// or nothing beyond bringing the application forward.

#include "Scribora/settings-window/SettingsController.hpp"
#include "platform/foundation/URL.hpp"

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace Scribora {

inline constexpr const char* kDeepLinkScheme = "scribora-mac-extension";

struct DeepLinkRoute {
    struct Login {};
    struct Settings {
        SettingsTab tab;
    };
    struct Editor {
        std::string text;
    };
    // Any other host, the empty one included.
    struct Unspecific {
        std::string host;
    };
    std::variant<Login, Settings, Editor, Unspecific> action;

    static DeepLinkRoute of(const platform::foundation::URL& url);
};

// The query as the log shows it (masked): ["key": "value", ...], [:] for none.
std::string queryTableDescription(const std::optional<std::map<std::string, std::string>>& query);

}  // namespace Scribora
