#pragma once

// What the speech bubble under the status item shows: the application's
// icon, two lines of text, the identifier its analytics events carry, how far
// its pointer line is pushed right, and what its two controls do. One
// instance lives in the hint controller; the onboarding flow fills it too.

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "platform/appkit/Image.hpp"
#include "platform/reactive/Published.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Scribora {

class MenuBarHint : public platform::reactive::ObservableObject {
public:
    using Action = std::function<void()>;

    explicit MenuBarHint(std::optional<platform::appkit::Image> icon = std::nullopt, std::string title = {},
                         std::string subtitle = {}, std::string trackingId = {}, double lineOffsetX = 0,
                         Action closeAction = nullptr, Action clickAction = nullptr)
        : icon(*this, std::move(icon)), title(*this, std::move(title)), subtitle(*this, std::move(subtitle)),
          trackingId(*this, std::move(trackingId)), lineOffsetX(*this, lineOffsetX),
          closeAction(std::move(closeAction)), clickAction(std::move(clickAction)) {}

    platform::reactive::Published<std::optional<platform::appkit::Image>> icon;
    platform::reactive::Published<std::string> title;
    platform::reactive::Published<std::string> subtitle;
    platform::reactive::Published<std::string> trackingId;
    // Points added to the line's place when the bubble was pushed left to
    // keep clear of the screen's edge, so the line still meets the item.
    platform::reactive::Published<double> lineOffsetX;
    // Run by the bubble's close button and by a click on the bubble.
    Action closeAction;
    Action clickAction;
};

// The applications the menu bar offers to turn on with a hint, each hint
// shown once: the identifiers that lead to it, the settings key holding the
// date it was shown, its two texts and its tracking id.
struct EnableAppHint {
    std::vector<std::string> bundleIDs;
    const char* lastShownKey;
    const LocalizedEntry* title;
    const LocalizedEntry* subtitle;
    const char* trackingId;

    static const std::vector<EnableAppHint>& all();
    // The hint of the application with exactly this identifier; none for the rest.
    static const EnableAppHint* forBundleID(const std::string& bundleID);
};

}  // namespace Scribora
