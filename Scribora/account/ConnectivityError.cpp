#include "Scribora/account/ConnectivityError.hpp"

#include "platform/foundation/URLError.hpp"

#include <algorithm>
#include <array>

namespace Scribora {

bool isConnectivityError(const std::exception& error) {
    using Code = platform::foundation::URLError::Code;
    static constexpr std::array kCodes{Code::timedOut,        Code::cannotFindHost,         Code::cannotConnectToHost,
                                       Code::notConnectedToInternet, Code::networkConnectionLost, Code::cancelled};
    const auto* urlError = dynamic_cast<const platform::foundation::URLError*>(&error);
    return urlError && std::find(kCodes.begin(), kCodes.end(), urlError->code()) != kCodes.end();
}

}  // namespace Scribora
