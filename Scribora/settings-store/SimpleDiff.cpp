#include "Scribora/settings-store/SimpleDiff.hpp"

#include "platform/foundation/Text.hpp"

#include <unicode/uchar.h>

#include <string_view>
#include <unordered_map>

namespace Scribora {

namespace {

bool isWordSeparator(char16_t unit) {
    return unit == u'\t' || u_charType(unit) == U_SPACE_SEPARATOR;
}

struct Run {
    std::size_t oldStart = 0;
    std::size_t newStart = 0;
    std::size_t length = 0;
};

// The longest run of consecutive words both ranges share, relative to the
// ranges' starts; ties go to the run that ends first in the new range, then
// first in the old one. Positions point into the lists: no word is copied.
Run longestCommonRun(const std::vector<std::u16string>& oldKeys, std::size_t oldBegin, std::size_t oldEnd,
                     const std::vector<std::u16string>& newKeys, std::size_t newBegin, std::size_t newEnd) {
    std::unordered_map<std::u16string_view, std::vector<std::size_t>> positions;
    for (std::size_t i = 0; i < oldEnd - oldBegin; ++i) positions[oldKeys[oldBegin + i]].push_back(i);

    Run best;
    std::unordered_map<std::size_t, std::size_t> overlap;
    for (std::size_t j = 0; j < newEnd - newBegin; ++j) {
        std::unordered_map<std::size_t, std::size_t> next;
        auto found = positions.find(newKeys[newBegin + j]);
        if (found != positions.end()) {
            for (std::size_t i : found->second) {
                std::size_t before = 0;
                if (i > 0) {
                    auto previous = overlap.find(i - 1);
                    if (previous != overlap.end()) before = previous->second;
                }
                const std::size_t length = before + 1;
                next[i] = length;
                if (length > best.length) best = {i - length + 1, j - length + 1, length};
            }
        }
        overlap = std::move(next);
    }
    return best;
}

void diffInto(const std::vector<std::u16string>& oldWords, const std::vector<std::u16string>& oldKeys,
              std::size_t oldBegin, std::size_t oldEnd, const std::vector<std::u16string>& newWords,
              const std::vector<std::u16string>& newKeys, std::size_t newBegin, std::size_t newEnd,
              std::vector<SimpleDiff>& out) {
    const Run run = longestCommonRun(oldKeys, oldBegin, oldEnd, newKeys, newBegin, newEnd);
    if (run.length == 0) {
        if (oldBegin < oldEnd) out.push_back(SimpleDiff::remove({oldWords.begin() + oldBegin, oldWords.begin() + oldEnd}));
        if (newBegin < newEnd) out.push_back(SimpleDiff::insert({newWords.begin() + newBegin, newWords.begin() + newEnd}));
        return;
    }
    const std::size_t oldRun = oldBegin + run.oldStart;
    const std::size_t newRun = newBegin + run.newStart;
    diffInto(oldWords, oldKeys, oldBegin, oldRun, newWords, newKeys, newBegin, newRun, out);
    out.push_back(SimpleDiff::equal({newWords.begin() + newRun, newWords.begin() + newRun + run.length}));
    diffInto(oldWords, oldKeys, oldRun + run.length, oldEnd, newWords, newKeys, newRun + run.length, newEnd, out);
}

std::vector<std::u16string> lowercasedAll(const std::vector<std::u16string>& words) {
    std::vector<std::u16string> keys;
    keys.reserve(words.size());
    for (const auto& word : words) keys.push_back(platform::foundation::lowercased(word));
    return keys;
}

}  // namespace

std::vector<SimpleDiff> SimpleDiff::diff(const Words& oldWords, const Words& newWords) {
    std::vector<SimpleDiff> result;
    diffInto(oldWords, lowercasedAll(oldWords), 0, oldWords.size(), newWords, lowercasedAll(newWords), 0,
             newWords.size(), result);
    return result;
}

platform::ui::AttributedText SimpleDiff::diff(std::u16string_view from, std::u16string_view to,
                                             const platform::ui::Color& highlightColor) {
    using platform::ui::TextRun;
    const auto joined = [](const Words& words) {
        std::u16string text;
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (i > 0) text += u' ';
            text += words[i];
        }
        return platform::foundation::toUtf8(text);
    };
    platform::ui::AttributedText text;
    for (const auto& operation : diff(splitWords(from), splitWords(to))) {
        switch (operation.kind) {
        case Kind::remove: break;
        case Kind::equal: text.append(TextRun{.text = joined(operation.words) + " "}); break;
        case Kind::insert:
            text.append(TextRun{.text = joined(operation.words), .color = highlightColor});
            text.append(TextRun{.text = " "});
            break;
        }
    }
    return text;
}

SimpleDiff::Words SimpleDiff::splitWords(std::u16string_view text) {
    Words words;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isWordSeparator(text[i])) {
            words.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    words.emplace_back(text.substr(start));
    return words;
}

}  // namespace Scribora
