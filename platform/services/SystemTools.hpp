#pragma once

#include <filesystem>
#include <string_view>

namespace platform::services {

// The machine's command-line tools by the paths the system names them
// ("/usr/bin/hdiutil"). The disk-image, attribute, launchd and open tools are
// this build's own (build/<preset>/system/bin, or the folder in
// $SCRIBORA_SYSTEM_TOOLS); any other path, such as nohup or sh, is the
// machine's own and comes back unchanged.
std::filesystem::path systemToolPath(std::string_view machinePath);

// Where the software-update framework's installer lies on the machine.
inline constexpr std::string_view kUpdateInstallerPath = "/usr/libexec/scribora/update-installer";

}  // namespace platform::services
