// Sound effects on SDL's dummy driver: the sound list, ids out of range, missing and broken waves, the
// program's own WAV resource, buffers and overlapping plays, the volume, and a lost buffer that must not
// stall the caller.
#include "core/sound_manager.h"
#include "platform/audio/audio_output.h"
#include "platform/base/clock.h"
#include "platform/base/scoped_game_folder.h"
#include "rules/client_log.h"
#include "sampledata/sample_app.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace {

using qeltest::ScopedGameFolder;

// Sounds are driven from a written list and generated waves through to the state of their buffers,
// with no audible device. A test first writes soundlist.txt and its waves, then calls Start, which
// creates and initializes the manager; sounds are loaded later, when GetSound or a play call asks
// for them. Results are read from return values, from buffer status and from the client log, which
// is open for the whole test. The audio device switch and the log are shared by the whole process,
// so SetUp and TearDown both set them.
class SoundTest : public testing::Test {
protected:
    void SetUp() override {
        plat::SelectAudioDriver(plat::AudioDriverKind::Dummy);
        plat::SetAudioDeviceAvailable(true);
        ASSERT_EQ(OpenClientLog("clientlogs.log"), 1);
    }
    void TearDown() override {
        // The manager is destroyed while the log is still open. The device is then switched back
        // on, because a test that turned it off may have ended early.
        m_pManager.reset();
        plat::SetAudioDeviceAvailable(true);
        CloseClientLog();
    }
    // Has to run before Start, which reads the list.
    void WriteList(const std::string& strList) { ScopedGameFolder::Write("sound/soundlist.txt", strList); }
    // The wave is mono at 22050 frames a second, so 44100 frames last 2 s, 2000 about 91 ms and
    // 1100 about 50 ms.
    static void WriteWave(const std::string& strPath, uint32_t uFrames, uint16_t wBits = 16) {
        ScopedGameFolder::Write(strPath, sampledata::BuildToneWave(22050, wBits, 1, uFrames, 500.0));
    }
    SoundManager* Start() {
        m_pManager = std::make_unique<SoundManager>();
        // ASSERT_EQ cannot be used in a function that returns a value, so a failed Initialize is
        // recorded and the test goes on.
        EXPECT_EQ(m_pManager->Initialize(nullptr, plat::DSSCL_PRIORITY, 2, 22050, 16), plat::DS_OK);
        return m_pManager.get();
    }
    static std::string Log() {
        // Binary mode keeps line ends as they were written, which matters to the searches that
        // include the newline.
        std::ifstream in("clientlogs.log", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static size_t CountInLog(const std::string& strText) {
        const std::string strLog = Log();
        size_t uCount = 0;
        // The search resumes one character after each hit, so overlapping matches count too.
        for (size_t u = strLog.find(strText); u != std::string::npos; u = strLog.find(strText, u + 1)) {
            ++uCount;
        }
        return uCount;
    }
    static bool BufferPlaying(CSound* pSound, int nIndex) {
        plat::DWORD dwStatus = 0;
        pSound->GetBuffer(nIndex)->GetStatus(&dwStatus);
        // Only the playing bit is tested, as the status word can carry other flags, such as
        // looping.
        return (dwStatus & plat::DSBSTATUS_PLAYING) != 0;
    }

    // Members are built before SetUp runs, so the folder is in place when the log is opened.
    ScopedGameFolder m_folder;
    std::unique_ptr<SoundManager> m_pManager;
};

// nIndex is the entry to inspect, which need not be a number from the list: the case for index 0
// looks at entry 1 to see that it stayed untouched. An entry never filled has an empty name and
// one buffer.
struct ListCase {
    const char* szName;
    const char* szList;
    int nIndex;
    const char* szExpectedName;
    int nExpectedBuffers;
    const char* szLogLine; // "" for none
};

class SoundList : public SoundTest, public testing::WithParamInterface<ListCase> {};

TEST_P(SoundList, ReadsTriplesIntoTheirEntries) {
    WriteList(GetParam().szList);
    SoundManager* pManager = Start();
    const SoundEntry& rEntry = pManager->GetEntry(GetParam().nIndex);
    EXPECT_STREQ(rEntry.m_szName, GetParam().szExpectedName);
    EXPECT_EQ(rEntry.m_nBufferCount, GetParam().nExpectedBuffers);
    // An empty szLogLine skips the log check; it does not demand an empty log.
    if (GetParam().szLogLine[0] != '\0') {
        EXPECT_EQ(CountInLog(GetParam().szLogLine), 1u) << Log();
    }
}

// A number out of range skips only its own triple: after 512 the entry for sound 1 is still read.
// Text that is no number ends the reading, so sound 2 after the "x" stays empty. An entry is
// filled only from a complete triple: "4 a.wav" without a count leaves even the name empty.
INSTANTIATE_TEST_SUITE_P(
    Table, SoundList,
    testing::Values(ListCase{"Plain", "3 sound\\c.wav 4\n", 3, "sound\\c.wav", 4, ""},
                    ListCase{"IndexZeroChangesNothing", "0 sound\\a.wav 2\n", 1, "", 1, ""},
                    ListCase{"Index512ChangesNothing", "512 sound\\a.wav 2\n1 sound\\b.wav 3\n", 1, "sound\\b.wav", 3,
                             ""},
                    ListCase{"LaterTripleReplaces", "5 a.wav 1\n5 b.wav 2\n", 5, "b.wav", 2, ""},
                    ListCase{"Tabs", "6\tsound\\t.wav\t2\r\n", 6, "sound\\t.wav", 2, ""},
                    ListCase{"EndBeforeTheName", "2 x.wav 1\n7", 7, "", 1, "Cannot Init Sound Index : 7\n"},
                    ListCase{"NotANumberStopsTheList", "x a.wav 1\n2 b.wav 1\n", 2, "", 1, "is not a sound number"},
                    ListCase{"MissingCountStopsTheList", "4 a.wav", 4, "", 1, "sound 4 has no buffer count"},
                    ListCase{"TooManyBuffersAreCapped", "8 a.wav 100000\n", 8, "a.wav", kMaxSoundBuffers,
                             "asks for 100000 buffers"}),
    [](const testing::TestParamInfo<ListCase>& rInfo) { return std::string(rInfo.param.szName); });

TEST_F(SoundTest, LongNamesAreCutTo255Characters) {
    WriteList("9 " + std::string(300, 'n') + " 1\n");
    EXPECT_EQ(std::strlen(Start()->GetEntry(9).m_szName), 255u);
}

TEST_F(SoundTest, WithoutASoundListEveryEntryIsEmpty) {
    SoundManager* pManager = Start();
    EXPECT_EQ(pManager->GetSound(1), nullptr);
    // A missing list does not fail Initialize. The request fails later, and the logged line has
    // nothing after the colon because the entry has no name.
    EXPECT_EQ(CountInLog("Load Sound Error 1 : \n"), 1u);
}

TEST_F(SoundTest, IdsOutsideTheRangePlayNothing) {
    WriteList("1 sound\\a.wav 1\n");
    WriteWave("sound/a.wav", 2000);
    // A result of 0 is no proof that something plays; it also comes back without a manager and for
    // ids out of range.
    EXPECT_EQ(PlaySoundById(1, 0, 0), 0) << "no manager: nothing";
    Start();
    // 0 and 512 are the nearest numbers on either side of the valid ids 1 to 511. They are turned
    // away before any load is tried, so the log stays without an error.
    for (int nIndex : {0, 512, -1, 100000}) {
        EXPECT_EQ(PlaySoundById(nIndex, 0, 0), 0) << nIndex;
        EXPECT_EQ(m_pManager->GetSound(nIndex), nullptr) << nIndex;
    }
    EXPECT_EQ(CountInLog("Load Sound Error"), 0u);
}

TEST_F(SoundTest, MissingAndBrokenWavesAreReportedAtEveryRequest) {
    WriteList("2 sound\\missing.wav 1\n3 sound\\broken.wav 1\n4 sound\\empty.wav 1\n");
    // The explicit length is needed because the literal contains zero bytes; without it the string
    // would end after five characters. The file breaks off right after the "fmt " tag.
    ScopedGameFolder::Write("sound/broken.wav", std::string("RIFF\x10\x00\x00\x00WAVEfmt ", 16));
    std::vector<uint8_t> vEmpty = sampledata::BuildToneWave(22050, 16, 1, 0, 100.0);
    ScopedGameFolder::Write("sound/empty.wav", vEmpty);
    SoundManager* pManager = Start();
    EXPECT_EQ(pManager->GetSound(2), nullptr);
    // A failed load is not remembered, so the same request logs a second line.
    EXPECT_EQ(pManager->GetSound(2), nullptr);
    EXPECT_EQ(CountInLog("Load Sound Error 2 : sound\\missing.wav\n"), 2u) << "the next request tries again";
    EXPECT_EQ(pManager->GetSound(3), nullptr);
    EXPECT_EQ(CountInLog("Load Sound Error 3 : sound\\broken.wav\n"), 1u);
    EXPECT_EQ(pManager->GetSound(4), nullptr) << "a wave without data is no sound";
}

TEST_F(SoundTest, ASoundOnlyInTheProgramsWavResourcesIsLoadedFromThem) {
    // No wave file is written for this name, so the sound can only come from the resources.
    WriteList("7 sound\\ui_chime.wav 1\n");
    SoundManager* pManager = Start();
    CSound* pSound = pManager->GetSound(7);
    ASSERT_NE(pSound, nullptr) << Log();
    EXPECT_EQ(pSound->GetBufferCount(), 1);
}

TEST_F(SoundTest, EachBufferPlaysOneCopyAtATime) {
    WriteList("1 sound\\one.wav 1\n3 sound\\four.wav 4\n");
    // Two seconds of sound keep the early copies playing until the last buffer has been checked.
    WriteWave("sound/one.wav", 44100);
    WriteWave("sound/four.wav", 44100);
    SoundManager* pManager = Start();
    CSound* pOne = pManager->GetSound(1);
    ASSERT_NE(pOne, nullptr);
    EXPECT_EQ(PlaySoundById(1, 0, 0), 0);
    EXPECT_EQ(PlaySoundById(1, 0, 0), 0);
    EXPECT_TRUE(BufferPlaying(pOne, 0)) << "the one buffer takes the second request again";
    CSound* pFour = pManager->GetSound(3);
    ASSERT_NE(pFour, nullptr);
    ASSERT_EQ(pFour->GetBufferCount(), 4);
    for (int i = 0; i < 4; ++i) {
        PlaySoundById(3, 0, 0);
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(BufferPlaying(pFour, i)) << "sound 3 plays four times at once: buffer " << i;
    }
    pFour->Stop();
    EXPECT_FALSE(pFour->IsPlaying());
}

TEST_F(SoundTest, PlayIfIdleStartsNothingWhileTheSoundPlays) {
    WriteList("2 sound\\two.wav 2\n");
    WriteWave("sound/two.wav", 44100);
    SoundManager* pManager = Start();
    EXPECT_EQ(PlaySoundIfIdle(2, 0, 0), 0);
    CSound* pSound = pManager->GetSound(2);
    // Unlike PlaySoundById, this call reports a refused play with a nonzero result.
    EXPECT_NE(PlaySoundIfIdle(2, 0, 0), 0);
    EXPECT_TRUE(BufferPlaying(pSound, 0));
    EXPECT_FALSE(BufferPlaying(pSound, 1)) << "no second copy";
    pSound->Stop();
    EXPECT_EQ(PlaySoundIfIdle(2, 0, 0), 0);
    EXPECT_TRUE(pSound->IsPlaying());
}

TEST_F(SoundTest, AOneShotSoundEndsByItselfOnTheDummyDriver) {
    WriteList("5 sound\\short.wav 1\n");
    WriteWave("sound/short.wav", 1100); // 50 ms
    SoundManager* pManager = Start();
    ASSERT_EQ(PlaySoundById(5, 0, 0), 0);
    CSound* pSound = pManager->GetSound(5);
    EXPECT_TRUE(pSound->IsPlaying());
    // Polling allows up to 300 times 10 ms, about 3 s, for a 50 ms sound, so a slow machine does
    // not fail the test.
    for (int i = 0; i < 300 && pSound->IsPlaying(); ++i) {
        plat::Sleep(10);
    }
    EXPECT_FALSE(pSound->IsPlaying());
    // Starting from 1 makes the check fail if the call leaves the position unwritten.
    plat::DWORD dwPlay = 1;
    pSound->GetBuffer(0)->GetCurrentPosition(&dwPlay, nullptr);
    EXPECT_EQ(dwPlay, 0u) << "a finished buffer is back at its start, ready for the next play";
}

TEST_F(SoundTest, LoopingPlaysUntilStopped) {
    WriteList("5 sound\\short.wav 1\n");
    WriteWave("sound/short.wav", 1100);
    SoundManager* pManager = Start();
    ASSERT_EQ(PlaySoundById(5, 0, plat::DSBPLAY_LOOPING), 0);
    // 200 ms is about four lengths of the wave, so a sound played once would have ended by now.
    plat::Sleep(200);
    CSound* pSound = pManager->GetSound(5);
    EXPECT_TRUE(pSound->IsPlaying());
    pSound->Stop();
    EXPECT_FALSE(pSound->IsPlaying());
}

TEST_F(SoundTest, SilentVolumeLoadsAndPlaysNothing) {
    WriteList("1 sound\\a.wav 1\n");
    WriteWave("sound/a.wav", 2000);
    SoundManager* pManager = Start();
    // Volumes are held between -10000 and 0. At the lowest value GetSound returns null without
    // loading, so the entry stays empty, and the same request loads the sound once the volume is
    // raised.
    pManager->SetVolume(-20000);
    EXPECT_EQ(pManager->GetVolume(), -10000);
    EXPECT_EQ(pManager->GetSound(1), nullptr);
    EXPECT_EQ(pManager->GetEntry(1).m_pSound, nullptr);
    pManager->SetVolume(500);
    EXPECT_EQ(pManager->GetVolume(), 0);
    CSound* pSound = pManager->GetSound(1);
    ASSERT_NE(pSound, nullptr);
    pManager->SetVolume(-1200);
    plat::LONG lVolume = 0;
    pSound->GetBuffer(0)->GetVolume(&lVolume);
    EXPECT_EQ(lVolume, -1200) << "the volume reaches every loaded buffer";
}

TEST_F(SoundTest, ALostBufferIsRetriedAFewTimesThenThePlayIsSkipped) {
    WriteList("1 sound\\a.wav 1\n");
    WriteWave("sound/a.wav", 2000);
    SoundManager* pManager = Start();
    CSound* pSound = pManager->GetSound(1);
    ASSERT_NE(pSound, nullptr);
    // The device goes away only after the sound is loaded, so the loss strikes the play and not
    // the load.
    plat::SetAudioDeviceAvailable(false);
    const uint32_t uStart = plat::timeGetTime();
    EXPECT_EQ(pSound->Play(0, 0, 0, -1, 0), plat::DSERR_BUFFERLOST);
    // Three tries 10 ms apart: the caller is back long before a frame would notice a hang.
    EXPECT_LT(plat::timeGetTime() - uStart, 1000u);
    EXPECT_FALSE(pSound->IsPlaying());
    plat::SetAudioDeviceAvailable(true);
    // The same CSound plays again once the device is back; it need not be requested anew from the
    // manager.
    EXPECT_EQ(pSound->Play(0, 0, 0, -1, 0), plat::DS_OK);
    EXPECT_TRUE(pSound->IsPlaying());
    // The restored buffer was filled from the wave again.
    void* pvData = nullptr;
    plat::DWORD dwBytes = 0;
    pSound->Stop();
    // With DSBLOCK_ENTIREBUFFER the size argument of 0 is ignored, and dwBytes receives the length
    // of the whole buffer.
    ASSERT_EQ(pSound->GetBuffer(0)->Lock(0, 0, &pvData, &dwBytes, nullptr, nullptr, plat::DSBLOCK_ENTIREBUFFER),
              plat::DS_OK);
    const std::vector<uint8_t> vWave = sampledata::BuildToneWave(22050, 16, 1, 2000, 500.0);
    // The samples begin after the 44-byte WAV header, so the comparison skips it.
    EXPECT_EQ(std::memcmp(pvData, vWave.data() + 44, dwBytes), 0);
}

} // namespace
