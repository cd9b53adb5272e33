#pragma once

#include "platform/ui/Color.hpp"
#include "platform/ui/Text.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace Scribora {

// A word-by-word comparison: the longest shared run of words is kept and the
// parts before and after it are compared the same way. Words match ignoring
// case. Not a minimal edit script; good enough to show what a rewrite added.
// Each longest run is found in time linear in the part's length; once 50,000
// words have been looked at in all (texts of up to 200 words each never get
// there), the parts left are compared by their shared first and last words
// only, the rest of each shown as removed and inserted.
class SimpleDiff {
public:
    enum class Kind { insert, remove, equal };
    using Words = std::vector<std::u16string>;

    // `insert`: words only the new text has; `remove`: words only the old text
    // has (`delete` is a reserved word); `equal`: a shared run, as written in
    // the new text.
    Kind kind;
    Words words;

    static SimpleDiff insert(Words words) { return {Kind::insert, std::move(words)}; }
    static SimpleDiff remove(Words words) { return {Kind::remove, std::move(words)}; }
    static SimpleDiff equal(Words words) { return {Kind::equal, std::move(words)}; }

    static std::vector<SimpleDiff> diff(const Words& oldWords, const Words& newWords);

    // The new text's words, each run followed by a space, with the words it
    // adds in `highlightColor`; removed words are not shown.
    static platform::ui::AttributedText diff(std::u16string_view from, std::u16string_view to,
                                             const platform::ui::Color& highlightColor);

    // Splits at every space separator and tab (not at line breaks); leading,
    // trailing and repeated separators give empty words.
    static Words splitWords(std::u16string_view text);

    bool operator==(const SimpleDiff&) const = default;
};

}  // namespace Scribora
