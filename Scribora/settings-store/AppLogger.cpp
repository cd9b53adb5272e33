/*
 * Builds loggers whose subsystem is the main bundle's identifier, or an empty text when the bundle
 * has none.
 */
#include "Scribora/settings-store/AppLogger.hpp"

#include "platform/foundation/Bundle.hpp"

namespace Scribora {

std::string mainBundleIdentifier() {
    return platform::foundation::Bundle::main().bundleIdentifier().value_or("");
}

platform::foundation::Logger appLogger(std::string category) {
    return platform::foundation::Logger(mainBundleIdentifier(), std::move(category));
}

}  // namespace Scribora
