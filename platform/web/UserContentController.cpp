/*
 * Keeps a map from message name to handler, from which frames take the names to expose and pages
 * find the receiver of a message.
 */
#include "platform/web/UserContentController.hpp"

#include "platform/web/Delegates.hpp"

namespace platform::web {

void UserContentController::addScriptMessageHandler(ScriptMessageHandler& handler, const std::string& name) {
    // Adding a name again replaces its handler.
    handlers_[name] = appkit::WeakRef<ScriptMessageHandler>(&handler);
}

void UserContentController::removeScriptMessageHandler(const std::string& name) { handlers_.erase(name); }

ScriptMessageHandler* UserContentController::handler(const std::string& name) const {
    const auto found = handlers_.find(name);
    return found == handlers_.end() ? nullptr : found->second.get();
}

std::vector<std::string> UserContentController::handlerNames() const {
    std::vector<std::string> names;
    // Sorted by name; a name stays listed after its handler is gone.
    for (const auto& [name, handler] : handlers_) names.push_back(name);
    return names;
}

}  // namespace platform::web
