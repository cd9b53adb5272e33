/*
 * Stores data by type in items, and items in pasteboards found by name. Writing adds to what is
 * there: setData sets one type of the first item and writeObjects appends items, so replacing the
 * contents takes a clearContents first. Only clearContents moves the change count.
 */
#include "platform/appkit/Pasteboard.hpp"

#include <memory>
#include <mutex>

namespace platform::appkit {

std::optional<std::string> PasteboardItem::data(const std::string& type) const {
    auto it = data_.find(type);
    if (it == data_.end()) return std::nullopt;
    return it->second;
}

void PasteboardItem::setData(const std::string& type, std::string data) {
    // A type set again keeps its first place and is not listed twice.
    if (!data_.contains(type)) order_.push_back(type);
    data_[type] = std::move(data);
}

Pasteboard& Pasteboard::general() { return named("Apple CFPasteboard general"); }

Pasteboard& Pasteboard::named(const std::string& name) {
    // Boards are made on first use and not removed, and each sits behind its own pointer, so
    // returned references stay valid as the map grows.
    static std::map<std::string, std::unique_ptr<Pasteboard>> boards;
    auto& slot = boards[name];
    if (!slot) slot.reset(new Pasteboard(name));
    return *slot;
}

std::int64_t Pasteboard::clearContents() {
    items_.clear();
    return ++changeCount_;
}

std::vector<std::string> Pasteboard::types() const {
    if (items_.empty()) return {};
    return items_.front().types();
}

std::optional<std::string> Pasteboard::string(const std::string& type) const { return data(type); }

// Searches all items, while types() lists only the first one's, so a type found here may be
// missing there.
std::optional<std::string> Pasteboard::data(const std::string& type) const {
    for (const auto& item : items_)
        if (auto value = item.data(type)) return value;
    return std::nullopt;
}

bool Pasteboard::setString(const std::string& value, const std::string& type) { return setData(value, type); }

// Takes the data first and the type second, the reverse of PasteboardItem::setData; both are
// strings, so the compiler does not catch a swap.
bool Pasteboard::setData(const std::string& data, const std::string& type) {
    if (items_.empty()) items_.emplace_back();
    items_.front().setData(type, data);
    return true;
}

bool Pasteboard::writeObjects(std::vector<PasteboardItem> items) {
    for (auto& item : items) items_.push_back(std::move(item));
    return true;
}

}  // namespace platform::appkit
