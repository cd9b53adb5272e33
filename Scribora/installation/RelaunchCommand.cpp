#include "Scribora/installation/RelaunchCommand.hpp"

#include "platform/services/SystemTools.hpp"

namespace Scribora {

platform::foundation::ProcessLaunch relaunchCommand(const std::string& bundlePath, int delaySeconds) {
    const auto open = platform::services::systemToolPath("/usr/bin/open").string();
    return {platform::services::systemToolPath("/usr/bin/nohup"),
            {"/bin/sh", "-c", "sleep " + std::to_string(delaySeconds) + "; exec \"$1\" \"$2\"", "sh", open, bundlePath}};
}

}  // namespace Scribora
