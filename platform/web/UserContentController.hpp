#pragma once

#include "platform/appkit/WeakRef.hpp"

#include <map>
#include <string>
#include <vector>

namespace platform::web {

class ScriptMessageHandler;

// The script message handlers pages may post to, by name. Handlers are held
// weakly, so a controller that owns its web view and handles its messages
// makes no cycle; a message for a handler that is gone is dropped.
class UserContentController {
public:
    void addScriptMessageHandler(ScriptMessageHandler& handler, const std::string& name);
    void removeScriptMessageHandler(const std::string& name);
    ScriptMessageHandler* handler(const std::string& name) const;
    std::vector<std::string> handlerNames() const;

private:
    std::map<std::string, appkit::WeakRef<ScriptMessageHandler>> handlers_;
};

}  // namespace platform::web
