#pragma once

// The addresses the application opens in the browser or in its web views.
// Host names and store identifiers are configuration: each has a default and
// may be overridden by an environment variable (named beside it) read on
// first use. Every address is built once and kept for the run.

#include "platform/foundation/URL.hpp"

#include <optional>
#include <string>
#include <vector>

namespace Scribora {

using platform::foundation::URL;

struct AppConstants {
    // The product's web site (SCRIBORA_WEB_HOST). A configured host that
    // makes no address gives way to the default, as does the help centre's.
    static const std::string& webHost();
    // The help centre's host (SCRIBORA_HELP_HOST).
    static const std::string& helpCenterHost();

    static const URL& premiumURL();
    static const URL& webBaseURL();
    static const URL& loginURL();
    static const URL& signUpURL();
    // The chat page on the chat application's address, whose scheme, host
    // and port are configured together (SCRIBORA_CHAT_ADDRESS, default
    // "https://app." + the web host); an address that makes no URL gives way
    // to the default.
    static const URL& aiChatURL();
    // The hosts the chat may pass through (SCRIBORA_CHAT_REDIRECT_HOSTS) and
    // the texts that block a chat navigation wherever they occur
    // (SCRIBORA_CHAT_BLOCKED_FRAGMENTS): comma-separated, none unless set.
    static const std::vector<std::string>& chatRedirectHosts();
    static const std::vector<std::string>& chatBlockedFragments();
    static const URL& privacyURL();
    // The same page under the name the editor and installation views use.
    static const URL& privacyPolicyURL() { return privacyURL(); }
    static const URL& termsURL();
    static const URL& accountSettingsURL();
    static const URL& sessionsURL();
    static const URL& planURL();
    static const URL& helpCenterURL();
    static const URL& accessibilitySettingsURL();
    // The hosted feedback survey (SCRIBORA_FEEDBACK_FORM_URL); none when the
    // configured text is no address.
    static const std::optional<URL>& feedbackFormURL();

    // The e-mail domain of the maker's staff ("scribora.com"); tests set
    // another one, none restores the default.
    static std::string staffEmailDomain();
    static void setStaffEmailDomain(std::optional<std::string> domain);

    // Where to get the application of `bundleIdentifier`, or the maker's
    // extension for a browser; exact, case-sensitive match; none otherwise.
    static std::optional<URL> storeURL(const std::string& bundleIdentifier);
};

}  // namespace Scribora
