// The chat link tests' fixture: the scene fixture's field scene made current with its chat input (limit
// 255) focused, a message panel, two named items (501 "Long_Sword", 502 "Cap"), Alt up, the link state
// at its start and the links open; the clock is g_nGameTime.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "field/field_scene.h"
#include "fieldtools/chat_link_state.h"
#include "platform/win/keyboard.h"
#include "rules/item_defs.h"
#include "scenes/scenes_test_support.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_message_box.h"

namespace chatlinktest {

constexpr int16_t kSword = 501;
constexpr int16_t kCap = 502;

inline ItemSlot Item(int16_t nCode) {
    ItemSlot r{};
    r.m_nItemCode = nCode;
    return r;
}

// A MSG_ItemLinkReply; uSize other than 40 makes a wrong-sized one.
inline std::vector<uint8_t> Reply(int32_t nMode, int32_t nResult, int32_t nLinkId = 0, int16_t nCode = 0,
                                  int32_t nKind = 0, int32_t nValue = 0, size_t uSize = sizeof(ItemLinkReplyRecord)) {
    std::vector<uint8_t> v = scenetest::MakeMessage(MSG_ItemLinkReply, 0, uSize);
    v.resize(std::max(v.size(), sizeof(ItemLinkReplyRecord)));
    SetMsgU32(v.data(), 12, uint32_t(nMode));
    SetMsgU32(v.data(), 16, uint32_t(nResult));
    SetMsgU32(v.data(), 20, uint32_t(nLinkId));
    SetMsgU32(v.data(), 24, uint32_t(nKind));
    SetMsgU32(v.data(), 28, uint32_t(nValue));
    SetMsgU16(v.data(), 32, uint16_t(nCode));
    return v;
}

// What one sent MSG_ItemLinkRequest asks.
struct Request {
    int32_t nMode, nKind, nSlot, nLinkId;
    bool operator==(const Request&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Request& r) {
    return os << "{" << r.nMode << ", " << r.nKind << ", " << r.nSlot << ", " << r.nLinkId << "}";
}

class ChatLinkTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m_pField = &Enter(std::make_unique<KXFieldScene>());
        m_pInput = new SEditableText(-1, "", 255, 0, 0xFFFFFFFF, 0, 0, 240, 16, 0, 0, 0, 0);
        m_pInput->m_nControlId = 65671;
        m_pField->m_pControlContainer->AddControl(m_pInput);
        m_pField->m_pChatEditBox = m_pInput;
        m_pField->m_pControlContainer->SetFocus(m_pInput);
        m_pNotice = new SMessagePanel("", 0.0f, 0.0f, 200.0f, 30.0f, 0);
        m_pField->m_pControlContainer->AddControl(m_pNotice);
        m_pSavedPanel = m_pField->m_pMessagePanel;
        m_pField->m_pMessagePanel = m_pNotice;
        std::memcpy(m_aSavedDefs, &g_aItemDefs[kSword], sizeof(m_aSavedDefs));
        std::strcpy(g_aItemDefs[kSword].m_szName, "Long_Sword");
        std::strcpy(g_aItemDefs[kCap].m_szName, "Cap");
        m_pManager->m_nOwnClientId = 0x1234;
        plat::ResetKeyState();
        ResetChatLinkState();
        g_nGameTime = 100000;
        Handle(Reply(0, 1));
        Sent();
    }
    void TearDown() override {
        ResetChatLinkState();
        plat::ResetKeyState();
        std::memcpy(&g_aItemDefs[kSword], m_aSavedDefs, sizeof(m_aSavedDefs));
        m_pField->m_pMessagePanel = m_pSavedPanel;
        m_pField->m_pChatEditBox = nullptr;
        SceneTest::TearDown();
    }

    // The reply through the field scene's dispatcher; its answer.
    int32_t Handle(std::vector<uint8_t> v) { return m_pField->OnPacketEvent(0, v.data()); }
    // A created link: the create answer, which caches the snapshot and puts the label in.
    void Created(int32_t nLinkId, int16_t nCode) { Handle(Reply(1, 1, nLinkId, nCode)); }

    // The link requests sent since the last call (any other message fails the test).
    std::vector<Request> Requests() {
        std::vector<Request> v;
        for (const std::vector<uint8_t>& m : Sent()) {
            EXPECT_EQ(GetMsgType(m.data()), MSG_ItemLinkRequest);
            EXPECT_EQ(m.size(), sizeof(ItemLinkRequestRecord));
            if (m.size() == sizeof(ItemLinkRequestRecord)) {
                EXPECT_EQ(GetMsgId(m.data()), uint16_t(m_pManager->m_nOwnClientId));
                v.push_back({int32_t(GetMsgU32(m.data(), 12)), int32_t(GetMsgU32(m.data(), 16)),
                             int32_t(GetMsgU32(m.data(), 20)), int32_t(GetMsgU32(m.data(), 24))});
            }
        }
        return v;
    }
    void SetInput(const char* szText, int32_t nCaret) {
        std::snprintf(m_pInput->m_szInput, sizeof(m_pInput->m_szInput), "%s", szText);
        m_pInput->m_nCaret = nCaret;
    }
    std::string Input() const { return m_pInput->m_szInput; }
    std::string Notice() const { return m_pNotice->m_pTextLine != nullptr ? m_pNotice->m_pTextLine->GetText() : ""; }
    void ClearNotice() { m_pNotice->ShowMessage("", 0); }
    static const ChatLinkState& State() { return GetChatLinkState(); }

    KXFieldScene* m_pField = nullptr;
    SEditableText* m_pInput = nullptr;
    SMessagePanel* m_pNotice = nullptr;
    SMessagePanel* m_pSavedPanel = nullptr;
    ItemDef m_aSavedDefs[2];
};

inline std::string Code(int32_t nLinkId, int32_t nItemCode) {
    char ac[kChatLinkCodeBytes];
    WriteChatLinkCode(ac, nLinkId, nItemCode);
    return std::string(ac, sizeof(ac));
}

} // namespace chatlinktest
