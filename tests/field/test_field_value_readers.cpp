// Values that a server message or a key sets and another part of the field reads, on a field started by its
// real start: the message goes through the object manager's dispatch, the key through the scene's key
// handler and the reader runs in the field's frame update or the characters' label placement. Clocks run
// across the 32-bit wrap where a timer is involved.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "characters/kx_human_overhead.h"
#include "core/msg_header.h"
#include "field_started_fixture.h"
#include "platform/gfx/d3dx9_math.h"
#include "rules/character_record.h"
#include "rules/item_ability.h"
#include "ui/s_list_box.h"
#include "ui/s_progress_bar.h"
#include "ui/s_text.h"

namespace {

using fieldroad::StartedFieldTest;

constexpr int kRangeCode = 27;
// 1000 ms before the 32-bit clock wraps.
constexpr uint32_t kNearWrap = 0xFFFFFFFFu - 1000u + 1u;

std::vector<uint8_t> ValueMessage(uint16_t wType, int32_t nValue) {
    std::vector<uint8_t> v = scenetest::MakeMessage(wType, 0, 16);
    SetMsgU32(v.data(), 12, static_cast<uint32_t>(nValue));
    return v;
}

class FieldValueReaders : public StartedFieldTest {
protected:
    void Dispatch(uint16_t wType, const std::vector<uint8_t>& v) { m_pManager->DispatchPacket(wType, v.data()); }
    void Frame(uint32_t uNow) {
        SetClock(uNow);
        m_pScene->FrameUpdate(uNow);
    }
    // The view that puts the character's head in the middle of the screen, as a drawn frame sees it, then the
    // label placement that the character's draw runs.
    void PlaceLabels(KXHuman& h) {
        const int32_t nType = h.m_nModelType;
        const float fSize = nType >= 0 && nType < kModelSizeEntries ? ModelSizeTable[nType][1] : 0.0f;
        const float fHeadY = fSize * h.m_fScale + h.m_fHeight + 0.2f;
        plat::D3DXMatrixIdentity(&m_pDevice->m_matProjection);
        plat::D3DXMatrixTranslation(&m_pDevice->m_matView, 0.25f - h.m_fX, -fHeadY, 0.5f - h.m_fZ);
        h.PlaceOverheadLabels();
    }
};

// ---- 4056: the own range ----

struct RangeBonusCase {
    const char* szName;
    int8_t nClass;
    bool bLearned15;
    int32_t nValue;
    int32_t nExtra;
};

const RangeBonusCase kRangeBonusCases[] = {
    {"TwoAddsTwo", 2, true, 2, 2},
    {"AboveThreeAddsThree", 2, true, 7, 3},
    {"IntMaxAddsThree", 2, true, INT_MAX, 3},
    {"NegativeAddsNothing", 2, true, -5, 0},
    {"IntMinAddsNothing", 2, true, INT_MIN, 0},
    {"WithoutSkill15Nothing", 2, false, 3, 0},
    {"AnotherClassNothing", 1, true, 3, 0},
};

class FieldRangeBonus : public FieldValueReaders, public testing::WithParamInterface<RangeBonusCase> {
protected:
    void TearDown() override {
        g_nClassSkillBonus = 0;
        FieldValueReaders::TearDown();
    }
};

TEST_P(FieldRangeBonus, TheMessageReachesTheOwnRange) {
    const RangeBonusCase& c = GetParam();
    CharacterRecord& r = Record();
    r.m_nClass = c.nClass;
    r.m_dwLearnedMask = c.bLearned15 ? 1u << 15 : 0u;
    const int32_t nBefore = GetCharacterAbility(r, kRangeCode);
    Dispatch(4056, ValueMessage(4056, c.nValue));
    EXPECT_EQ(GetCharacterAbility(r, kRangeCode), nBefore + c.nExtra);
    CharacterRecord other = r;
    EXPECT_EQ(GetCharacterAbility(other, kRangeCode), nBefore) << "only the own record gets the bonus";
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldRangeBonus, testing::ValuesIn(kRangeBonusCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// ---- 936: the allied guild in the bars and the automatic attack ----

struct AllyCase {
    const char* szName;
    uint16_t wSize;
    uint16_t wAllyWord;
    int16_t sTargetGuild;
    bool bFriend;
};

const AllyCase kAllyCases[] = {
    {"TheAlliedGuildIsAFriend", 24, 13, 13, true},
    {"AnotherGuildIsNot", 24, 13, 14, false},
    {"TheShortFormSetsNoAlly", 20, 13, 13, false},
    {"AHighWordMatchesToo", 24, 0x8001, int16_t(0x8001), true},
};

class FieldAlliedGuild : public FieldValueReaders, public testing::WithParamInterface<AllyCase> {};

TEST_P(FieldAlliedGuild, TheMessageColoursTheBarsAndSparesTheAllyFromTheAutomaticAttack) {
    const AllyCase& c = GetParam();
    m_pOwn->m_sGroupSign = 12;
    KXHuman* pOther = AddOther(300, 1.0f);
    pOther->m_sGroupSign = c.sTargetGuild;
    std::vector<uint8_t> v = scenetest::MakeMessage(936, 0, c.wSize);
    SetMsgU32(v.data(), 12, 12);
    if (c.wSize >= 24) {
        SetMsgU16(v.data(), 20, c.wAllyWord);
    }
    Dispatch(936, v);

    ASSERT_NE(pOther->m_pHpBar.Get(), nullptr);
    pOther->m_pHpBar->m_BarSprite.m_dwColor = 0;
    pOther->m_pTargetBar->m_BarSprite.m_dwColor = 0;
    PlaceLabels(*pOther);
    ASSERT_EQ(pOther->m_pNameLabel->IsVisible(), 1) << "the player's labels were placed";
    EXPECT_EQ(pOther->m_pHpBar->m_BarSprite.m_dwColor == kBarDarkGreen, c.bFriend);
    EXPECT_EQ(pOther->m_pTargetBar->m_BarSprite.m_dwColor == kBarDeepGreen, c.bFriend);

    // The automatic attack is on with the other character chosen; its writer is not this test's.
    const uint32_t uNow = GetGameTimeNow() + 1000;
    m_pScene->m_bAutoAttack = 1;
    m_pScene->m_pAttackTarget = pOther;
    m_pScene->m_nLastAutoAttackTime = uNow - 1000;
    Frame(uNow);
    EXPECT_EQ(m_pScene->m_nLastAutoAttackTime, c.bFriend ? uNow - 1000 : uNow)
        << (c.bFriend ? "an ally is never attacked" : "anyone else is");
    m_pScene->m_bAutoAttack = 0;
    m_pScene->m_pAttackTarget = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldAlliedGuild, testing::ValuesIn(kAllyCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// ---- 1009: the prize countdown ----

TEST_F(FieldValueReaders, ThePrizeTimeCountsDownAcrossTheClockWrapAndZeroHidesIt) {
    SText* pText = m_pScene->m_pPrizeCountdownText;
    ASSERT_NE(pText, nullptr) << "built by the start";
    SetClock(kNearWrap);
    Dispatch(1009, ValueMessage(1009, 90));
    Frame(kNearWrap + 30000); // 29000 ms past the wrap
    EXPECT_STREQ(pText->GetText(), "Premio 01 : 00");
    EXPECT_EQ(pText->IsVisible(), 1);
    Frame(kNearWrap + 89999);
    EXPECT_STREQ(pText->GetText(), "Premio 00 : 01");
    Frame(kNearWrap + 90000);
    EXPECT_EQ(pText->IsVisible(), 0) << "no time left";

    Dispatch(1009, ValueMessage(1009, 600));
    Frame(kNearWrap + 91000);
    EXPECT_EQ(pText->IsVisible(), 1);
    Dispatch(1009, ValueMessage(1009, 0));
    EXPECT_EQ(pText->IsVisible(), 0);
    pText->SetText("kept", 0);
    Frame(kNearWrap + 92000);
    EXPECT_STREQ(pText->GetText(), "kept") << "a zero stops the countdown";
    EXPECT_EQ(pText->IsVisible(), 0);
}

// ---- 944: the HUD counter text ----

TEST_F(FieldValueReaders, TheCounterTextHidesSixSecondsAfterItsMessageAcrossTheClockWrap) {
    SText* pText = m_pScene->m_pTimedNoticeText;
    ASSERT_NE(pText, nullptr) << "built by the start";
    SetClock(kNearWrap);
    Dispatch(944, ValueMessage(944, 7));
    ASSERT_EQ(pText->IsVisible(), 1);
    EXPECT_NE(std::string(pText->GetText()).find('7'), std::string::npos);
    Frame(kNearWrap + 6000);
    EXPECT_EQ(pText->IsVisible(), 1) << "6000 ms is not yet above the limit";
    Frame(kNearWrap + 6001);
    EXPECT_EQ(pText->IsVisible(), 0);
}

// ---- 1969: the announcement and the news repetition ----

std::vector<uint8_t> FourTexts(int16_t nKind, const char* szFirst) {
    std::vector<uint8_t> v = scenetest::MakeMessage(1969, 0, 528);
    SetMsgU16(v.data(), 12, static_cast<uint16_t>(nKind));
    std::strncpy(reinterpret_cast<char*>(v.data() + 16), szFirst, 127);
    return v;
}

int RowsOf(SListBox* pList, const char* szText) {
    int n = 0;
    for (int32_t i = 0; i < pList->GetItemCount(); ++i) {
        n += std::strcmp(pList->GetItem(i)->GetText(), szText) == 0 ? 1 : 0;
    }
    return n;
}

TEST_F(FieldValueReaders, TheAnnouncementClosesAfterFiveSecondsAndTheNewsKeepsItsBeat) {
    SControl* pPanel = m_pScene->m_pAnnouncePanel;
    SListBox* pNotices = m_pScene->m_pNoticeList;
    ASSERT_NE(pPanel, nullptr) << "window 880 of the sample layout";
    ASSERT_NE(pNotices, nullptr);
    // The news line is kept, then repeated by the first frame and every 180 s after it.
    const uint32_t uNews = kNearWrap - 2000;
    SetClock(uNews);
    Dispatch(1969, FourTexts(10, "news line"));
    Frame(uNews);
    const int nRepeated = RowsOf(pNotices, "news line");
    ASSERT_GE(nRepeated, 1);

    const uint32_t uShown = uNews + 1000;
    SetClock(uShown);
    Dispatch(1969, FourTexts(0, "announcement"));
    ASSERT_EQ(pPanel->IsVisible(), 1);
    Frame(uShown + 5000); // past the wrap
    EXPECT_EQ(pPanel->IsVisible(), 1) << "5000 ms is not yet above the limit";
    Frame(uShown + 5001);
    EXPECT_EQ(pPanel->IsVisible(), 0);

    Frame(uNews + 180000);
    EXPECT_EQ(RowsOf(pNotices, "news line"), nRepeated);
    Frame(uNews + 180001);
    EXPECT_EQ(RowsOf(pNotices, "news line"), nRepeated + 1) << "the announcement does not postpone the repetition";
}

// ---- 463: the second amount ----

// The second amount is the account's storage gold: the inventory's gold text and the status panel's
// storage text show what the message brought.
TEST_F(FieldValueReaders, TheSecondAmountShowsAsTheAccountsGold) {
    std::vector<uint8_t> v = ValueMessage(463, -1234567);
    SetMsgId(v.data(), uint16_t(fieldroad::kOwnId));
    Dispatch(463, v);
    EXPECT_EQ(m_pManager->m_nLoginValue, -1234567);
    auto* pGold = dynamic_cast<SText*>(Find(65689));
    ASSERT_NE(pGold, nullptr);
    EXPECT_STREQ(pGold->GetText(), "  -1234567") << "\"%10d\", grouped when drawn";
    EXPECT_EQ(m_pScene->m_nShownStorageGold, -1234567);
}

// ---- the names switch ----

TEST_F(FieldValueReaders, NHidesTheNamesOverOtherCharactersAndShowsThemAgain) {
    SetClock(200000); // past the clock's first 6000 ms, which lock the field's keys
    KXHuman* pOther = AddOther(301, 1.0f);
    PlaceLabels(*pOther);
    ASSERT_EQ(pOther->m_pNameLabel->IsVisible(), 1) << "names are shown from the start";
    EXPECT_EQ(m_pScene->OnCharEvent('n', 0), 1);
    EXPECT_EQ(m_pScene->m_bOption307, 0);
    PlaceLabels(*pOther);
    EXPECT_EQ(pOther->m_pNameLabel->IsVisible(), 0);
    EXPECT_EQ(pOther->m_pHpBar->IsVisible(), 0);
    m_pScene->m_pHoveredCharacter = pOther;
    PlaceLabels(*pOther);
    EXPECT_EQ(pOther->m_pNameLabel->IsVisible(), 1) << "a hovered character keeps its name";
    m_pScene->m_pHoveredCharacter = nullptr;
    EXPECT_EQ(m_pScene->OnCharEvent('N', 0), 1);
    PlaceLabels(*pOther);
    EXPECT_EQ(pOther->m_pNameLabel->IsVisible(), 1);
}

} // namespace
