// A music stream (MP3, or any format SDL_mixer reads) as the game's music player drives it, in the
// shape of a DirectShow graph: load a file, run, stop, seek to the start, volume in hundredths of a
// decibel, and a completion event posted to a window when the track has played to its end. There is
// one music output: the stream that runs last owns it.
#pragma once
#include "platform/win/message_queue.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>

struct _Mix_Music;

namespace plat {

constexpr long EC_COMPLETE = 0x01;

class MusicStream {
public:
    MusicStream();
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Whether the audio output is there; a stream without it loads and plays nothing.
    bool IsReady() const { return m_bReady; }
    // Loads a file (a game path); the previous one is cleared. False when it cannot be read.
    bool Load(const char* szGamePath);
    // Stops and forgets the loaded file.
    void Clear();
    bool IsLoaded() const { return m_pMusic != nullptr; }
    // Plays from the current position (the start after Load or SeekToStart).
    bool Run();
    bool Stop();
    bool SeekToStart();
    bool IsRunning() const;
    // -10000 (silent) .. 0 (full).
    void SetVolume(long lVolume);
    long GetVolume() const { return m_lVolume; }
    // The window and message that hear of events (as IMediaEventEx::SetNotifyWindow).
    void SetNotifyWindow(HWND hWnd, uint32_t uMessage);
    // Takes the oldest event without waiting; false when none is queued.
    bool GetEvent(long* plCode);

private:
    void ApplyVolume() const;
    bool IsOwner() const;

    bool m_bReady = false;
    _Mix_Music* m_pMusic = nullptr;
    std::atomic<bool> m_bFromStart{true};
    long m_lVolume = 0;
    HWND m_hNotifyWindow = nullptr;
    uint32_t m_uNotifyMessage = 0;
    std::mutex m_eventMutex;
    std::deque<long> m_dqEvents;

    friend void MusicFinishedHook();
};

} // namespace plat
