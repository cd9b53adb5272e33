/*
 * Keeps one list of named previews for the whole process, where adding a name again replaces its
 * entry in place.
 */
#include "platform/ui/Preview.hpp"

#include <algorithm>

namespace platform::ui {

PreviewRegistry& PreviewRegistry::shared() {
    // Built on the first call, so registrations in other source files may run in any start-up
    // order.
    static PreviewRegistry registry;
    return registry;
}

void PreviewRegistry::add(Preview preview) {
    auto it = std::find_if(previews_.begin(), previews_.end(), [&](const Preview& p) { return p.name == preview.name; });
    if (it != previews_.end()) *it = std::move(preview);
    else previews_.push_back(std::move(preview));
}

const Preview* PreviewRegistry::find(const std::string& name) const {
    auto it = std::find_if(previews_.begin(), previews_.end(), [&](const Preview& p) { return p.name == name; });
    // Points into the vector, so it stays valid only until an add makes the vector grow.
    return it == previews_.end() ? nullptr : &*it;
}

std::vector<std::string> PreviewRegistry::names() const {
    std::vector<std::string> names;
    for (const auto& p : previews_) names.push_back(p.name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace platform::ui
