/*
 * Gives scripts a console whose four methods pass through one helper to a shared platform logger,
 * differing only in the level they choose.
 */
#include "JavascriptRuntime/Console.hpp"

namespace JavascriptRuntime {

using platform::foundation::LogLevel;

namespace {

// Further arguments are not read: log("a", 1) writes just "a". The text is passed as an argument
// to the format, so a percent sign in it is not taken as a directive.
JSValue write(JSCall& call, LogLevel level) {
    Console::logger().log(level, "🚇 %s", call.argument(0).toString());
    return call.context().makeUndefined();
}

}  // namespace

HostClassSpec Console::hostClassSpec() {
    return {"Console",
            {
                hostMethod<&Console::logMethod>("log"),
                hostMethod<&Console::infoMethod>("info"),
                hostMethod<&Console::warnMethod>("warn"),
                hostMethod<&Console::errorMethod>("error"),
            },
            {}};
}

const platform::foundation::Logger& Console::logger() {
    // Created on the first call and then shared by all consoles.
    static const platform::foundation::Logger instance("JSRuntime", "Console");
    return instance;
}

// The platform logger has no default level between info and error; log is info.
JSValue Console::logMethod(JSCall& call) { return write(call, LogLevel::notice); }
JSValue Console::infoMethod(JSCall& call) { return write(call, LogLevel::info); }
JSValue Console::warnMethod(JSCall& call) { return write(call, LogLevel::error); }
JSValue Console::errorMethod(JSCall& call) { return write(call, LogLevel::error); }

void ConsoleAPI::install(JSContext& context) {
    // The global is lower-case "console", while the class is named "Console". The context must
    // already be owned by a shared_ptr, as shared_from_this() requires.
    context.setObject(HostClass<Console>::wrap(context.shared_from_this(), std::make_shared<Console>()), "console");
}

}  // namespace JavascriptRuntime
