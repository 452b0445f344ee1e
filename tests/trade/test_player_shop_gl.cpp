// The player shop panel drawn by the GL back end (Mesa, offscreen): a listing page with an own and two
// other players' rows, their names and right-aligned grouped prices, and the cargo beside it with the own
// listed item tinted red.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/game_clock.h"
#include "field/field_gl_support.h"
#include "field/field_scene.h"
#include "rules/item_defs.h"
#include "trade/player_shop_state.h"
#include "trade/trade_messages.h"
#include "ui/grid_item.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr uint32_t kWindowColour = 0xFF3A3026;
constexpr uint32_t kCargoColour = 0xFF203040;
constexpr int32_t kOwnId = 0x0203;

class PlayerShopGl : public fieldtest::FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        g_nGameTime = 500000;
        m_manager.m_nOwnClientId = kOwnId;
        std::memcpy(m_aSavedDefs, &g_aItemDefs[101], sizeof(m_aSavedDefs));
        std::strcpy(GetItemDef(101).m_szName, "Bronze Blade");
        std::strcpy(GetItemDef(102).m_szName, "Steel Buckler");
    }
    void TearDown() override {
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        GetPlayerShopTable() = PlayerShopTable{};
        g_nPlayerShopLocalPage = 0;
        g_nPlayerShopPage = 0;
        g_nPlayerShopPageCount = 1;
        std::memcpy(&g_aItemDefs[101], m_aSavedDefs, sizeof(m_aSavedDefs));
        g_pTimerManager = m_pSavedTimer;
        FieldGlTest::TearDown();
    }
    template <typename T> T* Add(SControl* pParent, T* p, int32_t nId) {
        p->SetControlId(nId);
        if (pParent != nullptr) {
            pParent->AddChild(p);
        } else {
            m_pScene->m_pControlContainer->AddControl(p);
        }
        return p;
    }
    std::unique_ptr<KXFieldScene> m_pScene;
    TimerManager* m_pSavedTimer = nullptr;
    uint8_t m_aSavedDefs[2 * sizeof(ItemDef)] = {};
};

TEST_F(PlayerShopGl, RowsPricesAndATintedCargo) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    m_pScene = std::make_unique<KXFieldScene>();
    g_pCurrentScene = m_pScene.get();
    KXFieldScene& r = *m_pScene;
    if (r.m_pControlContainer->m_pCursor != nullptr) {
        r.m_pControlContainer->m_pCursor->SetVisible(0);
    }
    // The layout: the shop window with its sale grid and page label, the cargo window with page 0.
    SPanel* pWindow = Add(nullptr, new SPanel(-2, 20, 40, 540, 400, kWindowColour, 4), kPlayerShopWindowControlId);
    Add(pWindow, new SGridControl(-1, 8, 1, 12, 70, 516, 272, 0), kPlayerShopGridId);
    Add(pWindow, new SText(-2, "", 0xffffffff, 250, 362, 60, 16, 0, 0, 1, 0), 6010069);
    SPanel* pCargo = Add(nullptr, new SPanel(-2, 0, 0, 210, 320, kCargoColour, 4), kFieldCargoWindowId);
    pCargo->SetVisible(0);
    auto* pCargoGrid = Add(pCargo, new SGridControl(-1, 8, 5, 10, 30, 175, 280, 0), kCargoPageGridFirst);
    r.m_apCargoGrids[0] = pCargoGrid;
    ItemSlot stored{};
    stored.m_nItemCode = 101;
    m_manager.m_aStorage[7] = stored;
    auto* pStored = new SGridControlItem(pCargoGrid, new ItemSlot(stored), 0, 0, 1);
    ASSERT_NE(pCargoGrid->PlaceItem(pStored, 2, 1), 0);

    r.BuildPlayerShopPanel();
    r.BuildPlayerShopWindow();
    r.OpenPlayerShop(-1);
    std::vector<uint8_t> v(kPlayerShopTableBytes, 0);
    SetMsgU16(v.data(), 0, uint16_t(kPlayerShopTableBytes));
    SetMsgType(v.data(), MSG_PlayerShop14715);
    PlayerShopTable t{};
    t.m_nPage = 1;
    t.m_nPageCount = 4;
    const struct {
        int32_t nSeller;
        int16_t nCode;
        int32_t nPrice;
        int32_t nSaleType;
    } aListings[] = {{kOwnId, 101, 1234567, 2}, {77, 102, 2500, 1}, {78, 101, 15, 3}};
    for (int i = 0; i < 3; ++i) {
        PlayerShopEntry& e = t.m_aEntries[i];
        std::memcpy(e.m_szShopName, "Loja", 4);
        e.m_nSellerId = aListings[i].nSeller;
        e.m_Item.m_nItemCode = aListings[i].nCode;
        e.m_nPrice = aListings[i].nPrice;
        e.m_nSaleType = aListings[i].nSaleType;
        e.m_nStorageSlot = 7;
    }
    std::memcpy(v.data() + 12, reinterpret_cast<const uint8_t*>(&t) + 12, sizeof(t) - 12);
    ASSERT_EQ(r.OnPacketEvent(0, v.data()), 1);
    ASSERT_EQ(pStored->m_Sprite.m_dwColor, 0xffff0000u);

    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();

    // The panel at the window + (12, 70) = (32, 110); rows 34 high, each mark 32 high from 1 below the
    // row's top, W = 540 - 24 = 516 wide. The marks blend over the window frame's fill 0xff1e1a16:
    // own 0x55ff0000: R = 255 x 85 / 255 + 0x1e x 170 / 255 = 105, G = 0x1a x 2 / 3 = 17, B = 0x16 x 2 / 3 = 15;
    // others 0x25ffff00: R = 37 + 30 x 218 / 255 = 63, G = 37 + 26 x 218 / 255 = 59, B = 22 x 218 / 255 = 19.
    const uint32_t x0 = 32;
    const uint32_t y0 = 110;
    EXPECT_TRUE(Near(picture.At(x0 + 300, y0 + 30), 0xFF69110F, 3)) << std::hex << picture.At(x0 + 300, y0 + 30);
    EXPECT_TRUE(Near(picture.At(x0 + 300, y0 + 34 + 30), 0xFF3F3B13, 3)) << std::hex << picture.At(x0 + 300, y0 + 64);
    // The own row's item cell (35 x 35 at the row's left) also carries the sale grid's own 0x33ff0000 overlay
    // of a red item: R = 51 + 105 x 204 / 255 = 135, G = 17 x 0.8 = 14, B = 15 x 0.8 = 12.
    EXPECT_TRUE(Near(picture.At(x0 + 20, y0 + 30), 0xFF870E0C, 3)) << std::hex << picture.At(x0 + 20, y0 + 30);
    // The row gaps (the row's first unit, below the last row's mark) keep the frame's fill.
    EXPECT_TRUE(Near(picture.At(x0 + 20, y0 + 3 * 34 + 20), 0xFF1E1A16, 3))
        << std::hex << picture.At(x0 + 20, y0 + 122);
    // Row 0's price (1,234,567 in 0xffffffa0) is measured to end at W - 12 = 504, and its text starts 2
    // units into its box (alignment 3): its texels lie left of x0 + 507.
    const int nPriceLeft = CountBright(picture, x0 + 440, y0, x0 + 507, y0 + 34, 140);
    const int nPriceRight = CountBright(picture, x0 + 508, y0, x0 + 516, y0 + 34, 140);
    EXPECT_GT(nPriceLeft, 4);
    EXPECT_EQ(nPriceRight, 0);
    // The cargo window at (575, 1), its grid at + (10, 30), the listed item's cell (2, 1) overlaid with
    // 0x33ff0000 over the cargo colour: R = 51 + 0x20 x 204 / 255 = 77, G = 0x30 x 0.8 = 38, B = 0x40 x 0.8 = 51.
    const uint32_t cx = 575 + 10 + 2 * 35 + 17;
    const uint32_t cy = 1 + 30 + 35 + 17;
    EXPECT_TRUE(Near(picture.At(cx, cy), 0xFF4D2633, 4)) << std::hex << picture.At(cx, cy);
    EXPECT_TRUE(gltest::MatchesExpected("../trade/player_shop_rows", picture, 24, 200));
}

} // namespace
