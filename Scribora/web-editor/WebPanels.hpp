#pragma once

// The native answers to a page's JavaScript panels and the hand-off of links
// to the default browser, shared by the application's web-view hosts.

#include <functional>
#include <string>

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

}  // namespace Scribora
