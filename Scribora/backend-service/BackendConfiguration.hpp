#pragma once

#include "backend/networking/BackendHosts.hpp"

namespace Scribora {

// The backend hosts of this build: the environment's (see
// SRNetworking::BackendHosts::fromEnvironment) over the main bundle's Info
// entries "SRAPIBaseURL", "SRTamselBaseURL", "SRTamselExperimentBaseURL" and
// "SRGeoIpURL", over the built-in addresses. An entry that is neither an https
// address nor an http one to localhost or 127.0.0.1 is logged and left out.
SRNetworking::BackendHosts configuredBackendHosts();

// Installs them for the process; the start-up calls it before the first backend call.
void installBackendHosts();

}  // namespace Scribora
