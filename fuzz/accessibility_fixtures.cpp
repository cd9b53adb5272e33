// Accessibility fixtures (the simulated applications' trees, read from
// JSON): any document loads or is refused with a fixture or decoding error,
// and the general content parser reads what loads.

#include "ContentParser/AXContentParserGeneral.hpp"
#include "fuzz/FuzzEnvironment.hpp"
#include "fuzz/ParsedTreeChecks.hpp"
#include "platform/accessibility/AXUIElement.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/runtime/TestLoop.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace desktop = platform::desktop;
    namespace json = platform::foundation::json;
    // Runs before the loop and the desktop exist, so that SCRIBORA_HOME is already set when they
    // are built.
    fuzzing::temporaryHome();
    json::Json fixture;
    try {
        fixture = json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const json::DecodingError&) {
        // Refusal is a normal outcome; an exception of another type leaves the harness uncaught
        // and ends the run.
        return 0;
    }
    platform::runtime::TestLoop loop;
    desktop::Desktop simulated;
    desktop::ProcessId pid = 0;
    try {
        pid = desktop::loadFixture(simulated, fixture);
    } catch (const desktop::FixtureError&) {
        return 0;
    } catch (const json::DecodingError&) {
        return 0;
    }
    const auto focused = simulated.focusedElement(pid);
    if (!focused) return 0;
    const ContentParser::TextPartSeparators separators{u"", u"\n", ContentParser::invisibleSeparator,
                                                       ContentParser::invisibleSeparator};
    ContentParser::AXContentParserGeneral parser(separators);
    const auto tree = parser.parseTree(platform::accessibility::AXUIElement::forNode(*focused), "com.example.Fuzz", {});
    // Starts again at the first byte, as the JSON parse took the whole input. Each text part draws
    // 16 bytes, and missing ones read as zero: with 40 bytes, the third part gets a location from
    // the last eight and a length of 0.
    fuzzing::FuzzInput ranges(data, size);
    fuzzing::checkParsedTree(tree, ranges);
    return 0;
}
