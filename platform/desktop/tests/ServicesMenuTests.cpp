// The Services menu of a simulated application hands its selection to this
// application's Services provider.
#include "platform/appkit/Application.hpp"
#include "platform/appkit/Pasteboard.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/desktop/ServicesMenu.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/TemporaryDirectory.hpp"
#include "testing/TestBundle.hpp"

#include <gmock/gmock.h>

namespace platform::desktop {
namespace {

using foundation::PropertyValue;

// Records what each service call finds on the pasteboard, with an empty optional for no string.
// The returned method captures this object, so the provider must outlive any call of it.
struct TextTaker : appkit::ServicesProvider {
    std::vector<std::optional<std::string>> taken;
    appkit::ServiceMethod serviceMethod(const std::string& message) override {
        if (message != "takeText") return {};
        return [this](appkit::Pasteboard& pasteboard, const std::string&, std::string&) {
            taken.push_back(pasteboard.string());
        };
    }
};

// Three names must agree: the menu title "Take" is what the test requests, the message "takeText"
// is what the provider answers to, and the bundle's NSServices entry ties the two together.
class ServicesMenuTest : public ::testing::Test {
protected:
    ServicesMenuTest() {
        appkit::Application::shared().resetForTesting();
        const PropertyValue::Dictionary entry{
            {"NSMenuItem", PropertyValue(PropertyValue::Dictionary{{"default", PropertyValue(std::string("Take"))}})},
            {"NSMessage", PropertyValue(std::string("takeText"))}};
        foundation::Bundle::setMain(test_support::makeBundle(
            folder.path() / "Taker.app", {{"NSServices", PropertyValue(PropertyValue::Array{PropertyValue(entry)})}}));
        appkit::Application::shared().setServicesProvider(&provider);
        pid = loadFixture(desktop, nlohmann::json{
            {"bundleIdentifier", "com.example.editor"},
            {"windows", {{{"frame", {0, 0, 400, 300}},
                          {"children", {{{"id", "field"}, {"role", "AXTextArea"}, {"value", "héllo wörld"},
                                         {"selectedRange", {6, 5}}, {"focused", true}}}}}}}});
    }
    // The body runs before the members are destroyed, so the shared application is reset while the
    // provider it was given still exists, and the main bundle is unset before its folder goes.
    ~ServicesMenuTest() override {
        appkit::Application::shared().resetForTesting();
        foundation::Bundle::setMain(std::nullopt);
    }

    test_support::TemporaryDirectory folder;
    runtime::TestLoop loop;
    Desktop desktop;
    TextTaker provider;
    ProcessId pid = 0;
};

// The range {6, 5} counts UTF-16 units, in which "é" is one, and gives "wörld"; the provider
// receives it as UTF-8. With a bare caret the service is still performed, but the provider finds
// no string. A title that no entry declares is not performed.
TEST_F(ServicesMenuTest, TheSelectionGoesToTheProviderAsPlainText) {
    EXPECT_TRUE(requestService(desktop, "Take").performed);
    desktop.setSelectedRange(*desktop.find(pid, "field"), {3, 0});
    EXPECT_TRUE(requestService(desktop, "Take").performed);
    EXPECT_THAT(provider.taken, ::testing::ElementsAre(std::optional<std::string>("wörld"), std::nullopt));
    EXPECT_FALSE(requestService(desktop, "Other").performed);
}

}  // namespace
}  // namespace platform::desktop
