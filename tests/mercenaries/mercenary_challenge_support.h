// The fixture of the challenge tests: a field scene with the companion window built, a fake game clock,
// the sent mercenary actions, challenge updates and list replies made here, and the page read back as the
// list of controls it placed.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "field/field_scene.h"
#include "mercenaries/mercenary_challenge.h"
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_seams.h"
#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window.h"
#include "mercenaries/mercenary_window_seams.h"
#include "scenes/scenes_test_support.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace challengetest {

// The three values of a sent action that the tests compare. The defaulted equality lets them
// compare whole vectors.
struct SentAction {
    int32_t nAction;
    int32_t nValue;
    int32_t nValue2;
    bool operator==(const SentAction&) const = default;
};

// GoogleTest finds this operator through the namespace and prints the values in failure messages
// instead of raw bytes.
inline std::ostream& operator<<(std::ostream& os, const SentAction& a) {
    return os << "{" << a.nAction << ", " << a.nValue << ", " << a.nValue2 << "}";
}

// One control the page placed: a label (kind 'L'), an action button ('B') or a click area ('C').
struct Placed {
    // The fields a kind does not use hold fixed values, so that whole lists can be compared: a
    // label has command 0 and counts as enabled, a button has colour 0, a click area has no text.
    char cKind;
    std::string strText;
    uint32_t dwColour;
    int32_t nCommand;
    int32_t nValue;
    bool bEnabled;
    bool operator==(const Placed&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Placed& p) {
    // The colour is printed in hex. std::hex stays in force on the stream, so std::dec must follow
    // before the command numbers.
    return os << p.cKind << "{\"" << p.strText << "\", " << std::hex << p.dwColour << std::dec << ", " << p.nCommand
              << ", " << p.nValue << ", " << p.bEnabled << "}";
}

// An update with a valid header, the size at offset 0 and the type at offset 2. The fields not set
// here are zero; a test fills in what it needs before Receive().
inline MSG_MercenaryUpdate4090Record Update(int32_t nKind, int32_t nLevel = 1) {
    MSG_MercenaryUpdate4090Record r{};
    SetMsgU16(r.m_abyHeader, 0, kMercenaryUpdate4090Bytes);
    SetMsgU16(r.m_abyHeader, 2, MSG_MercenaryUpdate4090);
    r.m_nSubCode = 1;
    r.m_nKind = nKind;
    r.m_nLevel = nLevel;
    return r;
}

class ChallengeTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m_pManager->m_nOwnClientId = 0x0107;
        m_uSavedTime = g_nGameTime;
        // A fixed start makes times predictable: after Frame(500) the clock reads 100500.
        // TearDown() restores the saved value.
        g_nGameTime = 100000;
        m_pField = &Enter(std::make_unique<KXFieldScene>());
        m_pField->BuildMercenaryWindow();
        // The result is dropped on purpose, so that messages sent while the scene and window were
        // built do not appear in a test's first Actions().
        Sent();
    }
    void TearDown() override {
        // The scene goes first, then the global kit, stores and flags it used, so that the next
        // test builds its window from nothing.
        LeaveScene();
        ResetMercenaryKit();
        g_MercenaryWindowControls.Reset();
        ResetMercenaryStores();
        ResetMercenaryChallenge();
        g_bMercenaryWindowBuilt = false;
        g_nGameTime = m_uSavedTime;
        SceneTest::TearDown();
    }

    std::vector<SentAction> Actions() {
        std::vector<SentAction> vOut;
        for (const std::vector<uint8_t>& v : Sent()) {
            // Other messages are skipped, and so is an action of the wrong size, which keeps the
            // copy below within the buffer.
            if (GetMsgType(v.data()) != MSG_MercenaryAction || v.size() != sizeof(MSG_MercenaryActionRecord)) {
                continue;
            }
            MSG_MercenaryActionRecord r;
            // Copied rather than cast, because the bytes need not be aligned for the record.
            std::memcpy(&r, v.data(), sizeof(r));
            vOut.push_back({r.m_nAction, r.m_nValue, r.m_nValue2});
        }
        return vOut;
    }

    // Mercenaries 0, 1, 2 and 4 hired (level 10 + m), 100 coins, nothing out.
    static MercenaryListMessage State() {
        MercenaryListMessage m{};
        m.m_header.m_wType = MSG_MercenaryList;
        m.m_header.m_wSize = kMercenaryListBytes;
        m.m_dwServerSeconds = 5000;
        m.m_block.m_nCoins = 100;
        for (int32_t i : {0, 1, 2, 4}) {
            // The levels are 10, 11, 12 and 14. Entry 3 stays zero, which leaves a gap in the list
            // for the tests.
            m.m_block.m_aEntries[i] = MercenaryEntry{1, 0, uint16_t(10 + i), {}, 0, 0, 0};
        }
        return m;
    }
    // The window shown on the Challenge page with the challenge open; nothing sent yet.
    void Open(const MercenaryListMessage& m = State()) {
        m_pField->OnReceiveMercenaryFlags(kMercenaryFlagMercenaryPart);
        std::vector<uint8_t> v = scenetest::MakeMessage(MSG_MercenaryUpdate4088, 0, kMercenaryUpdate4088Bytes);
        SetMsgU32(v.data(), 20, kMercenaryOptionChallenge);
        SetMsgU32(v.data(), 100, 3);
        for (int i = 0; i < 3; ++i) {
            // Writes 15, 20 and 25 at offsets 88, 92 and 96, matching the count of 3 at offset
            // 100.
            SetMsgU32(v.data(), 88 + 4 * size_t(i), uint32_t(15 + 5 * i));
        }
        SetMsgU32(v.data(), 136, 50);
        m_pField->OnReceiveMercenaryUpdate4088(v.data());
        Keep(m);
        GetMercenaryWindowPanel()->SetVisible(1);
        g_MercenaryWindow.m_nPage = 7;
        ResetChallengeRequestsForTab();
    }
    // Writes the state directly instead of going through the receive path. The receipt time comes
    // from the game clock, so set the clock before calling this.
    static void Keep(const MercenaryListMessage& m) {
        g_MercenaryState.m_Message = m;
        g_MercenaryState.m_bReceived = true;
        g_MercenaryState.m_dwReceiptMs = GetGameClockMs();
    }
    void Frame(uint32_t uMs) {
        // The clock moves before the update, so the window is updated with the new time.
        g_nGameTime += uMs;
        m_pField->UpdateMercenaryWindow(g_nGameTime);
    }
    void Receive(const MSG_MercenaryUpdate4090Record& r) {
        m_pField->OnReceiveMercenaryUpdate4090(reinterpret_cast<const uint8_t*>(&r));
    }
    // A MSG_MercenaryList reply with the code and detail, offered to the challenge as the reply notice does.
    static bool Reply(int32_t nCode, int32_t nDetail = 0) {
        // The codes go into a copy, so the kept message does not change here. The result is what
        // the challenge's handler returned for the reply.
        MercenaryListMessage m = g_MercenaryState.m_Message;
        m.m_nResultCode = nCode;
        m.m_nResultDetail = nDetail;
        return OnChallengeReply(reinterpret_cast<const uint8_t*>(&m));
    }
    // Runs the command directly, without a click on a control, and with a second value of 0.
    void Command(int32_t nKind, int32_t nValue) { RunMercenaryCommand(*m_pField, MercenaryCommand{nKind, nValue, 0}); }
    SControl* Control(int32_t nId) { return m_pField->m_pControlContainer->FindControl(nId); }

    // What the page placed, in order: labels, then buttons, then click areas.
    static std::vector<Placed> DrawPage() {
        // Starts the frame before drawing, so that the used counts read below belong to this page.
        BeginMercenaryUiFrame();
        DrawMercenaryChallengePage();
        std::vector<Placed> v;
        const MercenaryKit& k = g_MercenaryKit;
        // The kit's arrays are read up to their used counts, since controls beyond them are not
        // part of this page. A label's colour is that of its first line.
        for (int i = 0; i < k.m_nLabelsUsed; ++i) {
            v.push_back({'L', k.m_apLabels[i]->GetText(), k.m_apLabels[i]->m_aLabels[0].m_dwTextColor, 0, 0, true});
        }
        for (int i = 0; i < k.m_nButtonsUsed; ++i) {
            const MercenaryCommand& c = k.m_aButtonCommands[i];
            v.push_back({'B', k.m_apButtons[i]->m_pCaption->GetText(), 0, c.m_nKind, c.m_nValue,
                         k.m_apButtons[i]->m_bEnabled != 0});
        }
        for (int i = 0; i < k.m_nClickAreasUsed; ++i) {
            const MercenaryCommand& c = k.m_aClickAreaCommands[i];
            v.push_back({'C', "", 0, c.m_nKind, c.m_nValue, true});
        }
        return v;
    }
    // Keeps the order of placement, so a test can compare one kind by position.
    static std::vector<Placed> Only(const std::vector<Placed>& v, char cKind) {
        std::vector<Placed> vOut;
        for (const Placed& p : v) {
            if (p.cKind == cKind) {
                vOut.push_back(p);
            }
        }
        return vOut;
    }

    // Not owned: SetUp() hands the scene over as a unique_ptr and keeps this pointer to it. Do not
    // use it after LeaveScene().
    KXFieldScene* m_pField = nullptr;
    uint32_t m_uSavedTime = 0;
};

} // namespace challengetest
