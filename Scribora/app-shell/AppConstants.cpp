/*
 * Builds the web and system addresses the application opens, from built-in defaults and
 * environment variables. A setting passes through configured() and, for a host, configuredHost();
 * httpsURL() then joins host and path into an address. Results sit in function-local statics, so
 * they are made on first call, in whatever order callers ask, and a variable changed after that
 * has no effect. The staff e-mail domain is the exception: it can be replaced while the program
 * runs, so a mutex guards it.
 */
#include "Scribora/app-shell/AppConstants.hpp"

#include "platform/foundation/ProcessEnvironment.hpp"

#include <algorithm>
#include <mutex>

#include <stdexcept>
#include <utility>
#include <vector>

namespace Scribora {

namespace {

// Configuration defaults. The store identifiers are those of our extensions
// and of the Safari extension application.
constexpr const char* kDefaultWebHost = "scribora.com";
constexpr const char* kDefaultHelpHost = "help.scribora.com";
// A whole address, unlike the bare hosts above, because feedbackFormURL() parses it as it stands.
constexpr const char* kDefaultFeedbackForm = "https://forms.scribora.com/desktop-feedback";
constexpr const char* kChromeExtensionID = "ohkbdimhfpmoanhlpgfjnjmbgfbcmckl";
constexpr const char* kEdgeExtensionID = "kcjbhbanfcpebpklnmgdhgpmdikmjgom";
constexpr const char* kSafariExtensionAppID = "1462114288";

// A variable set to empty text counts as unset, so a setting cannot be blanked out this way: the
// fallback applies instead.
std::string configured(const char* variable, const char* fallback) {
    const auto value = platform::foundation::ProcessEnvironment::shared().variable(variable);
    return value && !value->empty() ? *value : fallback;
}

// A configured host that makes no address is a broken deployment setting; the
// pages still open on the default host.
std::string configuredHost(const char* variable, const char* fallback) {
    std::string host = configured(variable, fallback);
    return URL::parse("https://" + host + "/") ? host : fallback;
}

// The non-empty entries of a comma-separated setting; none when unset.
std::vector<std::string> configuredList(const char* variable) {
    std::vector<std::string> entries;
    const std::string value = configured(variable, "");
    // For "a,,b" the entries span 0 to 1, 2 to 2 and 3 to 4, which gives "a" and "b". Spaces are
    // not trimmed, so "a, b" yields "a" and " b".
    std::size_t start = 0;
    while (start <= value.size()) {
        // Without a further comma find() answers npos, and min() turns that into the end of the
        // text. The next start then lies past the end and stops the loop.
        const std::size_t end = std::min(value.find(',', start), value.size());
        if (end > start) entries.push_back(value.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

// The path must bring its own leading slash, and any query must already be percent-encoded, since
// the parts are joined unchanged.
URL httpsURL(const std::string& host, const std::string& pathAndQuery) {
    auto url = URL::parse("https://" + host + pathAndQuery);
    // The hosts are checked when configured; only a broken constant fails here.
    if (!url) throw std::invalid_argument("not a valid address: https://" + host + pathAndQuery);
    return *url;
}

URL onWebHost(const std::string& pathAndQuery) { return httpsURL(AppConstants::webHost(), pathAndQuery); }

// Bundle identifiers paired with the page to open for each. The whole table is built on the first
// call, so one bad constant makes every lookup throw, not just its own; a static whose initialiser
// throws is tried again on the next call.
const std::vector<std::pair<std::string, URL>>& storePages() {
    static const std::vector<std::pair<std::string, URL>> pages{
        {"com.google.Chrome", httpsURL("chromewebstore.google.com", std::string("/detail/") + kChromeExtensionID)},
        {"com.microsoft.edgemac",
         httpsURL("microsoftedge.microsoft.com", std::string("/addons/detail/") + kEdgeExtensionID)},
        {"org.mozilla.firefox", httpsURL("addons.mozilla.org", "/firefox/addon/merivox/")},
        {"com.apple.Safari", httpsURL("apps.apple.com", std::string("/app/id") + kSafariExtensionAppID)},
        {"com.operasoftware.Opera",
         httpsURL("addons.opera.com", "/en-gb/extensions/details/grammar-and-spell-checker-merivox/")},
        {"desktop.WhatsApp", httpsURL("apps.apple.com", "/app/whatsapp-messenger/id310633997")},
        {"com.apple.iWork.Pages", httpsURL("apps.apple.com", "/de/app/pages/id409201541")},
        {"com.apple.Pages", httpsURL("apps.apple.com", "/app/pages/id361309726")},
        {"com.microsoft.Word", httpsURL("apps.apple.com", "/app/microsoft-word/id462054704")},
        {"com.coteditor.CotEditor", httpsURL("apps.apple.com", "/app/coteditor/id1024640650")},
        {"com.culturedcode.ThingsMac", httpsURL("apps.apple.com", "/app/things-3/id904280696")},
        {"com.agiletortoise.Drafts-OSX", httpsURL("apps.apple.com", "/app/drafts/id1435957248")},
        {"com.microsoft.teams", httpsURL("www.microsoft.com", "/microsoft-teams/download-app")},
        {"ru.keepcoder.Telegram", httpsURL("apps.apple.com", "/app/telegram/id747648890")},
        {"com.tinyspeck.slackmacgap", httpsURL("apps.apple.com", "/app/slack-for-desktop/id803453959")},
    };
    return pages;
}

}  // namespace

// Pages on the web host and the default chat address are derived from this value, so they follow a
// configured host without settings of their own.
const std::string& AppConstants::webHost() {
    static const std::string host = configuredHost("SCRIBORA_WEB_HOST", kDefaultWebHost);
    return host;
}

const std::string& AppConstants::helpCenterHost() {
    static const std::string host = configuredHost("SCRIBORA_HELP_HOST", kDefaultHelpHost);
    return host;
}

// Each expansion defines one accessor with its own static address. The returned reference
// therefore stays valid for the rest of the run, and callers may keep it.
#define SCRIBORA_WEB_PAGE(name, pathAndQuery)          \
    const URL& AppConstants::name() {                  \
        static const URL url = onWebHost(pathAndQuery); \
        return url;                                    \
    }

// In signUpURL the return path is a query value, so its slashes are written %2F:
// "%2Fdesktop%2Flogin" stands for "/desktop/login".
SCRIBORA_WEB_PAGE(premiumURL, "/premium?referrer=desktop-active&product=macos-app-active")
SCRIBORA_WEB_PAGE(webBaseURL, "/")
SCRIBORA_WEB_PAGE(loginURL, "/desktop/login")
SCRIBORA_WEB_PAGE(signUpURL, "/signup?returnUrl=%2Fdesktop%2Flogin")
SCRIBORA_WEB_PAGE(privacyURL, "/privacy")
SCRIBORA_WEB_PAGE(termsURL, "/terms")
SCRIBORA_WEB_PAGE(accountSettingsURL, "/settings")
SCRIBORA_WEB_PAGE(sessionsURL, "/settings?menu=sessions")
SCRIBORA_WEB_PAGE(planURL, "/settings?menu=plan")
#undef SCRIBORA_WEB_PAGE

const URL& AppConstants::aiChatURL() {
    static const URL url = [] {
        const auto address = platform::foundation::ProcessEnvironment::shared().variable("SCRIBORA_CHAT_ADDRESS");
        if (address && !address->empty())
            if (auto configuredURL = URL::parse(*address + "/ai-chat?abIDV2=8"); configuredURL && configuredURL->host())
                return *configuredURL;
        return httpsURL("app." + webHost(), "/ai-chat?abIDV2=8");
    }();
    return url;
}

const std::vector<std::string>& AppConstants::chatRedirectHosts() {
    static const std::vector<std::string> hosts = configuredList("SCRIBORA_CHAT_REDIRECT_HOSTS");
    return hosts;
}

const std::vector<std::string>& AppConstants::chatBlockedFragments() {
    static const std::vector<std::string> fragments = configuredList("SCRIBORA_CHAT_BLOCKED_FRAGMENTS");
    return fragments;
}

const URL& AppConstants::helpCenterURL() {
    static const URL url = httpsURL(helpCenterHost(), "/hc/en-us");
    return url;
}

const URL& AppConstants::accessibilitySettingsURL() {
    // A system settings address with its own scheme and no host, so it cannot go through
    // httpsURL().
    static const URL url = *URL::parse("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility");
    return url;
}

const std::optional<URL>& AppConstants::feedbackFormURL() {
    // A malformed setting gives none here and does not fall back to the default form, so callers
    // must handle the missing address. Unset or empty still means the default.
    static const std::optional<URL> url = URL::parse(configured("SCRIBORA_FEEDBACK_FORM_URL", kDefaultFeedbackForm));
    return url;
}

// A linear search through the table; the page is returned as a copy.
std::optional<URL> AppConstants::storeURL(const std::string& bundleIdentifier) {
    for (const auto& [identifier, page] : storePages())
        if (identifier == bundleIdentifier) return page;
    return std::nullopt;
}

namespace {

// Guards staffDomainOverride, which is read and replaced through the two functions below.
std::mutex staffDomainMutex;
std::optional<std::string> staffDomainOverride;

}  // namespace

// Returns a copy made under the lock. A reference could be left pointing at text that another
// thread is replacing.
std::string AppConstants::staffEmailDomain() {
    std::lock_guard lock(staffDomainMutex);
    return staffDomainOverride.value_or("scribora.com");
}

void AppConstants::setStaffEmailDomain(std::optional<std::string> domain) {
    std::lock_guard lock(staffDomainMutex);
    staffDomainOverride = std::move(domain);
}

}  // namespace Scribora
