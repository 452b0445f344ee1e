// Casino music: the track list, the switch to the open game's track and back to the area's.
#include "casino/casino_music.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <strings.h>

#include "casino/casino_frame_hooks.h"
#include "core/music_player.h"
#include "core/new_app.h"
#include "platform/base/file.h"
#include "rules/client_log.h"
#include "rules/data_file_io.h"

// Reads a text list that gives casino games their own music files, then swaps the application's
// music player between a game's file and the area's track. UpdateCasinoMusic drives it: the first
// call loads the list into g_CasinoMusicState, and each call compares the wanted game with the one
// remembered there. Player access during an update goes through the backend behind g_pBackend. The
// remembered game and player are set together and cleared together, so the area's track is
// restored only while the casino's own player is still the current one.
CasinoMusicState g_CasinoMusicState;

namespace {

// The position in this table is the game index and selects the entry of paths, so TTZ is game 0
// and HORSERACE is game 7. Reordering the keys would give the tracks to other games.
constexpr const char* kCasinoMusicKeys[8] = {"TTZ",       "SLOT",     "SICBO", "ROULETTE",
                                             "BLACKJACK", "BACCARAT", "HILO",  "HORSERACE"};
constexpr size_t kLineChars = 511;
constexpr size_t kKeyChars = 31;
constexpr size_t kValueChars = 259;

CasinoMusicBackend g_GameBackend;
// Never null, because SetCasinoMusicBackend turns null into g_GameBackend; the users dereference
// it without a test.
CasinoMusicBackend* g_pBackend = &g_GameBackend;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The next white-space-separated word of [p, pEnd), cut to uMax characters as a bounded scan would.
const char* ReadWord(const char* p, const char* pEnd, char* szOut, size_t uMax) {
    while (p < pEnd && IsSpace(*p)) {
        ++p;
    }
    size_t n = 0;
    // szOut needs room for uMax characters plus the terminator. The returned pointer stands at the
    // first character not copied, so after a cut word the next call goes on inside it.
    while (p < pEnd && !IsSpace(*p) && n < uMax) {
        szOut[n++] = *p++;
    }
    szOut[n] = '\0';
    return p;
}

// A track name must stay inside the music folder.
bool IsSafeTrackName(const char* szValue) {
    // A key without a second word arrives here as an empty value and is refused. A colon could
    // name a drive, two dots a parent folder and a leading slash the root; a subfolder such as
    // "a\b.mp3" passes.
    return szValue[0] != '\0' && std::strchr(szValue, ':') == nullptr && std::strstr(szValue, "..") == nullptr &&
           szValue[0] != '\\' && szValue[0] != '/';
}

void ParseLine(CasinoMusicState& rState, const char* p, const char* pEnd) {
    // Only a '#' in the first column marks a comment. After leading blanks it becomes part of a
    // key, which matches nothing.
    if (p < pEnd && *p == '#') {
        return;
    }
    char szKey[kKeyChars + 1];
    char szValue[kValueChars + 1];
    p = ReadWord(p, pEnd, szKey, kKeyChars);
    if (szKey[0] == '\0') {
        return;
    }
    // A cut key leaves its rest as the value, as a width-bounded read does.
    ReadWord(p, pEnd, szValue, kValueChars);
    if (strcasecmp(szKey, "ENABLE") == 0) {
        // Text without leading digits converts to 0, so "ENABLE yes" leaves the music off. The
        // last ENABLE line wins.
        rState.enabled = std::strtol(szValue, nullptr, 10) != 0;
        return;
    }
    for (int i = 0; i < 8; ++i) {
        if (strcasecmp(szKey, kCasinoMusicKeys[i]) != 0) {
            continue;
        }
        if (!IsSafeTrackName(szValue)) {
            WriteLogLine("casino_bgm.txt: track refused for %s\r\n", kCasinoMusicKeys[i]);
            return;
        }
        // snprintf returns the length it needed. The prefix takes 6 characters, so a value of 253
        // fits the 260 bytes with its terminator, while 254 needs 260 characters and clears the
        // path.
        if (std::snprintf(rState.paths[i], sizeof(rState.paths[i]), "music\\%s", szValue) >=
            int(sizeof(rState.paths[i]))) {
            // Cut, the name would play another file: no track for this line.
            WriteLogLine("casino_bgm.txt: track name too long for %s\r\n", kCasinoMusicKeys[i]);
            rState.paths[i][0] = '\0';
        }
        return;
    }
}

} // namespace

bool CasinoMusicBackend::FileExists(const char* szPath) {
    return plat::FileExists(szPath);
}

MusicPlayer* CasinoMusicBackend::CurrentPlayer() {
    return g_pApp != nullptr ? g_pApp->m_pMusicPlayer : nullptr;
}

MusicPlayer* CasinoMusicBackend::RecreatePlayer() {
    RecreateMusicPlayer();
    return CurrentPlayer();
}

void CasinoMusicBackend::PlayFile(MusicPlayer* pPlayer, const char* szPath) {
    pPlayer->PlayFile(szPath);
}

int32_t CasinoMusicBackend::GetVolume(MusicPlayer* pPlayer) {
    return pPlayer->GetVolume(0);
}

void CasinoMusicBackend::SetVolume(MusicPlayer* pPlayer, int32_t nVolume) {
    pPlayer->SetVolume(0, nVolume);
}

int32_t CasinoMusicBackend::PlayerVolume(MusicPlayer* pPlayer) {
    return pPlayer->m_nVolume;
}

void CasinoMusicBackend::PlayTrack(MusicPlayer* pPlayer, int32_t nTrack) {
    pPlayer->PlayTrack(nTrack);
}

int32_t CasinoMusicBackend::AreaTrack() {
    return g_nCurrentMusicTrack;
}

CasinoMusicBackend* SetCasinoMusicBackend(CasinoMusicBackend* pBackend) {
    // The old backend is handed back so that the caller can restore it later.
    CasinoMusicBackend* pOld = g_pBackend;
    g_pBackend = pBackend != nullptr ? pBackend : &g_GameBackend;
    return pOld;
}

CasinoMusicBackend& GetCasinoMusicBackend() {
    return *g_pBackend;
}

void ParseCasinoMusicList(CasinoMusicState& rState, const char* pText, size_t uSize) {
    if (pText == nullptr) {
        return;
    }
    const char* p = pText;
    const char* pEnd = pText + uSize;
    while (p < pEnd) {
        // The search is bounded by the size because the text need not end in a null character.
        const char* pLineEnd = static_cast<const char*>(std::memchr(p, '\n', size_t(pEnd - p)));
        if (pLineEnd == nullptr) {
            pLineEnd = pEnd;
        }
        // Longer lines are read in pieces of 511, each a line of its own.
        while (size_t(pLineEnd - p) > kLineChars) {
            // A line of 1100 characters is parsed as pieces of 511, 511 and 78, and the first word
            // of each piece is taken as a key. A line of exactly 511 stays whole.
            ParseLine(rState, p, p + kLineChars);
            p += kLineChars;
        }
        ParseLine(rState, p, pLineEnd);
        p = pLineEnd + 1;
    }
}

void LoadCasinoMusicList() {
    // Set before the file is opened, so a missing file is not looked for again on every update.
    g_CasinoMusicState.loaded = true;
    StreamPtr pFile = OpenDataFile("UI\\casino_bgm.txt", "rt");
    if (pFile == nullptr) {
        return;
    }
    std::string strText;
    char aBuffer[4096];
    size_t uRead = 0;
    while ((uRead = std::fread(aBuffer, 1, sizeof(aBuffer), pFile.get())) > 0) {
        // The pieces are joined before parsing, since a line may cross the border between two
        // reads.
        strText.append(aBuffer, uRead);
    }
    ParseCasinoMusicList(g_CasinoMusicState, strText.data(), strText.size());
}

void RecreateMusicPlayer() {
    if (g_pApp == nullptr) {
        return;
    }
    // Every pointer to the old player is dead from here on. The application's pointer is cleared
    // before the allocation and stays null if that fails.
    delete g_pApp->m_pMusicPlayer;
    g_pApp->m_pMusicPlayer = nullptr;
    // A setting of 100 gives 0, 50 gives -1500 and 0 gives -3000.
    auto* pPlayer = new (std::nothrow) MusicPlayer(1, g_pApp->m_nMusicVolume * 30 - 3000);
    g_pApp->m_pMusicPlayer = pPlayer;
    if (pPlayer != nullptr) {
        pPlayer->SetVolume(0, pPlayer->m_nVolume);
    }
}

void UpdateCasinoMusic(int32_t nGame) {
    CasinoMusicState& s = g_CasinoMusicState;
    CasinoMusicBackend& rBackend = *g_pBackend;
    if (!s.loaded) {
        LoadCasinoMusicList();
    }
    // The index range is tested before paths is read, and the disk is asked last, only for a game
    // that has a track. A game without a usable track counts as no game, so moving to it brings
    // the area's music back.
    const bool bWanted =
        s.enabled && nGame >= 0 && nGame < 8 && s.paths[nGame][0] != '\0' && rBackend.FileExists(s.paths[nGame]);
    if (bWanted) {
        MusicPlayer* pCurrent = rBackend.CurrentPlayer();
        // The player is compared as well as the game: if other code has replaced the player, the
        // same game's track is started again on the new one.
        if (pCurrent == nullptr || (s.playingGame == nGame && s.playingPlayer == pCurrent)) {
            return;
        }
        MusicPlayer* pPlayer = rBackend.RecreatePlayer();
        // The earlier player is already gone, so the record of it must not survive.
        if (pPlayer == nullptr) {
            s.playingGame = -1;
            s.playingPlayer = nullptr;
            return;
        }
        rBackend.PlayFile(pPlayer, s.paths[nGame]);
        if (rBackend.GetVolume(pPlayer) != kMusicSilent) {
            rBackend.SetVolume(pPlayer, rBackend.PlayerVolume(pPlayer));
        }
        s.playingGame = nGame;
        s.playingPlayer = pPlayer;
        return;
    }
    if (s.playingGame < 0) {
        return;
    }
    MusicPlayer* pCurrent = rBackend.CurrentPlayer();
    // A different current player means that other code has taken over the music; it is left alone
    // and only the record is cleared.
    if (pCurrent != nullptr && pCurrent == s.playingPlayer) {
        // The casino file was started with PlayFile, not PlayTrack, so this number still names the
        // area's track.
        const int32_t nTrack = rBackend.AreaTrack();
        MusicPlayer* pPlayer = rBackend.RecreatePlayer();
        if (pPlayer != nullptr && nTrack >= 0 && nTrack < kMusicTrackCount) {
            rBackend.PlayTrack(pPlayer, nTrack);
        }
    }
    s.playingGame = -1;
    s.playingPlayer = nullptr;
}
