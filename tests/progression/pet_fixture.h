// A field scene with the pet breeding window built, an own character whose mount slot and bag the test
// fills, a scripted game clock, a connected main socket whose sent messages the test reads, and the pet
// rule switches and item names put back after each test.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/game_clock.h"
#include "core/game_send.h"
#include "field/field_scene.h"
#include "progression/pet_breeding_window.h"
#include "progression/pet_rules.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/pet_bits.h"
#include "scenes/scenes_test_support.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_text.h"

namespace pettest {

// Packs pet data into item slots, builds the server's pet messages and drives the breeding window
// through the field scene. A test usually fills the mount slot or bag, opens the window,
// dispatches a state message, clicks an action and then compares the requests sent. Text lines and
// buttons come from pools that are looked up by content, so a pointer or index should be fetched
// again after a refresh. The clock moves only when a test advances it through this fixture. Rule
// switches, item names, the clock and the timer pointer are globals, saved in SetUp and put back
// in TearDown.
constexpr int32_t kOwnId = 0x0305;
constexpr int kEggBase = 2300;
constexpr int kYoungBase = 2330;
constexpr int kMountBase = 2360;

// PetBits of an adult mount or young pet.
struct MountSpec {
    int anCodes[5] = {13, 13, 13, 13, 13}; // 99 %
    int nLevel = 50;
    int nHp = 31;
    int nAwaken = 0;
    int nInherit = 0;
    int nEffect = 0;
};
// Packs the fields from bit 0 upwards: five 5-bit codes (bits 0-24), level (25-31), hp (32-36),
// awaken (37-38), inherit (39-41) and effect (42-47). That makes 48 bits, exactly the six bytes
// PetItem stores. Each value is masked to its width, so an oversized one wraps instead of spilling
// into its neighbour: level 130 is stored as 2.
inline uint64_t MountBits(const MountSpec& r) {
    uint64_t u = 0;
    for (int k = 0; k < 5; ++k) {
        u |= uint64_t(r.anCodes[k] & 31) << (5 * k);
    }
    u |= uint64_t(r.nLevel & 127) << 25;
    u |= uint64_t(r.nHp & 31) << 32;
    u |= uint64_t(r.nAwaken & 3) << 37;
    u |= uint64_t(r.nInherit & 7) << 39;
    u |= uint64_t(r.nEffect & 63) << 42;
    return u;
}
// The shifts bind tighter than the ors, so each field lands at its own offset: 0, 4, 8 and 15.
// EggBits(3, 10, 5, 2) is 3 + 160 + 1280 + 65536 = 0x105A3.
inline uint64_t EggBits(int nFed, int nNeeded, int nSteps, int nCatalysts) {
    return uint64_t(nFed & 15) | uint64_t(nNeeded & 15) << 4 | uint64_t(nSteps & 127) << 8 |
           uint64_t(nCatalysts & 7) << 15;
}
inline ItemSlot PetItem(int nCode, uint64_t uBits) {
    ItemSlot s{};
    s.m_nItemCode = int16_t(nCode);
    uint8_t* p = GetPetData(s);
    // Stores the low byte first, whatever the host's byte order: 0x105A3 becomes A3 05 01 00 00
    // 00. Bits from 48 up are dropped.
    for (int i = 0; i < 6; ++i) {
        p[i] = uint8_t(uBits >> (8 * i));
    }
    return s;
}

class PetWindowTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m_pManager->m_nOwnClientId = kOwnId;
        // The globals are saved before anything below overwrites them.
        m_uSavedTime = g_nGameTime;
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        g_nGameTime = 100000;
        g_nLastSendTime = 0;
        // The slot order here must match the restore in TearDown, as the four values are told
        // apart by index alone.
        m_anSavedRules[0] = g_bPetAptitudeRule;
        m_anSavedRules[1] = g_nPetAptitudeCoefficient;
        m_anSavedRules[2] = g_bPetBaseStatBoost;
        m_anSavedRules[3] = g_bPetRarityRule;
        g_bPetAptitudeRule = 1;
        g_nPetAptitudeCoefficient = 1000;
        g_bPetBaseStatBoost = 0;
        g_bPetRarityRule = 0;
        // Must run before the Name calls, or the test names would be saved as the originals.
        for (int nCode : kNamedItems) {
            m_vSavedNames.emplace_back(GetItemDef(nCode).m_szName);
        }
        Name(kPetEssenceItem, "Essence");
        Name(kPetHighEssenceItem, "Great essence");
        Name(kPetFeedItem, "Feed");
        Name(kPetCatalystItem, "Catalyst");
        Name(kPetAcceleratorItem, "Accelerator");
        Name(kPetBoosterItem, "Booster");
        m_pField = &Enter(std::make_unique<KXFieldScene>());
        m_pField->BuildPetBreedingWindow();
        // Empties the sent list so that setup traffic does not show up in a test's first Requests.
        Sent();
    }
    void TearDown() override {
        LeaveScene();
        // Saved name i belongs to kNamedItems[i], since SetUp filled the vector in the same order.
        for (size_t i = 0; i < std::size(kNamedItems); ++i) {
            std::snprintf(GetItemDef(kNamedItems[i]).m_szName, kItemNameSize, "%s", m_vSavedNames[i].c_str());
        }
        g_bPetAptitudeRule = m_anSavedRules[0];
        g_nPetAptitudeCoefficient = m_anSavedRules[1];
        g_bPetBaseStatBoost = m_anSavedRules[2];
        g_bPetRarityRule = m_anSavedRules[3];
        g_pTimerManager = m_pSavedTimer;
        g_nGameTime = m_uSavedTime;
        SceneTest::TearDown();
    }
    static void Name(int nCode, const char* sz) { std::snprintf(GetItemDef(nCode).m_szName, kItemNameSize, "%s", sz); }
    CharacterRecord& Own() { return m_pManager->m_OwnCharacter; }
    void Wear(const ItemSlot& r) { Own().m_aEquipment[14] = r; }
    // Replaces the whole slot. With an amount of 0 SetItemAmount is not called, so the slot keeps
    // its zeroed amount data.
    void Bag(int nSlot, int nCode, int nAmount = 0) {
        ItemSlot s{};
        s.m_nItemCode = int16_t(nCode);
        if (nAmount != 0) {
            SetItemAmount(s, nAmount);
        }
        Own().m_aInventory[nSlot] = s;
    }
    // Moves the clock only; the window is not updated by this call.
    void Advance(uint32_t uMs) { g_nGameTime += uMs; }

    // A size below the default builds a truncated message: words that do not fit whole are left
    // out, so nothing is written past the end.
    std::vector<uint8_t> StateMessage(int32_t nSwitch, int32_t nCoefficient, int32_t nFlags,
                                      size_t uSize = kPetStateBytes) {
        std::vector<uint8_t> v = scenetest::MakeMessage(MSG_PetState, 0, uSize);
        const std::pair<size_t, int32_t> aWords[] = {
            {kPetStateSwitch, nSwitch}, {kPetStateCoefficient, nCoefficient}, {kPetStateFlags, nFlags}};
        for (const auto& [uOffset, nValue] : aWords) {
            if (uOffset + 4 <= uSize) {
                SetMsgU32(v.data(), uOffset, uint32_t(nValue));
            }
        }
        return v;
    }
    // A state message with other words set: (offset, value) pairs.
    void ReceiveState(int32_t nFlags, std::initializer_list<std::pair<size_t, int32_t>> words = {}) {
        std::vector<uint8_t> v = StateMessage(1, 1000, nFlags);
        // Applied last, so a pair can also replace the switch of 1, the coefficient of 1000 or the
        // flags. Offsets are not checked and must leave room for four bytes within kPetStateBytes.
        for (const auto& [uOffset, nValue] : words) {
            SetMsgU32(v.data(), uOffset, uint32_t(nValue));
        }
        Dispatch(v);
    }
    std::vector<uint8_t> ResultMessage(int32_t nOp, int32_t nCode, int32_t nLevel = 0, int32_t nUsed = 0,
                                       int32_t nWorked = 0, size_t uSize = kPetResultBytes) {
        std::vector<uint8_t> v = scenetest::MakeMessage(MSG_PetResult, 0, uSize);
        const int32_t an[5] = {nOp, nCode, nLevel, nUsed, nWorked};
        // Words sit at 12, 16, 20, 24 and 28, and the loop stops at the first that does not fit: a
        // size of 24 holds op, code and level only.
        for (size_t i = 0; i < 5 && 12 + 4 * i + 4 <= uSize; ++i) {
            SetMsgU32(v.data(), 12 + 4 * i, uint32_t(an[i]));
        }
        return v;
    }
    int Dispatch(const std::vector<uint8_t>& v) { return m_pField->OnPacketEvent(0, v.data()); }

    // The requests sent since the last call, as (op, value, value2).
    struct Request {
        int32_t nOp, nValue, nValue2;
        // Lets a test compare a whole vector of requests with an expected list.
        bool operator==(const Request&) const = default;
    };
    std::vector<Request> Requests() {
        std::vector<Request> vOut;
        for (const std::vector<uint8_t>& v : Sent()) {
            // A pet request of another length is skipped without failing the test, and since Sent
            // is emptied it does not turn up later.
            if (GetMsgType(v.data()) == MSG_PetRequest && v.size() == size_t(kPetRequestBytes)) {
                vOut.push_back({int32_t(GetMsgU32(v.data(), 12)), int32_t(GetMsgU32(v.data(), 16)),
                                int32_t(GetMsgU32(v.data(), 20))});
            }
        }
        return vOut;
    }

    PetBreedingRoot* Root() { return GetPetBreedingRoot(); }
    bool IsOpen() { return m_pField->IsPetBreedingWindowOpen(); }
    // The toggle would close a window that is already open, hence the check. The Requests call
    // throws away whatever was pending, including anything opening sent.
    void Open() {
        if (!IsOpen()) {
            TogglePetBreedingWindow();
        }
        Requests();
    }
    void Refresh() { RefreshPetBreedingWindow(); }

    // The shown pooled text line holding the text (whole, or as a part with bPart).
    SText* FindText(const std::string& str, bool bPart = false) {
        PetBreedingControls& c = GetPetBreedingControls();
        // Only the first nTextsUsed pool entries belong to the current page.
        for (int i = 0; i < c.nTextsUsed; ++i) {
            const std::string strLine = c.apTexts[i]->GetText();
            if (c.apTexts[i]->IsVisible() != 0 && (bPart ? strLine.find(str) != std::string::npos : strLine == str)) {
                return c.apTexts[i];
            }
        }
        return nullptr;
    }
    // Gives the colour as stored in the label, with no dimming applied. The pointer must not be
    // null, so check FindText's result first.
    static uint32_t ColourOf(SText* p) { return p->m_aLabels[0].m_dwTextColor; }
    // Lists the used lines in pool order without testing visibility, unlike FindText.
    std::vector<std::string> ShownTexts() {
        std::vector<std::string> v;
        PetBreedingControls& c = GetPetBreedingControls();
        for (int i = 0; i < c.nTextsUsed; ++i) {
            v.emplace_back(c.apTexts[i]->GetText());
        }
        return v;
    }
    // The index of the shown action button with the caption, the n-th such from 0; -1 none.
    int FindAction(const std::string& strCaption, int n = 0) {
        PetBreedingControls& c = GetPetBreedingControls();
        for (int i = 0; i < c.nActionsUsed; ++i) {
            // n drops only when visibility and caption both match, as && stops earlier otherwise.
            // With n = 1 the first match lowers it to 0 and the second is returned.
            if (c.apActions[i]->IsVisible() != 0 && strCaption == c.apActions[i]->m_Sprite.m_szText && n-- == 0) {
                return i;
            }
        }
        return -1;
    }
    // Turns FindAction's -1 into a null pointer.
    SFlatButton* Action(int i) { return i >= 0 ? GetPetBreedingControls().apActions[i] : nullptr; }
    bool IsActionEnabled(const std::string& strCaption, int n = 0) {
        SFlatButton* p = Action(FindAction(strCaption, n));
        // A missing button fails the test here, so the false returned below is not mistaken for a
        // disabled one.
        EXPECT_NE(p, nullptr) << strCaption;
        return p != nullptr && p->m_bEnabled != 0;
    }
    void Click(int nActionIndex) {
        // Stops a missing button's -1 from being sent as the id just below the first action. The
        // assertion returns from Click only; the calling test goes on.
        ASSERT_GE(nActionIndex, 0);
        m_pField->OnPetBreedingControl(kPetFirstActionId + nActionIndex);
    }
    void ClickCaption(const std::string& strCaption, int n = 0) { Click(FindAction(strCaption, n)); }
    void ChoosePage(int nPage) { m_pField->OnPetBreedingControl(kPetFirstTabId + nPage); }

    KXFieldScene* m_pField = nullptr;

private:
    // TearDown restores by position in this list, so an item renamed in SetUp must be listed here
    // to get its name back.
    static constexpr int kNamedItems[] = {kPetEssenceItem,  kPetHighEssenceItem, kPetFeedItem,
                                          kPetCatalystItem, kPetAcceleratorItem, kPetBoosterItem};
    std::vector<std::string> m_vSavedNames;
    uint32_t m_uSavedTime = 0;
    TimerManager* m_pSavedTimer = nullptr;
    int m_anSavedRules[4] = {};
};

} // namespace pettest
