// The player shop window fed a random script through the field dispatcher: each step's first byte picks a
// listing page (14715), a flag (14706, 14707), the balances (3057), a page button or showing and hiding;
// a reply's size is the next two bytes (so short and long ones both come), its body the bytes after.
// The local page stays on the table, the sale grid holds at most a page of rows, every row the panel names
// has its entry's item, and every text stays terminated.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fuzz/fuzz_target.h"
#include "trade/player_shop_state.h"
#include "trade/trade_messages.h"
#include "ui/grid_item.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_text.h"

namespace {

constexpr uint16_t kTypes[] = {MSG_PlayerShop14715, MSG_PlayerShop14706, MSG_PlayerShop14707, MSG_ShopList3057};

void CheckText(SText* p) {
    if (p != nullptr && strnlen(p->GetText(), 300) > 255) {
        __builtin_trap();
    }
}

void BuildLayout(KXFieldScene& rScene) {
    SControlContainer& r = *rScene.m_pControlContainer;
    auto fnAdd = [&r](SControl* p, int32_t nId) {
        p->SetControlId(nId);
        r.AddControl(p);
        return p;
    };
    fnAdd(new SPanel(-2, 40, 60, 560, 400, 0xff000000, 4), kPlayerShopWindowControlId);
    fnAdd(new SGridControl(-1, 8, 1, 12, 70, 500, 272, 0), kPlayerShopGridId);
    for (int32_t nId : {6010069, 665810, 6000069, 6300069, 6400069}) {
        fnAdd(new SText(-2, "", 0xffffffff, 0, 0, 80, 16, 0, 0, 1, 0), nId);
    }
    for (int32_t nId : {665811, 6002211, 6010060, 6010061}) {
        fnAdd(new SButton(-2, 0, 0, 80, 24, 0xffffffff, 0, "x"), nId);
    }
    for (int i = 0; i < kFieldBagPages; ++i) {
        auto* pGrid = static_cast<SGridControl*>(fnAdd(new SGridControl(-1, 8, 5, 0, 0, 175, 280, 0), 67328 + i));
        rScene.m_apCargoGrids[i] = pGrid;
        ItemSlot s{};
        s.m_nItemCode = int16_t(101 + i);
        g_pObjectManager->m_aStorage[i * 40 + 7] = s;
        auto* pItem = new SGridControlItem(pGrid, new ItemSlot(s), 0, 0, 1);
        if (pGrid->PlaceItem(pItem, 2, 1) == 0) {
            delete pItem;
        }
    }
}

void CheckState(KXFieldScene& rScene) {
    if (g_nPlayerShopLocalPage < 0 || g_nPlayerShopLocalPage >= kPlayerShopEntryCount / kPlayerShopEntriesPerPage ||
        rScene.m_pPlayerShopGrid->m_nItemCount > kPlayerShopEntriesPerPage) {
        __builtin_trap();
    }
    CapeLeilaoStore& rPanel = *rScene.m_pPlayerShopPanel;
    for (int32_t i = 0; i < kPlayerShopEntryCount; ++i) {
        const PlayerShopEntry& e = rScene.m_PlayerShopTable.m_aEntries[i];
        if (e.m_nSellerId <= 0 && (e.m_Item.m_nItemCode != 0 || e.m_nPrice != 0)) {
            __builtin_trap();
        }
        // A row shows a name only for an entry with an item (rows never filled stay empty).
        if (rPanel.m_apNameTexts[i]->GetText()[0] != '\0' && e.m_Item.m_nItemCode <= 0) {
            __builtin_trap();
        }
        CheckText(rPanel.m_apNameTexts[i]);
        CheckText(rPanel.m_apPriceTexts[i]);
    }
    char sz[56];
    rScene.FormatPlayerShopPageLabel(sz, sizeof(sz));
    if (strnlen(sz, sizeof(sz)) >= sizeof(sz)) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    static ObjectManager* s_pManager = new ObjectManager();
    s_pManager->m_nOwnClientId = 0x0203;
    auto* pScene = new KXFieldScene();
    SceneInterface* pOld = g_pCurrentScene;
    g_pCurrentScene = pScene;
    BuildLayout(*pScene);
    pScene->BuildPlayerShopPanel();
    pScene->BuildPlayerShopWindow();
    pScene->ShowPlayerShop(1, 1);
    const uint8_t* p = pData;
    const uint8_t* pEnd = pData + uSize;
    while (p < pEnd) {
        const uint8_t byOp = *p++;
        switch (byOp % 8) {
        case 0:
        case 1:
        case 2:
        case 3: {
            size_t uLength = 2516;
            if (pEnd - p >= 2) {
                uLength = std::max<size_t>(12, std::min<size_t>(size_t(p[0] | (p[1] << 8)), 2600));
                p += 2;
            }
            std::vector<uint8_t> v(uLength, 0);
            const size_t uTaken = std::min<size_t>(uLength - 12, size_t(pEnd - p));
            std::memcpy(v.data() + 12, p, uTaken);
            p += uTaken;
            SetMsgU16(v.data(), 0, uint16_t(uLength));
            SetMsgType(v.data(), kTypes[byOp % 4]);
            pScene->OnPacketEvent(0, v.data());
            break;
        }
        case 4:
            pScene->PlayerShopNextPage();
            break;
        case 5:
            pScene->PlayerShopPrevPage();
            break;
        case 6:
            pScene->OpenPlayerShop(byOp & 0x80 ? -1 : 0);
            break;
        default:
            pScene->ShowPlayerShop(0, 0);
            break;
        }
        CheckState(*pScene);
    }
    delete pScene;
    g_pCurrentScene = pOld;
    GetPlayerShopTable() = PlayerShopTable{};
    g_nPlayerShopLocalPage = 0;
    g_nPlayerShopPage = 0;
    g_nPlayerShopPageCount = 1;
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    // A page of 17 listings of two sellers (the own one in storage slot 47), sized 2516.
    PlayerShopTable t{};
    t.m_nPage = 1;
    t.m_nPageCount = 3;
    for (int i = 0; i < 17; ++i) {
        PlayerShopEntry& e = t.m_aEntries[i];
        std::memcpy(e.m_szShopName, "Loja", 4);
        e.m_nSellerId = i % 4 == 0 ? 0x0203 : 77;
        e.m_nPrice = 1000 * (i + 1);
        e.m_nStorageSlot = i % 4 == 0 ? 47 : i;
        e.m_nSaleType = 1 + i % 3;
        e.m_Item.m_nItemCode = int16_t(101 + i % 4);
    }
    const auto* pTable = reinterpret_cast<const uint8_t*>(&t) + 12;
    std::vector<uint8_t> v{0, 0xd4, 0x09}; // 14715 at 2516 bytes
    v.insert(v.end(), pTable, pTable + (2516 - 12));
    v.push_back(4); // next local page
    v.push_back(4);
    v.push_back(4); // past the last: a request
    v.push_back(5);
    sink.Add("seventeen_listings_paged", v);

    // The same page one byte short, then the flags and the balances at their sizes and one short.
    std::vector<uint8_t> w{0, 0xd3, 0x09};
    w.insert(w.end(), pTable, pTable + (2515 - 12));
    for (uint8_t byType : {1, 2}) {
        w.insert(w.end(), {byType, 16, 0, 1, 0, 0, 0});
    }
    w.insert(w.end(), {3, 24, 0, 0x87, 0xd6, 0x12, 0, 0x40, 0x42, 0x0f, 0, 0xff, 0xff, 0xff, 0xff});
    w.insert(w.end(), {3, 23, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    w.push_back(6 + 0x80); // open with the cargo window
    w.push_back(7);        // hide
    sink.Add("short_page_flags_balances", w);

    // A full page of one other seller: the visiting grid kind.
    for (PlayerShopEntry& e : t.m_aEntries) {
        e.m_nSellerId = 77;
        e.m_Item.m_nItemCode = 102;
    }
    std::vector<uint8_t> x{0, 0xd5, 0x09};
    x.insert(x.end(), pTable, pTable + (2516 - 12));
    x.push_back(0);
    x.push_back(4);
    sink.Add("one_seller_page_plus_one", x);
}
