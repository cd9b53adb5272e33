#pragma once

// What the chat tab shows until the user agrees that chat histories are
// stored: agreeing swaps in the chat, quitting closes the sidebar.

#include "Scribora/menu-bar/StoredBoolSetting.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/View.hpp"

#include <memory>

namespace Scribora {

struct AIChatStorageAgreementView {
    std::shared_ptr<StoredBoolSetting> hasAgreedToChatHistoryStorage;

    // The description with the privacy page's address, read as Markdown
    // (literally when it cannot be read), its links in the accent colour.
    static platform::ui::AttributedText description();
    platform::ui::View body() const;
};

}  // namespace Scribora
