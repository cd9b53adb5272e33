/*
 * Keeps one cookie list for the process, created on the first call to shared().
 */
#include "platform/foundation/HTTPCookieStorage.hpp"

namespace platform::foundation {

HTTPCookieStorage& HTTPCookieStorage::shared() {
    static HTTPCookieStorage storage;
    return storage;
}

void HTTPCookieStorage::removeCookies(runtime::WallTime) { cookies_.clear(); }

}  // namespace platform::foundation
