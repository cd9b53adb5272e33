#pragma once

namespace SRNetworking::detail {

// Forgets the shared clients, so that the next use makes new ones on the
// current hosts (test overrides). The old ones stay alive for the process:
// calls still running on them end normally.
void resetSharedClients();

}  // namespace SRNetworking::detail
