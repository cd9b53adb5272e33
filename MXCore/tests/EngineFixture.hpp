/*
 * Common ground of the engine tests: sources of scripts, an environment made from one of them,
 * configurations with usable defaults, and a way to run engine calls to their end. A test usually
 * picks a loader, passes it to makeEnvironment, creates a text field on the result and drives its
 * calls through runOnEngine. The finished task then holds either the value or the error that
 * errorOf takes out.
 */
#pragma once

#include "MXCore/MXCoreEnvironment.hpp"
#include "MXCore/TextField.hpp"

#include "JavascriptRuntime/JSActor.hpp"
#include "platform/runtime/TestLoop.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace MXCore::testing {

// Scripts by resource name; a name that is absent reads as a missing resource.
inline ScriptLoader fakeScripts(std::map<std::string, std::string> scripts) {
    // The map moves into the closure, so the loader owns its scripts and can outlive the caller's
    // map.
    return [scripts = std::move(scripts)](const std::string& name) -> std::string {
        const auto found = scripts.find(name);
        if (found == scripts.end()) {
            // Throwing sets a missing resource apart from an empty script, which an empty string
            // would look like.
            throw EngineResourceError(EngineResourceError::Kind::scriptMissing, "no script resource " + name);
        }
        return found->second;
    };
}

// The bundle this build made.
inline ScriptLoader builtEngineScripts() {
    // MXCORE_RESOURCES_DIR has to be defined by the build as the folder that holds the bundle.
    return scriptLoader(platform::foundation::Bundle::open(std::string(MXCORE_RESOURCES_DIR) + "/" +
                                                           kEngineBundleName + ".bundle"));
}

inline std::shared_ptr<MXCoreEnvironment> makeEnvironment(ScriptLoader loader, bool adapter = true,
                                                          std::shared_ptr<JavascriptRuntime::HTTPClient> client =
                                                              std::make_shared<JavascriptRuntime::URLSessionClient>()) {
    // A default argument is evaluated at each call, so environments made without a client do not
    // share one.
    return std::make_shared<MXCoreEnvironment>(std::move(client), adapter, std::move(loader));
}

inline TextFieldConfig fieldConfig(std::string instanceId, CheckLevel level = CheckLevel::hiddenPicky,
                                   bool isPremium = false) {
    // Recommendations are disabled and testGroups is an empty map, not absent. The instance id
    // becomes part of a script global, as in textField_forget, so fields on one environment need
    // different ids.
    return TextFieldConfig(std::move(instanceId), std::nullopt, std::nullopt, isPremium, {"en"}, false, "", {},
                           level, true, std::nullopt, {}, {}, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                           std::nullopt, std::nullopt, std::map<std::string, bool>{});
}

inline AdapterConfig adapterConfig(std::string url = "https://api.example.invalid/", std::string token = "token-1",
                                   bool isPremium = false) {
    // `url` must parse, as the result is dereferenced unchecked. The default host ends in
    // .invalid, a reserved name that does not resolve.
    return AdapterConfig(*platform::foundation::URL::parse(url), std::move(token), isPremium, "en-US",
                         SRBase::PlatformType::desktop);
}

// Runs `body` as a task on the engine's executor until nothing is left to do.
template <class F>
auto runOnEngine(platform::runtime::TestLoop& loop, F body) {
    auto task = JavascriptRuntime::JSActor::shared().run(std::move(body));
    loop.runUntilIdle();
    // A task may still be waiting when the loop has nothing left to run. The check does not abort,
    // so the caller gets the task in either case.
    EXPECT_TRUE(task.isCompleted());
    return task;
}

// The TextFieldError a finished task failed with.
template <class T>
TextFieldError errorOf(const platform::runtime::Task<T>& task) {
    try {
        task.result();
    } catch (const TextFieldError& error) {
        return error;
    } catch (const std::exception& other) {
        ADD_FAILURE() << "not a TextFieldError: " << other.what();
    }
    // Reached when the task succeeded, and also after an exception of another type. The
    // placeholder lets the calling test go on, already marked as failed.
    ADD_FAILURE() << "no error";
    return TextFieldError(TextFieldError::Category::unspecific, "no error");
}

}  // namespace MXCore::testing
