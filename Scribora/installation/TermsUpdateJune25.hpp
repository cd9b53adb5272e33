#pragma once

// The June 2025 terms-update notice. Fetching the remote record is not in this
// build: a load answers what a test scripted (a record, or an error), and
// otherwise publishes nothing.

#include "platform/reactive/Published.hpp"
#include "platform/runtime/Task.hpp"
#include "platform/ui/View.hpp"

#include <deque>
#include <exception>
#include <optional>
#include <string>
#include <variant>

namespace Scribora {

struct TermsUpdateConfig {
    bool showNotice = false;
    std::string noticeVersion;

    std::string description() const;
    bool operator==(const TermsUpdateConfig&) const = default;
};

class TermsUpdateJune25 : public platform::reactive::ObservableObject {
public:
    using Answer = std::variant<TermsUpdateConfig, std::exception_ptr>;

    platform::reactive::Published<std::optional<TermsUpdateConfig>> config{*this, std::nullopt};
    // Whether the published record calls for the notice.
    bool shouldShowNotice() const { return config.get() && config.get()->showNotice; }

    // Publishes the fetched record; throws the load's error.
    platform::runtime::Task<void> loadConfig();

    // What the next loads answer, in order (tests).
    static void scriptAnswers(std::deque<Answer> answers);
    static int loadCount();
    static void resetForTesting();
};

// The notice card (its own issue gives it its body).
struct MBTermsUpdateCardView {
    TermsUpdateJune25& termsUpdate;
    operator platform::ui::View() const;
};

}  // namespace Scribora
