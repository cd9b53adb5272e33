#include "Scribora/web-editor/EditorController.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/app-shell/application/RunMainActorTask.hpp"
#include "Scribora/focus-tracking/KeyInputManager.hpp"
#include "Scribora/onboarding/OnboardingController.hpp"
#include "Scribora/settings-store/AppKitExtensions.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/web-editor/EditorDocumentText.hpp"
#include "Scribora/web-editor/EditorScriptMessages.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"
#include "accessibility-extensions/ElementNavigation.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/appkit/Alert.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/FilePanel.hpp"
#include "platform/appkit/Pasteboard.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/AttributedDocument.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/foundation/TextFile.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/runtime/CompletionSource.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/Sleep.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace Scribora {

namespace appkit = platform::appkit;
namespace foundation = platform::foundation;
namespace runtime = platform::runtime;
namespace ax = AccessibilityExtensions;
using appkit::Pasteboard;
using appkit::PasteboardType;

namespace {

// Applications whose selection is not readable through accessibility: the
// shortcut copies it with Command-C.
constexpr std::array<std::string_view, 10> kEditorCopyingApplications = {
    "com.microsoft.Word",      "com.microsoft.Excel",     "com.microsoft.Powerpoint", "com.microsoft.OneNote",
    "com.apple.iWork.Pages",   "com.apple.Pages",         "com.apple.iWork.Numbers",  "com.apple.iWork.Keynote",
    "org.mozilla.firefox",     "com.google.Chrome",
};
constexpr std::string_view kSisterProductPrefix = "org.merivox.";
constexpr auto kEditorCopyWait = std::chrono::milliseconds(100);

enum class EditorPasteboardType { html, rtf, string };

// The first of HTML, RTF and plain text the first item holds.
std::optional<EditorPasteboardType> editorPasteboardType(const Pasteboard& pasteboard) {
    const auto types = pasteboard.types();
    const auto holds = [&](const std::string& type) { return std::find(types.begin(), types.end(), type) != types.end(); };
    if (holds(PasteboardType::html)) return EditorPasteboardType::html;
    if (holds(PasteboardType::rtf)) return EditorPasteboardType::rtf;
    if (holds(PasteboardType::string)) return EditorPasteboardType::string;
    return std::nullopt;
}

std::string editorFileBytes(const foundation::URL& url) {
    std::ifstream stream(url.path(), std::ios::binary);
    if (!stream) throw std::system_error(std::make_error_code(std::errc::no_such_file_or_directory), url.path());
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// The extension of the file name, lower-cased; none for a name that only starts with a dot.
std::string editorFileExtension(const foundation::URL& url) {
    const std::string name = url.lastPathComponent();
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return {};
    return foundation::lowercased(std::string_view(name).substr(dot + 1));
}

SourceLocation editorControllerLocation(const char* function, int line) {
    return {"Scribora/EditorController", function, line};
}

}  // namespace

EditorController& EditorController::shared() {
    static EditorController* const controller = new EditorController();
    return *controller;
}

EditorController::EditorController()
    : editorWindow(std::make_shared<appkit::Window>()),
      editorViewController(std::make_shared<EditorViewController>()),
      log_(appLogger("EditorController")) {
    editorWindow->orderOut();
}

void EditorController::openEditor(std::optional<std::string> withText, bool isHTML,
                                  std::optional<Tracker::Event> trackingEvent) {
    constexpr const char* method = "openEditor(withText:isHTML:trackingEvent:)";
    openRequests_.push_back({std::move(withText), isHTML, trackingEvent});
    log_.debug("📝 %s", method);
    log_.error("📝 %s > called even though editor is not available in current target", method);
}

void EditorController::executeEditorShortcut(Tracker::EventContext context) {
    constexpr const char* method = "executeEditorShortcut(context:)";
    const auto frontmost = appkit::Workspace::shared().frontmostApplication();
    const auto bundleIdentifier = frontmost ? frontmost->bundleIdentifier() : std::nullopt;
    if (!bundleIdentifier) {
        log_.error("📝 %s > No frontmost app", method);
        return;
    }
    const bool isSisterProduct = foundation::lowercased(*bundleIdentifier).starts_with(kSisterProductPrefix);
    const bool copies = std::find(kEditorCopyingApplications.begin(), kEditorCopyingApplications.end(),
                                  *bundleIdentifier) != kEditorCopyingApplications.end();
    if (!platform::accessibility::AXIsProcessTrusted()) {
        showMissingAXPermissionsAlert();
    } else if (copies) {
        if (copySelectionTask_) copySelectionTask_->cancel();
        copySelectionTask_ = runtime::spawn(runtime::Executor::main(), [this] { return copySelectionAndOpen(); });
    } else if (isSisterProduct) {
        openEditor();
    } else if (const auto focused = ax::systemFocusedElement()) {
        auto selected = ax::selectedText(*focused);
        if (!selected) selected = ax::selectedTextViaTextMarkers(*focused);
        openEditor(foundation::toUtf8(selected.value_or(u"")), false);
    } else {
        openEditor();
    }
    Tracker::shared().trackEvent(TrackerEvent::opened_editor, context, false, TrackerEventType::user,
                                 *bundleIdentifier);
}

runtime::Task<void> EditorController::copySelectionAndOpen() {
    Pasteboard& pasteboard = Pasteboard::general();
    const auto changeCount = pasteboard.changeCount();
    auto saved = snapshotItems(pasteboard);
    KeyInputManager::shared().pressCopy();
    try {
        co_await runtime::sleep(kEditorCopyWait);
    } catch (const runtime::CancellationError&) {
        // Read what is there now.
    }
    if (pasteboard.changeCount() == changeCount) {
        log_.info("📝 %s > nothing copied to clipboard > open empty editor", "executeEditorShortcut(context:)");
        openEditor();
    } else {
        openWithClipboardContent();
    }
    pasteboard.clearContents();
    pasteboard.writeObjects(std::move(saved));
}

void EditorController::openWithClipboardContent() {
    const Pasteboard& pasteboard = Pasteboard::general();
    switch (editorPasteboardType(pasteboard).value_or(EditorPasteboardType::string)) {
    case EditorPasteboardType::html:
        openEditor(pasteboard.string(PasteboardType::html), true);
        return;
    case EditorPasteboardType::rtf: {
        const auto data = pasteboard.data(PasteboardType::rtf);
        const auto document = data ? foundation::attributedStringFromRTF(*data) : std::nullopt;
        const auto html = document ? editorHTMLText(*document) : std::nullopt;
        if (html) openEditor(html, true);
        else openEditor();
        return;
    }
    case EditorPasteboardType::string:
        if (const auto text = pasteboard.string(PasteboardType::string)) {
            openEditor(text, false);
            return;
        }
        break;
    }
    log_.error("📝 %s > no text content in clipboard", "openWithClipboardContent()");
    openEditor();
}

runtime::Task<void> EditorController::pasteAndMatchStyle() {
    const Pasteboard& pasteboard = Pasteboard::general();
    const auto type = editorPasteboardType(pasteboard);
    if (!type) co_return;
    std::optional<std::u16string> plain;
    switch (*type) {
    case EditorPasteboardType::html:
        if (const auto html = pasteboard.string(PasteboardType::html)) {
            if (auto document = foundation::attributedStringFromHTML(*html)) plain = document->string();
        }
        break;
    case EditorPasteboardType::rtf:
        if (const auto rtf = pasteboard.data(PasteboardType::rtf)) {
            if (auto document = foundation::attributedStringFromRTF(*rtf)) plain = document->string();
        }
        break;
    case EditorPasteboardType::string:
        if (const auto text = pasteboard.string(PasteboardType::string)) plain = foundation::toUtf16(*text);
        break;
    }
    if (!plain) co_return;
    KeyInputManager::shared().insertWithPasteboard(*plain, PasteboardType::string);
}

void EditorController::handleOpenFileURL(const foundation::URL& url) {
    const std::string fileExtension = editorFileExtension(url);
    if (fileExtension == "txt" || fileExtension == "md") {
        try {
            openEditor(foundation::readTextFile(url.path()), false);
        } catch (const std::exception& error) {
            reportAndLogError("📝 Read string from text file URL failed", error,
                              editorControllerLocation("handleOpenFileURL(_:)", __LINE__));
        }
        return;
    }
    if (fileExtension == "rtf" || fileExtension == "html") {
        Tracker::shared().trackEvent(TrackerEvent::opened_file, TrackerEventContext::editor, false,
                                     TrackerEventType::user, std::nullopt, std::nullopt,
                                     Tracker::Properties{{"file_extension", fileExtension}});
        try {
            const std::string bytes = editorFileBytes(url);
            const auto document = fileExtension == "rtf" ? foundation::attributedStringFromRTF(bytes)
                                                         : foundation::attributedStringFromHTML(bytes);
            const auto html = document ? editorHTMLText(*document) : std::nullopt;
            if (!html) throw std::runtime_error("the document cannot be read");
            openEditor(*html, true);
        } catch (const std::exception& error) {
            reportAndLogError("📝 Read attributed string from RTF file failed", error,
                              editorControllerLocation("handleOpenFileURL(_:)", __LINE__));
        }
        return;
    }
    log_.error("📝 handleOpenFileURL > file type not supported %{public}s", fileExtension);
}

runtime::Task<void> EditorController::showOpenFilePanel() {
    if (!hasInitializedView) createEditorWindow();
    appkit::OpenPanel panel;
    panel.allowedContentTypes = {"public.text", "public.rtf"};
    panel.allowsMultipleSelection = false;
    panel.canChooseDirectories = false;
    panel.canChooseFiles = true;
    runtime::CompletionSource chosen;
    appkit::ModalResponse response = appkit::ModalResponse::cancel;
    panel.begin([&response, chosen](appkit::ModalResponse answer) {
        response = answer;
        chosen.complete();
    });
    auto waiting = chosen.task();
    co_await waiting;
    if (response == appkit::ModalResponse::ok && panel.url()) handleOpenFileURL(*panel.url());
}

void EditorController::createEditorWindow() {
    log_.debug("📝 %s", "createEditorWindow()");
    using Style = appkit::WindowStyleMask;
    auto window = std::make_shared<appkit::Window>(platform::ui::Rect{0, 0, 1140, 720},
                                                   Style::titled | Style::closable | Style::miniaturizable |
                                                       Style::resizable,
                                                   appkit::BackingStoreType::buffered, true);
    // The view's first use: it loads the editor page.
    editorViewController->resizeContent(window->frame().size());
    window->title = "Editor";
    window->setContentView(editorViewController->viewPtr());
    editorViewController->window = window.get();
    window->setStyleMask(window->styleMask() | Style::unifiedTitleAndToolbar | Style::fullSizeContentView |
                         Style::titled);
    window->titleVisibility = appkit::WindowTitleVisibility::hidden;
    window->titlebarAppearsTransparent = true;
    window->isMovableByWindowBackground = true;
    window->acceptsMouseMovedEvents = false;
    window->isReleasedWhenClosed = false;
    window->center();
    window->setDelegate(this);
    editorWindow = std::move(window);
    editorViewController->editorDelegate = this;
    hasInitializedView = true;
    lastEditorRefresh = runtime::wallNow();
}

void EditorController::editorDidFinishLoading() {
    log_.debug("📝 %s", "editorDidFinishLoading()");
    if (!tempHTMLText) return;
    if (editorViewController->hasWebView()) {
        editorViewController->sendMessage(
            EditorScriptDefaultRequest(EditorScriptRequestCommand::CHECK_TEXT, *tempHTMLText, true));
    }
    log_.debug("📝 %s > resetting temp text", "editorDidFinishLoading()");
    tempHTMLText.reset();
}

void EditorController::windowDidResize(appkit::Window& window) {
    if (editorWindow && window.title == editorWindow->title) editorViewController->resizeContent(window.frame().size());
}

void EditorController::windowWillClose(appkit::Window&) {
    runMainActorTask([]() -> runtime::Task<void> {
        auto& application = appkit::Application::shared();
        if (application.activationPolicy() != appkit::ActivationPolicy::accessory) {
            application.setActivationPolicy(appkit::ActivationPolicy::accessory);
            application.activate(true);
        }
        co_return;
    });
}

void EditorController::showMissingAXPermissionsAlert() {
    Tracker::shared().trackEvent(TrackerEvent::shown_alert_grant_ax_permissions_alert, TrackerEventContext::editor,
                                 false, TrackerEventType::system, std::nullopt, std::nullopt,
                                 Tracker::Properties{{"reason", "missing_ax_permissions"}});
    appkit::Alert alert;
    alert.alertStyle = appkit::AlertStyle::informational;
    alert.messageText = localizedText("EditorNoAXAlertTitle");
    alert.informativeText = replacingPlaceholder(localizedText("EditorNoAXAlertDescription"), kProductName);
    alert.addButton(localizedText("EditorNoAXAlertGrantButton"));
    alert.addButton(localizedText("EditorNoAXAlertCancelButton"));
    if (alert.runModal() == appkit::ModalResponse::alertFirstButtonReturn) {
        OnboardingController::shared().showOnboarding(SetupStep::accessibility_3);
        Tracker::shared().trackEvent(TrackerEvent::clicked_alert_grant_ax_permissions, TrackerEventContext::editor);
    } else {
        Tracker::shared().trackEvent(TrackerEvent::canceled_alert_grant_ax_permissions, TrackerEventContext::editor);
    }
}

void EditorController::resetForTesting() {
    if (copySelectionTask_) copySelectionTask_->cancel();
    copySelectionTask_.reset();
    openRequests_.clear();
    editorWindow = std::make_shared<appkit::Window>();
    editorWindow->orderOut();
    editorViewController = std::make_shared<EditorViewController>();
    loginPreventedOpenAt.reset();
    tempHTMLText.reset();
    hasInitializedView = false;
}

}  // namespace Scribora
