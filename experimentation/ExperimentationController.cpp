#include "experimentation/ExperimentationController.hpp"

#include "Scribora/settings-store/SettingsKeys.hpp"

#include "backend/networking/HTTPNetworking.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/runtime/Executor.hpp"

namespace SRExperimentation {

namespace foundation = platform::foundation;
namespace runtime = platform::runtime;
namespace json = foundation::json;

namespace {

// Stored dates count seconds from 2001-01-01T00:00:00Z.
constexpr double kReferenceDateOffset = 978307200.0;

std::shared_ptr<SRNetworking::Networking> clientFor(ExperimentsEndpoint::ServiceURL serviceURL) {
    auto url = foundation::URL::parse(ExperimentsEndpoint::rawValue(serviceURL));
    if (!url) url = foundation::URL::parse("https://invalid.invalid/");
    return std::make_shared<SRNetworking::HTTPNetworking>(*url);
}

foundation::PropertyValue dataValue(const std::string& text) {
    return foundation::PropertyValue(foundation::PropertyValue::Data(text.begin(), text.end()));
}

}  // namespace

ExperimentationController::ExperimentationController(std::shared_ptr<SRNetworking::Networking> networking,
                                                     foundation::UserDefaults userDefaults)
    : state_(userDefaults),
      userDefaults_(std::move(userDefaults)),
      networking_(networking ? std::move(networking) : clientFor(ExperimentsEndpoint::ServiceURL::production)) {}

ExperimentationController& ExperimentationController::shared() {
    static auto* controller = new ExperimentationController(nullptr, foundation::UserDefaults::standard());
    return *controller;
}

void ExperimentationController::setServiceURL(ExperimentsEndpoint::ServiceURL serviceURL) {
    serviceURL_ = serviceURL;
    networking_ = clientFor(serviceURL);
}

runtime::Task<void> ExperimentationController::fetchExperiments(
    std::optional<ExperimentsEndpoint::Authorization> authorization, SRBase::PlatformType platform) {
    co_await runtime::hopTo(runtime::Executor::main());
    log_.info("Fetching experiments for platform: %{public}s", std::string(SRBase::rawValue(platform)));

    if (auto cached = loadCachedExperiments()) {
        const auto lastFetch = loadLastFetchTime();
        // A time in the future counts as fresh.
        if (lastFetch && runtime::wallNow() - *lastFetch <= kCacheLifetime && !cached->empty()) {
            log_.info("Using cached experiments: %{public}ld", static_cast<long>(cached->size()));
            saveToCache(*cached);
            state_.setExperiments(*cached);
            state_.sendAssignment(assignmentPayload(*cached));
            co_return;
        }
    }

    ExperimentsEndpoint endpoint{platform, std::move(authorization), storedSessionID()};
    std::optional<SRNetworking::EndpointResult<ExperimentsEndpoint>> result;
    std::exception_ptr failure;
    auto networking = networking_;
    auto sending = networking->send(std::move(endpoint));
    try {
        result = co_await sending;
    } catch (...) {
        failure = std::current_exception();
    }
    co_await runtime::hopTo(runtime::Executor::main());
    if (failure) {
        std::string description = "unknown error";
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            description = error.what();
        } catch (...) {
        }
        log_.error("Failed to fetch experiments: %{public}@", description);
        std::rethrow_exception(failure);
    }

    auto& [response, headers] = *result;
    log_.info("Successfully fetched %{public}ld experiments", static_cast<long>(response.abExperimentsInfo.size()));
    saveToCache(response.abExperimentsInfo);
    state_.setExperiments(response.abExperimentsInfo);
    storeSessionID(headers);
    state_.sendAssignment(assignmentPayload(response.abExperimentsInfo));
}

void ExperimentationController::clearCache() {
    userDefaults_.removeObject(Scribora::StandardDefaultsKey::experimentsCache);
    userDefaults_.removeObject(Scribora::StandardDefaultsKey::experimentsLastFetchTime);
    userDefaults_.removeObject(Scribora::StandardDefaultsKey::experimentsEmittedExposures);
    log_.info("Experiment cache cleared");
}

std::optional<ExperimentsTable> ExperimentationController::loadCachedExperiments() {
    const auto data = userDefaults_.data(Scribora::StandardDefaultsKey::experimentsCache);
    if (!data) return std::nullopt;
    try {
        return json::decode<ExperimentsTable>(json::parse(std::string(data->begin(), data->end())));
    } catch (const std::exception& error) {
        log_.error("Failed to decode cached experiments: %{public}@", std::string(error.what()));
        userDefaults_.removeObject(Scribora::StandardDefaultsKey::experimentsCache);
        return std::nullopt;
    }
}

std::optional<runtime::WallTime> ExperimentationController::loadLastFetchTime() {
    const auto data = userDefaults_.data(Scribora::StandardDefaultsKey::experimentsLastFetchTime);
    if (!data) return std::nullopt;
    try {
        const auto seconds = json::decode<double>(json::parse(std::string(data->begin(), data->end())));
        const auto sinceEpoch = std::chrono::duration<double>(seconds + kReferenceDateOffset);
        return runtime::WallTime(std::chrono::duration_cast<runtime::WallTime::duration>(sinceEpoch));
    } catch (const std::exception& error) {
        log_.error("Failed to decode cached timestamp: %{public}@", std::string(error.what()));
        userDefaults_.removeObject(Scribora::StandardDefaultsKey::experimentsLastFetchTime);
        return std::nullopt;
    }
}

void ExperimentationController::saveToCache(const ExperimentsTable& experiments) {
    std::string table;
    std::string time;
    try {
        table = json::encode(experiments).dump();
        const auto seconds = std::chrono::duration<double>(runtime::wallNow().time_since_epoch()).count();
        time = json::Json(seconds - kReferenceDateOffset).dump();
    } catch (const std::exception& error) {
        log_.error("Failed to save experiments to cache: %{public}@", std::string(error.what()));
        return;
    }
    userDefaults_.set(Scribora::StandardDefaultsKey::experimentsCache, dataValue(table));
    userDefaults_.set(Scribora::StandardDefaultsKey::experimentsLastFetchTime, dataValue(time));
    log_.info("Saved %{public}ld experiments to cache", static_cast<long>(experiments.size()));
}

std::optional<std::int64_t> ExperimentationController::storedSessionID() const {
    const auto stored = userDefaults_.object(Scribora::StandardDefaultsKey::experimentsSessionID);
    if (!stored) return std::nullopt;
    if (const auto* integer = stored->integer()) return *integer;
    return std::nullopt;
}

void ExperimentationController::storeSessionID(const SRNetworking::HeaderFields& headers) {
    if (userDefaults_.object(Scribora::StandardDefaultsKey::experimentsSessionID)) return;
    // The field's name as the answer spelled it: exactly "Set-Cookie".
    for (const auto& [name, value] : headers) {
        if (name != "Set-Cookie") continue;
        if (const auto identifier = sessionID(value)) {
            userDefaults_.set(Scribora::StandardDefaultsKey::experimentsSessionID, foundation::PropertyValue(*identifier));
            log_.info("Stored session ID: %{private}ld", static_cast<long>(*identifier));
        }
    }
}

}  // namespace SRExperimentation
