#pragma once

#include "JavascriptRuntime/HostClass.hpp"

#include "platform/foundation/Logger.hpp"

namespace JavascriptRuntime {

// The script object `console`: each call logs its first argument's string
// form as "🚇 %s" (private: scripts log user text). log and info log at
// info level, warn and error at error level.
class Console : public HostObject {
public:
    static HostClassSpec hostClassSpec();
    static const platform::foundation::Logger& logger();

private:
    JSValue logMethod(JSCall& call);
    JSValue infoMethod(JSCall& call);
    JSValue warnMethod(JSCall& call);
    JSValue errorMethod(JSCall& call);
};

namespace ConsoleAPI {
// Installs the console as "console".
void install(JSContext& context);
}  // namespace ConsoleAPI

}  // namespace JavascriptRuntime
