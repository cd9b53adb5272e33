#pragma once

// A Boolean key of the shared settings suite as a view binds it: reads go to
// the suite, writes go straight into it, and every change of the key (also
// by another process) announces a change, so hosts observing it redraw.

#include "platform/reactive/Published.hpp"
#include "platform/reactive/Publisher.hpp"
#include "platform/ui/State.hpp"

#include <string>

namespace Scribora {

class StoredBoolSetting : public platform::reactive::ObservableObject {
public:
    StoredBoolSetting(std::string key, bool defaultValue);

    bool get() const;
    void set(bool value);
    platform::ui::Binding<bool> binding();

private:
    std::string key_;
    bool defaultValue_;
    platform::reactive::Published<bool> value_;
    platform::reactive::Cancellable subscription_;
};

}  // namespace Scribora
