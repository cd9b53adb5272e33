/*
 * Fills a new configuration's two shared pointers, so copies of it use the same store and
 * controller.
 */
#include "platform/web/WebViewConfiguration.hpp"

#include "platform/web/UserContentController.hpp"
#include "platform/web/WebsiteDataStore.hpp"

namespace platform::web {

WebViewConfiguration::WebViewConfiguration()
    : websiteDataStore(WebsiteDataStore::defaultDataStore()),
      userContentController(std::make_shared<UserContentController>()) {}

}  // namespace platform::web
