#include "Scribora/app-shell/application/ProcessServices.hpp"

#include "MXCore/ErrorReporting.hpp"
#include "Scribora/app-shell/AssetSymbols.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/backend-service/BackendConfiguration.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/tracking/Tracker.hpp"

namespace Scribora {

void installProcessServices() {
    installBackendHosts();
    MXCore::setErrorReporter([](const std::string& message, const std::exception& error,
                                const MXCore::ReportLocation& location) {
        reportAndLogError(message, error, SourceLocation{location.file, location.function, location.line});
    });
    installAssetCatalogue();
    installLocalizedStringsInViewLayer();
    // The built-in tracker until analytics are part of the build.
    Tracker::install(nullptr);
}

}  // namespace Scribora
