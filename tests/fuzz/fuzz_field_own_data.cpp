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
#include "rules/item_slot.h"
#include "sampledata/sample_field_own_data.h"
#include "ui/grid_item.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_progress_bar.h"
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

    s_pManager->m_OwnCharacter = CharacterRecord{};
    std::memset(s_pManager->m_aStorage, 0, sizeof(s_pManager->m_aStorage));
    s_pManager->m_nOwnClientId = 1;
    auto* pScene = new KXFieldScene();
    SceneInterface* pOld = g_pCurrentScene;
    g_pCurrentScene = pScene;
    std::vector<SGridControl*> vGrids;
    for (int i = 0; i < 4; ++i) {
        vGrids.push_back(AddGrid(*pScene, kBagPageGridFirst + i, 6, 5));
        vGrids.push_back(AddGrid(*pScene, kCargoPageGridFirst + i, 8, 5));
    }
    for (int s = 1; s < 19; ++s) {
        vGrids.push_back(AddGrid(*pScene, GetEquipmentGridId(s), 1, 1));
    }
    for (int32_t nId : {65564, 1041, 6408, 3300069, 65767, 65711, 65710}) {
        auto* p = new SText(-1, "", 0xffffffff, 0, 0, 60, 16, 0, 0, 0, 0);
        p->m_nControlId = nId;
        pScene->m_pControlContainer->AddControl(p);
    }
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
    if ((pScene->*rRow.pHandler)(v.data()) != 1 || v != vBefore) {
        __builtin_trap();
    }
    // After an item slot message no grid holds more than its cells, and no bag grid item lacks its record
    // copy (the enter-world data replaces the record for the next scene, which builds its own grids).
    const bool bItemMessage = rRow.wType == 373 || rRow.wType == 369 || rRow.wType == 890 || rRow.wType == 886;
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
    delete pScene;
    g_pCurrentScene = pOld;
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    for (const sampledata::SampleOwnDataMessage& r : sampledata::BuildOwnDataMessages()) {
        uint8_t byPick = 0;
        for (size_t i = 0; i < kRowCount; ++i) {
            if (kRows[i].wType == GetMsgType(r.vBytes.data())) {
                byPick = uint8_t(i);
            }
        }
        std::vector<uint8_t> v{byPick};
        v.insert(v.end(), r.vBytes.begin(), r.vBytes.end());
        sink.Add(r.strName, v);
        // The same message cut short by one byte.
        std::vector<uint8_t> vShort = v;
        SetMsgU16(vShort.data() + 1, 0, uint16_t(r.vBytes.size() - 1));
        sink.Add(r.strName + "_short", vShort);
    }
}
