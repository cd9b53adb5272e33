#include "platform/appkit/EmitterLayer.hpp"

#include <set>

namespace platform::appkit {

namespace {

std::set<std::string>& registeredEmitterBehaviorClasses() {
    static std::set<std::string> names{"CAEmitterBehavior"};
    return names;
}

}  // namespace

const EmitterValue* EmitterBehavior::value(const std::string& key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

const EmitterBehaviorClass* EmitterBehaviorClass::named(const std::string& name) {
    static const EmitterBehaviorClass behaviorClass;
    return registeredEmitterBehaviorClasses().count(name) ? &behaviorClass : nullptr;
}

void EmitterBehaviorClass::setRegisteredForTesting(const std::string& name, bool registered) {
    if (registered) registeredEmitterBehaviorClasses().insert(name);
    else registeredEmitterBehaviorClasses().erase(name);
}

std::shared_ptr<EmitterBehavior> EmitterBehaviorClass::perform(const std::string& selector,
                                                               const std::string& type) const {
    if (selector != "behaviorWithType:") return nullptr;
    return std::make_shared<EmitterBehavior>(type);
}

}  // namespace platform::appkit
