#include "Scribora/installation/RelaunchCommand.hpp"

#include "platform/services/SystemTools.hpp"

namespace Scribora {

platform::foundation::ProcessLaunch relaunchCommand(const std::string& bundlePath) {
    const auto open = platform::services::systemToolPath("/usr/bin/open").string();
    return {platform::services::systemToolPath("/usr/bin/nohup"),
            {"/bin/sh", "-c", "sleep 1; exec \"$1\" \"$2\"", "sh", open, bundlePath}};
}

}  // namespace Scribora
