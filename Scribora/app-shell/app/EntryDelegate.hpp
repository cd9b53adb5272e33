#pragma once

// STAND-IN DELEGATE: replaced by the application delegate (AppDelegate) when
// it joins this branch. It writes the launch and termination lines the real
// delegate writes, and nothing else.

#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/BundleInfo.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/foundation/Bundle.hpp"

namespace Scribora {

class AppDelegate : public platform::appkit::ApplicationDelegate {
public:
    AppDelegate() { log_.info("🚀 %{public}s %{public}s launching", "Scribora", version()); }

    void applicationWillFinishLaunching(platform::appkit::Application&) override {
        log_.info("🚀 %{public}s %{public}s will finish launching", "Scribora", version());
    }
    void applicationDidFinishLaunching(platform::appkit::Application&) override {
        log_.info("🚀 %{public}s %{public}s did finish launching", "Scribora", version());
    }
    void applicationWillTerminate(platform::appkit::Application&) override {
        log_.info("👋 %{public}s %{public}s will terminate", "Scribora", version());
    }

private:
    static std::string version() { return appVersion(platform::foundation::Bundle::main()); }
    platform::foundation::Logger log_ = appLogger("AppDelegate");
};

}  // namespace Scribora
