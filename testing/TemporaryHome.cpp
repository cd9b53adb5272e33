#include "testing/TemporaryHome.hpp"

#include "platform/services/Launchd.hpp"

namespace test_support {

TemporaryHome::TemporaryHome() : directory_("scribora-home"), environment_("SCRIBORA_HOME", directory_.path().string()) {}

// The runner would otherwise watch the removal and start jobs in it.
TemporaryHome::~TemporaryHome() { (void)platform::services::endLaunchdRunner(); }

}  // namespace test_support
