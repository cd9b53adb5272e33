/*
 * Runs one https server on loopback for all tests of the process and scripts its replies. A global
 * test environment starts it before the first test, points the web view and the environment
 * variables at it, and stops it after the last. Tests reach it through editorWebHost() and restore
 * its standard replies with resetEditorWebHost().
 */
#include "Scribora/web-editor/tests/EditorWebHost.hpp"

#include "platform/web/WebView.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/ScopedEnvironment.hpp"
#include "testing/TestCertificateAuthority.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace Scribora::testing {
namespace {

test_support::ScriptedResponse editorWebPage(std::string html) {
    return test_support::ScriptedResponse{200, {{"Content-Type", "text/html; charset=utf-8"}}, std::move(html)};
}

class EditorWebHostEnvironment final : public ::testing::Environment {
public:
    // The order matters: the server needs the authority for its certificate, the addresses need
    // the port the server got, and the reset needs a running server.
    void SetUp() override {
        authority = std::make_unique<test_support::TestCertificateAuthority>();
        server = std::make_unique<test_support::LoopbackServer>(*authority);
        platform::web::WebView::setTrustedCertificateAuthorities(authority->certificatePEM());
        host = std::make_unique<test_support::ScopedEnvironment>("SCRIBORA_WEB_HOST",
                                                                 "127.0.0.1:" + std::to_string(server->port()));
        // The chat application on the same server under another host name,
        // with the web host as the one host the chat may pass through.
        chatAddress = std::make_unique<test_support::ScopedEnvironment>(
            "SCRIBORA_CHAT_ADDRESS", "https://localhost:" + std::to_string(server->port()));
        chatRedirectHosts = std::make_unique<test_support::ScopedEnvironment>("SCRIBORA_CHAT_REDIRECT_HOSTS", "127.0.0.1");
        chatBlockedFragments = std::make_unique<test_support::ScopedEnvironment>(
            "SCRIBORA_CHAT_BLOCKED_FRAGMENTS", "consent.example.test,tagmanager.example.test");
        resetEditorWebHost();
    }
    void TearDown() override {
        platform::web::WebView::setTrustedCertificateAuthorities(std::nullopt);
        server.reset();
    }

    std::unique_ptr<test_support::TestCertificateAuthority> authority;
    std::unique_ptr<test_support::LoopbackServer> server;
    std::unique_ptr<test_support::ScopedEnvironment> host;
    std::unique_ptr<test_support::ScopedEnvironment> chatAddress;
    std::unique_ptr<test_support::ScopedEnvironment> chatRedirectHosts;
    std::unique_ptr<test_support::ScopedEnvironment> chatBlockedFragments;
};

// Registered during static initialisation, before the tests run. GoogleTest owns and deletes the
// object, so this pointer must not be deleted.
EditorWebHostEnvironment* const editorWebHostEnvironment =
    static_cast<EditorWebHostEnvironment*>(::testing::AddGlobalTestEnvironment(new EditorWebHostEnvironment));

}  // namespace

// Valid only between SetUp and TearDown, since the server does not exist outside them. Do not call
// it from a static initialiser.
test_support::LoopbackServer& editorWebHost() { return *editorWebHostEnvironment->server; }

// The file is read on the first call and kept for the run. A file that cannot be opened gives an
// empty page.
const std::string& editorPageHTML() {
    static const std::string html = [] {
        std::ifstream file(std::string(SCRIBORA_WEB_FIXTURES) + "/editor.html");
        return std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }();
    return html;
}

void resetEditorWebHost() {
    auto& server = editorWebHost();
    server.respond("GET", "/editor", editorWebPage(editorPageHTML()));
    server.respond("GET", "/user-login", editorWebPage("<p>Please sign in.</p>"));
    // The redirect makes a successful automatic login end on /editor, so one sign-in leaves a
    // request for each of the two paths.
    server.respond("GET", "/webextension/login", test_support::ScriptedResponse::redirect("/editor"));
}

}  // namespace Scribora::testing
