// The social windows' field scene with the ranking panel and the doll ranking window built, the player's
// own character named "Me", and builders of the ranking reply (1320/1321/1328) and the doll ranking
// reply (4089) by offset.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "characters/kx_human.h"
#include "social/cape_ranking_sexy.h"
#include "social/doll_ranking_window.h"
#include "social_windows_fixture.h"

namespace socialtest {

// Stored in the own character's m_nValue by RankingTest::SetUp, so tests can refer to the player
// through this constant.
constexpr int32_t kOwnObject = 0x0305;

// One row's values for RankingReply. The two texts are plain pointers that are read only while the
// reply is built, so they must live until then.
struct RankingRowData {
    const char* szName = "Row";
    int32_t nLevel = 100;
    int32_t nClass = 0;
    int32_t nEvolution = 1;
    int32_t nGuild = 0;
    const char* szGuild = "";
    int32_t nCape = 7;
    int32_t nKills = 0;
    int32_t nPower = 0;
    int32_t nBonus = 0;
};

// Rows take 88 bytes each from offset 24: row 2 starts at 200, with its level at 216 and its guild
// text at 244. The page count at 104 is 80 bytes into row 0, just past that row's bonus at 100, so
// it overwrites none of the values written for the row.
inline Message RankingReply(uint16_t wType, int32_t nPage, uint8_t byFlags, const std::vector<RankingRowData>& vRows,
                            int32_t nPageCount = 1, uint8_t byRefresh = 1, int8_t nFilter = 0, int32_t nOwnPosition = 0,
                            int32_t nOwnSecond = 0) {
    Message m(wType, 1784);
    m.I32(12, nPage).U8(16, byRefresh).U8(17, uint8_t(nFilter)).U8(18, byFlags);
    // An eleventh row would start at 904 and cover the fields at 920 and 968, so rows past ten are
    // dropped.
    for (size_t i = 0; i < vRows.size() && i < 10; ++i) {
        const RankingRowData& r = vRows[i];
        const size_t u = 24 + 88 * i;
        m.Text(u, r.szName).I32(u + 16, r.nLevel).I32(u + 20, r.nClass).I32(u + 24, r.nEvolution);
        m.I32(u + 28, r.nGuild).I32(u + 36, r.nCape).I32(u + 40, r.nKills).Text(u + 44, r.szGuild);
        m.I32(u + 72, r.nPower).I32(u + 76, r.nBonus);
    }
    // The page count lies inside the first row (its class field).
    m.I32(104, nPageCount).I32(920, nOwnSecond).I32(968, nOwnPosition);
    return m;
}

// n rows named R0.., each of the given level.
inline std::vector<RankingRowData> RankingRows(int n, int32_t nLevel = 100) {
    // Static because a row keeps only a pointer to its name: the buffers must outlive the returned
    // vector. Each call writes the same names again, so earlier results stay valid.
    static char aszNames[10][8];
    std::vector<RankingRowData> v;
    for (int i = 0; i < n && i < 10; ++i) {
        std::snprintf(aszNames[i], sizeof(aszNames[i]), "R%d", i);
        RankingRowData r;
        r.szName = aszNames[i];
        r.nLevel = nLevel;
        v.push_back(r);
    }
    return v;
}

struct DollEntry {
    const char* szName;
    uint8_t byScore = 10;
    uint8_t byShiny = 0;
    uint8_t byLines = 3;
};

// nCount left at INT32_MIN means the number of entries; another value lets the announced count
// disagree with the entries actually written.
inline Message DollReply(uint32_t dwFlags, int32_t nOwnPlace, const std::vector<DollEntry>& vEntries,
                         int32_t nCount = INT32_MIN, size_t uSize = kDollRankingReplyBytes) {
    // The buffer never falls below 444 bytes, 44 of header and 20 entries of 20 bytes, so the
    // writes below stay inside it even for a short uSize.
    Message m(MSG_DollRanking, uSize < 44 + 400 ? 444 : uSize);
    m.I32(12, int32_t(dwFlags)).I32(16, 57).I32(20, nOwnPlace).I32(24, 31).I32(28, 4).I32(32, 6);
    m.I32(36, nCount == INT32_MIN ? int32_t(vEntries.size()) : nCount);
    for (size_t i = 0; i < vEntries.size() && i < 20; ++i) {
        const size_t u = 44 + 20 * i;
        m.Text(u, vEntries[i].szName).U8(u + 16, vEntries[i].byScore).U8(u + 17, vEntries[i].byShiny);
        m.U8(u + 18, vEntries[i].byLines);
    }
    // Replaces the size the constructor wrote. With uSize 100 the buffer has 444 bytes but the
    // message declares 100.
    SetMsgU16(m.Bytes().data(), 0, uint16_t(uSize));
    return m;
}

class RankingTest : public SocialWindowTest {
protected:
    void SetUp() override {
        SocialWindowTest::SetUp();
        m_Human.m_nValue = kOwnObject;
        std::strcpy(m_Human.m_szName, "Me");
        m_pField->m_pMyHuman = &m_Human;
        m_pField->BuildRankingPanel();
        m_pField->BuildDollRankingWindow();
        // The field holds the panel under another pointer type. If the cast gives null, the
        // assertion ends SetUp and the test body does not run.
        m_pPanel = dynamic_cast<CapeRankingSexy*>(m_pField->m_pRankingPanel);
        ASSERT_NE(m_pPanel, nullptr);
        Sent();
    }
    void TearDown() override {
        // The character is a member of the fixture, so the field must let go of it before the base
        // TearDown leaves the scene.
        m_pField->m_pMyHuman = nullptr;
        SocialWindowTest::TearDown();
        // These globals outlive the scene; without the reset the next test would start with this
        // one's rows and page.
        g_RankingWindowState = RankingWindowState{};
        g_DollRankingWindowState = DollRankingWindowState{};
    }
    RankingWindowState& St() { return g_RankingWindowState; }
    RankingRow& Row(int r) { return g_RankingWindowState.rows[r]; }
    // Takes a copy, so the handler's writable pointer never reaches a message the test keeps.
    void Deliver(Message m) { m_pField->OnPacketEvent(0, m.Bytes().data()); }
    int32_t Click(int32_t nId) { return m_pPanel->OnControlEvent(nId, 0); }
    // A missing panel gives 0xDEADBEEF, which a failing comparison shows apart from a colour of 0.
    static uint32_t PanelColour(const SPanel* p) { return p != nullptr ? p->m_Sprite.m_dwColor : 0xDEADBEEF; }
    // The picture number of a visible panel; -1 stands for both a missing and a hidden one.
    static int32_t Entry(const SPanel* p) { return p != nullptr && p->IsVisible() != 0 ? p->m_Sprite.m_nFrame : -1; }

    KXHuman m_Human;
    CapeRankingSexy* m_pPanel = nullptr;
};

} // namespace socialtest
