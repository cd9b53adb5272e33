// The account's parses: the account-details document into the user profile,
// and the stored profile read back (from its bytes, and from the shared
// suite as every read does while no profile was stored in this process).
// Each runs beside the bare work it wraps, and reports the ratio.
#include "Scribora/account/AccountDetailsResponse.hpp"
#include "Scribora/account/UserProfile.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/foundation/PropertyList.hpp"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace Scribora;
namespace foundation = platform::foundation;

// All three benchmarks start from this one text: the first parses it directly, the other two go
// through storedBytes(). Adding or removing fields therefore shifts every result, not only the
// first.
constexpr const char* kDocument = R"({
  "message": "ok", "traceID": "trace-1", "code": "OK", "status": 200,
  "flags": {"sessExT": "2026-01-01T00:00:00Z", "aCamp": ["spring", "autumn"]},
  "data": {
    "uid": "f3b1c2d4e5", "created_at": "2020-02-02T10:00:00Z", "email": "ada@example.com",
    "full_name": "Ada Lovelace", "updated_at": "2025-01-01T09:30:00Z",
    "subscription": {"uid": "sub-1", "amount": 999, "billing_interval": 12, "created_at": "2024-01-01",
                     "updated_at": "2025-01-01", "customer_id": "cus_123", "currency": "EUR",
                     "end_date": "2026-01-01", "payment_provider": "card", "plan_id": "premium-yearly",
                     "provider": "web", "start_date": "2025-01-01", "status": "active", "subscription_id": "sid_9"},
    "profile": {"uid": "f3b1c2d4e5", "accepted_premium_modes_tnc": true, "created_at": "2020-02-02",
                "demographic_work_type": ["writer", "student"], "email_subscription_status": 1,
                "email_verified": true, "ip": "10.0.0.1", "lang": "de",
                "location": {"source": "ip", "postal": "10115", "countryCode": "DE", "city": "Berlin"},
                "nps_oct21": 9, "nps_shown": false, "premium": true, "provider": "password", "referrer": "search",
                "skipped_personalisation": false, "updated_at": "2025-01-01", "pii_migration_status": {"type": "done"}},
    "metrics": {"overall": {"checks": 1234, "words": 56789}, "tools": {"paraphrase": {"uses": 12}},
                "visits": {"editor": 3, "translate": 9}}
  }
})";

// Runs `bare` first to learn its cost per call, then `ours` in the timed loop.
template <class Ours, class Bare>
void compare(benchmark::State& state, Ours ours, Bare bare) {
    using Clock = std::chrono::steady_clock;
    // The bare side runs a fixed number of times outside the library's loop, so its cost never
    // enters the reported benchmark time.
    constexpr int kBareRuns = 2000;
    const auto bareStart = Clock::now();
    for (int i = 0; i < kBareRuns; ++i) benchmark::DoNotOptimize(bare());
    // A mean in fractional nanoseconds: a total of 5 ms over 2000 runs gives 2500 ns per call.
    const double bareNs = std::chrono::duration<double, std::nano>(Clock::now() - bareStart).count() / kBareRuns;

    // The loop is timed here a second time because the ratio is needed inside this function,
    // before the library reports its own figure.
    const auto start = Clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(ours());
    // The library picks the iteration count, so it is read after the loop. The cast keeps the
    // division in floating point.
    const double oursNs = std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                          static_cast<double>(state.iterations());
    state.counters["bare_ns"] = bareNs;
    // With 2500 ns bare and 5000 ns for ours the ratio is 2. Values near 1 mean the wrapping adds
    // little.
    state.counters["ratio"] = oursNs / bareNs;
}

void AccountDetailsToProfile(benchmark::State& state) {
    compare(
        state, [] { return UserProfile(AccountDetailsResponse::decode(kDocument)); },
        [] { return nlohmann::json::parse(kDocument); });
}
BENCHMARK(AccountDetailsToProfile);

// Takes the document through the decoder and the profile to the serialised form, so the stored
// bytes always match what the current code writes.
std::string storedBytes() { return UserProfile(AccountDetailsResponse::decode(kDocument)).storedData(); }

void StoredProfileFromBytes(benchmark::State& state) {
    // Encoded once, ahead of both measurements, so that only decoding is timed. Both lambdas hold
    // a reference to it.
    const std::string bytes = storedBytes();
    compare(
        state, [&] { return UserProfile::fromStoredData(bytes); },
        [&] { return foundation::decodePropertyList(bytes); });
}
BENCHMARK(StoredProfileFromBytes);

void StoredProfileFromTheSuite(benchmark::State& state) {
    // A writable array, since mkdtemp replaces the X characters in place with the name it chose.
    char root[] = "/tmp/scribora-bench-XXXXXX";
    // This returns before the environment or the shared defaults are touched, so there is nothing
    // to undo.
    if (!::mkdtemp(root)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    ::setenv("SCRIBORA_HOME", root, 1);
    SettingsStore::setSharedDefaults(foundation::UserDefaults(kAppGroupSuiteName));
    const std::string bytes = storedBytes();
    UserProfile::store(std::nullopt);  // nothing in memory: every read decodes the suite's copy
    const foundation::PropertyValue::Data data(bytes.begin(), bytes.end());
    // The bytes go straight into the suite instead of through UserProfile::store, which would
    // leave the profile in memory. Writing after the store(nullopt) call also means that call
    // cannot affect them.
    SettingsStore::shared().defaults().set(SettingsKey::srUserProfile, foundation::PropertyValue(data));

    compare(
        state, [] { return UserProfile::stored(); },
        [] {
            // The bare side includes the suite lookup, so the ratio shows only what stored() adds
            // to lookup and decoding. The local keeps the bytes alive while the string_view points
            // at them.
            const auto data = SettingsStore::shared().defaults().data(SettingsKey::srUserProfile);
            return foundation::decodePropertyList(
                std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
        });
    // The shared defaults are dropped before the folder they were set up with is deleted.
    SettingsStore::setSharedDefaults(std::nullopt);
    std::filesystem::remove_all(root);
}
BENCHMARK(StoredProfileFromTheSuite);

}  // namespace

BENCHMARK_MAIN();
