// A field scene with the player shop's layout controls (window, sale grid, labels, toggle, open-shop
// button, balances, tabs, four cargo page grids), the panel and window built, an object manager with the
// own id 0x0203, a scripted game clock and a connected main socket whose sent messages the test reads.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/game_clock.h"
#include "core/game_send.h"
#include "field/field_scene.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "scenes/scenes_test_support.h"
#include "trade/player_shop_state.h"
#include "trade/trade_messages.h"
#include "ui/grid_item.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace shoptest {

constexpr int32_t kOwnId = 0x0203;
constexpr int32_t kOtherSeller = 77;
// The two codes must stay neighbours: SetUp and TearDown save and restore two item definitions in
// one block that starts at this one.
constexpr int16_t kSwordCode = 101;
constexpr int16_t kGemCode = 102;

// One listing of a received page.
struct Listing {
    // Tests fill this with designated initializers, which must follow the order of the fields
    // here.
    int32_t nSeller = 0;
    int16_t nCode = 0;
    int32_t nPrice = 0;
    int32_t nSaleType = 1;
    int32_t nStorageSlot = 0;
    // With 0 no amount is written into the item.
    int nAmount = 0;
    const char* szShop = "Shop";
};

// A 14715 of nSize bytes (the table's 2516 by default) with the page, page count and listings 0..n-1.
inline std::vector<uint8_t> PageMessage(const std::vector<Listing>& vListings, int32_t nPage, int32_t nPageCount,
                                        size_t uSize = kPlayerShopTableBytes) {
    std::vector<uint8_t> v = scenetest::MakeMessage(MSG_PlayerShop14715, 0, uSize);
    // The page is built in a full table, and the part behind the header is then copied into the
    // message. The copy is limited to the smaller of the two sizes, so a short message is not
    // overrun and a long one keeps its tail. The size must be at least that of the header, because
    // the unsigned subtraction would wrap.
    PlayerShopTable table{};
    table.m_nPage = nPage;
    table.m_nPageCount = nPageCount;
    // Listings beyond the table's entry count are dropped without an error.
    for (size_t i = 0; i < vListings.size() && i < size_t(kPlayerShopEntryCount); ++i) {
        const Listing& r = vListings[i];
        PlayerShopEntry& e = table.m_aEntries[i];
        std::strncpy(e.m_szShopName, r.szShop, sizeof(e.m_szShopName));
        e.m_nSellerId = r.nSeller;
        e.m_nPrice = r.nPrice;
        e.m_nSaleType = r.nSaleType;
        e.m_nStorageSlot = r.nStorageSlot;
        e.m_Item.m_nItemCode = r.nCode;
        if (r.nAmount != 0) {
            SetItemAmount(e.m_Item, r.nAmount);
        }
    }
    // The header (size, type) stays the message's own.
    std::memcpy(v.data() + kMsgHeaderSize, reinterpret_cast<const uint8_t*>(&table) + kMsgHeaderSize,
                std::min(uSize, size_t(kPlayerShopTableBytes)) - kMsgHeaderSize);
    return v;
}

// n listings of one seller, each a sword for 100 x (i + 1).
inline std::vector<Listing> Listings(int n, int32_t nSeller) {
    std::vector<Listing> v;
    for (int i = 0; i < n; ++i) {
        // Three listings cost 100, 200 and 300. The fields not named keep their defaults, so all
        // have sale type 1 and storage slot 0.
        v.push_back(Listing{.nSeller = nSeller, .nCode = kSwordCode, .nPrice = 100 * (i + 1)});
    }
    return v;
}

// The shop keeps its state in globals, so it is reset both before the scene is entered and after
// it is left. The clock, the timer manager and two item definitions are saved and put back.
class PlayerShopTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m_pManager->m_nOwnClientId = kOwnId;
        m_uSavedTime = g_nGameTime;
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        g_nGameTime = 100000;
        g_nLastSendTime = 0;
        // Takes the sword and the gem together and must run before their names are overwritten
        // below. The rest of the two definitions stays as it was.
        std::memcpy(m_aSavedDefs, &g_aItemDefs[kSwordCode], sizeof(m_aSavedDefs));
        std::strcpy(GetItemDef(kSwordCode).m_szName, "Sword");
        std::strcpy(GetItemDef(kGemCode).m_szName, "Gem");
        ResetShopState();
        m_pField = &Enter(std::make_unique<KXFieldScene>());
        // The layout controls have to exist before the panel and the window are built on them.
        BuildLayout();
        m_pField->BuildPlayerShopPanel();
        m_pField->BuildPlayerShopWindow();
        // Drops whatever the building sent, so a test starts with an empty list.
        Sent();
    }
    void TearDown() override {
        // The scene is left first, so nothing it writes to the shop's globals on its way out
        // survives the reset.
        LeaveScene();
        ResetShopState();
        std::memcpy(&g_aItemDefs[kSwordCode], m_aSavedDefs, sizeof(m_aSavedDefs));
        g_pTimerManager = m_pSavedTimer;
        g_nGameTime = m_uSavedTime;
        SceneTest::TearDown();
    }
    // The resting state is not all zeros: the sale type is -1 and the page count is 1. The two Get
    // calls return references, so the assignments change the shared values themselves.
    static void ResetShopState() {
        GetPlayerShopTable() = PlayerShopTable{};
        GetPlayerShopActionTime() = 0;
        g_nPlayerShopSaleType = -1;
        g_nPlayerShopPage = 0;
        g_nPlayerShopPageCount = 1;
        g_nPlayerShopLocalPage = 0;
        g_nPlayerShopSelectedEntry = 0;
        g_nPlayerShopStorageSlot = 0;
        g_bPlayerShopOpen = 0;
        g_bPlayerShopShowMyListings = 0;
    }
    // Sets the id, hands the control to the scene's container and returns the same pointer with
    // its own type, so a control can be created, added and kept in one expression.
    template <typename T> T* Add(T* p, int32_t nId) {
        p->SetControlId(nId);
        m_pField->m_pControlContainer->AddControl(p);
        return p;
    }
    SText* AddText(int32_t nId) { return Add(new SText(-2, "", 0xffffffff, 0, 0, 80, 16, 0, 0, 1, 0), nId); }
    SButton* AddButton(int32_t nId, const char* szCaption) {
        return Add(new SButton(-2, 0, 0, 80, 24, 0xffffffff, 0, szCaption), nId);
    }
    // The layout file's controls of the shop, as the sample data lays them out.
    void BuildLayout() {
        m_pWindow = Add(new SPanel(-2, 40, 60, 560, 400, 0xff000000, 4), kPlayerShopWindowControlId);
        // Eight rows of one column, one row for each listing, which is why RowItem searches by
        // row.
        m_pSaleGrid = Add(new SGridControl(-1, 8, 1, 12, 70, 500, 272, 0), kPlayerShopGridId);
        m_pPageLabel = AddText(6010069);
        m_pListingsLabel = AddText(665810);
        m_pListingsToggle = AddButton(665811, "");
        m_pOpenShop = AddButton(6002211, "Abrir Lojinha");
        m_pDonate = AddText(6000069);
        m_pGold = AddText(6300069);
        m_pBars = AddText(6400069);
        // The cargo window starts hidden.
        Add(new SPanel(-2, 0, 0, 320, 400, 0xff000000, 4), kFieldCargoWindowId)->SetVisible(0);
        // Each page has 8 rows of 5 columns, 40 slots, and the control ids follow one another from
        // the first page's. The scene gets the same pointers as the fixture.
        for (int i = 0; i < kFieldBagPages; ++i) {
            m_apCargo[i] = Add(new SGridControl(-1, 8, 5, 0, 0, 175, 280, 0), kCargoPageGridFirst + i);
            m_pField->m_apCargoGrids[i] = m_apCargo[i];
        }
    }
    // A storage item in the own storage and shown in its cargo page grid.
    SGridControlItem* Store(int32_t nSlot, int16_t nCode) {
        // Slot 47 is on page 1 as number 7 there, so column 2, row 1. The slot must lie on one of
        // the pages that BuildLayout made.
        ItemSlot s{};
        s.m_nItemCode = nCode;
        m_pManager->m_aStorage[nSlot] = s;
        const int32_t nInPage = nSlot % 40;
        SGridControl* pGrid = m_apCargo[nSlot / 40];
        // The grid item gets an ItemSlot of its own, so a later change to the stored slot does not
        // show in the grid, nor the other way round.
        auto* p = new SGridControlItem(pGrid, new ItemSlot(s), 0, 0, 1);
        // A refused placement fails the test but does not stop it, and the item is still returned.
        EXPECT_NE(pGrid->PlaceItem(p, nInPage % 5, nInPage / 5), 0);
        return p;
    }
    // Hands the bytes straight to the scene's packet handler without the socket and returns the
    // handler's result.
    int Dispatch(const std::vector<uint8_t>& v) { return m_pField->OnPacketEvent(0, v.data()); }
    void ShowShop() { m_pField->ShowPlayerShop(1, 0); }
    std::vector<std::vector<uint8_t>> SentOf(uint16_t wType) {
        std::vector<std::vector<uint8_t>> vOut;
        // Reading empties the sent list, so asking for one type throws the others away. A test
        // that needs two types must take them from a single call to Sent.
        for (std::vector<uint8_t>& v : Sent()) {
            if (GetMsgType(v.data()) == wType) {
                vOut.push_back(std::move(v));
            }
        }
        return vOut;
    }
    static std::string TextOf(SText* p) { return p != nullptr ? p->GetText() : "<none>"; }
    // Unlike TextOf this does not check for null, so the label must exist.
    static uint32_t ColourOf(SText* p) { return p->m_aLabels[0].m_dwTextColor; }
    // Valid only after BuildPlayerShopPanel, which SetUp calls.
    CapeLeilaoStore& Panel() { return *m_pField->m_pPlayerShopPanel; }
    // An item's place in the array need not be its row, so the items are searched. Empty places
    // are skipped, and a row without an item gives null.
    SGridControlItem* RowItem(int32_t nRow) {
        for (int32_t i = 0; i < m_pSaleGrid->m_nItemCount; ++i) {
            if (m_pSaleGrid->m_apItems[i] != nullptr && m_pSaleGrid->m_apItems[i]->m_nRow == nRow) {
                return m_pSaleGrid->m_apItems[i];
            }
        }
        return nullptr;
    }

    KXFieldScene* m_pField = nullptr;
    SPanel* m_pWindow = nullptr;
    SGridControl* m_pSaleGrid = nullptr;
    SText* m_pPageLabel = nullptr;
    SText* m_pListingsLabel = nullptr;
    SButton* m_pListingsToggle = nullptr;
    SButton* m_pOpenShop = nullptr;
    SText* m_pDonate = nullptr;
    SText* m_pGold = nullptr;
    SText* m_pBars = nullptr;
    SGridControl* m_apCargo[kFieldBagPages] = {};

private:
    uint32_t m_uSavedTime = 0;
    TimerManager* m_pSavedTimer = nullptr;
    // Raw bytes of two neighbouring definitions, copied out and back with memcpy.
    uint8_t m_aSavedDefs[2 * sizeof(ItemDef)] = {};
};

} // namespace shoptest
