#pragma once

// The chat page's loading state, shared by the chat's view controller and its
// loading view. Main thread only.

#include "platform/reactive/Published.hpp"

namespace Scribora {

class AIChatState : public platform::reactive::ObservableObject {
public:
    enum class LoadingState { loading, done, error };

    platform::reactive::Published<LoadingState> loadingState{*this, LoadingState::loading};
};

}  // namespace Scribora
