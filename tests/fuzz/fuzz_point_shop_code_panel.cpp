// The point-shop list's balance and page messages (945, 2801) and the code panel's 5269, fed to a field
// scene with the panels' controls: byte 0 picks the type and the cell clicked afterwards; the rest is the
// message, its size field kept within the bytes given (the receive layer guarantees that much).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_code_panel.h"
#include "field/field_point_shop_list.h"
#include "field/field_scene.h"
#include "fuzz/fuzz_target.h"
#include "sampledata/sample_point_shop.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

// Byte 0 modulo 3 indexes this array, and the seeds below rely on the order: pick 0 is the
// balance, 1 the page and 2 the code message. Reordering the entries would pair the seeds' bodies
// with the wrong types.
constexpr uint16_t kTypes[3] = {MSG_PointBalance, MSG_ShopPage2801, MSG_FieldFeature5269};

template <class T> T* Add(KXFieldScene& rScene, T* p, int32_t nId) {
    p->m_nControlId = nId;
    rScene.m_pControlContainer->AddControl(p);
    return p;
}

SText* NewText() {
    return new SText(-1, "", 0xffffffff, 0, 0, 60, 16, 0, 0, 0, 0);
}

// Gives the scene the controls under the ids that the checks below look up with FindControl. Cell
// k and its price text sit at the same offset k from their first ids.
void BuildPanels(KXFieldScene& rScene) {
    for (int32_t nId : {kPointShopPanelId, kPointShopDialogId, kCodePanelId}) {
        Add(rScene, new SPanel(-1, 0, 0, 100, 100, 0, 4), nId);
    }
    for (int k = 0; k < kPointShopCells; ++k) {
        Add(rScene, new SGridControl(-1, 1, 1, 0, 0, 40, 40, 0), kPointShopFirstCellId + k);
        Add(rScene, NewText(), kPointShopFirstPriceTextId + k);
    }
    Add(rScene, new SGridControl(-1, 1, 1, 0, 0, 40, 40, 0), kPointShopDialogGridId);
    for (int32_t nId : {kPointShopPageTextId, kPointShopPointTextId, kPointShopDialogNameId, kPointShopDialogQuantityId,
                        kPointShopDialogTotalId, kPointShopHudPointLabelId}) {
        Add(rScene, NewText(), nId);
    }
    for (int32_t nId : {kPointShopPrevPageId, kPointShopNextPageId, kPointShopBuyId, kPointShopCancelId}) {
        Add(rScene, new SButton(-1, 0, 0, 20, 20, 0xffffffff, 0, nullptr), nId);
    }
    for (int i = 0; i < kCodePanelDigits; ++i) {
        Add(rScene, new SPanel(-1, 0, 0, 32, 48, 0xffffffff, 4), kCodePanelFirstDigitId + i);
    }
    Add(rScene, new SEditableText(-1, "", 16, 0, 0xffffffff, 0, 0, 100, 20, 0, 0, 1, 0), kCodePanelEditId);
    // Comes last, when the code panel, its digit panels and its edit field are already in the
    // container.
    rScene.BindCodePanelControls();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    // Made on the first input and kept for the whole process, while the scene is made anew for
    // each input.
    static ObjectManager* s_pManager = new ObjectManager();
    (void)s_pManager;
    // One pick byte plus a whole header is the least that lets the type and size fields be read
    // and written inside the copy.
    if (uSize < 1 + kMsgHeaderSize) {
        return 0;
    }
    const uint8_t byPick = pData[0];
    // The cap counts the pick byte too, so the copy holds at most 65534 bytes and its length
    // always fits the 16-bit size field: a 70000-byte input is cut to that.
    std::vector<uint8_t> v(pData + 1, pData + std::min<size_t>(uSize, 0xFFFF));
    SetMsgType(v.data(), kTypes[byPick % 3]);
    // Only lowers the size. A field smaller than the bytes given is left alone, so handlers also
    // meet messages that claim to be too short.
    if (GetMsgSize(v.data()) > v.size()) {
        SetMsgU16(v.data(), 0, static_cast<uint16_t>(v.size()));
    }

    auto* pScene = new KXFieldScene();
    SceneInterface* pOld = g_pCurrentScene;
    g_pCurrentScene = pScene;
    BuildPanels(*pScene);
    // Both states are globals that outlive the scene; resetting them keeps one input's selection,
    // quantity or code from leaking into the next.
    g_PointShopList = PointShopListState{};
    g_CodePanel = CodePanelState{};
    pScene->m_pControlContainer->FindControl(kPointShopPanelId)->SetVisible(1);

    const std::vector<uint8_t> vBefore = v;
    // 5269 ends with the default route, which takes none of it.
    const int nWanted = GetMsgType(v.data()) == MSG_FieldFeature5269 ? 0 : 1;
    if (pScene->OnPacketEvent(GetMsgType(v.data()), v.data()) != nWanted || v != vBefore) {
        __builtin_trap();
    }
    // What the page placed: one item at most per cell, a selected cell within the page after a click.
    for (int k = 0; k < kPointShopCells; ++k) {
        // The cast yields null for a missing control as well as for one that isn't a grid, so both
        // trap.
        auto* pGrid = dynamic_cast<SGridControl*>(pScene->m_pControlContainer->FindControl(kPointShopFirstCellId + k));
        if (pGrid == nullptr || pGrid->m_nItemCount < 0 || pGrid->m_nItemCount > 1) {
            __builtin_trap();
        }
    }
    // The type uses the remainder of the whole byte, the cell its upper six bits: pick 37 gives
    // type 1 (37 % 3) and cell offset 9 (37 >> 2).
    pScene->OnPointShopListCellClick(kPointShopCellGridKind, kPointShopFirstCellId + (byPick >> 2) % 40);
    if (g_PointShopList.m_wSelectedCell >= kPointShopCells) {
        __builtin_trap();
    }
    // Runs whether or not the click selected a cell, so the quantity a fresh state starts with
    // must also lie within the limits checked next.
    for (int i = 0; i < 12; ++i) {
        pScene->OnPointShopListControl(kPointShopMoreId);
    }
    if (g_PointShopList.m_wQuantity < 1 || g_PointShopList.m_wQuantity > kPointShopMaxQuantity) {
        __builtin_trap();
    }
    for (int i = 0; i < kCodePanelDigits; ++i) {
        auto* pDigit = dynamic_cast<SPanel*>(pScene->m_pControlContainer->FindControl(kCodePanelFirstDigitId + i));
        // Holds for codes with letters too, such as the "12ab" seed.
        if (pDigit->m_Sprite.m_nFrame < 0 || pDigit->m_Sprite.m_nFrame > 9) {
            __builtin_trap();
        }
    }
    if (g_CodePanel.m_szCode[kCodePanelDigits] != '\0') {
        __builtin_trap();
    }
    // The scene is still the current one while it is destroyed, so teardown that reads the global
    // doesn't find a different scene there.
    delete pScene;
    g_pCurrentScene = pOld;
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    auto Add = [&](const char* szName, uint8_t byPick, const std::vector<uint8_t>& vMessage) {
        std::vector<uint8_t> v{byPick};
        v.insert(v.end(), vMessage.begin(), vMessage.end());
        sink.Add(szName, v);
    };
    Add("balance", 0, sampledata::BuildPointBalanceMessage(sampledata::kSamplePointBalance));
    Add("page", 1, sampledata::BuildPointShopPageMessage(2, 0, sampledata::SamplePointShopPage()));
    Add("page_hidden_buttons", 1 | (9 << 2),
        sampledata::BuildPointShopPageMessage(7, 1, sampledata::SamplePointShopPage()));
    Add("page_odd_codes", 1 | (1 << 2),
        sampledata::BuildPointShopPageMessage(0, 0, {{0, -5, 10}, {1, 32000, 20}, {2, 10000, 65535}}));
    Add("code", 2, sampledata::BuildFieldFeature5269Message(0, 1, sampledata::kSampleCode));
    Add("code_close", 2, sampledata::BuildFieldFeature5269Message(0, 2, "12ab"));
    // Cutting the bytes leaves the size field as built; if it claims more than 20, the entry point
    // lowers it to 20 before dispatch.
    std::vector<uint8_t> vShort = sampledata::BuildFieldFeature5269Message(0, 1, "9999");
    vShort.resize(20);
    Add("code_short", 2, vShort);
}
