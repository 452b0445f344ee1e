// Sound effects 1..511: the SoundManager with its sound list ("sound\soundlist.txt"), CSound (a loaded
// wave in one buffer and its duplicates), WaveFile (a wave file or a WAVE/WAV resource of the program),
// and PlaySoundById / PlaySoundIfIdle, through which every feature plays sounds.
#pragma once
#include "platform/audio/dsound.h"
#include "platform/audio/wave_file.h"
#include "platform/win/message_queue.h"

#include <cstdint>
#include <memory>
#include <vector>

constexpr int kSoundEntryCount = 512;
constexpr int kSoundNameSize = 256;
// The most buffers one sound gets, whatever the sound list asks for.
constexpr int kMaxSoundBuffers = 32;
// How often CSound::Play tries to restore a lost buffer (10 ms apart) before it skips the play.
constexpr int kSoundRestoreAttempts = 3;
constexpr const char* kSoundListFile = "sound\\soundlist.txt";

// One RIFF WAVE file read whole: from the file of that name, else from the program's WAVE or WAV
// resource of that name.
class WaveFile {
public:
    WaveFile();
    virtual ~WaveFile();
    WaveFile(const WaveFile&) = delete;
    WaveFile& operator=(const WaveFile&) = delete;

    // 0 on success, a negative result code when the wave cannot be read.
    plat::HRESULT Open(const char* szName);
    // Copies at most the rest of the data chunk; *puRead tells how much.
    plat::HRESULT Read(uint8_t* pBuffer, uint32_t uLength, uint32_t* puRead);
    // Back to the start of the data.
    plat::HRESULT ResetFile();
    uint32_t GetSize() const { return static_cast<uint32_t>(m_Image.uDataSize); }
    const plat::WAVEFORMATEX* GetFormat() const { return &m_Image.format; }

private:
    std::vector<uint8_t> m_vBytes; // the file, or the owned copy of the resource
    plat::WaveImage m_Image;
    size_t m_uReadPosition = 0;
};

class CSound {
public:
    // Takes the buffers (one reference each) and the wave; fills buffer 0 and rewinds every buffer.
    CSound(std::vector<plat::DirectSoundBuffer*> vBuffers, uint32_t dwBufferSize, std::unique_ptr<WaveFile> pWaveFile);
    virtual ~CSound();
    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;

    // Plays on a free buffer (priority, flags 0 or DSBPLAY_LOOPING); volume, frequency and pan are not used.
    plat::HRESULT Play(uint32_t dwPriority, uint32_t dwFlags, int32_t lVolume, int32_t lFrequency, int32_t lPan);
    plat::HRESULT Stop();
    bool IsPlaying();
    plat::HRESULT Reset();
    plat::HRESULT FillBuffer(plat::DirectSoundBuffer* pBuffer, bool bRepeat);
    int GetBufferCount() const { return static_cast<int>(m_vBuffers.size()); }
    plat::DirectSoundBuffer* GetBuffer(int nIndex) const;

private:
    plat::DirectSoundBuffer* GetFreeBuffer();
    // Restores a lost buffer, trying kSoundRestoreAttempts times; *pbRestored when a restoration happened.
    plat::HRESULT RestoreBuffer(plat::DirectSoundBuffer* pBuffer, bool* pbRestored);

    std::vector<plat::DirectSoundBuffer*> m_vBuffers;
    uint32_t m_dwBufferSize;
    std::unique_ptr<WaveFile> m_pWaveFile;
};

struct SoundEntry {
    std::unique_ptr<CSound> m_pSound;
    char m_szName[kSoundNameSize] = {};
    int32_t m_nBufferCount = 1;
};

class SoundManager {
public:
    // Every entry empty with one buffer, volume 0; publishes g_pSoundManager.
    SoundManager();
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // The device, the primary format and the sound list; a negative result (and g_pSoundManager null)
    // when the device cannot be had.
    plat::HRESULT Initialize(plat::HWND hWnd, uint32_t dwCoopLevel, uint32_t dwChannels, uint32_t dwRate,
                             uint32_t dwBits);
    // Kept within -10000..0 and applied to every buffer of every loaded sound.
    void SetVolume(int32_t nVolume);
    int32_t GetVolume() const { return m_nVolume; } // test seam
    // Null outside 1..511 and while silent; loads the sound on first use.
    CSound* GetSound(int nIndex);
    plat::HRESULT CreateSound(std::unique_ptr<CSound>* ppSound, const char* szName, uint32_t dwCaps, int nBuffers);
    // Reads "sound\soundlist.txt" (index, file name, buffer count triples).
    void LoadSoundList();
    const SoundEntry& GetEntry(int nIndex) const { return m_aEntries[nIndex]; } // test seam

    plat::DirectSound8* m_pDirectSound = nullptr;

private:
    SoundEntry m_aEntries[kSoundEntryCount];
    int32_t m_nVolume = 0;
};

extern SoundManager* g_pSoundManager;

// Plays sound 1..511 once (flags 0) or looping (1); 0 without a sound manager or sound.
int PlaySoundById(int nIndex, uint32_t dwPriority, uint32_t dwFlags);
// The same, but a sound that is playing is not started again (the result is then non-zero).
int PlaySoundIfIdle(int nIndex, uint32_t dwPriority, uint32_t dwFlags);
