#include "platform/services/HTTPCrashReportTransport.hpp"

#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/SystemFolders.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/foundation/URLSession.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/Task.hpp"
#include "platform/services/SystemDescription.hpp"

#include <condition_variable>
#include <csignal>
#include <deque>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace platform::services {

namespace foundation = platform::foundation;
namespace runtime = platform::runtime;

namespace {

const foundation::Logger& crashTransportLog() {
    static const foundation::Logger log("PlatformServices", "CrashReporter");
    return log;
}

// Sends run one at a time on an executor of their own, never on the caller's.
runtime::Executor& crashReportExecutor() {
    static auto* executor = new runtime::Executor("CrashReporter");
    return *executor;
}

struct CrashReportEndpoint {
    foundation::URL url;
    std::string publicKey;
};

// "https://<key>@host[:port]/<project>" -> "https://host[:port]/api/<project>/store/".
std::optional<CrashReportEndpoint> crashReportEndpoint(const std::string& dsn) {
    const auto url = foundation::URL::parse(dsn);
    if (!url || !url->isSecureOrLocalHTTP() || !url->user() || url->user()->empty()) return std::nullopt;
    const auto components = url->pathComponents();
    if (components.size() < 2) return std::nullopt;
    std::string address = *url->scheme() + "://" + *url->host();
    if (url->port()) address += ":" + std::to_string(*url->port());
    auto endpoint = foundation::URL::parse(address + "/api/" + components.back() + "/store/");
    if (!endpoint) return std::nullopt;
    return CrashReportEndpoint{*endpoint, *url->user()};
}

nlohmann::json crashReportSystem() {
    const auto description = currentSystemDescription();
    nlohmann::json system{{"os", {{"name", description.osName}, {"version", description.osVersion}}},
                          {"arch", description.architecture}};
    const auto& info = foundation::Bundle::main().infoDictionary();
    if (const auto found = info.find("CFBundleShortVersionString"); found != info.end() && found->second.string()) {
        system["version"] = *found->second.string();
    }
    return system;
}

// What the signal handler writes, rendered before any crash: it may only
// call async-signal-safe functions.
struct CrashHandlerRecord {
    char path[4096] = {};
    char prefix[1024] = {};
    char suffix[16] = "}\n";
    bool installed = false;
    struct sigaction previous[32] = {};
};
CrashHandlerRecord gCrashHandlerRecord;
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP};

void writeCrashBytes(int fd, const char* bytes) {
    std::size_t length = 0;
    while (bytes[length] != '\0') ++length;
    while (length > 0) {
        const auto written = ::write(fd, bytes, length);
        if (written <= 0) return;
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
}

void crashSignalHandler(int signalNumber) {
    const int fd = ::open(gCrashHandlerRecord.path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
        char digits[12] = {};
        int value = signalNumber, at = 10;
        do {
            digits[at--] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0 && at >= 0);
        writeCrashBytes(fd, gCrashHandlerRecord.prefix);
        writeCrashBytes(fd, digits + at + 1);
        writeCrashBytes(fd, gCrashHandlerRecord.suffix);
        ::close(fd);
    }
    // The handler that was there before takes it from here.
    ::sigaction(signalNumber, &gCrashHandlerRecord.previous[signalNumber], nullptr);
    ::raise(signalNumber);
}

void installCrashHandler(const std::filesystem::path& path) {
    if (gCrashHandlerRecord.installed) return;
    const auto text = path.string();
    if (text.size() >= sizeof(gCrashHandlerRecord.path)) return;
    auto document = nlohmann::json{{"kind", "crash"}, {"system", crashReportSystem()}}.dump();
    document.pop_back();  // the closing brace: the signal follows
    document += ",\"signal\":";
    if (document.size() >= sizeof(gCrashHandlerRecord.prefix)) return;
    std::copy(text.begin(), text.end(), gCrashHandlerRecord.path);
    std::copy(document.begin(), document.end(), gCrashHandlerRecord.prefix);
    struct sigaction action{};
    action.sa_handler = crashSignalHandler;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : kCrashSignals) {
        ::sigaction(signalNumber, &action, &gCrashHandlerRecord.previous[signalNumber]);
    }
    gCrashHandlerRecord.installed = true;
}

}  // namespace

struct HTTPCrashReportTransport::State : std::enable_shared_from_this<State> {
    std::optional<std::string> trustedCertificateAuthorities;
    std::mutex mutex;
    std::condition_variable idle;
    std::optional<CrashReportEndpoint> endpoint;
    bool debug = false;
    bool open = false;
    bool sending = false;
    std::deque<std::string> queue;
    std::optional<runtime::Task<void>> delivery;

    // Starts a delivery unless one is running; called with the lock held.
    void startDelivery() {
        if (sending || !open || queue.empty() || !endpoint) return;
        sending = true;
        crashReportExecutor().post([self = shared_from_this()] {
            auto task = self->deliver();
            std::lock_guard lock(self->mutex);
            self->delivery = std::move(task);
        });
    }

    void finishDelivery() {
        std::lock_guard lock(mutex);
        sending = false;
        delivery.reset();
        idle.notify_all();
    }

    runtime::Task<void> deliver() {
        auto self = shared_from_this();
        for (;;) {
            foundation::URLRequest request(foundation::URL::parse("http://127.0.0.1/").value());
            {
                std::lock_guard lock(mutex);
                if (!open || queue.empty()) break;
                request = foundation::URLRequest(endpoint->url);
                request.setHTTPMethod("POST");
                request.setValue("application/json", "Content-Type");
                request.setValue(endpoint->publicKey, "X-Report-Key");
                request.markSecret("X-Report-Key");
                request.setHTTPBody(queue.front());
                // Reports go to the DSN's address only.
                request.markBodySecret();
            }
            foundation::URLSessionConfiguration configuration;
            configuration.trustedCertificateAuthorities = trustedCertificateAuthorities;
            bool sent = false;
            try {
                auto load = foundation::URLSession(configuration).data(std::move(request));
                const auto result = co_await load;
                const int status = result.response.statusCode();
                sent = status >= 200 && status < 300;
                if (debug && !sent) crashTransportLog().debug("report refused with status %d", status);
            } catch (const std::exception&) {
                if (debug) crashTransportLog().debug("report not sent");
            }
            std::lock_guard lock(mutex);
            // A report that did not go stays queued for the next attempt.
            if (!sent) break;
            if (!queue.empty()) queue.pop_front();
        }
        finishDelivery();
    }
};

HTTPCrashReportTransport::HTTPCrashReportTransport(std::optional<std::string> trustedCertificateAuthorities)
    : state_(std::make_shared<State>()) {
    state_->trustedCertificateAuthorities = std::move(trustedCertificateAuthorities);
}

HTTPCrashReportTransport::~HTTPCrashReportTransport() { close(); }

std::filesystem::path HTTPCrashReportTransport::pendingCrashReportPath() {
    return foundation::cachesDirectory() / "CrashReports" / "pending-crash.json";
}

void HTTPCrashReportTransport::open(const CrashReporterOptions& options) {
    const auto endpoint = crashReportEndpoint(options.dsn);
    if (!endpoint) {
        crashTransportLog().error("the DSN is no usable address (https, or http only to localhost or 127.0.0.1); nothing is sent");
    }
    const auto pending = pendingCrashReportPath();
    std::optional<std::string> crashReport;
    if (std::error_code error; std::filesystem::exists(pending, error)) {
        std::ifstream file(pending, std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        if (nlohmann::json::accept(bytes.str())) crashReport = bytes.str();
        std::filesystem::remove(pending, error);
    }
    if (options.enableCrashHandler) {
        std::error_code error;
        std::filesystem::create_directories(pending.parent_path(), error);
        installCrashHandler(pending);
    }
    std::lock_guard lock(state_->mutex);
    state_->endpoint = endpoint;
    state_->debug = options.debug;
    state_->open = true;
    if (crashReport) state_->queue.push_back(*crashReport);
    state_->startDelivery();
}

void HTTPCrashReportTransport::send(const CrashEvent& event) {
    auto body = crashReportDocument(event).dump();
    std::lock_guard lock(state_->mutex);
    if (!state_->open) return;
    state_->queue.push_back(std::move(body));
    state_->startDelivery();
}

bool HTTPCrashReportTransport::flush(std::chrono::milliseconds timeout) {
    std::unique_lock lock(state_->mutex);
    // Retries what an earlier attempt left queued.
    state_->startDelivery();
    return state_->idle.wait_for(lock, timeout, [&] { return !state_->sending; }) && state_->queue.empty();
}

void HTTPCrashReportTransport::close() {
    std::lock_guard lock(state_->mutex);
    state_->open = false;
    state_->queue.clear();
    if (state_->delivery) state_->delivery->cancel();
}

nlohmann::json crashReportDocument(const CrashEvent& event) {
    nlohmann::json document{{"kind", event.error ? "error" : "message"}, {"system", crashReportSystem()}};
    if (event.error) {
        document["error"] = {{"domain", event.error->domain},
                             {"code", event.error->code},
                             {"description", event.error->description}};
    }
    if (event.message) document["message"] = *event.message;
    document["contexts"] = event.contexts;
    if (event.userID) document["user"] = {{"id", *event.userID}};
    return document;
}

}  // namespace platform::services
