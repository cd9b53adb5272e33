// The uninstall helper, started by launchd when a watched path of the main
// application changes.

#include "Scribora_Uninstall_Helper/HelperServices.hpp"
#include "Scribora_Uninstall_Helper/UninstallHelperApp.hpp"
#include "platform/appkit/HelperApplicationMain.hpp"

int main() {
    return platform::appkit::helperApplicationMain<Scribora_Uninstall_Helper::UninstallHelperApp>(
        Scribora_Uninstall_Helper::installHelperTracker);
}
