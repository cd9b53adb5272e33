// Scripts in the engine's context, hostile ones included (the engine is an
// outside component, and its scripts reach the host objects): whatever a
// script does with the host objects and the globals they are built from, the
// host neither corrupts memory nor stops the process. A script that runs on
// is stopped after a second.

#include "JavascriptRuntime/JSRuntime.hpp"
#include "JavascriptRuntime/MockClient.hpp"
#include "fuzz/FuzzEnvironment.hpp"
#include "fuzz/FuzzInput.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/runtime/TestLoop.hpp"

#include <JavaScriptCore/JavaScript.h>

#include <chrono>
#include <memory>

// The engine's watchdog (exported, not in the public headers).
typedef bool (*ScriptShouldTerminate)(JSContextRef context, void* data);
extern "C" void JSContextGroupSetExecutionTimeLimit(JSContextGroupRef group, double limit, ScriptShouldTerminate callback,
                                                    void* data);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace std::chrono_literals;
    fuzzing::temporaryHome();
    platform::runtime::TestLoop loop;
    {
        auto client = std::make_shared<JavascriptRuntime::MockClient>(
            *platform::foundation::URL::parse("https://fuzz.invalid/"), "{}", 200);
        JavascriptRuntime::JSRuntime runtime(client);
        JSContextGroupSetExecutionTimeLimit(JSContextGetGroup(runtime.context().ref()), 1.0, nullptr, nullptr);
        runtime.context().evaluateScript(std::string_view(reinterpret_cast<const char*>(data), size));
        // Timers, fetches and promise jobs the script left behind (a minute:
        // a short interval fires often enough in that).
        loop.advance(60s);
        loop.runUntilIdle();
    }
    loop.runUntilIdle();
    return 0;
}
