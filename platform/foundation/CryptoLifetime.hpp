#pragma once

namespace platform::foundation {

// Keeps the crypto library's state until the process has ended. By default
// it frees its locks and tables at exit, while worker threads may still draw
// random bytes or finish a TLS transfer, which then crash the quitting
// process. Call before every first use of the library; later calls cost a
// load.
void keepCryptoLibraryUntilExit();

}  // namespace platform::foundation
