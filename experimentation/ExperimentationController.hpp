#pragma once

// The experiments service's client: fetches the assignments, reuses them for
// up to an hour, carries the service's session identifier as a cookie, and
// answers an experiment's value. Main thread only, except the request itself.

#include "experimentation/ExperimentationState.hpp"

#include "platform/runtime/Task.hpp"

#include <memory>
#include <optional>

namespace SRExperimentation {

class ExperimentationController {
public:
    // Without a client, one on the production address.
    ExperimentationController(std::shared_ptr<SRNetworking::Networking> networking,
                              platform::foundation::UserDefaults userDefaults);
    virtual ~ExperimentationController() = default;

    // On the process's standard defaults, created on first use.
    static ExperimentationController& shared();

    ExperimentationState& state() { return state_; }
    ExperimentsEndpoint::ServiceURL serviceURL() const { return serviceURL_; }
    // Replaces the client with one on the new address.
    void setServiceURL(ExperimentsEndpoint::ServiceURL serviceURL);

    // Reuses a fresh cache or asks the service; publishes the assignments.
    // Throws the request's NetworkingError; state and cache stay as they were.
    platform::runtime::Task<void> fetchExperiments(std::optional<ExperimentsEndpoint::Authorization> authorization,
                                                   SRBase::PlatformType platform);

    template <ExperimentDefinition Definition>
    static typename Definition::Value value() {
        return shared().state().value<Definition>();
    }
    template <ExperimentDefinition Definition>
    static bool hasVariant() {
        return shared().state().hasVariant(Definition::key());
    }

    // Forgets the cache and the exposures; the session identifier stays.
    void clearCache();

    // How long cached assignments are reused.
    static constexpr auto kCacheLifetime = std::chrono::seconds(3600);

private:
    std::optional<ExperimentsTable> loadCachedExperiments();
    std::optional<platform::runtime::WallTime> loadLastFetchTime();
    void saveToCache(const ExperimentsTable& experiments);
    std::optional<std::int64_t> storedSessionID() const;
    void storeSessionID(const SRNetworking::HeaderFields& headers);

    ExperimentationState state_;
    ExperimentsEndpoint::ServiceURL serviceURL_ = ExperimentsEndpoint::ServiceURL::production;
    platform::foundation::UserDefaults userDefaults_;
    std::shared_ptr<SRNetworking::Networking> networking_;
    platform::foundation::Logger log_{"SRExperimentation", "Controller"};
};

}  // namespace SRExperimentation
