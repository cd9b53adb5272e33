#include "Scribora/settings-store/SimpleDiff.hpp"

#include "platform/foundation/Text.hpp"

#include <unicode/uchar.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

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

using WordIds = std::vector<std::uint32_t>;

// The suffix automaton of a range of old words: every run of consecutive
// words in it is a path from the root, and each state knows where its runs
// first end. Walking the new words through it gives, at each new position,
// the longest run ending there that the old range holds, in linear time.
class RunIndex {
public:
    // Indexes `words`, reusing the memory of the last index: fresh pages cost
    // more than building the index itself.
    void build(std::span<const std::uint32_t> words) {
        states_.clear();
        states_.reserve(2 * words.size() + 1);
        // At most 3n edges; the table stays at most three quarters full.
        std::size_t capacity = 16;
        while (capacity < 4 * words.size() + 4) capacity *= 2;
        keys_.assign(capacity, kEmpty);
        targets_.resize(capacity);
        edgeWord_.clear();
        edgeNext_.clear();
        edgeWord_.reserve(3 * words.size() + 1);
        edgeNext_.reserve(3 * words.size() + 1);
        addState({0, kNone, 0});
        std::uint32_t last = 0;
        for (std::size_t position = 0; position < words.size(); ++position)
            last = extend(last, words[position], static_cast<std::uint32_t>(position));
    }

    // The longest run of consecutive words both share; ties go to the run that
    // ends first in `newWords`, then to the one that ends first in the old range.
    Run longestCommonRun(std::span<const std::uint32_t> newWords) const {
        Run best;
        std::uint32_t state = 0;
        std::size_t length = 0;
        for (std::size_t j = 0; j < newWords.size(); ++j) {
            std::uint32_t to = kNone;
            while ((to = next(state, newWords[j])) == kNone && state != 0) {
                state = states_[state].link;
                length = states_[state].length;
            }
            if (to != kNone) {
                state = to;
                ++length;
            }
            if (length > best.length) {
                // Every run of a state ends at the same old positions; the first is the earliest.
                best = {states_[state].firstEnd + 1 - length, j + 1 - length, length};
            }
        }
        return best;
    }

    // Gives back the memory of an index of more than a few hundred thousand words.
    void releaseIfLarge() {
        if (keys_.size() <= (std::size_t{1} << 20)) return;
        *this = RunIndex();
    }

private:
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    static constexpr std::uint64_t kEmpty = std::numeric_limits<std::uint64_t>::max();
    struct State {
        std::uint32_t length;
        std::uint32_t link;
        std::uint32_t firstEnd;
        std::uint32_t firstEdge = kNone;  // the list of words the state leaves by
    };

    std::size_t slot(std::uint64_t key) const {
        // Mixed through every bit: consecutive states with one word would cluster otherwise.
        std::uint64_t mixed = key ^ (key >> 31);
        mixed *= 0x7FB5D329728EA185ull;
        mixed ^= mixed >> 27;
        mixed *= 0x81DADEF4BC2DD44Dull;
        std::size_t index = static_cast<std::size_t>((mixed ^ (mixed >> 33)) & (keys_.size() - 1));
        while (keys_[index] != key && keys_[index] != kEmpty) index = (index + 1) & (keys_.size() - 1);
        return index;
    }

    static std::uint64_t edge(std::uint32_t state, std::uint32_t word) { return (std::uint64_t{state} << 32) | word; }

    std::uint32_t next(std::uint32_t state, std::uint32_t word) const {
        const std::size_t index = slot(edge(state, word));
        return keys_[index] == kEmpty ? kNone : targets_[index];
    }

    void setNext(std::uint32_t state, std::uint32_t word, std::uint32_t to) {
        const std::size_t index = slot(edge(state, word));
        if (keys_[index] == kEmpty) {
            keys_[index] = edge(state, word);
            edgeWord_.push_back(word);
            edgeNext_.push_back(states_[state].firstEdge);
            states_[state].firstEdge = static_cast<std::uint32_t>(edgeWord_.size() - 1);
        }
        targets_[index] = to;
    }

    std::uint32_t addState(State state) {
        states_.push_back(state);
        return static_cast<std::uint32_t>(states_.size() - 1);
    }

    std::uint32_t extend(std::uint32_t last, std::uint32_t word, std::uint32_t position) {
        const std::uint32_t current = addState({states_[last].length + 1, 0, position});
        std::uint32_t p = last;
        while (p != kNone && next(p, word) == kNone) {
            setNext(p, word, current);
            p = states_[p].link;
        }
        if (p == kNone) return current;
        const std::uint32_t q = next(p, word);
        if (states_[p].length + 1 == states_[q].length) {
            states_[current].link = q;
            return current;
        }
        const std::uint32_t clone = addState({states_[p].length + 1, states_[q].link, states_[q].firstEnd});
        // The clone leaves by the same words as the state it splits.
        for (std::uint32_t e = states_[q].firstEdge; e != kNone; e = edgeNext_[e]) setNext(clone, edgeWord_[e], next(q, edgeWord_[e]));
        for (; p != kNone && next(p, word) == q; p = states_[p].link) setNext(p, word, clone);
        states_[q].link = clone;
        states_[current].link = clone;
        return current;
    }

    std::vector<State> states_;
    std::vector<std::uint64_t> keys_;
    std::vector<std::uint32_t> targets_;
    std::vector<std::uint32_t> edgeWord_;
    std::vector<std::uint32_t> edgeNext_;
};

// Words as numbers, equal when their lowercase forms are.
std::pair<WordIds, WordIds> wordIds(const SimpleDiff::Words& oldWords, const SimpleDiff::Words& newWords) {
    std::unordered_map<std::u16string, std::uint32_t> ids;
    auto idsOf = [&](const SimpleDiff::Words& words) {
        WordIds result;
        result.reserve(words.size());
        for (const auto& word : words)
            result.push_back(ids.try_emplace(platform::foundation::lowercased(word), ids.size()).first->second);
        return result;
    };
    WordIds oldIds = idsOf(oldWords);
    return {std::move(oldIds), idsOf(newWords)};
}

// Past this many words looked at in all, what is left is compared by its
// shared first and last words only. Texts of up to 200 words each never get
// there (at worst n(n + 1) + 2n words); without a bound, the time could grow
// with the cube of the length (a run of one word found at the edge of each
// part, each part searched anew).
constexpr std::size_t kWordsLookedAtBeforeFallback = 50'000;

class Differ {
public:
    Differ(const SimpleDiff::Words& oldWords, const SimpleDiff::Words& newWords, RunIndex& index)
        : oldWords_(oldWords), newWords_(newWords), index_(index) {
        std::tie(oldIds_, newIds_) = wordIds(oldWords, newWords);
    }

    std::vector<SimpleDiff> run() {
        // Parts in the order they are written, last on top; an empty part
        // marks the equal run that follows the part before it.
        struct Part {
            std::size_t oldBegin, oldEnd, newBegin, newEnd;
            bool isRun = false;
        };
        std::vector<Part> pending{{0, oldIds_.size(), 0, newIds_.size()}};
        while (!pending.empty()) {
            const Part part = pending.back();
            pending.pop_back();
            if (part.isRun) {
                out_.push_back(equal(part.newBegin, part.newEnd));
                continue;
            }
            const std::size_t cost = (part.oldEnd - part.oldBegin) + (part.newEnd - part.newBegin);
            if (cost > budget_) {
                fallback(part.oldBegin, part.oldEnd, part.newBegin, part.newEnd);
                continue;
            }
            budget_ -= cost;
            const Run run = longestCommonRun(part.oldBegin, part.oldEnd, part.newBegin, part.newEnd);
            if (run.length == 0) {
                differ(part.oldBegin, part.oldEnd, part.newBegin, part.newEnd);
                continue;
            }
            const std::size_t oldRun = part.oldBegin + run.oldStart;
            const std::size_t newRun = part.newBegin + run.newStart;
            pending.push_back({oldRun + run.length, part.oldEnd, newRun + run.length, part.newEnd});
            pending.push_back({0, 0, newRun, newRun + run.length, true});
            pending.push_back({part.oldBegin, oldRun, part.newBegin, newRun});
        }
        return std::move(out_);
    }

private:
    Run longestCommonRun(std::size_t oldBegin, std::size_t oldEnd, std::size_t newBegin, std::size_t newEnd) {
        if (oldBegin == oldEnd || newBegin == newEnd) return {};
        // Equal parts (an unchanged sentence) are one run, found without an index.
        if (oldEnd - oldBegin == newEnd - newBegin &&
            std::equal(oldIds_.begin() + oldBegin, oldIds_.begin() + oldEnd, newIds_.begin() + newBegin))
            return {0, 0, oldEnd - oldBegin};
        const std::span<const std::uint32_t> oldIds(oldIds_);
        const std::span<const std::uint32_t> newIds(newIds_);
        index_.build(oldIds.subspan(oldBegin, oldEnd - oldBegin));
        return index_.longestCommonRun(newIds.subspan(newBegin, newEnd - newBegin));
    }

    SimpleDiff equal(std::size_t newBegin, std::size_t newEnd) const {
        return SimpleDiff::equal({newWords_.begin() + newBegin, newWords_.begin() + newEnd});
    }

    // Words only one side has: removed, then inserted.
    void differ(std::size_t oldBegin, std::size_t oldEnd, std::size_t newBegin, std::size_t newEnd) {
        if (oldBegin < oldEnd) out_.push_back(SimpleDiff::remove({oldWords_.begin() + oldBegin, oldWords_.begin() + oldEnd}));
        if (newBegin < newEnd) out_.push_back(SimpleDiff::insert({newWords_.begin() + newBegin, newWords_.begin() + newEnd}));
    }

    void fallback(std::size_t oldBegin, std::size_t oldEnd, std::size_t newBegin, std::size_t newEnd) {
        std::size_t head = 0;
        while (oldBegin + head < oldEnd && newBegin + head < newEnd && oldIds_[oldBegin + head] == newIds_[newBegin + head])
            ++head;
        std::size_t tail = 0;
        while (oldBegin + head + tail < oldEnd && newBegin + head + tail < newEnd &&
               oldIds_[oldEnd - tail - 1] == newIds_[newEnd - tail - 1])
            ++tail;
        if (head > 0) out_.push_back(equal(newBegin, newBegin + head));
        differ(oldBegin + head, oldEnd - tail, newBegin + head, newEnd - tail);
        if (tail > 0) out_.push_back(equal(newEnd - tail, newEnd));
    }

    const SimpleDiff::Words& oldWords_;
    const SimpleDiff::Words& newWords_;
    WordIds oldIds_;
    WordIds newIds_;
    std::size_t budget_ = kWordsLookedAtBeforeFallback;
    RunIndex& index_;
    std::vector<SimpleDiff> out_;
};

}  // namespace

std::vector<SimpleDiff> SimpleDiff::diff(const Words& oldWords, const Words& newWords) {
    thread_local RunIndex index;
    auto result = Differ(oldWords, newWords, index).run();
    index.releaseIfLarge();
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
