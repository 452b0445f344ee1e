// Casino music: the open game window's own track from "UI\casino_bgm.txt" in place of the area's music,
// and the area's track back when the last game window closes.
#pragma once
#include <cstddef>
#include <cstdint>

class MusicPlayer;

constexpr int32_t kCasinoMusicPathSize = 260;

struct CasinoMusicState {
    bool loaded = false;
    bool enabled = false;
    char paths[8][kCasinoMusicPathSize] = {};
    int32_t playingGame = -1;
    MusicPlayer* playingPlayer = nullptr; // only compared, never used
};

extern CasinoMusicState g_CasinoMusicState;

// What the music reaches outside the casino; the game's own unless a test puts another in place.
class CasinoMusicBackend {
public:
    virtual ~CasinoMusicBackend() = default;
    // A plain file-system test relative to the working folder (not through the packs).
    virtual bool FileExists(const char* szPath);
    virtual MusicPlayer* CurrentPlayer();
    // Replaces the application's player by a new one at the configured volume; the new one or null.
    virtual MusicPlayer* RecreatePlayer();
    virtual void PlayFile(MusicPlayer* pPlayer, const char* szPath);
    virtual int32_t GetVolume(MusicPlayer* pPlayer);
    virtual void SetVolume(MusicPlayer* pPlayer, int32_t nVolume);
    virtual int32_t PlayerVolume(MusicPlayer* pPlayer);
    virtual void PlayTrack(MusicPlayer* pPlayer, int32_t nTrack);
    // The track last given to MusicPlayer::PlayTrack.
    virtual int32_t AreaTrack();
};

// Puts a backend in place (null: the game's own) and returns the one it replaces.
// test seam: tests put their own in place
CasinoMusicBackend* SetCasinoMusicBackend(CasinoMusicBackend* pBackend);
// (world boss music) the backend in place, shared by the boss music chooser.
CasinoMusicBackend& GetCasinoMusicBackend();

// Reads the lines of a casino_bgm text into the state (the decoder behind LoadCasinoMusicList).
void ParseCasinoMusicList(CasinoMusicState& rState, const char* pText, size_t uSize);
// Reads "UI\casino_bgm.txt" through the game's data-file access; a missing file leaves the music off.
void LoadCasinoMusicList();
// The application's player replaced by a new one at setting x 30 - 3000 hundredths of a dB.
void RecreateMusicPlayer();
