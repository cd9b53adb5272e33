#pragma once

// The AI cursor beside the text caret and its overlay view. The AI cursor is
// not in this build: the shared cursor holds no state, and its view draws
// nothing and says so once in the log.

#include "platform/reactive/Published.hpp"
#include "platform/ui/View.hpp"

namespace Scribora {

class AICursor : public platform::reactive::ObservableObject {
public:
    static AICursor& shared();

private:
    AICursor() = default;
};

// Shown on every overlay screen; `cursor` is the state it observes.
platform::ui::View AICursorView(AICursor& cursor);

}  // namespace Scribora
