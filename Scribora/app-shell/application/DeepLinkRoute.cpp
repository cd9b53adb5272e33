#include "Scribora/app-shell/application/DeepLinkRoute.hpp"

#include "Scribora/settings-store/URLExtensions.hpp"

namespace Scribora {

DeepLinkRoute DeepLinkRoute::of(const platform::foundation::URL& url) {
    const auto host = url.host().value_or("");
    if (host == "login") return {Login{}};
    if (host == "settings") {
        const auto path = url.path();
        if (path == "/languages") return {Settings{SettingsTab::languages}};
        if (path == "/apps") return {Settings{SettingsTab::apps}};
        // "/account" and every other path open the general tab.
        return {Settings{SettingsTab::general}};
    }
    if (host == "editor") {
        const auto query = queryParameters(url);
        std::string text;
        if (query) {
            if (auto found = query->find("text"); found != query->end()) text = found->second;
        }
        return {Editor{std::move(text)}};
    }
    return {Unspecific{host}};
}

std::string queryTableDescription(const std::optional<std::map<std::string, std::string>>& query) {
    if (!query || query->empty()) return "[:]";
    std::string text = "[";
    for (const auto& [key, value] : *query) {
        if (text.size() > 1) text += ", ";
        text += "\"" + key + "\": \"" + value + "\"";
    }
    return text + "]";
}

}  // namespace Scribora
