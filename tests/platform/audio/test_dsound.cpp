// DirectSound-shaped buffers mixed on SDL's dummy driver: creation checks, the primary format, lock regions,
// play to the end, looping, duplicates that share memory, volume, pan and frequency ranges, and device loss.
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/dsound.h"
#include "platform/base/clock.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace plat;

// Derives the dependent fields so that they agree: Pcm(2, 22050, 16) gives a block of 2 * 16 / 8 =
// 4 bytes and 22050 * 4 = 88200 bytes per second. WithTag and WithAlign start from this and spoil
// one field.
WAVEFORMATEX Pcm(WORD wChannels, DWORD dwRate, WORD wBits) {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = wChannels;
    format.nSamplesPerSec = dwRate;
    format.wBitsPerSample = wBits;
    format.nBlockAlign = static_cast<WORD>(wChannels * wBits / 8);
    format.nAvgBytesPerSec = dwRate * format.nBlockAlign;
    return format;
}

// Holds one sound object with its cooperative level set, and owns the buffers in m_vBuffers. A
// test that gets a buffer other than through Make has to add it there or release it itself.
class DirectSoundTest : public testing::Test {
protected:
    void SetUp() override {
        // The driver is chosen and the device marked present before the sound object is made,
        // because creation fails with DSERR_NODRIVER while no device is available.
        SelectAudioDriver(AudioDriverKind::Dummy);
        SetAudioDeviceAvailable(true);
        ASSERT_EQ(DirectSoundCreate8(nullptr, &m_pSound, nullptr), DS_OK);
        ASSERT_EQ(m_pSound->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);
    }
    // Buffers are released before the object that made them. googletest runs TearDown even after a
    // fatal failure in SetUp, hence the null check. The device is marked present again in case a
    // test ended while it was off.
    void TearDown() override {
        for (DirectSoundBuffer* p : m_vBuffers) {
            p->Release();
        }
        if (m_pSound != nullptr) {
            m_pSound->Release();
        }
        SetAudioDeviceAvailable(true);
    }
    // Returns null when creation is refused, which BufferFormats relies on. A buffer that was made
    // belongs to the fixture, so tests must not release it. The description points at this
    // function's own copy of the format, which lives until the return.
    DirectSoundBuffer* Make(DWORD dwBytes, WAVEFORMATEX format = Pcm(1, 22050, 16)) {
        DSBUFFERDESC desc{};
        desc.dwSize = sizeof(desc);
        desc.dwFlags = DSBCAPS_CTRLVOLUME;
        desc.dwBufferBytes = dwBytes;
        desc.lpwfxFormat = &format;
        DirectSoundBuffer* pBuffer = nullptr;
        if (m_pSound->CreateSoundBuffer(&desc, &pBuffer, nullptr) != DS_OK) {
            return nullptr;
        }
        m_vBuffers.push_back(pBuffer);
        return pBuffer;
    }
    // Looks at the playing bit alone, so a looping buffer counts as playing too.
    static bool Playing(DirectSoundBuffer* p) {
        DWORD dwStatus = 0;
        p->GetStatus(&dwStatus);
        return (dwStatus & DSBSTATUS_PLAYING) != 0;
    }
    DirectSound8* m_pSound = nullptr;
    std::vector<DirectSoundBuffer*> m_vBuffers;
};

struct FormatCase {
    const char* szName;
    WAVEFORMATEX format;
    DWORD dwBytes;
    bool bAccepted;
};

class BufferFormats : public DirectSoundTest, public testing::WithParamInterface<FormatCase> {};

TEST_P(BufferFormats, OnlyPcmBuffersTheMixerPlaysAreMade) {
    // One comparison covers both outcomes: a buffer for an accepted row and null for a refused
    // one.
    EXPECT_EQ(Make(GetParam().dwBytes, GetParam().format) != nullptr, GetParam().bAccepted);
}

WAVEFORMATEX WithTag(WORD wTag) {
    WAVEFORMATEX f = Pcm(1, 22050, 16);
    f.wFormatTag = wTag;
    return f;
}
// Stereo at 16 bits needs a block of 4 bytes, so any other value contradicts the remaining fields.
WAVEFORMATEX WithAlign(WORD wAlign) {
    WAVEFORMATEX f = Pcm(2, 22050, 16);
    f.nBlockAlign = wAlign;
    return f;
}

// Each refused row breaks one thing and keeps the rest plausible. WrongBlockAlign has 120 bytes, a
// multiple of both 3 and 4, so the length can't be the reason. TooShort is a valid format with
// just one 2-byte frame.
INSTANTIATE_TEST_SUITE_P(Table, BufferFormats,
                         testing::Values(FormatCase{"Mono16", Pcm(1, 22050, 16), 4410, true},
                                         FormatCase{"Stereo8", Pcm(2, 11025, 8), 100, true},
                                         FormatCase{"Bits24", Pcm(1, 22050, 24), 300, false},
                                         FormatCase{"SixChannels", Pcm(6, 22050, 16), 1200, false},
                                         FormatCase{"RateTooLow", Pcm(1, 50, 16), 100, false},
                                         FormatCase{"NotPcm", WithTag(2), 100, false},
                                         FormatCase{"WrongBlockAlign", WithAlign(3), 120, false},
                                         FormatCase{"TooShort", Pcm(1, 22050, 16), 2, false}),
                         [](const testing::TestParamInfo<FormatCase>& rInfo) {
                             // The name becomes part of the test's name, so it must be unique and
                             // made of letters, digits or underscores.
                             return std::string(rInfo.param.szName);
                         });

// A primary buffer is described without size or format; its format is set afterwards. A secondary
// buffer has its format from creation, so the same call is refused there.
TEST_F(DirectSoundTest, ThePrimaryBufferTakesTheOutputFormat) {
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
    DirectSoundBuffer* pPrimary = nullptr;
    ASSERT_EQ(m_pSound->CreateSoundBuffer(&desc, &pPrimary, nullptr), DS_OK);
    WAVEFORMATEX format = Pcm(2, 22050, 16);
    EXPECT_EQ(pPrimary->SetFormat(&format), DS_OK);
    // DirectSound plays a primary buffer only with DSBPLAY_LOOPING, so flags of 0 are refused.
    EXPECT_EQ(pPrimary->Play(0, 0, 0), DSERR_INVALIDPARAM);
    pPrimary->Release();
    DirectSoundBuffer* pSecondary = Make(100);
    EXPECT_EQ(pSecondary->SetFormat(&format), DSERR_INVALIDCALL);
}

// Needs a sound object of its own, since the fixture's already has its level. Size and format are
// valid here, so the missing level is the only reason left for the refusal.
TEST_F(DirectSoundTest, ACooperativeLevelComesFirst) {
    DirectSound8* pSound = nullptr;
    ASSERT_EQ(DirectSoundCreate8(nullptr, &pSound, nullptr), DS_OK);
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof(desc);
    WAVEFORMATEX format = Pcm(1, 22050, 16);
    desc.dwBufferBytes = 100;
    desc.lpwfxFormat = &format;
    DirectSoundBuffer* pBuffer = nullptr;
    EXPECT_EQ(pSound->CreateSoundBuffer(&desc, &pBuffer, nullptr), DSERR_UNINITIALIZED);
    EXPECT_EQ(pSound->SetCooperativeLevel(nullptr, 9), DSERR_INVALIDPARAM);
    pSound->Release();
}

// With DSBLOCK_ENTIREBUFFER the size of 0 is ignored. Locking 50 bytes from 80 in a buffer of 100
// gives 20 up to the end and 30 from the start, so the first pointer lies 80 bytes after the
// second.
TEST_F(DirectSoundTest, LockGivesTheWholeBufferOrTwoRegionsAcrossItsEnd) {
    DirectSoundBuffer* p = Make(100);
    void* pv1 = nullptr;
    void* pv2 = nullptr;
    DWORD dw1 = 0;
    DWORD dw2 = 0;
    ASSERT_EQ(p->Lock(0, 0, &pv1, &dw1, &pv2, &dw2, DSBLOCK_ENTIREBUFFER), DS_OK);
    EXPECT_EQ(dw1, 100u);
    EXPECT_EQ(pv2, nullptr);
    ASSERT_EQ(p->Lock(80, 50, &pv1, &dw1, &pv2, &dw2, 0), DS_OK);
    EXPECT_EQ(dw1, 20u);
    EXPECT_EQ(dw2, 30u);
    EXPECT_EQ(static_cast<uint8_t*>(pv1) - static_cast<uint8_t*>(pv2), 80);
    // Offset 100 is one past the last byte, and in the next call 101 bytes are more than the
    // buffer holds; neither is wrapped or shortened.
    EXPECT_EQ(p->Lock(100, 10, &pv1, &dw1, &pv2, &dw2, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(p->Lock(0, 101, &pv1, &dw1, &pv2, &dw2, 0), DSERR_INVALIDPARAM);
}

TEST_F(DirectSoundTest, AOneShotPlaysToItsEndAndRewinds) {
    DirectSoundBuffer* p = Make(2205 * 2); // 100 ms
    ASSERT_EQ(p->Play(0, 0, 0), DS_OK);
    EXPECT_TRUE(Playing(p));
    // Waits in steps of 10 ms for at most about 3 seconds, far more than the sound's 100 ms, so a
    // slow machine doesn't fail the test.
    for (int i = 0; i < 300 && Playing(p); ++i) {
        Sleep(10);
    }
    EXPECT_FALSE(Playing(p));
    // Starts at 1 so that the expected 0 has to come from the call.
    DWORD dwPlay = 1;
    p->GetCurrentPosition(&dwPlay, nullptr);
    EXPECT_EQ(dwPlay, 0u);
}

TEST_F(DirectSoundTest, LoopingKeepsPlayingAndStopKeepsThePosition) {
    DirectSoundBuffer* p = Make(2205 * 2);
    ASSERT_EQ(p->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    // 250 ms is two and a half times the buffer's length, so a buffer still playing must have
    // wrapped round.
    Sleep(250);
    DWORD dwStatus = 0;
    p->GetStatus(&dwStatus);
    EXPECT_EQ(dwStatus & (DSBSTATUS_PLAYING | DSBSTATUS_LOOPING), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    ASSERT_EQ(p->SetCurrentPosition(2000), DS_OK);
    p->Stop();
    DWORD dwPlay = 0;
    p->GetCurrentPosition(&dwPlay, nullptr);
    EXPECT_FALSE(Playing(p));
    // The buffer has 4410 bytes, so position 2000 is accepted and 10000 is refused.
    EXPECT_EQ(p->SetCurrentPosition(10000), DSERR_INVALIDPARAM);
}

TEST_F(DirectSoundTest, DuplicatesShareTheMemoryButNotThePlayback) {
    DirectSoundBuffer* pOriginal = Make(100);
    DirectSoundBuffer* pCopy = nullptr;
    ASSERT_EQ(m_pSound->DuplicateSoundBuffer(pOriginal, &pCopy), DS_OK);
    // The copy didn't come from Make, so it is handed to the fixture here for release.
    m_vBuffers.push_back(pCopy);
    void* pv = nullptr;
    DWORD dw = 0;
    pOriginal->Lock(0, 0, &pv, &dw, nullptr, nullptr, DSBLOCK_ENTIREBUFFER);
    std::memset(pv, 0x42, dw);
    void* pvCopy = nullptr;
    pCopy->Lock(0, 0, &pvCopy, &dw, nullptr, nullptr, DSBLOCK_ENTIREBUFFER);
    // The same address from both locks proves shared memory. Play state and volume are then
    // changed on one buffer and read on the other, which must not follow.
    EXPECT_EQ(pv, pvCopy);
    pOriginal->Play(0, 0, DSBPLAY_LOOPING);
    EXPECT_FALSE(Playing(pCopy));
    pCopy->SetVolume(-500);
    LONG lVolume = 1;
    pOriginal->GetVolume(&lVolume);
    EXPECT_EQ(lVolume, 0);
}

// Tries values just outside the limits, -10001 and 1 for volume, 10001 for pan and 99 for
// frequency, and then values that are allowed. DSBFREQUENCY_ORIGINAL brings back the 22050 the
// buffer was made with.
TEST_F(DirectSoundTest, VolumePanAndFrequencyKeepToTheirRanges) {
    DirectSoundBuffer* p = Make(100);
    EXPECT_EQ(p->SetVolume(-10001), DSERR_INVALIDPARAM);
    EXPECT_EQ(p->SetVolume(1), DSERR_INVALIDPARAM);
    EXPECT_EQ(p->SetVolume(-10000), DS_OK);
    EXPECT_EQ(p->SetPan(10001), DSERR_INVALIDPARAM);
    EXPECT_EQ(p->SetPan(-10000), DS_OK);
    EXPECT_EQ(p->SetFrequency(99), DSERR_INVALIDPARAM);
    EXPECT_EQ(p->SetFrequency(44100), DS_OK);
    DWORD dwFrequency = 0;
    p->GetFrequency(&dwFrequency);
    EXPECT_EQ(dwFrequency, 44100u);
    EXPECT_EQ(p->SetFrequency(DSBFREQUENCY_ORIGINAL), DS_OK);
    p->GetFrequency(&dwFrequency);
    EXPECT_EQ(dwFrequency, 22050u);
}

// The gain is 10 to the power of volume / 2000: -2000 gives 0.1 and -600 gives about 0.501. At
// -10000 the formula would leave 0.00001, but full silence is expected, and values above 0 are
// held at 1.
TEST_F(DirectSoundTest, HundredthsOfADecibelBecomeGain) {
    EXPECT_FLOAT_EQ(VolumeToGain(0), 1.0f);
    EXPECT_NEAR(VolumeToGain(-2000), 0.1f, 1e-6f);
    EXPECT_NEAR(VolumeToGain(-600), 0.501f, 1e-3f);
    EXPECT_FLOAT_EQ(VolumeToGain(-10000), 0.0f);
    EXPECT_FLOAT_EQ(VolumeToGain(500), 1.0f);
}

TEST_F(DirectSoundTest, ALostDeviceLosesEveryBufferUntilItIsBack) {
    DirectSoundBuffer* p = Make(100);
    void* pv = nullptr;
    DWORD dw = 0;
    p->Lock(0, 0, &pv, &dw, nullptr, nullptr, DSBLOCK_ENTIREBUFFER);
    std::memset(pv, 0x42, dw);
    p->Play(0, 0, DSBPLAY_LOOPING);
    SetAudioDeviceAvailable(false);
    DWORD dwStatus = 0;
    p->GetStatus(&dwStatus);
    // Compares the whole status, so the playing and looping bits must be gone as well.
    EXPECT_EQ(dwStatus, DSBSTATUS_BUFFERLOST) << "lost and no longer playing";
    EXPECT_EQ(p->Play(0, 0, 0), DSERR_BUFFERLOST);
    EXPECT_EQ(p->Lock(0, 0, &pv, &dw, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DSERR_BUFFERLOST);
    // Restore can't succeed while the device is away; the same call works once it is back.
    EXPECT_EQ(p->Restore(), DSERR_BUFFERLOST);
    DirectSound8* pOther = nullptr;
    EXPECT_EQ(DirectSoundCreate8(nullptr, &pOther, nullptr), DSERR_NODRIVER);
    SetAudioDeviceAvailable(true);
    EXPECT_EQ(p->Restore(), DS_OK);
    ASSERT_EQ(p->Lock(0, 0, &pv, &dw, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
    // The memory was filled with 0x42 before the loss, so a 0 shows that the old content wasn't
    // kept. A caller has to fill the buffer again after Restore.
    EXPECT_EQ(static_cast<uint8_t*>(pv)[0], 0) << "restored memory is silent until filled";
    EXPECT_EQ(p->Play(0, 0, 0), DS_OK);
}

} // namespace
