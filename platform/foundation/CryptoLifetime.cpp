#include "platform/foundation/CryptoLifetime.hpp"

#include <openssl/crypto.h>

namespace platform::foundation {

void keepCryptoLibraryUntilExit() {
    // Only the first initialisation decides whether the library cleans up at
    // exit, so this must run ahead of any other use.
    static const bool initialised = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) == 1;
    (void)initialised;
}

}  // namespace platform::foundation
