/*
 * Decides what a call reports for a rejected status and how long a rate-limited one waits. The
 * functions are stateless; the wait is computed from header text that is checked first, then
 * converted and limited.
 */
#include "backend/networking/StatusHandling.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace SRNetworking {

namespace {

// A sign, digits with at most one decimal point, and an optional exponent;
// nothing else, not even spaces.
bool isDecimalNumber(std::string_view text) {
    std::size_t index = 0;
    // Moves the shared index past a run of digits and returns its length. Adding both runs lets
    // "5." and ".5" pass while "." fails.
    auto digits = [&] {
        const std::size_t start = index;
        while (index < text.size() && std::isdigit(static_cast<unsigned char>(text[index]))) ++index;
        return index - start;
    };
    if (index < text.size() && (text[index] == '+' || text[index] == '-')) ++index;
    std::size_t mantissa = digits();
    if (index < text.size() && text[index] == '.') {
        ++index;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (index < text.size() && (text[index] == 'e' || text[index] == 'E')) {
        ++index;
        if (index < text.size() && (text[index] == '+' || text[index] == '-')) ++index;
        if (digits() == 0) return false;
    }
    // Anything left over rejects the text, such as the "s" in "5s".
    return index == text.size();
}

}  // namespace

std::optional<std::string> statusFailureMessage(int status) {
    switch (status) {
    case 401:
    case 403:
    case 720: return "Auth failed";
    case 404: return "Resource not found";
    case 408:
    case 429: return std::nullopt;
    case 712: return "Custom error code";
    default: return "Unexpected code";
    }
}

std::string exhaustedRepeatMessage(int status) { return status == 408 ? "Request timeout" : "Too many requests"; }

platform::runtime::Duration retryAfterDelay(const std::optional<std::string>& retryAfter) {
    double seconds = 1;
    // strtod alone would also take leading spaces, hex, "inf" or just the start of "12abc", hence
    // the check before it.
    if (retryAfter && isDecimalNumber(*retryAfter)) seconds = std::strtod(retryAfter->c_str(), nullptr);
    if (std::isnan(seconds)) seconds = 1;
    // Limiting must precede the integer cast, which is undefined for values out of range. "1e999"
    // becomes infinity and then 60, "-3" becomes 0, and "2.5" ends as 2500000000.
    seconds = std::clamp(seconds, 0.0, kLongestRetryAfterSeconds);
    return platform::runtime::Duration(static_cast<platform::runtime::Duration::rep>(seconds * 1'000'000'000.0));
}

}  // namespace SRNetworking
