#pragma once

// The floating widget's root view: a pill beside the focused editor made of
// the smart-reply or toolbox button and the checking indicator, which grows
// to the left under the pointer to show the settings and disable buttons.
// Its actions read the shared objects when they run.

#include "Scribora/mail-reply/MailSmartReplyController.hpp"
#include "Scribora/widget/WidgetGeometryState.hpp"
#include "Scribora/widget/WidgetRounding.hpp"
#include "Scribora/widget/WidgetState.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/ui/View.hpp"

#include <optional>
#include <string>

namespace Scribora {

struct WidgetView {
    using Rounding = WidgetRounding;

    WidgetView(WidgetGeometryState& widgetGeometry, WidgetState& widgetState,
               MailSmartReplyController& mailSmartReplyController);

    platform::foundation::Logger log;
    WidgetGeometryState& widgetGeometry;
    WidgetState& widgetState;
    MailSmartReplyController& mailSmartReplyController;

    // The pill at rest and the area it grows into under the pointer.
    static constexpr double kCollapsedWidth = 48;
    static constexpr double kExpandedWidth = 96;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }

    // ---- actions (WidgetViewActions.cpp) -------------------------------------
    void openSettings() const;
    void disableForFocusedApp() const;
    void openToolbox() const;
    void openSmartReply() const;
    void trackSmartReplyShown() const;
    void toggleEditorAssistant() const;
    void fixAll() const;

    // Fix-all asks for confirmation up to this many proposals and refuses from it on.
    static std::size_t fixAllLimit(const std::optional<std::string>& bundleID);

private:
    std::optional<std::string> focusedAppBundleID() const;
};

}  // namespace Scribora
