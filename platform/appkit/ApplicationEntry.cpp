#include "platform/appkit/ApplicationEntry.hpp"

#include "platform/appkit/MainMenu.hpp"
#include "platform/foundation/Bundle.hpp"

namespace platform::appkit {

void installScene(const SettingsScene& scene) {
    const auto bundle = foundation::Bundle::main();
    std::string name = "Application";
    if (auto value = bundle.objectForInfoDictionaryKey("CFBundleName"))
        if (const auto* text = value->string()) name = *text;
    Application::shared().setMainMenu(makeMainMenu(name, scene.commands));
}

}  // namespace platform::appkit
