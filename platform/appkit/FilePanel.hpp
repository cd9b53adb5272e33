#pragma once

// Save and open panels. As with alerts, the user's answer comes from a
// script: tests queue the chosen location or a cancel, the simulated desktop
// may install a responder. Without either a panel is cancelled. Every run is
// recorded for tests.

#include "platform/appkit/ModalResponse.hpp"
#include "platform/appkit/WindowStyle.hpp"
#include "platform/foundation/URL.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::appkit {

class FilePanel {
public:
    virtual ~FilePanel() = default;
    virtual bool isSavePanel() const = 0;

    std::string title;
    std::string message;
    std::string prompt;
    std::optional<foundation::URL> directoryURL;
    // Uniform type identifiers ("public.plain-text"); empty allows any.
    std::vector<std::string> allowedContentTypes;
    bool showsHiddenFiles = false;
    bool canCreateDirectories = false;
    WindowLevel level = WindowLevel::modalPanel;

    // Runs the panel now; answers ok or cancel.
    ModalResponse runModal();
    // Shows the panel; the completion runs on a later pass of the main executor.
    void begin(std::function<void(ModalResponse)> completion);

    // After an ok answer: the first chosen location, and all of them.
    std::optional<foundation::URL> url() const;
    const std::vector<foundation::URL>& urls() const { return urls_; }

    struct Answer {
        ModalResponse response = ModalResponse::cancel;
        std::vector<foundation::URL> urls;
        static Answer choose(foundation::URL url) { return {ModalResponse::ok, {std::move(url)}}; }
        static Answer choose(std::vector<foundation::URL> urls) { return {ModalResponse::ok, std::move(urls)}; }
        static Answer cancelled() { return {}; }
    };
    using Responder = std::function<Answer(const FilePanel&)>;
    static void setResponder(Responder responder);
    static void scriptAnswer(Answer answer);

    struct Record {
        bool isSavePanel;
        std::string title;
        std::string nameFieldStringValue;
        ModalResponse response;
        std::vector<foundation::URL> urls;
    };
    static const std::vector<Record>& history();
    static void resetForTesting();

protected:
    virtual std::string recordedName() const { return {}; }

private:
    std::vector<foundation::URL> urls_;
};

class SavePanel : public FilePanel {
public:
    bool isSavePanel() const override { return true; }

    // The proposed file name.
    std::string nameFieldStringValue;
    bool isExtensionHidden = true;
    bool allowsOtherFileTypes = false;

protected:
    std::string recordedName() const override { return nameFieldStringValue; }
};

class OpenPanel : public FilePanel {
public:
    bool isSavePanel() const override { return false; }

    bool canChooseFiles = true;
    bool canChooseDirectories = false;
    bool allowsMultipleSelection = false;
    bool resolvesAliases = true;
    bool showsResizeIndicator = true;
};

}  // namespace platform::appkit
