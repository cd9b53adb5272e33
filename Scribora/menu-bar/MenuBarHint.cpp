/*
 * Holds the fixed table of enable-app hints and the lookup by which showHintIfNeeded turns a
 * bundle identifier into its row.
 */
#include "Scribora/menu-bar/MenuBarHint.hpp"

#include "Scribora/settings-store/SettingsKeys.hpp"

#include <algorithm>

namespace Scribora {

const std::vector<EnableAppHint>& EnableAppHint::all() {
    // Fields are filled by position, and title and subtitle share a type, so swapping them still
    // compiles. Both Pages identifiers share one row and one date key: a hint shown for either
    // counts for both.
    static const std::vector<EnableAppHint> hints{
        {{"com.apple.iWork.Pages", "com.apple.Pages"}, SettingsKey::enablePagesHintLastShown,
         &Strings::MenuBarHintEnablePagesTitle, &Strings::MenuBarHintEnablePagesSubtitle, "pages_is_here"},
        {{"ru.keepcoder.Telegram"}, SettingsKey::enableTelegramHintLastShown, &Strings::MenuBarHintEnableTelegramTitle,
         &Strings::MenuBarHintEnableTelegramSubtitle, "telegram_is_here"},
        {{"net.whatsapp.WhatsApp"}, SettingsKey::enableWhatsAppHintLastShown, &Strings::MenuBarHintEnableWhatsAppTitle,
         &Strings::MenuBarHintEnableWhatsAppSubtitle, "whatsapp_is_here"},
        {{"com.microsoft.Outlook"}, SettingsKey::enableOutlookHintLastShown, &Strings::MenuBarHintEnableOutlookTitle,
         &Strings::MenuBarHintEnableOutlookSubtitle, "outlook_is_here"},
        {{"com.literatureandlatte.scrivener3"}, SettingsKey::enableScrivenerHintLastShown,
         &Strings::MenuBarHintEnableScrivenerTitle, &Strings::MenuBarHintEnableScrivenerSubtitle, "scrivener_is_here"},
    };
    return hints;
}

const EnableAppHint* EnableAppHint::forBundleID(const std::string& bundleID) {
    for (const auto& hint : all()) {
        // Matching is case-sensitive and the first row wins. The pointer stays valid because the
        // static table is never changed after its first use.
        if (std::find(hint.bundleIDs.begin(), hint.bundleIDs.end(), bundleID) != hint.bundleIDs.end()) return &hint;
    }
    // On null, showHintIfNeeded returns before it reads any setting.
    return nullptr;
}

}  // namespace Scribora
