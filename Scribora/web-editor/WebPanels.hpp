#pragma once

// The native answers to a page's JavaScript panels and the hand-off of links
// to the default browser, shared by the application's web-view hosts.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::foundation {
class URL;
}

namespace Scribora {

// A warning alert with the page's message and "OK" / "Cancel"; `completion`
// gets true exactly when "OK" was chosen.
void showJavaScriptConfirmAlert(const std::string& message, const std::function<void(bool)>& completion);
// A warning alert with the page's message and "OK"; returns once it has closed.
void showJavaScriptAlert(const std::string& message);
// Hands a web address to the default browser. Only http and https leave the
// application: a page must not open files, other applications' schemes or our
// own sign-in links through it. Answers whether the hand-off happened.
bool openURLInBrowser(const platform::foundation::URL& url);
// An open panel for one file (never a folder, whatever the page asked for),
// at `windowLevel` when given; `completion` gets the chosen file, or none.
void chooseOneFileForPage(const std::function<void(std::optional<std::vector<platform::foundation::URL>>)>& completion,
                          std::optional<int> windowLevel = std::nullopt);

}  // namespace Scribora
