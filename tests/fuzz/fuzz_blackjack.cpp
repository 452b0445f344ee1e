// The blackjack table fed a random script: each step's first byte picks a table message (3947), a hand
// message (3949), a click on one of the table's ids or a clock step with a frame; message bodies are the
// following bytes, zero-filled to the size the dispatcher lets through. The shown cards never pass the
// hands, the currency stays 0..2 and every text stays terminated.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "casino/blackjack.h"
#include "casino/blackjack_messages.h"
#include "casino/casino_result_banner.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fuzz/fuzz_target.h"
#include "ui/s_control_container.h"
#include "ui/s_text.h"

namespace {

// Drives a blackjack window through a byte script and checks its state after each step. The entry
// point builds a scene, makes it current and reads one operation byte at a time; for the two
// message kinds Body takes the bytes that follow and moves the read position past them. CheckState
// then tests the counts, the currency and, through CheckText, the five text lines. The seeds write
// the same encoding by hand, so a change to the operation byte has to be made in both places.
void CheckText(SText* p) {
    if (p != nullptr && std::strlen(p->GetText()) > 255) {
        __builtin_trap();
    }
}

void CheckState(KXFieldScene& rScene) {
    const KXFieldScene::BlackjackWindowState& s = rScene.m_Blackjack;
    // Both hand counts must end up in 0..12 whatever count a message carried, and each shown count
    // is bounded by its own hand's count.
    if (s.m_nPlayerCardCount < 0 || s.m_nPlayerCardCount > 12 || s.m_nDealerCardCount < 0 ||
        s.m_nDealerCardCount > 12 || s.m_nPlayerCardsShown < 0 || s.m_nPlayerCardsShown > s.m_nPlayerCardCount ||
        s.m_nDealerCardsShown < 0 || s.m_nDealerCardsShown > s.m_nDealerCardCount || s.m_nCurrency < 0 ||
        s.m_nCurrency > 2) {
        __builtin_trap();
    }
    for (SText* p : {s.m_pDealerLine, s.m_pPlayerLine, s.m_pResultLine, s.m_pInfoLine, s.m_pBetLine}) {
        CheckText(p);
    }
}

// Moves the caller's p past the bytes taken, so the next operation byte is read right after the
// body. Near the end of the script fewer than uSize bytes remain and the rest of the message stays
// zero.
std::vector<uint8_t> Body(const uint8_t*& p, const uint8_t* pEnd, size_t uSize, uint16_t wType) {
    std::vector<uint8_t> v(uSize, 0);
    const size_t uTaken = std::min<size_t>(uSize, size_t(pEnd - p));
    std::memcpy(v.data(), p, uTaken);
    p += uTaken;
    // The size and type are written after the copy, so script bytes that land on the header are
    // taken but have no effect.
    SetMsgU16(v.data(), 0, uint16_t(uSize));
    SetMsgType(v.data(), wType);
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    static ObjectManager* s_pManager = new ObjectManager();
    (void)s_pManager;
    auto* pScene = new KXFieldScene();
    SceneInterface* pOld = g_pCurrentScene;
    g_pCurrentScene = pScene;
    BuildCasinoResultBanner(pScene->m_pControlContainer.get());
    pScene->BuildBlackjackWindow();
    uint32_t uNow = 1000;
    const uint8_t* p = pData;
    const uint8_t* pEnd = pData + uSize;
    while (p < pEnd) {
        const uint8_t byOp = *p++;
        switch (byOp % 4) {
        case 0:
            pScene->OnReceiveBlackjackOpen(Body(p, pEnd, sizeof(MsgBlackjackState), MSG_BlackjackState).data());
            break;
        case 1:
            pScene->OnReceiveBlackjackResult(Body(p, pEnd, sizeof(MsgBlackjackResult), MSG_BlackjackResult).data());
            break;
        case 2:
            // Byte 42 gives 42 % 4 = 2, a click, and 42 / 4 = 10, the id ten past the window's.
            // Quotients 40 to 63 wrap round to 0 to 23.
            pScene->OnBlackjackControl(kBlackjackWindowId + int32_t(byOp / 4 % 40));
            break;
        default:
            // A step adds 0 to 3150 ms; byte 3 adds none and runs a frame at an unchanged time.
            uNow += uint32_t(byOp / 4) * 50;
            pScene->UpdateBlackjackWindow(uNow);
            break;
        }
        CheckState(*pScene);
    }
    // The banner was built in this scene's control container, so it is reset while the scene still
    // exists.
    g_CasinoResultBanner.Reset();
    delete pScene;
    g_pCurrentScene = pOld;
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    MsgBlackjackState t{};
    for (int i = 0; i < 3; ++i) {
        t.m_adwCurrencyOpen[i] = 1;
        t.m_anMinBet[i] = 100;
        t.m_anMaxBet[i] = 50000;
    }
    t.m_nBlackjackPay = 220;
    t.m_dwDealerHitsSoft17 = 1;
    t.m_nReturnRate = 995;
    t.m_nRoundsLeft = 3;
    MsgBlackjackResult h{};
    h.m_nHandState = 1;
    h.m_nStake = 1000;
    h.m_nPlayerCardCount = 2;
    h.m_anPlayerCards[0] = 0;
    h.m_anPlayerCards[1] = 18;
    h.m_nDealerCardCount = 2;
    h.m_anDealerCards[0] = 25;
    h.m_anDealerCards[1] = -1;
    h.m_nPlayerTotal = 17;
    h.m_dwPlayerSoft = 1;
    h.m_dwDoubleAllowed = 1;
    h.m_nAutoStandSeconds = 15;
    auto Bytes = [](const auto& m) {
        const auto* pBytes = reinterpret_cast<const uint8_t*>(&m);
        // The header is set by the harness.
        return std::vector<uint8_t>(pBytes, pBytes + sizeof(m));
    };
    auto Frames = [](std::vector<uint8_t>& v, int n) {
        for (int i = 0; i < n; ++i) {
            v.push_back(3 + 4 * 6); // 300 ms and a frame
        }
    };
    std::vector<uint8_t> v{0};
    const std::vector<uint8_t> vTable = Bytes(t);
    v.insert(v.end(), vTable.begin(), vTable.end());
    v.push_back(2 + 4 * 10); // Deal
    v.push_back(1);
    std::vector<uint8_t> vHand = Bytes(h);
    v.insert(v.end(), vHand.begin(), vHand.end());
    Frames(v, 5);
    v.push_back(2 + 4 * 11); // Hit
    sink.Add("soft_17_turn", v);

    h.m_nHandState = 2;
    h.m_nOutcome = 5;
    h.m_nPlayerCardCount = 3;
    h.m_anPlayerCards[2] = 11;
    h.m_nPlayerTotal = 27;
    h.m_dwStoodAutomatically = 1;
    vHand = Bytes(h);
    // v is not cleared after the first seed, so this one replays the deal and the hit before the
    // settled hand arrives.
    v.push_back(1);
    v.insert(v.end(), vHand.begin(), vHand.end());
    Frames(v, 8);
    sink.Add("bust_settled", v);

    // The other fields keep the settled hand's values. No table message comes first in this
    // script, and CheckState still expects counts of 0 to 12 and a currency of 0 to 2 after it.
    h.m_nResult = 10;
    h.m_nHandState = 1;
    h.m_nCurrency = 9;
    h.m_nPlayerCardCount = 40;
    h.m_nDealerCardCount = -3;
    h.m_anPlayerCards[0] = 99;
    vHand = Bytes(h);
    std::vector<uint8_t> vOdd{1};
    vOdd.insert(vOdd.end(), vHand.begin(), vHand.end());
    Frames(vOdd, 3);
    vOdd.push_back(2 + 4 * 14); // Close
    sink.Add("out_of_range", vOdd);
    // Operation 0 with four bytes behind it: Body fills the rest of the table message with zeros.
    sink.Add("short_table", {0, 1, 0, 0, 0});
}
