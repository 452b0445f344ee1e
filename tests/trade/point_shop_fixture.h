// A field scene with the point shop window built, the messages it sends, and builders of the server's
// home data, category pages and sale prices.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "core/game_clock.h"
#include "core/msg_header.h"
#include "core/new_app.h"
#include "core/object_manager.h"
#include "core/startup_globals.h"
#include "field/field_point_shop_list.h"
#include "field/field_scene.h"
#include "rules/item_defs.h"
#include "scenes/scenes_test_support.h"
#include "trade/point_shop_state.h"
#include "trade/top_up.h"
#include "ui/s_button.h"
#include "ui/s_grid_control.h"
#include "ui/s_message_box.h"
#include "ui/s_text.h"
#include "world/kx_font2.h"

namespace pointshoptest {

// Runs each test in an entered field scene whose point shop window is built, with a fixed clock
// and a balance of 100000, and puts the globals it changed back afterwards. Server data goes in
// through Deliver and DeliverHome, and the window is driven through Open and OpenCategoryWith.
// What the client sent comes back through SentOf and PageRequests. They share one queue of sent
// messages, and reading it empties it, so a test that needs two message types from the same step
// must take both from a single Sent() call.
constexpr int16_t kPotion = 11;
constexpr int16_t kCape = 12;

class PointShopTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m_uSavedTime = g_nGameTime;
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        g_nGameTime = 100000;
        // This is a full copy, because SetBalance and the shop code under test write straight into
        // the global list; TearDown copies it back.
        m_SavedList = g_PointShopList;
        ResetTopUpState();
        std::strcpy(GetItemDef(kPotion).m_szName, "Potion (10)");
        std::strcpy(GetItemDef(kCape).m_szName, "Cape");
        // Ownership of the scene passes to Enter, so m_pField is a plain pointer that the fixture
        // never deletes.
        m_pField = &Enter(std::make_unique<KXFieldScene>());
        m_pField->BuildPointShopWindow();
        SetBalance(100000);
    }
    void TearDown() override {
        // The scene is left first, while the shop state, the item names and the clock it ran with
        // are still in place. The globals go back after that.
        LeaveScene();
        ResetPointShopWindowState();
        ResetTopUpState();
        g_PointShopList = m_SavedList;
        GetItemDef(kPotion).m_szName[0] = 0;
        GetItemDef(kCape).m_szName[0] = 0;
        g_pTimerManager = m_pSavedTimer;
        g_nGameTime = m_uSavedTime;
        SceneTest::TearDown();
    }

    static void SetBalance(int32_t n) { g_PointShopList.m_nPointBalance = n; }

    // The sent messages of one type since the last call (others are dropped).
    std::vector<std::vector<uint8_t>> SentOf(uint16_t wType) {
        std::vector<std::vector<uint8_t>> vOut;
        // The reference is not const so that matching messages can be moved out of the list
        // instead of copied.
        for (std::vector<uint8_t>& v : Sent()) {
            if (GetMsgType(v.data()) == wType) {
                vOut.push_back(std::move(v));
            }
        }
        return vOut;
    }
    // Category index and page of each 2803 request since the last call.
    std::vector<std::pair<int, int>> PageRequests() {
        std::vector<std::pair<int, int>> vOut;
        for (const std::vector<uint8_t>& v : SentOf(MSG_PointShopPageRequest)) {
            // The cast to a signed 16-bit value matters for negative numbers: 0xFFFF reads as -1,
            // not 65535.
            vOut.emplace_back(int16_t(GetMsgU16(v.data(), 12)), int16_t(GetMsgU16(v.data(), 14)));
        }
        return vOut;
    }

    // A 2801 page: the item codes of its first slots, each priced 100 x (position + 1).
    static std::vector<uint8_t> Page(int nCategory, int nPage, int nPageCount, const std::vector<int16_t>& vCodes,
                                     size_t uSize = kPointShopPageLeastBytes) {
        // Zero filling leaves the slots after the last given code with item code 0 and price 0.
        std::vector<uint8_t> v(uSize, 0);
        SetMsgU16(v.data(), 0, static_cast<uint16_t>(uSize));
        SetMsgType(v.data(), 2801);
        // For the codes {11, 12}, 12 goes to byte 52 and its price 200 to byte 566. These writes
        // are not checked against uSize, so a caller asking for a short page must pass codes that
        // fit; the first price alone needs 566 bytes.
        for (size_t i = 0; i < vCodes.size() && i < 32; ++i) {
            SetMsgU16(v.data(), 44 + 8 * i, static_cast<uint16_t>(vCodes[i]));
            SetMsgU16(v.data(), 564 + 2 * i, static_cast<uint16_t>(100 * (i + 1)));
        }
        // These fields reach up to byte 1087, so a page made shorter than the least size goes
        // without them.
        if (uSize >= kPointShopPageLeastBytes) {
            SetMsgU16(v.data(), 952, static_cast<uint16_t>(nPageCount));
            SetMsgU16(v.data(), 1084, static_cast<uint16_t>(nCategory));
            SetMsgU16(v.data(), 1086, static_cast<uint16_t>(nPage));
        }
        return v;
    }
    void Deliver(const std::vector<uint8_t>& v) { m_pField->OnReceivePointShopPage(v.data()); }

    static MsgPointShopReply SaleReply(int nCategory, int nPage, int nPosition, int32_t nSale, int32_t nEnd) {
        MsgPointShopReply msg{};
        msg.m_header.m_wSize = sizeof(msg);
        msg.m_header.m_wType = MSG_PointShopReply;
        msg.m_sCategory = static_cast<int16_t>(nCategory);
        msg.m_sPage = static_cast<int16_t>(nPage);
        // nPosition must lie inside both arrays; the other positions keep sale price 0 and end 0.
        msg.m_anSalePrice[nPosition] = nSale;
        msg.m_anSaleEnd[nPosition] = nEnd;
        return msg;
    }

    static PointShopEntry Entry(int nCategory, int nSlot, int16_t nCode, int32_t nPrice, int32_t nSale = 0,
                                int32_t nEnd = 0) {
        PointShopEntry e{};
        e.m_sCategory = static_cast<int16_t>(nCategory);
        e.m_sSlot = static_cast<int16_t>(nSlot);
        e.m_Item.m_nItemCode = nCode;
        e.m_nPrice = nPrice;
        e.m_nSalePrice = nSale;
        e.m_nSaleEnd = nEnd;
        return e;
    }
    static MsgPointShopHome Home() {
        MsgPointShopHome h{};
        h.m_header.m_wSize = sizeof(h);
        h.m_header.m_wType = MSG_PointShopRequest;
        return h;
    }
    void DeliverHome(const MsgPointShopHome& h) {
        m_pField->OnReceivePointShopRequest(reinterpret_cast<const uint8_t*>(&h));
    }

    // Opens the window and throws away what opening sent.
    void Open() {
        m_pField->OpenPointShopWindow();
        Sent();
    }
    // Opens category 1 (index 0) with one complete page of the given items.
    void OpenCategoryWith(const std::vector<int16_t>& vCodes) {
        Open();
        // Tab ids run one ahead of the category index, so the second id belongs to index 0, the
        // category the page below carries.
        m_pField->OnPointShopControl(kPointShopTabFirstId + 1);
        Deliver(Page(0, 0, 1, vCodes));
        Sent();
    }

    // A missing control becomes a readable mismatch in the test output instead of a crash.
    static std::string Text(SText* p) { return p != nullptr ? p->GetText() : std::string("<none>"); }
    // The text's colour as set (the label holds it dimmed to the screen brightness).
    static bool HasColour(const SText* p, uint32_t dwColour) {
        return p != nullptr && p->m_aLabels[0].m_dwTextColor == DimLabelColor(dwColour, g_nBrightness);
    }
    // A null control counts as not shown, so expecting false here does not prove that the control
    // exists.
    static bool Shown(const SControl* p) { return p != nullptr && p->m_bVisible != 0; }
    static bool Enabled(const SControl* p) { return p != nullptr && p->m_bEnabled != 0; }
    static PointShopControls& C() { return GetPointShopControls(); }
    static PointShopState& S() { return GetPointShopState(); }

    KXFieldScene* m_pField = nullptr;

private:
    uint32_t m_uSavedTime = 0;
    TimerManager* m_pSavedTimer = nullptr;
    PointShopListState m_SavedList;
};

} // namespace pointshoptest
