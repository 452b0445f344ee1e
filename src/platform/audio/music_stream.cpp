// Music streams over SDL_mixer's music channel; the end of a track becomes EC_COMPLETE for the stream
// that plays it.
#include "platform/audio/music_stream.h"

#include "platform/audio/audio_engine.h"
#include "platform/base/path.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdio>

namespace plat {
namespace {

std::mutex g_ownerMutex;
// The stream that plays on the music channel (null when none).
MusicStream* g_pOwner = nullptr;
// Set around our own halts: SDL_mixer calls the finished hook for those too, and they are no track end.
std::atomic<bool> g_bHalting{false};

void HaltOwnedMusic() {
    g_bHalting = true;
    Mix_HaltMusic();
    g_bHalting = false;
}

} // namespace

// Runs on the audio thread with the device locked: no mixer calls here, only the event and a post.
void MusicFinishedHook() {
    if (g_bHalting) {
        return;
    }
    std::lock_guard<std::mutex> lockOwner(g_ownerMutex);
    MusicStream* pStream = g_pOwner;
    if (pStream == nullptr) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(pStream->m_eventMutex);
        pStream->m_dqEvents.push_back(EC_COMPLETE);
    }
    pStream->m_bFromStart = true;
    if (pStream->m_hNotifyWindow != nullptr) {
        PostMessage(pStream->m_hNotifyWindow, pStream->m_uNotifyMessage, 0, 0);
    }
}

namespace {
void SDLCALL OnMusicFinished() {
    MusicFinishedHook();
}
} // namespace

MusicStream::MusicStream() {
    m_bReady = AcquireAudioOutput();
    if (m_bReady) {
        Mix_HookMusicFinished(OnMusicFinished);
    }
}

MusicStream::~MusicStream() {
    Clear();
    if (m_bReady) {
        ReleaseAudioOutput();
    }
}

// Mixer calls lock the audio device, and the finished hook takes g_ownerMutex with the device locked:
// so the mutex is never held across a mixer call.
bool MusicStream::IsOwner() const {
    std::lock_guard<std::mutex> lock(g_ownerMutex);
    return g_pOwner == this;
}

bool MusicStream::Load(const char* szGamePath) {
    Clear();
    if (!m_bReady || szGamePath == nullptr || szGamePath[0] == '\0') {
        return false;
    }
    const std::string strPath = ResolvePath(szGamePath);
    m_pMusic = Mix_LoadMUS(strPath.c_str());
    if (m_pMusic == nullptr) {
        std::fprintf(stderr, "audio: cannot load music %s: %s\n", strPath.c_str(), Mix_GetError());
        return false;
    }
    m_bFromStart = true;
    return true;
}

void MusicStream::Clear() {
    if (IsOwner()) {
        HaltOwnedMusic();
        std::lock_guard<std::mutex> lock(g_ownerMutex);
        g_pOwner = nullptr;
    }
    if (m_pMusic != nullptr) {
        Mix_FreeMusic(m_pMusic);
        m_pMusic = nullptr;
    }
    std::lock_guard<std::mutex> lock(m_eventMutex);
    m_dqEvents.clear();
}

bool MusicStream::Run() {
    if (m_pMusic == nullptr) {
        return false;
    }
    if (IsOwner() && Mix_PlayingMusic() != 0) {
        if (Mix_PausedMusic() == 0) {
            return true;
        }
        if (!m_bFromStart) {
            Mix_ResumeMusic();
            return true;
        }
    }
    HaltOwnedMusic();
    {
        std::lock_guard<std::mutex> lock(g_ownerMutex);
        g_pOwner = this;
    }
    ApplyVolume();
    if (Mix_PlayMusic(m_pMusic, 0) != 0) {
        std::lock_guard<std::mutex> lock(g_ownerMutex);
        g_pOwner = nullptr;
        return false;
    }
    m_bFromStart = false;
    return true;
}

bool MusicStream::Stop() {
    if (!IsOwner()) {
        return m_pMusic != nullptr;
    }
    // Stopping keeps the position, as a stopped graph does until it is sought.
    if (Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0) {
        Mix_PauseMusic();
    }
    return true;
}

bool MusicStream::SeekToStart() {
    if (m_pMusic == nullptr) {
        return false;
    }
    m_bFromStart = true;
    if (IsOwner() && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0) {
        Mix_RewindMusic();
        m_bFromStart = false;
    }
    return true;
}

bool MusicStream::IsRunning() const {
    return IsOwner() && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void MusicStream::SetVolume(long lVolume) {
    m_lVolume = lVolume < -10000 ? -10000 : (lVolume > 0 ? 0 : lVolume);
    if (IsOwner()) {
        ApplyVolume();
    }
}

void MusicStream::ApplyVolume() const {
    if (m_bReady) {
        Mix_VolumeMusic(static_cast<int>(VolumeToGain(m_lVolume) * MIX_MAX_VOLUME + 0.5f));
    }
}

void MusicStream::SetNotifyWindow(HWND hWnd, uint32_t uMessage) {
    std::lock_guard<std::mutex> lock(g_ownerMutex);
    m_hNotifyWindow = hWnd;
    m_uNotifyMessage = uMessage;
}

bool MusicStream::GetEvent(long* plCode) {
    std::lock_guard<std::mutex> lock(m_eventMutex);
    if (plCode == nullptr || m_dqEvents.empty()) {
        return false;
    }
    *plCode = m_dqEvents.front();
    m_dqEvents.pop_front();
    return true;
}

} // namespace plat
