/*
 * Builds the feedback alert from a bundle's localized texts, putting the product's name into the
 * description.
 */
#include "Scribora_Uninstall_Helper/UninstallFeedbackPrompt.hpp"

#include "platform/appkit/Alert.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/Regex.hpp"
#include "platform/foundation/Text.hpp"

namespace Scribora_Uninstall_Helper {

namespace foundation = platform::foundation;

std::string replacingProductPlaceholders(const std::string& text) {
    try {
        // Compiled on the first call and kept. If the pattern were refused, the text would come
        // back unchanged, and the next call would try again.
        static const foundation::Regex placeholder(std::string_view(R"(\%\{.+\})"));
        return foundation::toUtf8(placeholder.replaceAll(foundation::toUtf16(text), u"Scribora"));
    } catch (const foundation::RegexError&) {
        return text;
    }
}

platform::appkit::Alert makeUninstallFeedbackAlert(const foundation::Bundle& bundle) {
    platform::appkit::Alert alert;
    alert.messageText = bundle.localizedString("UninstallFeedbackPromptTitle");
    alert.informativeText = replacingProductPlaceholders(bundle.localizedString("UninstallFeedbackPromptDescription"));
    // The order is a contract with AppDelegate, which opens the form on alertFirstButtonReturn.
    alert.addButton(bundle.localizedString("UninstallFeedbackPromptGiveFeedback"));
    alert.addButton(bundle.localizedString("UninstallFeedbackPromptDecline"));
    return alert;
}

}  // namespace Scribora_Uninstall_Helper
