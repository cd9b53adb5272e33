/*
 * Supplies a scene with an empty view, as AppDelegate drives everything visible.
 */
#include "Scribora_Uninstall_Helper/UninstallHelperApp.hpp"

namespace Scribora_Uninstall_Helper {

platform::appkit::WindowGroupScene UninstallHelperApp::body() const { return {platform::ui::EmptyView()}; }

}  // namespace Scribora_Uninstall_Helper
