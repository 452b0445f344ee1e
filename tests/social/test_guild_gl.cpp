// The Guild Panel drawn by the GL back end (Mesa, offscreen): the members page with twelve rows, and the
// emblem preview of a picked picture at its own size, zoomed and at 16 x 12.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_clock.h"
#include "field/field_gl_support.h"
#include "field/field_scene.h"
#include "rules/string_table.h"
#include "sampledata/sample_guild_panel.h"
#include "sampledata/sample_launcher.h"
#include "social/guild_panel_state.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_flat_window.h"
#include "ui/s_text.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

class GuildGl : public fieldtest::FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        g_nGameTime = 500000;
        m_manager.m_nOwnClientId = 0x0301;
        std::strcpy(m_manager.m_OwnCharacter.m_szName, "Member00");
    }
    void TearDown() override {
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        ResetGuildPanelState();
        g_pTimerManager = m_pSavedTimer;
        FieldGlTest::TearDown();
    }
    KXFieldScene& Scene() {
        m_pScene = std::make_unique<KXFieldScene>();
        g_pCurrentScene = m_pScene.get();
        if (m_pScene->m_pControlContainer->m_pCursor != nullptr) {
            m_pScene->m_pControlContainer->m_pCursor->SetVisible(0);
        }
        m_pScene->BuildGuildWindow();
        return *m_pScene;
    }
    static void Deliver(KXFieldScene& r, sampledata::Bytes v) { ASSERT_EQ(r.OnPacketEvent(0, v.data()), 1); }
    std::unique_ptr<KXFieldScene> m_pScene;
    TimerManager* m_pSavedTimer = nullptr;
};

TEST_F(GuildGl, MembersPageWithTwelveRows) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    KXFieldScene& r = Scene();
    // The class names of the sample text table (entries 121..124).
    for (const auto& [nId, szName] : {std::pair{121, "Knight"}, {122, "Ranger"}, {123, "Mage"}, {124, "Priest"}}) {
        SetStringTableEntry(nId, szName);
    }
    Deliver(r, sampledata::BuildGuildInfoMessage(77, 9, 1, 0));
    Deliver(r, sampledata::BuildGuildMemberPageMessage(77, 0, 1, 14));
    Deliver(r, sampledata::BuildGuildValuesMessage(50, 14, 300));
    ASSERT_EQ(r.m_pGuildWindow->IsVisible(), 1);
    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();
    // The root at (1024 / 2 - 280, 768 x 0.12) = (232, 92.16); row r's panel at + (6, 178 + 20 r), 548 x 18,
    // left of the name cell (x + 12): even rows 0xFF25201A, odd rows 0xFF2A241D; below the last row the
    // window's own fill 0xFF1E1A16.
    const uint32_t x = 232 + 8;
    for (uint32_t nRow : {0u, 1u, 10u, 11u}) {
        const uint32_t y = 92 + 178 + 20 * nRow + 9;
        const uint32_t dwWanted = nRow % 2 == 1 ? 0xFF2A241D : 0xFF25201A;
        EXPECT_TRUE(Near(picture.At(x, y), dwWanted, 2)) << nRow << " " << std::hex << picture.At(x, y);
    }
    EXPECT_TRUE(Near(picture.At(x, 92 + 419), 0xFF1E1A16, 2)) << std::hex << picture.At(x, 92 + 419);
    EXPECT_STREQ(r.m_pGuildPageText->GetText(), "Page 1 / 2");
    EXPECT_TRUE(gltest::MatchesExpected("../social/guild_members_page", picture, 24, 300));
}

TEST_F(GuildGl, EmblemPreviewAtItsOwnSizeZoomedAndActual) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    KXFieldScene& r = Scene();
    const std::filesystem::path folder = std::filesystem::current_path() / "GuildEmblem";
    std::filesystem::create_directories(folder);
    // A 64 x 48 picture: the left half 0x336699, the right half 0xC0A040.
    std::vector<uint32_t> vPixels(64 * 48);
    for (size_t i = 0; i < vPixels.size(); ++i) {
        vPixels[i] = i % 64 < 32 ? 0x336699u : 0xC0A040u;
    }
    const sampledata::Bytes vPng = sampledata::BuildPng24(64, 48, vPixels);
    std::ofstream(folder / "split.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(vPng.data()), std::streamsize(vPng.size()));
    r.PreviewGuildEmblem("GuildEmblem\\split.png");
    ASSERT_EQ(g_GuildPanelState.bEmblemReady, 1) << Log();
    ASSERT_NE(g_GuildPanelState.pPreviewWindow->IsVisible(), 0);
    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();
    // The window at (1024 / 2 - 173, 768 / 4) = (339, 192); the full-size panel at + (16, 62), 128 x 96; the
    // zoomed one at + (180, 62); the actual one at + (110, 174), 16 x 12. Away from the middle seam each
    // half keeps its colour: the scaled 16 x 12 picture is opaque, so its bytes are the colours themselves.
    const struct {
        uint32_t x, y, dw;
    } aPixels[] = {{339 + 16 + 20, 192 + 62 + 40, 0xFF336699},  {339 + 16 + 108, 192 + 62 + 40, 0xFFC0A040},
                   {339 + 180 + 20, 192 + 62 + 40, 0xFF336699}, {339 + 180 + 108, 192 + 62 + 40, 0xFFC0A040},
                   {339 + 110 + 2, 192 + 174 + 6, 0xFF336699},  {339 + 110 + 13, 192 + 174 + 6, 0xFFC0A040}};
    for (const auto& p : aPixels) {
        EXPECT_TRUE(Near(picture.At(p.x, p.y), p.dw, 3))
            << p.x << "," << p.y << " " << std::hex << picture.At(p.x, p.y);
    }
    EXPECT_TRUE(gltest::MatchesExpected("../social/guild_emblem_preview", picture, 24, 200));
}

} // namespace
