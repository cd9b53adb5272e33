/*
 * Defines the analytics vocabulary as lists that take a macro X and apply it to each name. Here X
 * adds a comma and so produces the enumerators; the source file passes an X that turns the same
 * names into strings. Because both come from one list, an enumerator and its text cannot drift
 * apart, and a new name needs just one new entry. Numbers follow the position in the list,
 * starting at 0, so inserting or moving an entry renumbers those after it. Anything kept beyond
 * one build should therefore use the name.
 */
#pragma once

#include <optional>
#include <string_view>

namespace Scribora {

// The names of the analytics vocabulary. Each case is spelled exactly as the
// name the analytics services receive, misspellings included.
// clang-format off
#define SCRIBORA_TRACKER_EVENTS(X) \
    X(shown_account_banner) \
    X(changed_active_app) \
    X(opened_active_apps_settings) \
    X(focused_editor) \
    X(blurred_editor_focus) \
    X(disabled_app) \
    X(enabled_app) \
    X(installed_app) \
    X(triggered_app_install) \
    X(aborted_app_launch) \
    X(launched_app) \
    X(app_moved_to_trash) \
    X(rated_app) \
    X(opened_app_survey) \
    X(terminated_app) \
    X(toggled_app) \
    X(shown_alert_grant_ax_permissions_alert) \
    X(canceled_alert_grant_ax_permissions) \
    X(clicked_alert_grant_ax_permissions) \
    X(granted_permission) \
    X(requested_permission) \
    X(revoked_permission) \
    X(coretools_character_limit_reached) \
    X(closed_classic_editor) \
    X(imported_classic_editor_shortcut) \
    X(opened_desktop_apps_survey) \
    X(added_dictionary) \
    X(opened_editor) \
    X(changed_editor_shortcut) \
    X(shown_enable_app_hint) \
    X(declined_feedback) \
    X(opened_feedback_form) \
    X(opened_file) \
    X(selected_floating_sidebar_match) \
    X(opened_floating_sidebar) \
    X(clicked_grant_permission) \
    X(toggled_hide_launch_window_on_start) \
    X(clicked_hint) \
    X(closed_hint) \
    X(clicked_indicator) \
    X(inline_teaser_interaction) \
    X(closed_launch_window) \
    X(opened_launch_window) \
    X(login_success) \
    X(login_failed) \
    X(logout_success) \
    X(opened_menubar_popover) \
    X(opened_account) \
    X(opened_account_cancel) \
    X(started_onboarding) \
    X(finished_onboarding) \
    X(shown_onboarding_complete_hint) \
    X(shown_onboarding_incomplete_hint) \
    X(opened_onboarding_step_app_select) \
    X(opened_onboarding_step_ax) \
    X(opened_onboarding_step_editor) \
    X(opened_onboarding_step_get_started) \
    X(opened_onboarding_step_welcome) \
    X(closed_onboarding_window) \
    X(inserted_paraphrased_text) \
    X(applied_paraphrasing) \
    X(changed_paraphraser_mode) \
    X(shown_paraphrasing_teaser_hint) \
    X(clicked_paraphrase_button) \
    X(selected_sentence_from_beams) \
    X(copied_sentence_from_beams) \
    X(selected_pause_checking) \
    X(opened_personal_dictionary) \
    X(shown_premium_teaser) \
    X(show_too_many_reqeust) \
    X(opened_privacy_policy) \
    X(shown_quit_application_alert) \
    X(clicked_quit_confirmation_keep_running) \
    X(clicked_quit_confirmation_quit) \
    X(invalidated_session) \
    X(opened_settings) \
    X(toggled_show_floating_widget) \
    X(toggled_show_menubar_extras_icon) \
    X(toggled_show_recommendations) \
    X(executed_shortcut) \
    X(shortcut_changed) \
    X(smart_reply_interaction) \
    X(opened_styleguide) \
    X(clicked_correct_error) \
    X(changed_correction_card_mode) \
    X(inserted_suggestion_text) \
    X(opened_supported_app) \
    X(opened_system_settings) \
    X(clicked_check_updates) \
    X(update_success) \
    X(selected_text) \
    X(shown_three_beam_widget) \
    X(hidden_three_beam_widget) \
    X(clicked_go_premium_button) \
    X(clicked_login_button) \
    X(clicked_sign_up_button) \
    X(shown_tos_banner) \
    X(reopen_tos_banner) \
    X(accepted_tos_banner) \
    X(skipped_tos_banner) \
    X(clicked_legal_tos_banner) \
    X(shown_emergency_update_alert) \
    X(shown_emergency_update_alert_install) \
    X(shown_emergency_update_alert_skip) \
    X(ai_cursor_interaction) \
    X(card_interaction) \
    X(menu_bar_interaction) \
    X(pphr_interaction) \
    X(tltr_interaction) \
    X(toolbox_interaction) \
    X(widget_interaction) \
    X(ai_tool_interaction) \
    X(uninstall_interaction) \
    X(sidebar_interaction)

// Each line but the last needs its trailing backslash, or the list ends early. A line comment
// inside the list would swallow all entries after it, because the lines are joined before comments
// are removed. A name may appear once per list, since a repeat would define the same enumerator
// twice. The two lists are separate scoped enums, so a name could appear in both without a clash.
#define SCRIBORA_TRACKER_CONTEXTS(X) \
    X(accountTeaser) \
    X(aiChat) \
    X(aiCursor) \
    X(editor) \
    X(editor_migration) \
    X(floating_sidebar) \
    X(floating_widget) \
    X(inline_teaser) \
    X(launch_window) \
    X(lifecycle) \
    X(menu_bar_hint) \
    X(menu_bar) \
    X(menu_bar_popover) \
    X(onboarding) \
    X(onboarding_step_app_select) \
    X(onboarding_step_ax) \
    X(onboarding_step_editor) \
    X(onboarding_step_get_started) \
    X(onboarding_step_welcome) \
    X(service) \
    X(settings) \
    X(share_extension) \
    X(smart_reply_card) \
    X(suggestion_card) \
    X(uninstall_agent) \
    X(usage_monitoring) \
    X(user) \
    X(widget) \
    X(custom_server_teaser) \
    X(three_beam) \
    X(three_beam_footer) \
    X(alert) \
    X(toolbox)
// clang-format on

#define SCRIBORA_TRACKER_CASE(name) name,

// What happened.
enum class TrackerEvent { SCRIBORA_TRACKER_EVENTS(SCRIBORA_TRACKER_CASE) };
// Where it happened.
enum class TrackerEventContext { SCRIBORA_TRACKER_CONTEXTS(SCRIBORA_TRACKER_CASE) };

#undef SCRIBORA_TRACKER_CASE

// Who caused it.
enum class TrackerEventType { user, system, error, experimentExposure };

// Uses the enumerator's number as an index without a range check, so the value must be a real
// enumerator and not a number cast from elsewhere. The view points at a string literal and stays
// valid for the whole run.
std::string_view rawValue(TrackerEvent event);
// Works the same way for contexts: editor is the fourth entry, so its value is 3, and index 3 of
// the name table holds "editor".
std::string_view rawValue(TrackerEventContext context);
// "user", "system", "error" and "[SR Experiment] Exposure".
std::string_view rawValue(TrackerEventType type);

// The reverse of rawValue for events. An unknown or empty name gives nullopt, as does one in
// different letter case, so callers must handle a missing result.
std::optional<TrackerEvent> trackerEventFromRawValue(std::string_view name);
// Searches the context list alone: "toolbox" is found here but is no event, while
// "toolbox_interaction" is an event and gives nullopt here.
std::optional<TrackerEventContext> trackerEventContextFromRawValue(std::string_view name);

}  // namespace Scribora
