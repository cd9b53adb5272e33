#pragma once

namespace Scribora {

struct AIChatTrackingEvent;

// Hands an analytics event of the chat page on: a behavioural one by its
// name alone; a usage one under its own name with the common properties
// (context "aiChat"), unless the server is a local one or usage analytics
// are switched off for debugging.
void forwardAIChatTrackingEvent(const AIChatTrackingEvent& event);

}  // namespace Scribora
