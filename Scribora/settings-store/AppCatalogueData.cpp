/*
 * Holds three read-only tables about applications, each built on the first call of its accessor
 * and handed out by reference afterwards. The first two list bare identifiers, and AppInfo takes
 * the second away from the first to get the applications enabled by default. The third gives
 * names, which AppInfo tries before it asks the workspace. The tables are tied together by equal
 * identifier strings alone, so a changed identifier has to be changed in each table that holds it.
 */
#include "Scribora/settings-store/AppCatalogue.hpp"

// The applications the system knows by name. Copied exactly: identifiers are
// compared case-sensitively, and names such as "XCode" are shown as written.

namespace Scribora::catalogue {

// The order reaches the callers: AppInfo walks this list from front to back for both the default
// list and the installed scan, so moving an entry here moves it in those results too.
const std::vector<std::string>& allKnown() {
    // An identifier added here becomes enabled by default unless it is also put in
    // notEnabledByDefault. com.apple.TextEdit is missing there and so starts enabled;
    // com.apple.finder is in both and does not. Some applications go by two identifiers, such as
    // com.apple.iWork.Pages and com.apple.Pages, and each needs its own entry because nothing
    // treats one as the other.
    static const std::vector<std::string> ids{
        "com.1password.1password", "it.bloop.airmail2", "com.apple.SecurityAgent", "com.google.android.studio",
        "com.google.antigravity", "company.thebrowser.Browser", "net.shinyfrog.bear", "com.bitwarden.desktop",
        "com.brave.Browser", "com.google.Chrome", "com.jetbrains.CLion", "com.coteditor.CotEditor",
        "com.lukilabs.lukiapp", "com.dashlane.dashlanephonefinal", "company.thebrowser.dia", "com.hnc.Discord",
        "com.agiletortoise.Drafts-OSX", "com.microsoft.edgemac", "com.microsoft.Excel", "com.figma.Desktop",
        "com.apple.finder", "org.mozilla.firefox", "com.jetbrains.fleet", "com.jetbrains.goland",
        "com.grammarly.ProjectLlama", "pro.writer.mac", "com.jetbrains.intellij", "com.googlecode.iterm2",
        "com.kakao.KakaoTalkMac", "com.apple.keychainaccess", "com.apple.iWork.Keynote", "com.apple.Keynote",
        "org.merivox.safari", "org.merivox.safari.LauncherApplication",
        "org.merivox.safari.MenuBarApplication", "org.merivox.desktop",
        "org.meriVox.desktop.LauncherApplication", "org.meriVox.desktop.UninstallHelper",
        "org.libreoffice.script", "com.apple.LocalAuthentication.UIAgent", "com.apple.loginwindow",
        "com.apple.mail", "com.apple.MobileSMS", "com.mimestream.Mimestream", "notion.id", "com.apple.Notes",
        "co.noteplan.NotePlan3", "com.apple.iWork.Numbers", "com.apple.Numbers", "md.obsidian",
        "com.microsoft.OneNote", "com.microsoft.Outlook", "com.operasoftware.Opera", "org.openoffice.script",
        "com.kagi.kagimacOS", "com.apple.iWork.Pages", "com.apple.Pages", "ee.xero.Paper",
        "com.apple.passwords", "com.jetbrains.PhpStorm", "com.microsoft.Powerpoint", "com.jetbrains.PyCharm",
        "com.apple.QuickTimePlayerX", "com.scribora.desktop", "com.scribora.desktop.launcher",
        "com.apple.reminders", "com.jetbrains.rubymine", "com.jetbrains.rustrover", "com.apple.Safari",
        "com.literatureandlatte.scrivener3", "org.whispersystems.signal-desktop", "com.tinyspeck.slackmacgap",
        "com.readdle.SparkDesktop.appstore", "com.readdle.SparkDesktop", "com.readdle.smartemail-Mac",
        "com.apple.Stickies", "com.apple.systempreferences", "com.microsoft.teams", "com.microsoft.teams2",
        "ru.keepcoder.Telegram", "com.apple.TextEdit", "com.culturedcode.ThingsMac", "com.fournova.Tower3",
        "com.apple.UserNotificationCenter", "com.vivaldi.Vivaldi", "com.microsoft.VSCode",
        "dev.warp.Warp-Stable", "com.jetbrains.WebStorm", "net.whatsapp.WhatsApp", "desktop.WhatsApp",
        "com.microsoft.Word", "com.apple.dt.Xcode",
    };
    // The language guards the first construction against concurrent calls, and the vector is const
    // afterwards, so threads can read it without a lock.
    return ids;
}

// Order carries no meaning for AppInfo, which copies the entries into an unordered set. Capitals
// do: the Merivox launcher and uninstall helper of the desktop application have a capital V, the
// application itself does not, and allKnown spells them the same way.
const std::vector<std::string>& notEnabledByDefault() {
    // com.todesktop.230313mzl4w4u92 and com.apple.Terminal are not in allKnown, so they take
    // nothing away from the default list and matter only to callers that test the set directly.
    // The other 51 entries each remove one application, which brings the 92 known ones down to 41.
    static const std::vector<std::string> ids{
        "company.thebrowser.Browser", "com.brave.Browser", "com.google.Chrome", "company.thebrowser.dia",
        "com.microsoft.edgemac", "org.mozilla.firefox", "com.operasoftware.Opera", "com.kagi.kagimacOS",
        "com.apple.Safari", "com.vivaldi.Vivaldi", "com.microsoft.Excel", "com.figma.Desktop",
        "com.apple.iWork.Numbers", "com.apple.iWork.Keynote", "com.microsoft.Powerpoint",
        "com.apple.QuickTimePlayerX", "com.apple.finder", "com.apple.systempreferences",
        "com.apple.UserNotificationCenter", "org.merivox.safari", "org.merivox.desktop",
        "org.merivox.safari.LauncherApplication", "org.meriVox.desktop.LauncherApplication",
        "org.merivox.safari.MenuBarApplication", "org.meriVox.desktop.UninstallHelper", "com.scribora.desktop",
        "com.scribora.desktop.launcher", "com.grammarly.ProjectLlama", "com.1password.1password",
        "com.bitwarden.desktop", "com.dashlane.dashlanephonefinal", "com.apple.keychainaccess",
        "com.apple.passwords", "com.apple.SecurityAgent", "com.apple.loginwindow",
        "com.apple.LocalAuthentication.UIAgent", "com.google.android.studio", "com.google.antigravity",
        "com.todesktop.230313mzl4w4u92", "com.googlecode.iterm2", "com.apple.Terminal", "com.microsoft.VSCode",
        "com.apple.dt.Xcode", "com.jetbrains.CLion", "com.jetbrains.fleet", "com.jetbrains.goland",
        "com.jetbrains.intellij", "com.jetbrains.PhpStorm", "com.jetbrains.PyCharm", "com.jetbrains.rubymine",
        "com.jetbrains.rustrover", "dev.warp.Warp-Stable", "com.jetbrains.WebStorm",
    };
    return ids;
}

// The pairs are views, not strings: they point at literals, which last as long as the process. An
// entry made from a temporary string would dangle. A name here is not necessarily what the user
// sees, since AppInfo::displayName replaces a few first: com.apple.mail is "Apple Mail" here and
// "Mail" there.
const std::vector<std::pair<std::string_view, std::string_view>>& normalizedNames() {
    // A known application may have no entry: com.brave.Browser has none, so its name is read from
    // the installed bundle. The reverse also occurs, as com.todesktop.230313mzl4w4u92 is named
    // here without being in allKnown. Identifiers can share a name, as three do for "Merivox
    // Editor", so a name cannot be turned back into one identifier.
    static const std::vector<std::pair<std::string_view, std::string_view>> names{
        {"com.1password.1password", "1Password"},
        {"it.bloop.airmail2", "Airmail"},
        {"company.thebrowser.Browser", "Arc"},
        {"net.shinyfrog.bear", "Bear"},
        {"com.bitwarden.desktop", "Bitwarden"},
        {"com.google.Chrome", "Chrome"},
        {"com.coteditor.CotEditor", "CotEditor"},
        {"com.lukilabs.lukiapp", "Craft"},
        {"com.todesktop.230313mzl4w4u92", "Cursor"},
        {"com.dashlane.dashlanephonefinal", "Dashlane"},
        {"com.hnc.Discord", "Discord"},
        {"com.agiletortoise.Drafts-OSX", "Drafts"},
        {"com.microsoft.edgemac", "Microsoft Edge"},
        {"com.microsoft.Excel", "Excel"},
        {"com.apple.finder", "Finder"},
        {"org.mozilla.firefox", "Firefox"},
        {"com.grammarly.ProjectLlama", "Grammarly"},
        {"pro.writer.mac", "iA Writer"},
        {"com.kakao.KakaoTalkMac", "KakaoTalk"},
        {"com.apple.keychainaccess", "Keychain Access"},
        {"com.apple.iWork.Keynote", "Keynote"},
        {"org.merivox.safari", "Merivox Editor"},
        {"org.merivox.safari.LauncherApplication", "Merivox Editor"},
        {"org.merivox.safari.MenuBarApplication", "Merivox Editor"},
        {"org.merivox.desktop", "Merivox for Desktop"},
        {"org.meriVox.desktop.LauncherApplication", "Merivox for Desktop"},
        {"org.meriVox.desktop.UninstallHelper", "Merivox for Desktop"},
        {"org.libreoffice.script", "LibreOffice"},
        {"com.apple.mail", "Apple Mail"},
        {"com.apple.MobileSMS", "Apple Messages"},
        {"com.mimestream.Mimestream", "Mimestream"},
        {"com.apple.Notes", "Apple Notes"},
        {"co.noteplan.NotePlan3", "NotePlan"},
        {"notion.id", "Notion"},
        {"com.apple.iWork.Numbers", "Numbers"},
        {"md.obsidian", "Obsidian"},
        {"com.microsoft.OneNote", "OneNote"},
        {"com.operasoftware.Opera", "Opera"},
        {"org.openoffice.script", "OpenOffice"},
        {"com.microsoft.Outlook", "Outlook"},
        {"com.apple.iWork.Pages", "Pages"},
        {"com.apple.Pages", "Pages"},
        {"ee.xero.Paper", "Paper"},
        {"com.apple.passwords", "Passwords"},
        {"com.microsoft.Powerpoint", "PowerPoint"},
        {"com.scribora.desktop", "Scribora"},
        {"com.scribora.desktop.launcher", "Scribora"},
        {"com.apple.Safari", "Safari"},
        {"com.literatureandlatte.scrivener3", "Scrivener"},
        {"org.whispersystems.signal-desktop", "Signal"},
        {"com.tinyspeck.slackmacgap", "Slack"},
        {"com.readdle.SparkDesktop.appstore", "Spark (Electron)"},
        {"com.readdle.SparkDesktop", "Spark (Electron)"},
        {"com.readdle.smartemail-Mac", "Spark"},
        {"com.apple.Stickies", "Apple Stickies"},
        {"com.apple.systempreferences", "System Settings"},
        {"com.microsoft.teams", "Teams (Electron)"},
        {"com.microsoft.teams2", "Teams"},
        {"ru.keepcoder.Telegram", "Telegram"},
        {"com.apple.TextEdit", "TextEdit"},
        {"com.culturedcode.ThingsMac", "Things"},
        {"desktop.WhatsApp", "WhatsApp (Electron)"},
        {"net.whatsapp.WhatsApp", "WhatsApp"},
        {"com.microsoft.Word", "Word"},
        {"com.apple.dt.Xcode", "XCode"},
    };
    return names;
}

}  // namespace Scribora::catalogue
