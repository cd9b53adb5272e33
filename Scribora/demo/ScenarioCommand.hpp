#pragma once

// The executable's scenario mode:
//
//   Scribora --scenario FILE [--out DIR] [--scale N]
//
// Launches the application on the simulated desktop and the virtual clock,
// plays the scenario, prints each step and what the application did, and
// writes a picture of the whole screen after each step into DIR (default
// "scenario-output"). Every run starts on a fresh home, DIR/home, so the
// user's own settings are never touched; nothing leaves the machine.

#include <string>
#include <vector>

namespace Scribora {

// Whether the arguments ask for a scenario.
bool isScenarioCommand(const std::vector<std::string>& arguments);
// Runs it; the process's exit status (2 for a usage error).
int runScenarioCommand(const std::vector<std::string>& arguments);

}  // namespace Scribora
