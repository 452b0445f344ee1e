// The music player on SDL's dummy driver: track selection with the built-in fallback, out-of-range
// tracks, the muted player, looping on the end-of-track notice, the volume mapping of the settings, and
// no data file touched at the end.
#include "core/music_player.h"
#include "core/shell/app_fixture.h"
#include "platform/base/clock.h"
#include "sampledata/sample_app.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using qeltest::AppTest;
using qeltest::ScopedGameFolder;

// The fixture runs the real player against generated MP3 files and puts back the globals the
// player works with: the track list, the current track number and the window handle. A test writes
// its files, calls MakePlayer, starts a track and then reads the result from Stream. Track ends
// travel in two steps: a message reaches the queue, where WaitForEvent takes it, and OnGraphEvent
// then acts on the stream's own event. SampleMusicTest reuses all this with the sample data, while
// VolumeMapping starts the whole application from a written Config.bin.
class MusicTest : public AppTest {
protected:
    bool WantsSampleData() const override { return false; }
    void SetUp() override {
        AppTest::SetUp();
        // Tests write into the global list, for instance over entry 2, so it is copied whole and
        // not just the entry in use.
        for (int i = 0; i < kMusicTrackCount; ++i) {
            std::memcpy(m_aszSaved[i], g_aszMusicList[i], kMusicNameSize);
        }
        m_nSavedTrack = g_nCurrentMusicTrack;
        // Events of the players reach this (never created) window through the queue.
        m_hSavedWindow = g_hwnd;
        g_hwnd = reinterpret_cast<plat::HWND>(0x4242);
    }
    void TearDown() override {
        // The player has to go first, while g_hwnd is still the value it ran with and the base
        // fixture is still up.
        m_pPlayer.reset();
        for (int i = 0; i < kMusicTrackCount; ++i) {
            std::memcpy(g_aszMusicList[i], m_aszSaved[i], kMusicNameSize);
        }
        g_nCurrentMusicTrack = m_nSavedTrack;
        g_hwnd = m_hSavedWindow;
        AppTest::TearDown();
    }
    // The fixture keeps ownership, so the returned pointer holds until the next MakePlayer or the
    // reset in TearDown. Volumes are hundredths of a decibel: the default -300 is 3 dB below full.
    MusicPlayer* MakePlayer(int32_t nVolume = -300) {
        m_pPlayer = std::make_unique<MusicPlayer>(1, nVolume);
        return m_pPlayer.get();
    }
    // Needs a player from MakePlayer, since the pointer is followed without a check.
    plat::MusicStream& Stream() { return m_pPlayer->m_pPlayers[0].m_Stream; }
    // Waits for the player's event message; true when it came.
    static bool WaitForEvent(uint32_t uTimeoutMs) {
        const uint32_t uStart = plat::timeGetTime();
        plat::MSG msg{};
        // The unsigned difference stays right when the millisecond counter wraps: a start of
        // 0xFFFFFFF0 and a reading of 0x10 give 32.
        while (plat::timeGetTime() - uStart < uTimeoutMs) {
            // The filter's lower and upper bound are the same message, so other messages stay in
            // the queue.
            if (plat::PeekMessage(&msg, nullptr, kMusicEventMessage, kMusicEventMessage, plat::PM_REMOVE)) {
                return true;
            }
            // The wait ends after 20 ms even without input, so the timeout is checked regularly.
            plat::MsgWaitForMultipleObjects(0, nullptr, false, 20, plat::QS_ALLINPUT);
        }
        return false;
    }

    std::unique_ptr<MusicPlayer> m_pPlayer;

private:
    char m_aszSaved[kMusicTrackCount][kMusicNameSize] = {};
    int32_t m_nSavedTrack = -1;
    plat::HWND m_hSavedWindow = nullptr;
};

TEST_F(MusicTest, TheBuiltInListNamesTheTracks) {
    EXPECT_STREQ(g_aszBuiltInMusicList[0], "music\\login.mp3");
    EXPECT_STREQ(g_aszBuiltInMusicList[2], "music\\field01.mp3");
    EXPECT_STREQ(g_aszBuiltInMusicList[12], "music\\abyssarBoss.mp3");
}

TEST_F(MusicTest, TracksOutsideTheListAreRecordedButPlayNothing) {
    ScopedGameFolder::Write("music/login.mp3", sampledata::BuildSilentMp3(2000));
    MusicPlayer* pPlayer = MakePlayer();
    ASSERT_EQ(pPlayer->m_bValid, 1);
    // The file is long enough to be playing still after both calls below; otherwise its natural
    // end could look like a stop.
    pPlayer->PlayTrack(0);
    ASSERT_TRUE(Stream().IsRunning());
    // One number lies past the list and one before it. Both are still stored, so
    // g_nCurrentMusicTrack may hold a value that is no valid index.
    for (int nTrack : {15, -1}) {
        pPlayer->PlayTrack(nTrack);
        EXPECT_EQ(g_nCurrentMusicTrack, nTrack);
        EXPECT_TRUE(Stream().IsRunning()) << "the playing track is not stopped";
    }
}

TEST_F(MusicTest, AListedFileThatIsMissingFallsBackToTheBuiltInTrack) {
    ScopedGameFolder::Write("music/field01.mp3", sampledata::BuildSilentMp3(1000));
    // Only the built-in name of track 2 has a file on disk, so a loaded stream proves the
    // fallback.
    std::strcpy(g_aszMusicList[2], "music\\not_there.mp3");
    MusicPlayer* pPlayer = MakePlayer();
    pPlayer->PlayTrack(2);
    EXPECT_EQ(g_nCurrentMusicTrack, 2);
    EXPECT_TRUE(Stream().IsLoaded());
    EXPECT_TRUE(Stream().IsRunning());
    EXPECT_EQ(pPlayer->GetVolume(0), -300);
}

TEST_F(MusicTest, MissingFilesPlayNothing) {
    MusicPlayer* pPlayer = MakePlayer();
    EXPECT_EQ(pPlayer->PlayFile("music\\nothing.mp3"), -1);
    EXPECT_EQ(pPlayer->PlayFile(""), -1);
    // Neither the listed nor the built-in file exists here, so the fallback fails as well.
    pPlayer->PlayTrack(4);
    EXPECT_FALSE(Stream().IsLoaded());
}

TEST_F(MusicTest, AMutedPlayerStartsTheNewTrackSilentUntilRestored) {
    ScopedGameFolder::Write("music/town01.mp3", sampledata::BuildSilentMp3(1000));
    MusicPlayer* pPlayer = MakePlayer(-600);
    // Muting changes the volume in effect but not m_nVolume, which keeps the -600 that the restore
    // below reads. A new track must take over the muted volume, not m_nVolume.
    pPlayer->SetVolume(0, kMusicSilent);
    pPlayer->PlayTrack(1);
    EXPECT_TRUE(Stream().IsRunning());
    EXPECT_EQ(pPlayer->GetVolume(0), kMusicSilent);
    pPlayer->SetVolume(0, pPlayer->m_nVolume);
    EXPECT_EQ(pPlayer->GetVolume(0), -600);
}

TEST_F(MusicTest, ATrackAtItsEndStartsAgainFromItsBeginning) {
    ScopedGameFolder::Write("music/login.mp3", sampledata::BuildSilentMp3(150));
    MusicPlayer* pPlayer = MakePlayer();
    pPlayer->PlayTrack(0);
    ASSERT_TRUE(Stream().IsRunning());
    ASSERT_TRUE(WaitForEvent(5000)) << "the end of the track is posted to the window";
    // Taking the message restarts nothing; this call does. The second wait then shows that the
    // track really ran again from an earlier position.
    pPlayer->OnGraphEvent();
    EXPECT_TRUE(Stream().IsRunning());
    ASSERT_TRUE(WaitForEvent(5000)) << "and it ends again";
    pPlayer->OnGraphEvent();
    EXPECT_TRUE(Stream().IsRunning());
    // An event that is no track end changes nothing; with no event queued nothing happens.
    pPlayer->OnGraphEvent();
    EXPECT_TRUE(Stream().IsRunning());
}

TEST_F(MusicTest, StoppingIsNoTrackEnd) {
    ScopedGameFolder::Write("music/login.mp3", sampledata::BuildSilentMp3(2000));
    MusicPlayer* pPlayer = MakePlayer();
    pPlayer->PlayTrack(0);
    pPlayer->Stop();
    EXPECT_FALSE(Stream().IsRunning());
    long lCode = 0;
    // An end event left behind by Stop would make the next OnGraphEvent start the stopped track
    // again.
    EXPECT_FALSE(Stream().GetEvent(&lCode));
}

TEST_F(MusicTest, ThePlayerDeletesNoDataFile) {
    ScopedGameFolder::Write("Mesh/ed.dat", "mesh data");
    ScopedGameFolder::Write("Mesh/tn.dat", "more mesh data");
    {
        // The scope destroys the application before the files are checked, so its destructor is
        // covered as well as the player's.
        NewApp app;
        app.LoadMusicList();
    }
    MakePlayer();
    m_pPlayer.reset();
    EXPECT_TRUE(std::filesystem::exists("Mesh/ed.dat"));
    EXPECT_TRUE(std::filesystem::exists("Mesh/tn.dat"));
}

struct VolumeCase {
    int16_t nSetting;
    int32_t nSound;
    int32_t nMusic;
};

class VolumeMapping : public AppTest, public testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeMapping, SettingsBecomeHundredthsOfADecibel) {
    sampledata::SampleDisplayWords words = sampledata::SampleDisplayRecord();
    // Both words get the same setting, so one input yields the sound and the music volume of a
    // row.
    words.anWords[2] = GetParam().nSetting;
    words.anWords[3] = GetParam().nSetting;
    ASSERT_TRUE(sampledata::WriteFileBytes("Config.bin", sampledata::BuildConfigBin(words)));
    NewApp* pApp = StartApp();
    ASSERT_EQ(m_nCreateResult, 1) << ReadLog();
    ASSERT_NE(pApp->m_pSoundManager, nullptr);
    ASSERT_NE(pApp->m_pMusicPlayer, nullptr);
    EXPECT_EQ(pApp->m_pSoundManager->GetVolume(), GetParam().nSound);
    EXPECT_EQ(pApp->m_pMusicPlayer->m_nVolume, GetParam().nMusic);
}

// The rows fit 25 hundredths of a decibel per step below 100 for sound and 30 for music: setting
// 40 is 60 steps down, giving -1500 and -1800.
INSTANTIATE_TEST_SUITE_P(Table, VolumeMapping,
                         testing::Values(VolumeCase{1, -2475, -2970}, VolumeCase{100, 0, 0},
                                         VolumeCase{40, -1500, -1800}));

} // namespace

namespace {

// The sample game's own list and files on the real player: track 0 is the login music of the server list
// and character select, the others the town's and the field zones' tracks.
class SampleMusicTest : public MusicTest {
protected:
    bool WantsSampleData() const override { return true; }
};

TEST_F(SampleMusicTest, EveryTrackTheSampleListNamesLoadsAndPlays) {
    // Starting from the built-in names gives known contents to an entry that LoadMusicList leaves
    // alone.
    std::memcpy(g_aszMusicList, g_aszBuiltInMusicList, sizeof(g_aszMusicList));
    m_pApp = std::make_unique<NewApp>();
    m_pApp->LoadMusicList();
    ASSERT_STREQ(g_aszMusicList[0], "music\\login.mp3");
    MusicPlayer* pPlayer = MakePlayer();
    for (int i = 0; i < 13; ++i) {
        // The listed file itself, not the built-in fallback the player takes for a missing one.
        std::string strFile = g_aszMusicList[i];
        // The list uses backslashes, which std::filesystem takes for ordinary characters outside
        // Windows.
        std::replace(strFile.begin(), strFile.end(), '\\', '/');
        ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(m_folder.Path()) / strFile))
            << i << " " << strFile;
        pPlayer->PlayTrack(i);
        EXPECT_TRUE(Stream().IsLoaded()) << i << " " << g_aszMusicList[i];
        EXPECT_TRUE(Stream().IsRunning()) << i << " " << g_aszMusicList[i];
    }
}

} // namespace
