#include "Scribora/app-shell/AppConstants.hpp"

#include <gtest/gtest.h>

namespace Scribora {
namespace {

TEST(AppConstants, PagesOfTheWebSiteAreHttpsOnTheWebHost) {
    struct Page {
        const URL& url;
        const char* pathAndQuery;
    };
    const Page pages[] = {
        {AppConstants::premiumURL(), "/premium?referrer=desktop-active&product=macos-app-active"},
        {AppConstants::webBaseURL(), "/"},
        {AppConstants::loginURL(), "/desktop/login"},
        {AppConstants::signUpURL(), "/signup?returnUrl=%2Fdesktop%2Flogin"},
        {AppConstants::privacyURL(), "/privacy"},
        {AppConstants::termsURL(), "/terms"},
        {AppConstants::accountSettingsURL(), "/settings"},
        {AppConstants::sessionsURL(), "/settings?menu=sessions"},
        {AppConstants::planURL(), "/settings?menu=plan"},
    };
    for (const auto& page : pages)
        EXPECT_EQ(page.url.absoluteString(), "https://" + AppConstants::webHost() + page.pathAndQuery);

    EXPECT_EQ(AppConstants::aiChatURL().host(), "app." + AppConstants::webHost());
    EXPECT_EQ(AppConstants::aiChatURL().query(), "abIDV2=8");
    EXPECT_EQ(AppConstants::helpCenterURL().absoluteString(), "https://" + AppConstants::helpCenterHost() + "/hc/en-us");
    EXPECT_EQ(AppConstants::accessibilitySettingsURL().absoluteString(),
              "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility");
    EXPECT_EQ(&AppConstants::loginURL(), &AppConstants::loginURL());
    ASSERT_TRUE(AppConstants::feedbackFormURL());
    EXPECT_TRUE(AppConstants::feedbackFormURL()->isHTTP());
}

TEST(AppConstants, StorePagesMatchBundleIdentifiersExactly) {
    struct Case {
        const char* bundleIdentifier;
        const char* host;  // nullptr: no page
        const char* pathPrefix;
    };
    const Case cases[] = {
        {"com.google.Chrome", "chromewebstore.google.com", "/detail/"},
        {"com.microsoft.edgemac", "microsoftedge.microsoft.com", "/addons/detail/"},
        {"org.mozilla.firefox", "addons.mozilla.org", "/firefox/addon/merivox/"},
        {"com.apple.Safari", "apps.apple.com", "/app/id"},
        {"com.operasoftware.Opera", "addons.opera.com",
         "/en-gb/extensions/details/grammar-and-spell-checker-merivox/"},
        {"desktop.WhatsApp", "apps.apple.com", "/app/whatsapp-messenger/id310633997"},
        {"com.apple.iWork.Pages", "apps.apple.com", "/de/app/pages/id409201541"},
        {"com.apple.Pages", "apps.apple.com", "/app/pages/id361309726"},
        {"com.microsoft.Word", "apps.apple.com", "/app/microsoft-word/id462054704"},
        {"com.coteditor.CotEditor", "apps.apple.com", "/app/coteditor/id1024640650"},
        {"com.culturedcode.ThingsMac", "apps.apple.com", "/app/things-3/id904280696"},
        {"com.agiletortoise.Drafts-OSX", "apps.apple.com", "/app/drafts/id1435957248"},
        {"com.microsoft.teams", "www.microsoft.com", "/microsoft-teams/download-app"},
        {"ru.keepcoder.Telegram", "apps.apple.com", "/app/telegram/id747648890"},
        {"com.tinyspeck.slackmacgap", "apps.apple.com", "/app/slack-for-desktop/id803453959"},
        {"com.google.chrome", nullptr, nullptr},
        {"com.apple.mail", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const auto page = AppConstants::storeURL(c.bundleIdentifier);
        if (!c.host) {
            EXPECT_FALSE(page) << c.bundleIdentifier;
            continue;
        }
        ASSERT_TRUE(page) << c.bundleIdentifier;
        EXPECT_EQ(page->scheme(), "https") << c.bundleIdentifier;
        EXPECT_EQ(page->host(), c.host) << c.bundleIdentifier;
        EXPECT_EQ(page->path().rfind(c.pathPrefix, 0), 0u) << c.bundleIdentifier << " " << page->path();
    }
    EXPECT_NE(AppConstants::storeURL("com.apple.Pages"), AppConstants::storeURL("com.apple.iWork.Pages"));
}

}  // namespace
}  // namespace Scribora
