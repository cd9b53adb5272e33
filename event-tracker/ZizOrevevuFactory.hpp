#pragma once

#include "event-tracker/ZizOrevevuConfig.hpp"

#include <memory>

namespace ZizOrevevu {

class ZizOrevevuFactory {
public:
    // The outside tracker made from `config`, or none when it was not created.
    static std::shared_ptr<platform::services::EventCollectorController> makeTracker(const ZizOrevevuConfig& config);
};

}  // namespace ZizOrevevu
