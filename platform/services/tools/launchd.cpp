// launchd: the root's runner of the jobs that launchctl loaded (started by
// launchctl load when none runs).

#include "platform/services/LaunchdRunner.hpp"

int main() { return platform::services::runLaunchdRunner(); }
