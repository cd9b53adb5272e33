// The last step: the final headline and up to four enabled applications to
// open right away.

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/onboarding/ConfettiController.hpp"
#include "Scribora/onboarding/OnboardingFooter.hpp"
#include "Scribora/onboarding/OnboardingSteps.hpp"
#include "Scribora/onboarding/OnboardingView.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "platform/appkit/Image.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"

#include <algorithm>

namespace Scribora {

namespace ui = platform::ui;

namespace {

// The upper bound for the rows on the last step.
constexpr std::size_t kOpenAppListLength = 4;

// Runs when a row is clicked. The event carries the bundle identifier, so it tells which
// application was chosen.
void openSuggestedApp(const AppInfo& app, const std::function<void()>& done) {
    Tracker::shared().trackEvent(TrackerEvent::opened_supported_app, TrackerEventContext::onboarding_step_get_started,
                                 false, TrackerEventType::user, app.bundleID);
    auto& workspace = platform::appkit::Workspace::shared();
    // An application that can no longer be located is not opened, but the done closure below still
    // runs, so the window closes either way.
    if (const auto url = workspace.urlForApplication(app.bundleID)) workspace.openApplication(*url);
    if (done) done();
}

}  // namespace

// Filters the enabled applications first, then sorts, then cuts. Cutting earlier could drop an
// application with a higher priority than those kept.
std::vector<AppInfo> Step4OpenAppView::listedApps() {
    const auto suggested = AppInfo::suggestedApps();
    std::vector<AppInfo> listed;
    for (const auto& app : SettingsStore::shared().enabledAppInfos()) {
        // The catalogue always suggests the system's own applications; only
        // those on this machine can be opened.
        if (std::find(suggested.begin(), suggested.end(), app) != suggested.end() && app.isSupportedAndInstalled()) {
            listed.push_back(app);
        }
    }
    // The sort has to be stable to keep the enabled order among equal priorities. For example, A,
    // B and C with priorities 5, 9 and 5 come out as B, A, C.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const AppInfo& a, const AppInfo& b) { return a.sortPriority() > b.sortPriority(); });
    // Six matches are cut to the first four; a shorter list stays as it is.
    if (listed.size() > kOpenAppListLength) listed.resize(kOpenAppListLength);
    return listed;
}

// Each optional part is left out when empty, without a placeholder. The spacer is added
// regardless, so the open label stays at the trailing edge even when the name or icon is missing.
ui::View OnboardingOpenAppListItem::body() const {
    ui::ViewList row;
    if (icon) {
        row.push_back(icon->resizable()
                          .aspectRatio(std::nullopt, ui::ContentMode::fit)
                          .frame(28, 28)
                          .clipShape(ui::Shape::roundedRectangle(8))
                          .shadow(ui::Color::black().opacity(0.1), 4, 2, 2));
    }
    if (name) row.push_back(ui::Text(*name));
    row.push_back(ui::Spacer());
    if (cta) {
        row.push_back(ui::HStack({
            ui::Text(*cta),
            ui::Image("icon_arrow_right")
                .renderingMode(ui::ImageRenderingMode::templated)
                .resizable()
                .frame(20, 20)
                .foregroundColor(ui::Color::asset("color-text-default")),
        }));
    }
    // The hover state belongs to each row separately and starts as false. The row's parts, the
    // action and the identifier are captured by value, since the builder runs again on hover
    // changes, when this item may no longer exist.
    return ui::WithState<bool>(false, [row, action = action, id = cta.value_or("")](ui::Binding<bool> hovered) {
        // The rectangular content shape makes the entire padded row respond, including the gap
        // between name and label, where the background is clear until the pointer enters.
        return ui::Button(ui::HStack(row)
                              .padding(12)
                              .background(hovered.get() ? ui::Color::asset("color-bgnd-neutral-default")
                                                        : ui::Color::clear())
                              .contentShape(ui::Shape::rectangle()),
                          action)
            .buttonStyle(ui::ButtonStyles::plain())
            .onHover([hovered](bool inside) { hovered.set(inside); })
            .accessibilityIdentifier(id);
    });
}

// The confetti hangs on the view's appearance and not on content, so showing the bare content does
// not start it. Under test it is left out.
ui::View Step4OpenAppView::body() const {
    return content(listedApps(), action).onAppear([] {
        if (!platform::foundation::ProcessEnvironment::shared().isTesting()) ConfettiController::shared().showConfetti();
    });
}

ui::View Step4OpenAppView::content(const std::vector<AppInfo>& apps, const std::function<void()>& action) {
    ui::ViewList rows;
    for (const auto& app : apps) {
        const auto name = app.displayName();
        const auto icon = app.icon();
        auto cta = localizedText("AlternativeWelcomeViewFinalViewOpen");
        // The name is inserted into the translated text, so each language decides where it stands.
        cta = replacingPlaceholder(cta, name);
        const auto done = action;
        // The click closure owns copies of the application and the action, as both loop variables
        // are gone by the time of a click. An application without an icon gets an empty picture of
        // 28 by 28, the size a real icon is drawn at, which keeps the names aligned.
        rows.push_back(OnboardingOpenAppListItem{name,
                                                 icon ? icon->view() : ui::Image(ui::ImageAsset{.size = {28, 28}, .pngFile = {}, .symbolName = {}, .layers = {}, .drawingHandler = {}, .frames = {}}),
                                                 cta, [app, done] { openSuggestedApp(app, done); }});
        // Added after each row, the last one included.
        rows.push_back(ui::Divider());
    }
    // The border is an overlay and therefore lies above the rows; turning off its hit testing lets
    // clicks reach them. There is no footer on this step, so among its own controls the rows are
    // what closes the window.
    return ui::VStack(
        ui::HorizontalAlignment::center, 0,
        {
            ui::VStack(ui::HorizontalAlignment::leading, 20,
                       {
                           OnboardingHeader{localizedText("OnboardingFinalStateHeadline"),
                                            withProductName(localizedText("AlternativeWelcomeViewFinalViewDescription"))},
                           ui::VStack(ui::HorizontalAlignment::center, 0, rows)
                               .background(ui::Color::asset("color-bgnd-default"))
                               .clipShape(ui::Shape::roundedRectangle(16))
                               .overlay(ui::Stroke(ui::Shape::roundedRectangle(16),
                                                   ui::ShapeStyle(ui::Color::asset("color-border-default")),
                                                   ui::StrokeStyle{.lineWidth = 1})
                                            .allowsHitTesting(false))
                               .accessibilityIdentifier("OnboardingOpenAppList"),
                       })
                .padding(),
            ui::Spacer(),
        });
}

}  // namespace Scribora
