#include "Scribora/app-shell/application/ProcessServices.hpp"

#include "MXCore/ErrorReporting.hpp"
#include "Scribora/account/AccountController.hpp"
#include "Scribora/app-shell/AssetSymbols.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/backend-service/BackendConfiguration.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "Scribora/tracking/analytics/AnalyticsTracker.hpp"
#include "backend/networking/BackendHosts.hpp"
#include "platform/services/CrashReporter.hpp"
#include "platform/services/HTTPCrashReportTransport.hpp"

namespace Scribora {

void installProcessServices() {
    installBackendHosts();
    MXCore::setErrorReporter([](const std::string& message, const std::exception& error,
                                const MXCore::ReportLocation& location) {
        reportAndLogError(message, error, SourceLocation{location.file, location.function, location.line});
    });
    installAssetCatalogue();
    installLocalizedStringsInViewLayer();
    auto clients = AnalyticsClients::standard();
    clients.accountStatus = []() -> const ObservableAccountStatus& { return AccountController::shared(); };
    Tracker::install(std::make_shared<AnalyticsTracker>(
        std::make_shared<platform::services::CrashReporter>(
            std::make_shared<platform::services::HTTPCrashReportTransport>()),
        SRNetworking::BackendHosts::current().crashReportDSN, std::move(clients)));
}

}  // namespace Scribora
