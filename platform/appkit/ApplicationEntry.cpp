#include "platform/appkit/ApplicationEntry.hpp"

#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/MainMenu.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/foundation/Bundle.hpp"

namespace platform::appkit {

namespace {

std::string mainBundleName() {
    std::string name = "Application";
    if (auto value = foundation::Bundle::main().objectForInfoDictionaryKey("CFBundleName"))
        if (const auto* text = value->string()) name = *text;
    return name;
}

}  // namespace

void installScene(const SettingsScene& scene) {
    Application::shared().setMainMenu(makeMainMenu(mainBundleName(), scene.commands));
}

void installScene(const WindowGroupScene& scene) {
    Application::shared().setMainMenu(makeMainMenu(mainBundleName(), {}));
    // Lives as long as the process: the application's window list may still
    // name it while static objects are destroyed at exit.
    auto* window = new Window();
    window->setContentView(std::make_shared<HostingView>([content = scene.content] { return content; }));
    window->makeKeyAndOrderFront();
}

}  // namespace platform::appkit
