#pragma once

namespace Scribora {

// Forgets this machine's copy of the account: the stored profile, the photo
// address and the ID token, in this order. The identity service's sign-in is
// left alone.
void clearLocalAccountData();

}  // namespace Scribora
