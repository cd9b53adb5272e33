#pragma once

// One tool of the selection-tools menu. The selection tools are not in this
// build: a definition carries nothing yet.

namespace Scribora {

struct ToolDefinition {
    bool operator==(const ToolDefinition&) const = default;
};

}  // namespace Scribora
