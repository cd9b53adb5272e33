#pragma once

// One frame of a page: its document, its origin and the script context its
// scripts run in (on the main loop). Internal to platform/web.

#include "platform/web/HTMLDocument.hpp"
#include "platform/web/PageGlobals.hpp"
#include "platform/web/WebTypes.hpp"

#include <memory>
#include <string>
#include <vector>

namespace JavascriptRuntime {
class JSRuntime;
}

namespace platform::web::detail {

class WebPage;

class WebFrame final : public PageScriptHost, public std::enable_shared_from_this<WebFrame> {
public:
    WebFrame(std::weak_ptr<WebPage> page, FrameInfo info, foundation::URL url, HTMLDocument document);
    ~WebFrame() override;

    // Makes the script context with the page globals, before any script runs.
    void startScripting(const std::vector<std::string>& handlerNames);
    // Uncaught errors are logged; the result is not kept.
    void run(const std::string& script, const std::string& sourceURL);
    JavaScriptResult evaluate(const std::string& script);
    // Scripting ends: timers, fetches and listeners of this document stop.
    void stopScripting();

    const FrameInfo& info() const { return info_; }
    const foundation::URL& url() const { return url_; }
    const HTMLDocument& document() const { return document_; }
    std::vector<std::shared_ptr<WebFrame>> children;

    std::string href() override;
    void navigate(const std::string& url, bool replace) override;
    void reload() override;
    std::string userAgent() override;
    std::string cookie() override;
    void setCookie(const std::string& cookie) override;
    std::optional<std::string> storageItem(const std::string& key) override;
    void setStorageItem(const std::string& key, const std::string& value) override;
    void removeStorageItem(const std::string& key) override;
    void clearStorage() override;
    std::vector<std::string> storageKeys() override;
    void alert(const std::string& message) override;
    bool confirm(const std::string& message) override;
    void open(const std::string& url) override;
    void post(const std::string& handlerName, const std::string& body) override;
    void reportError(const std::string& message) override;

private:
    std::weak_ptr<WebPage> page_;
    FrameInfo info_;
    foundation::URL url_;
    HTMLDocument document_;
    std::unique_ptr<JavascriptRuntime::JSRuntime> runtime_;
};

}  // namespace platform::web::detail
