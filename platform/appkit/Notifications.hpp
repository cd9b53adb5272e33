#pragma once

// The names of the notifications this layer posts. Window notifications go
// to the default centre with the Window* as object; application ones with
// the Application; workspace ones to the workspace's own centre with the
// RunningApplication (a shared_ptr) under kWorkspaceApplicationKey.

#include <string>

namespace platform::appkit::notifications {

inline const std::string kWindowDidBecomeKey = "NSWindowDidBecomeKeyNotification";
inline const std::string kWindowDidResignKey = "NSWindowDidResignKeyNotification";
inline const std::string kWindowDidBecomeMain = "NSWindowDidBecomeMainNotification";
inline const std::string kWindowDidResignMain = "NSWindowDidResignMainNotification";
inline const std::string kWindowWillClose = "NSWindowWillCloseNotification";
inline const std::string kWindowDidMove = "NSWindowDidMoveNotification";
inline const std::string kWindowDidResize = "NSWindowDidResizeNotification";

inline const std::string kApplicationDidBecomeActive = "NSApplicationDidBecomeActiveNotification";
inline const std::string kApplicationDidResignActive = "NSApplicationDidResignActiveNotification";
inline const std::string kApplicationWillTerminate = "NSApplicationWillTerminateNotification";
inline const std::string kApplicationDidChangeScreenParameters = "NSApplicationDidChangeScreenParametersNotification";

inline const std::string kWorkspaceDidActivateApplication = "NSWorkspaceDidActivateApplicationNotification";
inline const std::string kWorkspaceDidDeactivateApplication = "NSWorkspaceDidDeactivateApplicationNotification";
inline const std::string kWorkspaceDidLaunchApplication = "NSWorkspaceDidLaunchApplicationNotification";
inline const std::string kWorkspaceDidTerminateApplication = "NSWorkspaceDidTerminateApplicationNotification";
inline const std::string kWorkspaceDidHideApplication = "NSWorkspaceDidHideApplicationNotification";
inline const std::string kWorkspaceDidUnhideApplication = "NSWorkspaceDidUnhideApplicationNotification";
// Posted before a log-out or shut-down asks the applications to quit.
inline const std::string kWorkspaceWillPowerOff = "NSWorkspaceWillPowerOffNotification";
inline const std::string kWorkspaceApplicationKey = "NSWorkspaceApplicationKey";

}  // namespace platform::appkit::notifications
