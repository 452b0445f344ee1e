/*
 * Measures each text field of the current settings against its own array size and traps on one
 * without a terminator.
 */
#include "fuzz/seeds/settings_checks.h"

#include <cstring>

#include "packs/settings.h"

namespace qelfuzz {

namespace {

// N is deduced from the array, so no caller passes a size.
template <size_t N>
void CheckText(const char (&sz)[N]) {
    // strnlen returns N when no zero lies within the field, and reads no further.
    if (strnlen(sz, N) >= N) {
        __builtin_trap();
    }
}

} // namespace

void CheckSettingsTexts() {
    const ClientSettings& r = GetSettings();
    CheckText(r.m_szLanguage);
    CheckText(r.m_szServerIP);
    CheckText(r.m_szFont);
    CheckText(r.m_szWindowTitle);
    CheckText(r.m_szLoginWelcome);
    CheckText(r.m_szLoginServerName);
    CheckText(r.m_szUpdateURL);
    CheckText(r.m_szGuildMarkURL);
    CheckText(r.m_szLauncherTitle);
    CheckText(r.m_szLauncherLinkText);
    CheckText(r.m_szLauncherLinkURL);
    for (const auto& szMusic : r.m_aszLoginMusic) {
        CheckText(szMusic);
    }
    CheckText(r.m_szUpdatePublicKey);
}

} // namespace qelfuzz
