// The smart reply's tests read the application's string table and assets
// (card and teaser texts) as the running application does.

#include "platform/foundation/Bundle.hpp"

#include <gtest/gtest.h>

namespace {

class MailReplyEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        platform::foundation::Bundle::setMain(platform::foundation::Bundle::open(SCRIBORA_APP_RESOURCES));
    }
    void TearDown() override { platform::foundation::Bundle::setMain(std::nullopt); }
};

[[maybe_unused]] ::testing::Environment* const mailReplyEnvironment =
    ::testing::AddGlobalTestEnvironment(new MailReplyEnvironment);

}  // namespace
