#pragma once

// A settings tab's view copies of its settings, made when the tab appears at
// its place and kept while it stays there; a write through one of them
// evaluates the tab again.

#include "platform/ui/View.hpp"

#include <functional>
#include <memory>
#include <typeindex>

namespace Scribora {

// `State` offers `void onChange(std::function<void()>)`, which it hands to
// every copy it holds.
template <class State>
platform::ui::View WithSettingsState(std::function<std::shared_ptr<State>()> make,
                                     std::function<platform::ui::View(const std::shared_ptr<State>&)> body) {
    return platform::ui::MakeStateful(platform::ui::StatefulBody{
        std::type_index(typeid(State)),
        [make] { return std::shared_ptr<void>(make()); },
        [](const std::shared_ptr<void>& slot, std::function<void()> changed) {
            static_cast<State*>(slot.get())->onChange(std::move(changed));
        },
        [body](const std::shared_ptr<void>& slot) { return body(std::static_pointer_cast<State>(slot)); },
    });
}

}  // namespace Scribora
