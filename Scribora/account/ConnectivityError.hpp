#pragma once

#include <exception>

namespace Scribora {

// Whether `error` is a URL-loading error of a connection that could not be
// had or was given up: timed out, cannot find host, cannot connect to host,
// not connected to the internet, network connection lost, or cancelled.
bool isConnectivityError(const std::exception& error);

}  // namespace Scribora
