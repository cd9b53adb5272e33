#pragma once

// The chat composer's emoji shortcodes: the shortcode an emoji image's
// description stands for, to the emoji itself. The rows come from several
// source tables (the shortcodes of each interface language), merged in a
// fixed order in which a later source replaces an earlier one's emoji.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ContentParser {

// In merge order.
enum class EmojiSource { spanish, spanish2, italian, french, portuguese, german, english, english2, extra };

struct EmojiRow {
    EmojiSource source;
    std::u16string shortcode;
    std::u16string emoji;
};

using EmojiShortcodeTable = std::unordered_map<std::u16string, std::u16string>;

// Rows of "source<TAB>shortcode<TAB>emoji" lines; lines starting with "#",
// empty lines and rows of an unknown source are left out.
std::vector<EmojiRow> parseEmojiRows(std::string_view text);
// Source by source in merge order, each shortcode taking the emoji of the
// last source that has it.
EmojiShortcodeTable mergeEmojiTables(const std::vector<EmojiRow>& rows);

// The shipped table, built once on first use; any thread may ask.
const EmojiShortcodeTable& emojiShortcodeTable();
// The shipped table built anew, each time.
EmojiShortcodeTable buildEmojiShortcodeTable();

// The shipped rows, compiled into the library.
extern const std::string_view kSlackEmojiShortcodeRows;

}  // namespace ContentParser
