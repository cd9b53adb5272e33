#pragma once

#include "platform/appkit/Image.hpp"
#include "platform/appkit/WeakRef.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::appkit {

class Toolbar;

struct ToolbarItem {
    std::string itemIdentifier;
    std::string label;
    std::optional<Image> image;
    std::function<void(const ToolbarItem&)> action;
};

enum class ToolbarStyle { automatic, expanded, preference, unified, unifiedCompact };

// Builds the items; held weakly.
class ToolbarDelegate : public virtual WeakReferenceable {
public:
    virtual std::vector<std::string> toolbarDefaultItemIdentifiers(Toolbar&) = 0;
    virtual std::vector<std::string> toolbarSelectableItemIdentifiers(Toolbar&) { return {}; }
    virtual std::optional<ToolbarItem> toolbarItem(Toolbar&, const std::string& identifier) = 0;
};

// A window's toolbar: its items come from the delegate when it is set.
class Toolbar {
public:
    explicit Toolbar(std::string identifier) : identifier_(std::move(identifier)) {}

    const std::string& identifier() const { return identifier_; }
    ToolbarDelegate* delegate() const { return delegate_.get(); }
    // Loads the default items from the delegate.
    void setDelegate(ToolbarDelegate* delegate);
    const std::vector<ToolbarItem>& items() const { return items_; }
    const ToolbarItem* item(const std::string& identifier) const;

    const std::optional<std::string>& selectedItemIdentifier() const { return selected_; }
    void setSelectedItemIdentifier(std::optional<std::string> identifier) { selected_ = std::move(identifier); }

    // A click on an item: a selectable item becomes selected, then its action runs.
    bool clickItem(const std::string& identifier);

private:
    std::string identifier_;
    WeakRef<ToolbarDelegate> delegate_;
    std::vector<ToolbarItem> items_;
    std::vector<std::string> selectable_;
    std::optional<std::string> selected_;
};

}  // namespace platform::appkit
