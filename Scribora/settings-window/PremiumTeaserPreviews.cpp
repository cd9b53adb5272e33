// The premium teaser with each pair of texts, signed out beside signed in,
// and the upgrade footer.

#include "Scribora/account/ObservableAccountStatus.hpp"
#include "Scribora/settings-window/PremiumTeaserView.hpp"
#include "platform/ui/Preview.hpp"

namespace Scribora {
namespace {

namespace ui = platform::ui;

constexpr double kPremiumTeaserPreviewWidth = 300;

ObservableAccountStatus& premiumTeaserPreviewAccount(bool signedIn) {
    static ObservableAccountStatus signedOutAccount, signedInAccount;
    signedInAccount.isLoggedIn = true;
    return signedIn ? signedInAccount : signedOutAccount;
}

ui::View premiumTeaserPreview(const char* modeID) {
    const auto mode = modeID ? ParaphrasingMode::withID(modeID) : std::nullopt;
    ui::ViewList columns;
    for (const bool signedIn : {false, true}) {
        columns.push_back(PremiumTeaserView{mode, premiumTeaserPreviewAccount(signedIn)}
                              .body()
                              .frame(kPremiumTeaserPreviewWidth, std::nullopt)
                              .background(ui::Color::asset("color-bgnd-default")));
    }
    return ui::HStack(ui::VerticalAlignment::top, 1, columns).background(ui::Color::asset("color-border-subtle"));
}

ui::Preview premiumTeaserModePreview(const char* name, const char* modeID) {
    return {std::string("premium.teaser.") + name, [modeID] { return premiumTeaserPreview(modeID); }};
}

const ui::PreviewRegistration kPremiumTeaserPreviews[] = {
    ui::PreviewRegistration(premiumTeaserModePreview("formal", "formality")),
    ui::PreviewRegistration(premiumTeaserModePreview("short", "shortened")),
    ui::PreviewRegistration(premiumTeaserModePreview("simple", "simplicity")),
    ui::PreviewRegistration(premiumTeaserModePreview("creative", "creative")),
    ui::PreviewRegistration(premiumTeaserModePreview("expanded", "expanded")),
    ui::PreviewRegistration(premiumTeaserModePreview("academic", "academic")),
    ui::PreviewRegistration(premiumTeaserModePreview("natural", "natural")),
    ui::PreviewRegistration(premiumTeaserModePreview("fluent", "paraphrase")),
    ui::PreviewRegistration(premiumTeaserModePreview("default", nullptr)),
    ui::PreviewRegistration({"premium.footer", [] {
        return UpgradeToPremiumFooter{}.body().padding(12).background(ui::Color::asset("color-bgnd-default"));
    }}),
};

}  // namespace
}  // namespace Scribora
