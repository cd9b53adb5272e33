#include "Scribora/app-shell/LocalizedStrings.hpp"

#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/Regex.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/ui/View.hpp"

namespace Scribora {

using namespace platform::foundation;

std::string localizedText(const std::string& key) { return Bundle::main().localizedString(key, "", ""); }

void installLocalizedStringsInViewLayer() {
    platform::ui::setLocalizedStringResolver(
        [](const std::string& key) -> std::optional<std::string> { return localizedText(key); });
}

std::string replacingPlaceholder(std::string_view text, std::string_view value) {
    // "%{.+}" would match greedily from the first placeholder of a line to the
    // last one and swallow the words between them; match each one alone.
    // Compiled once: views fill in texts on every render.
    static const Regex placeholder(std::string_view(R"(%\{[^}\r\n]+\})"));
    const auto source = toUtf16(text);
    const auto replacement = toUtf16(value);
    std::u16string result;
    std::size_t copied = 0;
    for (const auto& match : placeholder.allMatches(source)) {
        const auto range = match.range();
        const auto start = static_cast<std::size_t>(range.location);
        result.append(source, copied, start - copied);
        result += replacement;
        copied = start + static_cast<std::size_t>(range.length);
    }
    if (copied == 0) return std::string(text);
    result.append(source, copied);
    return toUtf8(result);
}

const std::vector<const LocalizedEntry*>& localizedCatalogue() {
    static const std::vector<const LocalizedEntry*> entries{
#define SCRIBORA_LOCALIZED_KEY(key) &Strings::key,
#include "Scribora/app-shell/LocalizedKeys.inc"
#undef SCRIBORA_LOCALIZED_KEY
    };
    return entries;
}

}  // namespace Scribora
