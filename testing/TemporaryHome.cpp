#include "testing/TemporaryHome.hpp"

namespace test_support {

TemporaryHome::TemporaryHome() : directory_("scribora-home"), environment_("SCRIBORA_HOME", directory_.path().string()) {}

}  // namespace test_support
