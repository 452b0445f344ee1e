// SoundManager: the device, the sound list and the lazily loaded sounds; PlaySoundById and PlaySoundIfIdle.
#include "core/sound_manager.h"

#include "packs/game_file.h"
#include "rules/client_log.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

using namespace plat;

// Plays numbered sound effects and loads each one only when it is first asked for. The constructor
// publishes the manager in g_pSoundManager; Initialize then opens the device and reads the sound
// list, which stores just names and buffer counts. A play call goes through GetSound, which builds
// a missing CSound with CreateSound and keeps it in its entry until the manager is destroyed.
// Initialize has to succeed before the first play, as CreateSound refuses to work without a
// device. The manager's volume is shared by all sounds, and at its minimum GetSound hands out
// nothing.
SoundManager* g_pSoundManager = nullptr;

namespace {

// Whitespace-separated words of the sound list.
class WordReader {
public:
    // The reader owns the text, and the words it returns are views into it, so they must not
    // outlive the reader.
    explicit WordReader(std::string strText) : m_strText(std::move(strText)) {}
    bool Next(std::string_view* pWord) {
        // The cast keeps bytes above 127 from reaching isspace as negative values, which is
        // undefined.
        while (m_uPos < m_strText.size() && std::isspace(static_cast<unsigned char>(m_strText[m_uPos])) != 0) {
            ++m_uPos;
        }
        if (m_uPos >= m_strText.size()) {
            return false;
        }
        size_t uStart = m_uPos;
        while (m_uPos < m_strText.size() && std::isspace(static_cast<unsigned char>(m_strText[m_uPos])) == 0) {
            ++m_uPos;
        }
        *pWord = std::string_view(m_strText).substr(uStart, m_uPos - uStart);
        return true;
    }

private:
    std::string m_strText;
    size_t m_uPos = 0;
};

// The whole word must be a number that fits an int: "12" and "+12" give 12, while "12a" and an
// empty word fail. The plus is skipped by hand because from_chars does not accept it.
bool ParseDecimal(std::string_view strWord, int* pnOut) {
    const char* pBegin = strWord.data();
    const char* pEnd = pBegin + strWord.size();
    if (pBegin != pEnd && *pBegin == '+') {
        ++pBegin;
    }
    auto result = std::from_chars(pBegin, pEnd, *pnOut);
    return result.ec == std::errc() && result.ptr == pEnd;
}

std::string ReadWholeStream(FILE* pFile) {
    std::string strText;
    char acBuffer[4096];
    size_t uRead = 0;
    while ((uRead = std::fread(acBuffer, 1, sizeof(acBuffer), pFile)) > 0) {
        strText.append(acBuffer, uRead);
    }
    return strText;
}

} // namespace

SoundManager::SoundManager() {
    g_pSoundManager = this;
}

SoundManager::~SoundManager() {
    // The sounds go before the device that made their buffers. Left to the member destructors,
    // they would be released only after this body had released the device.
    for (SoundEntry& rEntry : m_aEntries) {
        rEntry.m_pSound.reset();
    }
    if (m_pDirectSound != nullptr) {
        m_pDirectSound->Release();
        m_pDirectSound = nullptr;
    }
    // A manager created later may have taken over the global pointer, which must then stay.
    if (g_pSoundManager == this) {
        g_pSoundManager = nullptr;
    }
}

HRESULT SoundManager::Initialize(HWND hWnd, uint32_t dwCoopLevel, uint32_t dwChannels, uint32_t dwRate,
                                 uint32_t dwBits) {
    if (m_pDirectSound != nullptr) {
        m_pDirectSound->Release();
        m_pDirectSound = nullptr;
    }
    HRESULT hr = DirectSoundCreate8(nullptr, &m_pDirectSound, nullptr);
    if (FAILED(hr)) {
        LogErrorCode(0);
        WriteLogLine("Sound Error Tpye: 0x%x\r\n", static_cast<unsigned>(hr));
        g_pSoundManager = nullptr;
        return hr;
    }
    hr = m_pDirectSound->SetCooperativeLevel(hWnd, dwCoopLevel);
    if (FAILED(hr)) {
        LogErrorCode(1);
        g_pSoundManager = nullptr;
        return hr;
    }
    // DirectSound wants no size and no format in the description of a primary buffer; the zeroed
    // fields provide that, and SetFormat gives the format afterwards. A failure here does not fail
    // the start.
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
    DirectSoundBuffer* pPrimary = nullptr;
    if (SUCCEEDED(m_pDirectSound->CreateSoundBuffer(&desc, &pPrimary, nullptr)) && pPrimary != nullptr) {
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = static_cast<WORD>(dwChannels);
        format.nSamplesPerSec = dwRate;
        format.wBitsPerSample = static_cast<WORD>(dwBits);
        // For 16 bits and 2 channels this is 16 / 8 * 2 = 4 bytes per sample frame; at 22050 Hz
        // that makes 88200 bytes per second.
        format.nBlockAlign = static_cast<WORD>(dwBits / 8 * dwChannels);
        format.nAvgBytesPerSec = dwRate * format.nBlockAlign;
        pPrimary->SetFormat(&format);
        pPrimary->Release();
    }
    LoadSoundList();
    return DS_OK;
}

// Words are taken in threes, so "5 hit.wav 4" gives entry 5 that name and 4 buffers, and a name
// cannot contain spaces. Entries stored before a broken triple stay, and a later triple for the
// same index replaces the earlier one. Without the file the entries are left as they were.
void SoundManager::LoadSoundList() {
    FILE* pFile = nullptr;
    if (OpenGameFileS(&pFile, kSoundListFile, "r") != 0 || pFile == nullptr) {
        return;
    }
    WordReader reader(ReadWholeStream(pFile));
    std::fclose(pFile);
    std::string_view strWord;
    while (reader.Next(&strWord)) {
        int nIndex = 0;
        if (!ParseDecimal(strWord, &nIndex)) {
            // The triples cannot be told apart any more: what follows is not read.
            WriteLogLine("Sound list: \"%.*s\" is not a sound number; the rest of the list is skipped\r\n",
                         static_cast<int>(std::min<size_t>(strWord.size(), 64)), strWord.data());
            return;
        }
        std::string_view strName;
        if (!reader.Next(&strName)) {
            if (nIndex >= 1 && nIndex < kSoundEntryCount) {
                WriteLogLine("Cannot Init Sound Index : %d\n", nIndex);
            }
            return;
        }
        std::string_view strCount;
        int nCount = 0;
        const bool bHasCount = reader.Next(&strCount);
        if (!bHasCount || !ParseDecimal(strCount, &nCount)) {
            WriteLogLine("Sound list: sound %d has no buffer count; the rest of the list is skipped\r\n", nIndex);
            return;
        }
        // The range is checked only after all three words are consumed, so the next triple still
        // starts at the right word.
        if (nIndex < 1 || nIndex >= kSoundEntryCount) {
            continue;
        }
        SoundEntry& rEntry = m_aEntries[nIndex];
        const size_t uLength = std::min<size_t>(strName.size(), kSoundNameSize - 1);
        std::memcpy(rEntry.m_szName, strName.data(), uLength);
        rEntry.m_szName[uLength] = '\0';
        if (nCount > kMaxSoundBuffers) {
            WriteLogLine("Sound list: sound %d asks for %d buffers, %d are made\r\n", nIndex, nCount, kMaxSoundBuffers);
            nCount = kMaxSoundBuffers;
        }
        rEntry.m_nBufferCount = nCount;
    }
}

void SoundManager::SetVolume(int32_t nVolume) {
    // DirectSound volumes run from -10000 to 0 in hundredths of a decibel: 500 becomes 0 and
    // -20000 becomes -10000. Sounds not loaded yet get the value in GetSound.
    m_nVolume = nVolume > DSBVOLUME_MAX ? DSBVOLUME_MAX : (nVolume < DSBVOLUME_MIN ? DSBVOLUME_MIN : nVolume);
    for (SoundEntry& rEntry : m_aEntries) {
        if (!rEntry.m_pSound) {
            continue;
        }
        for (int i = 0; i < rEntry.m_pSound->GetBufferCount(); ++i) {
            rEntry.m_pSound->GetBuffer(i)->SetVolume(m_nVolume);
        }
    }
}

// The entry keeps ownership of the returned sound. A failed load is not remembered, so the next
// request tries and logs again.
CSound* SoundManager::GetSound(int nIndex) {
    if (nIndex < 1 || nIndex >= kSoundEntryCount || m_nVolume == DSBVOLUME_MIN) {
        return nullptr;
    }
    SoundEntry& rEntry = m_aEntries[nIndex];
    if (rEntry.m_pSound) {
        return rEntry.m_pSound.get();
    }
    // Without DSBCAPS_CTRLVOLUME the SetVolume calls on these buffers would fail.
    if (FAILED(CreateSound(&rEntry.m_pSound, rEntry.m_szName, DSBCAPS_CTRLVOLUME, rEntry.m_nBufferCount))) {
        WriteLogLine("Load Sound Error %d : %s\n", nIndex, rEntry.m_szName);
        rEntry.m_pSound.reset();
        return nullptr;
    }
    for (int i = 0; i < rEntry.m_pSound->GetBufferCount(); ++i) {
        rEntry.m_pSound->GetBuffer(i)->SetVolume(m_nVolume);
    }
    return rEntry.m_pSound.get();
}

HRESULT SoundManager::CreateSound(std::unique_ptr<CSound>* ppSound, const char* szName, uint32_t dwCaps, int nBuffers) {
    if (m_pDirectSound == nullptr) {
        return DSERR_UNINITIALIZED;
    }
    if (ppSound == nullptr || szName == nullptr || szName[0] == '\0' || nBuffers <= 0) {
        return DSERR_INVALIDPARAM;
    }
    auto pWave = std::make_unique<WaveFile>();
    HRESULT hr = pWave->Open(szName);
    if (FAILED(hr)) {
        return hr;
    }
    if (pWave->GetSize() == 0) {
        return E_FAIL;
    }
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = dwCaps;
    desc.dwBufferBytes = pWave->GetSize();
    desc.lpwfxFormat = pWave->GetFormat();
    // The slots start as null so that the cleanup can tell which buffers exist: if the third of
    // four fails, the first two are released and the empty slots passed over.
    std::vector<DirectSoundBuffer*> vBuffers(static_cast<size_t>(nBuffers), nullptr);
    hr = m_pDirectSound->CreateSoundBuffer(&desc, &vBuffers[0], nullptr);
    for (int i = 1; SUCCEEDED(hr) && i < nBuffers; ++i) {
        hr = m_pDirectSound->DuplicateSoundBuffer(vBuffers[0], &vBuffers[static_cast<size_t>(i)]);
    }
    if (FAILED(hr)) {
        for (DirectSoundBuffer* pBuffer : vBuffers) {
            if (pBuffer != nullptr) {
                pBuffer->Release();
            }
        }
        return hr;
    }
    *ppSound = std::make_unique<CSound>(std::move(vBuffers), desc.dwBufferBytes, std::move(pWave));
    return DS_OK;
}

int PlaySoundById(int nIndex, uint32_t dwPriority, uint32_t dwFlags) {
    if (g_pSoundManager == nullptr) {
        return 0;
    }
    CSound* pSound = g_pSoundManager->GetSound(nIndex);
    // A successful play also returns 0, the value of DS_OK, so 0 does not tell whether anything
    // was started; a failed play is negative.
    return pSound != nullptr ? pSound->Play(dwPriority, dwFlags, 0, -1, 0) : 0;
}

int PlaySoundIfIdle(int nIndex, uint32_t dwPriority, uint32_t dwFlags) {
    if (g_pSoundManager == nullptr) {
        return 0;
    }
    CSound* pSound = g_pSoundManager->GetSound(nIndex);
    if (pSound == nullptr) {
        return 0;
    }
    if (pSound->IsPlaying()) {
        return 1;
    }
    return pSound->Play(dwPriority, dwFlags, 0, -1, 0);
}
