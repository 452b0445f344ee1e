// Random bodies for the own character's data and item slot handlers of the field scene: byte 0 picks the
// handler, the rest is the message, its size field kept within the bytes given (the receive layer
// guarantees that much). The handlers never write the message, and after an item slot message every bag
// grid item sits at a cell whose record slot holds its item.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fieldinput/equipment_grid_ids.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/field_handler_support.h"
#include "rules/item_slot.h"
#include "sampledata/sample_field_own_data.h"
#include "ui/grid_item.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_progress_bar.h"
#include "ui/s_text.h"

namespace {

using qelfuzz::FieldHandlerRow;

const FieldHandlerRow kRows[] = {
    {266, &KXFieldScene::OnReceiveLoginReply},
    {276, &KXFieldScene::OnReceiveEnterWorld},
    {278, &KXFieldScene::OnReceiveBackToCharacterSelect},
    {825, &KXFieldScene::OnReceiveStorageGold},
    {903, &KXFieldScene::OnReceiveStorageGoldWithdraw},
    {904, &KXFieldScene::OnReceiveStorageGoldDeposit},
    {888, &KXFieldScene::OnReceiveSkillBarUpdate},
    {373, &KXFieldScene::OnReceiveInventorySlotUpdate},
    {369, &KXFieldScene::OnReceiveItemGoldUpdate},
    {890, &KXFieldScene::OnReceiveItemRequest890},
    {886, &KXFieldScene::OnReceiveMoveItem},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    static qelfuzz::QuietManager* s_pManager = new qelfuzz::QuietManager();
    std::vector<uint8_t> v;
    const FieldHandlerRow* pRow = qelfuzz::PickFieldHandler(kRows, pData, uSize, v);
    if (pRow == nullptr) {
        return 0;
    }

    s_pManager->m_OwnCharacter = CharacterRecord{};
    std::memset(s_pManager->m_aStorage, 0, sizeof(s_pManager->m_aStorage));
    s_pManager->m_nOwnClientId = 1;
    qelfuzz::FuzzFieldScene field;
    KXFieldScene* pScene = field.pScene;
    std::vector<SGridControl*> vGrids;
    for (int i = 0; i < 4; ++i) {
        vGrids.push_back(field.AddGrid(kBagPageGridFirst + i, 6, 5));
        vGrids.push_back(field.AddGrid(kCargoPageGridFirst + i, 8, 5));
    }
    for (int s = 1; s < 19; ++s) {
        vGrids.push_back(field.AddGrid(GetEquipmentGridId(s), 1, 1));
    }
    field.AddTexts({65564, 1041, 6408, 3300069, 65767, 65711, 65710});
    auto* pBar = new SProgressBar(-1, 0, 1, 0, 0, 100, 10, 0xffffffff, 0xff000000, 1);
    pBar->m_nControlId = 65621;
    pScene->m_pControlContainer->AddControl(pBar);
    // Items already shown, in both copies.
    for (int32_t nSlot : {0, 6, 35}) {
        ItemSlot item{};
        item.m_nItemCode = int16_t(100 + nSlot);
        s_pManager->m_OwnCharacter.m_aInventory[nSlot] = item;
        vGrids[size_t(2 * (nSlot / 30))]->AddItem(&item, GetBagSlotColumn(nSlot), GetBagSlotRow(nSlot));
    }

    const std::vector<uint8_t> vBefore = v;
    if ((pScene->*pRow->pHandler)(v.data()) != 1 || v != vBefore) {
        __builtin_trap();
    }
    // After an item slot message no grid holds more than its cells, and no bag grid item lacks its record
    // copy (the enter-world data replaces the record for the next scene, which builds its own grids).
    const bool bItemMessage = pRow->wType == 373 || pRow->wType == 369 || pRow->wType == 890 || pRow->wType == 886;
    for (int i = 0; i < 4 && bItemMessage; ++i) {
        SGridControl* pBag = vGrids[size_t(2 * i)];
        if (pBag->m_nItemCount < 0 || pBag->m_nItemCount > 30) {
            __builtin_trap();
        }
        for (int k = 0; k < pBag->m_nItemCount; ++k) {
            SGridControlItem* pItem = pBag->m_apItems[k];
            const int nSlot = 30 * i + pItem->m_nRow * 5 + pItem->m_nColumn;
            if (nSlot < 0 || nSlot >= 120 ||
                s_pManager->m_OwnCharacter.m_aInventory[nSlot].m_nItemCode != pItem->GetItemCode()) {
                __builtin_trap();
            }
        }
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    for (const sampledata::SampleOwnDataMessage& r : sampledata::BuildOwnDataMessages()) {
        const int nPick = qelfuzz::FindFieldHandler(kRows, GetMsgType(r.vBytes.data()));
        qelfuzz::AddFieldHandlerSeeds(sink, r.strName, uint8_t(nPick < 0 ? 0 : nPick), r.vBytes);
    }
}
