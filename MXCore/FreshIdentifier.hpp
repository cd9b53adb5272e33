#pragma once

// Identities of the items decoded from the engine's matches (fixes, diff
// parts): version 4 UUIDs from the secure random source, drawn a batch at a
// time. A long text's check decodes thousands of them, and a draw from the
// source for each cost a quarter of the decoding.

#include "platform/foundation/Uuid.hpp"

namespace MXCore {

platform::foundation::Uuid freshIdentifier();

}  // namespace MXCore
