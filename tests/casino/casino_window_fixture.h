// A field scene with the casino rules, history and ranking windows built, a connected main socket whose
// sent messages the test reads back, a scripted game clock, and builders of the two server replies.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "casino/casino_history.h"
#include "casino/casino_result_banner.h"
#include "casino/casino_rules.h"
#include "casino/casino_rules_messages.h"
#include "casino/gamble_ranking.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "scenes/scenes_test_support.h"
#include "ui/s_button.h"
#include "ui/s_text.h"

namespace casinotest {

constexpr uint16_t kOwnId = 0x0203;

inline void PutI32(std::vector<uint8_t>& v, size_t uOffset, int32_t n) {
    SetMsgU32(v.data(), uOffset, static_cast<uint32_t>(n));
}
inline void PutI64(std::vector<uint8_t>& v, size_t uOffset, int64_t n) {
    SetMsgU32(v.data(), uOffset, static_cast<uint32_t>(static_cast<uint64_t>(n)));
    SetMsgU32(v.data(), uOffset + 4, static_cast<uint32_t>(static_cast<uint64_t>(n) >> 32));
}
inline int32_t I32(const std::vector<uint8_t>& v, size_t uOffset) {
    return static_cast<int32_t>(GetMsgU32(v.data(), uOffset));
}

// A 3965 reply: kind, page, total and row count; rows and nets are put by the test.
inline std::vector<uint8_t> HistoryReply(int32_t nKind, int32_t nPage, int32_t nTotal, int32_t nRows) {
    std::vector<uint8_t> v = scenetest::MakeMessage(MSG_CasinoHistory, 0, kCasinoHistorySize);
    PutI32(v, kCasinoHistoryKind, nKind);
    PutI32(v, kCasinoHistoryPage, nPage);
    PutI32(v, kCasinoHistoryTotal, nTotal);
    PutI32(v, kCasinoHistoryRows, nRows);
    return v;
}
inline size_t HistoryRow(int r) {
    return kCasinoHistoryFirstRow + kCasinoHistoryRowBytes * size_t(r);
}

// A 3937 reply on the given currency, board, page and page count, with nRows rows.
inline std::vector<uint8_t> RankingReply(int32_t nCurrency, int32_t nBoard, int32_t nPage, int32_t nPageCount,
                                         int32_t nRows) {
    std::vector<uint8_t> v = scenetest::MakeMessage(MSG_GamblingRanking, 0, kGamblingRankingSize);
    PutI32(v, kRankingCurrency, nCurrency);
    PutI32(v, kRankingBoard, nBoard);
    PutI32(v, kRankingPage, nPage);
    PutI32(v, kRankingPageCount, nPageCount);
    PutI32(v, kRankingRows, nRows);
    return v;
}
inline size_t RankingRow(int r) {
    return kRankingFirstRow + kRankingRowBytes * size_t(r);
}

class CasinoWindowTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m_pManager->m_nOwnClientId = kOwnId;
        m_uSavedTime = g_nGameTime;
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        g_nGameTime = 100000;
        m_pField = &Enter(std::make_unique<KXFieldScene>());
        m_pField->BuildCasinoRulesWindow();
        m_pField->BuildGambleRankingWindow();
    }
    void TearDown() override {
        LeaveScene();
        g_pTimerManager = m_pSavedTimer;
        g_nGameTime = m_uSavedTime;
        SceneTest::TearDown();
    }
    // Sent messages of one type since the last call (the others are dropped).
    std::vector<std::vector<uint8_t>> SentOf(uint16_t wType) {
        std::vector<std::vector<uint8_t>> vOut;
        for (std::vector<uint8_t>& v : Sent()) {
            if (GetMsgType(v.data()) == wType) {
                vOut.push_back(std::move(v));
            }
        }
        return vOut;
    }
    static std::string TextOf(SText* p) { return p != nullptr ? p->GetText() : "<none>"; }
    static uint32_t ColourOf(SText* p) { return p->m_aLabels[0].m_dwTextColor; }

    KXFieldScene* m_pField = nullptr;

private:
    uint32_t m_uSavedTime = 0;
    TimerManager* m_pSavedTimer = nullptr;
};

} // namespace casinotest
