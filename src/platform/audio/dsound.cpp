// DirectSound objects over the output stream: the device, the primary buffer and the secondary
// buffers with their voices.
#include "platform/audio/dsound.h"

#include "platform/audio/audio_engine.h"

#include <algorithm>
#include <cstring>

namespace plat {

// Turns sound calls into changes of a SoundVoice record that the mixer reads; no samples are mixed
// here. DirectSoundCreate8 takes a hold on the output, SetCooperativeLevel must then succeed
// before CreateSoundBuffer gives out buffers, and the owner fills a buffer through Lock before
// Play. A secondary buffer's voice is registered with the mixer for as long as the buffer object
// lives, while a primary buffer's voice never is. Once a voice is registered, its fields are
// touched here under AudioMutex(). Sample bytes sit in a SoundMemory that duplicates share.
DirectSoundBuffer::DirectSoundBuffer(std::shared_ptr<SoundVoice> pVoice, bool bPrimary)
    : m_bPrimary(bPrimary), m_pVoice(std::move(pVoice)) {
    if (!m_bPrimary) {
        AddVoice(m_pVoice);
    }
}

DirectSoundBuffer::~DirectSoundBuffer() {
    if (!m_bPrimary) {
        RemoveVoice(m_pVoice);
    }
}

ULONG DirectSoundBuffer::AddRef() {
    return ++m_uRefs;
}

ULONG DirectSoundBuffer::Release() {
    // The count is kept in a local because the object, and m_uRefs with it, is gone after the
    // delete. A new buffer starts at 1, so its creator owes one Release.
    ULONG uRefs = --m_uRefs;
    if (uRefs == 0) {
        delete this;
    }
    return uRefs;
}

HRESULT DirectSoundBuffer::GetStatus(DWORD* pdwStatus) {
    if (pdwStatus == nullptr) {
        return DSERR_INVALIDPARAM;
    }
    std::lock_guard<std::recursive_mutex> lock(AudioMutex());
    // Stop leaves bLooping set, so the looping bit is reported only together with playing: a
    // looping voice gives 1 | 4 = 5, and 0 once stopped.
    const SoundVoice& r = *m_pVoice;
    *pdwStatus = (r.bPlaying ? DSBSTATUS_PLAYING : 0u) | (r.bPlaying && r.bLooping ? DSBSTATUS_LOOPING : 0u) |
                 (r.bLost ? DSBSTATUS_BUFFERLOST : 0u);
    return DS_OK;
}

HRESULT DirectSoundBuffer::Play(DWORD dwReserved, DWORD, DWORD dwFlags) {
    if (m_bPrimary || dwReserved != 0) {
        return DSERR_INVALIDPARAM;
    }
    std::lock_guard<std::recursive_mutex> lock(AudioMutex());
    if (m_pVoice->bLost) {
        return DSERR_BUFFERLOST;
    }
    // The position is not touched: a stopped voice goes on from where it was, and Play on a voice
    // that already plays only changes its looping.
    m_pVoice->bLooping = (dwFlags & DSBPLAY_LOOPING) != 0;
    m_pVoice->bPlaying = true;
    return DS_OK;
}

HRESULT DirectSoundBuffer::Stop() {
    std::lock_guard<std::recursive_mutex> lock(AudioMutex());
    m_pVoice->bPlaying = false;
    return DS_OK;
}

// Rounds down to a whole sample frame. With 4-byte frames, position 10 becomes frame 10 / 4 = 2,
// stored as 2 << 16 = 131072, and GetCurrentPosition then answers 8. The block size test comes
// first because the division needs it.
HRESULT DirectSoundBuffer::SetCurrentPosition(DWORD dwPosition) {
    std::lock_guard<std::recursive_mutex> lock(AudioMutex());
    const WAVEFORMATEX& rFormat = m_pVoice->pMemory->format;
    if (m_bPrimary || rFormat.nBlockAlign == 0 || dwPosition > m_pVoice->pMemory->vBytes.size()) {
        return DSERR_INVALIDPARAM;
    }
    m_pVoice->uPositionFixed = static_cast<uint64_t>(dwPosition / rFormat.nBlockAlign) << 16;
    return DS_OK;
}

HRESULT DirectSoundBuffer::GetCurrentPosition(DWORD* pdwPlay, DWORD* pdwWrite) {
    std::lock_guard<std::recursive_mutex> lock(AudioMutex());
    // The shift drops the fraction of a frame, so callers see frame boundaries. Play and write
    // cursors are given the same value.
    const DWORD dwBytes = static_cast<DWORD>((m_pVoice->uPositionFixed >> 16) * m_pVoice->pMemory->format.nBlockAlign);
    if (pdwPlay != nullptr) {
        *pdwPlay = dwBytes;
    }
    if (pdwWrite != nullptr) {
        *pdwWrite = dwBytes;
    }
    return DS_OK;
}

HRESULT DirectSoundBuffer::SetVolume(LONG lVolume) {
    // A value out of range is refused, not clamped, and the old volume stays.
    if (lVolume < DSBVOLUME_MIN || lVolume > DSBVOLUME_MAX) {
        return DSERR_INVALIDPARAM;
    }
    std::lock_guard<std::recursive_mutex> lock(AudioMutex());
    m_pVoice->lVolume = lVolume;
    return DS_OK;
}

HRESULT DirectSoundBuffer::GetVolume(LONG* plVolume) {
    if (plVolume == nullptr) {
        return DSERR_INVALIDPARAM;
    }
    std::lock_guard<std::recursive_mutex> lock(AudioMutex());
    *plVolume = m_pVoice->lVolume;
    return DS_OK;
}

HRESULT DirectSoundBuffer::SetPan(LONG lPan) {
    if (lPan < DSBPAN_LEFT || lPan > DSBPAN_RIGHT) {
        return DSERR_INVALIDPARAM;
    }
    std::lock_guard<std::recursive_mutex> lock(AudioMutex());
    m_pVoice->lPan = lPan;
    return DS_OK;
}

HRESULT DirectSoundBuffer::SetFrequency(DWORD dwFrequency) {
    // 0 lies below the minimum but is let through: it is stored as it is and means the format's
    // own rate, which GetFrequency looks up.
    if (dwFrequency != DSBFREQUENCY_ORIGINAL && (dwFrequency < DSBFREQUENCY_MIN || dwFrequency > DSBFREQUENCY_MAX)) {
        return DSERR_INVALIDPARAM;
    }
    std::lock_guard<std::recursive_mutex> lock(AudioMutex());
    m_pVoice->dwFrequency = dwFrequency;
    return DS_OK;
}

HRESULT DirectSoundBuffer::GetFrequency(DWORD* pdwFrequency) {
    if (pdwFrequency == nullptr) {
        return DSERR_INVALIDPARAM;
    }
    std::lock_guard<std::recursive_mutex> lock(AudioMutex());
    *pdwFrequency = m_pVoice->dwFrequency != 0 ? m_pVoice->dwFrequency : m_pVoice->pMemory->format.nSamplesPerSec;
    return DS_OK;
}

HRESULT DirectSoundBuffer::SetFormat(const WAVEFORMATEX* pFormat) {
    if (!m_bPrimary) {
        return DSERR_INVALIDCALL;
    }
    if (pFormat == nullptr || pFormat->wFormatTag != WAVE_FORMAT_PCM || pFormat->nChannels == 0 ||
        pFormat->nSamplesPerSec == 0) {
        return DSERR_INVALIDPARAM;
    }
    std::lock_guard<std::recursive_mutex> lock(AudioMutex());
    m_pVoice->pMemory->format = *pFormat;
    return DS_OK;
}

HRESULT DirectSoundBuffer::Lock(DWORD dwOffset, DWORD dwBytes, void** ppvAudio1, DWORD* pdwBytes1, void** ppvAudio2,
                                DWORD* pdwBytes2, DWORD dwFlags) {
    if (m_bPrimary || ppvAudio1 == nullptr || pdwBytes1 == nullptr) {
        return DSERR_INVALIDPARAM;
    }
    std::lock_guard<std::recursive_mutex> lock(AudioMutex());
    // A lost buffer gives out no pointers until Restore has succeeded.
    if (m_pVoice->bLost) {
        return DSERR_BUFFERLOST;
    }
    std::vector<uint8_t>& vBytes = m_pVoice->pMemory->vBytes;
    if ((dwFlags & DSBLOCK_ENTIREBUFFER) != 0) {
        dwOffset = 0;
        dwBytes = static_cast<DWORD>(vBytes.size());
    }
    // The length is checked against the whole buffer, not the space after the offset, since a
    // region may wrap. In 1000 bytes, offset 900 with 300 bytes gives 100 bytes at 900 and 200 at
    // the start.
    if (dwOffset >= vBytes.size() || dwBytes == 0 || dwBytes > vBytes.size()) {
        return DSERR_INVALIDPARAM;
    }
    // The buffer is circular: a region past its end continues at its start.
    const DWORD dwFirst = std::min<DWORD>(dwBytes, static_cast<DWORD>(vBytes.size()) - dwOffset);
    *ppvAudio1 = vBytes.data() + dwOffset;
    *pdwBytes1 = dwFirst;
    // A caller that passes no second pointer must heed *pdwBytes1, which is smaller than the
    // request when the region wraps.
    if (ppvAudio2 != nullptr) {
        *ppvAudio2 = dwFirst < dwBytes ? vBytes.data() : nullptr;
    }
    if (pdwBytes2 != nullptr) {
        *pdwBytes2 = dwBytes - dwFirst;
    }
    return DS_OK;
}

// Lock hands out pointers straight into the buffer's memory, so what was written is already in
// place.
HRESULT DirectSoundBuffer::Unlock(void*, DWORD, void*, DWORD) {
    return DS_OK;
}

// The lost flag belongs to each voice but the bytes are shared, so every duplicate needs its own
// Restore and each one that succeeds silences the memory for all. Fill it after the last of them.
// Volume, pan and frequency are kept.
HRESULT DirectSoundBuffer::Restore() {
    std::lock_guard<std::recursive_mutex> lock(AudioMutex());
    if (!m_pVoice->bLost) {
        return DS_OK;
    }
    if (!IsAudioDeviceAvailable()) {
        return DSERR_BUFFERLOST;
    }
    // The memory comes back silent: the owner fills it again.
    std::fill(m_pVoice->pMemory->vBytes.begin(), m_pVoice->pMemory->vBytes.end(),
              static_cast<uint8_t>(m_pVoice->pMemory->format.wBitsPerSample == 8 ? 128 : 0));
    m_pVoice->bLost = false;
    m_pVoice->uPositionFixed = 0;
    return DS_OK;
}

// Gives back the hold taken by DirectSoundCreate8, which creates the object only after acquiring
// the output.
DirectSound8::~DirectSound8() {
    ReleaseAudioOutput();
}

ULONG DirectSound8::AddRef() {
    return ++m_uRefs;
}

ULONG DirectSound8::Release() {
    ULONG uRefs = --m_uRefs;
    if (uRefs == 0) {
        delete this;
    }
    return uRefs;
}

HRESULT DirectSound8::SetCooperativeLevel(HWND, DWORD dwLevel) {
    if (dwLevel < DSSCL_NORMAL || dwLevel > DSSCL_WRITEPRIMARY) {
        return DSERR_INVALIDPARAM;
    }
    // The level is only recorded; CreateSoundBuffer asks no more than that it is not 0.
    m_dwLevel = dwLevel;
    return DS_OK;
}

HRESULT DirectSound8::CreateSoundBuffer(const DSBUFFERDESC* pDesc, DirectSoundBuffer** ppBuffer, void* pUnkOuter) {
    if (pDesc == nullptr || ppBuffer == nullptr || pUnkOuter != nullptr || pDesc->dwSize < sizeof(DSBUFFERDESC)) {
        return DSERR_INVALIDPARAM;
    }
    *ppBuffer = nullptr;
    if (m_dwLevel == 0) {
        return DSERR_UNINITIALIZED;
    }
    auto pVoice = std::make_shared<SoundVoice>();
    pVoice->pMemory = std::make_shared<SoundMemory>();
    if ((pDesc->dwFlags & DSBCAPS_PRIMARYBUFFER) != 0) {
        // A primary buffer has no sample memory, and its format comes later through SetFormat.
        if (pDesc->dwBufferBytes != 0 || pDesc->lpwfxFormat != nullptr) {
            return DSERR_INVALIDPARAM;
        }
        *ppBuffer = new DirectSoundBuffer(pVoice, true);
        return DS_OK;
    }
    const WAVEFORMATEX* pFormat = pDesc->lpwfxFormat;
    // The block size must agree with the other fields: 16-bit stereo needs 2 * 16 / 8 = 4. As 4 is
    // also the largest possible frame, the 4-byte minimum leaves at least one whole frame after
    // the trimming below.
    if (pFormat == nullptr || pFormat->wFormatTag != WAVE_FORMAT_PCM || pFormat->nChannels < 1 ||
        pFormat->nChannels > 2 || (pFormat->wBitsPerSample != 8 && pFormat->wBitsPerSample != 16) ||
        pFormat->nSamplesPerSec < DSBFREQUENCY_MIN || pFormat->nSamplesPerSec > DSBFREQUENCY_MAX ||
        pFormat->nBlockAlign != pFormat->nChannels * pFormat->wBitsPerSample / 8 || pDesc->dwBufferBytes < 4 ||
        pDesc->dwBufferBytes > 0x0FFFFFFF) {
        return DSERR_INVALIDPARAM;
    }
    if (!IsAudioDeviceAvailable()) {
        return DSERR_ALLOCATED;
    }
    pVoice->pMemory->format = *pFormat;
    // PCM has no extra format bytes. The size is then trimmed to whole frames, 1003 bytes at 4 per
    // frame becoming 1000, and filled with silence, which is 128 for unsigned 8-bit samples.
    pVoice->pMemory->format.cbSize = 0;
    // Whole sample frames only.
    pVoice->pMemory->vBytes.assign(pDesc->dwBufferBytes - pDesc->dwBufferBytes % pFormat->nBlockAlign,
                                   static_cast<uint8_t>(pFormat->wBitsPerSample == 8 ? 128 : 0));
    *ppBuffer = new DirectSoundBuffer(pVoice, false);
    return DS_OK;
}

HRESULT DirectSound8::DuplicateSoundBuffer(DirectSoundBuffer* pOriginal, DirectSoundBuffer** ppDuplicate) {
    if (pOriginal == nullptr || ppDuplicate == nullptr || pOriginal->m_bPrimary) {
        return DSERR_INVALIDPARAM;
    }
    auto pVoice = std::make_shared<SoundVoice>();
    {
        std::lock_guard<std::recursive_mutex> lock(AudioMutex());
        if (pOriginal->m_pVoice->bLost) {
            return DSERR_BUFFERLOST;
        }
        // Only the pointer is copied, so data written through either buffer is heard in both.
        // Playing, looping and position keep their defaults: the duplicate starts stopped at frame
        // 0.
        pVoice->pMemory = pOriginal->m_pVoice->pMemory;
        pVoice->lVolume = pOriginal->m_pVoice->lVolume;
        pVoice->lPan = pOriginal->m_pVoice->lPan;
        pVoice->dwFrequency = pOriginal->m_pVoice->dwFrequency;
    }
    *ppDuplicate = new DirectSoundBuffer(pVoice, false);
    return DS_OK;
}

HRESULT DirectSoundCreate8(const GUID* pDevice, DirectSound8** ppOut, void* pUnkOuter) {
    if (ppOut == nullptr || pDevice != nullptr || pUnkOuter != nullptr) {
        return DSERR_INVALIDPARAM;
    }
    *ppOut = nullptr;
    // Availability is tested first, so a refusal there takes no hold on the output that would have
    // to be released.
    if (!IsAudioDeviceAvailable() || !AcquireAudioOutput()) {
        return DSERR_NODRIVER;
    }
    *ppOut = new DirectSound8();
    return DS_OK;
}

} // namespace plat
