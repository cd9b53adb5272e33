/*
 * Maps a bundle identifier to a parser kind, a kind to and from its name, and a kind to a new
 * parser object that the caller owns. Two constant tables hold the mappings and are searched from
 * the top. An unknown application yields the general kind, whereas an unknown name yields nullopt.
 */
#include "ContentParser/ParserChoice.hpp"

#include "ContentParser/AXContentParserGeneral.hpp"
#include "ContentParser/AXContentParserMSWord.hpp"
#include "ContentParser/AXContentParserMail.hpp"
#include "ContentParser/AXContentParserNotion.hpp"
#include "ContentParser/AXContentParserObsidian.hpp"
#include "ContentParser/AXContentParserOutlook.hpp"
#include "ContentParser/AXContentParserPages.hpp"
#include "ContentParser/AXContentParserPowerPoint.hpp"
#include "ContentParser/AXContentParserSlack.hpp"

#include <array>
#include <utility>

namespace ContentParser {

namespace {

// Identifiers are compared whole and with case. Keep the array size equal to the number of rows: a
// row too many does not compile, a row too few leaves a pair with an empty identifier and the
// general kind.
constexpr std::array<std::pair<std::string_view, ParserKind>, 8> kApplications = {{
    {"com.tinyspeck.slackmacgap", ParserKind::slack},
    {"com.microsoft.Word", ParserKind::word},
    {"com.apple.iWork.Pages", ParserKind::pages},
    {"com.apple.Pages", ParserKind::pages},
    {"com.apple.mail", ParserKind::mail},
    {"com.microsoft.Outlook", ParserKind::outlook},
    {"notion.id", ParserKind::notion},
    {"md.obsidian", ParserKind::obsidian},
}};

// Searched in both directions, so each name and each kind may stand here once; a repeated one
// would be hidden by the earlier row.
constexpr std::array<std::pair<std::string_view, ParserKind>, 9> kNames = {{
    {"general", ParserKind::general},
    {"slack", ParserKind::slack},
    {"word", ParserKind::word},
    {"pages", ParserKind::pages},
    {"mail", ParserKind::mail},
    {"outlook", ParserKind::outlook},
    {"notion", ParserKind::notion},
    {"obsidian", ParserKind::obsidian},
    {"powerpoint", ParserKind::powerPoint},
}};

}  // namespace

// Static, so the reference outlives the call; makeParser uses it as its default argument.
const TextPartSeparators& defaultSeparators() {
    static const TextPartSeparators separators{u"", u"\n", invisibleSeparator, invisibleSeparator};
    return separators;
}

ParserKind parserKind(std::string_view bundleIdentifier) {
    for (const auto& [identifier, kind] : kApplications) {
        if (identifier == bundleIdentifier) return kind;
    }
    return ParserKind::general;
}

std::optional<ParserKind> parserKindNamed(std::string_view name) {
    for (const auto& [known, kind] : kNames) {
        if (known == name) return kind;
    }
    return std::nullopt;
}

std::string_view parserName(ParserKind kind) {
    for (const auto& [name, known] : kNames) {
        if (known == kind) return name;
    }
    // Reached just for a value without a row in kNames; the nine enumerators each have one.
    return "general";
}

std::unique_ptr<AXContentParser> makeParser(ParserKind kind, const TextPartSeparators& separators) {
    // Without a default label, a compiler can warn about a new kind that has no case. The general
    // kind breaks out to the final return, which also covers values outside the enumeration.
    switch (kind) {
    case ParserKind::slack: return std::make_unique<AXContentParserSlack>(separators);
    case ParserKind::word: return std::make_unique<AXContentParserMSWord>(separators);
    case ParserKind::mail: return std::make_unique<AXContentParserMail>(separators);
    case ParserKind::pages: return std::make_unique<AXContentParserPages>(separators);
    case ParserKind::outlook: return std::make_unique<AXContentParserOutlook>(separators);
    case ParserKind::notion: return std::make_unique<AXContentParserNotion>(separators);
    case ParserKind::obsidian: return std::make_unique<AXContentParserObsidian>(separators);
    case ParserKind::powerPoint: return std::make_unique<AXContentParserPowerPoint>(separators);
    case ParserKind::general: break;
    }
    return std::make_unique<AXContentParserGeneral>(separators);
}

}  // namespace ContentParser
