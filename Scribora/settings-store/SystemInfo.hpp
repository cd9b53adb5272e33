#pragma once

#include <string>

namespace Scribora {

// Facts about the running operating system. The version checks read the
// system's version at each use; the text is read once.
bool isMacOS13OrLater();
bool isMacOS14OrLater();
// The human-readable version text, with the build.
const std::string& operatingSystemVersionText();

}  // namespace Scribora
