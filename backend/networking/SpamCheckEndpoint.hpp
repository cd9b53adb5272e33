#pragma once

#include "backend/networking/Networking.hpp"

#include <string>

namespace SRNetworking {

// The spam check the client runs after a 408 answer: a GET without body.
struct SpamCheckEndpoint {
    using Response = EmptyResponse;

    std::string path;
    SRBase::PlatformType platform;

    platform::foundation::URLRequest urlRequest(const Networking& client) const;
};

}  // namespace SRNetworking
