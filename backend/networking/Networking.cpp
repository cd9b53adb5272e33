/*
 * Gives both makeURLRequest paths, ready JSON and self-encoding records, one common error for
 * parameters that cannot be encoded.
 */
#include "backend/networking/Networking.hpp"

namespace SRNetworking {

NetworkingError Networking::encodingFailure(std::exception_ptr cause) {
    return NetworkingError(NetworkingError::Category::encodingFailed, std::move(cause), std::nullopt,
                           "Encoding request parameters failed");
}

}  // namespace SRNetworking
