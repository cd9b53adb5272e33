#pragma once

#include "platform/foundation/ProcessRunner.hpp"

#include <string>

namespace Scribora {

// The detached start of a bundle: nohup runs a shell that waits
// `delaySeconds`, so that this process has ended, and then opens it. The
// path reaches the shell as a positional argument and is quoted there, never
// part of the command's text.
platform::foundation::ProcessLaunch relaunchCommand(const std::string& bundlePath, int delaySeconds = 1);

}  // namespace Scribora
