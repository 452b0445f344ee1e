// The fixture of the item-action and tooltip tests: a field scene with the own character, an object
// manager, a scripted clock, the requests recorded, the field scene's routines recorded, bag pages and
// cargo pages that the grid hooks hand out, and the confirm box read back.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "core/event_translator.h"
#include "core/object_manager.h"
#include "field/field_item_state.h"
#include "grid_test_support.h"
#include "ui/grid_messages.h"
#include "ui/item_tooltip.h"
#include "ui/s_grid_control_actions_msgs.h"
#include "ui/s_message_box.h"
#include "ui/s_text.h"

namespace itemtest {

using Bytes = std::vector<uint8_t>;

inline std::vector<Bytes> g_vSent;
inline std::vector<std::string> g_vCalls;
inline uint32_t g_uClock = 0;

constexpr uint16_t kOwnId = 7;

class ItemActionTest : public gridtest::GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        MakeDevice();
        // The object manager forgets the current scene when it is made.
        m_pManager = std::make_unique<ObjectManager>();
        MakeScene(kSceneKindField);
        m_pManager->m_nOwnClientId = kOwnId;
        m_pManager->m_OwnCharacter.m_nHp = 100;
        m_pScene->m_pMyHuman = &m_Human;
        g_vSent.clear();
        g_vCalls.clear();
        g_uClock = 100000;
        ResetFieldItemState();
        m_OldFieldHooks = g_FieldItemHooks;
        g_FieldItemHooks = FieldItemHooks{};
        m_pfnOldSink = SetGridRequestSink([](const uint8_t* p, int n) { g_vSent.emplace_back(p, p + n); });
        m_pfnOldClock = SetGridClock([] { return g_uClock; });
        g_pCursor = &m_Cursor;
        for (int p = 0; p < 4; ++p) {
            m_apBags[p] = AddGrid(kBagPageGridFirst + p, 0, 6, 5);
            m_apCargo[p] = AddGrid(kCargoPageGridFirst + p, 2, 8, 5);
        }
        s_pFixture = this;
        GridWindowHooks& h = g_GridWindowHooks;
        h.pfnGetCurrentBagGrid = [] { return s_pFixture->m_apBags[s_pFixture->m_nCurrentBag]; };
        h.pfnGetBagGrid = [](int32_t p) { return p >= 0 && p < 4 ? s_pFixture->m_apBags[p] : nullptr; };
        h.pfnGetCurrentCargoGrid = [] { return s_pFixture->m_apCargo[0]; };
        h.pfnGetCargoGrid = [](int32_t p) { return p >= 0 && p < 4 ? s_pFixture->m_apCargo[p] : nullptr; };
        h.pfnClearPickedCharacter = [] { g_vCalls.push_back("clearpicked"); };
        g_FieldItemHooks.AddChatLine = [](const char* sz, uint32_t c) {
            char szCall[160];
            std::snprintf(szCall, sizeof(szCall), "chat:%s:%08X", sz, c);
            g_vCalls.push_back(szCall);
        };
    }
    void TearDown() override {
        g_ItemTooltip = ItemTooltipControls{};
        g_nHoveredItemCode = -1;
        g_FieldItemHooks = m_OldFieldHooks;
        SetGridRequestSink(m_pfnOldSink);
        SetGridClock(m_pfnOldClock);
        ResetFieldItemState();
        s_pFixture = nullptr;
        m_pScene->m_pMyHuman = nullptr;
        GridTest::TearDown();
        m_pManager.reset();
    }

    // A grid of the kind hung under the scene's root (found by id, deleted with the scene).
    SGridControl* AddGrid(int32_t nId, int32_t nKind, int32_t nRows = 8, int32_t nColumns = 5, uint32_t uMask = 0) {
        auto* p =
            new SGridControl(-1, nRows, nColumns, 0.0f, 0.0f, 35.0f * float(nColumns), 35.0f * float(nRows), uMask);
        p->m_nControlId = nId;
        p->m_nGridKind = nKind;
        Container().AddControl(p);
        return p;
    }
    // An item of the code in a grid cell, with up to three effect pairs; the grid item placed.
    SGridControlItem* Put(SGridControl& rGrid, int nCode, int nColumn, int nRow,
                          std::initializer_list<ItemEffectPair> aEffects = {}) {
        ItemSlot s = Slot(nCode);
        int i = 0;
        for (const ItemEffectPair& r : aEffects) {
            s.m_aEffects[i++] = r;
        }
        EXPECT_EQ(rGrid.AddItem(&s, nColumn, nRow), 1);
        return rGrid.m_apItems[rGrid.m_nItemCount - 1];
    }
    // Covers every cell of a grid with one-cell items of the code.
    void Fill(SGridControl& rGrid, int nCode) {
        for (int r = 0; r < rGrid.m_nRows; ++r) {
            for (int c = 0; c < rGrid.m_nColumns; ++c) {
                Put(rGrid, nCode, c, r);
            }
        }
    }
    SMessageBox& Box() { return *m_pScene->GetConfirmBox(); }
    std::string BoxLine(int n) {
        SText* p = n == 0 ? Box().m_pFirstLine : Box().m_pSecondLine;
        return p != nullptr && p->GetText() != nullptr ? p->GetText() : "";
    }
    // A request with the header this client writes (size, type, own id) and the body bytes at 12.
    static Bytes Request(uint16_t wType, size_t uSize,
                         std::initializer_list<std::pair<size_t, std::vector<uint8_t>>> aBody) {
        Bytes v(uSize, 0);
        v[0] = uint8_t(uSize);
        v[1] = uint8_t(uSize >> 8);
        v[4] = uint8_t(wType);
        v[5] = uint8_t(wType >> 8);
        v[6] = uint8_t(kOwnId);
        for (const auto& [uAt, vBytes] : aBody) {
            std::memcpy(v.data() + uAt, vBytes.data(), vBytes.size());
        }
        return v;
    }
    static std::vector<uint8_t> U16(int32_t n) { return {uint8_t(n), uint8_t(n >> 8)}; }
    static std::vector<uint8_t> U32(int32_t n) {
        return {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(uint32_t(n) >> 24)};
    }

    inline static ItemActionTest* s_pFixture = nullptr;
    std::unique_ptr<ObjectManager> m_pManager;
    KXHuman m_Human;
    EventTranslator m_Translator;
    SCursor m_Cursor{-1, 0.0f, 0.0f, 32.0f, 32.0f};
    SGridControl* m_apBags[4] = {};
    SGridControl* m_apCargo[4] = {};
    int m_nCurrentBag = 0;
    FieldItemHooks m_OldFieldHooks;
    GridRequestSink m_pfnOldSink = nullptr;
    GridClock m_pfnOldClock = nullptr;
};

} // namespace itemtest
