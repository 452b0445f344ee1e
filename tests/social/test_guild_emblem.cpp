// The guild emblem: the 630-byte picture from a pixel buffer, the picker's states through the headless
// open-file dialog, the GuildEmblem folder's listing, paths outside the game folder, the conversion on the
// null device and the upload's bytes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "casino/casino_pictures.h"
#include "guild_fixture.h"
#include "platform/base/file.h"
#include "platform/win/open_file_dialog.h"
#include "sampledata/sample_launcher.h"
#include "social/guild_messages.h"

namespace {

using namespace guildtest;
namespace fs = std::filesystem;

// Puts the value together byte by byte, lowest first. The result does not depend on the machine's
// byte order, and offsets such as 2 and 10 need no alignment.
uint32_t U32(const uint8_t* p, size_t u) {
    return uint32_t(p[u]) | uint32_t(p[u + 1]) << 8 | uint32_t(p[u + 2]) << 16 | uint32_t(p[u + 3]) << 24;
}
uint32_t U16(const uint8_t* p, size_t u) {
    return uint32_t(p[u]) | uint32_t(p[u + 1]) << 8;
}

// 16 x 12 A8R8G8B8 pixels with a pitch wider than the row, as a locked texture may have.
struct Pixels {
    // A row takes 64 bytes of pixels and 8 of padding, 72 in all. The padding holds 0xEE, so code
    // that steps by 64 bytes reads wrong pixels from the second row on.
    static constexpr int32_t kPitch = 16 * 4 + 8;
    std::vector<uint8_t> v = std::vector<uint8_t>(kPitch * 12, 0xEE);
    void Set(int x, int y, uint32_t dw) { std::memcpy(v.data() + kPitch * y + 4 * x, &dw, 4); }
};

TEST(GuildEmblemPicture, HeaderIsFixedAndPixelsArePremultipliedBottomRowFirst) {
    Pixels px;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 16; ++x) {
            px.Set(x, y, 0xFF102030);
        }
    }
    px.Set(0, 0, 0x00FFFFFF); // fully transparent white: black
    px.Set(1, 0, 0x80FFFFFF); // half-transparent white: 128 each
    px.Set(2, 0, 0x80C86432); // 0xC8 * 128 / 255 = 100, 0x64 -> 50, 0x32 -> 25
    px.Set(15, 11, 0xFF0000FF);
    uint8_t ab[630];
    WriteGuildEmblemPicture(ab, px.v.data(), Pixels::kPitch);
    // Each entry is an offset, a width in bytes and the expected value of a BMP header. The sizes
    // depend on each other: 14 + 40 = 54 bytes of headers, 16 * 12 * 3 = 576 bytes of pixels, 630
    // together.
    const uint32_t aExpected[][3] = {{0, 2, 0x4D42}, {2, 4, 630},   {6, 2, 0},  {8, 2, 0},   {10, 4, 54}, {14, 4, 40},
                                     {18, 4, 16},    {22, 4, 12},   {26, 2, 1}, {28, 2, 24}, {30, 4, 0},  {34, 4, 576},
                                     {38, 4, 2835},  {42, 4, 2835}, {46, 4, 0}, {50, 4, 0}};
    for (const auto& r : aExpected) {
        EXPECT_EQ(r[1] == 2 ? U16(ab, r[0]) : U32(ab, r[0]), r[2]) << "offset " << r[0];
    }
    // Rows are stored from the bottom up and take 16 * 3 = 48 bytes. That is a multiple of four,
    // so BMP needs no row padding. The top row starts at 54 + 11 * 48 = 582.
    const uint8_t* pTop = ab + 54 + 11 * 48; // the top row is the last one in the file
    EXPECT_EQ(std::vector<uint8_t>(pTop, pTop + 9), (std::vector<uint8_t>{0, 0, 0, 128, 128, 128, 25, 50, 100}));
    const uint8_t* pBottom = ab + 54; // bottom row, last pixel: pure blue stored blue first
    EXPECT_EQ(std::vector<uint8_t>(pBottom + 45, pBottom + 48), (std::vector<uint8_t>{0xFF, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(pBottom, pBottom + 3), (std::vector<uint8_t>{0x30, 0x20, 0x10}));
    EXPECT_TRUE(HasGuildEmblemHeader(ab));
    // Offset 22 is the height. One row more than 12 must already fail the check.
    ab[22] = 13;
    EXPECT_FALSE(HasGuildEmblemHeader(ab));
}

struct WaitCase {
    int32_t nSeconds;
    const char* szText;
};
// Without this, gtest prints the raw bytes of the struct, which include the address of the text.
void PrintTo(const WaitCase& c, std::ostream* p) {
    *p << "seconds " << c.nSeconds;
}
class GuildEmblemWaitTest : public ::testing::TestWithParam<WaitCase> {};
TEST_P(GuildEmblemWaitTest, RoundsTheMinutesUp) {
    char sz[128];
    FormatGuildEmblemWait(sz, sizeof(sz), GetParam().nSeconds);
    EXPECT_STREQ(sz, GetParam().szText);
}
// Seconds are rounded up to whole minutes before the hours are split off. 3541 s is 59 min 1 s,
// which becomes 60 min and so 1 h 0 min, not 0 h 60 min.
INSTANTIATE_TEST_SUITE_P(Seconds, GuildEmblemWaitTest,
                         ::testing::Values(WaitCase{3660, "You can change the emblem in 1 h 1 min."},
                                           WaitCase{59, "You can change the emblem in 0 h 1 min."},
                                           WaitCase{3541, "You can change the emblem in 1 h 0 min."},
                                           WaitCase{7200, "You can change the emblem in 2 h 0 min."}));

class GuildEmblemTest : public GuildTest {
protected:
    void SetUp() override {
        GuildTest::SetUp();
        plat::SelectOpenFileDialog(plat::OpenFileDialogKind::Headless);
        // With no result set the headless dialog acts as if the player had cancelled, so a test
        // that wants a pick must set a path first.
        plat::SetHeadlessOpenFileResult(nullptr);
    }
    void TearDown() override {
        // The dialog kind and its result are set outside the fixture and would carry over into
        // later tests, so both are put back before the base class tears down.
        plat::SetHeadlessOpenFileResult(nullptr);
        plat::SelectOpenFileDialog(plat::OpenFileDialogKind::Desktop);
        GuildTest::TearDown();
    }
    // A leader allowed to upload, on the own guild.
    void OpenAsLeader(int32_t nCooldown = 0) {
        OpenOwnGuild();
        // The 1 allows the upload and the last argument is the cooldown in seconds. With 0 the
        // picker may open at once.
        m_pField->OnReceiveGuildPanelStatus(Status(0, 0, 1, nCooldown).Data());
    }
    static void WritePicture(const fs::path& path, uint32_t uWidth, uint32_t uHeight, uint32_t dwRgb) {
        fs::create_directories(path.parent_path());
        const auto v = sampledata::BuildPng24(uWidth, uHeight, std::vector<uint32_t>(uWidth * uHeight, dwRgb));
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete for the code that reads it next.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(v.data()), std::streamsize(v.size()));
    }
    // The dialog finishes apart from the test, so its state is polled: 2 is a picked path and 3 a
    // cancel. It gives up after 500 waits of 2 ms, about a second, and returns the last state so
    // that the failed check shows it.
    static int32_t WaitForPick() {
        for (int i = 0; i < 500; ++i) {
            const int32_t n = g_nGuildEmblemPickState.load();
            if (n == 2 || n == 3) {
                return n;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return g_nGuildEmblemPickState.load();
    }
    bool PreviewShown() const {
        SFlatWindow* p = g_GuildPanelState.pPreviewWindow;
        return p != nullptr && p->IsVisible() != 0;
    }
};

TEST_F(GuildEmblemTest, APickPreviewsAndASecondPressWhileAResultWaitsStartsNothing) {
    InitDevice();
    WritePicture(fs::current_path() / "GuildEmblem" / "crest.png", 32, 24, 0x336699);
    plat::SetHeadlessOpenFileResult((fs::current_path() / "GuildEmblem" / "crest.png").c_str());
    OpenAsLeader();
    m_pField->OnGuildControl(62303);
    ASSERT_EQ(WaitForPick(), 2);
    // With the result cleared, a second dialog would end as cancelled. The state staying at 2
    // shows that none was started.
    plat::SetHeadlessOpenFileResult(nullptr);
    m_pField->OnGuildControl(62303);
    EXPECT_EQ(g_nGuildEmblemPickState.load(), 2) << "no second dialog while the first result waits";
    // The waiting result is taken up here, in the window's update, which sets the state back to 0
    // and builds the preview.
    m_pField->UpdateGuildWindow();
    EXPECT_EQ(g_nGuildEmblemPickState.load(), 0);
    EXPECT_TRUE(PreviewShown());
    EXPECT_STREQ(g_GuildPanelState.apPreviewTexts[1]->GetText(), "Original 32 x 24");
    int32_t nWidth = 0, nHeight = 0;
    EXPECT_NE(GetExtraPicture(327, &nWidth, &nHeight), nullptr);
    // Checks both sizes at once: 16 * 100 + 12 = 1612. The 32 x 24 source has been scaled down to
    // the emblem's size.
    EXPECT_EQ(nWidth * 100 + nHeight, 1612);
    // Opaque 0x336699 converts to itself.
    const uint8_t* pPixel = g_GuildPanelState.abyEmblem + 54;
    EXPECT_EQ(std::vector<uint8_t>(pPixel, pPixel + 3), (std::vector<uint8_t>{0x99, 0x66, 0x33}));

    // Empties the list of sent messages, so that just the upload can be found below.
    Sent();
    m_pField->OnGuildControl(62331);
    const auto v = SentOf(MSG_GuildEmblemUpload);
    ASSERT_EQ(v.size(), 1u);
    // 12 bytes of header, 4 for the length and 630 for the picture make 646. Two zero bytes bring
    // the message to 648.
    ASSERT_EQ(v[0].size(), 648u);
    EXPECT_EQ(U32(v[0].data(), 12), 630u);
    EXPECT_TRUE(std::equal(v[0].begin() + 16, v[0].begin() + 646, g_GuildPanelState.abyEmblem));
    EXPECT_EQ(v[0][646] | v[0][647], 0);
    EXPECT_FALSE(PreviewShown());
    // The cooldown was 0 when the panel opened. The upload sets it to a value above zero at once,
    // without waiting for a new status from the server.
    EXPECT_EQ(GuildStatusI32(guildstatus::kCooldown), 1);
}

TEST_F(GuildEmblemTest, ACancelledOrHiddenPickShowsNoPreview) {
    OpenAsLeader();
    m_pField->OnGuildControl(62303);
    EXPECT_EQ(WaitForPick(), 3);
    m_pField->UpdateGuildWindow();
    EXPECT_EQ(g_nGuildEmblemPickState.load(), 0);
    EXPECT_FALSE(PreviewShown());

    // Puts a finished pick in place by hand, for a file that does not exist. If the closed window
    // still tried to read it, a notice would appear.
    std::strcpy(g_szGuildEmblemPickedPath, "GuildEmblem\\gone.png");
    g_nGuildEmblemPickState.store(2);
    m_pField->CloseGuildWindow();
    // Read after the closing, so that a notice from closing itself would not count as a change.
    const std::string strNotice = scenetest::NoticeText(*m_pField);
    m_pField->UpdateGuildWindow();
    EXPECT_EQ(g_nGuildEmblemPickState.load(), 0) << "the pick is dropped";
    EXPECT_EQ(scenetest::NoticeText(*m_pField), strNotice) << "and nothing tried to read it";
}

TEST_F(GuildEmblemTest, ACooldownShowsTheWaitAndStartsNoDialog) {
    OpenAsLeader(3660);
    m_pField->OnGuildControl(62303);
    // State 0 means that no dialog was started. The press ends in the notice, with 3660 s shown as
    // 61 minutes.
    EXPECT_EQ(g_nGuildEmblemPickState.load(), 0);
    EXPECT_EQ(scenetest::NoticeText(*m_pField), "You can change the emblem in 1 h 1 min.");
}

TEST_F(GuildEmblemTest, TheFolderListsAtMost120PicturesAndSkipsFoldersOthersAndOutsideLinks) {
    const fs::path folder = fs::current_path() / "GuildEmblem";
    // The entries to be skipped begin with 0 and so sort before the p names. If one were accepted
    // it would stand at the front of the list, where the checks see it, and not be lost behind the
    // limit of 120.
    fs::create_directories(folder / "0dir.png");
    const fs::path outside = fs::temp_directory_path() / "qel_guild_outside.png";
    WritePicture(outside, 4, 4, 0);
    fs::create_symlink(outside, folder / "0link.png");
    std::ofstream(folder / "0UPPER.PNG") << "x";
    std::ofstream(folder / "0notes.txt") << "x";
    // With 0UPPER.PNG there are 131 usable files. The limit keeps that one and p000 to p118, which
    // puts p118.png at index 119.
    for (int i = 0; i < 130; ++i) {
        char sz[32];
        std::snprintf(sz, sizeof(sz), "p%03d.png", i);
        std::ofstream(folder / sz) << "x";
    }
    ListGuildEmblemFolder();
    const auto& v = g_GuildPanelState.vEmblemPaths;
    ASSERT_EQ(v.size(), 120u);
    EXPECT_EQ(v[0], "GuildEmblem\\0UPPER.PNG");
    EXPECT_EQ(v[1], "GuildEmblem\\p000.png");
    EXPECT_EQ(v[119], "GuildEmblem\\p118.png");
    EXPECT_EQ(g_GuildPanelState.vEmblemNames[1], "p000.png");
    // The temporary folder lies outside the game folder, so the test removes this file itself.
    fs::remove(outside);
}

TEST_F(GuildEmblemTest, APathOutsideTheGameFolderIsRefused) {
    InitDevice();
    const fs::path outside = fs::temp_directory_path() / "qel_guild_refused.png";
    // The file is a valid picture, so a refusal comes from where it lies and not from its
    // contents.
    WritePicture(outside, 8, 8, 0xFFFFFF);
    fs::create_directories(fs::current_path() / "GuildEmblem");
    fs::create_symlink(outside, fs::current_path() / "GuildEmblem" / "leak.png");
    OpenAsLeader();
    // Three ways out of the game folder: an absolute path, a link that lies inside the folder but
    // points outside, and a path that climbs with two dots.
    for (const std::string& str : {outside.string(), std::string("GuildEmblem\\leak.png"),
                                   std::string("GuildEmblem\\..\\..\\") + outside.filename().string()}) {
        m_pField->PreviewGuildEmblem(str.c_str());
        EXPECT_EQ(scenetest::NoticeText(*m_pField), "This picture cannot be read.") << str;
        EXPECT_EQ(g_GuildPanelState.bEmblemReady, 0);
        EXPECT_FALSE(PreviewShown());
    }
    // The upload button must send nothing while no emblem is ready, even though the leader is
    // allowed to upload.
    m_pField->OnGuildControl(62331);
    EXPECT_TRUE(SentOf(MSG_GuildEmblemUpload).empty());
    fs::remove(outside);
}

// A folder inside the game folder passes the inside-the-folder check; the picture loader must refuse it
// rather than size a buffer from the folder's end offset.
TEST_F(GuildEmblemTest, AFolderInsideTheGameFolderIsRefusedAsAPicture) {
    InitDevice();
    fs::create_directories(fs::current_path() / "GuildEmblem" / "folder.png");
    plat::SetHeadlessOpenFileResult((fs::current_path() / "GuildEmblem" / "folder.png").c_str());
    OpenAsLeader();
    m_pField->OnGuildControl(62303);
    // The dialog accepts the folder as a pick. The refusal comes later, when the update tries to
    // load it.
    ASSERT_EQ(WaitForPick(), 2);
    m_pField->UpdateGuildWindow();
    EXPECT_EQ(scenetest::NoticeText(*m_pField), "This picture cannot be read.");
    EXPECT_EQ(g_GuildPanelState.bEmblemReady, 0);
    EXPECT_FALSE(PreviewShown());
    m_pField->OnGuildControl(62331);
    EXPECT_TRUE(SentOf(MSG_GuildEmblemUpload).empty());
}

TEST_F(GuildEmblemTest, FullScreenListsTheFolderAsAPage) {
    WritePicture(fs::current_path() / "GuildEmblem" / "a.png", 4, 4, 0);
    OpenAsLeader();
    m_pDevice->m_nFullscreen = 1;
    m_pField->OnGuildControl(62303);
    // In full screen no dialog is opened, so the state stays 0 and the folder's files appear in
    // the panel's own rows as browse mode 4.
    EXPECT_EQ(g_nGuildEmblemPickState.load(), 0);
    EXPECT_EQ(g_GuildPanelState.nBrowseMode, 4);
    EXPECT_STREQ(m_pField->m_apGuildRowActions[0]->m_pCaption->GetText(), "Select");
    EXPECT_STREQ(g_GuildPanelState.apRowTexts[0]->GetText(), "a.png");
    // The folder holds one picture, so the second row must not offer a button.
    EXPECT_EQ(m_pField->m_apGuildRowActions[1]->IsVisible(), 0);
}

} // namespace
