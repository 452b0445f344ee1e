// The ranking replies (1320, 1321, 1328) and the doll ranking reply (4089) fed through the field's
// dispatcher to a built ranking panel and doll ranking window: byte 0 picks the type, byte 1 whether the
// size field is the type's size, one less, one more or the input's own (kept within the bytes given); the
// rest is the body. The dispatcher never writes into the message; the panel's page stays a page whose
// positions fit, its filter 0..4, the kept names end inside their buffers, and each row click that
// follows reads only what the row kept.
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
#include "sampledata/sample_rankings.h"
#include "social/cape_ranking_sexy.h"
#include "social/doll_ranking_window.h"

namespace {

constexpr qelfuzz::SizedMessageType kTypes[] = {{1320, 1784}, {1321, 1784}, {1328, 1784}, {4089, 444}};
constexpr size_t kTypeCount = sizeof(kTypes) / sizeof(kTypes[0]);

// Made anew for every input on a fresh state. An input is a sequence of messages split at
// qelfuzz::kPartSeparator, so a finding that needs several of them replays alone.
struct FuzzField {
    FuzzField() {
        ResetState();
        std::snprintf(own.m_szName, sizeof(own.m_szName), "%s", "Rank4");
        pScene->m_pMyHuman = &own;
        pScene->BuildRankingPanel();
        pScene->BuildDollRankingWindow();
    }
    ~FuzzField() {
        pScene->m_pMyHuman = nullptr;
        ResetState();
    }
    static void ResetState() {
        g_RankingWindowState = RankingWindowState{};
        g_DollRankingWindowState = DollRankingWindowState{};
    }
    qelfuzz::QuietManager manager;
    KXHuman own;
    qelfuzz::FuzzFieldScene field;
    KXFieldScene* pScene = field.pScene;
};

void Check(const CapeRankingSexy* pPanel) {
    if (pPanel == nullptr) {
        __builtin_trap();
    }
    if (pPanel->page < 1 || pPanel->page > 214748363 || pPanel->classFilter < 0 || pPanel->classFilter > 4) {
        __builtin_trap();
    }
    for (const auto& szName : g_RankingWindowState.rowNames) {
        if (strnlen(szName, sizeof(szName)) == sizeof(szName)) {
            __builtin_trap();
        }
    }
    if (pPanel->pickedName[15] != '\0') {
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
    if (type.wType == 4089) {
        SendDollRankingRequest();
    }
    // The ranking rows fall through to the scene base's result: only the bytes are checked.
    const std::vector<uint8_t> vBefore = v;
    rScene.OnPacketEvent(0, v.data());
    if (v != vBefore) {
        __builtin_trap();
    }
    auto* pPanel = dynamic_cast<CapeRankingSexy*>(rScene.m_pRankingPanel);
    Check(pPanel);
    // The rows' clicks and the paging read what the reply left.
    for (int32_t nId = kRankPanelFirstRowId; nId < kRankPanelFirstRowId + kRankPanelRows; ++nId) {
        pPanel->OnControlEvent(nId, 0);
    }
    pPanel->OnControlEvent(kRankPanelNextId, 0);
    pPanel->OnControlEvent(kRankPanelPrevId, 0);
    Check(pPanel);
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
    using namespace sampledata;
    for (uint8_t byPick = 0; byPick < 3; ++byPick) {
        SampleRankPanelReply reply;
        reply.wType = kTypes[byPick].wType;
        reply.byFlags = 0x0F;
        reply.nPageCount = 5;
        reply.nOwnPosition = 4;
        reply.nOwnSecond = 900;
        reply.vRows = SampleRankPanelRows(1);
        qelfuzz::AddSizedSeeds(sink, "ranking_" + std::to_string(reply.wType), byPick, BuildRankingReplyMessage(reply));
    }
    SampleRankPanelReply page3;
    page3.nPage = 3;
    page3.byFlags = 0x01;
    page3.nPageCount = 3;
    page3.vRows = SampleRankPanelRows(3);
    qelfuzz::AddSizedSeed(sink, "ranking_page3", 0, 0, BuildRankingReplyMessage(page3));
    SampleRankPanelReply odd;
    odd.nPage = -7;
    odd.nFilter = 9;
    odd.byFlags = 0xFF;
    odd.vRows = {{"ABCDEFGHIJKLMNOP", 401, 9, -3, 0x7FFFFFFF, "ABCDEFGHIJKLMNOPQRST", -1, -1, -1, -1}};
    qelfuzz::AddSizedSeed(sink, "ranking_odd", 0, 0, BuildRankingReplyMessage(odd));
    std::vector<SampleDollEntry> vDolls;
    for (int i = 0; i < 20; ++i) {
        vDolls.push_back({"Doll" + std::to_string(i), uint8_t(60 - i), uint8_t(i % 3), uint8_t(i % 12)});
    }
    qelfuzz::AddSizedSeeds(sink, "doll_ranking", 3, BuildDollRankingMessage(1, 2, vDolls));
    qelfuzz::AddSizedSeed(sink, "doll_ranking_count", 3, 0, BuildDollRankingMessage(1, 0, vDolls, 0x7FFFFFFF));
    qelfuzz::AddSizedSeed(sink, "doll_ranking_closed", 3, 0, BuildDollRankingMessage(0, 1, vDolls));
}
