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
    void SetUp() override {
        authority = std::make_unique<test_support::TestCertificateAuthority>();
        server = std::make_unique<test_support::LoopbackServer>(*authority);
        platform::web::WebView::setTrustedCertificateAuthorities(authority->certificatePEM());
        host = std::make_unique<test_support::ScopedEnvironment>("SCRIBORA_WEB_HOST",
                                                                 "127.0.0.1:" + std::to_string(server->port()));
        resetEditorWebHost();
    }
    void TearDown() override {
        platform::web::WebView::setTrustedCertificateAuthorities(std::nullopt);
        server.reset();
    }

    std::unique_ptr<test_support::TestCertificateAuthority> authority;
    std::unique_ptr<test_support::LoopbackServer> server;
    std::unique_ptr<test_support::ScopedEnvironment> host;
};

EditorWebHostEnvironment* const editorWebHostEnvironment =
    static_cast<EditorWebHostEnvironment*>(::testing::AddGlobalTestEnvironment(new EditorWebHostEnvironment));

}  // namespace

test_support::LoopbackServer& editorWebHost() { return *editorWebHostEnvironment->server; }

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
    server.respond("GET", "/webextension/login", test_support::ScriptedResponse::redirect("/editor"));
}

}  // namespace Scribora::testing
