#pragma once

// Pasteboards shared by every application of the simulated desktop: the
// general one and named ones. Each holds items; an item holds data per type.
// clearContents starts a new owner and counts up the change count.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::appkit {

// Uniform type identifiers of the pasteboard.
struct PasteboardType {
    static inline const std::string string = "public.utf8-plain-text";
    static inline const std::string html = "public.html";
    static inline const std::string rtf = "public.rtf";
    static inline const std::string url = "public.url";
    static inline const std::string fileURL = "public.file-url";
};

class PasteboardItem {
public:
    // Types in the order they were set.
    std::vector<std::string> types() const { return order_; }
    std::optional<std::string> data(const std::string& type) const;
    std::optional<std::string> string(const std::string& type) const { return data(type); }
    void setData(const std::string& type, std::string data);
    void setString(const std::string& type, std::string value) { setData(type, std::move(value)); }

private:
    std::vector<std::string> order_;
    std::map<std::string, std::string> data_;
};

class Pasteboard {
public:
    static Pasteboard& general();
    static Pasteboard& named(const std::string& name);

    const std::string& name() const { return name_; }
    std::int64_t changeCount() const { return changeCount_; }
    // Empties the pasteboard; answers the new change count.
    std::int64_t clearContents();

    // The types of the first item.
    std::vector<std::string> types() const;
    std::optional<std::string> string(const std::string& type = PasteboardType::string) const;
    std::optional<std::string> data(const std::string& type) const;
    // Write into the first item (made when there is none).
    bool setString(const std::string& value, const std::string& type = PasteboardType::string);
    bool setData(const std::string& data, const std::string& type);

    const std::vector<PasteboardItem>& items() const { return items_; }
    bool writeObjects(std::vector<PasteboardItem> items);

private:
    explicit Pasteboard(std::string name) : name_(std::move(name)) {}
    std::string name_;
    std::int64_t changeCount_ = 0;
    std::vector<PasteboardItem> items_;
};

}  // namespace platform::appkit
