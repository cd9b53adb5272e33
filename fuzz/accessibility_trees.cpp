// Accessibility trees of other applications, of any shape and depth (built
// in code: a fixture file could not be this deep): the general content
// parser reads any of them into a parsed tree whose ranges map back.
//
// Input: one operation a byte (a child group, up a level, a text, a text
// area, a link, an image), texts taking their bytes after the operation;
// then the ranges the checks ask for.

#include "ContentParser/AXContentParserGeneral.hpp"
#include "fuzz/FuzzEnvironment.hpp"
#include "fuzz/ParsedTreeChecks.hpp"
#include "platform/accessibility/AXUIElement.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/runtime/TestLoop.hpp"

#include <vector>

namespace {

namespace desktop = platform::desktop;

desktop::ElementSpec element(std::u16string role, std::optional<std::u16string> value = std::nullopt) {
    desktop::ElementSpec spec;
    spec.attributes["AXRole"] = std::move(role);
    if (value) spec.attributes["AXValue"] = std::move(*value);
    spec.frame = desktop::Rect(0, 0, 400, 20);
    return spec;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::temporaryHome();
    platform::runtime::TestLoop loop;
    desktop::Desktop simulated;
    const auto pid = simulated.addApplication({"com.example.Fuzz", "Fuzz", std::nullopt, {}});
    desktop::WindowSpec window;
    window.element.frame = desktop::Rect(0, 0, 800, 600);
    const auto editor = simulated.addElement(simulated.addWindow(pid, std::move(window)), element(u"AXGroup"));

    fuzzing::FuzzInput input(data, size);
    std::vector<desktop::NodeId> path{editor};
    const auto text = [&input] { return platform::foundation::toUtf16(input.bytes(input.byte() % 12)); };
    for (std::size_t operations = input.byte() * 256 + input.byte(); operations > 0 && !input.empty(); --operations) {
        switch (input.byte() % 6) {
        case 0: path.push_back(simulated.addElement(path.back(), element(u"AXGroup"))); break;
        case 1:
            if (path.size() > 1) path.pop_back();
            break;
        case 2: simulated.addElement(path.back(), element(u"AXStaticText", text())); break;
        case 3: simulated.addElement(path.back(), element(u"AXTextArea", text())); break;
        case 4: path.push_back(simulated.addElement(path.back(), element(u"AXLink"))); break;
        default: simulated.addElement(path.back(), element(u"AXImage")); break;
        }
    }

    const ContentParser::TextPartSeparators separators{u"", u"\n", ContentParser::invisibleSeparator,
                                                       ContentParser::invisibleSeparator};
    ContentParser::AXContentParserGeneral parser(separators);
    const auto tree = parser.parseTree(platform::accessibility::AXUIElement::forNode(editor), "com.example.Fuzz", {});
    fuzzing::checkParsedTree(tree, input);
    return 0;
}
