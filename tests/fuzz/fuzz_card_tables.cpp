// The baccarat and Hi-Lo tables fed a random script through the field's dispatcher: each step's first byte
// picks a table or hand message of either table (3956, 3958, 3959, 3961) with a size mode (exact, one
// short, one long, the body's own), a click on one of the tables' ids, or a clock step with a frame.
// Message bodies are the following bytes. Every message is consumed and never written, a short one changes
// nothing, the counts stay within the hands, the currency within 0..2 and every text within its line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "casino/baccarat.h"
#include "casino/casino_result_banner.h"
#include "casino/hi_lo.h"
#include "field/field_scene.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/field_handler_support.h"
#include "sampledata/sample_card_tables.h"
#include "ui/s_control_container.h"
#include "ui/s_text.h"

namespace {

// Runs a byte script against the baccarat and Hi-Lo windows of one field scene. An operation byte
// modulo 6 selects the step: 0 to 3 index this table and send a message through the dispatcher, 4
// clicks a control and 5 advances the clock for both windows. Both windows keep their state in
// globals, which the entry point resets before building them and again at the end, so inputs don't
// affect each other. CheckState runs after each step, and the seeds' Step, Click and Frames write
// the same encoding, so the order of this table is part of the seed format.
constexpr qelfuzz::SizedMessageType kTypes[] = {{3956, 96}, {3958, 112}, {3959, 68}, {3961, 160}};

void CheckText(SText* p) {
    if (p != nullptr && std::strlen(p->GetText()) > 255) {
        __builtin_trap();
    }
}

void CheckState() {
    const BaccaratWindowState& b = g_BaccaratWindowState;
    const int32_t nCount = GetBaccaratCardCount(b);
    // The two or three cards per side are required only while a hand is present; the revealed
    // count, currency and total bet are checked without one too.
    if ((b.handPresent != 0 &&
         (b.playerCardCount < 2 || b.playerCardCount > 3 || b.bankerCardCount < 2 || b.bankerCardCount > 3)) ||
        b.cardsRevealed < 0 || b.cardsRevealed > nCount || b.currency < 0 || b.currency > 2 ||
        GetBaccaratTotalBet(b) < 0) {
        __builtin_trap();
    }
    for (SText* p : b.ui.lines) {
        CheckText(p);
    }
    CheckText(b.ui.chipLine);
    const HiLoWindowState& h = g_HiLoWindowState;
    if (h.cardCount < 0 || h.cardCount > kHiLoHandCards || h.cardsShown < 0 || h.cardsShown > h.cardCount ||
        h.currency < 0 || h.currency > 2) {
        __builtin_trap();
    }
    for (SText* p : {h.ui.stepLine, h.ui.resultLine, h.ui.rulesLine, h.ui.limitsLine, h.ui.betLine}) {
        CheckText(p);
    }
}

// Compares raw bytes, so a change in any field of T counts, without a list of fields to keep up to
// date.
template <class T> bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    static qelfuzz::QuietManager* s_pManager = new qelfuzz::QuietManager();
    (void)s_pManager;
    qelfuzz::FuzzFieldScene field;
    KXFieldScene& rScene = *field.pScene;
    g_BaccaratWindowState.Reset();
    g_HiLoWindowState.Reset();
    BuildCasinoResultBanner(rScene.m_pControlContainer.get());
    rScene.BuildBaccaratWindow();
    rScene.BuildHiLoWindow();
    uint32_t uNow = 1000;
    const uint8_t* p = pData;
    const uint8_t* pEnd = pData + uSize;
    while (p < pEnd) {
        const uint8_t byOp = *p++;
        const int nKind = byOp % 6;
        if (nKind < 4) {
            const qelfuzz::SizedMessageType& type = kTypes[nKind];
            // Byte 7 gives 7 % 6 = 1, type 3958, and 7 / 6 = 1, the size one short.
            const uint8_t bySizeMode = uint8_t(byOp / 6 % 4);
            // At most the type's exact size is taken from the script in all size modes, so the
            // mode does not shift where the next step begins.
            const size_t uBody = std::min<size_t>(type.uSize, size_t(pEnd - p));
            std::vector<uint8_t> v = qelfuzz::BuildSizedMessage(type, bySizeMode, p, uBody);
            p += uBody;
            // Only the BaccaratTable and HiLoTable parts are copied, so the rest of the window
            // state, such as the text controls, is outside the comparison below.
            const BaccaratTable bBefore = g_BaccaratWindowState;
            const HiLoTable hBefore = g_HiLoWindowState;
            qelfuzz::DispatchUnchanged(rScene, v);
            // Both tables are compared whichever one the message was for, so a short baccarat
            // message may not touch Hi-Lo either. Exact and longer messages may change them.
            if (GetMsgSize(v.data()) < type.uSize &&
                (!Same(bBefore, static_cast<const BaccaratTable&>(g_BaccaratWindowState)) ||
                 !Same(hBefore, static_cast<const HiLoTable&>(g_HiLoWindowState)))) {
                __builtin_trap();
            }
        } else if (nKind == 4) {
            // The largest click byte is 250, so the offset runs from 0 to 41. Ids from
            // kHiLoWindowId up go to the Hi-Lo handler and lower ones to baccarat.
            const int32_t nId = kBaccaratWindowId + int32_t(byOp / 6 % 100);
            if (nId < kHiLoWindowId) {
                rScene.OnBaccaratControl(nId);
            } else {
                rScene.OnHiLoControl(nId);
            }
        } else {
            // A step adds 0 to 1640 ms, and both windows get the same clock value.
            uNow += uint32_t(byOp / 6) * 40;
            rScene.UpdateBaccaratWindow(uNow);
            rScene.UpdateHiLoWindow(uNow);
        }
        CheckState();
    }
    // These resets run while field, declared earlier in this function, still holds the scene the
    // controls were built in.
    g_CasinoResultBanner.Reset();
    g_BaccaratWindowState.Reset();
    g_HiLoWindowState.Reset();
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    // vMessage has to be exactly as long as its type's entry in kTypes. Bytes beyond that would be
    // read as further steps, and a shorter one would swallow the steps after it.
    auto Step = [](std::vector<uint8_t>& v, int nKind, int nMode, const std::vector<uint8_t>& vMessage) {
        v.push_back(uint8_t(nKind + 6 * nMode));
        v.insert(v.end(), vMessage.begin(), vMessage.end());
    };
    auto Frames = [](std::vector<uint8_t>& v, int n) {
        for (int i = 0; i < n; ++i) {
            v.push_back(5 + 6 * 12); // 480 ms and a frame
        }
    };
    // The offset has to be at most 41 to fit the byte: 4 + 6 * 41 = 250.
    auto Click = [](std::vector<uint8_t>& v, int32_t nId) { v.push_back(uint8_t(4 + 6 * (nId - kBaccaratWindowId))); };

    std::vector<uint8_t> v;
    Step(v, 0, 0, sampledata::BuildBaccaratStateMessage(5));
    Click(v, kBaccaratSpotFirstId);
    Click(v, kBaccaratDealId);
    Step(v, 1, 0, sampledata::BuildBaccaratThirdCardMessage());
    Frames(v, 7);
    sink.Add("baccarat_third_card", v);
    // Size mode 1 for each of the four types, which reaches the check that a short message changes
    // neither table.
    std::vector<uint8_t> vShort;
    Step(vShort, 0, 1, sampledata::BuildBaccaratStateMessage(5));
    Step(vShort, 1, 1, sampledata::BuildBaccaratThirdCardMessage());
    Step(vShort, 2, 1, sampledata::BuildHiLoStateMessage(0, -1));
    Step(vShort, 3, 1, sampledata::BuildHiLoResultMessage({.cards = {5}}));
    sink.Add("short_forms", vShort);
    std::vector<uint8_t> vError;
    Step(vError, 0, 2, sampledata::BuildBaccaratStateMessage(-1));
    Step(vError, 1, 0, sampledata::BuildBaccaratErrorMessage(8, 0));
    sink.Add("baccarat_error", vError);

    std::vector<uint8_t> vHiLo;
    Step(vHiLo, 2, 0, sampledata::BuildHiLoStateMessage(200000, 3));
    Click(vHiLo, kHiLoDealId);
    Step(vHiLo, 3, 0, sampledata::BuildHiLoResultMessage({.cards = {5}, .higher = 15000, .lower = 20000}));
    Frames(vHiLo, 2);
    Click(vHiLo, kHiLoHigherId);
    Step(vHiLo, 3, 0,
         sampledata::BuildHiLoResultMessage(
             {.step = 1, .multiplier = 15000, .cards = {5, 9}, .higher = 30000, .lower = 12000, .outcome = 1}));
    Frames(vHiLo, 2);
    Click(vHiLo, kHiLoCollectId);
    Step(vHiLo, 3, 0,
         sampledata::BuildHiLoResultMessage(
             {.state = 0, .step = 1, .multiplier = 15000, .cards = {5, 9}, .outcome = 3, .paid = 1500, .net = 500}));
    Frames(vHiLo, 2);
    sink.Add("hilo_to_collect", vHiLo);
    std::vector<uint8_t> vOdd;
    // Twenty-one cards of value 99, sent with currency 9 and size mode 3. Afterwards the card
    // count must still be within kHiLoHandCards and the currency within 0 to 2.
    std::vector<int32_t> vCards(21, 99);
    Step(vOdd, 2, 0, sampledata::BuildHiLoStateMessage(0, -1));
    Step(vOdd, 3, 3, sampledata::BuildHiLoResultMessage({.result = 10, .currency = 9, .cards = vCards}));
    Frames(vOdd, 3);
    Click(vOdd, kHiLoCloseId);
    sink.Add("hilo_out_of_range", vOdd);
}
