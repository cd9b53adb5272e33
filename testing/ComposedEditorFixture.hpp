#pragma once

// A web runtime's editor on the simulated desktop: an application whose one
// window holds a web area with a focused text area ("field") that has no
// value of its own; its one paragraph's static text ("line") holds the text.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace test_support {

nlohmann::json composedEditorFixture(const std::string& bundleID, std::u16string_view text);

}  // namespace test_support
