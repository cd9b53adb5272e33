// The checker's tests read the application's string table (titles, error
// messages) as the running application does.

#include "platform/foundation/Bundle.hpp"

#include <gtest/gtest.h>

namespace {

class ApplicationStrings : public ::testing::Environment {
public:
    void SetUp() override {
        platform::foundation::Bundle::setMain(platform::foundation::Bundle::open(SCRIBORA_APP_SHELL_RESOURCES));
    }
    void TearDown() override { platform::foundation::Bundle::setMain(std::nullopt); }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ApplicationStrings);

}  // namespace
