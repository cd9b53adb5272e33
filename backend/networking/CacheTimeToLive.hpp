#pragma once

namespace SRNetworking {

// How long a cached backend answer stays fresh; 0 or less caches nothing.
struct CacheTimeToLive {
    double seconds = 0;

    static const CacheTimeToLive none;

    friend bool operator==(const CacheTimeToLive&, const CacheTimeToLive&) = default;
};

inline constexpr CacheTimeToLive CacheTimeToLive::none{0};

}  // namespace SRNetworking
