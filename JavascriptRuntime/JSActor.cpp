/*
 * Hands out a single actor, built on first use and never destroyed.
 */
#include "JavascriptRuntime/JSActor.hpp"

namespace JavascriptRuntime {

JSActor& JSActor::shared() {
    static auto* actor = new JSActor();
    return *actor;
}

}  // namespace JavascriptRuntime
