// The Guild Panel's server messages fed through the field's dispatcher to a built panel: byte 0 picks the
// type (3926, 3927, 4003, 4038, 4039, 4040, 4046), byte 1 whether the size field is the type's size, one
// less, one more or the input's own (kept within the bytes given); the rest is the body. The dispatcher
// answers 1 and never writes into the message; the kept lists stay within 64 pages of entries, their
// names end inside their fields, and the page index stays on a page.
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
#include "sampledata/sample_guild_panel.h"
#include "social/guild_panel_state.h"

namespace {

constexpr qelfuzz::SizedMessageType kTypes[] = {{3926, 220},  {3927, 1632}, {4003, 1700}, {4038, 1836},
                                                {4039, 2032}, {4040, 44},   {4046, 24}};
constexpr size_t kTypeCount = sizeof(kTypes) / sizeof(kTypes[0]);

// Made anew for every input on a fresh state. An input is a sequence of messages split at
// qelfuzz::kPartSeparator, so a finding that needs several of them replays alone.
struct FuzzField {
    FuzzField() {
        ResetState();
        pScene->m_pMyHuman = &own;
        pScene->BuildGuildWindow();
    }
    ~FuzzField() {
        pScene->m_pMyHuman = nullptr;
        ResetState();
    }
    static void ResetState() { ResetGuildPanelState(); }
    qelfuzz::QuietManager manager;
    KXHuman own;
    qelfuzz::FuzzFieldScene field;
    KXFieldScene* pScene = field.pScene;
};

template <typename T> void CheckList(const GuildPagedList<T>& r, size_t uPerPage) {
    if (r.vShown.size() > kGuildMostPages * uPerPage || r.vGathering.size() > kGuildMostPages * uPerPage) {
        __builtin_trap();
    }
}

void Check(const KXFieldScene& rScene) {
    const GuildPanelState& st = g_GuildPanelState;
    CheckList(st.members, 40);
    CheckList(st.guilds, 30);
    CheckList(st.applications, 20);
    for (const GuildMemberEntry& r : st.members.vShown) {
        if (strnlen(r.m_szName, sizeof(r.m_szName)) == sizeof(r.m_szName)) {
            __builtin_trap();
        }
    }
    for (const GuildListEntry& r : st.guilds.vShown) {
        if (strnlen(r.m_szName, 16) == 16 || strnlen(r.m_szLeader, 16) == 16) {
            __builtin_trap();
        }
    }
    for (const GuildApplicationEntry& r : st.applications.vShown) {
        if (strnlen(r.m_szName, 16) == 16 || strnlen(r.m_szNote, 64) == 64) {
            __builtin_trap();
        }
    }
    if (rScene.m_nGuildPageIndex < 0 || rScene.m_nGuildPageIndex > kGuildMostPages * 40 / kGuildRows) {
        __builtin_trap();
    }
    if (rScene.m_nCachedGuildEmblems < 0) {
        __builtin_trap();
    }
}

void Deliver(FuzzField& rFuzz, const uint8_t* pData, size_t uSize) {
    KXFieldScene& rScene = *rFuzz.pScene;
    if (uSize < 2) {
        return;
    }
    const qelfuzz::SizedMessageType& type = kTypes[pData[0] % kTypeCount];
    const uint8_t bySizeMode = pData[1] % 4;
    std::vector<uint8_t> v = qelfuzz::BuildSizedMessage(type, bySizeMode, pData + 2, uSize - 2);
    qelfuzz::DispatchUnchanged(rScene, v);
    Check(rScene);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    FuzzField fuzz;
    for (std::span<const uint8_t> part : qelfuzz::SplitParts(pData, uSize)) {
        Deliver(fuzz, part.data(), part.size());
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    qelfuzz::AddSizedSeed(sink, "info", 0, 3, sampledata::BuildGuildInfoMessage(77, 9, 1, 0));
    qelfuzz::AddSizedSeed(sink, "info_short", 0, 3, sampledata::BuildGuildInfoMessage(77, 9, 1, 0, 100));
    qelfuzz::AddSizedSeed(sink, "info_kind1", 0, 3, sampledata::BuildGuildInfoMessage(77, 9, 1, 1));
    qelfuzz::AddSizedSeed(sink, "members_first", 1, 3, sampledata::BuildGuildMemberPageMessage(77, 0, 3, 40));
    qelfuzz::AddSizedSeed(sink, "members_last", 1, 3, sampledata::BuildGuildMemberPageMessage(77, 2, 3, 5));
    qelfuzz::AddSizedSeed(sink, "members_lying", 1, 3, sampledata::BuildGuildMemberPageMessage(77, 0, 1, 4, 40));
    qelfuzz::AddSizedSeed(sink, "members_41", 1, 3, sampledata::BuildGuildMemberPageMessage(77, 0, 1, 41));
    qelfuzz::AddSizedSeed(sink, "record", 2, 0, sampledata::BuildGuildRecordMessage(77, 3, 16));
    qelfuzz::AddSizedSeed(sink, "record_17", 2, 0, sampledata::BuildGuildRecordMessage(77, 3, 17));
    qelfuzz::AddSizedSeed(sink, "list", 3, 0, sampledata::BuildGuildListMessage(0, 1, 30, 1, 0));
    qelfuzz::AddSizedSeed(sink, "list_1000", 3, 0, sampledata::BuildGuildListMessage(1, 1000, 30, 0, 0));
    qelfuzz::AddSizedSeed(sink, "applications", 4, 0, sampledata::BuildGuildApplicationsMessage(77, 0, 1, 20));
    qelfuzz::AddSizedSeed(sink, "status", 5, 0, sampledata::BuildGuildStatusMessage(0, 1, 1, 0, 3));
    qelfuzz::AddSizedSeed(sink, "status_emblem", 5, 0, sampledata::BuildGuildStatusMessage(1, 0, 0, 0, 0, 77));
    qelfuzz::AddSizedSeed(sink, "values", 6, 0, sampledata::BuildGuildValuesMessage(50, 44, 300));
    qelfuzz::AddSizedSeed(sink, "status_short", 5, 1, sampledata::BuildGuildStatusMessage(0, 1, 1, 0, 3));
}
