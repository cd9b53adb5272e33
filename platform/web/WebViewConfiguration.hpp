#pragma once

#include <memory>

namespace platform::web {

class UserContentController;
class WebsiteDataStore;

struct WebPreferences {
    bool javaScriptCanOpenWindowsAutomatically = false;
    bool tabFocusesLinks = true;
};

class WebViewConfiguration {
public:
    // The default data store and a new content controller.
    WebViewConfiguration();

    std::shared_ptr<WebsiteDataStore> websiteDataStore;
    std::shared_ptr<UserContentController> userContentController;
    WebPreferences preferences;
};

}  // namespace platform::web
