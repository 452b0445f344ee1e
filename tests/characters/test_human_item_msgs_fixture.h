// The fixture of the item and trade message tests: the equipment fixture's field scene with the own
// character, and the grids and trade-window controls the messages refill, built by the test.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "characters/kx_human_item_msgs.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fieldinput/equipment_grid_ids.h"
#include "human_item_msg_builders.h"
#include "test_human_equipment_fixture.h"
#include "ui/grid_item.h"
#include "ui/picked_item_code.h"
#include "ui/s_check_box.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_progress_bar.h"
#include "ui/s_text.h"

namespace humantest {

// SetUp builds the controls under the ids by which the handlers look them up, and a test then
// passes messages through Send and reads the result from the grids, the record or the trade
// buffer. A test that replaces a window hook may leave it in place, since TearDown resets them.
class ItemMsgTest : public EquipmentTest {
protected:
    static constexpr uint16_t kOwnId = 77;
    static constexpr uint16_t kOtherId = 88;

    void SetUp() override {
        EquipmentTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone. Without this check
        // the lines below would go on with pointers that were never set.
        ASSERT_FALSE(HasFatalFailure());
        m_pOwn = AddHuman(kOwnId);
        std::strcpy(m_pOwn->m_szName, "Hero");
        // The own character is entered twice, as the field's human and as the manager's client id.
        // Both must name the same character.
        m_pField->m_pMyHuman = m_pOwn;
        m_pManager->m_nOwnClientId = kOwnId;
        m_pOther = AddHuman(kOtherId);
        std::strcpy(m_pOther->m_szName, "Rival");
        // The trade question shows the level one higher, so this character appears there as 42.
        m_pOther->m_Score.m_nLevel = 41;
        for (int i = 0; i < 4; ++i) {
            // Six rows of five cells make 30 slots a bag page, and eight rows of five make 40 a
            // storage page. The ids run on from the first page's, and the field's arrays point at
            // the same grids.
            m_apBag[i] = Add(new SGridControl(-1, 6, 5, 0, 0, 150, 180, 0), kBagPageGridFirst + i);
            m_pField->m_apBagGrids[i] = m_apBag[i];
            m_apStorage[i] = Add(new SGridControl(-1, 8, 5, 0, 0, 150, 240, 0), kCargoPageGridFirst + i);
            m_pField->m_apCargoGrids[i] = m_apStorage[i];
        }
        // Starts at 1 because slot 0, the face item, has no grid. m_apEquipment[0] stays null, so
        // loops over the array must skip it.
        for (int s = 1; s < 20; ++s) {
            m_apEquipment[s] = Add(new SGridControl(-1, 1, 1, 0, 0, 30, 30, 0), GetEquipmentGridId(s));
        }
        for (int i = 0; i < 15; ++i) {
            m_apOffer[i] = Add(new SGridControl(-1, 1, 1, 0, 0, 30, 30, 0), kTradeOfferGridFirst + i);
        }
        m_pTradeWindow = Add(new SPanel(-1, 0, 0, 300, 300, 0, 4), kTradeWindowId);
        m_pTradeWindow->SetVisible(0);
        m_pPartnerTick = Add(new SCheckBox(-1, 0, 0, 10, 10, 0), kTradePartnerTickId);
        m_pOwnTick = Add(new SCheckBox(-1, 0, 0, 10, 10, 0), kTradeOwnTickId);
        m_pPartnerName = Add(new SText(-1, "", 0xffffffff, 0, 0, 100, 16, 0, 0, 0, 0), kTradePartnerNameId);
        m_pOwnName = Add(new SText(-1, "", 0xffffffff, 0, 0, 100, 16, 0, 0, 0, 0), kTradeOwnNameId);
        m_pPartnerGold = Add(new SText(-1, "", 0xffffffff, 0, 0, 100, 16, 0, 0, 0, 0), kTradePartnerGoldId);
        m_pMountBar = Add(new SProgressBar(-1, 0, 100, 0, 0, 100, 8, 0xffffffff, 0, 0), kMountBarId);
        Add(new SPanel(-1, 0, 0, 10, 10, 0, 4), kMountBarPartnerId);
        m_pMountText = Add(new SText(-1, "", 0xffffffff, 0, 0, 100, 16, 0, 0, 0, 0), kMountValueTextId);
        // A marker, not a real pick: the handlers' clean-up sets the code to -1, so 1234 at the
        // end of a test means that the clean-up was not reached.
        g_sPickedItemCode = 1234;
        g_HumanFieldWindowHooks = HumanFieldWindowHooks{};
        // The unit is the character messages: the field's trade window stands as its control 576 alone.
        g_HumanFieldWindowHooks.pfnShowTradeWindow = [](KXFieldScene& r, int32_t bShow) {
            if (SControl* p = r.m_pControlContainer->FindControl(kTradeWindowId)) {
                p->SetVisible(bShow != 0 ? 1 : 0);
            }
        };
        ResetTradeState(m_pManager->m_TradeStateMsg);
    }
    void TearDown() override {
        // The hooks are global and may point to a test's own lambda, which must not be called
        // during the base teardown or by the next test.
        g_HumanFieldWindowHooks = HumanFieldWindowHooks{};
        g_sPickedItemCode = -1;
        EquipmentTest::TearDown();
    }

    template <class T> T* Add(T* p, int32_t nId) {
        p->m_nControlId = nId;
        m_pField->m_pControlContainer->AddControl(p);
        return p;
    }
    // Takes the type from the message itself and goes through the dispatch, so the size checks
    // there apply. Tests that want the handler alone call its OnReceive method.
    static int Send(KXHuman* pHuman, const std::vector<uint8_t>& v) {
        return pHuman->OnPacketEvent(GetMsgType(v.data()), v.data());
    }
    // The item code shown in a grid cell, 0 when the cell is empty.
    static int16_t CodeAt(SGridControl* pGrid, int nColumn, int nRow) {
        SGridControlItem* p = pGrid->PickItemAt(nColumn, nRow);
        return p != nullptr && p->GetItem() != nullptr ? p->GetItem()->m_nItemCode : 0;
    }
    static void Put(SGridControl* pGrid, const ItemSlot& rItem, int nColumn, int nRow) {
        // A failing ASSERT leaves this helper but not the calling test, which runs on with the
        // cell unfilled.
        ASSERT_EQ(pGrid->AddItem(&rItem, nColumn, nRow), 1);
    }
    // This is the live record, so a test that compares before and after has to take a copy first.
    CharacterRecord& Record() { return m_pManager->m_OwnCharacter; }
    // The record's bag slot 0..123 read through its bytes (slots 120..123 lie past the 120-slot array).
    ItemSlot RecordBag(int nSlot) {
        ItemSlot s{};
        std::memcpy(&s,
                    reinterpret_cast<const uint8_t*>(&Record()) + offsetof(CharacterRecord, m_aInventory) + 8 * nSlot,
                    sizeof(s));
        return s;
    }
    uint8_t* OwnTrade() { return reinterpret_cast<uint8_t*>(&m_pManager->m_TradeStateMsg); }
    // The offer grids are not counted; trade tests look at them one by one.
    int TotalGridItems() {
        int n = 0;
        for (SGridControl* p : m_apBag) {
            n += p->m_nItemCount;
        }
        for (SGridControl* p : m_apStorage) {
            n += p->m_nItemCount;
        }
        for (int s = 1; s < 20; ++s) {
            n += m_apEquipment[s]->m_nItemCount;
        }
        return n;
    }

    KXHuman* m_pOwn = nullptr;
    KXHuman* m_pOther = nullptr;
    SGridControl* m_apBag[4] = {};
    SGridControl* m_apStorage[4] = {};
    SGridControl* m_apEquipment[20] = {};
    SGridControl* m_apOffer[15] = {};
    SPanel* m_pTradeWindow = nullptr;
    SCheckBox* m_pPartnerTick = nullptr;
    SCheckBox* m_pOwnTick = nullptr;
    SText* m_pPartnerName = nullptr;
    SText* m_pOwnName = nullptr;
    SText* m_pPartnerGold = nullptr;
    SProgressBar* m_pMountBar = nullptr;
    SText* m_pMountText = nullptr;
};

} // namespace humantest
