// The fixture of the player shop's control and sale tests: the confirm fixture's field scene and socket
// with the shop window shown, its sale grid, the price box with its edit box and sale-type buttons, the
// four storage pages, the shared text-entry box, a notice panel, and an own character whose safe zone the
// test chooses. The shop's table and window state are cleared before and after each test.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../fieldinput/field_confirm_fixture.h"
#include "rules/string_table.h"
#include "trade/player_shop_state.h"
#include "ui/s_editable_text.h"
#include "ui/s_message_box.h"
#include "ui/s_text.h"

namespace salestest {

using Bytes = std::vector<uint8_t>;
constexpr int32_t kStorageFirstGridId = 67328;

// The own character with a chosen answer to the safe-zone test.
class ZoneHuman : public KXHuman {
public:
    int32_t IsInSafeZone() override { return m_bSafe; }
    int32_t m_bSafe = 1;
};

class PlayerShopSalesTest : public confirmtest::ConfirmTest {
public:
    // An item whose eight bytes are 1..8, so any misplaced byte shows.
    static ItemSlot CountingItem() {
        ItemSlot slot;
        uint8_t* p = reinterpret_cast<uint8_t*>(&slot);
        for (int i = 0; i < 8; ++i) {
            p[i] = uint8_t(i + 1);
        }
        return slot;
    }

protected:
    void SetUp() override {
        ConfirmTest::SetUp();
        m_nSavedPage = g_nPlayerShopPage;
        m_nSavedPageCount = g_nPlayerShopPageCount;
        m_bSavedListings = g_bPlayerShopShowMyListings;
        m_nSavedChatLock = g_nChatLineLock;
        ResetShop();
        m_Own.m_nValue = confirmtest::kOwnObject;
        m_pField->m_pMyHuman = &m_Own;
        m_pNotice = new SMessagePanel("", 0.0f, 0.0f, 200.0f, 30.0f, 0);
        m_pField->m_pControlContainer->AddControl(m_pNotice);
        m_pField->m_pMessagePanel = m_pNotice;
        m_pField->m_pPlayerShopWindow = Window(kPlayerShopWindowControlId, 1);
        m_pField->m_pPlayerShopGrid = FieldGrid(kPlayerShopGridId, 29, 8, 1);
        m_pField->m_pPlayerShopPriceBox = Window(565885, 1);
        m_pPrice = Add(new SEditableText(-1, "", 255, 0, 0xFFFFFFFF, 0, 0, 120, 16, 0, 0, 0, 0), 565889);
        for (int i = 0; i < 3; ++i) {
            m_apSaleTypes[i] = Button(565811 + i);
        }
        for (int i = 0; i < 4; ++i) {
            m_pField->m_apCargoGrids[i] = FieldGrid(kStorageFirstGridId + i, 10, 8, 5);
        }
        m_pTitle = Add(new SText(-1, "", 0xFFFFFFFF, 0.0f, 0.0f, 200.0f, 16.0f, 0, 0, 0, 0), 6810069);
        m_pChatInput = Add(new SEditableText(-1, "", 255, 0, 0xFFFFFFFF, 0, 0, 240, 16, 0, 0, 0, 0), 65671);
        Sent();
    }
    void TearDown() override {
        ResetShop();
        g_nPlayerShopPage = m_nSavedPage;
        g_nPlayerShopPageCount = m_nSavedPageCount;
        g_bPlayerShopShowMyListings = m_bSavedListings;
        g_nChatLineLock = m_nSavedChatLock;
        m_pField->m_pMessagePanel = nullptr;
        m_pField->m_pPlayerShopWindow = nullptr;
        m_pField->m_pPlayerShopGrid = nullptr;
        m_pField->m_pPlayerShopPriceBox = nullptr;
        for (SGridControl*& p : m_pField->m_apCargoGrids) {
            p = nullptr;
        }
        ConfirmTest::TearDown();
    }
    void ResetShop() {
        std::memset(&GetPlayerShopTable(), 0, sizeof(PlayerShopTable));
        g_nPlayerShopSelectedEntry = 0;
        g_nPlayerShopSaleType = -1;
        g_nPlayerShopStorageSlot = 0;
        g_bPlayerShopOpen = 0;
        g_nPlayerShopPage = 0;
        g_nPlayerShopPageCount = 1;
    }
    template <typename T> T* Add(T* p, int32_t nId) {
        p->m_nControlId = nId;
        m_pField->m_pControlContainer->AddControl(p);
        return p;
    }
    PlayerShopEntry& Entry(int i) { return m_pField->m_PlayerShopTable.m_aEntries[i]; }
    static void PutSlot(Bytes& v, size_t uOffset, const ItemSlot& r) { std::memcpy(v.data() + uOffset, &r, sizeof(r)); }
    static void PutI32(Bytes& v, size_t uOffset, int32_t n) { Put(v, uOffset, uint32_t(n), 4); }
    std::string NoticeText() const {
        return m_pNotice->m_pTextLine != nullptr ? m_pNotice->m_pTextLine->GetText() : "";
    }
    int32_t Control(int32_t nId) { return m_pField->OnPlayerShopControl(nId); }

    ZoneHuman m_Own;
    SMessagePanel* m_pNotice = nullptr;
    SEditableText* m_pPrice = nullptr;
    SButton* m_apSaleTypes[3] = {};
    SText* m_pTitle = nullptr;
    SEditableText* m_pChatInput = nullptr;

private:
    int32_t m_nSavedPage = 0;
    int32_t m_nSavedPageCount = 1;
    int32_t m_bSavedListings = 0;
    int32_t m_nSavedChatLock = 0;
};

} // namespace salestest
