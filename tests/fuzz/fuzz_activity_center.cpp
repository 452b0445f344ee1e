// The Activity Center's three server messages fed through the field's dispatcher with the window built
// and open: byte 0 picks the type (3991..3993), byte 1 whether the size field is exact, one less, one more
// or the input's own; the rest is the body. An input is a sequence of such messages (split at
// qelfuzz::kPartSeparator) sent to a fresh window, so a finding that needs several replays alone. Every
// message is consumed, never written, a refused size changes nothing, and a redraw of every tab stays within
// the pools and the kept counts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "core/msg_header.h"
#include "field/field_scene.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/field_handler_support.h"
#include "sampledata/sample_activity_messages.h"
#include "social/activity_center_kit.h"
#include "social/activity_center_state.h"
#include "ui/s_control_container.h"

namespace {

constexpr qelfuzz::SizedMessageType kTypes[] = {{3991, 604}, {3992, 1436}, {3993, 1516}};

// The window open on a fresh state, made anew for every input.
struct FuzzField {
    FuzzField() {
        ResetActivityCenterState();
        pScene->m_pMyHuman = &own;
        pScene->BuildActivityCenterWindow();
        pScene->OnActivityCenterKey(120);
    }
    ~FuzzField() {
        pScene->m_pMyHuman = nullptr;
        ForgetActivityCenterControls();
        ResetActivityCenterState();
    }
    qelfuzz::QuietManager manager;
    KXHuman own;
    qelfuzz::FuzzFieldScene field;
    KXFieldScene* pScene = field.pScene;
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

void Deliver(KXFieldScene& rScene, std::span<const uint8_t> part) {
    if (part.size() < 2) {
        return;
    }
    const qelfuzz::SizedMessageType& type = kTypes[part[0] % 3];
    const uint8_t bySizeMode = part[1] % 4;
    std::vector<uint8_t> v = qelfuzz::BuildSizedMessage(type, bySizeMode, part.data() + 2, part.size() - 2);
    // Lists stay askable so that pages are taken.
    for (int32_t n = 1; n <= 3; ++n) {
        g_ActivityCenterState.m_aLists[n].m_bPending = 1;
    }
    const uint32_t uReceived = g_ActivityCenterState.m_bStateReceived + 2u * g_ActivityCenterState.m_bTitlesReceived;
    qelfuzz::DispatchUnchanged(rScene, v);
    if (GetMsgSize(v.data()) != type.uSize &&
        uReceived != g_ActivityCenterState.m_bStateReceived + 2u * g_ActivityCenterState.m_bTitlesReceived) {
        __builtin_trap();
    }
    for (int32_t nTab = 1; nTab <= 7; ++nTab) {
        g_ActivityCenterState.m_nCurrentTab = nTab;
        RefreshActivityCenterWindow();
        Check();
    }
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
    qelfuzz::AddSizedSeeds(sink, "state", 0, sampledata::BuildActivityStateMessage());
    qelfuzz::AddSizedSeeds(sink, "titles", 1, sampledata::BuildActivityTitlesMessage(101, 17, 0, 16));
    qelfuzz::AddSizedSeeds(sink, "list", 2, sampledata::BuildActivityListPageMessage(1, 0, 30, 12));
    qelfuzz::AddSizedSeed(sink, "titles_count_over", 1, 0, sampledata::BuildActivityTitlesMessage(0, 40, 1, 99));
    qelfuzz::AddSizedSeed(sink, "titles_count_negative", 1, 0, sampledata::BuildActivityTitlesMessage(-5, -1, -1, -3));
    qelfuzz::AddSizedSeed(sink, "titles_page_top", 1, 0,
                          sampledata::BuildActivityTitlesMessage(0, INT32_MAX, INT32_MAX, 1));
    qelfuzz::AddSizedSeed(sink, "list_count_over", 2, 0, sampledata::BuildActivityListPageMessage(3, 0, 12, 500));
    qelfuzz::AddSizedSeed(sink, "list_bad_number", 2, 0, sampledata::BuildActivityListPageMessage(9, 0, 12, 12));
    qelfuzz::AddSizedSeed(sink, "own_size", 0, 3, sampledata::Bytes(40, 0x41));
    // The state, then a list's first two pages: one run of several messages.
    auto Part = [](uint8_t byPick, const sampledata::Bytes& vMessage) {
        return qelfuzz::SizedInput(byPick, 0, vMessage);
    };
    sink.Add("state_then_pages", qelfuzz::JoinParts({Part(0, sampledata::BuildActivityStateMessage()),
                                                     Part(2, sampledata::BuildActivityListPageMessage(1, 0, 30, 12)),
                                                     Part(2, sampledata::BuildActivityListPageMessage(1, 1, 30, 12))}));
}
