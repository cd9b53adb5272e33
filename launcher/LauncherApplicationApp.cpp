/*
 * Gives the login item's window group nothing but an empty view.
 */
#include "launcher/LauncherApplicationApp.hpp"

namespace ScriboraLauncher {

platform::appkit::WindowGroupScene LauncherApplicationApp::body() const { return {platform::ui::EmptyView()}; }

}  // namespace ScriboraLauncher
