/*
 * Checks the context and the host class binding against the real engine: when promise jobs run,
 * where exceptions go, how native functions and objects look to scripts, and how long native
 * objects live. Counter is the sample class wrapped by the later tests. Those on lifetime watch a
 * native object through a weak pointer while its wrapper is collected or the context goes away.
 */
#include "JavascriptRuntime/HostClass.hpp"
#include "JavascriptRuntime/JSContext.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A full collection, now (exported by the engine for tests).
extern "C" void JSSynchronousGarbageCollectForDebugging(JSContextRef context);

namespace JavascriptRuntime {
namespace {

TEST(JSContext, PromiseJobsRunWhenTheOutermostCallReturns) {
    auto context = JSContext::create();
    std::string seenInside;
    context->setObject(context->makeFunction("probe",
                                             [&](JSCall& call) {
                                                 // A nested call must not run the jobs queued so far.
                                                 seenInside = call.context().evaluateScript("log.join(',')").toString();
                                                 return call.context().makeUndefined();
                                             }),
                       "probe");

    // The promise is already resolved when then is called, so its job is queued before probe runs.
    // The nested evaluation must still see "sync" alone.
    context->evaluateScript("var log = []; Promise.resolve(1).then(v => log.push('then' + v)); log.push('sync'); probe();");
    EXPECT_EQ(seenInside, "sync");
    EXPECT_EQ(context->evaluateScript("log.join(',')").toString(), "sync,then1");

    // A settlement made from native code is an outermost call too.
    auto deferred = context->makeDeferredPromise();
    context->setObject(deferred.promise, "pending");
    context->evaluateScript("pending.then(v => log.push('native' + v))");
    // No script is running at this point, so the job has to run before this call returns; the next
    // line finds native5 already logged.
    deferred.resolve.call({context->makeNumber(5)});
    EXPECT_EQ(context->evaluateScript("log.join(',')").toString(), "sync,then1,native5");
}

// Covers both modes. Without a handler the exception stays pending on the context; with one it
// goes to the handler and nothing is left pending.
TEST(JSContext, ExceptionsGoToTheHandlerAndTheCallGivesUndefined) {
    auto context = JSContext::create();
    EXPECT_TRUE(context->evaluateScript("throw new Error('boom')").isUndefined());
    ASSERT_TRUE(context->exception());
    EXPECT_EQ(context->exception()->property("message").toString(), "boom");

    std::vector<std::string> handled;
    context->setExceptionHandler([&](JSContext&, const JSValue& exception) { handled.push_back(exception.toString()); });
    context->setException(std::nullopt);
    // Calling an undefined value raises the first handled exception, and the unfinished script
    // text raises the second at parse time.
    context->objectForKey("missing").call({});
    context->evaluateScript("(");
    EXPECT_EQ(handled.size(), 2u);
    // rfind limited to position 0 tests for a prefix, so the rest of the engine's message is free
    // to differ.
    EXPECT_EQ(handled[1].rfind("SyntaxError", 0), 0u) << handled[1];
    EXPECT_FALSE(context->exception());
}

TEST(JSContext, NativeFunctionsBehaveAsScriptFunctions) {
    auto context = JSContext::create();
    context->setObject(context->makeFunction("add",
                                             [](JSCall& call) {
                                                 // A ScriptTypeError thrown natively reaches the
                                                 // script as a real TypeError that it can catch, as
                                                 // the test on add(1) shows.
                                                 if (call.argumentCount() < 2) throw ScriptTypeError("two numbers needed");
                                                 return call.context().makeNumber(call.argument(0).toNumber() +
                                                                                  call.argument(1).toNumber());
                                             }),
                       "add");
    EXPECT_EQ(context->evaluateScript("typeof add").toString(), "function");
    // bind and call come from Function.prototype, so the native function must inherit from it: 2 +
    // 3 and 1 + 1 add up to 7.
    EXPECT_EQ(context->evaluateScript("add.bind(null, 2)(3) + add.call(null, 1, 1)").toNumber(), 7);
    EXPECT_EQ(context->evaluateScript("try { add(1) } catch (e) { e instanceof TypeError && e.message }").toString(),
              "two numbers needed");
    EXPECT_EQ(context->evaluateScript("add.name").toString(), "add");
}

// Sample class with a method, a property that can be read and written, and a property with a
// getter alone. The spec ties script names to member functions; self hands back the call's this
// value, which lets a test compare wrapper identity.
class Counter : public HostObject {
public:
    static HostClassSpec hostClassSpec() {
        return {"Counter",
                {hostMethod<&Counter::increment>("increment")},
                {hostProperty<&Counter::value, &Counter::setValue>("value"), hostProperty<&Counter::self>("self")}};
    }
    static std::shared_ptr<Counter> construct(JSCall& call) {
        auto counter = std::make_shared<Counter>();
        counter->count = call.argument(0).toNumber();
        return counter;
    }
    JSValue increment(JSCall& call) { return call.context().makeNumber(++count); }
    JSValue value(JSCall& call) { return call.context().makeNumber(count); }
    void setValue(JSCall&, const JSValue& value) { count = value.toNumber(); }
    JSValue self(JSCall& call) { return call.thisValue(); }

    double count = 0;
};

TEST(HostClass, ConstructorsMembersAndInstanceTests) {
    auto context = JSContext::create();
    context->setObject(HostClass<Counter>::constructor<&Counter::construct>(context), "Counter");
    // The constructor argument sets the count to 2, increment makes it 3, and += reads 3 through
    // the getter and stores 13 through the setter. The closing c makes the wrapper the script's
    // result.
    JSValue counter = context->evaluateScript("var c = new Counter(2); c.increment(); c.value += 10; c");
    auto native = HostClass<Counter>::unwrap(counter);
    ASSERT_TRUE(native);
    EXPECT_EQ(native->count, 13);
    EXPECT_TRUE(context->evaluateScript("c instanceof Counter && c.self === c").toBool());
    // Unwrapping an ordinary object gives an empty pointer, not an error.
    EXPECT_FALSE(HostClass<Counter>::unwrap(context->evaluateScript("({})")));
    EXPECT_EQ(context->evaluateScript("Object.prototype.toString.call(c)").toString(), "[object Counter]");
    // A method borrowed for an object of another kind must raise a TypeError before any native
    // member is touched.
    EXPECT_EQ(context->evaluateScript("try { Counter.prototype.increment.call({}) } catch (e) { e.name }").toString(),
              "TypeError");
}

// The parent remembers the wrapper under the slot name. The same native child gives the same
// script object again, while a different child in that slot gets a new wrapper.
TEST(HostClass, ChildWrappersKeepTheirIdentity) {
    auto context = JSContext::create();
    auto parent = HostClass<Counter>::wrap(context, std::make_shared<Counter>());
    auto child = std::make_shared<Counter>();
    JSValue first = HostClass<Counter>::childWrapper(parent, "child", child);
    EXPECT_TRUE(first.isStrictEqual(HostClass<Counter>::childWrapper(parent, "child", child)));
    EXPECT_FALSE(first.isStrictEqual(HostClass<Counter>::childWrapper(parent, "child", std::make_shared<Counter>())));
    // The slot stays out of sight of scripts' enumeration and JSON.
    EXPECT_EQ(parent.toJSONText(), "{}");
}

// In a frame of its own, so that no trace of the wrapper stays on the stack the collector scans.
[[gnu::noinline]] std::weak_ptr<Counter> wrapAndDrop(const std::shared_ptr<JSContext>& context) {
    auto counter = std::make_shared<Counter>();
    HostClass<Counter>::wrap(context, counter);
    // Returned as a weak pointer: the local strong reference ends here, which leaves the wrapper
    // as the sole owner.
    return counter;
}

TEST(HostClass, NativeObjectsAreReleasedWhenCollected) {
    auto context = JSContext::create();
    context->setObject(HostClass<Counter>::constructor<&Counter::construct>(context), "Counter");
    auto kept = std::make_shared<Counter>();
    // The global property keeps this wrapper reachable, so it must survive the collection that
    // frees the dropped one.
    context->setObject(HostClass<Counter>::wrap(context, kept), "kept");
    const std::weak_ptr<Counter> dropped = wrapAndDrop(context);
    context->evaluateScript("for (let i = 0; i < 1000; i++) new Counter(i).increment();");
    JSSynchronousGarbageCollectForDebugging(context->ref());
    EXPECT_TRUE(dropped.expired());
    // The first increment from 0 gives 1, which shows that the surviving wrapper still reaches its
    // native object.
    EXPECT_EQ(context->evaluateScript("kept.increment()").toNumber(), 1);
}

TEST(HostClass, NativeObjectsAreReleasedWithTheContext) {
    std::weak_ptr<Counter> weak;
    {
        auto context = JSContext::create();
        auto counter = std::make_shared<Counter>();
        // Taken before the move below, which empties counter and hands its strong reference over
        // for wrapping.
        weak = counter;
        context->setObject(HostClass<Counter>::wrap(context, std::move(counter)), "kept");
        EXPECT_FALSE(weak.expired());
    }
    // The context was released at the end of the block. No collection is requested here: tearing
    // down the context alone must free the object, although a global still referred to it.
    EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace JavascriptRuntime
