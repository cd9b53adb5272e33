#pragma once

// Text whose runs carry attributes: values of any kind stored by key. Runs
// are enumerated in the order of the string, each with its attributes in
// the order they were added. Offsets are UTF-16 code units.

#include "platform/foundation/TextRange.hpp"

#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform::foundation {

class AttributedString {
public:
    using Key = std::string;
    // In the order they were added; a key appears at most once.
    using Attributes = std::vector<std::pair<Key, std::any>>;

    AttributedString() = default;
    explicit AttributedString(std::u16string text, Attributes attributes = {});
    explicit AttributedString(std::string_view utf8, Attributes attributes = {});

    const std::u16string& string() const { return text_; }
    std::int64_t length() const { return std::int64_t(text_.size()); }

    void append(const AttributedString& other);
    // Sets `key` to `value` over `range` (clamped to the string), replacing
    // the value the key had there.
    void addAttribute(const Key& key, std::any value, TextRange range);

    // Calls `body` for each run that meets `range`, in order, with the run's
    // attributes and its part of `range`; `stop` set to true ends it.
    void enumerateAttributes(TextRange range,
                             const std::function<void(const Attributes&, TextRange, bool& stop)>& body) const;
    void enumerateAttributes(const std::function<void(const Attributes&, TextRange, bool& stop)>& body) const {
        enumerateAttributes({0, length()}, body);
    }

private:
    struct Run {
        std::int64_t length = 0;
        Attributes attributes;
    };
    // Makes a run start at `offset` (0 < offset < length).
    void splitAt(std::int64_t offset);

    std::u16string text_;
    std::vector<Run> runs_;
};

}  // namespace platform::foundation
