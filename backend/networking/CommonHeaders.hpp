#pragma once

// The header names and fixed values every backend request draws from.

namespace SRNetworking::CommonHeaders {

inline constexpr const char* platformType = "platform-type";
inline constexpr const char* product = "sr-product";
inline constexpr const char* userIDToken = "useridtoken";
inline constexpr const char* premium = "premium";
inline constexpr const char* contentType = "Content-Type";
inline constexpr const char* accept = "Accept";

// The product this client names itself as in `sr-product`.
inline constexpr const char* productValue = "ZUREZARUVAV";
inline constexpr const char* jsonContentType = "application/json";
// What the spam check announces; the backend expects it under Content-Type.
inline constexpr const char* lenientContentType = "application/json, text/plain, */*";

}  // namespace SRNetworking::CommonHeaders
