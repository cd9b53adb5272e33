// The smart reply's tests read the application's string table and assets
// (card and teaser texts) as the running application does.

#include "Scribora/app-shell/AssetSymbols.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/ui/Assets.hpp"
#include "platform/ui/View.hpp"

#include <gtest/gtest.h>

namespace {

class MailReplyEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        platform::foundation::Bundle::setMain(platform::foundation::Bundle::open(SCRIBORA_APP_RESOURCES));
        Scribora::installAssetCatalogue();
        Scribora::installLocalizedStringsInViewLayer();
    }
    void TearDown() override {
        platform::ui::setLocalizedStringResolver(nullptr);
        platform::ui::setAssetImageResolver(nullptr);
        platform::foundation::Bundle::setMain(std::nullopt);
    }
};

[[maybe_unused]] ::testing::Environment* const mailReplyEnvironment =
    ::testing::AddGlobalTestEnvironment(new MailReplyEnvironment);

}  // namespace
