#pragma once

// The June 2025 terms-update notice: its window comes from the
// "TermsUpdateJune25" client-contents document, and it is due for users who
// used the application before the window began, until they accept.

#include "platform/foundation/Logger.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/runtime/Task.hpp"

#include <optional>
#include <string>

namespace Scribora {

class TermsUpdateJune25 : public platform::reactive::ObservableObject {
public:
    using Date = platform::runtime::WallTime;

    struct RemoteConfig {
        // Both required, internet date-time text without fractions.
        Date noticeStartDate;
        Date noticeEndDate;

        // "Terms Update Notice: From <start> to <end>".
        std::string description() const;
        bool operator==(const RemoteConfig&) const = default;
    };

    TermsUpdateJune25();

    platform::foundation::Logger log;
    platform::reactive::Published<std::optional<RemoteConfig>> config{*this, std::nullopt};
    platform::reactive::Published<bool> termsAccepted{*this, false};

    // Fetches the document (also after an acceptance) and publishes its
    // window. Throws the transport or decoding error; `config` then stays.
    platform::runtime::Task<void> loadConfig();

    // Not accepted, loaded, first used strictly before the start, and now
    // strictly after it.
    bool shouldShowNotice() const;
    // The end date strictly before now.
    bool isPastNoticeEnd() const;
};

}  // namespace Scribora
