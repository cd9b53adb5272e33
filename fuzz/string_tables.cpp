// String tables of the bundles and the placeholders filled into their texts:
// any table parses or is refused, and filling a placeholder never fails.
//
// Input: the value for the placeholders, a line feed, the table.

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "fuzz/FuzzInput.hpp"
#include "platform/foundation/StringsFile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::FuzzInput input(data, size);
    const auto value = input.line();
    const auto table = input.rest();
    const auto entries = platform::foundation::parseStringsFile(table);
    if (entries) {
        for (const auto& [key, text] : *entries) (void)Scribora::replacingPlaceholder(text, value);
    }
    (void)Scribora::replacingPlaceholder(table, value);
    return 0;
}
