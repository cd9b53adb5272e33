#pragma once

// The product's web site for the editor's tests: one https server on
// loopback for the whole run (the web host is read once per process), with
// the editor page fixture under "/editor" and a login page under "/user-login".
// The chat application is the same server as "localhost".

#include <string>

namespace test_support {
class LoopbackServer;
}

namespace Scribora::testing {

test_support::LoopbackServer& editorWebHost();
// The editor page fixture's HTML.
const std::string& editorPageHTML();
// Serves the two pages again as at the start (tests re-script them).
void resetEditorWebHost();

}  // namespace Scribora::testing
