/*
 * Turns the compiled-in text rows into a map from shortcode to emoji. Lines are split into rows
 * tagged with their source, the rows are sorted into one bucket per source, and the buckets are
 * inserted in enumerator order. The order of lines therefore matters just between rows of the same
 * source.
 */
#include "ContentParser/SlackEmojiTable.hpp"

#include "platform/foundation/Text.hpp"

#include <array>
#include <optional>
#include <utility>

namespace ContentParser {

namespace {

// mergeEmojiTables takes its number of buckets from this array and indexes them by enumerator
// value, so a new source needs a row here or its index falls past the end.
constexpr std::array<std::pair<std::string_view, EmojiSource>, 9> kSources = {{
    {"spanish", EmojiSource::spanish},
    {"spanish2", EmojiSource::spanish2},
    {"italian", EmojiSource::italian},
    {"french", EmojiSource::french},
    {"portuguese", EmojiSource::portuguese},
    {"german", EmojiSource::german},
    {"english", EmojiSource::english},
    {"english2", EmojiSource::english2},
    {"extra", EmojiSource::extra},
}};

std::optional<EmojiSource> sourceNamed(std::string_view name) {
    for (const auto& [known, source] : kSources) {
        if (known == name) return source;
    }
    return std::nullopt;
}

}  // namespace

std::vector<EmojiRow> parseEmojiRows(std::string_view text) {
    std::vector<EmojiRow> rows;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // On a last line without a line feed `end` is npos: this takes the rest, and `text`
        // becomes empty, which ends the loop.
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        const std::size_t first = line.find('\t');
        const std::size_t second = first == std::string_view::npos ? first : line.find('\t', first + 1);
        if (second == std::string_view::npos) continue;
        const auto source = sourceNamed(line.substr(0, first));
        if (!source) continue;
        // In "german<TAB>x<TAB>y" the tabs are at 6 and 8, so the shortcode is one unit from 7.
        // Further tabs would belong to the emoji.
        rows.push_back({*source, platform::foundation::toUtf16(line.substr(first + 1, second - first - 1)),
                        platform::foundation::toUtf16(line.substr(second + 1))});
    }
    return rows;
}

EmojiShortcodeTable mergeEmojiTables(const std::vector<EmojiRow>& rows) {
    std::array<std::vector<const EmojiRow*>, kSources.size()> bySource;
    for (const EmojiRow& row : rows) bySource[static_cast<std::size_t>(row.source)].push_back(&row);
    EmojiShortcodeTable merged;
    merged.reserve(rows.size());
    for (const auto& source : bySource) {
        // A plain insert would keep the emoji of the earlier source.
        for (const EmojiRow* row : source) merged.insert_or_assign(row->shortcode, row->emoji);
    }
    return merged;
}

EmojiShortcodeTable buildEmojiShortcodeTable() { return mergeEmojiTables(parseEmojiRows(kSlackEmojiShortcodeRows)); }

const EmojiShortcodeTable& emojiShortcodeTable() {
    static const EmojiShortcodeTable table = buildEmojiShortcodeTable();
    return table;
}

}  // namespace ContentParser
