// The drop list fed a random script through the field dispatcher: each step's first byte picks (low three
// bits) an index page (4093), a region's monsters (2568), the filter (20589), a control event, an arrow key or
// a search, and (high bits) which; a message's size is the next two bytes (short and long ones both come), its body the
// bytes after. The monster list stays within 50 records, the index's entries keep their 16-byte names terminated, the
// grids hold at most a page and the window's mode is one of its two.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/game_clock.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fieldtools/drop_list.h"
#include "fieldtools/drop_list_search.h"
#include "fuzz/fuzz_target.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

// Indexed directly by operation 0, 1 or 2, so the order is part of the script format.
constexpr uint16_t kTypes[] = {4093, 2568, 20589};
// The seeds rely on these positions: 0 is the opener, 1 the filters tab, 3 the action button and 7
// the next page. Arguments run from 0 to 31 and wrap around the table.
constexpr int32_t kEvents[] = {
    kDropListOpenerId,  kDropListFiltersTabId, kDropListDropsTabId,  kDropListActionButtonId, 578482, 578496,
    kDropListMobListId, kDropListNextPageId,   kDropListFirstPageId, kDropFilterHintId};

// Builds two separate top-level panels, the drop window and the filter window. Both grids must
// exist under their ids, because CheckState uses them after every step without testing for null.
void BuildLayout(KXFieldScene& rScene) {
    SControlContainer& r = *rScene.m_pControlContainer;
    auto* pRoot = new SPanel(-1, 100, 40, 530, 480, 0xff000000, 4);
    pRoot->SetControlId(kDropListRootId);
    r.AddControl(pRoot);
    auto fnAdd = [pRoot](SControl* p, int32_t nId) {
        p->SetControlId(nId);
        pRoot->AddChild(p);
    };
    fnAdd(new SListBox(-1, 100, 30, 0, 0, 100, 380, 0, 4, 1, kListScrollBarRight, 0), kDropListMobListId);
    fnAdd(new SGridControl(-1, 8, 8, 0, 0, 240, 240, 0), kDropListGridId);
    for (int32_t nId : {kDropListFiltersTabId, kDropListActionButtonId, kDropListDropsTabId, kDropListClearFilterId}) {
        fnAdd(new SFlatButton(0, 0, 60, 20, "b", 0), nId);
    }
    // These eleven ids include 578482, which kEvents also fires.
    for (int32_t nId = 578481; nId <= 578491; ++nId) {
        fnAdd(new SFlatButton(0, 0, 60, 20, "r", 0), nId);
    }
    for (int32_t nId : {kDropListFirstPageId, kDropListNextPageId}) {
        fnAdd(new SButton(-1, 0, 0, 20, 20, 0xffffffff, 0, "p"), nId);
    }
    for (int32_t nId : {kDropListTitleId, kDropListMobNameTextId, kDropListNumber72TextId, kDropListNumber68TextId,
                        kDropListMobHeaderId, kDropListDropHeaderId}) {
        fnAdd(new SText(-2, "", 0xffffffff, 0, 0, 60, 12, 0, 0, 1, 0), nId);
    }
    fnAdd(new SEditableText(-1, "", 30, 0, 0xffffffff, 0, 0, 70, 16, 0, 0, 0, 0), kDropListSearchBoxId);
    auto* pFilter = new SPanel(-1, 0, 0, 300, 100, 0xff000000, 4);
    pFilter->SetControlId(kDropFilterWindowId);
    r.AddControl(pFilter);
    auto* pFilterGrid = new SGridControl(-1, 3, 8, 0, 0, 200, 75, 0);
    pFilterGrid->SetControlId(kDropFilterGridId);
    pFilter->AddChild(pFilterGrid);
}

void CheckState(KXFieldScene& rScene) {
    if (g_aDropListMobs.size() > size_t(kDropListMaxMobs) || (g_nDropListMode != 1 && g_nDropListMode != 2)) {
        __builtin_trap();
    }
    // Both maps are checked after each step, whichever of them a page has gone into.
    for (const DropIndex* pIndex : {&g_DropIndex, &g_PendingDropIndex}) {
        for (const auto& [nRegion, vEntries] : *pIndex) {
            for (const DropIndexEntry& e : vEntries) {
                // A name of the full 16 characters fills name[0] to name[15], so its terminator
                // has to be at index 16.
                if (e.name[16] != '\0') {
                    __builtin_trap();
                }
            }
        }
    }
    auto* pGrid = dynamic_cast<SGridControl*>(rScene.m_pControlContainer->FindControl(kDropListGridId));
    auto* pFilterGrid = dynamic_cast<SGridControl*>(rScene.m_pControlContainer->FindControl(kDropFilterGridId));
    // strnlen returns the array's full size when it finds no NUL, so equality here means the shown
    // name has lost its terminator.
    if (pGrid->m_nItemCount > kDropListPageItems || pFilterGrid->m_nItemCount > kDropFilterSlots ||
        strnlen(g_szDropListShownMob, sizeof(g_szDropListShownMob)) >= sizeof(g_szDropListShownMob)) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    // The manager is made once and shared by all inputs, while the scene is new for each one.
    static ObjectManager* s_pManager = new ObjectManager();
    s_pManager->m_nOwnClientId = 0x0203;
    auto* pScene = new KXFieldScene();
    SceneInterface* pOld = g_pCurrentScene;
    g_pCurrentScene = pScene;
    pScene->m_pControlContainer->m_pScene = pScene;
    // The monster list, both indexes and the mode are globals that outlive the scene, so they are
    // reset before and after the run to keep one input from affecting the next.
    ResetDropListState();
    BuildLayout(*pScene);
    pScene->BuildDropListWindow();
    const uint8_t* p = pData;
    const uint8_t* pEnd = pData + uSize;
    while (p < pEnd) {
        const uint8_t byOp = *p++;
        // Example: 59 is 3 + (7 << 3), so the operation is 3 and the argument 7, which fires the
        // next-page event.
        const int32_t nArgument = byOp >> 3;
        g_nGameTime += 400;
        switch (byOp & 7) {
        case 0:
        case 1:
        case 2: {
            size_t uLength = 216;
            if (pEnd - p >= 2) {
                // The size counts the 12 header bytes and is clamped to 12 through 8000: a given 5
                // becomes 12 and 65535 becomes 8000. With fewer than two bytes left, 216 is used
                // and nothing is consumed for the size.
                uLength = std::max<size_t>(12, std::min<size_t>(size_t(p[0] | (p[1] << 8)), 8000));
                p += 2;
            }
            std::vector<uint8_t> v(uLength, 0);
            // The script may end before the body does; the rest stays zero. A size of 1192 with
            // 100 bytes left gives 100 body bytes and 1080 zeros.
            const size_t uTaken = std::min<size_t>(uLength - 12, size_t(pEnd - p));
            std::memcpy(v.data() + 12, p, uTaken);
            p += uTaken;
            // The header size always equals the real buffer length, so only counts inside the body
            // can claim more than is there.
            SetMsgU16(v.data(), 0, uint16_t(uLength));
            SetMsgType(v.data(), kTypes[byOp & 7]);
            pScene->OnPacketEvent(0, v.data());
            break;
        }
        case 3:
            OnDropListControl(kEvents[size_t(nArgument) % std::size(kEvents)], 0);
            break;
        case 4:
            // 0x26 and 0x28 are the virtual key codes for up and down; the low argument bit picks
            // between them and the rest, 0 to 15, is passed on.
            pScene->OnDropListArrowKey((nArgument & 1) != 0 ? 0x26 : 0x28, nArgument >> 1);
            break;
        // Operations 5, 6 and 7 all search, with 0 to 7 letters and no more than the script still
        // holds. The copy supplies the terminator the raw input lacks.
        default: {
            const size_t uLength = std::min<size_t>(size_t(nArgument & 7), size_t(pEnd - p));
            OnDropListSearchChanged(std::string(reinterpret_cast<const char*>(p), uLength).c_str());
            p += uLength;
            break;
        }
        }
        CheckState(*pScene);
    }
    delete pScene;
    g_pCurrentScene = pOld;
    ResetDropListState();
    return 0;
}

namespace {

// Writes one 588-byte monster record into a buffer that must be zero-filled, since the name is
// copied without its terminator. Item codes start at offset 76, one every 8 bytes, which leaves
// room for 64.
void PutMob(std::vector<uint8_t>& v, size_t uAt, const char* szName, uint16_t wLevel,
            std::initializer_list<int> lCodes) {
    std::memcpy(v.data() + uAt, szName, std::strlen(szName));
    if (wLevel != 0) {
        v[uAt + 20] = 76;
        SetMsgU16(v.data(), uAt + 57, wLevel);
    }
    size_t uSlot = uAt + 76;
    for (int nCode : lCodes) {
        SetMsgU16(v.data(), uSlot, uint16_t(nCode));
        uSlot += 8;
    }
}

// Stores the whole message's size, low byte first, but only the body from byte 12 on, because the
// target writes the header itself. A 1192-byte message gives the size bytes 0xA8 and 0x04.
void Step(std::vector<uint8_t>& vScript, uint8_t byOp, const std::vector<uint8_t>& vMessage) {
    vScript.push_back(byOp);
    vScript.push_back(uint8_t(vMessage.size()));
    vScript.push_back(uint8_t(vMessage.size() >> 8));
    vScript.insert(vScript.end(), vMessage.begin() + 12, vMessage.end());
}

} // namespace

QEL_FUZZ_SEEDS(sink) {
    // The opening, two monsters with drops, the next page and an arrow.
    std::vector<uint8_t> vMobs(16 + 2 * 588, 0);
    SetMsgU32(vMobs.data(), 12, 2);
    // Code 1001 is listed twice, so a repeated drop is covered.
    PutMob(vMobs, 16, "Grey_Wolf", 12, {1001, 1101, 1001, 1201});
    PutMob(vMobs, 16 + 588, "Cave_Bat", 0, {1102});
    std::vector<uint8_t> v{3}; // opener
    Step(v, 1, vMobs);
    // 59 fires the next-page event; 4 is the arrow operation with argument 0, the down key.
    v.insert(v.end(), {3 + (7 << 3), 4});
    sink.Add("two_monsters_paged", v);

    // A two-page index, then a search that finds its monsters.
    std::vector<uint8_t> vPage0(20 + 24, 0);
    SetMsgU16(vPage0.data(), 12, 2);
    SetMsgU16(vPage0.data(), 16, 2);
    SetMsgU16(vPage0.data(), 18, 1);
    std::memcpy(vPage0.data() + 20, "Grey_Wolf", 9);
    SetMsgU16(vPage0.data(), 36, 12);
    SetMsgU16(vPage0.data(), 38, 2);
    SetMsgU16(vPage0.data(), 40, 1001);
    SetMsgU16(vPage0.data(), 42, 1101);
    std::vector<uint8_t> vPage1 = vPage0;
    SetMsgU16(vPage1.data(), 12, 3);
    SetMsgU16(vPage1.data(), 14, 1);
    std::vector<uint8_t> w{3};
    Step(w, 1, vMobs);
    // 37 is operation 5 with length 4. This search step runs before either index page is
    // delivered.
    w.insert(w.end(), {5 + (4 << 3), 'W', 'O', 'L', 'F'});
    Step(w, 0, vPage0);
    Step(w, 0, vPage1);
    sink.Add("index_and_search", w);

    // 50 monsters announced with 3 present, an index entry past its page's end and a filter with 24 items.
    std::vector<uint8_t> vHostile(16 + 3 * 588, 0);
    // Fifty records would need 29400 bytes, while 1764 follow the count.
    SetMsgU32(vHostile.data(), 12, 50);
    // The 20 letters fill bytes 0 to 19 of the record, and level 0 leaves byte 20 zero, so the
    // name still ends there.
    PutMob(vHostile, 16, "ABCDEFGHIJKLMNOPQRST", 0, {1});
    std::vector<uint8_t> vLong(40, 0);
    SetMsgU16(vLong.data(), 16, 1);
    SetMsgU16(vLong.data(), 18, 3);
    // The entry claims 100 items, yet the message ends right after this count.
    SetMsgU16(vLong.data(), 38, 100);
    std::vector<uint8_t> vFilter(216, 0);
    vFilter[16] = 1;
    for (int i = 0; i < 24; ++i) {
        // The last code, 1023, lands at offset 202, inside the 216 bytes.
        SetMsgU16(vFilter.data(), 18 + 8 * size_t(i), uint16_t(1000 + i));
    }
    std::vector<uint8_t> x{3};
    Step(x, 1, vHostile);
    Step(x, 0, vLong);
    Step(x, 2, vFilter);
    // 11 fires the filters tab and 27 the action button, both after the full filter has arrived.
    x.insert(x.end(), {3 + (1 << 3), 3 + (3 << 3)});
    sink.Add("hostile_counts_and_full_filter", x);
}
