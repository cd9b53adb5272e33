/*
 * Answers a page's requests with modal alerts and an open panel, and passes web links to the
 * workspace. The alerts block in runModal, while the file panel answers later through its
 * callback.
 */
#include "Scribora/web-editor/WebPanels.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "platform/appkit/Alert.hpp"
#include "platform/appkit/FilePanel.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/URL.hpp"

#include <algorithm>
#include <cctype>

namespace Scribora {

namespace appkit = platform::appkit;

namespace {

appkit::Alert webPanelAlert(const std::string& message) {
    appkit::Alert alert;
    alert.messageText = message;
    alert.alertStyle = appkit::AlertStyle::warning;
    // Must stay the first button added: showJavaScriptConfirmAlert takes alertFirstButtonReturn as
    // a yes.
    alert.addButton(localizedText("SystemPanelOkay"));
    return alert;
}

}  // namespace

void showJavaScriptConfirmAlert(const std::string& message, const std::function<void(bool)>& completion) {
    appkit::Alert alert = webPanelAlert(message);
    alert.addButton(localizedText("SystemPanelCancel"));
    const bool confirmed = alert.runModal() == appkit::ModalResponse::alertFirstButtonReturn;
    if (completion) completion(confirmed);
}

void showJavaScriptAlert(const std::string& message) {
    appkit::Alert alert = webPanelAlert(message);
    alert.runModal();
}

bool openURLInBrowser(const platform::foundation::URL& url) {
    std::string scheme = url.scheme().value_or("");
    // Schemes are compared in lower case, so "HTTPS" passes; an address without a scheme is
    // refused. The unsigned char parameter keeps tolower defined for bytes above 127.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https") return false;
    return appkit::Workspace::shared().open(url);
}

void chooseOneFileForPage(const std::function<void(std::optional<std::vector<platform::foundation::URL>>)>& completion,
                          std::optional<int> windowLevel) {
    auto panel = std::make_shared<appkit::OpenPanel>();
    panel->canChooseFiles = true;
    panel->canChooseDirectories = false;
    panel->allowsMultipleSelection = false;
    if (windowLevel) panel->level = *windowLevel;
    // The closure owns the panel and so keeps it alive until the user answers. Cancelling, or an
    // OK without an address, still calls completion, with no value, so the page is not left
    // waiting.
    panel->begin([panel, completion](appkit::ModalResponse response) {
        if (response == appkit::ModalResponse::ok && panel->url()) completion(std::vector<platform::foundation::URL>{*panel->url()});
        else completion(std::nullopt);
    });
}

}  // namespace Scribora
