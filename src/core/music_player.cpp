// MusicPlayer: tracks by number from the music list, played on music streams that loop on their
// end-of-track events.
#include "core/music_player.h"

#include "core/game_socket.h"
#include "platform/base/file.h"

#include <cstring>
#include <new>

// Keeps two lists of track file names and plays one track at a time on player 0. PlayTrack stops
// the old track, picks a file and hands it to PlayFile, which clears, loads, rewinds and runs the
// stream. The stream reports its end to the game window, and OnGraphEvent then starts it again. If
// the players could not be created, m_bValid stays 0 and playing, stopping and volume calls do
// nothing.
int32_t g_nCurrentMusicTrack = -1;

namespace {

constexpr const char* kBuiltInNames[kMusicTrackCount] = {"music\\login.mp3",
                                                         "music\\town01.mp3",
                                                         "music\\field01.mp3",
                                                         "music\\town02.mp3",
                                                         "music\\field02.mp3",
                                                         "music\\dungeon01.mp3",
                                                         "music\\kingdom.mp3",
                                                         "music\\dungeon02.mp3",
                                                         "music\\town03.mp3",
                                                         "music\\field03.mp3",
                                                         "music\\CastleWar.mp3",
                                                         "music\\abyssar.mp3",
                                                         "music\\abyssarBoss.mp3",
                                                         "",
                                                         ""};

// Its constructor runs during static initialisation, so both lists hold the built-in names before
// main starts.
struct MusicListInit {
    MusicListInit() {
        for (int i = 0; i < kMusicTrackCount; ++i) {
            // Copies at most 255 characters; the last byte of each entry keeps its static zero, so
            // the name stays terminated.
            std::strncpy(g_aszBuiltInMusicList[i], kBuiltInNames[i], kMusicNameSize - 1);
            std::strncpy(g_aszMusicList[i], kBuiltInNames[i], kMusicNameSize - 1);
        }
    }
};

// The longest path the player takes (as the system's path limit).
constexpr size_t kMaxMusicPath = 259;

} // namespace

char g_aszMusicList[kMusicTrackCount][kMusicNameSize] = {};
char g_aszBuiltInMusicList[kMusicTrackCount][kMusicNameSize] = {};
static MusicListInit s_musicListInit;

// g_hwnd is read once here, so the game window must exist before the player is built, or its
// events have no window to go to.
MusicChannel::MusicChannel() {
    m_Stream.SetNotifyWindow(g_hwnd, kMusicEventMessage);
    m_bReady = m_Stream.IsReady();
}

MusicChannel::~MusicChannel() = default;

bool MusicChannel::ClearGraph() {
    if (!m_bReady) {
        return false;
    }
    m_Stream.Clear();
    return true;
}

// A count below 1 or a failed allocation leaves m_pPlayers null and the volume at 0. No exception
// reports a failed array allocation, so m_bValid tells whether the player is usable.
MusicPlayer::MusicPlayer(int nPlayerCount, int32_t nVolume) {
    if (nPlayerCount >= 1) {
        m_pPlayers.reset(new (std::nothrow) MusicChannel[static_cast<size_t>(nPlayerCount)]);
    }
    if (m_pPlayers && nPlayerCount >= 1) {
        m_nPlayerCount = nPlayerCount;
        m_bValid = 1;
        m_nVolume = nVolume;
    }
}

// The players go; no data file is touched (the names the list keeps for tracks 13 and 14 are game data).
MusicPlayer::~MusicPlayer() {
    m_pPlayers.reset();
}

// The number is stored before the range check, so a request such as -1 is remembered while the
// current track plays on.
void MusicPlayer::PlayTrack(int nTrack) {
    g_nCurrentMusicTrack = nTrack;
    if (nTrack < 0 || nTrack >= kMusicTrackCount) {
        return;
    }
    // Stopping first means that the old track does not play on when PlayFile then finds no file to
    // play.
    Stop();
    const char* szListed = g_aszMusicList[nTrack];
    if (szListed[0] != '\0' && plat::FileExists(szListed)) {
        PlayFile(szListed);
    } else {
        PlayFile(g_aszBuiltInMusicList[nTrack]);
    }
    // GetVolume gives kMusicSilent for a muted player, so a track change does not undo the mute.
    if (m_bValid != 0 && GetVolume(0) != kMusicSilent) {
        SetVolume(0, m_nVolume);
    }
}

int MusicPlayer::PlayFile(const char* szPath) {
    if (m_bValid == 0 || !m_pPlayers) {
        return -1;
    }
    MusicChannel& rPlayer = m_pPlayers[0];
    if (szPath == nullptr || szPath[0] == '\0' || std::strlen(szPath) > kMaxMusicPath || !plat::FileExists(szPath)) {
        return -1;
    }
    // The path checks come before this point, so a bad path leaves the loaded track alone. After
    // it the old file is gone, even if loading the new one fails.
    if (!rPlayer.ClearGraph()) {
        return -1;
    }
    if (!rPlayer.m_Stream.Load(szPath)) {
        return -1;
    }
    rPlayer.m_Stream.SeekToStart();
    return rPlayer.m_Stream.Run() ? 0 : -1;
}

void MusicPlayer::Stop() {
    if (m_bValid != 0 && m_pPlayers) {
        m_pPlayers[0].m_Stream.Stop();
    }
}

void MusicPlayer::SetVolume(int nPlayer, int32_t nVolume) {
    if (m_bValid == 0 || nPlayer < 0 || nPlayer >= m_nPlayerCount) {
        return;
    }
    m_pPlayers[static_cast<size_t>(nPlayer)].m_Stream.SetVolume(nVolume);
}

// An invalid player reads as kMusicSilent, the same value as a muted one.
int32_t MusicPlayer::GetVolume(int nPlayer) {
    if (m_bValid == 0 || nPlayer < 0 || nPlayer >= m_nPlayerCount) {
        return kMusicSilent;
    }
    return static_cast<int32_t>(m_pPlayers[static_cast<size_t>(nPlayer)].m_Stream.GetVolume());
}

void MusicPlayer::OnGraphEvent() {
    if (m_bValid == 0 || !m_pPlayers) {
        return;
    }
    plat::MusicStream& rStream = m_pPlayers[0].m_Stream;
    long lCode = 0;
    if (!rStream.GetEvent(&lCode)) {
        return;
    }
    // Other event codes are taken and dropped. A finished track is rewound without loading the
    // file again.
    if (lCode == plat::EC_COMPLETE) {
        rStream.Stop();
        rStream.SeekToStart();
        rStream.Run();
    }
}
