#pragma once

namespace platform::foundation {

// Keeps the crypto library's state until the process has ended. By default
// it frees its locks and tables at exit, while worker threads may still draw
// random bytes or finish a TLS transfer, which then crash the quitting
// process. Call before every first use of the library; later calls cost a
// load. It holds only where no other library set the crypto library up
// first: a process that links one which does (the application does) ends
// without running the exit handlers.
void keepCryptoLibraryUntilExit();

}  // namespace platform::foundation
