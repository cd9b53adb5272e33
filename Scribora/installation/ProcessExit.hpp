#pragma once

namespace Scribora {

// Ends the process at once with `status`, after flushing output: nothing of
// the ordinary termination runs.
[[noreturn]] void exitProcessNow(int status);

}  // namespace Scribora
