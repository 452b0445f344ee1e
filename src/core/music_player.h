// Background music: the MusicPlayer with its players (one in practice), tracks 0..14 from the music
// list ("Music.txt" over the built-in names such as "music\login.mp3"), looping on the end-of-track
// notice, and the volume (hundredths of a decibel) the window procedure mutes and restores.
#pragma once
#include "platform/audio/music_stream.h"

#include <cstdint>
#include <memory>

constexpr int kMusicTrackCount = 15;
constexpr int kMusicNameSize = 256;
// The window message of the players' events.
constexpr uint32_t kMusicEventMessage = plat::WM_USER + 101;
constexpr int32_t kMusicSilent = -10000;

// The music list (built-in names until "Music.txt" replaces entries) and the built-in list.
extern char g_aszMusicList[kMusicTrackCount][kMusicNameSize];
extern char g_aszBuiltInMusicList[kMusicTrackCount][kMusicNameSize];
// The track last asked of MusicPlayer::PlayTrack, also out-of-range ones; -1 at start.
extern int32_t g_nCurrentMusicTrack;

// One player: a music stream whose events reach the game window.
class MusicChannel {
public:
    MusicChannel();
    ~MusicChannel();
    MusicChannel(const MusicChannel&) = delete;
    MusicChannel& operator=(const MusicChannel&) = delete;

    // Stops the player and forgets its file; false when the player is not ready.
    bool ClearGraph();

    plat::MusicStream m_Stream;
    bool m_bReady = false;
};

class MusicPlayer {
public:
    MusicPlayer(int nPlayerCount, int32_t nVolume);
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Records the track; for 0..14 stops player 0 and plays the list's file (the built-in one when the
    // list's file is missing), at the stored volume unless player 0 is muted.
    void PlayTrack(int nTrack);
    // 0 when the file plays (looping) on player 0, -1 otherwise.
    int PlayFile(const char* szPath);
    void Stop();
    void SetVolume(int nPlayer, int32_t nVolume);
    int32_t GetVolume(int nPlayer);
    // One event of player 0: a finished track starts again from its beginning.
    void OnGraphEvent();

    int32_t m_nVolume = 0;
    std::unique_ptr<MusicChannel[]> m_pPlayers;
    uint8_t m_bValid = 0;
    int32_t m_nPlayerCount = 0;
};
