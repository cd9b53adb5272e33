#pragma once

// The on-device model behind every tool of the selection tools' tests: the
// shared on-device definitions take the system model once, at their first
// use, so one scripted model stands behind the system's for the whole run.
// Each test scripts it afresh (resetSelectionToolsLanguageModel).

#include "testing/ScriptedLanguageModel.hpp"

namespace Scribora::testing {

test_support::ScriptedLanguageModel& selectionToolsLanguageModel();
// Unavailable (device not eligible), no languages, no answers.
void resetSelectionToolsLanguageModel();

}  // namespace Scribora::testing
