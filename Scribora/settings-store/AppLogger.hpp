#pragma once

#include "platform/foundation/Logger.hpp"

#include <string>

namespace Scribora {

// The main bundle's identifier: the subsystem of the application's own log lines.
std::string mainBundleIdentifier();

// A logger of the main module: the main bundle's identifier as subsystem.
platform::foundation::Logger appLogger(std::string category);

}  // namespace Scribora
