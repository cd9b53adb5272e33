#include "Scribora/settings-store/AccountWebPages.hpp"

#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"

namespace Scribora {

namespace foundation = platform::foundation;

namespace {

foundation::URL pageURL(const std::string& pathAndQuery) {
    const std::string text = "https://" + webAppHost() + pathAndQuery;
    if (auto url = foundation::URL::parse(text)) return *url;
    // A host that makes no address is a broken build setting; the default still opens.
    return *foundation::URL::parse("https://scribora.com" + pathAndQuery);
}

}  // namespace

std::string webAppHost() {
    const auto host = foundation::ProcessEnvironment::shared().variable("SCRIBORA_WEB_HOST");
    return host && !host->empty() ? *host : std::string("scribora.com");
}

const foundation::URL& loginPageURL() {
    static const foundation::URL url = pageURL("/desktop/login");
    return url;
}

const foundation::URL& signUpPageURL() {
    static const foundation::URL url = pageURL("/signup?returnUrl=%2Fdesktop%2Flogin");
    return url;
}

void openLoginPage(Tracker::EventContext context) {
    openTrackedWebPage(loginPageURL(), Tracker::Event::clicked_login_button, context);
}

void openSignUpPage(Tracker::EventContext context) {
    openTrackedWebPage(signUpPageURL(), Tracker::Event::clicked_sign_up_button, context);
}

void openTrackedWebPage(const foundation::URL& page, Tracker::Event event, Tracker::EventContext context) {
    Tracker::shared().trackEvent(event, context, false, Tracker::EventType::user, std::nullopt, std::nullopt,
                                 Tracker::Properties{{"url", page.absoluteString()}});
    // Whether a browser opened it is not ours to know.
    platform::appkit::Workspace::shared().open(page);
}

}  // namespace Scribora
