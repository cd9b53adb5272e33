#include "Scribora/app-shell/application/QuitConfirmation.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"

namespace Scribora {

namespace appkit = platform::appkit;

platform::appkit::Alert makeQuitConfirmationAlert() {
    appkit::Alert alert;
    alert.messageText = Strings::AlertQuitAppTitle();
    alert.informativeText = replacingPlaceholder(Strings::AlertQuitAppDescription(), kProductName);
    alert.addButton(replacingPlaceholder(Strings::AlertQuitAppConfirmation(), kProductName));
    alert.addButton(Strings::AlertQuitAppFeedback());
    alert.addButton(replacingPlaceholder(Strings::AlertQuitAppCancel(), kProductName));
    // Escape keeps the application running.
    alert.setCancelButton(0);
    return alert;
}

QuitConfirmationAnswer quitConfirmationAnswer(appkit::ModalResponse response) {
    if (response == appkit::ModalResponse::alertFirstButtonReturn) return QuitConfirmationAnswer::keepRunning;
    if (response == appkit::ModalResponse::alertSecondButtonReturn) return QuitConfirmationAnswer::feedback;
    return QuitConfirmationAnswer::quit;
}

}  // namespace Scribora
