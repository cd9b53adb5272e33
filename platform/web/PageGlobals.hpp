#pragma once

// The globals a page's scripts see (window, events, location, document.cookie,
// localStorage, navigator, alert, confirm, open, webkit.messageHandlers) over
// the frame that runs them.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace JavascriptRuntime {
class JSContext;
}

namespace platform::web::detail {

class PageScriptHost {
public:
    virtual ~PageScriptHost() = default;
    virtual std::string href() = 0;
    virtual void navigate(const std::string& url, bool replace) = 0;
    virtual void reload() = 0;
    virtual std::string userAgent() = 0;
    virtual std::string cookie() = 0;
    virtual void setCookie(const std::string& cookie) = 0;
    virtual std::optional<std::string> storageItem(const std::string& key) = 0;
    virtual void setStorageItem(const std::string& key, const std::string& value) = 0;
    virtual void removeStorageItem(const std::string& key) = 0;
    virtual void clearStorage() = 0;
    virtual std::vector<std::string> storageKeys() = 0;
    virtual void alert(const std::string& message) = 0;
    virtual bool confirm(const std::string& message) = 0;
    virtual void open(const std::string& url) = 0;
    virtual void post(const std::string& handlerName, const std::string& body) = 0;
    virtual void reportError(const std::string& message) = 0;
};

// The native functions hold the host weakly: a frame that is gone answers
// nothing.
void installPageGlobals(JavascriptRuntime::JSContext& context, std::weak_ptr<PageScriptHost> host,
                        const std::vector<std::string>& handlerNames);

}  // namespace platform::web::detail
