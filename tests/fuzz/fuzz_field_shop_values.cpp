// Random bodies for the NPC shop lists and the HUD value handlers of the field scene: byte 0 picks the
// handler, the rest is the message with its size field kept within the bytes given. Every handler
// consumes (1), never writes the message, and no grid ends up with more items than it may list.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fuzz/fuzz_target.h"
#include "sampledata/sample_shop_lists.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_text.h"

namespace {

class QuietManager : public ObjectManager {
public:
    void SwitchScene(int32_t) override {}
};

using Handler = int32_t (KXFieldScene::*)(const uint8_t*);
struct Row {
    uint16_t wType;
    Handler pHandler;
};
const Row kRows[] = {
    {380, &KXFieldScene::OnReceiveNpcShopList},       {464, &KXFieldScene::OnReceiveNpcShopList},
    {6095, &KXFieldScene::OnReceiveNpcShopList6095},  {1000, &KXFieldScene::OnReceiveNpcShopPage},
    {406, &KXFieldScene::OnReceiveNpcShopClose},      {412, &KXFieldScene::OnReceiveCargoClose},
    {935, &KXFieldScene::OnReceiveCloseCraftWindows}, {923, &KXFieldScene::OnReceiveShopItemSold},
    {3523, &KXFieldScene::OnReceiveTooltipRecord},    {50801, &KXFieldScene::OnReceiveFieldTimer50801},
    {940, &KXFieldScene::OnReceiveFieldValue940},     {944, &KXFieldScene::OnReceiveFieldValue944},
    {955, &KXFieldScene::OnReceiveFieldCounter955},   {975, &KXFieldScene::OnReceiveFieldCounter975},
    {976, &KXFieldScene::OnReceiveFieldCounter976},   {929, &KXFieldScene::OnReceiveDominationTime},
    {1009, &KXFieldScene::OnReceiveDominationTime},   {16321, &KXFieldScene::OnReceiveDominationTime},
    {450, &KXFieldScene::OnReceiveItemPrices450},     {8498, &KXFieldScene::OnReceiveCurrencyInfo},
    {936, &KXFieldScene::OnReceiveGuildWords},        {395, &KXFieldScene::OnReceiveFieldValue395},
    {931, &KXFieldScene::OnReceiveFieldValue931},     {932, &KXFieldScene::OnReceiveWindowToggle932},
    {1877, &KXFieldScene::OnReceiveFieldValues1877},  {1649, &KXFieldScene::OnReceiveRewardDays},
};
constexpr size_t kRowCount = sizeof(kRows) / sizeof(kRows[0]);

SGridControl* AddGrid(KXFieldScene& r, int32_t nId, int nRows, int nColumns) {
    auto* p = new SGridControl(-1, nRows, nColumns, 0, 0, 35.0f * float(nColumns), 35.0f * float(nRows), 0);
    p->m_nControlId = nId;
    r.m_pControlContainer->AddControl(p);
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    static QuietManager* s_pManager = new QuietManager();
    if (uSize < 1 + kMsgHeaderSize) {
        return 0;
    }
    const Row& rRow = kRows[pData[0] % kRowCount];
    std::vector<uint8_t> v(pData + 1, pData + std::min<size_t>(uSize, 0xFFFF));
    SetMsgType(v.data(), rRow.wType);
    if (GetMsgSize(v.data()) > v.size()) {
        SetMsgU16(v.data(), 0, static_cast<uint16_t>(v.size()));
    }
    s_pManager->m_nOwnClientId = 1;
    auto* pScene = new KXFieldScene();
    SceneInterface* pOld = g_pCurrentScene;
    g_pCurrentScene = pScene;
    std::vector<SGridControl*> vGrids = {
        AddGrid(*pScene, 65694, 8, 5),   AddGrid(*pScene, 65607, 9, 4),   AddGrid(*pScene, 3200011, 5, 8),
        AddGrid(*pScene, 15718, 1, 7),   AddGrid(*pScene, 15720, 1, 1),   AddGrid(*pScene, 15721, 1, 1),
        AddGrid(*pScene, 15722, 1, 1),   AddGrid(*pScene, 15723, 1, 1),
    };
    for (int32_t nId : {685, 686, 687, 6000069, 15715, 15724, 15725, 15726, 15727, 15728}) {
        auto* p = new SText(-1, "", 0xffffffff, 0, 0, 60, 16, 0, 0, 0, 0);
        p->m_nControlId = nId;
        pScene->m_pControlContainer->AddControl(p);
    }
    auto* pButton = new SButton(-1, 0, 0, 10, 10, 0xffffffff, 0, " ");
    pButton->m_nControlId = 299;
    pScene->m_pControlContainer->AddControl(pButton);
    pScene->m_pHudCounterText = new SText(-1, "", 0xffffffff, 0, 0, 60, 16, 0, 0, 0, 0);
    pScene->m_pControlContainer->AddControl(pScene->m_pHudCounterText);
    pScene->m_wOpenShopId = 0;

    const std::vector<uint8_t> vBefore = v;
    if ((pScene->*rRow.pHandler)(v.data()) != 1 || v != vBefore) {
        __builtin_trap();
    }
    for (SGridControl* pGrid : vGrids) {
        if (pGrid->m_nItemCount < 0 || pGrid->m_nItemCount > 28) {
            __builtin_trap();
        }
    }
    delete pScene;
    g_pCurrentScene = pOld;
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    for (const sampledata::SampleShopMessage& r : sampledata::BuildShopListMessages()) {
        uint8_t byPick = 0xFF;
        for (size_t i = 0; i < kRowCount; ++i) {
            if (kRows[i].wType == GetMsgType(r.vBytes.data())) {
                byPick = uint8_t(i);
                break;
            }
        }
        if (byPick == 0xFF) {
            continue; // handled in the dispatcher's rows, whose size rules the dispatch target covers
        }
        std::vector<uint8_t> v{byPick};
        v.insert(v.end(), r.vBytes.begin(), r.vBytes.end());
        sink.Add(r.strName, v);
        std::vector<uint8_t> vShort = v;
        SetMsgU16(vShort.data() + 1, 0, uint16_t(r.vBytes.size() - 1));
        sink.Add(r.strName + "_short", vShort);
    }
}
