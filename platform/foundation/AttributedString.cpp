/*
 * Keeps a UTF-16 string beside a list of runs that hold a length and attributes but no position. A
 * run's place is found by adding up the lengths before it, so both lists must change together.
 * Setting an attribute cuts runs at the borders of the range and then marks whole runs, while
 * enumeration cuts nothing and reports overlaps.
 */
#include "platform/foundation/AttributedString.hpp"

#include "platform/foundation/Text.hpp"

#include <algorithm>

namespace platform::foundation {

AttributedString::AttributedString(std::u16string text, Attributes attributes) : text_(std::move(text)) {
    if (!text_.empty()) runs_.push_back({length(), std::move(attributes)});
}

AttributedString::AttributedString(std::string_view utf8, Attributes attributes)
    : AttributedString(toUtf16(utf8), std::move(attributes)) {}

// The copied runs need no shift, as they hold lengths. Equal neighbours at the seam stay separate
// runs.
void AttributedString::append(const AttributedString& other) {
    text_ += other.text_;
    runs_.insert(runs_.end(), other.runs_.begin(), other.runs_.end());
}

void AttributedString::splitAt(std::int64_t offset) {
    std::int64_t start = 0;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const std::int64_t end = start + runs_[i].length;
        if (offset == start || offset >= end) {
            start = end;
            if (offset == start) return;
            continue;
        }
        // A run of 5 cut at 2 becomes 2 and 3, both with the same attributes.
        Run tail{end - offset, runs_[i].attributes};
        runs_[i].length = offset - start;
        runs_.insert(runs_.begin() + std::ptrdiff_t(i) + 1, std::move(tail));
        return;
    }
}

void AttributedString::addAttribute(const Key& key, std::any value, TextRange range) {
    const std::int64_t from = std::clamp<std::int64_t>(range.location, 0, length());
    // The end is taken from the unclamped location: {-2, 5} covers 0 to 3.
    const std::int64_t to = std::clamp<std::int64_t>(range.location + std::max<std::int64_t>(0, range.length), from, length());
    if (from == to) return;
    splitAt(from);
    splitAt(to);
    std::int64_t start = 0;
    for (auto& run : runs_) {
        // A run is judged by its start and marked whole, so the borders must be cut first.
        if (start >= from && start < to) {
            auto existing = std::find_if(run.attributes.begin(), run.attributes.end(), [&](const auto& a) { return a.first == key; });
            // Replacing in place keeps the key unique and its position in the order.
            if (existing != run.attributes.end()) existing->second = value;
            else run.attributes.emplace_back(key, value);
        }
        start += run.length;
    }
}

// Runs of 2, 2 and 2 over {1, 4} give {1, 1}, {2, 2} and {4, 1}. The body must not change this
// string, since it is called while the runs are being walked.
void AttributedString::enumerateAttributes(TextRange range,
                                           const std::function<void(const Attributes&, TextRange, bool& stop)>& body) const {
    const std::int64_t from = std::clamp<std::int64_t>(range.location, 0, length());
    const std::int64_t to = std::clamp<std::int64_t>(range.location + std::max<std::int64_t>(0, range.length), from, length());
    std::int64_t start = 0;
    bool stop = false;
    for (const auto& run : runs_) {
        const std::int64_t end = start + run.length;
        const std::int64_t a = std::max(start, from), b = std::min(end, to);
        if (a < b) {
            body(run.attributes, TextRange{a, b - a}, stop);
            if (stop) return;
        }
        start = end;
    }
}

}  // namespace platform::foundation
