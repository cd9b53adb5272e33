#pragma once

#include <string>

namespace Scribora {

// Facts about the running operating system, each read once.
bool isMacOS13OrLater();
bool isMacOS14OrLater();
// The human-readable version text, with the build.
const std::string& operatingSystemVersionText();

}  // namespace Scribora
