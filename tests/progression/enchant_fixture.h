// The enchant window tests' fixture: a field scene with the enchant window built, an inventory window and the
// four bag page grids, the game clock held, an item name, and helpers that feed the sample 4057 / 4061
// through the field dispatcher and read back the 4060 requests sent.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/core_services.h"
#include "field/field_scene.h"
#include "progression/enchant_state.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "sampledata/sample_enchant.h"
#include "scenes/scenes_test_support.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_flat_window.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "world/kx_font2.h"

namespace enchanttest {

using Bytes = std::vector<uint8_t>;

// Drives the enchant window without a server or a real clock. SetUp builds the scene, the
// inventory and the window in that order, and a test then delivers messages, presses controls by
// id and steps frames. Answers come back two ways: from the controls' text, colour and visibility,
// and from the outgoing messages decoded into Request values. The clock, the item table and the
// enchant state are globals, so tests in one process share them.
constexpr int32_t kInventoryId = 589832;
constexpr int32_t kWeapon = 1203;

using Outcome = sampledata::SampleEnchantEntry;
using Info = sampledata::SampleEnchantInfo;
using Outcome4061 = sampledata::SampleEnchantOutcome;

inline Bytes BuildInfo(const Info& r) {
    return sampledata::BuildEnchantInfoMessage(r);
}
inline Bytes BuildOutcome(const Outcome4061& r) {
    return sampledata::BuildEnchantOutcomeMessage(r);
}

// One decoded 28 byte request: four 32-bit words at offsets 12, 16, 20 and 24, and the 16-bit id
// from offset 6 of the header.
struct Request {
    int32_t nKind;
    int32_t nInteraction;
    int32_t nSlot;
    int32_t nItem;
    uint16_t wId;
};

class EnchantTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m_pManager->m_nOwnClientId = 0x0107;
        g_pTimerManager = nullptr;
        g_nGameTime = 100000;
        ItemDef& r = GetItemDef(kWeapon);
        // Saves the whole name array, including bytes after the terminator, so the memcpy in
        // TearDown restores it exactly.
        m_strSavedName.assign(r.m_szName, sizeof(r.m_szName));
        std::memset(r.m_szName, 0, sizeof(r.m_szName));
        // The array was zeroed and the copy stops one byte short, so the name stays terminated.
        std::strncpy(r.m_szName, "Test Sword", sizeof(r.m_szName) - 1);
        m_pField = &Enter(std::make_unique<KXFieldScene>());
        m_pInventory = new SFlatWindow(600, 100, 200, 400, 30, 0xff000000);
        m_pInventory->SetControlId(kInventoryId);
        m_pField->m_pControlContainer->AddControl(m_pInventory);
        for (int32_t i = 0; i < 4; ++i) {
            m_apBag[i] = new SGridControl(-1, 6, 5, 0, 0, 175, 210, 0);
            // The four pages take consecutive ids, so page 2 is kEnchantFirstBagGrid + 2.
            m_apBag[i]->SetControlId(kEnchantFirstBagGrid + i);
            m_pInventory->AddChild(m_apBag[i]);
        }
        m_pField->BuildEnchantWindow();
        // Discards whatever was sent during setup, so the first Requests call sees only the test's
        // own traffic.
        Sent();
    }
    void TearDown() override {
        LeaveScene();
        ResetEnchantWindow();
        std::memcpy(GetItemDef(kWeapon).m_szName, m_strSavedName.data(), m_strSavedName.size());
        SceneTest::TearDown();
    }

    int Deliver(const Bytes& v) {
        Bytes copy = v;
        return m_pField->OnPacketEvent(0, copy.data());
    }
    // Reading empties the sent list, so messages of other types are dropped here too and a second
    // call returns only newer requests.
    std::vector<Request> Requests() {
        std::vector<Request> vOut;
        for (const std::vector<uint8_t>& v : Sent()) {
            if (GetMsgType(v.data()) != MSG_EnchantRequest) {
                continue;
            }
            EXPECT_EQ(v.size(), 28u);
            vOut.push_back(Request{int32_t(GetMsgU32(v.data(), 12)), int32_t(GetMsgU32(v.data(), 16)),
                                   int32_t(GetMsgU32(v.data(), 20)), int32_t(GetMsgU32(v.data(), 24)),
                                   GetMsgU16(v.data(), 6)});
        }
        return vOut;
    }
    // Puts an item on a bag page grid at a cell.
    void PutInBag(int32_t nPage, int32_t nColumn, int32_t nRow, int16_t nCode) {
        ItemSlot slot{};
        slot.m_nItemCode = nCode;
        m_apBag[nPage]->AddItem(&slot, nColumn, nRow);
    }
    void Press(int32_t nId) { m_pField->OnEnchantControl(nId); }
    // Moves the clock before updating, so the window sees the new time: Frame(500) right after
    // SetUp updates at 100500, and Frame(0) updates without time passing.
    void Frame(uint32_t uAdvance) {
        g_nGameTime += uAdvance;
        m_pField->UpdateEnchantWindow(g_nGameTime);
    }

    // A missing control and a control without text both read as "".
    static std::string TextOf(SText* p) { return p != nullptr && p->GetText() != nullptr ? p->GetText() : ""; }
    // Labels are compared with the dimmed colour, so tests pass the undimmed one and the check
    // holds at the current brightness.
    static bool HasColour(SText* p, uint32_t dwColour) {
        return p != nullptr && p->m_aLabels[0].m_dwTextColor == DimLabelColor(dwColour, g_nBrightness);
    }
    static bool Shown(SControl* p) { return p != nullptr && p->IsVisible() != 0; }
    static bool Enabled(SControl* p) { return p != nullptr && p->m_bEnabled != 0; }
    static EnchantState& S() { return GetEnchantState(); }

    KXFieldScene* m_pField = nullptr;
    SFlatWindow* m_pInventory = nullptr;
    SGridControl* m_apBag[4] = {};

private:
    std::string m_strSavedName;
};

} // namespace enchanttest
