// Parsed trees with parts anywhere in the element's offsets (an element can
// report any location): numbering the parts and mapping ranges never
// overflows and stays inside each part.
//
// Input: per part, a kind byte, an element location (eight bytes), a text.

#include "ContentParser/ParsedTree.hpp"
#include "fuzz/FuzzEnvironment.hpp"
#include "fuzz/ParsedTreeChecks.hpp"
#include "platform/accessibility/AXUIElement.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/runtime/TestLoop.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ContentParser;
    fuzzing::temporaryHome();
    platform::runtime::TestLoop loop;
    const TextPartSeparators separators{u"", u"\n", invisibleSeparator, invisibleSeparator};
    const TextPartType types[] = {TextPartType::inline_, TextPartType::inlineBlock, TextPartType::placeholder,
                                  TextPartType::block};
    fuzzing::FuzzInput input(data, size);
    std::vector<TextPart> main;
    std::vector<std::vector<TextPart>> auxiliaries;
    for (int parts = input.byte() % 8; parts > 0 && !input.empty(); --parts) {
        const auto kind = input.byte();
        const auto location = static_cast<std::int64_t>(input.word());
        auto text = platform::foundation::toUtf16(input.bytes(input.byte() % 16));
        TextPart part(platform::accessibility::AXUIElement::forNode(0), text, std::nullopt, location, location,
                      std::string("AXStaticText"), types[kind % 4], separators);
        if (kind & 0x10) {
            part.replaceParsedText(NSRange{static_cast<std::int64_t>(input.byte()), input.byte()}, u"\u00A0x");
        }
        if (kind & 0x20) {
            auxiliaries.push_back({std::move(part)});
        } else {
            main.push_back(std::move(part));
        }
    }
    const ParsedTree tree(std::move(main), std::move(auxiliaries));
    fuzzing::checkParsedTree(tree, input);
    return 0;
}
