// Random bodies for the NPC shop lists and the HUD value handlers of the field scene: byte 0 picks the
// handler, the rest is the message with its size field kept within the bytes given. Every handler
// consumes (1), never writes the message, and no grid ends up with more items than it may list. The
// frames that follow use what the handler left, and the countdown steps run with the clock crossing 2^31.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/exit_countdown.h"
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
    {4033, &KXFieldScene::OnReceiveExitCountdown},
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
    pScene->m_pTimedNoticeText = new SText(-1, "", 0xffffffff, 0, 0, 60, 16, 0, 0, 0, 0);
    pScene->m_pControlContainer->AddControl(pScene->m_pTimedNoticeText);
    pScene->m_wOpenShopId = 0;

    pScene->m_pEventCountdownText = new SText(-1, "", 0xffffffff, 0, 0, 60, 16, 0, 0, 0, 0);
    pScene->m_pControlContainer->AddControl(pScene->m_pEventCountdownText);
    pScene->m_pPrizeCountdownText = new SText(-1, "", 0xffffffff, 0, 0, 60, 16, 0, 0, 0, 0);
    pScene->m_pControlContainer->AddControl(pScene->m_pPrizeCountdownText);
    KXHuman own;
    pScene->m_pMyHuman = &own;
    // The server's clock can stand anywhere: the message arrives just below 2^31 and the frames cross it.
    g_nGameTime = 0x7FFFFC00u;

    const std::vector<uint8_t> vBefore = v;
    if ((pScene->*pRow->pHandler)(v.data()) != 1 || v != vBefore) {
        __builtin_trap();
    }
    qelfuzz::RunFieldFrames(*pScene);
    // The frames after it: countdowns read what the message kept one frame later.
    for (uint32_t uStep : {0u, 1000u, 1000u, 0x7FFFFFFFu}) {
        g_nGameTime += uStep;
        pScene->UpdateExitCountdown(g_nGameTime);
        pScene->UpdateEventCountdown(g_nGameTime);
        pScene->UpdatePrizeCountdown(g_nGameTime);
    }
    pScene->StopExitCountdown(0);
    pScene->m_pMyHuman = nullptr;
    ResetExitCountdownState();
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
    // The countdowns at the limits of their seconds: 929 with INT32_MIN, 4033's start with 2147483 and
    // INT32_MAX seconds.
    auto Value = [](uint16_t wType, std::initializer_list<uint32_t> values) {
        std::vector<uint8_t> v(kMsgHeaderSize + 4 * values.size(), 0);
        SetMsgU16(v.data(), 0, uint16_t(v.size()));
        SetMsgType(v.data(), wType);
        size_t o = kMsgHeaderSize;
        for (uint32_t u : values) {
            SetMsgU32(v.data(), o, u);
            o += 4;
        }
        return v;
    };
    qelfuzz::AddFieldHandlerSeeds(sink, "domination_int_min", uint8_t(qelfuzz::FindFieldHandler(kRows, 929)),
                                  Value(929, {0x80000000u}));
    const uint8_t byExit = uint8_t(qelfuzz::FindFieldHandler(kRows, 4033));
    qelfuzz::AddFieldHandlerSeeds(sink, "exit_start_largest", byExit, Value(4033, {1, 3, 2147483u}));
    qelfuzz::AddFieldHandlerSeeds(sink, "exit_start_int_max", byExit, Value(4033, {1, 3, 0x7FFFFFFFu}));
}
