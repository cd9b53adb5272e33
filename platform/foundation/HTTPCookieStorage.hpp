#pragma once

// The process's shared cookie storage. The URL session keeps no cookies, so
// it stays empty; web pages keep theirs in their website data store.

#include "platform/runtime/Clock.hpp"

#include <string>
#include <vector>

namespace platform::foundation {

struct HTTPCookie {
    std::string name;
    std::string value;
    std::string domain;
};

class HTTPCookieStorage {
public:
    static HTTPCookieStorage& shared();

    std::vector<HTTPCookie> cookies() const { return cookies_; }
    // Removes every cookie stored since `date` (all of them for the distant past).
    void removeCookies(runtime::WallTime since);

private:
    std::vector<HTTPCookie> cookies_;
};

}  // namespace platform::foundation
