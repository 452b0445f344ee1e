// Random bodies for the NPC shop lists and the HUD value handlers of the field scene: byte 0 picks the
// handler, the rest is the message with its size field kept within the bytes given. Every handler
// consumes (1), never writes the message, and no grid ends up with more items than it may list; the frames
// that follow use what the handler left.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/field_handler_support.h"
#include "sampledata/sample_shop_lists.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_text.h"

namespace {

using qelfuzz::FieldHandlerRow;

const FieldHandlerRow kRows[] = {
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    static qelfuzz::QuietManager* s_pManager = new qelfuzz::QuietManager();
    std::vector<uint8_t> v;
    const FieldHandlerRow* pRow = qelfuzz::PickFieldHandler(kRows, pData, uSize, v);
    if (pRow == nullptr) {
        return 0;
    }
    s_pManager->m_nOwnClientId = 1;
    qelfuzz::FuzzFieldScene field;
    KXFieldScene* pScene = field.pScene;
    std::vector<SGridControl*> vGrids = {
        field.AddGrid(65694, 8, 5), field.AddGrid(65607, 9, 4), field.AddGrid(3200011, 5, 8),
        field.AddGrid(15718, 1, 7), field.AddGrid(15720, 1, 1), field.AddGrid(15721, 1, 1),
        field.AddGrid(15722, 1, 1), field.AddGrid(15723, 1, 1),
    };
    field.AddTexts({685, 686, 687, 6000069, 15715, 15724, 15725, 15726, 15727, 15728});
    auto* pButton = new SButton(-1, 0, 0, 10, 10, 0xffffffff, 0, " ");
    pButton->m_nControlId = 299;
    pScene->m_pControlContainer->AddControl(pButton);
    pScene->m_pHudCounterText = new SText(-1, "", 0xffffffff, 0, 0, 60, 16, 0, 0, 0, 0);
    pScene->m_pControlContainer->AddControl(pScene->m_pHudCounterText);
    pScene->m_wOpenShopId = 0;

    const std::vector<uint8_t> vBefore = v;
    if ((pScene->*pRow->pHandler)(v.data()) != 1 || v != vBefore) {
        __builtin_trap();
    }
    qelfuzz::RunFieldFrames(*pScene);
    for (SGridControl* pGrid : vGrids) {
        if (pGrid->m_nItemCount < 0 || pGrid->m_nItemCount > 28) {
            __builtin_trap();
        }
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    for (const sampledata::SampleShopMessage& r : sampledata::BuildShopListMessages()) {
        const int nPick = qelfuzz::FindFieldHandler(kRows, GetMsgType(r.vBytes.data()));
        if (nPick < 0) {
            continue; // handled in the dispatcher's rows, whose size rules the dispatch target covers
        }
        qelfuzz::AddFieldHandlerSeeds(sink, r.strName, uint8_t(nPick), r.vBytes);
    }
}
