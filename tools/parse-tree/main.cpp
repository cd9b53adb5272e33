// parse-tree: prints the parsed text tree of an accessibility fixture.
//
//   parse-tree [--fixtures DIR] [--element NAME] BUNDLE_ID
//
// Loads the fixture of the application with BUNDLE_ID from DIR (default
// testing/fixtures/ax), parses its focused element (or the element with the
// fixture id NAME) as the checker would, and prints the tree, the parsed text
// and each part's ranges. Fixture texts are test data, so they are printed.

#include "ContentParser/AXContentParserGeneral.hpp"
#include "platform/accessibility/AXUIElement.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/foundation/Text.hpp"

#include <nlohmann/json.hpp>

#include <iostream>
#include <optional>
#include <string>

namespace {

using namespace ContentParser;
namespace desktop = platform::desktop;

int usage() {
    std::cerr << "usage: parse-tree [--fixtures DIR] [--element NAME] BUNDLE_ID\n";
    return 2;
}

std::string quoted(const std::u16string& text) { return nlohmann::json(platform::foundation::toUtf8(text)).dump(); }

}  // namespace

int main(int argc, char** argv) {
    std::string fixtures = "testing/fixtures/ax";
    std::optional<std::string> elementName;
    std::optional<std::string> bundleIdentifier;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument == "--fixtures" && index + 1 < argc) fixtures = argv[++index];
        else if (argument == "--element" && index + 1 < argc) elementName = argv[++index];
        else if (!argument.starts_with("-") && !bundleIdentifier) bundleIdentifier = argument;
        else return usage();
    }
    if (!bundleIdentifier) return usage();

    const auto file = desktop::findFixture(fixtures, *bundleIdentifier);
    if (!file) {
        std::cerr << "parse-tree: no fixture for " << *bundleIdentifier << " in " << fixtures << "\n";
        return 1;
    }
    desktop::Desktop simulated;
    desktop::ProcessId pid = 0;
    try {
        pid = desktop::loadFixture(simulated, *file);
    } catch (const desktop::FixtureError& error) {
        std::cerr << "parse-tree: " << error.what() << "\n";
        return 1;
    }
    const auto node = elementName ? simulated.find(pid, *elementName) : simulated.focusedElement(pid);
    if (!node) {
        std::cerr << "parse-tree: " << (elementName ? "no element " + *elementName : "no focused element") << "\n";
        return 1;
    }

    // The separators the checker gives its parsers.
    const TextPartSeparators separators{u"", u"\n", invisibleSeparator, invisibleSeparator};
    AXContentParserGeneral parser(separators);
    const ParsedTree tree = parser.parseTree(platform::accessibility::AXUIElement::forNode(*node), *bundleIdentifier, {});

    std::cout << "Fixture: " << file->filename().string() << "\n";
    std::cout << tree.description();
    std::cout << "Parsed text: " << quoted(tree.parsedText()) << "\n";
    std::cout << "Parts:\n";
    for (const TextPart& part : tree.allTextParts()) {
        std::cout << "  " << part.elementRole.value_or("nil") << " " << rawValue(part.type)
                  << " e:" << rangeDescription(part.elementRange) << " p:" << rangeDescription(part.parsedRange) << " "
                  << quoted(part.parsedText) << "\n";
    }
    for (const TextPart& part : tree.ignored()) {
        std::cout << "  ignored " << part.elementRole.value_or("nil") << " p:" << rangeDescription(part.parsedRange)
                  << "\n";
    }
    return 0;
}
