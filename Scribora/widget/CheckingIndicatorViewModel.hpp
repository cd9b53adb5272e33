#pragma once

// Turns the checker's status into what the widget's checking indicator shows:
// a style, a count, the more-corrections dot and whether the ring turns. A
// change of focus starts again from the initial state before it maps the
// current status. Main thread only.

#include "Scribora/checking/CheckerStatus.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/reactive/Published.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace Scribora {

class CheckingIndicatorViewModel final : public platform::reactive::ObservableObject,
                                         public std::enable_shared_from_this<CheckingIndicatorViewModel> {
public:
    enum class IndicationStyle { brandIcon, grammar, recommendations, disabled };

    struct CheckIndicatorState {
        IndicationStyle style = IndicationStyle::brandIcon;
        std::int64_t correctionsCount = 0;
        bool hasMoreCorrections = false;
        bool isChecking = false;
        friend bool operator==(const CheckIndicatorState&, const CheckIndicatorState&) = default;
    };

    // Subscribes at once; the subscriptions hold the model weakly, so make it
    // with `create()`.
    static std::shared_ptr<CheckingIndicatorViewModel> create();
    CheckingIndicatorViewModel();
    CheckingIndicatorViewModel(const CheckingIndicatorViewModel&) = delete;
    CheckingIndicatorViewModel& operator=(const CheckingIndicatorViewModel&) = delete;

    platform::reactive::Published<CheckIndicatorState> uiState{*this, CheckIndicatorState{}};

    // Subscribes to the checker's status and the monitor's focus, once.
    void setupSubscriptions();
    void update(const CheckerStatus& status);

    // The asset name of a style's colour.
    static std::string colorName(IndicationStyle style);
    // The indicator's accessibility label for a state.
    static std::string accessibilityLabel(const CheckIndicatorState& state);

private:
    void setState(IndicationStyle style, std::int64_t count, bool hasMoreCorrections, bool isChecking);

    platform::foundation::Logger log_;
    platform::reactive::CancellableSet subscriptions_;
};

}  // namespace Scribora
