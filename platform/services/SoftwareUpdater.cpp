#include "platform/services/SoftwareUpdater.hpp"

namespace platform::services {

// The feed reader, download and installer are not in this build: without a
// feed the application runs without an updater.
std::unique_ptr<SoftwareUpdater> makeStandardUpdaterController(UpdaterDelegate&, UserDriverDelegate&) {
    return nullptr;
}

}  // namespace platform::services
