// The chat window drawn by the GL back end (Mesa, offscreen) after lines were typed and received: the own
// plain line, a '-' and a party line, a whisper with its echo kept in the input, then the server's echo of
// the plain line and the friend's answer, each row in its channel's colour over the list's dark fill.
#include <cstring>
#include <memory>
#include <vector>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/msg_header.h"
#include "field/field_gl_support.h"
#include "field/field_scene.h"
#include "fieldinput/field_chat_line.h"
#include "fieldinput/field_chat_messages.h"
#include "ui/s_editable_text.h"
#include "ui/s_list_box.h"
#include "ui/s_list_box_rows.h"
#include "ui/s_panel.h"

namespace {

using fieldtest::FieldGlTest;

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr uint32_t kBackground = 0xFF101820;

std::vector<uint8_t> Command(const char* szName, const char* szText) {
    std::vector<uint8_t> v(288, 0);
    SetMsgU16(v.data(), 0, 288);
    SetMsgType(v.data(), 820);
    SetMsgId(v.data(), 900);
    std::memcpy(v.data() + chatmsg::kCommandName, szName, std::strlen(szName));
    std::memcpy(v.data() + chatmsg::kCommandText, szText, std::strlen(szText));
    return v;
}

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

class ChatLineGl : public FieldGlTest {
protected:
    void TearDown() override {
        if (m_pScene != nullptr) {
            m_pScene->m_pMyHuman = nullptr;
        }
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        FieldGlTest::TearDown();
    }
    std::unique_ptr<KXFieldScene> m_pScene;
};

TEST_F(ChatLineGl, TypedAndReceivedLinesInTheirChannelColours) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    m_pScene = std::make_unique<KXFieldScene>();
    g_pCurrentScene = m_pScene.get();
    auto* pOwn = new KXHuman(m_pScene.get());
    std::strcpy(pOwn->m_szName, "Hero");
    m_pScene->m_pObjectGroup->AddChild(pOwn);
    m_pScene->m_pMyHuman = pOwn;
    auto* pChat = new SListBox(-1, 50, 8, 4, 4, 300, 150, 0xC0000000, 4, 0, 0, 0);
    pChat->SetControlId(chatline::kChatListId);
    m_pScene->m_pControlContainer->AddControl(pChat);
    m_pScene->m_pChatList = pChat;
    auto* pInput = new SEditableText(-1, "", 120, 0, 0xFFFFFFFF, 4, 176, 300, 16, 1, 0xC0000000, 0, 0);
    pInput->SetControlId(chatline::kChatInputId);
    m_pScene->m_pControlContainer->AddControl(pInput);
    m_pScene->m_pPartyList = new SListBox(-1, 10, 5, 0, 0, 100, 40, 0xffffffff, 2, 0, 0, 0);
    m_pScene->m_pPartyList->SetControlId(475138);
    m_pScene->m_pControlContainer->AddControl(m_pScene->m_pPartyList);
    m_pScene->m_pPartyList->AddItem(new SListBoxPartyItem("m", 0xffffffff, 0, 0, 114, 20, 5, 0, 0, 0, 0));

    struct Typed {
        const char* szText;
        int32_t nResult;
    };
    for (const Typed& r :
         {Typed{"hello there", 0}, Typed{"-near you", 0}, Typed{"=team up", 0}, Typed{"/Friend are you there", 0}}) {
        g_nGameTime += 5000;
        pInput->SetInputText(r.szText);
        int32_t nResult = -1;
        ASSERT_TRUE(m_pScene->OnChatControl(chatline::kChatInputId, chatline::kInputEnter, &nResult));
        EXPECT_EQ(nResult, r.nResult) << r.szText;
    }
    ASSERT_EQ(m_pScene->OnReceiveChatCommand(Command("Echo", "hello there").data()), 1);
    ASSERT_EQ(m_pScene->OnReceiveChatCommand(Command("Friend", "-I hear you").data()), 1);
    ASSERT_EQ(pChat->GetItemCount(), 6);

    SPanel background(-1, 0, 0, kWidth, kHeight, kBackground, 4);
    gltest::Picture picture;
    ASSERT_TRUE(DrawFrame({{&background, 0, 0}, {pChat, 0, 0}, {pInput, 0, 0}}, picture)) << Log();
    ASSERT_EQ(picture.uWidth, uint32_t(kWidth));
    // Between the list and the input, and right of both, the background itself.
    EXPECT_TRUE(Near(picture.At(316, 2), kBackground, 2)) << std::hex << picture.At(316, 2);
    EXPECT_TRUE(Near(picture.At(150, 166), kBackground, 2)) << std::hex << picture.At(150, 166);
    // The rows in order: own plain (pink), '-' (pale cyan), party (pink-violet), the whisper's echo and
    // Echo's line (yellow), Friend's answer (pale cyan).
    const uint32_t adwRows[] = {0xFFFFAAAA, 0xFFAAFFFF, 0xFFFF99FF, 0xFFFFFF00, 0xFFFFFF00, 0xFFAAFFFF};
    const float fRow = pChat->m_fHeight / float(pChat->m_nVisibleRows);
    for (size_t i = 0; i < std::size(adwRows); ++i) {
        const auto uTop = uint32_t(pChat->m_fY + fRow * float(i));
        const auto uBottom = uint32_t(pChat->m_fY + fRow * float(i + 1));
        EXPECT_GT(CountNear(picture, uTop, uBottom, adwRows[i], 40), 12) << "row " << i;
    }
    // No yellow above the whisper's row: the typed channel lines are not drawn in the slash colour.
    EXPECT_LT(CountNear(picture, 0, uint32_t(pChat->m_fY + fRow * 3), 0xFFFFFF00, 30), 3);
    // The input keeps the whisper's text, in white.
    EXPECT_GT(CountNear(picture, 176, 192, 0xFFFFFFFF, 30), 20);
    EXPECT_TRUE(gltest::MatchesExpected("../fieldinput/chat_line_typed_received", picture, 24, 120));
}

} // namespace
