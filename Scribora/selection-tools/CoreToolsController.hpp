#pragma once

// Opens the toolbox, the proposal card in its core-tools menu form, for the
// sentences the user selected in the focused editor of another application.
// The floating widget, the AI cursor and the global shortcut call it.

#include "platform/foundation/Logger.hpp"
#include "platform/foundation/TextRange.hpp"
#include "platform/runtime/Task.hpp"

#include <optional>

namespace Scribora {

class CoreToolsController {
public:
    // How far, in characters, a selection may lie from a sentence and still take it.
    static constexpr std::int64_t kSentenceTolerance = 4;

    // Created on first use and kept until the process ends.
    static CoreToolsController& shared();
    CoreToolsController(const CoreToolsController&) = delete;
    CoreToolsController& operator=(const CoreToolsController&) = delete;

    // Whether the current selection touches a sentence the checker found.
    static bool areCoreToolsAvailable();

    // Shows the tools for the sentences of `selectedRange` (offsets of the
    // parsed text), or of the current selection without one: scrolls the
    // range into view, shows the menu and places the wide card at the first
    // and last sentence. Without a selection nothing changes; a selection
    // that touches no sentence closes the card.
    platform::runtime::Task<void> showCoreToolsMenu(std::optional<platform::foundation::TextRange> selectedRange);

private:
    CoreToolsController();
    platform::foundation::Logger log_;
};

}  // namespace Scribora
