#pragma once

// Which language the text of the open card is written in, kept in one
// published value. Each card that opens on sentences starts two detections of
// their text: one on the device, whose answer comes at once, and one by the
// backend, whose answer replaces it when it arrives. The checker calls the
// on-device forms directly. Main thread only.

#include "Scribora/proposal-cards/SentenceRange.hpp"
#include "Scribora/settings-store/SupportedLanguageVariant.hpp"
#include "backend/networking/NetworkingError.hpp"
#include "platform/appkit/WeakRef.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/runtime/Task.hpp"

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Scribora {

class LanguageDetector : public platform::reactive::ObservableObject,
                         public virtual platform::appkit::WeakReferenceable {
public:
    // The recogniser gave no hypothesis, or one below the confidence threshold.
    struct LanguageDetectionError : std::exception {
        const char* what() const noexcept override { return "LanguageDetectionError"; }
    };
    // No text could be cut for the sentence range.
    struct CheckerGetTextFailure : std::exception {
        const char* what() const noexcept override { return "CheckerGetTextFailure"; }
    };

    class DetectionResult {
    public:
        using Error = std::variant<LanguageDetectionError, CheckerGetTextFailure, SRNetworking::NetworkingError>;

        // The language maps to a supported variant.
        static DetectionResult variant(SupportedLanguageVariant variant) { return DetectionResult(Value(variant)); }
        // A language was detected that no supported variant matches: its code as detected.
        static DetectionResult unsupported(std::string languageCode) {
            return DetectionResult(Value(Unsupported{std::move(languageCode)}));
        }
        static DetectionResult failure(Error error) { return DetectionResult(Value(Failure{std::move(error)})); }

        // The payload of each case; nullptr for the other cases.
        const SupportedLanguageVariant* supportedVariant() const { return std::get_if<SupportedLanguageVariant>(&value_); }
        const std::string* unsupportedLanguageCode() const;
        const Error* failureError() const;
        // The failure's error, to be thrown or carried on; null for the other cases.
        std::exception_ptr failureException() const;

        // "variant(en-US)", "unsupported(nb)", "failure(LanguageDetectionError)".
        std::string description() const;

        // The same case and payload; failures by the kind of their error (and a
        // backend failure by its category and code).
        friend bool operator==(const DetectionResult& a, const DetectionResult& b);

    private:
        struct Unsupported {
            std::string languageCode;
        };
        struct Failure {
            Error error;
        };
        using Value = std::variant<SupportedLanguageVariant, Unsupported, Failure>;
        explicit DetectionResult(Value value) : value_(std::move(value)) {}
        Value value_;
    };

    static constexpr double kConfidenceThreshold = 0.9;
    // How long the backend's answers are kept.
    static constexpr double kBackendAnswerLifetimeSeconds = 259200;
    // How much of a text a low-confidence log line shows, in characters.
    static constexpr std::size_t kLoggedTextCharacters = 64;

    // Created on first use and kept until the process ends.
    static LanguageDetector& shared();
    // Follows the shared card state's active proposal and the focused selection.
    LanguageDetector();
    LanguageDetector(const LanguageDetector&) = delete;
    LanguageDetector& operator=(const LanguageDetector&) = delete;

    // Following the card and the selection starts at creation; a test with a
    // detector of its own stops the shared one meanwhile.
    void startObserving();
    void stopObserving() { storage_.clear(); }

    // The latest result; unsupported with an empty code before the first.
    platform::reactive::Published<DetectionResult> sourceLanguage{*this, DetectionResult::unsupported("")};

    // The language of the whole text by the on-device recogniser: accepted at
    // a probability of `confidenceThreshold` or more. Publishes nothing.
    static DetectionResult detectLanguageLocally(std::u16string_view text, double confidenceThreshold);
    // The same for the checker's text of the sentence range, at the threshold
    // 0.9, on the main loop.
    platform::runtime::Task<DetectionResult> detectLanguageLocally(SentenceRangeRef sentenceRange) const;
    // The backend's answer for the active proposal's sentences, published and
    // then returned; while one backend detection runs, every caller shares it.
    platform::runtime::Task<DetectionResult> detectLanguageRemotely();
    // The backend detection itself; only detectLanguageRemotely() starts it.
    static platform::runtime::Task<DetectionResult> createLanguageDetectionTask();

    // The result a language code stands for; the empty code (an answer that
    // names no language) is unsupported, not the first variant.
    static DetectionResult resultForLanguageCode(const std::string& code);

private:
    using WeakSelf = platform::appkit::WeakRef<LanguageDetector>;

    void activeProposalChanged(bool isNone);
    void selectedRangeChanged();
    static platform::runtime::Task<void> detectActiveProposalLocally(WeakSelf self);
    static platform::runtime::Task<void> detectActiveProposalRemotely(WeakSelf self);
    static platform::runtime::Task<DetectionResult> awaitRemoteDetection(WeakSelf self,
                                                                         platform::runtime::Task<DetectionResult> task);

    platform::foundation::Logger log_;
    platform::reactive::CancellableSet storage_;
    std::optional<platform::runtime::Task<DetectionResult>> detectLanguageTask_;
};

}  // namespace Scribora
