// The selection tools' tests read the application's string table (tool
// titles) as the running application does.

#include "platform/foundation/Bundle.hpp"

#include <gtest/gtest.h>

namespace {

class SelectionToolsApplicationStrings : public ::testing::Environment {
public:
    void SetUp() override {
        platform::foundation::Bundle::setMain(platform::foundation::Bundle::open(SCRIBORA_APP_SHELL_RESOURCES));
    }
    void TearDown() override { platform::foundation::Bundle::setMain(std::nullopt); }
};

[[maybe_unused]] ::testing::Environment* const selectionToolsEnvironment =
    ::testing::AddGlobalTestEnvironment(new SelectionToolsApplicationStrings);

}  // namespace
