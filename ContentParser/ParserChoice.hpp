#pragma once

// Which content parser reads the focused editor of an application, and the
// separators the checker makes its parsers with. The checker and
// tools/parse-tree both choose here, so they always agree.

#include "ContentParser/AXContentParser.hpp"

#include <memory>
#include <optional>
#include <string_view>

namespace ContentParser {

enum class ParserKind { general, slack, word, pages, mail, outlook, notion, obsidian, powerPoint };

// Inline: nothing; block: a line feed; inline-block and placeholder: the invisible separator.
const TextPartSeparators& defaultSeparators();

// The parser of the application with this bundle identifier; the general
// parser for every application without one of its own. No bundle identifier
// picks the slide parser; tools name it.
ParserKind parserKind(std::string_view bundleIdentifier);
// By name ("general", "slack", "word", "pages", "mail", "outlook", "notion",
// "obsidian", "powerpoint"), for tools.
std::optional<ParserKind> parserKindNamed(std::string_view name);
std::string_view parserName(ParserKind kind);

std::unique_ptr<AXContentParser> makeParser(ParserKind kind, const TextPartSeparators& separators = defaultSeparators());

}  // namespace ContentParser
