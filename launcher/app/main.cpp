// The login item: started at login, opens the main application when wanted
// and ends once it has started.

#include "launcher/LauncherApplicationApp.hpp"
#include "platform/appkit/HelperApplicationMain.hpp"

int main() { return platform::appkit::helperApplicationMain<ScriboraLauncher::LauncherApplicationApp>(); }
