#pragma once

// The editor page's loading state, written by the editor's view controller
// and read by its loading view. Main thread only.

#include "platform/reactive/Published.hpp"

namespace Scribora {

class EditorState : public platform::reactive::ObservableObject {
public:
    enum class LoadingState { loading, done, error };

    platform::reactive::Published<LoadingState> loadingState{*this, LoadingState::loading};
};

}  // namespace Scribora
