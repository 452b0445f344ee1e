// The Activity Center's three server messages fed through the field's dispatcher with the window built
// and open: byte 0 picks the type (3991..3993), byte 1 whether the size field is exact, one less, one more
// or the input's own; the rest is the body. Every message is consumed, never written, a refused size
// changes nothing, and a redraw of every tab stays within the pools and the kept counts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "core/msg_header.h"
#include "field/field_scene.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/field_handler_support.h"
#include "sampledata/sample_activity_messages.h"
#include "social/activity_center_kit.h"
#include "ui/s_control_container.h"

namespace {

struct ActivityType {
    uint16_t wType;
    size_t uSize;
};
constexpr ActivityType kTypes[] = {{3991, 604}, {3992, 1436}, {3993, 1516}};

struct FuzzField {
    FuzzField() {
        pScene = new KXFieldScene();
        pScene->m_pMyHuman = &own;
        g_pCurrentScene = pScene;
        pScene->BuildActivityCenterWindow();
        pScene->OnActivityCenterKey(120);
    }
    qelfuzz::QuietManager manager;
    KXHuman own;
    KXFieldScene* pScene = nullptr;
};

void Check() {
    const ActivityCenterState& s = g_ActivityCenterState;
    const ActivityPools& p = g_ActivityPools;
    if (p.nTextsUsed > kActivityTextPool || p.nButtonsUsed > kActivityButtonPool || p.nRectsUsed > kActivityRectPool) {
        __builtin_trap();
    }
    const int32_t nCount = ActivityTitlesInt(activity_titles::kCount);
    if (nCount < 0 || nCount > 16) {
        __builtin_trap();
    }
    for (const ActivityListState& l : s.m_aLists) {
        if (l.m_vCollecting.size() > 12u * 41u || l.m_vComplete.size() > 12u * 41u) {
            __builtin_trap();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    static FuzzField* s_pField = new FuzzField();
    KXFieldScene& rScene = *s_pField->pScene;
    g_pCurrentScene = &rScene;
    if (uSize < 2) {
        return 0;
    }
    const ActivityType& type = kTypes[pData[0] % 3];
    const uint8_t bySizeMode = pData[1] % 4;
    std::vector<uint8_t> v(pData + 2, pData + std::min<size_t>(uSize, 0x10000));
    size_t uWanted = type.uSize;
    if (bySizeMode == 1) {
        uWanted = type.uSize - 1;
    } else if (bySizeMode == 2) {
        uWanted = type.uSize + 1;
    } else if (bySizeMode == 3) {
        uWanted = std::max<size_t>(v.size(), kMsgHeaderSize);
    }
    v.resize(std::max(v.size(), std::max<size_t>(uWanted, kMsgHeaderSize)));
    SetMsgU16(v.data(), 0, uint16_t(std::min<size_t>(uWanted, 0xFFFF)));
    SetMsgType(v.data(), type.wType);
    // Lists stay askable so that pages are taken.
    for (int32_t n = 1; n <= 3; ++n) {
        g_ActivityCenterState.m_aLists[n].m_bPending = 1;
    }
    const std::vector<uint8_t> vBefore = v;
    const uint32_t uReceived = g_ActivityCenterState.m_bStateReceived + 2u * g_ActivityCenterState.m_bTitlesReceived;
    if (rScene.OnPacketEvent(0, v.data()) != 1 || v != vBefore) {
        __builtin_trap();
    }
    if (GetMsgSize(v.data()) != type.uSize &&
        uReceived != g_ActivityCenterState.m_bStateReceived + 2u * g_ActivityCenterState.m_bTitlesReceived) {
        __builtin_trap();
    }
    for (int32_t nTab = 1; nTab <= 7; ++nTab) {
        g_ActivityCenterState.m_nCurrentTab = nTab;
        RefreshActivityCenterWindow();
        Check();
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    auto Add = [&](const std::string& strName, uint8_t byType, uint8_t bySizeMode, const sampledata::Bytes& vMessage) {
        std::vector<uint8_t> v{byType, bySizeMode};
        v.insert(v.end(), vMessage.begin(), vMessage.end());
        sink.Add(strName, v);
    };
    for (uint8_t bySizeMode = 0; bySizeMode < 3; ++bySizeMode) {
        const std::string strSuffix = bySizeMode == 0 ? "" : bySizeMode == 1 ? "_short" : "_long";
        Add("state" + strSuffix, 0, bySizeMode, sampledata::BuildActivityStateMessage());
        Add("titles" + strSuffix, 1, bySizeMode, sampledata::BuildActivityTitlesMessage(101, 17, 0, 16));
        Add("list" + strSuffix, 2, bySizeMode, sampledata::BuildActivityListPageMessage(1, 0, 30, 12));
    }
    Add("titles_count_over", 1, 0, sampledata::BuildActivityTitlesMessage(0, 40, 1, 99));
    Add("titles_count_negative", 1, 0, sampledata::BuildActivityTitlesMessage(-5, -1, -1, -3));
    Add("list_count_over", 2, 0, sampledata::BuildActivityListPageMessage(3, 0, 12, 500));
    Add("list_bad_number", 2, 0, sampledata::BuildActivityListPageMessage(9, 0, 12, 12));
    Add("own_size", 0, 3, sampledata::Bytes(40, 0x41));
}
