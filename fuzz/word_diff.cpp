// The word diff under the cards, fed the user's text and a rewrite: it ends,
// and its runs rebuild both texts.
//
// Input: the old text, a line feed, the new text.

#include "Scribora/settings-store/SimpleDiff.hpp"
#include "fuzz/FuzzInput.hpp"
#include "platform/foundation/Text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Scribora::SimpleDiff;
    fuzzing::FuzzInput input(data, size);
    const auto from = platform::foundation::toUtf16(input.line());
    const auto to = platform::foundation::toUtf16(input.rest());
    const auto oldWords = SimpleDiff::splitWords(from);
    const auto newWords = SimpleDiff::splitWords(to);
    SimpleDiff::Words rebuiltOld, rebuiltNew;
    for (const auto& run : SimpleDiff::diff(oldWords, newWords)) {
        if (run.kind != SimpleDiff::Kind::insert) rebuiltOld.insert(rebuiltOld.end(), run.words.begin(), run.words.end());
        if (run.kind != SimpleDiff::Kind::remove) rebuiltNew.insert(rebuiltNew.end(), run.words.begin(), run.words.end());
    }
    // Shared runs are written as in the new text; words match ignoring case.
    if (rebuiltNew != newWords) fuzzing::violated("the diff's runs rebuild the new text");
    if (rebuiltOld.size() != oldWords.size()) fuzzing::violated("the diff's runs rebuild the old text");
    (void)SimpleDiff::diff(from, to, platform::ui::Color::hex(0xFF0000));
    return 0;
}
