// DirectSound 8 as the game uses it: the device with its cooperative level, a primary buffer whose
// format is recorded, and secondary buffers of PCM data with volume (hundredths of a decibel), pan,
// frequency, play (once or looping), stop, status, position, lock and duplication. The buffers are
// mixed into the SDL_mixer output stream; headless, SDL's dummy driver consumes it in real time.
#pragma once
#include "platform/gfx/win32_basics.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

constexpr HRESULT DS_OK = S_OK;
constexpr HRESULT DSERR_ALLOCATED = MakeHresult(0x8878000Au);
constexpr HRESULT DSERR_CONTROLUNAVAIL = MakeHresult(0x8878001Eu);
constexpr HRESULT DSERR_INVALIDPARAM = E_INVALIDARG;
constexpr HRESULT DSERR_INVALIDCALL = MakeHresult(0x88780032u);
constexpr HRESULT DSERR_NODRIVER = MakeHresult(0x88780078u);
constexpr HRESULT DSERR_OUTOFMEMORY = E_OUTOFMEMORY;
constexpr HRESULT DSERR_BUFFERLOST = MakeHresult(0x88780096u);
constexpr HRESULT DSERR_UNINITIALIZED = MakeHresult(0x887800AAu);

// Cooperative levels.
constexpr DWORD DSSCL_NORMAL = 1;
constexpr DWORD DSSCL_PRIORITY = 2;
constexpr DWORD DSSCL_EXCLUSIVE = 3;
constexpr DWORD DSSCL_WRITEPRIMARY = 4;

// Buffer capabilities.
constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x00000001;
constexpr DWORD DSBCAPS_STATIC = 0x00000002;
constexpr DWORD DSBCAPS_CTRLFREQUENCY = 0x00000020;
constexpr DWORD DSBCAPS_CTRLPAN = 0x00000040;
constexpr DWORD DSBCAPS_CTRLVOLUME = 0x00000080;

constexpr DWORD DSBPLAY_LOOPING = 0x00000001;

constexpr DWORD DSBSTATUS_PLAYING = 0x00000001;
constexpr DWORD DSBSTATUS_BUFFERLOST = 0x00000002;
constexpr DWORD DSBSTATUS_LOOPING = 0x00000004;

constexpr DWORD DSBLOCK_ENTIREBUFFER = 0x00000002;

constexpr LONG DSBVOLUME_MIN = -10000;
constexpr LONG DSBVOLUME_MAX = 0;
constexpr LONG DSBPAN_LEFT = -10000;
constexpr LONG DSBPAN_RIGHT = 10000;
constexpr DWORD DSBFREQUENCY_ORIGINAL = 0;
constexpr DWORD DSBFREQUENCY_MIN = 100;
constexpr DWORD DSBFREQUENCY_MAX = 200000;

constexpr WORD WAVE_FORMAT_PCM = 1;

#pragma pack(push, 1)
struct WAVEFORMATEX {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);

struct DSBUFFERDESC {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwBufferBytes;
    DWORD dwReserved;
    const WAVEFORMATEX* lpwfxFormat;
    GUID guid3DAlgorithm;
};

struct SoundVoice;

class DirectSoundBuffer {
public:
    DirectSoundBuffer(const DirectSoundBuffer&) = delete;
    DirectSoundBuffer& operator=(const DirectSoundBuffer&) = delete;
    ULONG AddRef();
    ULONG Release();

    HRESULT GetStatus(DWORD* pdwStatus);
    HRESULT Play(DWORD dwReserved, DWORD dwPriority, DWORD dwFlags);
    HRESULT Stop();
    HRESULT SetCurrentPosition(DWORD dwPosition);
    HRESULT GetCurrentPosition(DWORD* pdwPlay, DWORD* pdwWrite);
    HRESULT SetVolume(LONG lVolume);
    HRESULT GetVolume(LONG* plVolume);
    HRESULT SetPan(LONG lPan);
    HRESULT SetFrequency(DWORD dwFrequency);
    HRESULT GetFrequency(DWORD* pdwFrequency);
    // Primary buffer only: the output format asked for (recorded; the mixer converts to its own).
    HRESULT SetFormat(const WAVEFORMATEX* pFormat);
    HRESULT Lock(DWORD dwOffset, DWORD dwBytes, void** ppvAudio1, DWORD* pdwBytes1, void** ppvAudio2, DWORD* pdwBytes2,
                 DWORD dwFlags);
    HRESULT Unlock(void* pvAudio1, DWORD dwBytes1, void* pvAudio2, DWORD dwBytes2);
    // A lost buffer comes back (its memory cleared: the owner fills it again); DSERR_BUFFERLOST while the
    // device is still gone.
    HRESULT Restore();

private:
    friend class DirectSound8;
    explicit DirectSoundBuffer(std::shared_ptr<SoundVoice> pVoice, bool bPrimary);
    ~DirectSoundBuffer();
    ULONG m_uRefs = 1;
    bool m_bPrimary = false;
    std::shared_ptr<SoundVoice> m_pVoice;
};

class DirectSound8 {
public:
    DirectSound8(const DirectSound8&) = delete;
    DirectSound8& operator=(const DirectSound8&) = delete;
    ULONG AddRef();
    ULONG Release();

    HRESULT SetCooperativeLevel(HWND hWnd, DWORD dwLevel);
    HRESULT CreateSoundBuffer(const DSBUFFERDESC* pDesc, DirectSoundBuffer** ppBuffer, void* pUnkOuter);
    // A buffer that shares the original's memory and format, with its own position, volume and state.
    HRESULT DuplicateSoundBuffer(DirectSoundBuffer* pOriginal, DirectSoundBuffer** ppDuplicate);

private:
    friend HRESULT DirectSoundCreate8(const GUID*, DirectSound8**, void*);
    DirectSound8() = default;
    ~DirectSound8();
    ULONG m_uRefs = 1;
    DWORD m_dwLevel = 0;
};

// Opens the output (the default device; pDevice must be null). DSERR_NODRIVER when the audio back end
// cannot start.
HRESULT DirectSoundCreate8(const GUID* pDevice, DirectSound8** ppOut, void* pUnkOuter);

// Device loss as the system causes it (another program takes the device, the device goes away): while
// unavailable every buffer reports DSBSTATUS_BUFFERLOST, Play and Lock answer DSERR_BUFFERLOST, Restore
// keeps answering it and no new device can be created. Back to available, Restore succeeds once per buffer.
void SetAudioDeviceAvailable(bool bAvailable);

} // namespace plat
