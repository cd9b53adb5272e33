#pragma once

// What a replacement changes in the erroneous text: the common start and end
// are kept, the middle of the text is removed and the middle of the
// replacement inserted. Pieces never split a character.

#include <string>
#include <string_view>
#include <vector>

namespace Scribora {

struct ReplacementDiffPart {
    enum class Kind { kept, removed, inserted };
    Kind kind;
    std::string text;
    bool operator==(const ReplacementDiffPart&) const = default;
};

// The non-empty parts in reading order: kept, removed, inserted, kept.
std::vector<ReplacementDiffPart> replacementDiff(std::string_view original, std::string_view replacement);

}  // namespace Scribora
