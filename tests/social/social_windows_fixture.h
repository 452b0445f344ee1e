// A field scene with the Friends and character lookup windows built, the shared text-entry box and the
// chat edit box in place, a recording socket, a fixed game clock, and builders of the server's friend
// list, inspect reply and lookup answer by offset.
#pragma once
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/game_clock.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "scenes/scenes_test_support.h"
#include "social/character_lookup_window.h"
#include "social/friends_window.h"
#include "social/hud_lock.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace socialtest {

constexpr uint16_t kOwnId = 0x0107;

// A zero-filled message of fixed size with its size and type already in the header. The setters
// chain, take offsets from the start of the message including the header, and never grow the
// buffer, so the size given at construction must cover each write.
class Message {
public:
    Message(uint16_t wType, size_t uSize) : m_v(uSize, 0) {
        // The header holds the size in 16 bits, so a larger uSize would be cut there while the
        // buffer keeps its full length.
        SetMsgU16(m_v.data(), 0, uint16_t(uSize));
        SetMsgType(m_v.data(), wType);
    }
    Message& I32(size_t uOffset, int32_t n) {
        SetMsgU32(m_v.data(), uOffset, uint32_t(n));
        return *this;
    }
    Message& I16(size_t uOffset, int16_t n) {
        SetMsgU16(m_v.data(), uOffset, uint16_t(n));
        return *this;
    }
    Message& U8(size_t uOffset, uint8_t by) {
        m_v[uOffset] = by;
        return *this;
    }
    // The text's bytes without a terminator (a text as long as its field fills it).
    Message& Text(size_t uOffset, const char* sz) {
        // A shorter text is ended by the zeros already in the buffer. A text longer than its field
        // runs into the next one, and the field length is not checked here.
        std::memcpy(m_v.data() + uOffset, sz, std::strlen(sz));
        return *this;
    }
    const uint8_t* Data() const { return m_v.data(); }
    // Writable access for handlers that take a mutable pointer, and for builders that change the
    // header afterwards.
    std::vector<uint8_t>& Bytes() { return m_v; }

private:
    std::vector<uint8_t> m_v;
};

// The name is not copied; it must live until FriendList has written it.
struct Friend {
    const char* szName;
    int32_t nChannel = 1;
    int16_t nLevel = 10;
    uint8_t byClass = 0;
};

// The count the list's entries give.
constexpr int32_t kCountOfEntries = INT32_MIN;

// Entries take 24 bytes each from offset 24: entry 2 starts at 72, with its channel at 88, level
// at 92 and class at 94. Passing nCount announces a number other than that of the entries, for
// example a count beyond what the list holds.
inline Message FriendList(const std::vector<Friend>& v, int32_t nOpen = 1, int32_t nOwnChannel = 1,
                          int32_t nCount = kCountOfEntries) {
    Message m(MSG_FriendList, sizeof(MsgFriendList));
    m.I32(12, nOpen).I32(16, nCount == kCountOfEntries ? int32_t(v.size()) : nCount).I32(20, nOwnChannel);
    // Entries past the thirtieth are not written, though the default count still includes them.
    for (size_t i = 0; i < v.size() && i < 30; ++i) {
        const size_t u = 24 + 24 * i;
        m.Text(u, v[i].szName).I32(u + 16, v[i].nChannel).I16(u + 20, v[i].nLevel).U8(u + 22, v[i].byClass);
    }
    return m;
}

// n friends named F00.., all online on channel 1.
inline std::vector<Friend> Friends(int n) {
    // Static so that the name pointers in the returned list stay valid after the call.
    static char aszNames[30][8];
    std::vector<Friend> v;
    for (int i = 0; i < n && i < 30; ++i) {
        std::snprintf(aszNames[i], sizeof(aszNames[i]), "F%02d", i);
        v.push_back(Friend{aszNames[i]});
    }
    return v;
}

// One item for InspectReply; nSlot picks the 8-byte record it is written to.
struct WornItem {
    int32_t nSlot;
    int16_t nCode;
    int32_t nRefine = 0; // refine effect value
};

// A uSize below kInspectReplySize gives a message with only its header filled, for trying a reply
// that is too short. The fields have to be skipped then, since they could lie beyond the buffer.
inline Message InspectReply(const char* szName, int32_t nStage = 1, int32_t nLevel = 50,
                            const std::vector<WornItem>& vItems = {}, size_t uSize = kInspectReplySize) {
    Message m(MSG_InspectPlayer, uSize);
    if (uSize >= kInspectReplySize) {
        m.Text(12, szName).I32(28, nStage).I32(32, nLevel).Text(36, "Lanterns").I32(64, 1200).I32(68, 7).I32(72, 900);
        for (const WornItem& w : vItems) {
            // Slot 3 starts 24 bytes after kInspectSlotsOffset: its code is at +24 and its effect
            // pair at +26 and +27.
            const size_t u = kInspectSlotsOffset + 8 * size_t(w.nSlot);
            m.I16(u, w.nCode);
            // Without a refine value the pair stays zero. The value is stored as one byte, so it
            // should lie within 0 to 255.
            if (w.nRefine != 0) {
                m.U8(u + 2, 43).U8(u + 3, uint8_t(w.nRefine));
            }
        }
    }
    return m;
}

// Name, status and flags come from the caller; the other values are fixed and differ from one
// another, so a window that mixes up two fields shows it.
inline Message LookupAnswer(const char* szName, uint32_t dwFlags, int32_t nStatus = 1) {
    Message m(MSG_CharacterLookup, kCharacterLookupSize);
    m.Text(12, szName).I32(28, nStatus).I32(32, int32_t(dwFlags)).I32(40, 2).I32(44, 31337).I32(52, 3).I32(56, 5);
    return m;
}

// Base for tests of the social windows. SetUp enters the field scene, places the controls, binds
// the chat box and only then builds the two windows; TearDown leaves the scene before it resets
// the windows' global states.
class SocialWindowTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m_pManager->m_nOwnClientId = kOwnId;
        std::strcpy(m_pManager->m_OwnCharacter.m_szName, "Me");
        m_uSavedTime = g_nGameTime;
        m_pSavedTimer = g_pTimerManager;
        // Both globals are saved above before being replaced, and TearDown puts them back, so
        // tests outside this fixture keep their own clock.
        g_pTimerManager = nullptr;
        g_nGameTime = 100000;
        // The scene's ownership goes to Enter; m_pField only points at it and must not be used
        // after LeaveScene.
        m_pField = &Enter(std::make_unique<KXFieldScene>());
        SControlContainer* pControls = m_pField->m_pControlContainer.get();
        for (int32_t nId : {65885, 574, 90113}) {
            auto* p = new SPanel(-2, 0, 0, 10, 10, 0xFF000000, 4);
            p->SetControlId(nId);
            // 90113 alone starts visible, the other two hidden, so a test can tell when a window
            // shows them.
            p->SetVisible(nId == 90113 ? 1 : 0);
            pControls->AddControl(p);
        }
        m_pPrompt = new SText(-2, "", 0xFFFFFFFF, 0, 0, 100, 16, 0, 0x77777777, 1, 0);
        m_pPrompt->SetControlId(65888);
        pControls->AddControl(m_pPrompt);
        m_pEdit = new SEditableText(-2, "", 20, 0, 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 1, 0);
        m_pEdit->SetControlId(65889);
        pControls->AddControl(m_pEdit);
        // Gets no control id here; it is reached through the field's m_pChatEditBox.
        m_pChat = new SEditableText(-2, "", 60, 0, 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 1, 0);
        pControls->AddControl(m_pChat);
        m_pField->m_pChatEditBox = m_pChat;
        m_pField->BuildFriendsWindow();
        m_pField->BuildCharacterLookupWindow();
    }
    void TearDown() override {
        // Comes first because the scene's controls are still bound to the state objects that are
        // reset below.
        LeaveScene();
        g_FriendsWindowState = FriendsWindowState{};
        g_CharacterLookupWindowState = CharacterLookupWindowState{};
        ResetHudLockState();
        g_pTimerManager = m_pSavedTimer;
        g_nGameTime = m_uSavedTime;
        SceneTest::TearDown();
    }
    // Messages of the wanted type in the order Sent() gives them; the others are left out of the
    // result.
    std::vector<std::vector<uint8_t>> SentOf(uint16_t wType) {
        std::vector<std::vector<uint8_t>> vOut;
        for (std::vector<uint8_t>& v : Sent()) {
            if (GetMsgType(v.data()) == wType) {
                vOut.push_back(std::move(v));
            }
        }
        return vOut;
    }
    // The lock window's controls as the field layout gives them, bound where the field scene binds them.
    void AddLockWindow() {
        SControlContainer* pControls = m_pField->m_pControlContainer.get();
        // Both helpers add straight to the scene's container, so the lock controls are siblings of
        // the lock window rather than its children, and hiding the window does not hide them
        // through a parent.
        auto Panel = [&](int32_t nId, int32_t nPicture) {
            auto* p = new SPanel(nPicture, 0, 0, 20, 20, 0xFFFFFFFF, 4);
            p->SetControlId(nId);
            pControls->AddControl(p);
            return p;
        };
        auto Text = [&](int32_t nId) {
            auto* p = new SText(-2, "", 0xFFFFFFFF, 0, 0, 100, 16, 0, 0x77777777, 1, 0);
            p->SetControlId(nId);
            pControls->AddControl(p);
            return p;
        };
        m_pLockWindow = Panel(kHudLockWindowId, -2);
        m_pLockWindow->SetVisible(0);
        m_pField->m_pHudLockPanel = m_pLockWindow;
        // The slots are fixed: 0 the button, 1 the code box, 2 to 4 the texts 78073, 78075 and
        // 78076.
        m_pField->m_apHudLockControls[0] = Panel(kHudLockButtonId, kHudLockOpenPicture);
        m_pLockCode = new SEditableText(-2, "", 16, 0, 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 1, 0);
        m_pLockCode->SetControlId(kHudLockCodeBoxId);
        pControls->AddControl(m_pLockCode);
        m_pField->m_apHudLockControls[1] = m_pLockCode;
        m_pField->m_apHudLockControls[2] = Text(78073);
        m_pField->m_apHudLockControls[3] = Text(78075);
        m_pField->m_apHudLockControls[4] = Text(78076);
        for (int32_t i = 0; i < kHudLockFunctions; ++i) {
            m_pField->m_apHudLockPairFirst[i] = Panel(kHudLockFirstToggleId + i, kHudLockOpenPicture);
            // Caption 6 is the first window text.
            m_pField->m_apHudLockPairSecond[i] = i == 6 ? m_pField->m_apHudLockControls[2] : Text(78067 + i);
        }
    }
    SControl* Find(int32_t nId) { return m_pField->m_pControlContainer->FindControl(nId); }
    // A missing control counts as hidden, so a test that expects false should first make sure the
    // control exists.
    bool Visible(const SControl* p) const { return p != nullptr && p->IsVisible() != 0; }
    static std::string TextOf(SText* p) { return p != nullptr ? std::string(p->GetText()) : "<none>"; }
    static uint32_t ColourOf(SText* p) { return p != nullptr ? p->m_aLabels[0].m_dwTextColor : 0; }
    // Reads up to the first zero or to uBytes, whichever comes first, so a text that fills its
    // field without a terminator is read whole and nothing after it is.
    static std::string Field(const std::vector<uint8_t>& v, size_t uOffset, size_t uBytes) {
        return std::string(reinterpret_cast<const char*>(v.data() + uOffset),
                           strnlen(reinterpret_cast<const char*>(v.data() + uOffset), uBytes));
    }

    KXFieldScene* m_pField = nullptr;
    SText* m_pPrompt = nullptr;
    SEditableText* m_pEdit = nullptr;
    SEditableText* m_pChat = nullptr;
    // Null until a test calls AddLockWindow, as is m_pLockCode.
    SPanel* m_pLockWindow = nullptr;
    SEditableText* m_pLockCode = nullptr;

private:
    // The values TearDown restores.
    uint32_t m_uSavedTime = 0;
    TimerManager* m_pSavedTimer = nullptr;
};

} // namespace socialtest
