// The fixture of the item click tests: a current field scene with its own controls, an object manager
// with the own id 0x0102, a cursor, recorded requests, notices and confirm boxes, and a fixed clock.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/object_manager.h"
#include "field/cargo_keeper.h"
#include "grid_test_support.h"
#include "rules/string_table.h"
#include "trade/player_shop_state.h"
#include "ui/grid_messages.h"
#include "ui/s_grid_control_trade.h"

namespace gridtest {

using Bytes = std::vector<uint8_t>;

// One call of the notice hook. The text is copied into a string, so a test can still compare it
// after the caller's buffer has changed or gone.
struct Notice {
    std::string strText;
    uint32_t uMs = 0;
};
// One call of the confirm hook. The second text may be null there; it is then stored as "(none)",
// which keeps a missing text distinct from an empty one.
struct Confirm {
    std::string strText;
    int32_t nCode = 0;
    std::string strSecond;
};

// The lambdas installed in SetUp capture nothing, so what they record or answer has to live at
// namespace scope. SetUp resets these variables, so nothing carries over from one test to the
// next.
inline std::vector<Bytes> g_vClickSent;
inline std::vector<Notice> g_vNotices;
inline std::vector<Confirm> g_vConfirms;
inline uint32_t g_uClickClock = 0;
inline uint32_t g_uOfferTime = 0;
inline int32_t g_nPendingInput = 0;
inline bool g_bCargoShown = false;
inline SGridControl* g_apCargoPages[4] = {};
inline SGridControl* g_apBagPages[4] = {};
inline SGridControl* g_pCurrentCargo = nullptr;
inline SGridControl* g_apQuickUse[5] = {};

class GridClickTest : public GridTest {
protected:
    // The base part runs first because it saves the window hooks and the cursor and then empties
    // the hooks. Hooks set before that call would be wiped, and the base TearDown would bring them
    // back as the old ones.
    void SetUp() override {
        GridTest::SetUp();
        MakeDevice();
        MakeScene(kSceneKindField);
        m_pManager = std::make_unique<ObjectManager>();
        m_pManager->m_nOwnClientId = 0x0102;
        m_pManager->m_OwnCharacter.m_nHp = 10;
        g_pCurrentScene = m_pScene.get();
        g_vClickSent.clear();
        g_vNotices.clear();
        g_vConfirms.clear();
        g_uClickClock = 5000;
        g_uOfferTime = 0;
        g_nPendingInput = 0;
        g_bCargoShown = false;
        for (int i = 0; i < 4; ++i) {
            g_apCargoPages[i] = nullptr;
            g_apBagPages[i] = nullptr;
        }
        for (SGridControl*& p : g_apQuickUse) {
            p = nullptr;
        }
        g_pCurrentCargo = nullptr;
        // Each request is copied into its own byte vector, so the sender may reuse its buffer. The
        // setter hands back the previous sink, which TearDown reinstalls.
        m_pfnOldSink = SetGridRequestSink([](const uint8_t* p, int n) { g_vClickSent.emplace_back(p, p + n); });
        // The clock reads the variable at each call, so a test moves time by assigning
        // g_uClickClock; it starts at 5000.
        m_pfnOldClock = SetGridClock([] { return g_uClickClock; });
        std::memset(g_aStringTable, 0, sizeof(g_aStringTable));
        GetPlayerShopTable() = PlayerShopTable{};
        // The shop globals are saved here but not set. A test that depends on one of them must
        // assign it; TearDown puts the old value back.
        m_nOldSelected = g_nPlayerShopSelectedEntry;
        m_nOldSaleType = g_nPlayerShopSaleType;
        m_nOldLocalPage = g_nPlayerShopLocalPage;
        m_nOldStorageSlot = g_nPlayerShopStorageSlot;
        m_bOldShopOpen = g_bPlayerShopOpen;
        g_GridWindowHooks.pfnShowNotice = [](const char* sz, uint32_t uMs) { g_vNotices.push_back({sz, uMs}); };
        g_GridWindowHooks.pfnAskConfirm = [](const char* sz, int32_t nCode, const char* szSecond) {
            g_vConfirms.push_back({sz, nCode, szSecond != nullptr ? szSecond : "(none)"});
        };
        // The hook answers an address, so a write through it lands in g_uOfferTime, where a test
        // can read it.
        g_GridWindowHooks.pfnTradeOfferTime = [] { return &g_uOfferTime; };
        g_GridWindowHooks.pfnSetPendingInputCode = [](int32_t n) { g_nPendingInput = n; };
        g_GridWindowHooks.pfnIsCargoWindowShown = [] { return g_bCargoShown; };
        // Pages 0 to 3 answer what the test has placed in the array, null by default. Any other
        // number, such as -1 or 4, answers null instead of reading past the array.
        g_GridWindowHooks.pfnGetCargoGrid = [](int32_t n) { return n >= 0 && n < 4 ? g_apCargoPages[n] : nullptr; };
        g_GridWindowHooks.pfnGetBagGrid = [](int32_t n) { return n >= 0 && n < 4 ? g_apBagPages[n] : nullptr; };
        g_GridWindowHooks.pfnGetCurrentCargoGrid = [] { return g_pCurrentCargo; };
        g_GridWindowHooks.pfnGetQuickUseGrid = [](int32_t n) { return n >= 0 && n < 5 ? g_apQuickUse[n] : nullptr; };
        g_pCursor = &m_Cursor;
    }
    // The window hooks are not touched here: the base TearDown restores them, and the saved cursor
    // too, so it has to come last.
    void TearDown() override {
        g_pCursor = nullptr;
        SetGridRequestSink(m_pfnOldSink);
        SetGridClock(m_pfnOldClock);
        std::memset(g_aStringTable, 0, sizeof(g_aStringTable));
        GetPlayerShopTable() = PlayerShopTable{};
        g_nPlayerShopSelectedEntry = m_nOldSelected;
        g_nPlayerShopSaleType = m_nOldSaleType;
        g_nPlayerShopLocalPage = m_nOldLocalPage;
        g_nPlayerShopStorageSlot = m_nOldStorageSlot;
        g_bPlayerShopOpen = m_bOldShopOpen;
        // The controls go with the scene, before the object manager they may read.
        m_pScene.reset();
        m_pManager.reset();
        GridTest::TearDown();
    }

    // A grid of the container with the id and kind (5 columns, 35-unit cells).
    SGridControl* AddGrid(int32_t nId, int32_t nKind, int nRows = 6, int nColumns = 5) {
        // The size follows from the cell counts: the default 6 rows and 5 columns give a grid 175
        // wide and 210 high.
        auto* p = new SGridControl(-1, nRows, nColumns, 0.0f, 0.0f, 35.0f * float(nColumns), 35.0f * float(nRows), 0);
        p->m_nControlId = nId;
        p->m_nGridKind = nKind;
        Container().AddControl(p);
        return p;
    }
    template <typename T> T* AddControl(T* p, int32_t nId) {
        p->m_nControlId = nId;
        Container().AddControl(p);
        return p;
    }
    // The new item is taken from the end of the item array, which is right only when AddItem
    // answered 1.
    static SGridControlItem* Put(SGridControl* pGrid, const ItemSlot& rSlot, int nColumn, int nRow) {
        EXPECT_EQ(pGrid->AddItem(&rSlot, nColumn, nRow), 1);
        return pGrid->m_apItems[pGrid->m_nItemCount - 1];
    }
    // The request header: size, type and the own id 0x0102.
    static Bytes Header(uint16_t wSize, uint16_t wType) {
        // Numbers go in low byte first, so a size of 0x0134 is stored as 34 01. Bytes 2, 3 and 8
        // to 11 stay zero.
        Bytes v(12, 0);
        v[0] = uint8_t(wSize);
        v[1] = uint8_t(wSize >> 8);
        v[4] = uint8_t(wType);
        v[5] = uint8_t(wType >> 8);
        v[6] = 0x02;
        v[7] = 0x01;
        return v;
    }
    // Writes four bytes, low byte first, in place: the vector must already reach uOffset + 4. The
    // cast to unsigned gives negative numbers their two's complement bytes, so -2 becomes FE FF FF
    // FF.
    static void PutI32(Bytes& v, size_t uOffset, int32_t n) {
        for (int i = 0; i < 4; ++i) {
            v[uOffset + size_t(i)] = uint8_t(uint32_t(n) >> (8 * i));
        }
    }
    // Copies the whole slot as it lies in memory, so sizeof(ItemSlot) bytes must already exist
    // from uOffset on.
    static void PutSlot(Bytes& v, size_t uOffset, const ItemSlot& r) { std::memcpy(v.data() + uOffset, &r, sizeof(r)); }

    std::unique_ptr<ObjectManager> m_pManager;
    SCursor m_Cursor{-1, 0.0f, 0.0f, 32.0f, 32.0f};
    GridRequestSink m_pfnOldSink = nullptr;
    GridClock m_pfnOldClock = nullptr;
    int32_t m_nOldSelected = 0;
    int32_t m_nOldSaleType = 0;
    int32_t m_nOldLocalPage = 0;
    int32_t m_nOldStorageSlot = 0;
    int32_t m_bOldShopOpen = 0;
};

} // namespace gridtest
