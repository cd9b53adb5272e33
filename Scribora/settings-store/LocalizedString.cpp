#include "Scribora/settings-store/LocalizedString.hpp"

#include "platform/foundation/Bundle.hpp"

#include <map>
#include <mutex>

namespace Scribora {

const std::string& localizedString(std::string_view key) {
    static std::mutex mutex;
    // Node-based, so references handed out stay valid as texts are added.
    static std::map<std::string, std::string, std::less<>> texts;
    std::lock_guard lock(mutex);
    auto found = texts.find(key);
    if (found == texts.end()) {
        const std::string name(key);
        found = texts.emplace(name, platform::foundation::Bundle::main().localizedString(name)).first;
    }
    return found->second;
}

}  // namespace Scribora
