/*
 * Owns a script runtime, loads the engine's scripts into its context and offers two calls into
 * them. The constructor builds the runtime, then runs setupContext and absorbs what it throws, so
 * an object results even when loading stopped halfway. The two coroutines first hop to JSActor's
 * executor and only then touch the context, which they share with the garbage collection callback.
 */
#include "MXCore/MXCoreEnvironment.hpp"

#include "JavascriptRuntime/JSActor.hpp"
#include "JavascriptRuntime/PromiseHelpers.hpp"

// The engine's one synchronous full collection (exported, outside its public
// headers); the public JSGarbageCollect only asks a run-loop timer to collect.
extern "C" void JSSynchronousGarbageCollectForDebugging(JSContextRef context);

namespace MXCore {

using JavascriptRuntime::JSContext;
using JavascriptRuntime::JSValue;
using platform::runtime::Task;

namespace {

constexpr const char* kAdapterScripts[] = {"umd-gc-core-2.25.7_ios", "client"};
constexpr const char* kCoreScript = "merivox.core_f34ec9fb_MR-4427";

std::shared_ptr<MXCoreEnvironment> makeShared(bool loadSRAdapter) {
    return std::make_shared<MXCoreEnvironment>(std::make_shared<JavascriptRuntime::URLSessionClient>(), loadSRAdapter);
}

}  // namespace

// The collector's callback captures this and looks up runtime_ when it runs, which ties it to this
// object's address. loader_ is set before the body because setupContext calls it. Only
// bundleMissing clears engineAvailable_; after another failure the flag stays true.
MXCoreEnvironment::MXCoreEnvironment(std::shared_ptr<JavascriptRuntime::HTTPClient> client, bool loadSRAdapter,
                                     ScriptLoader loader)
    : runtime_(std::make_unique<JavascriptRuntime::JSRuntime>(std::move(client))),
      heapCollector_([this] { JSSynchronousGarbageCollectForDebugging(runtime_->context().ref()); }),
      loader_(std::move(loader)) {
    try {
        setupContext(runtime_->context(), loadSRAdapter);
    } catch (const EngineResourceError& error) {
        // The environment stays in use with whatever the context holds.
        if (error.kind() == EngineResourceError::Kind::bundleMissing) engineAvailable_ = false;
    } catch (...) {
    }
}

MXCoreEnvironment::~MXCoreEnvironment() {
    // Drops the global object's reference to itself while runtime_ still exists, since members are
    // destroyed after this body.
    auto& context = runtime_->context();
    context.setObject(context.makeUndefined(), "self");
}

const std::shared_ptr<MXCoreEnvironment>& MXCoreEnvironment::sharedWithAdapter() {
    // The pointer is allocated and not deleted, so no static destructor tears the runtime down at
    // process exit. Initialisation runs once, even when several threads call.
    static const auto* instance = new std::shared_ptr<MXCoreEnvironment>(makeShared(true));
    return *instance;
}

const std::shared_ptr<MXCoreEnvironment>& MXCoreEnvironment::shared() {
    static const auto* instance = new std::shared_ptr<MXCoreEnvironment>(makeShared(false));
    return *instance;
}

void MXCoreEnvironment::setupContext(JSContext& context, bool loadSRAdapter) {
    const platform::foundation::Logger log("MXCore", "MXCoreEnvironment");
    // Installed before the scripts run so that exceptions during loading reach it; log is captured
    // by value because the handler outlives this function.
    context.setExceptionHandler([log](JSContext&, const JSValue& exception) {
        log.error("🚇🖍️ context exception: %s", exception.toString());
    });
    context.setObject(context.globalObject(), "self");

    const auto evaluate = [&](const char* name) {
        const std::string source = loader_(name);
        context.evaluateScript(source, std::string(name) + ".js");
    };
    if (loadSRAdapter) {
        log.debug("🚇🖍️ %s > loading SR libraries", "setupContext(context:loadSRAdapter:)");
        for (const char* name : kAdapterScripts) evaluate(name);
    }
    evaluate(kCoreScript);
}

// The word is taken by value so that it lives in the coroutine across the hop. The task goes on
// using this, so the environment must outlive it.
Task<void> MXCoreEnvironment::addWordToDictionary(std::string word) {
    co_await platform::runtime::hopTo(JavascriptRuntime::JSActor::shared().executor());
    auto& context = runtime_->context();
    // Named first: braced lists inside co_await expressions trip g++ 12.
    JavascriptRuntime::JSArguments arguments{context.makeString(word)};
    co_await JavascriptRuntime::invokeAsyncMethod(context, std::string("grammarCheckerCore"),
                                                  std::string("addAWordToDictionary"), std::move(arguments));
}

Task<bool> MXCoreEnvironment::checkForPaidSubscription(std::string first, std::string second) {
    co_await platform::runtime::hopTo(JavascriptRuntime::JSActor::shared().executor());
    auto& context = runtime_->context();
    JavascriptRuntime::JSArguments arguments{context.makeString(first), context.makeString(std::string()),
                                             context.makeString(second)};
    const JSValue answer = co_await JavascriptRuntime::invokeAsyncMethod(
        context, std::string("Checker"), std::string("checkForPaidSubscription"), std::move(arguments));
    co_return answer.toBool();
}

}  // namespace MXCore
