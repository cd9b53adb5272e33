#pragma once

// The messages the application dispatches into the chat page: each encodes to
// {"detail": {"metadata": {...}, "name": NAME}} and is delivered as the
// initialisation dictionary of an "appEvent" custom event on the page's window.

#include <string>
#include <string_view>

namespace Scribora {

struct AIChatUpdateUserTokenMessage {
    struct Detail {
        struct Metadata {
            // The signed-in user's ID token, or "empty-token" when there is none.
            std::string useridtoken;
            std::string scope = "DESKTOP_MAC";
        };
        Metadata metadata;
        std::string name = "UPDATE_USER_ID_TOKEN";
    };
    Detail detail;

    static constexpr std::string_view emptyToken = "empty-token";

    explicit AIChatUpdateUserTokenMessage(std::string useridtoken) {
        detail.metadata.useridtoken = std::move(useridtoken);
    }
};

struct AIChatChangeThemeMessage {
    enum class Theme { dark, light };
    struct Detail {
        struct Metadata {
            Theme theme = Theme::light;
            std::string scope = "DESKTOP_MAC";
        };
        Metadata metadata;
        std::string name = "SWITCH_THEME";
    };
    Detail detail;

    explicit AIChatChangeThemeMessage(Theme theme) { detail.metadata.theme = theme; }
};

// "dark" or "light".
std::string_view rawValue(AIChatChangeThemeMessage::Theme theme);

// The message as compact JSON text.
std::string encodeAIChatMessage(const AIChatUpdateUserTokenMessage& message);
std::string encodeAIChatMessage(const AIChatChangeThemeMessage& message);

// The script that dispatches the encoded message on the page's window.
std::string aiChatDispatchScript(std::string_view messageJSON);

}  // namespace Scribora
