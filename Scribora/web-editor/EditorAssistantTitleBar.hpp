#pragma once

// The sidebar's title bar under the panel's transparent title: room for the
// window buttons, the grip, the feedback button, the language picker and the
// options menu (feedback, settings).

#include "Scribora/settings-store/SupportedLanguageVariant.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

#include <optional>
#include <string>

namespace Scribora {

struct EditorAssistantTitleBar {
    platform::foundation::Logger log;

    // The picker's language: the checker's, else the mother tongue's stored
    // variant, else en_us.
    SupportedLanguageVariant selectedLanguage() const;
    // The user picked `language`: the focused field checks in it, and the
    // pick is reported (also without a focus).
    void pickLanguage(SupportedLanguageVariant language) const;
    // Logs the change, then changes the focused field's language.
    void changeLanguage(SupportedLanguageVariant language, std::optional<std::string> textFieldInstanceID) const;

    // Opens the feedback form in the browser; nothing without a valid address.
    static void openFeedbackForm();
    // Opens the settings on their general tab and reports it.
    static void openSettings();

    platform::ui::View body() const;
};

}  // namespace Scribora
