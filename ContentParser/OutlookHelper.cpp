#include "ContentParser/OutlookHelper.hpp"

#include <algorithm>
#include <optional>

namespace ContentParser {

using platform::foundation::Regex;
using platform::foundation::RegexOption;

// "[\x00-\x7F]" takes the line break between two header lines, which "." does
// not match; the Spanish, Portuguese and Dutch headers may have no blank
// after their colons.
OutlookHelper::OutlookHelper()
    : signature(std::u16string_view(u"^--.*$"), RegexOption::anchorsMatchLines),
      regexEN(std::u16string_view(uR"(From: .+[\x00-\x7F]Date: .+[\x00-\x7F]To: .+[\x00-\x7F]Subject: .+[\x00-\x7F])")),
      regexDE(std::u16string_view(uR"(Von: .+[\x00-\x7F]Datum: .+[\x00-\x7F]An: .+[\x00-\x7F]Betreff: .+[\x00-\x7F])")),
      regexFR(std::u16string_view(uR"(De : .+[\x00-\x7F]Date : .+[\x00-\x7F])" u"\u00C0" uR"( : .+[\x00-\x7F]Objet : .+[\x00-\x7F])")),
      regexES(std::u16string_view(uR"(De\:.+[\x00-\x7F]Fecha\:.+[\x00-\x7F]Para\:.+[\x00-\x7F]Asunto\:.+[\x00-\x7F])")),
      regexPT(std::u16string_view(uR"(De\:.+[\x00-\x7F]Data\:.+[\x00-\x7F]Para\:.+[\x00-\x7F]Assunto\:.+[\x00-\x7F])")),
      regexNL(std::u16string_view(uR"(Van\:.+[\x00-\x7F]Datum\:.+[\x00-\x7F]Aan\:.+[\x00-\x7F]Onderwerp\:.+[\x00-\x7F])")) {}

std::u16string OutlookHelper::replyBody(std::u16string_view text) const {
    // The earliest header decides, whichever language's it is: in a thread the
    // latest quote may be in another language than an older one below it.
    std::optional<std::int64_t> cut;
    for (const Regex* header : {&regexEN, &regexDE, &regexFR, &regexES, &regexPT, &regexNL}) {
        if (const auto match = header->firstMatch(text)) {
            cut = cut ? std::min(*cut, match->range().location) : match->range().location;
        }
    }
    if (!cut) {
        if (const auto match = signature.firstMatch(text)) cut = match->range().location;
    }
    if (!cut) return std::u16string(text);
    return std::u16string(text.substr(0, static_cast<std::size_t>(*cut)));
}

}  // namespace ContentParser
