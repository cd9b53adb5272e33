#pragma once

// The engine's own check of a text in one of its fields, run to its end on
// the test loop: the bare work a check through the application wraps.

#include "JavascriptRuntime/JSActor.hpp"
#include "MXCore/TextField.hpp"
#include "platform/runtime/TestLoop.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace bench_support {

inline void checkInEngineField(platform::runtime::TestLoop& loop, const std::shared_ptr<MXCore::TextField>& field,
                               const std::u16string& text) {
    auto checking = JavascriptRuntime::JSActor::shared().run(
        [field, text]() -> platform::runtime::Task<MXCore::AllErrorsInterface> {
            field->setText(text);
            co_return co_await field->check();
        });
    loop.runUntilIdle();
    benchmark::DoNotOptimize(checking.result());
}

}  // namespace bench_support
