#pragma once

// The experiments service's one request: which variant of each running
// experiment the user is assigned to.

#include "backend/networking/Networking.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace SRExperimentation {

struct ExperimentInfo {
    std::optional<std::string> fallBack;
    // None: the user is not in the experiment.
    std::optional<std::string> variant;
    std::optional<bool> live;

    // The variant, else the fall-back.
    std::optional<std::string> effectiveVariant() const { return variant ? variant : fallBack; }

    static ExperimentInfo fromJson(const platform::foundation::json::Json& json);
    platform::foundation::json::Json toJson() const;
    bool operator==(const ExperimentInfo&) const = default;
};

// Experiment identifier to its entry.
using ExperimentsTable = std::map<std::string, ExperimentInfo>;

struct ExperimentsEndpoint {
    // Where the service lives: the web site, or the QA site.
    enum class ServiceURL { production, debug };
    static std::string rawValue(ServiceURL serviceURL);
    // production or debug for exactly their raw values.
    static std::optional<ServiceURL> serviceURL(std::string_view rawValue);

    struct Authorization {
        enum class Kind { userId, deviceId, email };
        Kind kind;
        std::string value;
    };

    struct Response {
        ExperimentsTable abExperimentsInfo;
        static Response fromJson(const platform::foundation::json::Json& json);
        platform::foundation::json::Json toJson() const;
    };

    SRBase::PlatformType platform = SRBase::PlatformType::macOS;
    std::optional<Authorization> authorization;
    std::optional<std::int64_t> sessionId;

    platform::foundation::URLRequest urlRequest(const SRNetworking::Networking& client) const;
};

// The "abIDV2" cookie's identifier in a "Set-Cookie" value of one or more
// cookies separated by ","; none when no such cookie holds a decimal number.
std::optional<std::int64_t> sessionID(std::string_view setCookie);

}  // namespace SRExperimentation
