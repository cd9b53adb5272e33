#include "accessibility-extensions/AttributeRead.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"
#include "accessibility-extensions/tests/SimulatedDesktop.hpp"

namespace AccessibilityExtensions {
namespace {

using namespace AccessibilityExtensions::test;
using platform::accessibility::AXError;
using platform::desktop::Fault;
using platform::desktop::FaultKind;

class AttributeReadTest : public SimulatedDesktopTest {
protected:
    NodeId field = add(window, u"AXTextField", {{"AXValue", u"text"}, {"AXIdentifier", u"first  second"}});
};

TEST_F(AttributeReadTest, FailedReadsLogOnlyWhatIsUnexpected) {
    struct Case {
        const char* name;
        Fault fault;
        const char* line;  // nullptr: silent
    };
    const Case cases[] = {
        {"no value", {FaultKind::noValue, std::nullopt}, nullptr},
        {"unsupported", {FaultKind::unsupported, std::nullopt}, nullptr},
        {"cannot complete", {FaultKind::cannotComplete, std::nullopt},
         "❌ getAttribute 'AXValue' failed: Error Domain=ApplicationServices.AXError Code=-25204"},
        {"invalid element", {FaultKind::invalidElement, std::nullopt}, "❌ getAttribute 'AXValue' failed: "},
        {"wrong type", {FaultKind::wrongType, AttributeValue(std::int64_t{3})},
         "❌ getAttribute 'AXValue' > could not cast to String.Type"},
        {"success without value", {FaultKind::wrongType, AttributeValue()},
         "❌ getAttribute 'AXValue' > could not cast to String.Type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs.clear();
        simulated.injectFault(field, "AXValue", c.fault);
        EXPECT_FALSE(value(ax(field)));
        if (c.line) {
            EXPECT_EQ(logLines(c.line), 1u) << ::testing::PrintToString(logs.messages());
        } else {
            EXPECT_TRUE(logs.messages().empty());
        }
    }
    simulated.clearFaults();
    logs.clear();
    simulated.injectFault(field, "AXValue", {FaultKind::invalidElement, std::nullopt});
    EXPECT_FALSE(value(ax(field)));
    EXPECT_EQ(logLines("InvalidUIElement"), 1u);
}

TEST_F(AttributeReadTest, AnAttributedValueIsOnlyReadAsPlainText) {
    const NodeId rich = add(window, u"AXTextArea", {{"AXValue", desktop::AttributedText{u"bold"}}});
    EXPECT_FALSE(value(ax(rich)));
    EXPECT_EQ(stringValue(ax(rich)), u"");
    EXPECT_EQ(logLines("❌ getAttribute 'AXValue' > could not cast to String.Type"), 2u);
    logs.clear();
    EXPECT_EQ(plainTextValue(ax(rich)), u"bold");
    EXPECT_EQ(valueAndRole(ax(rich)).value, u"");
    EXPECT_EQ(valueAndRole(ax(rich)).role, "AXTextArea");
    EXPECT_TRUE(logs.messages().empty());
}

TEST_F(AttributeReadTest, DefaultsOfAccessorsHoldWithoutLogLines) {
    const NodeId bare = add(window, u"");
    EXPECT_FALSE(role(ax(bare)));
    EXPECT_FALSE(hasRole(ax(bare), ""));
    EXPECT_TRUE(isEnabled(ax(bare)));
    EXPECT_EQ(blockQuoteLevel(ax(bare)), 0);
    EXPECT_FALSE(identifierParts(ax(bare)));
    EXPECT_FALSE(descriptionIfPresent(ax(bare)));
    EXPECT_TRUE(logs.messages().empty());

    EXPECT_EQ(identifierParts(ax(field)), (std::vector<std::string>{"first", "", "second"}));
    EXPECT_TRUE(hasRole(ax(field), "AXTextField"));
    EXPECT_FALSE(hasRole(ax(field), "AXTextfield"));

    const NodeId flags = add(window, u"AXButton", {{"AXEnabled", std::int64_t{0}}, {"AXBlockQuoteLevel", u"deep"}});
    EXPECT_FALSE(isEnabled(ax(flags)));  // a number 0 or 1 reads as a Boolean
    EXPECT_EQ(blockQuoteLevel(ax(flags)), 0);
    EXPECT_EQ(logLines("could not cast to Int.Type"), 1u);
}

TEST_F(AttributeReadTest, MultipleReadsMapNamesToValuesAndCombinedReadsSkipErrors) {
    EXPECT_TRUE(attributes(ax(field), {}).empty());

    const auto values = attributes(ax(field), {"AXRole", "AXHelp", "AXRole"});
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values.at("AXHelp").error(), AXError::attributeUnsupported);
    EXPECT_EQ(values.at("AXRole"), Value(u"AXTextField"));

    simulated.injectFault(field, "AXRole", {FaultKind::unsupported, std::nullopt});
    const RoleAndChildren read = roleAndChildren(ax(field));
    EXPECT_FALSE(read.role);
    EXPECT_TRUE(read.children.empty());

    simulated.removeElement(field);
    EXPECT_THROW(copyMultipleAttributeValues(ax(field), {"AXRole"}), AXErrorObject);
    EXPECT_TRUE(attributes(ax(field), {"AXRole"}).empty());
    EXPECT_EQ(valueAndChildren(ax(field)).value, u"");
    EXPECT_TRUE(logs.messages().empty());
}

TEST_F(AttributeReadTest, AttributeNamesAreEmptyOnFailureAndLoggedUnlessNoValue) {
    EXPECT_TRUE(attributeNames(ax(field)).count("AXValue"));
    simulated.injectFault(field, std::string(desktop::Desktop::kAttributeNamesRequest), {FaultKind::noValue, std::nullopt});
    EXPECT_TRUE(attributeNames(ax(field)).empty());
    EXPECT_TRUE(logs.messages().empty());
    simulated.injectFault(field, std::string(desktop::Desktop::kAttributeNamesRequest),
                          {FaultKind::cannotComplete, std::nullopt});
    EXPECT_TRUE(attributeNames(ax(field)).empty());
    EXPECT_EQ(logLines("getAttribute > error: Error Domain=ApplicationServices.AXError Code=-25204"), 1u);
}

TEST(AXErrorTextTest, NamesEveryCodeAndFallsBackToTheNumber) {
    const std::pair<int, const char*> cases[] = {
        {0, "AXError.Success"},
        {-25202, "AXError.InvalidUIElement"},
        {-25204, "AXError.CannotComplete"},
        {-25212, "AXError.NoValue"},
        {-25214, "AXError.NotEnoughPrecision"},
        {-1, "AXError.AXError:valueAsString -> -1"},
    };
    for (const auto& [code, text] : cases) EXPECT_EQ(description(static_cast<AXError>(code)), text);
    EXPECT_EQ(AXErrorObject(AXError::noValue).code(), -25212);
    EXPECT_STREQ(AXErrorObject::domain, "ApplicationServices.AXError");
}

}  // namespace
}  // namespace AccessibilityExtensions
