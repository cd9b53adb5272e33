#pragma once

#include "MXCore/EngineJSONCoding.hpp"
#include "MXCore/EngineResources.hpp"
#include "MXCore/ScriptHeapCollector.hpp"

#include "JavascriptRuntime/HTTPClient.hpp"
#include "JavascriptRuntime/JSContext.hpp"
#include "JavascriptRuntime/JSRuntime.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/runtime/Task.hpp"

#include <memory>
#include <string>

namespace MXCore {

// The loaded checking engine: one script context with the engine's scripts
// evaluated in it, shared by every engine text field created on it.
//
// With the adapter flag the scripts "umd-gc-core-2.25.7_ios", "client" and
// "merivox.core_f34ec9fb_MR-4427" are evaluated in this order, without it
// only the last. A script that throws is logged and the next one still
// runs; a script that cannot be read stops the loading there.
class MXCoreEnvironment final {
public:
    // Loads the engine through `loader` (by default from the resource bundle).
    MXCoreEnvironment(std::shared_ptr<JavascriptRuntime::HTTPClient> client, bool loadSRAdapter,
                      ScriptLoader loader = bundleScriptLoader());
    ~MXCoreEnvironment();
    MXCoreEnvironment(const MXCoreEnvironment&) = delete;
    MXCoreEnvironment& operator=(const MXCoreEnvironment&) = delete;

    // Created on first access over the shared URL session and never released.
    static const std::shared_ptr<MXCoreEnvironment>& sharedWithAdapter();
    static const std::shared_ptr<MXCoreEnvironment>& shared();

    // Installs the exception handler and `self`, then evaluates the scripts.
    // Throws EngineResourceError when a script cannot be read.
    void setupContext(JavascriptRuntime::JSContext& context, bool loadSRAdapter);

    JavascriptRuntime::JSRuntime& runtime() const { return *runtime_; }
    JavascriptRuntime::JSContext& context() const { return runtime_->context(); }
    const JSONEncoder& encoder() const { return encoder_; }
    const JSONDecoder& decoder() const { return decoder_; }

    // False when the engine's resource bundle was not found: the application
    // goes on without the engine and text fields cannot be created.
    bool isEngineAvailable() const { return engineAvailable_; }

    // On JSActor. Adds `word` to the user's dictionary of every text field.
    platform::runtime::Task<void> addWordToDictionary(std::string word);
    // On JSActor. Passes exactly three arguments: first, an empty text, second.
    platform::runtime::Task<bool> checkForPaidSubscription(std::string first, std::string second);

    // On JSActor, after a check: collects the context's garbage when it is due.
    void collectGarbageIfDue() { heapCollector_.afterWork(); }

private:
    JSONEncoder encoder_;
    JSONDecoder decoder_;
    std::unique_ptr<JavascriptRuntime::JSRuntime> runtime_;
    ScriptHeapCollector heapCollector_;
    ScriptLoader loader_;
    bool engineAvailable_ = true;
};

}  // namespace MXCore
