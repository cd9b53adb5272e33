/*
 * Compares the two texts byte by byte from both ends, shrinks each common end to a UTF-8 character
 * boundary, and emits what lies between as removed and inserted text.
 */
#include "Scribora/proposal-cards/ReplacementDiff.hpp"

#include <algorithm>

namespace Scribora {

namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::vector<ReplacementDiffPart> replacementDiff(std::string_view original, std::string_view replacement) {
    const std::size_t shorter = std::min(original.size(), replacement.size());
    // The letters é and è share their first byte, so a raw prefix of 1 goes back to 0.
    std::size_t prefix = 0;
    while (prefix < shorter && original[prefix] == replacement[prefix]) ++prefix;
    // Back to the start of a character both texts share.
    while (prefix > 0 && prefix < original.size() && isContinuationByte(original[prefix])) --prefix;
    while (prefix > 0 && prefix < replacement.size() && isContinuationByte(replacement[prefix])) --prefix;
    std::size_t suffix = 0;
    // Bytes already in the prefix must not count again: for "aa" and "aaa" the prefix is 2 and the
    // suffix stays 0; otherwise the lengths below would wrap round.
    while (suffix < shorter - prefix &&
           original[original.size() - 1 - suffix] == replacement[replacement.size() - 1 - suffix])
        ++suffix;
    // The kept end starts where a character starts.
    while (suffix > 0 && isContinuationByte(original[original.size() - suffix])) --suffix;

    using Kind = ReplacementDiffPart::Kind;
    std::vector<ReplacementDiffPart> parts;
    const auto push = [&parts](Kind kind, std::string_view text) {
        // Equal texts thus give one kept part, and two empty texts give none.
        if (!text.empty()) parts.push_back({kind, std::string(text)});
    };
    push(Kind::kept, original.substr(0, prefix));
    push(Kind::removed, original.substr(prefix, original.size() - prefix - suffix));
    push(Kind::inserted, replacement.substr(prefix, replacement.size() - prefix - suffix));
    push(Kind::kept, original.substr(original.size() - suffix));
    return parts;
}

}  // namespace Scribora
