// CSound (play on a free buffer, restore lost buffers, fill from the wave) and WaveFile (a wave file, or
// the program's WAVE or WAV resource of the same name).
#include "core/sound_manager.h"

#include "platform/base/clock.h"
#include "platform/base/file.h"
#include "platform/win/resources.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace plat;

namespace {

// Sound files are small; anything bigger is no sound effect.
constexpr size_t kMaxWaveFileBytes = 64u << 20;

// Gives up once the total would pass 64 MiB. *pvOut then keeps the pieces read so far, so its
// content counts only when the result is true.
bool ReadFileBytes(const char* szName, std::vector<uint8_t>* pvOut) {
    FILE* pFile = OpenStream(szName, "rb");
    if (pFile == nullptr) {
        return false;
    }
    pvOut->clear();
    uint8_t abyBuffer[8192];
    size_t uRead = 0;
    bool bOk = true;
    while ((uRead = std::fread(abyBuffer, 1, sizeof(abyBuffer), pFile)) > 0) {
        if (pvOut->size() + uRead > kMaxWaveFileBytes) {
            bOk = false;
            break;
        }
        pvOut->insert(pvOut->end(), abyBuffer, abyBuffer + uRead);
    }
    std::fclose(pFile);
    return bOk;
}

} // namespace

WaveFile::WaveFile() = default;
WaveFile::~WaveFile() = default;

// The file comes first and the resource is the fallback, looked up as WAVE and then as WAV.
// Resource bytes are copied into m_vBytes, so Read serves both sources alike. m_Image holds an
// offset into those bytes, so m_vBytes must not change without a new parse.
HRESULT WaveFile::Open(const char* szName) {
    m_uReadPosition = 0;
    if (szName == nullptr || !ReadFileBytes(szName, &m_vBytes)) {
        const uint8_t* pData = nullptr;
        size_t uSize = 0;
        if (szName == nullptr || (!FindResourceData("WAVE", 0, szName, &pData, &uSize) &&
                                  !FindResourceData("WAV", 0, szName, &pData, &uSize))) {
            return E_FAIL;
        }
        m_vBytes.assign(pData, pData + uSize);
    }
    if (!ParseWave(m_vBytes.data(), m_vBytes.size(), &m_Image, nullptr)) {
        return E_FAIL;
    }
    return S_OK;
}

HRESULT WaveFile::Read(uint8_t* pBuffer, uint32_t uLength, uint32_t* puRead) {
    if (pBuffer == nullptr || puRead == nullptr) {
        return E_INVALIDARG;
    }
    // The position is capped before the subtraction because an unsigned difference would otherwise
    // wrap. With 1000 data bytes, position 900 and a request for 200, 100 are copied; the next
    // read copies 0 and still returns S_OK, so callers must look at *puRead for the end.
    const size_t uLeft = m_Image.uDataSize - std::min(m_uReadPosition, m_Image.uDataSize);
    const size_t uCopy = std::min<size_t>(uLength, uLeft);
    if (uCopy > 0) {
        std::memcpy(pBuffer, m_vBytes.data() + m_Image.uDataOffset + m_uReadPosition, uCopy);
    }
    m_uReadPosition += uCopy;
    *puRead = static_cast<uint32_t>(uCopy);
    return S_OK;
}

HRESULT WaveFile::ResetFile() {
    m_uReadPosition = 0;
    return S_OK;
}

CSound::CSound(std::vector<DirectSoundBuffer*> vBuffers, uint32_t dwBufferSize, std::unique_ptr<WaveFile> pWaveFile)
    : m_vBuffers(std::move(vBuffers)), m_dwBufferSize(dwBufferSize), m_pWaveFile(std::move(pWaveFile)) {
    // Filling buffer 0 is enough because DirectSound duplicates share the sample memory of their
    // source. Play positions are separate, so Reset rewinds each buffer.
    if (!m_vBuffers.empty()) {
        FillBuffer(m_vBuffers[0], false);
    }
    Reset();
}

CSound::~CSound() {
    for (DirectSoundBuffer* pBuffer : m_vBuffers) {
        if (pBuffer != nullptr) {
            pBuffer->Release();
        }
    }
}

DirectSoundBuffer* CSound::GetBuffer(int nIndex) const {
    return nIndex >= 0 && nIndex < GetBufferCount() ? m_vBuffers[static_cast<size_t>(nIndex)] : nullptr;
}

DirectSoundBuffer* CSound::GetFreeBuffer() {
    if (m_vBuffers.empty()) {
        return nullptr;
    }
    // The first buffer that is not playing is taken, so a sound can overlap itself as often as it
    // has buffers.
    for (DirectSoundBuffer* pBuffer : m_vBuffers) {
        DWORD dwStatus = 0;
        pBuffer->GetStatus(&dwStatus);
        if ((dwStatus & DSBSTATUS_PLAYING) == 0) {
            return pBuffer;
        }
    }
    // All busy: one of them takes the request again where it is.
    return m_vBuffers[static_cast<size_t>(std::rand()) % m_vBuffers.size()];
}

HRESULT CSound::RestoreBuffer(DirectSoundBuffer* pBuffer, bool* pbRestored) {
    *pbRestored = false;
    DWORD dwStatus = 0;
    HRESULT hr = pBuffer->GetStatus(&dwStatus);
    if (FAILED(hr)) {
        return hr;
    }
    if ((dwStatus & DSBSTATUS_BUFFERLOST) == 0) {
        return S_OK;
    }
    // A device that stays away must not stall the frame: a few tries, then the play is skipped.
    for (int nAttempt = 0; nAttempt < kSoundRestoreAttempts; ++nAttempt) {
        // Only a buffer that is still lost is tried again; success or a different error ends the
        // loop at once. Each lost result sleeps, the last one included, so three failed tries wait
        // about 30 ms.
        hr = pBuffer->Restore();
        if (hr != DSERR_BUFFERLOST) {
            break;
        }
        Sleep(10);
    }
    if (FAILED(hr)) {
        return hr;
    }
    *pbRestored = true;
    return S_OK;
}

HRESULT CSound::Play(uint32_t dwPriority, uint32_t dwFlags, int32_t, int32_t, int32_t) {
    DirectSoundBuffer* pBuffer = GetFreeBuffer();
    if (pBuffer == nullptr) {
        return E_FAIL;
    }
    bool bRestored = false;
    HRESULT hr = RestoreBuffer(pBuffer, &bRestored);
    if (FAILED(hr)) {
        return hr;
    }
    // Restoring brings back the memory but not the samples, so the wave is copied in again before
    // playing. Reset then rewinds all buffers of this sound, not just the restored one.
    if (bRestored) {
        hr = FillBuffer(pBuffer, false);
        if (FAILED(hr)) {
            return hr;
        }
        Reset();
    }
    return pBuffer->Play(0, dwPriority, dwFlags);
}

HRESULT CSound::Stop() {
    HRESULT hr = S_OK;
    for (DirectSoundBuffer* pBuffer : m_vBuffers) {
        HRESULT hrOne = pBuffer->Stop();
        // A failure does not end the loop, so the remaining buffers are still stopped; the result
        // is the last failure, if there was one.
        hr = FAILED(hrOne) ? hrOne : hr;
    }
    return hr;
}

bool CSound::IsPlaying() {
    for (DirectSoundBuffer* pBuffer : m_vBuffers) {
        DWORD dwStatus = 0;
        pBuffer->GetStatus(&dwStatus);
        if ((dwStatus & DSBSTATUS_PLAYING) != 0) {
            return true;
        }
    }
    return false;
}

HRESULT CSound::Reset() {
    HRESULT hr = S_OK;
    for (DirectSoundBuffer* pBuffer : m_vBuffers) {
        HRESULT hrOne = pBuffer->SetCurrentPosition(0);
        hr = FAILED(hrOne) ? hrOne : hr;
    }
    return hr;
}

HRESULT CSound::FillBuffer(DirectSoundBuffer* pBuffer, bool bRepeat) {
    if (pBuffer == nullptr || !m_pWaveFile) {
        return E_INVALIDARG;
    }
    // The flag is not used here, since the buffer is rewritten below whether or not it was lost.
    // The restore must come before Lock, which fails on a lost buffer.
    bool bRestored = false;
    HRESULT hr = RestoreBuffer(pBuffer, &bRestored);
    if (FAILED(hr)) {
        return hr;
    }
    void* pvLocked = nullptr;
    DWORD dwLocked = 0;
    hr = pBuffer->Lock(0, m_dwBufferSize, &pvLocked, &dwLocked, nullptr, nullptr, 0);
    if (FAILED(hr)) {
        return hr;
    }
    auto* pBytes = static_cast<uint8_t*>(pvLocked);
    // Eight-bit PCM is unsigned with its middle at 128, while wider integer samples are signed
    // around 0.
    const uint8_t bySilence = m_pWaveFile->GetFormat()->wBitsPerSample == 8 ? 128 : 0;
    m_pWaveFile->ResetFile();
    uint32_t uRead = 0;
    m_pWaveFile->Read(pBytes, dwLocked, &uRead);
    if (uRead == 0) {
        std::memset(pBytes, bySilence, dwLocked);
    } else if (uRead < dwLocked) {
        // With 1000 bytes locked and 300 in the wave, repeating reads 300, 300, 300 and then 100;
        // without it the last 700 bytes become silence instead of keeping old memory content.
        if (bRepeat) {
            uint32_t uFilled = uRead;
            while (uFilled < dwLocked) {
                m_pWaveFile->ResetFile();
                m_pWaveFile->Read(pBytes + uFilled, dwLocked - uFilled, &uRead);
                if (uRead == 0) {
                    break;
                }
                uFilled += uRead;
            }
        } else {
            std::memset(pBytes + uRead, bySilence, dwLocked - uRead);
        }
    }
    return pBuffer->Unlock(pvLocked, dwLocked, nullptr, 0);
}
