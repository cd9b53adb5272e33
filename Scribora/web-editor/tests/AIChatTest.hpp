#pragma once

// The chat's view controller against the chat page fixture, served by the
// loopback https web host as the chat application ("localhost"), on the
// virtual clock, with a recording tracker and a recording workspace.

#include "Scribora/web-editor/AIChatViewController.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/system/RecordingTracker.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform::web {
class WebView;
}

namespace Scribora::testing {

class AIChatTest : public ::testing::Test {
protected:
    AIChatTest();
    ~AIChatTest() override;

    // The fixture page; `answer` is what it answers a real token with
    // ("authenticated", "failed" or "none").
    static std::string chatPage(const std::string& answer = "authenticated");
    static void serveChatPage(const std::string& html);
    static std::string chatPath(const std::string& pathAndQuery);
    static std::size_t chatPageLoads();

    // Builds the view (which loads the chat) and waits for the page.
    void start();
    void waitForPage();
    // In the chat's web view, or in `webView`.
    std::string evaluate(const std::string& script, platform::web::WebView* webView = nullptr);
    // The names and metadata of the "appEvent"s the page got, one text each.
    std::vector<std::string> pageEvents();
    std::vector<std::string> pageEvents(platform::web::WebView& webView);
    bool webViewShown() const;
    std::size_t lines(const std::string& containing) const;
    std::vector<std::string> reportMessages() const;
    void advance(platform::runtime::Duration duration);

    platform::runtime::TestLoop loop;
    test_support::TemporaryHome home;
    test_support::ScopedTracker tracker;
    platform::foundation::LogCapture logs;
    std::vector<std::string> opened;
    std::shared_ptr<AIChatViewController> controller;
};

}  // namespace Scribora::testing
