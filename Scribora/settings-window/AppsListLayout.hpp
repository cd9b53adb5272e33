#pragma once

// What the block list and the enable list share: the framed list with its
// header, rows and info footer, and the application column of a row (icon,
// name, how well the application is supported).

#include "platform/ui/View.hpp"

#include <optional>
#include <string>

namespace Scribora {

struct AppInfo;

struct AppsListLayout {
    std::string title;  // placeholder already replaced
    platform::ui::View headerButton;
    platform::ui::View rows;
    // Under a divider after the rows; none leaves both out.
    std::optional<platform::ui::View> footer;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

// The header button's look in both lists.
platform::ui::View appsListHeaderButton(const std::string& title, std::function<void()> action);
// The info icon beside a wrapping text.
platform::ui::View appsListInfoText(const std::string& text);
// The application's icon (a question mark when it has none), its name and
// its support text.
platform::ui::View appsListIdentityColumn(const AppInfo& app);
// A row of one of the lists, padded as the list pads them.
platform::ui::View appsListRowPadding(platform::ui::View row);

}  // namespace Scribora
