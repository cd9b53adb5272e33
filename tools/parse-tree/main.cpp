// parse-tree: prints the parsed text tree of an accessibility fixture.
//
//   parse-tree [--fixtures DIR] [--element NAME] [--parser NAME] BUNDLE_ID
//   parse-tree --fixture FILE [--element NAME] [--parser NAME]
//
// Loads the fixture of the application with BUNDLE_ID from DIR (default
// testing/fixtures/ax), or the fixture FILE, parses its focused element (or
// the element with the fixture id NAME) with the parser the checker picks for
// its bundle identifier (or the one NAME names: general, slack, word, pages,
// mail, outlook, notion, obsidian, powerpoint), and prints the tree, the
// parsed text and each part's ranges and edits. Fixture texts are test data,
// so they are printed.

#include "ContentParser/ParserChoice.hpp"
#include "platform/accessibility/AXUIElement.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/Text.hpp"

#include <nlohmann/json.hpp>

#include <iostream>
#include <optional>
#include <string>

namespace {

using namespace ContentParser;
namespace desktop = platform::desktop;

int usage() {
    std::cerr << "usage: parse-tree [--fixtures DIR | --fixture FILE] [--element NAME] [--parser NAME] [BUNDLE_ID]\n";
    return 2;
}

std::string quoted(const std::u16string& text) { return nlohmann::json(platform::foundation::toUtf8(text)).dump(); }

std::string edits(const TextPart& part) {
    if (part.editLog.empty()) return "";
    std::string text = " edits:";
    for (const TextPart::Edit& edit : part.editLog) {
        text += " " + rangeDescription(edit.originalRange) + "->" + std::to_string(edit.replacementLength);
    }
    return text;
}

void printPart(const std::string& prefix, const TextPart& part) {
    std::cout << "  " << prefix << part.elementRole.value_or("nil") << " " << rawValue(part.type)
              << " e:" << rangeDescription(part.elementRange) << " p:" << rangeDescription(part.parsedRange) << " "
              << quoted(part.parsedText) << edits(part) << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::string fixtures = "testing/fixtures/ax";
    std::optional<std::string> fixtureFile;
    std::optional<std::string> elementName;
    std::optional<std::string> parserArgument;
    std::optional<std::string> bundleIdentifier;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument == "--fixtures" && index + 1 < argc) fixtures = argv[++index];
        else if (argument == "--fixture" && index + 1 < argc) fixtureFile = argv[++index];
        else if (argument == "--element" && index + 1 < argc) elementName = argv[++index];
        else if (argument == "--parser" && index + 1 < argc) parserArgument = argv[++index];
        else if (!argument.starts_with("-") && !bundleIdentifier) bundleIdentifier = argument;
        else return usage();
    }
    if (!bundleIdentifier && !fixtureFile) return usage();
    std::optional<ParserKind> chosen;
    if (parserArgument && !(chosen = parserKindNamed(*parserArgument))) {
        std::cerr << "parse-tree: no parser " << *parserArgument << "\n";
        return 2;
    }

    const auto file = fixtureFile ? std::optional(std::filesystem::path(*fixtureFile))
                                  : desktop::findFixture(fixtures, *bundleIdentifier);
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

    // The application's own string tables (the parsers' localized names).
    platform::foundation::Bundle::setMain(platform::foundation::Bundle::open(SCRIBORA_APP_RESOURCES));
    const std::string application = simulated.bundleIdentifier(pid).value_or("");
    const ParserKind kind = chosen.value_or(parserKind(application));
    const auto parser = makeParser(kind);
    const ParsedTree tree = parser->parseTree(platform::accessibility::AXUIElement::forNode(*node), application, {});

    std::cout << "Fixture: " << file->filename().string() << "\n";
    std::cout << "Parser: " << parserName(kind) << "\n";
    std::cout << tree.description();
    std::cout << "Parsed text: " << quoted(tree.parsedText()) << "\n";
    std::cout << "Parts:\n";
    for (const TextPart& part : tree.allTextParts()) printPart("", part);
    for (const TextPart& part : tree.ignored()) printPart("ignored ", part);
    return 0;
}
