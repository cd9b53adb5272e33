#include "Scribora/account/LocalAccountData.hpp"

#include "Scribora/account/CurrentIDToken.hpp"
#include "Scribora/account/UserProfile.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"

namespace Scribora {

void clearLocalAccountData() {
    UserProfile::store(std::nullopt);
    SettingsStore::shared().setUserPhotoURL(std::nullopt);
    setCurrentIDToken(std::nullopt);
}

}  // namespace Scribora
