// The point shop window's and the top-up page's server messages (4020, 4021, 2801, 945, 4014, 4015) fed
// through the field's dispatcher to a scene with the window open on a category and the top-up buttons:
// byte 0 picks the type, byte 1 whether the size field is the type's size, one less, one more or the
// input's own (kept within the bytes given); the rest is the body. An input is a sequence of such messages
// (split at qelfuzz::kPartSeparator) sent to a fresh window, so a finding that needs several replays alone.
// The dispatcher answers 1, never writes into the message, and the cache and the window's state stay within
// their ranges.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "core/msg_header.h"
#include "field/field_point_shop_list.h"
#include "field/field_scene.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/field_handler_support.h"
#include "platform/win/shell_open.h"
#include "sampledata/sample_point_shop.h"
#include "sampledata/sample_point_shop_window.h"
#include "trade/point_shop_state.h"
#include "trade/top_up.h"
#include "ui/s_control_container.h"
#include "ui/s_panel.h"

namespace {

constexpr qelfuzz::SizedMessageType kTypes[] = {{MSG_PointShopRequest, kPointShopHomeBytes},
                                                {MSG_PointShopReply, kPointShopReplyBytes},
                                                {2801, kPointShopPageLeastBytes},
                                                {MSG_PointBalance, 16},
                                                {MSG_TopUpPage, kTopUpPageBytes},
                                                {MSG_TopUpResult, 16}};
constexpr size_t kTypeCount = sizeof(kTypes) / sizeof(kTypes[0]);

void ResetShop() {
    ResetPointShopWindowState();
    ResetTopUpState();
    g_PointShopList = PointShopListState{};
}

// The window, its caches and the top-up state as a field start leaves them, made anew for every input.
struct FuzzField {
    FuzzField() {
        // Never start a browser: the opener cannot be found, so a safe address ends in the failure notice.
        plat::SetShellOpenProgram("qel-fuzz-no-such-opener");
        ResetShop();
        auto* pPanel = new SPanel(-2, 0, 0, 300, 400, 0xFF000000, 4);
        pScene->m_pControlContainer->AddControl(pPanel);
        pScene->m_pHudMenuBar = pPanel;
        pScene->BuildTopUpButtons();
        pScene->BuildPointShopWindow();
    }
    ~FuzzField() { ResetShop(); }
    qelfuzz::QuietManager manager;
    qelfuzz::FuzzFieldScene field;
    KXFieldScene* pScene = field.pScene;
};

void CheckState() {
    for (const PointShopCategoryCache& r : g_aPointShopCache) {
        if (r.pageCount < 0 || r.pageCount > kPointShopMaxPages || r.receivedPages >= (1u << kPointShopMaxPages)) {
            __builtin_trap();
        }
        // The list is read only while the category is complete (a page that leaves it incomplete keeps the
        // last list until the pages are all there again); then it names exactly the slots that hold an item.
        if (r.IsComplete()) {
            size_t uNext = 0;
            for (int32_t k = 0; k < r.pageCount * kPointShopPageItems; ++k) {
                if (r.items[k].m_nItemCode > 0 && (uNext >= r.filled.size() || r.filled[uNext++] != k)) {
                    __builtin_trap();
                }
            }
            if (uNext != r.filled.size()) {
                __builtin_trap();
            }
        }
        for (int k = 0; k < kPointShopSlotCount; ++k) {
            if (r.salePrice[k] < 0 || (r.salePrice[k] == 0 && r.saleEnd[k] != 0)) {
                __builtin_trap();
            }
        }
    }
    const PointShopState& s = GetPointShopState();
    if (s.selected < -1 || s.selected >= kPointShopSlotCount || s.quantity < 1 || s.quantity > 10 || s.page < 0 ||
        s.category < 0 || s.category > 10) {
        __builtin_trap();
    }
    for (const PointShopEntry* pList : {s.home.m_aFeatured, s.home.m_aHot, s.home.m_aSale}) {
        const int n = pList == s.home.m_aFeatured ? kPointShopFeatured : kPointShopHot;
        for (int i = 0; i < n; ++i) {
            if (s.homeLoaded && (pList[i].m_szLabel[23] != 0 || pList[i].m_szDescription[63] != 0)) {
                __builtin_trap();
            }
        }
    }
}

void Deliver(KXFieldScene& rScene, std::span<const uint8_t> part) {
    if (part.size() < 2) {
        return;
    }
    const uint8_t byPick = part[0];
    const qelfuzz::SizedMessageType& type = kTypes[byPick % kTypeCount];
    const uint8_t bySizeMode = part[1] % 4;
    // Open on the home page, then a category whose first page the message may be (byte 0's high bits).
    if (!rScene.IsPointShopWindowOpen()) {
        rScene.OpenPointShopWindow();
    }
    // Categories 1..9 have the tabs after home's; category 10 is the companions tab (the id after the ninth
    // tab is the page-back button, which the home page does not show).
    const int32_t nCategory = 1 + (byPick >> 4) % 10;
    rScene.OnPointShopControl(nCategory < 10 ? kPointShopTabFirstId + nCategory : kPointShopCompanionsTabId);
    std::vector<uint8_t> v = qelfuzz::BuildSizedMessage(type, bySizeMode, part.data() + 2, part.size() - 2);
    const std::vector<uint8_t> vBefore = v;
    if (rScene.OnPacketEvent(0, v.data()) != 1 || v != vBefore) {
        __builtin_trap();
    }
    CheckState();
    // A click on every cell and the Buy button read what was cached.
    for (int i = 0; i < kPointShopCellsShown; ++i) {
        rScene.OnPointShopControl(kPointShopFirstCellAreaId + i);
    }
    rScene.OnPointShopControl(kPointShopBuyButtonId);
    CheckState();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    FuzzField fuzz;
    for (std::span<const uint8_t> part : qelfuzz::SplitParts(pData, uSize)) {
        Deliver(*fuzz.pScene, part);
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    auto Add = [&](const std::string& strName, uint8_t byType, uint8_t bySizeMode, const sampledata::Bytes& vMessage) {
        qelfuzz::AddSizedSeed(sink, strName, byType, bySizeMode, vMessage);
    };
    const uint8_t byConsumables = uint8_t(sampledata::kSampleShopConsumables << 4);
    Add("home", 0, 0, sampledata::BuildPointShopHomeMessage(true));
    Add("home_short", 0, 1, sampledata::BuildPointShopHomeMessage(false));
    Add("sale", 1 | byConsumables, 0, sampledata::BuildPointShopSaleMessage(sampledata::kSampleShopConsumables, 0));
    Add("sale_long", 1, 2, sampledata::BuildPointShopSaleMessage(sampledata::kSampleShopConsumables, 0));
    for (int p = 0; p < 3; ++p) {
        Add("page_" + std::to_string(p), 2 | byConsumables, 0,
            sampledata::BuildPointShopCategoryPageMessage(sampledata::kSampleShopConsumables, p));
    }
    Add("page_short", 2 | byConsumables, 1,
        sampledata::BuildPointShopCategoryPageMessage(sampledata::kSampleShopConsumables, 0));
    Add("page_costumes", 2 | uint8_t(sampledata::kSampleShopCostumes << 4), 3,
        sampledata::BuildPointShopCategoryPageMessage(sampledata::kSampleShopCostumes, 0));
    Add("balance", 3, 0, sampledata::BuildPointBalanceMessage(sampledata::kSamplePointBalance));
    Add("top_up_page", 4, 0, sampledata::BuildTopUpPageMessage("https://pay.example.invalid/top"));
    Add("top_up_page_tab", 4, 0, sampledata::BuildTopUpPageMessage("https://pay.example.invalid/\t"));
    Add("top_up_page_full", 4, 0, sampledata::BuildTopUpPageMessage(std::string(480, 'h')));
    Add("top_up_on", 5, 0, sampledata::BuildTopUpResultMessage(1));
    Add("top_up_off_long", 5, 2, sampledata::BuildTopUpResultMessage(0));
    // The category's pages in turn, then its sales: a whole category as one run.
    auto Part = [](uint8_t byPick, const sampledata::Bytes& vMessage) {
        return qelfuzz::SizedInput(byPick, 0, vMessage);
    };
    const int nCategory = sampledata::kSampleShopConsumables;
    sink.Add("pages_then_sale",
             qelfuzz::JoinParts({Part(2 | byConsumables, sampledata::BuildPointShopCategoryPageMessage(nCategory, 0)),
                                 Part(2 | byConsumables, sampledata::BuildPointShopCategoryPageMessage(nCategory, 1)),
                                 Part(2 | byConsumables, sampledata::BuildPointShopCategoryPageMessage(nCategory, 2)),
                                 Part(1 | byConsumables, sampledata::BuildPointShopSaleMessage(nCategory, 0))}));
}
