#pragma once

// The alert the application's own quit buttons show: keep running, give
// feedback, or quit.

#include "platform/appkit/Alert.hpp"

namespace Scribora {

enum class QuitConfirmationAnswer { keepRunning, feedback, quit };

platform::appkit::Alert makeQuitConfirmationAlert();
// Every answer but the first two buttons quits.
QuitConfirmationAnswer quitConfirmationAnswer(platform::appkit::ModalResponse response);

}  // namespace Scribora
