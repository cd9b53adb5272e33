#pragma once

#include "platform/foundation/ProcessRunner.hpp"

#include <string>

namespace Scribora {

// The detached start of the installed copy: nohup runs a shell that waits a
// second, so that this process has ended, and then opens the bundle. The
// path reaches the shell as a positional argument and is quoted there, never
// part of the command's text.
platform::foundation::ProcessLaunch relaunchCommand(const std::string& bundlePath);

}  // namespace Scribora
