/*
 * Builds the analytics tracker around a crash reporter that sends over HTTP, with the current
 * backend's report address, and installs it for Tracker; main() passes the function to the
 * application entry, which is why it takes no arguments.
 */
#include "Scribora_Uninstall_Helper/HelperServices.hpp"

#include "Scribora/tracking/analytics/AnalyticsTracker.hpp"
#include "backend/networking/BackendHosts.hpp"
#include "platform/services/CrashReporter.hpp"
#include "platform/services/HTTPCrashReportTransport.hpp"

namespace Scribora_Uninstall_Helper {

void installHelperTracker() {
    Scribora::Tracker::install(std::make_shared<Scribora::AnalyticsTracker>(
        std::make_shared<platform::services::CrashReporter>(
            std::make_shared<platform::services::HTTPCrashReportTransport>()),
        SRNetworking::BackendHosts::current().crashReportDSN, Scribora::AnalyticsClients::standard()));
}

}  // namespace Scribora_Uninstall_Helper
