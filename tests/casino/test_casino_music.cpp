// The casino track list and the switch between the game tracks and the area's, with a fake player.
#include "casino/casino_music.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "casino/casino_frame_hooks.h"
#include "core/music_player.h"

namespace {

// The state starts from its defaults, so whatever a test finds in it beyond those was put there by
// the text. The length is passed separately, which lets the list end without a newline or
// terminator.
CasinoMusicState Parse(const std::string& strText) {
    CasinoMusicState s;
    ParseCasinoMusicList(s, strText.data(), strText.size());
    return s;
}

// One list text and what is expected of it. nGame indexes paths in the order TTZ 0, SLOT 1, SICBO
// 2, ROULETTE 3, BLACKJACK 4, BACCARAT 5, HILO 6, HORSERACE 7. szPath is the stored path with its
// "music\" prefix, or empty when the line was refused or absent.
struct ListCase {
    const char* szName;
    const char* szText;
    bool bEnabled;
    int nGame;
    const char* szPath;
};

class CasinoMusicList : public ::testing::TestWithParam<ListCase> {};

// Only the one slot named by nGame is compared, so a case with several keys checks just the entry
// it is about.
TEST_P(CasinoMusicList, ReadsKeysAndRefusesPathsOutOfTheFolder) {
    const ListCase& c = GetParam();
    const CasinoMusicState s = Parse(c.szText);
    EXPECT_EQ(s.enabled, c.bEnabled);
    EXPECT_STREQ(s.paths[c.nGame], c.szPath);
}

// Some rules here are easy to miss: ENABLE without a value switches an earlier 1 off, any value
// such as 7 counts as on, and a refused path leaves the earlier good one in place. Paths are
// stored even while the list is disabled. The names become test names, so they must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CasinoMusicList,
    ::testing::Values(ListCase{"plain", "ENABLE 1\nBLACKJACK bj.mp3\n", true, 4, "music\\bj.mp3"},
                      ListCase{"lower_case_keys", "enable 1\r\nhorserace  horse.ogg\r\n", true, 7, "music\\horse.ogg"},
                      ListCase{"enable_zero", "ENABLE 0\nTTZ a.mp3\n", false, 0, "music\\a.mp3"},
                      ListCase{"enable_missing_value", "ENABLE 1\nENABLE\n", false, 0, ""},
                      ListCase{"later_enable_wins", "ENABLE 0\nENABLE 7\n", true, 0, ""},
                      ListCase{"comment", "#ENABLE 1\n# TTZ a.mp3\n", false, 0, ""},
                      ListCase{"inner_slash", "SLOT casino/x.mp3\n", false, 1, "music\\casino/x.mp3"},
                      ListCase{"dots", "SLOT ../x.mp3\n", false, 1, ""},
                      ListCase{"dots_inside", "SLOT a..b.mp3\n", false, 1, ""},
                      ListCase{"colon", "SLOT C:x.mp3\n", false, 1, ""},
                      ListCase{"leading_backslash", "SLOT \\x.mp3\n", false, 1, ""},
                      ListCase{"leading_slash", "SLOT /etc/x\n", false, 1, ""},
                      ListCase{"empty_value", "SLOT\n", false, 1, ""},
                      ListCase{"refused_keeps_earlier", "SICBO a.mp3\nSICBO ..\\b.mp3\n", false, 2, "music\\a.mp3"},
                      ListCase{"later_line_wins", "HILO a.mp3\nHILO b.mp3\n", false, 6, "music\\b.mp3"},
                      ListCase{"unknown_key", "POKER p.mp3\nBACCARAT b.mp3\n", false, 5, "music\\b.mp3"},
                      ListCase{"no_newline_at_end", "ROULETTE r.mp3", false, 3, "music\\r.mp3"}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.szName); });

TEST(CasinoMusicListLimits, LongWordsAreCutAndLongLinesSplit) {
    // A value of 300 characters is cut to 259: "music\" and 259 characters do not fit 260 bytes, so refused.
    const CasinoMusicState s = Parse("TTZ " + std::string(300, 'a') + "\n");
    EXPECT_STREQ(s.paths[0], "");
    // The longest kind that is kept: 6 characters of prefix, 250 of name and the terminator make
    // 257 bytes, within the 260.
    const CasinoMusicState t = Parse("TTZ " + std::string(250, 'b') + "\n");
    EXPECT_EQ(std::string(t.paths[0]), "music\\" + std::string(250, 'b'));
    // A line over 511 characters goes on as a line of its own.
    const CasinoMusicState u = Parse(std::string(511, 'x') + "ENABLE 1\n");
    // The 511 x's use up the first piece exactly, so "ENABLE 1" starts the next one and is read as
    // a key. Were the line kept whole or its rest dropped, enabled would stay false.
    EXPECT_TRUE(u.enabled);
}

// Players are tokens; the fake counts what the music asks of them.
class FakeMusic : public CasinoMusicBackend {
public:
    // The match is on the exact string, so entries in files need the backslash form that the list
    // parser produces. The count lets a test prove that the disk was not asked at all.
    bool FileExists(const char* szPath) override {
        ++nExistsCalls;
        return files.count(szPath) != 0;
    }
    MusicPlayer* CurrentPlayer() override { return pCurrent; }
    // The counter goes up before it picks a token, so the first new player is token 1 and the
    // second token 2. Each differs from the one before it and the first also from the starting
    // token 7, so code comparing player pointers sees a change. The tokens are only addresses and
    // must not be used as real players.
    MusicPlayer* RecreatePlayer() override {
        ++nRecreated;
        pCurrent = bMusicOff ? nullptr : reinterpret_cast<MusicPlayer*>(&aTokens[nRecreated % 8]);
        return pCurrent;
    }
    void PlayFile(MusicPlayer*, const char* szPath) override { played.push_back(szPath); }
    int32_t GetVolume(MusicPlayer*) override { return nVolume; }
    void SetVolume(MusicPlayer*, int32_t n) override { volumes.push_back(n); }
    int32_t PlayerVolume(MusicPlayer*) override { return -600; }
    void PlayTrack(MusicPlayer*, int32_t nTrack) override { tracks.push_back(nTrack); }
    int32_t AreaTrack() override { return nAreaTrack; }

    std::set<std::string> files;
    // Taking the address of aTokens here is fine although it is declared further down: its place
    // in the object is already fixed, and zeroing it later does not move it.
    MusicPlayer* pCurrent = reinterpret_cast<MusicPlayer*>(&aTokens[7]);
    bool bMusicOff = false;
    int aTokens[8] = {};
    int nRecreated = 0;
    int nExistsCalls = 0;
    int32_t nVolume = -600;
    int32_t nAreaTrack = 3;
    std::vector<std::string> played;
    std::vector<int32_t> volumes;
    std::vector<int32_t> tracks;
};

class CasinoMusicSwitch : public ::testing::Test {
protected:
    // The backend is a global pointer, so the previous one is kept and put back in TearDown,
    // before m_fake is destroyed.
    void SetUp() override {
        m_pOld = SetCasinoMusicBackend(&m_fake);
        g_CasinoMusicState = Parse("ENABLE 1\nBLACKJACK bj.mp3\nSICBO sb.mp3\nSLOT missing.mp3\n");
        // Marks the list as read; otherwise the first update would load it from disk and replace
        // the entries set above.
        g_CasinoMusicState.loaded = true;
        // The slot machine's missing.mp3 is listed but left out here, which gives the tests a game
        // whose track file does not exist.
        m_fake.files = {"music\\bj.mp3", "music\\sb.mp3"};
    }
    void TearDown() override {
        SetCasinoMusicBackend(m_pOld);
        g_CasinoMusicState = CasinoMusicState{};
    }
    FakeMusic m_fake;
    CasinoMusicBackend* m_pOld = nullptr;
};

// Updates come every frame, so repeating the same game must not restart its track. The new player
// takes over the old one's volume, -600, once. Closing makes a second player for area track 3, and
// a further -1 does nothing.
TEST_F(CasinoMusicSwitch, OpenPlaysOnceAndCloseBringsTheAreaTrackBack) {
    UpdateCasinoMusic(4);
    UpdateCasinoMusic(4);
    UpdateCasinoMusic(4);
    EXPECT_EQ(m_fake.nRecreated, 1);
    EXPECT_EQ(m_fake.played, std::vector<std::string>{"music\\bj.mp3"});
    EXPECT_EQ(m_fake.volumes, std::vector<int32_t>{-600});
    EXPECT_EQ(g_CasinoMusicState.playingGame, 4);
    UpdateCasinoMusic(-1);
    EXPECT_EQ(m_fake.nRecreated, 2);
    EXPECT_EQ(m_fake.tracks, std::vector<int32_t>{3});
    EXPECT_EQ(g_CasinoMusicState.playingGame, -1);
    UpdateCasinoMusic(-1);
    EXPECT_EQ(m_fake.nRecreated, 2);
}

// Going from one game straight to another must not start the area track in between.
TEST_F(CasinoMusicSwitch, SwitchingGamesPlaysTheNewTrackAtOnce) {
    UpdateCasinoMusic(4);
    // Both windows shown: the field scene's order gives Sic Bo (index 2).
    UpdateCasinoMusic(2);
    EXPECT_EQ(m_fake.played, (std::vector<std::string>{"music\\bj.mp3", "music\\sb.mp3"}));
    EXPECT_TRUE(m_fake.tracks.empty());
}

TEST_F(CasinoMusicSwitch, MissingTrackFileCountsAsNoTrack) {
    UpdateCasinoMusic(4);
    UpdateCasinoMusic(1);
    EXPECT_EQ(m_fake.tracks, std::vector<int32_t>{3});
    EXPECT_EQ(m_fake.played.size(), 1u);
}

// The address of a local can't equal any token, so it stands for a player created elsewhere. On
// closing, the state is reset to -1 but that player keeps running: no new one is made and no track
// is started.
TEST_F(CasinoMusicSwitch, PlayerReplacedBySomeoneElseIsLeftAlone) {
    UpdateCasinoMusic(4);
    int nOther = 0;
    m_fake.pCurrent = reinterpret_cast<MusicPlayer*>(&nOther);
    UpdateCasinoMusic(-1);
    EXPECT_TRUE(m_fake.tracks.empty());
    EXPECT_EQ(m_fake.nRecreated, 1);
    EXPECT_EQ(g_CasinoMusicState.playingGame, -1);
}

// The count itself is the first invalid track number. The game's player is still replaced, hence
// two creations, but no track is started on the new one.
TEST_F(CasinoMusicSwitch, AreaTrackOutOfRangeIsNotPlayed) {
    m_fake.nAreaTrack = kMusicTrackCount;
    UpdateCasinoMusic(4);
    UpdateCasinoMusic(-1);
    EXPECT_EQ(m_fake.nRecreated, 2);
    EXPECT_TRUE(m_fake.tracks.empty());
}

TEST_F(CasinoMusicSwitch, SilentPlayerKeepsItsVolume) {
    m_fake.nVolume = kMusicSilent;
    UpdateCasinoMusic(4);
    EXPECT_TRUE(m_fake.volumes.empty());
    EXPECT_EQ(m_fake.played.size(), 1u);
}

TEST_F(CasinoMusicSwitch, MusicOffPlaysNothing) {
    m_fake.pCurrent = nullptr;
    UpdateCasinoMusic(4);
    UpdateCasinoMusic(-1);
    EXPECT_EQ(m_fake.nRecreated, 0);
    EXPECT_TRUE(m_fake.played.empty());
    EXPECT_TRUE(m_fake.tracks.empty());
}

// 8 is one past the last game, and -7 is a negative other than the -1 used for no game. The zero
// count of file checks shows that these calls, and the disabled one, stop before looking for a
// track.
TEST_F(CasinoMusicSwitch, DisabledOrOutOfRangeGameLeavesTheAreaMusic) {
    g_CasinoMusicState.enabled = false;
    UpdateCasinoMusic(4);
    g_CasinoMusicState.enabled = true;
    UpdateCasinoMusic(8);
    UpdateCasinoMusic(-7);
    EXPECT_EQ(m_fake.nRecreated, 0);
    EXPECT_EQ(m_fake.nExistsCalls, 0);
}

namespace fs = std::filesystem;

// The first frame reads "UI\casino_bgm.txt" from a game folder of the test's own; track files are tested
// on the plain file system.
class CasinoMusicFile : public ::testing::Test {
protected:
    // The process id and test name keep parallel runs out of each other's folders, and leftovers
    // are deleted first. The working directory moves there because the game's paths are relative.
    // The fresh state has loaded unset, so the next update reads the list.
    void SetUp() override {
        m_oldPath = fs::current_path();
        m_folder = fs::temp_directory_path() / ("qel_casino_music_" + std::to_string(::getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "UI");
        fs::create_directories(m_folder / "music");
        fs::current_path(m_folder);
        g_CasinoMusicState = CasinoMusicState{};
        m_fake.files.clear();
    }
    void TearDown() override {
        g_CasinoMusicState = CasinoMusicState{};
        // The working directory has to leave the folder before it is deleted, and the later tests
        // need the old one back.
        fs::current_path(m_oldPath);
        fs::remove_all(m_folder);
    }
    // Binary mode keeps the "\r\n" line ends exactly as given. The stream closes on return, so the
    // bytes are on disk before the next update reads them.
    void Write(const char* szPath, const std::string& strBytes) {
        std::ofstream out(m_folder / szPath, std::ios::binary);
        out << strBytes;
    }
    fs::path m_oldPath;
    fs::path m_folder;
    FakeMusic m_fake;
};

// A missing list still counts as loaded, with the music left disabled.
TEST_F(CasinoMusicFile, NoListLeavesTheAreaMusicAlone) {
    UpdateCasinoMusic(0);
    EXPECT_TRUE(g_CasinoMusicState.loaded);
    EXPECT_FALSE(g_CasinoMusicState.enabled);
    EXPECT_EQ(g_CasinoMusicState.playingGame, -1);
}

TEST_F(CasinoMusicFile, ReadsTheListOnceAndTestsTheTrackOnDisk) {
    Write("UI/casino_bgm.txt", "ENABLE 1\r\nTTZ ttz.mp3\r\nSLOT none.mp3\r\n");
    Write("music/ttz.mp3", "x");
    // The game's own file test, with the fake player around it.
    class DiskMusic : public FakeMusic {
    public:
        // The qualified call goes past the fake's set of names to the base class. The file is
        // written as music/ttz.mp3 but looked up as music\ttz.mp3, so the separator has to be
        // converted for it to be found.
        bool FileExists(const char* szPath) override { return CasinoMusicBackend::FileExists(szPath); }
    } disk;
    CasinoMusicBackend* pOld = SetCasinoMusicBackend(&disk);
    UpdateCasinoMusic(0);
    UpdateCasinoMusic(1);
    // disk is local to this test, so it must be uninstalled before it goes out of scope.
    SetCasinoMusicBackend(pOld);
    EXPECT_STREQ(g_CasinoMusicState.paths[0], "music\\ttz.mp3");
    EXPECT_EQ(disk.played, std::vector<std::string>{"music\\ttz.mp3"});
    // The slot track is missing: the area track comes back.
    EXPECT_EQ(disk.tracks, std::vector<int32_t>{3});
    // A list written after the first frame is not read again.
    Write("UI/casino_bgm.txt", "ENABLE 0\r\n");
    UpdateCasinoMusic(-1);
    EXPECT_TRUE(g_CasinoMusicState.enabled);
}

} // namespace
