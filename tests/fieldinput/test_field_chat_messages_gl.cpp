// The chat list with one line per channel drawn by the GL back end (Mesa, offscreen): plain, whisper, the
// answered whisper, party, guild, alliance and kingdom lines from 820 messages, each row in its channel's
// colour over the list's dark fill; only the chat list is drawn.
#include <memory>
#include <vector>

#include "core/msg_header.h"
#include "field/field_gl_support.h"
#include "field/field_scene.h"
#include "fieldinput/field_chat_messages.h"
#include "ui/s_list_box.h"
#include "ui/s_list_box_rows.h"
#include "ui/s_panel.h"

namespace {

using fieldtest::FieldGlTest;

constexpr int kWidth = 320;
constexpr int kHeight = 160;
constexpr uint32_t kBackground = 0xFF101820;

std::vector<uint8_t> Command(const char* szName, const char* szText, int16_t nKind) {
    std::vector<uint8_t> v(288, 0);
    SetMsgU16(v.data(), 0, 288);
    SetMsgType(v.data(), 820);
    SetMsgId(v.data(), 900);
    std::memcpy(v.data() + chatmsg::kCommandName, szName, std::strlen(szName));
    std::memcpy(v.data() + chatmsg::kCommandText, szText, std::strlen(szText));
    std::memcpy(v.data() + chatmsg::kCommandKind, &nKind, 2);
    return v;
}

struct Line {
    const char* szText;
    int16_t nKind;
    uint32_t dwColour;
};

const Line kLines[] = {
    {"plain words", 0, 0xFFFFFF00},    {"-a whisper", 0, 0xFFAAFFFF},    {"--answered", 0, 0xFF00FFFF},
    {"=party words", 0, 0xFFFF99FF},   {"@guild words", 0, 0xFF00AAFF},  {"@@alliance", 0, 0xF0F60AFF},
    {"kingdom words", 7, 0xFF00FFFF},
};

class ChatListGl : public FieldGlTest {
protected:
    void TearDown() override {
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        FieldGlTest::TearDown();
    }
    std::unique_ptr<KXFieldScene> m_pScene;
};

// The pixels of a row band within a tolerance of a colour, in each of red, green and blue.
int CountNear(const gltest::Picture& p, uint32_t uTop, uint32_t uBottom, uint32_t dwColour, int nTolerance) {
    int n = 0;
    for (uint32_t y = uTop; y < uBottom && y < p.uHeight; ++y) {
        for (uint32_t x = 0; x < p.uWidth; ++x) {
            const uint32_t c = p.At(x, y);
            bool bNear = true;
            for (int nShift : {0, 8, 16}) {
                const int d = int(c >> nShift & 0xFF) - int(dwColour >> nShift & 0xFF);
                bNear = bNear && d <= nTolerance && d >= -nTolerance;
            }
            n += bNear ? 1 : 0;
        }
    }
    return n;
}

// A text colour's alpha laid over the list's black fill.
uint32_t OverBlack(uint32_t dwColour) {
    const uint32_t a = dwColour >> 24;
    uint32_t dwOut = 0xFF000000;
    for (int nShift : {0, 8, 16}) {
        dwOut |= ((dwColour >> nShift & 0xFF) * a / 255) << nShift;
    }
    return dwOut;
}

TEST_F(ChatListGl, EveryChannelInItsColour) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    m_pScene = std::make_unique<KXFieldScene>();
    g_pCurrentScene = m_pScene.get();
    auto* pChat = new SListBox(-1, 50, 8, 4, 4, 300, 150, 0xC0000000, 4, 0, 0, 0);
    pChat->SetControlId(65667);
    m_pScene->m_pControlContainer->AddControl(pChat);
    m_pScene->m_pChatList = pChat;
    // A party of two, so that '=' lines are party lines.
    m_pScene->m_pPartyList = new SListBox(-1, 10, 5, 0, 0, 100, 40, 0xffffffff, 2, 0, 0, 0);
    m_pScene->m_pPartyList->SetControlId(475138);
    m_pScene->m_pControlContainer->AddControl(m_pScene->m_pPartyList);
    for (int32_t nId : {5, 6}) {
        m_pScene->m_pPartyList->AddItem(new SListBoxPartyItem("m", 0xffffffff, 0, 0, 114, 20, nId, 0, 0, 0, 0));
    }
    for (const Line& r : kLines) {
        ASSERT_EQ(m_pScene->OnReceiveChatCommand(Command("Talker", r.szText, r.nKind).data()), 1);
    }
    ASSERT_EQ(pChat->GetItemCount(), int32_t(std::size(kLines)));

    SPanel background(-1, 0, 0, kWidth, kHeight, kBackground, 4);
    gltest::Picture picture;
    ASSERT_TRUE(DrawFrame({{&background, 0, 0}, {pChat, 0, 0}}, picture)) << Log();
    ASSERT_EQ(picture.uWidth, uint32_t(kWidth));
    // Outside the list the background itself.
    EXPECT_TRUE(Near(picture.At(316, 2), kBackground, 2)) << std::hex << picture.At(316, 2);
    // Each row band (the list's height over its visible rows) holds text in its own channel's colour, and
    // no other band holds much of a colour that only one channel uses.
    const float fRow = pChat->m_fHeight / float(pChat->m_nVisibleRows);
    for (size_t i = 0; i < std::size(kLines); ++i) {
        const auto uTop = uint32_t(pChat->m_fY + fRow * float(i));
        const auto uBottom = uint32_t(pChat->m_fY + fRow * float(i + 1));
        EXPECT_GT(CountNear(picture, uTop, uBottom, OverBlack(kLines[i].dwColour), 40), 12) << "row " << i;
    }
    const auto uGuildTop = uint32_t(pChat->m_fY + fRow * 5);
    EXPECT_LT(CountNear(picture, 0, uGuildTop, OverBlack(0xF0F60AFF), 40), 3) << "the alliance colour above its row";
    EXPECT_TRUE(gltest::MatchesExpected("../fieldinput/chat_channel_lines", picture, 24, 120));
}

} // namespace
