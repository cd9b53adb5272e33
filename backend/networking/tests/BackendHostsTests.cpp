/*
 * Tests where the backend addresses come from and when the shared clients pick them up.
 * Environment and host overrides are scoped objects, so each ends with its block. Rejected
 * addresses are checked twice: by the host that is used instead and by the warning in the captured
 * log. The last test follows the shared clients from their first use under an override to their
 * use after it.
 */
#include "backend/networking/BackendHosts.hpp"
#include "backend/networking/HTTPNetworking.hpp"

#include "platform/foundation/LogCapture.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "testing/TemporaryHome.hpp"

#include <gtest/gtest.h>

namespace SRNetworking {
namespace {

namespace foundation = platform::foundation;

// Good and bad values share one environment, which shows that a bad one costs its own host alone
// and leaves the others as set.
TEST(BackendHostsTest, TheEnvironmentNamesTheHostsAndABrokenValueFallsBack) {
    // The capture has to exist before the hosts are read, since the warnings are logged during
    // that call.
    foundation::LogCapture logs;
    foundation::ProcessEnvironment::Override environment({.environment = foundation::ProcessEnvironment::Variables{
                                                              {"SCRIBORA_API_BASE_URL", "http://127.0.0.1:8081/"},
                                                              {"SCRIBORA_TAMSEL_BASE_URL", "ftp://127.0.0.1/"},
                                                              {"SCRIBORA_GEOIP_URL", "http://127.0.0.1:8082/geo"},
                                                              {"SCRIBORA_CRASH_REPORT_DSN", "http://k@127.0.0.1:8084/3"},
                                                              {"SCRIBORA_EVENT_COLLECTOR_URL", "http://collector.example.org/"},
                                                          }});
    const auto hosts = BackendHosts::fromEnvironment();
    EXPECT_EQ(hosts.apiBaseURL.absoluteString(), "http://127.0.0.1:8081/");
    EXPECT_EQ(hosts.tamselBaseURL.absoluteString(), "https://scribora.com/");
    // This host has no variable in the environment above, so it shows the plain default without a
    // warning.
    EXPECT_EQ(hosts.tamselExperimentBaseURL.absoluteString(), "https://workspace.scribora.com/");
    EXPECT_EQ(hosts.geoIpURL, "http://127.0.0.1:8082/geo");
    EXPECT_TRUE(logs.contains("SCRIBORA_TAMSEL_BASE_URL is no https address"));
    EXPECT_EQ(hosts.crashReportDSN, "http://k@127.0.0.1:8084/3");
    // A well-formed address is refused too when it is plain http to another machine.
    EXPECT_EQ(hosts.eventCollectorURL, BackendHosts::builtIn().eventCollectorURL);
    EXPECT_TRUE(logs.contains("SCRIBORA_EVENT_COLLECTOR_URL is no https address"));

    // One base address fills the fields checked here; the crash report address gets a user part
    // before the host and a path after it.
    const auto local = BackendHosts::allAt("http://127.0.0.1:8083/");
    EXPECT_EQ(local.crashReportDSN, "http://0123456789abcdef0123456789abcdef@127.0.0.1:8083/1");
    EXPECT_EQ(local.eventCollectorURL, "http://127.0.0.1:8083/");
}

TEST(BackendHostsTest, PlainHttpGoesToThisMachineOnly) {
    // The refused cases include a private network address, a name that merely begins with
    // "localhost" and an address with no host, so comparing prefixes would not be enough.
    const struct {
        const char* address;
        bool taken;
    } cases[] = {
        {"https://api.example.org/", true},
        {"http://localhost:8081/", true},
        {"http://127.0.0.1/", true},
        {"http://api.example.org/", false},
        {"http://10.0.0.5:8080/", false},
        {"http://localhost.example.org/", false},
        {"http:///nohost", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // A new capture for each case keeps an earlier warning from satisfying a later check.
        foundation::LogCapture logs;
        foundation::ProcessEnvironment::Override environment(
            {.environment = foundation::ProcessEnvironment::Variables{{"SCRIBORA_API_BASE_URL", c.address},
                                                                      {"SCRIBORA_GEOIP_URL", c.address}}});
        const auto hosts = BackendHosts::fromEnvironment();
        EXPECT_EQ(hosts.apiBaseURL.absoluteString(), c.taken ? c.address : "https://api.scribora.com/");
        // Comparing the equality with the flag covers both outcomes without spelling out the
        // default address.
        EXPECT_EQ(hosts.geoIpURL == c.address, c.taken);
        EXPECT_EQ(logs.contains("SCRIBORA_API_BASE_URL is no https address (http only to localhost or 127.0.0.1)"),
                  !c.taken);
    }
}

TEST(BackendHostsTest, SharedClientsAreMadeOnTheHostsInForceAtTheirFirstUse) {
    // Making the clients creates cache folders, which must land in a temporary home.
    test_support::TemporaryHome home;
    {
        BackendHosts::Override hosts(BackendHosts::allAt("http://127.0.0.1:8083/"));
        EXPECT_EQ(HTTPNetworking::apiClient().baseURL().absoluteString(), "http://127.0.0.1:8083/");
        // Equal addresses show that both calls return one shared object.
        EXPECT_EQ(&HTTPNetworking::apiClient(), &HTTPNetworking::apiClient());
        EXPECT_EQ(HTTPNetworking::tamselClient().cache()->storage().get(),
                  HTTPNetworking::tamselClient().cache()->storage().get());
        // Just one of the two caching clients has been used so far, so one folder exists and the
        // other does not: each is made on first use.
        EXPECT_TRUE(std::filesystem::is_directory(home.root() / "Library" / "Caches" / "TamselAPICache"));
        EXPECT_FALSE(std::filesystem::exists(home.root() / "Library" / "Caches" / "TamselExperimentAPICache"));
        EXPECT_EQ(HTTPNetworking::apiClient().defaultTTL(), CacheTimeToLive::none);
    }
    // With the override gone, the next use has to make a new client on the hosts then in force.
    EXPECT_NE(HTTPNetworking::apiClient().baseURL().absoluteString(), "http://127.0.0.1:8083/");
}

}  // namespace
}  // namespace SRNetworking
