#pragma once

// The account's two modal alerts: a feature needs a signed-in account, and a
// login link failed. They share the application's one modal-prompt flag, so
// at most one of them (or the emergency-update prompt) is on screen. Main
// thread only; each returns once its alert has closed.

namespace Scribora {

// The feature that needs an account, naming the alert's informative text.
enum class LoginRequiredFeature { dictionary, editor, sidebar };

struct Alerts {
    Alerts() = delete;

    // Set while one of the application's modal prompts runs.
    static inline bool isShowingAlert = false;

    // Offers the web sign-in and sign-up pages; a second alert while one
    // shows is dropped after an error line.
    static void showLoginRequired(LoginRequiredFeature feature);
    // Tells that signing in from a login link failed; offers the help centre.
    static void showLoginError();
    // Asks before a login link signs in; true only for "Log in". False as
    // well when another alert shows (nothing is asked then).
    static bool confirmLoginLink();
};

}  // namespace Scribora
