/*
 * Splits a results document into the texts of its matches and decodes only the texts that neither
 * this document nor the previous one has shown yet. The scanner yields views into a private copy
 * of the document, and those views are the keys of the match map. After a full success the map and
 * the copy replace the old pair together. A failure returns nullopt and may leave the old map
 * partly emptied, so the caller must clear the decoder before its next use.
 */
#include "MXCore/ReusedMatchDecoder.hpp"

#include "MXCore/JsonCursor.hpp"
#include "MXCore/MatchDocumentReader.hpp"

#include <array>
#include <cstddef>
#include <exception>
#include <vector>

namespace MXCore {

namespace {

// Reads the top level of the document: an object whose members are arrays of
// objects. Only finds where each element's text begins and ends; the elements
// themselves are parsed strictly by the decoder.
class Scanner : public JsonCursor {
public:
    using JsonCursor::JsonCursor;

    // A member name without escapes.
    std::optional<std::string_view> name() {
        skipBlanks();
        if (at_ >= text_.size() || text_[at_] != '"') return std::nullopt;
        // Stops at the closing quote or at a backslash, whichever comes first; a name with an
        // escape is refused. For "errors" starting at 0 the closing quote is at 7, the value is
        // the 6 letters from 1, and reading goes on at 8.
        const auto end = text_.find_first_of("\"\\", at_ + 1);
        if (end == std::string_view::npos || text_[end] != '"') return std::nullopt;
        const auto value = text_.substr(at_ + 1, end - at_ - 1);
        at_ = end + 1;
        return value;
    }
    // One object, braces and strings balanced.
    std::optional<std::string_view> object() {
        skipBlanks();
        if (at_ >= text_.size() || text_[at_] != '{') return std::nullopt;
        const std::size_t begin = at_;
        // The first character read is the opening brace, so depth is 1 before any closing bracket
        // can lower it.
        std::size_t depth = 0;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            // Strings are skipped whole, so the brace inside {"a":"}"} does not count. A backslash
            // takes the next character with it, which keeps an escaped quote from ending the
            // string; the step may pass the end of the text, hence the size test after it.
            if (c == '"') {
                while (at_ < text_.size() && text_[at_] != '"') at_ += text_[at_] == '\\' ? 2 : 1;
                if (at_ >= text_.size()) return std::nullopt;
                ++at_;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                if (--depth == 0) return text_.substr(begin, at_ - begin);
            }
        }
        return std::nullopt;
    }
};

// The position in this array is also the index into lists and seen in decode, so all three must
// keep the same order.
constexpr std::array<std::string_view, 4> kLists = {"errors", "pickyErrors", "premiumErrors", "premiumPickyErrors"};

}  // namespace

std::optional<AllErrorsInterface> ReusedMatchDecoder::decode(std::string_view document, const JSONDecoder& decoder) {
    AllErrorsInterface result;
    std::array<std::vector<TextError>*, 4> lists = {&result.errors, &result.pickyErrors, &result.premiumErrors,
                                                    &result.premiumPickyErrors};
    std::array<bool, 4> seen{};
    // The matches are kept by their text in this copy of the document.
    auto text = std::make_unique<const std::string>(document);
    std::unordered_map<std::string_view, TextError> decoded;
    Scanner scanner(*text);
    if (!scanner.take('{')) return std::nullopt;
    bool first = true;
    while (!scanner.take('}')) {
        if (!first && !scanner.take(',')) return std::nullopt;
        first = false;
        const auto name = scanner.name();
        std::size_t index = 0;
        while (index < kLists.size() && (!name || kLists[index] != *name)) ++index;
        // A missing name leaves index at the end as well, so it is refused here just like an
        // unknown or repeated list.
        if (index == kLists.size() || seen[index] || !scanner.take(':') || !scanner.take('[')) return std::nullopt;
        seen[index] = true;
        for (bool firstMatch = true; !scanner.take(']'); firstMatch = false) {
            if (!firstMatch && !scanner.take(',')) return std::nullopt;
            const auto match = scanner.object();
            if (!match) return std::nullopt;
            // The same text twice in one document is decoded once and copied for each place.
            if (auto found = decoded.find(*match); found != decoded.end()) {
                lists[index]->push_back(found->second);
            } else if (auto kept = previous_.find(*match); kept != previous_.end()) {
                lists[index]->push_back(kept->second);
                // Stored anew under the view into the current copy, because the old key points
                // into the document that is about to be released. The result already has its own
                // copy, so the kept match can be moved.
                decoded.emplace(*match, std::move(kept->second));
                previous_.erase(kept);
            } else if (auto read = readMatchDocument(*match)) {
                lists[index]->push_back(*read);
                decoded.emplace(*match, std::move(*read));
            } else {
                // A shape the reader leaves to the strict decoder.
                try {
                    lists[index]->push_back(decoder.decode<TextError>(*match));
                } catch (const std::exception&) {
                    return std::nullopt;
                }
                decoded.emplace(*match, lists[index]->back());
            }
        }
    }
    if (!scanner.atEnd()) return std::nullopt;
    for (bool list : seen) {
        if (!list) return std::nullopt;
    }
    // The keys stay valid when text is moved, since the string itself stays where it is on the
    // heap. The map is replaced first, so its keys never outlive the document they point into.
    previous_ = std::move(decoded);
    previousDocument_ = std::move(text);
    return result;
}

}  // namespace MXCore
