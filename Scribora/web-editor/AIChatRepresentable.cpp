#include "Scribora/web-editor/AIChatRepresentable.hpp"

#include "Scribora/settings-store/AppLogger.hpp"

namespace Scribora {

using namespace platform::ui;

View AIChatRepresentable::body() const {
    static const bool logged = [] {
        appLogger("AIChatRepresentable").notice("%{public}s > the AI chat is not in this build", "body");
        return true;
    }();
    static_cast<void>(logged);
    return Text("AIChatRepresentable")
        .font(Font::custom("OpenSans-Regular", 14))
        .foregroundColor(Color::asset("color-text-subtle"))
        .frame(FrameOptions{.maxWidth = kInfinity, .maxHeight = kInfinity})
        .accessibilityIdentifier("AIChatRepresentable");
}

}  // namespace Scribora
