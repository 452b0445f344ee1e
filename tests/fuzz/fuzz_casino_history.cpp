// The casino history (3965) and gambling ranking (3937) replies fed random bodies: byte 0 picks the reply
// and the history view (this game, all games, the horse race's races), the rest is the message at the size
// the dispatcher lets through (3965 exactly 684, 3937 at least 348). Every label stays terminated and
// within its control, pages stay inside their counts, and the message is never written.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "casino/casino_history.h"
#include "casino/casino_rules_messages.h"
#include "casino/gamble_ranking.h"
#include "core/msg_header.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/field_handler_support.h"
#include "sampledata/sample_casino_rules.h"
#include "ui/s_text.h"

namespace {

// The entry point turns each input into one reply of an accepted size, builds both windows on a
// new scene and hands the reply to either the history or the ranking handler. The checkers then
// read the global window states and trap on a broken rule, so they have to run after the reply has
// been received. The page buttons are pressed last, on whatever the reply left behind. The seeds
// use the same layout, a pick byte followed by a built message.
void CheckText(SText* p) {
    if (p == nullptr || std::strlen(p->GetText()) > 255) {
        __builtin_trap();
    }
}

void CheckHistory() {
    const CasinoHistoryState& s = g_CasinoHistoryState;
    // Pages count from zero and there is at least one even when no rows came, so a pageCount of 1
    // leaves 0 as the only valid page.
    if (s.pageCount < 1 || s.page < 0 || s.page >= s.pageCount) {
        __builtin_trap();
    }
    for (auto& row : s.cells) {
        for (SText* p : row) {
            CheckText(p);
        }
    }
    CheckText(s.net);
    CheckText(s.pageLabel);
    CheckText(s.status);
}

void CheckRanking() {
    const GambleRankingState& s = g_GambleRankingState;
    // A request still marked pending also traps, so this check belongs directly after a reply.
    if (s.currency < 0 || s.currency > 2 || s.board < 0 || s.board > 1 || s.pending) {
        __builtin_trap();
    }
    for (int r = 0; r < kGambleRankingLines; ++r) {
        CheckText(s.rankLabels[r]);
        CheckText(s.nameLabels[r]);
        CheckText(s.netLabels[r]);
        CheckText(s.roundsLabels[r]);
    }
    CheckText(s.ownLabel);
    CheckText(s.pageLabel);
    CheckText(s.periodLabel);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    static qelfuzz::QuietManager* s_pManager = new qelfuzz::QuietManager();
    (void)s_pManager;
    if (uSize < 1) {
        return 0;
    }
    const uint8_t byPick = pData[0];
    const bool bRanking = (byPick & 1) != 0;
    std::vector<uint8_t> v(pData + 1, pData + uSize);
    if (bRanking) {
        // A short body is padded with zeros up to the minimum; the cap follows because the 16-bit
        // size field cannot express more than 65535.
        v.resize(std::max(v.size(), kGamblingRankingSize));
        v.resize(std::min<size_t>(v.size(), 0xFFFF));
    } else {
        v.resize(kCasinoHistorySize);
    }
    // Replaces the first two message bytes, so the size field always agrees with the buffer
    // whatever the input held there.
    SetMsgU16(v.data(), 0, static_cast<uint16_t>(v.size()));

    qelfuzz::FuzzFieldScene scene;
    KXFieldScene& rScene = *scene.pScene;
    rScene.BuildCasinoRulesWindow();
    rScene.BuildGambleRankingWindow();
    // Copied after the size field is set, so the comparison at the end sees only what the handlers
    // wrote.
    const std::vector<uint8_t> vBefore = v;
    if (bRanking) {
        rScene.SendGambleRankingRequest(0, 0, 0);
        rScene.OnReceiveGambleRanking(v.data());
        CheckRanking();
        rScene.OnGambleRankingControl(kGambleRankingNextId);
        rScene.OnGambleRankingControl(kGambleRankingPrevId);
    } else {
        // The history window open on the picked game and view, as the buttons leave it.
        rScene.OnCasinoHistoryControl(61570 + (byPick >> 1) % 8);
        // The game comes from bits 1 to 3 and the tab from the high four bits: 0x2e gives 23 % 8 =
        // 7, control 61577, and 2 % 3 = 2, the third tab.
        rScene.OnCasinoHistoryControl(kCasinoHistoryFirstTabId + (byPick >> 4) % 3);
        rScene.OnReceiveCasinoHistory(v.data());
        CheckHistory();
        rScene.OnCasinoHistoryControl(kCasinoHistoryNextId);
        rScene.OnCasinoHistoryControl(kCasinoHistoryPrevId);
        CheckHistory();
    }
    if (v != vBefore) {
        __builtin_trap();
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    auto Add = [&](const std::string& strName, uint8_t byPick, const std::vector<uint8_t>& vMessage) {
        std::vector<uint8_t> v{byPick};
        v.insert(v.end(), vMessage.begin(), vMessage.end());
        sink.Add(strName, v);
    };
    sampledata::SampleCasinoHistory rounds;
    rounds.nTotal = 25;
    rounds.aNetToday = {500, 0, -20};
    // The last figure falls from 500 to -1300, so the rows show both signs.
    for (int32_t g = 0; g < 10; ++g) {
        rounds.vRounds.push_back(
            {1797700000u + uint32_t(g), g, g % 4, 1000 * g, 500 - 200 * g, {g, 2, 3, 4, 15, 8, 0, 0}});
    }
    // Pick 0: Tui Tong Zi, this game; 0x0e: the horse race; 0x2e: its race view.
    Add("history_rounds", 0x00, sampledata::BuildCasinoHistoryMessage(rounds));
    // Eleven rows are declared for ten present, and page 99 lies far past what 25 rounds can fill.
    rounds.nRowsOverride = 11;
    rounds.nPage = 99;
    Add("history_rows_over", 0x10, sampledata::BuildCasinoHistoryMessage(rounds));
    sampledata::SampleCasinoHistory races;
    races.nKind = 1;
    races.nTotal = 2;
    races.vRaces = {{1797700000u, 250000, {3, 0, 5}, 118, 2350}, {1797690000u, 100, {1, 2, 0}, 117, 0}};
    Add("history_races", 0x2e, sampledata::BuildCasinoHistoryMessage(races));
    sampledata::SampleGambleRanking ranking;
    ranking.nPageCount = 3;
    ranking.nPeriodKind = 1;
    ranking.nPeriodStart = 20261214;
    ranking.nPeriodEnd = 20261220;
    // INT64_MIN has no positive counterpart in 64 bits, so code that drops the sign by negating it
    // would overflow.
    ranking.vRows = {{"Alpha", 42, 1234567}, {"ABCDEFGHIJKLMNOP", 8, INT64_MIN}, {"\xB0\xA1\xB0\xA1", 3, -1}};
    ranking.nOwnRounds = 5;
    ranking.nOwnNet = -2500;
    Add("ranking", 0x01, sampledata::BuildGamblingRankingMessage(ranking));
    // Currency 7 must not survive into the state, where CheckRanking accepts 0 to 2; adding one to
    // this page number would overflow.
    ranking.nCurrency = 7;
    ranking.nBoard = 1;
    ranking.nPage = 2147483647;
    ranking.nRowsOverride = 40;
    Add("ranking_out_of_range", 0x01, sampledata::BuildGamblingRankingMessage(ranking));
    // The same object is reused, so the out-of-range values stay in this seed too.
    ranking.nClosed = 1;
    Add("ranking_closed", 0x01, sampledata::BuildGamblingRankingMessage(ranking));
}
