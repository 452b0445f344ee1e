// Characters and monsters entering view (867, 868): new, known and vanishing ids, the own character, the
// brief form's rewrite, the title threshold, the HP multiplier, facings, start effects, name colours, the
// party rows, and messages that are short or whose texts fill their fields.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "effects/effect_billboard.h"
#include "effects/skill_aura.h"
#include "field_entering_fixture.h"
#include "fieldinput/field_create_human.h"
#include "rules/item_defs.h"
#include "ui/s_list_box.h"
#include "ui/s_list_box_rows.h"

namespace enteringtest {
namespace {

using namespace createhuman;

constexpr float kPi = 3.1415927f;

// Fixture for the creation tests. It works on the shared item definition table, since the model a
// character gets follows from the item its look code names; the table is therefore changed in
// SetUp and put back in TearDown, so that no look defined here reaches another suite.
class CreateHumanTest : public EnteringTest {
protected:
    void SetUp() override {
        EnteringTest::SetUp();
        // The copy must be taken before the first DefineLook, because it is what TearDown writes
        // back. It treats the definitions as one block of 300 entries from code 0, so a test may
        // only redefine codes below 300.
        std::memcpy(m_aSavedDefs, &GetItemDef(0), sizeof(m_aSavedDefs));
        // Look items by the model class they make: 45 a player body (class 0), 47 a spirit (35), 49 the
        // other spirit (36), 90 a beast (class 2), 91 model kind 62 (class 5).
        DefineLook(45, 1);
        DefineLook(47, 47);
        DefineLook(49, 49);
        DefineLook(90, 21);
        DefineLook(91, 62);
        // Has to follow DefineLook(91, ...), which zeroes the whole entry and would wipe the mesh
        // number.
        GetItemDef(91).m_nMeshNumber = 2; // sub kind 2
        // The look the brief form puts in place of the sent one. It gets the same class value as
        // look 45, so a character made from it ends up with model type 0.
        DefineLook(230, 1);
    }
    void TearDown() override {
        std::memcpy(&GetItemDef(0), m_aSavedDefs, sizeof(m_aSavedDefs));
        EnteringTest::TearDown();
    }
    // The start glows of a spirit (picture 193, 4000 ms) among the fresh billboards.
    std::vector<KXEffectBillBoard*> SpiritGlows() const {
        // Holds plain pointers to effects that stay in the effect tree; they are only for looking
        // at within the same test.
        std::vector<KXEffectBillBoard*> v;
        for (KXEffectBillBoard* p : m_effects.FreshOf<KXEffectBillBoard>("KXEffectBillBoard")) {
            if (p != nullptr && p->m_nTexture == 193 && p->m_nLifeTime == 4000) {
                v.push_back(p);
            }
        }
        return v;
    }
    // Clears the entry first, so a look carries nothing but the one effect pair {18, nClass}. Any
    // other field a test needs must be written after this call.
    static void DefineLook(int nCode, int16_t nClass) {
        ItemDef& r = GetItemDef(nCode);
        std::memset(&r, 0, sizeof(r));
        r.m_aEffects[0] = {18, nClass};
    }
    // Calls the handler directly and then looks the character up by the id in the message. The
    // result is null when nothing was built, and the EXPECT does not stop the test, so callers
    // assert the pointer before they use it.
    KXHuman* Receive(const std::vector<uint8_t>& v) {
        const int32_t nId = GetMsgU16(v.data(), kId);
        EXPECT_EQ(m_pField->OnReceiveCreateHuman(v.data()), 1);
        return Human(nId);
    }

    // One slot for each code from 0 to 299; the highest code redefined in these tests is 230.
    ItemDef m_aSavedDefs[300];
};

TEST_F(CreateHumanTest, ANewPlayerTakesItsNameFragsAllegianceAndPlace) {
    HumanLook s;
    s.szName = "ABCDEFGHIJKLMNO"; // 15 bytes: a player's name stops at 12
    std::vector<uint8_t> v = CreateHuman(s);
    // Values written straight into the message, to show that tone, mark and count reach the
    // character as sent. 300 does not fit in one byte, so the count must be read as a 16 bit word.
    v[kNameTone] = 9;
    v[kFragMark] = 2;
    Put<uint16_t>(v, kFragCount, 300);
    // The byte is read as signed: 0xFE becomes -2, the party id expected below.
    v[kAllegiance] = 0xFE;
    KXHuman* h = Receive(v);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->GetParent(), m_pField->m_pObjectGroup);
    EXPECT_STREQ(h->m_szName, "ABCDEFGHIJKL");
    EXPECT_EQ(h->m_cFragShade, 9);
    EXPECT_EQ(h->m_sFragRank, 2);
    EXPECT_EQ(h->m_sFragCount, 300);
    EXPECT_EQ(h->m_sPartyId, -2);
    // A character stands in the middle of its cell: cell 40 gives 40.5 and cell 60 gives 60.5.
    EXPECT_FLOAT_EQ(h->m_fX, 40.5f);
    EXPECT_FLOAT_EQ(h->m_fZ, 60.5f);
    EXPECT_EQ(h->m_nModelType, 0);
    EXPECT_EQ(h->m_bInvisible, 0);
}

// Which id counts as what: names, tone, the green background and the peaceful colour.
struct IdCase {
    const char* szName;
    uint16_t wId;
    uint8_t byFlags;
    const char* szExpectedName;
    uint8_t byTone;
    uint32_t dwBackground;
    uint8_t byBackgroundFlag; // 1: switched on
    bool bPeacefulColour;
    uint8_t byInvisible;
};

class CreateHumanIdTest : public CreateHumanTest, public testing::WithParamInterface<IdCase> {};

// Ids below 1000 other than 0 are players: their name stops at 12 characters and they keep the
// tone sent. The other ids here keep all 15 characters and get tone 75. The green background needs
// an id above 1000.
TEST_P(CreateHumanIdTest, IdDecidesNameColoursAndBackground) {
    const IdCase& c = GetParam();
    HumanLook s;
    s.wId = c.wId;
    s.szName = "ABCDEFGHIJKLMNO";
    s.byFlags = c.byFlags;
    s.nBackgroundWord = 0;
    KXHuman* h = Receive(CreateHuman(s));
    ASSERT_NE(h, nullptr);
    EXPECT_STREQ(h->m_szName, c.szExpectedName);
    EXPECT_EQ(h->m_cFragShade, c.byTone);
    // Hidden means that the low four bits of the flags equal 1, not that the lowest bit is set:
    // 0x41 hides, while 0x4F, which also has that bit, does not.
    EXPECT_EQ(h->m_bInvisible, c.byInvisible);
    SMobNameText* pLabel = h->m_pNameLabel.Get();
    ASSERT_NE(pLabel, nullptr);
    EXPECT_EQ(pLabel->m_BackgroundSprite.m_dwColor, c.dwBackground);
    // The switch is only checked where the background must be on; a 0 in the table says nothing
    // about the label's state.
    if (c.byBackgroundFlag != 0) {
        EXPECT_EQ(pLabel->m_byBackground, 1);
    }
    // Compares two truth values, so a case fails both when the peaceful colour is missing and when
    // it appears on the wrong id. It takes low flag bits of 15 and an id above 1000, which is why
    // id 1000 with 0x4F stays plain.
    EXPECT_EQ(pLabel->m_aLineSprites[0].m_dwColor == 0xFFAAFFAA, c.bPeacefulColour);
}

INSTANTIATE_TEST_SUITE_P(
    Ids, CreateHumanIdTest,
    testing::Values(IdCase{"player", 5, 0x40, "ABCDEFGHIJKL", 'M', 0x55AA0000, 0, false, 0},
                    IdCase{"player_hidden", 999, 0x41, "ABCDEFGHIJKL", 'M', 0x55AA0000, 0, false, 1},
                    // 1000 is neither a player nor above 1000.
                    IdCase{"id1000", 1000, 0x4F, "ABCDEFGHIJKLMNO", 75, 0x55AA0000, 0, false, 0},
                    IdCase{"monster", 1200, 0x40, "ABCDEFGHIJKLMNO", 75, 0x5500AA00, 1, false, 0},
                    IdCase{"special_npc", 1201, 0x4F, "ABCDEFGHIJKLMNO", 75, 0x5500AA00, 1, true, 0},
                    IdCase{"id0", 0, 0x41, "ABCDEFGHIJKLMNO", 75, 0x55AA0000, 0, false, 1}),
    [](const testing::TestParamInfo<IdCase>& i) { return std::string(i.param.szName); });

// An object whose life state is not 0 is rebuilt on its own node: name, place and look come from
// the new message, while the time of the last move request is carried across the rebuild.
TEST_F(CreateHumanTest, AKnownIdIsRebuiltInPlaceAndKeepsItsLastMoveTime) {
    HumanLook s;
    KXHuman* h = Receive(CreateHuman(s));
    ASSERT_NE(h, nullptr);
    // A value that the message does not hold, so finding it afterwards proves that it was saved
    // and put back.
    h->m_dwLastMoveRequest = 4321;
    // State 2 leads to the rebuild. State 0 would lead to the other road, where the look and the
    // name stay as they are.
    h->m_nLifeState = 2;
    s.sCellX = 70;
    s.szName = "Renamed";
    KXHuman* h2 = Receive(CreateHuman(s));
    EXPECT_EQ(h2, h) << "no second node";
    EXPECT_EQ(Objects(5).size(), 1u);
    EXPECT_STREQ(h->m_szName, "Renamed");
    EXPECT_FLOAT_EQ(h->m_fX, 70.5f);
    EXPECT_EQ(h->m_dwLastMoveRequest, 4321u);
    EXPECT_EQ(h->m_nLifeState, -1);
}

TEST_F(CreateHumanTest, AnObjectToldToVanishIsKeptWithNewHpAndUnchangedLook) {
    HumanLook s;
    s.wId = 1500;
    s.wLook = 90;
    KXHuman* h = Receive(CreateHuman(s));
    ASSERT_NE(h, nullptr);
    // Life state 0 with a death time is an object told to vanish. The next message for its id
    // calls that off: the state goes back to -1 and the time to 0, and only the hit points are
    // renewed.
    h->m_nLifeState = 0;
    h->m_dwDeathTime = 900;
    const int32_t nType = h->m_nModelType;
    // Look and name are changed on purpose; if the object were rebuilt, the model type and the
    // name checked at the end would differ.
    s.wLook = 45;
    s.szName = "Other";
    s.nHp = 50;
    s.nMaxHp = 60;
    std::vector<uint8_t> v = CreateHuman(s);
    // Entry 13 of the appearance, two bytes each: item 786 in the low 12 bits and 3 in the high
    // four. The hit points are tripled, so 50 becomes 150 and 60 becomes 180.
    Put<uint16_t>(v, kAppearance + 26, uint16_t(786 | (3 << 12)));
    EXPECT_EQ(Receive(v), h);
    EXPECT_EQ(h->m_nLifeState, -1);
    EXPECT_EQ(h->m_dwDeathTime, 0u);
    EXPECT_EQ(h->m_nBigHp, 150);
    EXPECT_EQ(h->m_nBigHpMax, 180);
    EXPECT_EQ(h->m_nModelType, nType);
    EXPECT_STREQ(h->m_szName, "Walker");
}

TEST_F(CreateHumanTest, TheBriefFormReplacesAKnownOtherCharacterByTheSingleLook) {
    HumanLook s;
    s.wLook = 90;
    KXHuman* pOld = Receive(CreateHuman(s));
    ASSERT_NE(pOld, nullptr);
    s.wType = MSG_CreateHumanBrief;
    s.uSize = 263;
    // The low 12 bits are the guild index, here 5, and the high four the group, here 2.
    s.wGuildWord = 0x2005;
    std::vector<uint8_t> v = CreateHuman(s);
    // Affect slots 0 and 5. The brief form's rewrite leaves the first as sent and clears the
    // other, so 7 arrives and 9 does not.
    Put<uint16_t>(v, kAffects, 7);
    Put<uint16_t>(v, kAffects + 10, 9);
    Put<uint16_t>(v, kAppearance + 14, 300);
    // 23 sign bytes: the text ends inside its 21.
    std::memset(v.data() + kSignText, 'S', 23);
    // Read before and after the message. The old object is marked dead and not freed at once,
    // which is why pOld can still be read after the call.
    EXPECT_EQ(pOld->m_byDead, 0);
    KXHuman* h = Receive(v);
    EXPECT_EQ(pOld->m_byDead, 1) << "the old object is handed to deletion";
    ASSERT_NE(h, nullptr);
    EXPECT_NE(h, pOld);
    EXPECT_EQ(h->m_asAffect[0], 7);
    EXPECT_EQ(h->m_asAffect[5], 0);
    EXPECT_EQ(h->m_Score.m_nSize, kBriefMovementStat);
    EXPECT_EQ(h->m_nModelType, 0) << "look 230";
    EXPECT_EQ(std::string(h->m_szShopTitle), std::string(21, 'S'));
    EXPECT_EQ(h->m_GroupSignLabel.m_nGuildIndex, 5);
}

TEST_F(CreateHumanTest, TheBriefFormNeverRemovesTheOwnCharacter) {
    HumanLook s;
    s.wId = kOwnId;
    s.wType = MSG_CreateHumanBrief;
    s.uSize = 263;
    // The same pointer comes back: where another character would be replaced by a new object, the
    // own one is rebuilt in place, since the field and other code hold pointers to it.
    EXPECT_EQ(Receive(CreateHuman(s)), m_pOwn);
    EXPECT_EQ(m_pOwn->m_byDead, 0);
    // Shows that the brief form's rewrite was still applied to the own character; only the removal
    // is left out.
    EXPECT_EQ(m_pOwn->m_Score.m_nSize, kBriefMovementStat);
}

TEST_F(CreateHumanTest, TheOwnCharacterKeepsItsStatusIconsAndSetsItsFirstCellOnce) {
    for (int i = 0; i < kHumanAffects; ++i) {
        // Each slot gets its own numbers, so slots that are cleared, shifted or swapped by the
        // rebuild would show up in the loop below.
        m_pOwn->m_aAffectTime[i] = {int8_t(i), 0, uint16_t(i * 3), 1000 + i};
    }
    m_pOwn->m_dwLastMoveRequest = 777;
    HumanLook s;
    s.wId = kOwnId;
    s.sCellX = 12;
    s.sCellY = 34;
    EXPECT_EQ(Receive(CreateHuman(s)), m_pOwn);
    for (int i = 0; i < kHumanAffects; ++i) {
        EXPECT_EQ(m_pOwn->m_aAffectTime[i].m_nTime, 1000 + i) << i;
        EXPECT_EQ(m_pOwn->m_aAffectTime[i].m_wFlags, i * 3) << i;
    }
    EXPECT_EQ(m_pOwn->m_dwLastMoveRequest, 777u);
    // Both global pointers must point into the own character's position array itself, not at a
    // copy, so that they follow it as it moves.
    EXPECT_EQ(g_pMyPositionA, m_pOwn->m_afPosition);
    EXPECT_EQ(g_pMyPositionB, m_pOwn->m_afPosition);
    EXPECT_EQ(m_pField->m_nMoveCellX, 12);
    EXPECT_EQ(m_pField->m_nMoveCellY, 34);
    EXPECT_EQ(m_pField->m_nWalkTargetX, 12);
    EXPECT_EQ(m_pField->m_nWalkTargetY, 34);
    // A second message at another cell: the walk target follows to 50, while the move cell keeps
    // the 12 of the first message.
    s.sCellX = 50;
    s.sCellY = 51;
    Receive(CreateHuman(s));
    EXPECT_EQ(m_pField->m_nMoveCellX, 12) << "kept once set";
    EXPECT_EQ(m_pField->m_nWalkTargetX, 50);
    EXPECT_EQ(Objects(kOwnId).size(), 1u);
}

// The title extension exists only in an 868 of 292 bytes or more.
struct TitleCase {
    uint16_t wType;
    size_t uSize;
    const char* szTitle;
    int32_t nColour;
    int16_t sValue;
};

class CreateHumanTitleTest : public CreateHumanTest, public testing::WithParamInterface<TitleCase> {};

TEST_P(CreateHumanTitleTest, TitleOnlyFromTheLongFullForm) {
    const TitleCase& c = GetParam();
    HumanLook s;
    s.wType = c.wType;
    s.uSize = c.uSize;
    std::vector<uint8_t> v = CreateHuman(s);
    // Every case gets room for the whole extension with title data in it, so only the message's
    // type and its stated size decide whether the title is read.
    v.resize(kCreateHumanRecordSize + 8);
    // Sent without alpha. The top byte is filled in on receipt, so 0x00123456 is kept as
    // 0xFF123456.
    Put<uint32_t>(v, kTitleColour, 0x00123456);
    std::memset(v.data() + kTitleText, 'T', 28); // runs over its end byte
    Put<int16_t>(v, kTitleValue, 42);
    // The first of these bytes becomes the style and the fourth the font height.
    v[kTitleBytes] = 1;
    v[kTitleBytes + 3] = 4;
    KXHuman* h = Receive(v);
    ASSERT_NE(h, nullptr);
    EXPECT_STREQ(h->m_szTitle, c.szTitle);
    EXPECT_EQ(h->m_nTitleId, c.nColour);
    EXPECT_EQ(h->m_sTitleKind, c.sValue);
    // A value other than 0 in the table also marks the cases where a title is expected, so style
    // and height are checked against 1 and 4 there and against 0 elsewhere.
    EXPECT_EQ(h->m_cTitleStyle, c.sValue != 0 ? 1 : 0);
    EXPECT_EQ(h->m_cTitleFontHeight, c.sValue != 0 ? 4 : 0);
}

// 291 and 292 lie on either side of the limit. The 867 of 292 bytes shows that the length alone is
// not enough: the type must fit too.
INSTANTIATE_TEST_SUITE_P(Sizes, CreateHumanTitleTest,
                         testing::Values(TitleCase{868, 291, "", -1, 0},
                                         TitleCase{868, 292, "TTTTTTTTTTTTTTTTTTTTTTTTTTT", int32_t(0xFF123456), 42},
                                         TitleCase{868, 300, "TTTTTTTTTTTTTTTTTTTTTTTTTTT", int32_t(0xFF123456), 42},
                                         TitleCase{867, 292, "", -1, 0}));

TEST_F(CreateHumanTest, ATitleIsResetByALaterMessageWithout) {
    HumanLook s;
    s.uSize = 292;
    std::vector<uint8_t> v = CreateHuman(s);
    PutText(v, kTitleText, 27, "Hero");
    KXHuman* h = Receive(v);
    ASSERT_NE(h, nullptr);
    EXPECT_STREQ(h->m_szTitle, "Hero");
    // The character now holds a title, so the shorter message that follows has to clear it and not
    // just leave it unread. Without the reset, a rebuilt object would go on showing its old title.
    s.uSize = 244;
    Receive(CreateHuman(s));
    EXPECT_STREQ(h->m_szTitle, "");
    EXPECT_EQ(h->m_nTitleId, -1);
}

// Entry 13's multiplier: the high four bits (at least 2), times 10 or 1000, the products capped.
struct HpCase {
    const char* szName;
    uint16_t wEntry13;
    int32_t nHp;
    int32_t nMaxHp;
    int32_t nScaledHp;
    int32_t nScaledMax;
};

class CreateHumanHpTest : public CreateHumanTest, public testing::WithParamInterface<HpCase> {};

TEST_P(CreateHumanHpTest, Multiplier) {
    const HpCase& c = GetParam();
    HumanLook s;
    s.wId = 1300;
    s.nHp = c.nHp;
    s.nMaxHp = c.nMaxHp;
    std::vector<uint8_t> v = CreateHuman(s);
    // Offset 26 is entry 13 at two bytes an entry. The low 12 bits name the item and the high four
    // carry the multiplier.
    Put<uint16_t>(v, kAppearance + 26, c.wEntry13);
    KXHuman* h = Receive(v);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->m_nBigHp, c.nScaledHp);
    EXPECT_EQ(h->m_nBigHpMax, c.nScaledMax);
    EXPECT_EQ(h->m_nBigHpFull, c.nScaledMax);
}

// Item 786 multiplies by the high bits alone, 1936 by ten times and 1937 by a thousand times as
// much. Plain 1937 gives 2 * 1000, so 5000000 becomes 10^10, too large for 32 bits, and is held at
// 2000000000. With 15 in the high bits, 100000 * 15000 = 1500000000 stays, while 140000 * 15000 =
// 2100000000 is cut to the cap. Any other item, such as 785, leaves both values at 0.
INSTANTIATE_TEST_SUITE_P(Entries, CreateHumanHpTest,
                         testing::Values(HpCase{"cap_1937", 1937, 5000000, 6000000, 2000000000, 2000000000},
                                         HpCase{"x2_minimum", 786, 100, 200, 200, 400},
                                         HpCase{"x3", uint16_t(786 | (3 << 12)), 100, 200, 300, 600},
                                         HpCase{"x20_1936", 1936, 100, 200, 2000, 4000},
                                         HpCase{"x15000_1937", uint16_t(1937 | (15 << 12)), 100000, 140000, 1500000000,
                                                2000000000},
                                         HpCase{"other_item", 785, 100, 200, 0, 0}),
                         [](const testing::TestParamInfo<HpCase>& i) { return std::string(i.param.szName); });

struct FacingCase {
    uint8_t byDigit;
    float fYaw;
};

class CreateHumanFacingTest : public CreateHumanTest, public testing::WithParamInterface<FacingCase> {};

TEST_P(CreateHumanFacingTest, KeypadDigitGivesTheYaw) {
    HumanLook s;
    // The digit sits in the high four bits of the flags. The low four stay 0, so the character is
    // not hidden.
    s.byFlags = uint8_t(GetParam().byDigit << 4);
    KXHuman* h = Receive(CreateHuman(s));
    ASSERT_NE(h, nullptr);
    EXPECT_NEAR(h->m_fYaw, GetParam().fYaw, 1e-5f);
}

// Going round the keypad from 4 over 7, 8, 9, 6, 3, 2 to 1, each step adds an eighth of a turn: 4
// is 0, 8 is pi / 2, 6 is pi and 1 is 7 * pi / 4. Digits without a direction, 5, 0 and those above
// 9, give 0.
INSTANTIATE_TEST_SUITE_P(Digits, CreateHumanFacingTest,
                         testing::Values(FacingCase{1, 5.497787f}, FacingCase{2, 4.712389f}, FacingCase{3, 3.9269907f},
                                         FacingCase{4, 0.0f}, FacingCase{5, 0.0f}, FacingCase{6, kPi},
                                         FacingCase{7, 0.7853982f}, FacingCase{8, 1.5707964f},
                                         FacingCase{9, 2.3561945f}, FacingCase{0, 0.0f}, FacingCase{15, 0.0f}));

// The start effects by start kind, model class and id; sounds for the own character.
struct StartCase {
    const char* szName;
    uint16_t wId;
    uint16_t wLook;
    uint16_t wStartKind;
    int32_t nStarts;
    int32_t nPortals;
    int32_t nLevelUps;
    int32_t nBillboards;
    int32_t nJudgements;
    int32_t nSound; // 0 none
    // The own character keeps the model class it had before a creation message: the one it had.
    int32_t nOwnModelType = 0;
};

class CreateHumanStartTest : public CreateHumanTest, public testing::WithParamInterface<StartCase> {};

TEST_P(CreateHumanStartTest, StartEffects) {
    const StartCase& c = GetParam();
    HumanLook s;
    s.wId = c.wId;
    s.wLook = c.wLook;
    s.wStartWord = c.wStartKind;
    // Must be set before the message: the own character is rebuilt and keeps its old model type,
    // so the look in the message would not choose the effects for it.
    m_pOwn->m_nModelType = c.nOwnModelType;
    // Empties the record of sounds, so that only those of this message are counted.
    m_sounds.Take();
    KXHuman* h = Receive(CreateHuman(s));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(int32_t(m_effects.Fresh("KXEffectStart").size()), c.nStarts) << m_effects.Describe();
    EXPECT_EQ(int32_t(m_effects.Fresh("KXSkillTownPortal").size()), c.nPortals) << m_effects.Describe();
    EXPECT_EQ(int32_t(m_effects.Fresh("KXEffectLevelUp").size()), c.nLevelUps) << m_effects.Describe();
    EXPECT_EQ(int32_t(SpiritGlows().size()), c.nBillboards) << m_effects.Describe();
    EXPECT_EQ(int32_t(m_effects.Fresh("KXSkillJudgement").size()), c.nJudgements) << m_effects.Describe();
    const std::vector<int32_t> vSounds = m_sounds.Take();
    // Both sounds are counted in every case. The expected one must play exactly once and the other
    // not at all; with 0 in the table neither may play.
    for (int32_t n : {151, 303}) {
        EXPECT_EQ(std::count(vSounds.begin(), vSounds.end(), n), n == c.nSound ? 1 : 0) << n;
    }
}

// Kind 2 plays the start and level-up effects and kind 3 brings the portal, while kind 4 plays
// nothing. Spirits show twelve glows in place of the start and level-up effects, and the class 5
// model shows the judgement effect where others have the portal. The two sounds are expected for
// the own character only, 151 with a beast's body and 303 with a spirit's.
INSTANTIATE_TEST_SUITE_P(Kinds, CreateHumanStartTest,
                         testing::Values(StartCase{"none", 5, 45, 0, 0, 0, 0, 0, 0, 0},
                                         StartCase{"player_kind2", 5, 45, 2, 1, 0, 1, 0, 0, 0},
                                         StartCase{"player_kind3", 5, 45, 3, 1, 1, 1, 0, 0, 0},
                                         StartCase{"beast_kind2_own", kOwnId, 90, 2, 1, 0, 1, 0, 0, 151, 2},
                                         StartCase{"beast_kind2_other", 1200, 90, 2, 1, 0, 1, 0, 0, 0},
                                         StartCase{"beast_kind3", 1200, 90, 3, 0, 1, 1, 0, 0, 0},
                                         StartCase{"id1000_kind3", 1000, 90, 3, 0, 1, 1, 0, 0, 0},
                                         StartCase{"spirit_kind2_own", kOwnId, 47, 2, 0, 0, 0, 12, 0, 303, 35},
                                         StartCase{"spirit36_kind3", 1200, 49, 3, 0, 1, 0, 12, 0, 0},
                                         StartCase{"judgement_kind3", 1200, 91, 3, 0, 0, 1, 0, 1, 0},
                                         StartCase{"kind4", 1200, 90, 4, 0, 0, 0, 0, 0, 0}),
                         [](const testing::TestParamInfo<StartCase>& i) { return std::string(i.param.szName); });

TEST_F(CreateHumanTest, PortalKindAndEffectPlaceFollowTheId) {
    for (const auto& [wId, nKind] : {std::pair<uint16_t, int32_t>{1000, 1}, {1001, 3}, {5, 1}}) {
        // Sets a new starting point for each round; otherwise the portal of the round before would
        // be counted as well and the size would not be 1.
        m_effects.Mark();
        HumanLook s;
        s.wId = wId;
        s.wLook = 90;
        s.wStartWord = 3;
        s.sCellX = 20;
        s.sCellY = 30;
        m_pField->m_aCellHeights[0][0] = 0;
        Receive(CreateHuman(s));
        std::vector<KXSkillTownPortal*> v = m_effects.FreshOf<KXSkillTownPortal>("KXSkillTownPortal");
        ASSERT_EQ(v.size(), 1u) << wId;
        // Only an id above 1000 gets kind 3: 1001 does, while 1000 and the player 5 get kind 1.
        EXPECT_EQ(v[0]->m_nKind, nKind) << wId;
        EXPECT_FLOAT_EQ(v[0]->m_vPosition.x, 20.5f);
        EXPECT_FLOAT_EQ(v[0]->m_vPosition.z, 30.5f);
    }
}

TEST_F(CreateHumanTest, SpiritGlowsStandInPairsAndOnlyThePairAtOneStandsOnItsBase) {
    HumanLook s;
    s.wId = 1200;
    s.wLook = 47;
    s.wStartWord = 2;
    KXHuman* h = Receive(CreateHuman(s));
    ASSERT_NE(h, nullptr);
    std::vector<KXEffectBillBoard*> v = SpiritGlows();
    ASSERT_EQ(v.size(), 12u);
    int nRaised = 0;
    for (KXEffectBillBoard* p : v) {
        EXPECT_EQ(p->m_nTexture, 193);
        EXPECT_EQ(p->m_nLifeTime, 4000);
        const float fOffset = p->m_vPosition.x - h->m_fX;
        // Equal offsets in x and z put every glow on one diagonal through the character.
        EXPECT_FLOAT_EQ(p->m_vPosition.z - h->m_fZ, fOffset);
        if (p->m_bLiftHalfHeight == 1) {
            ++nRaised;
            // The two lifted glows are the ones half a unit from the character on each axis; all
            // the others must have the lift switched off.
            EXPECT_FLOAT_EQ(std::fabs(fOffset), 0.5f);
        }
    }
    EXPECT_EQ(nRaised, 2);
}

TEST_F(CreateHumanTest, ReducedEffectsLeaveOutTheSpiritGlows) {
    g_bReducedEffects = 1;
    HumanLook s;
    s.wId = 1200;
    s.wLook = 47;
    s.wStartWord = 2;
    Receive(CreateHuman(s));
    // The switch is global and would reach later tests, so it is put back as soon as the message
    // has been handled.
    g_bReducedEffects = 0;
    EXPECT_TRUE(SpiritGlows().empty());
    EXPECT_EQ(m_effects.Fresh("KXEffectStart").size(), 0u) << "a spirit's kind 2 plays only the glows";
}

TEST_F(CreateHumanTest, AnInvisiblePlayerPlaysNoStartEffect) {
    HumanLook s;
    // Kind 2 on a visible player plays the start and level-up effects, so their absence here comes
    // from the hidden flag alone.
    s.byFlags = 0x41;
    s.wStartWord = 2;
    Receive(CreateHuman(s));
    for (const char* sz : {"KXEffectStart", "KXEffectLevelUp", "KXSkillTownPortal"}) {
        EXPECT_TRUE(m_effects.Fresh(sz).empty()) << sz;
    }
}

struct PoseCase {
    uint16_t wLook;
    uint16_t wStartWord;
    int32_t nMotion;
};

class CreateHumanPoseTest : public CreateHumanTest, public testing::WithParamInterface<PoseCase> {};

TEST_P(CreateHumanPoseTest, PlayerBodiesTakeThePose) {
    HumanLook s;
    s.wLook = GetParam().wLook;
    s.wStartWord = GetParam().wStartWord;
    KXHuman* h = Receive(CreateHuman(s));
    ASSERT_NE(h, nullptr);
    // A motion of -1 in the table means no pose: the character may have any motion except the two
    // pose motions, 24 and 26.
    if (GetParam().nMotion >= 0) {
        EXPECT_EQ(h->m_nMotion, GetParam().nMotion);
    } else {
        EXPECT_NE(h->m_nMotion, 26);
        EXPECT_NE(h->m_nMotion, 24);
    }
}

// The pose is the second hex digit of the start word: 1 gives motion 26, 2 gives 24 and 3 gives
// neither. The beast look 90 ignores it even with digit 1.
INSTANTIATE_TEST_SUITE_P(Poses, CreateHumanPoseTest,
                         testing::Values(PoseCase{45, 0x10, 26}, PoseCase{45, 0x20, 24}, PoseCase{45, 0x30, -1},
                                         PoseCase{90, 0x10, -1}));

TEST_F(CreateHumanTest, TheReceivedBytesStayAsTheServerSentThem) {
    for (uint16_t wType : {MSG_CreateHumanBrief, MSG_CreateHumanFull}) {
        HumanLook s;
        s.wType = wType;
        s.uSize = 292;
        std::vector<uint8_t> v = CreateHuman(s);
        // Fills everything after the first 12 bytes, except the id, with letters from A to G.
        // Texts then have no end byte and fields the handler rewrites hold something that can
        // change.
        for (size_t i = 12; i < v.size(); ++i) {
            if (i < kId || i > kId + 1) {
                v[i] = uint8_t(0x41 + i % 7);
            }
        }
        Put<uint16_t>(v, kScore + 38, 100);
        // The brief form is rewritten while it is handled. That has to happen on the handler's own
        // copy, since the buffer belongs to the caller.
        const std::vector<uint8_t> vBefore = v;
        EXPECT_EQ(m_pField->OnReceiveCreateHuman(v.data()), 1);
        EXPECT_EQ(v, vBefore) << wType;
    }
}

TEST_F(CreateHumanTest, TextsThatFillTheirFieldsEndInside) {
    HumanLook s;
    // An id above 1000, because a player's name would already stop at 12 characters and the end of
    // the 16 byte field would not be reached.
    s.wId = 1300;
    std::vector<uint8_t> v = CreateHuman(s);
    // No end byte is left in either field. The copies must stop one short to keep room for their
    // own: 15 of 16 for the name and 25 of 26 for the guild.
    std::memset(v.data() + kName, 'N', 16);
    std::memset(v.data() + kGuildName, 'G', 26);
    KXHuman* h = Receive(v);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(std::string(h->m_szName), std::string(15, 'N'));
    EXPECT_EQ(std::string(h->m_szGuildName), std::string(25, 'G'));
}

struct ShortCase {
    uint16_t wType;
    size_t uSize;
    bool bCreated;
};

class CreateHumanSizeTest : public CreateHumanTest, public testing::WithParamInterface<ShortCase> {};

TEST_P(CreateHumanSizeTest, ShortMessagesAreConsumedWithALogLine) {
    const ShortCase& c = GetParam();
    HumanLook s;
    s.wType = c.wType;
    s.uSize = c.uSize;
    std::vector<uint8_t> v = CreateHuman(s);
    // Cuts the buffer to the stated size, so the vector really ends there and nothing lies behind
    // it that belongs to the message.
    v.resize(c.uSize);
    // A short message also returns 1: it counts as handled, though no character is made.
    EXPECT_EQ(m_pField->OnReceiveCreateHuman(v.data()), 1);
    EXPECT_EQ(Objects(5).size(), c.bCreated ? 1u : 0u);
    if (!c.bCreated) {
        EXPECT_NE(Log().find("Short message"), std::string::npos);
    }
}

// The full form needs 244 bytes and the brief form 263. Each limit is tried with the last size
// that is refused and the first that is accepted.
INSTANTIATE_TEST_SUITE_P(Sizes, CreateHumanSizeTest,
                         testing::Values(ShortCase{868, 243, false}, ShortCase{868, 244, true},
                                         ShortCase{867, 262, false}, ShortCase{867, 263, true},
                                         ShortCase{868, 12, false}));

TEST_F(CreateHumanTest, WithoutAnObjectGroupNothingIsBuilt) {
    TreeNode* pGroup = m_pField->m_pObjectGroup;
    m_pField->m_pObjectGroup = nullptr;
    HumanLook s;
    EXPECT_EQ(m_pField->OnReceiveCreateHuman(CreateHuman(s).data()), 1);
    // Put back before the check and before the fixture's teardown, which both expect the field as
    // SetUp left it.
    m_pField->m_pObjectGroup = pGroup;
    EXPECT_TRUE(Objects(5).empty());
    // A null message is answered with 1 as well, this time with the group in place.
    EXPECT_EQ(m_pField->OnReceiveCreateHuman(nullptr), 1);
}

// A party member row: state 4 -> 2 and 3 -> 0 with their colours, the member marked; only the first row.
struct PartyCase {
    int32_t nState;
    int32_t nNewState;
    uint32_t dwColour; // 0 unchanged
    uint8_t byMarked;
};

class CreateHumanPartyTest : public CreateHumanTest, public testing::WithParamInterface<PartyCase> {};

TEST_P(CreateHumanPartyTest, TheMembersRowComesIntoView) {
    const PartyCase& c = GetParam();
    SListBox list(0, 8, 8, 0, 0, 200, 100, 0xFFFFFFFF, 0, 0, 0, 0);
    // The row's text is not the character's name, so the match cannot come from the name.
    auto* pRow = new SListBoxPartyItem("member", 0xFF123456, 0, 0, 100, 16, 5, 0, 0, 0, 0);
    pRow->m_nBlinkState = c.nState;
    auto* pSecond = new SListBoxPartyItem("member", 0xFF123456, 0, 0, 100, 16, 5, 0, 0, 0, 0);
    // State 4 would turn into 2 if this row were handled too, so it shows whether the search stops
    // at the first match.
    pSecond->m_nBlinkState = 4;
    list.AddItem(pRow);
    list.AddItem(pSecond);
    m_pField->m_pPartyList = &list;
    HumanLook s;
    KXHuman* h = Receive(CreateHuman(s));
    // Cleared before the ASSERT, which may leave the function: the list lives on this stack frame
    // and the field must not keep its address.
    m_pField->m_pPartyList = nullptr;
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(pRow->m_nBlinkState, c.nNewState);
    // A 0 in the table stands for the colour the row was made with.
    EXPECT_EQ(pRow->m_aLineSprites[0].m_dwColor, c.dwColour != 0 ? c.dwColour : 0xFF123456u);
    EXPECT_EQ(h->m_bPartyMember, c.byMarked);
    EXPECT_EQ(pSecond->m_nBlinkState, 4) << "only the first row is looked at";
}

// State 1 is the one case where the member is not marked. State 0 marks it but changes neither the
// state nor the colour.
INSTANTIATE_TEST_SUITE_P(States, CreateHumanPartyTest,
                         testing::Values(PartyCase{4, 2, 0xFFAAAAFF, 1}, PartyCase{3, 0, 0xFFFFFFFF, 1},
                                         PartyCase{1, 1, 0, 0}, PartyCase{0, 0, 0, 1}));

// The battle field's cells (8, 15), (8, 16), (9, 15), (9, 16) of 128 units: the team's minimap colour.
struct BattleCase {
    const char* szName;
    int16_t sCellX;
    int16_t sCellY;
    int16_t sBackTexture; // the back piece's texture gives the team: 2 team 1, 3 team 2, 6 neither
    uint32_t dwMarker;    // 0: no marker
    uint16_t wId = 5;
};

class CreateHumanBattleTest : public CreateHumanTest, public testing::WithParamInterface<BattleCase> {};

TEST_P(CreateHumanBattleTest, TeamMarkersOnTheBattleCells) {
    const BattleCase& c = GetParam();
    // Code 96 lies within the 300 saved definitions, so TearDown restores it.
    ItemDef& rBack = GetItemDef(96);
    std::memset(&rBack, 0, sizeof(rBack));
    rBack.m_nTextureNumber = c.sBackTexture;
    HumanLook s;
    s.wId = c.wId;
    s.sCellX = c.sCellX;
    s.sCellY = c.sCellY;
    std::vector<uint8_t> v = CreateHuman(s);
    // Entry 15 of the appearance is the back piece; its texture number decides the team.
    Put<uint16_t>(v, kAppearance + 2 * 15, 96);
    KXHuman* h = Receive(v);
    ASSERT_NE(h, nullptr);
    SPanel* pDot = h->m_pMinimapDot.Get();
    if (c.dwMarker == 0) {
        EXPECT_EQ(pDot, nullptr);
    } else {
        ASSERT_NE(pDot, nullptr);
        EXPECT_EQ(pDot->m_Sprite.m_dwColor, c.dwMarker);
    }
}

// A coordinate divided by 128 gives the cell: 1030 is in 8, 1930 in 15, 2175 still in 16, while
// 1300 falls in 10 and 1919 in 14, both outside. The arena reaches from 28 * 128 = 3584 to 30 *
// 128 + 127 = 3967 in x and from 3456 to 3711 in y, so 3968 is just beside it. Its marker needs no
// team, only an id above 1000.
INSTANTIATE_TEST_SUITE_P(
    Cells, CreateHumanBattleTest,
    testing::Values(BattleCase{"team1_8_15", 1030, 1930, 2, 0xAA0000FF},
                    BattleCase{"team2_8_16", 1100, 2100, 3, 0xAAFF0000},
                    BattleCase{"team1_9_16", 1200, 2175, 2, 0xAA0000FF},
                    BattleCase{"team2_9_15", 1151, 1920, 3, 0xAAFF0000}, BattleCase{"no_team", 1030, 1930, 6, 0},
                    BattleCase{"outside_x", 1300, 1930, 2, 0}, BattleCase{"outside_y", 1030, 1919, 2, 0},
                    // Objects above 1000 on the tiles x 28..30, y 27..28 are marked red.
                    BattleCase{"arena_monster", 3584, 3456, 6, 0xAAFF0000, 1300},
                    BattleCase{"arena_far_corner", 3967, 3711, 6, 0xAAFF0000, 1300},
                    BattleCase{"arena_id1000", 3600, 3500, 6, 0, 1000}, BattleCase{"arena_player", 3600, 3500, 6, 0, 5},
                    BattleCase{"beside_arena", 3968, 3500, 6, 0, 1300}),
    [](const testing::TestParamInfo<BattleCase>& i) { return std::string(i.param.szName); });

// The creation messages as the game delivers them, through the object manager's dispatch.
class CreateHumanRoadTest : public CreateHumanTest {
protected:
    // Unlike Receive, this goes through the manager's choice by message type, so whatever the
    // manager does around the handler is tested as well. The handler's return value is not seen
    // here.
    KXHuman* Dispatch(const std::vector<uint8_t>& v) {
        m_pManager->DispatchPacket(GetMsgType(v.data()), v.data());
        return Human(GetMsgU16(v.data(), kId));
    }
};

TEST_F(CreateHumanRoadTest, ALookBelow40MakesANewBodyANinthSmallerButNotARebuiltOne) {
    HumanLook s;
    s.wId = 1200;
    s.wLook = 40;
    KXHuman* pLarge = Dispatch(CreateHuman(s));
    // 40 and 39 lie on either side of the limit. Two ids are used so that both bodies exist at
    // once and can be compared.
    s.wId = 1201;
    s.wLook = 39;
    KXHuman* pSmall = Dispatch(CreateHuman(s));
    ASSERT_NE(pLarge, nullptr);
    ASSERT_NE(pSmall, nullptr);
    EXPECT_FLOAT_EQ(pSmall->m_fScale, pLarge->m_fScale * 0.9f);
    // Sends the second message to the rebuild. The factor 0.9 belongs to a newly made body, so the
    // rebuilt one ends at the full scale although its look is still 39.
    pSmall->m_nLifeState = 2;
    EXPECT_EQ(Dispatch(CreateHuman(s)), pSmall);
    EXPECT_FLOAT_EQ(pSmall->m_fScale, pLarge->m_fScale);
}

TEST_F(CreateHumanRoadTest, AKnownIdKeepsItsLabelsAndStartsItsRouteAfresh) {
    HumanLook s;
    s.wId = 1200;
    KXHuman* h = Dispatch(CreateHuman(s));
    ASSERT_NE(h, nullptr);
    // Kept to compare addresses: the rebuild must hand the same label and bar back to the
    // character, not equal new ones.
    SMobNameText* pName = h->m_pNameLabel.Get();
    SProgressBar* pBar = h->m_pTargetBar.Get();
    ASSERT_NE(pName, nullptr);
    // A route under way. The rebuild must drop it, or the character would walk on along steps that
    // belong to its old place.
    h->m_nRouteLength = 9;
    h->m_nRouteStep = 2;
    h->m_nLifeState = 4;
    EXPECT_EQ(Dispatch(CreateHuman(s)), h);
    EXPECT_EQ(h->m_pNameLabel.Get(), pName);
    EXPECT_EQ(h->m_pTargetBar.Get(), pBar);
    EXPECT_EQ(h->m_nRouteLength, 1);
    EXPECT_EQ(h->m_nRouteStep, 47);
    EXPECT_EQ(h->m_nLifeState, -1);
    EXPECT_EQ(Objects(1200).size(), 1u);
}

// A rebuilt character keeps its old model type unless the message is the brief one or its class was 29.
struct ModelTypeCase {
    const char* szName;
    uint16_t wId;
    uint16_t wType;
    int32_t nClassBefore;
    bool bNewType;
};

class CreateHumanModelTypeTest : public CreateHumanRoadTest, public testing::WithParamInterface<ModelTypeCase> {};

TEST_P(CreateHumanModelTypeTest, KeepsTheOldModelTypeUnlessBriefOrClass29) {
    const ModelTypeCase& c = GetParam();
    HumanLook s;
    s.wId = c.wId;
    // The own character already exists in the fixture; any other id has to be created first, so
    // that the second message meets a known one.
    KXHuman* h = c.wId == kOwnId ? m_pOwn : Dispatch(CreateHuman(s));
    ASSERT_NE(h, nullptr);
    // 77 is a marker that the looks used here do not produce, so it tells a kept type from a newly
    // chosen one.
    h->m_nModelType = 77;
    h->m_nModelClass = c.nClassBefore;
    h->m_nLifeState = 2;
    s.wType = c.wType;
    s.uSize = c.wType == MSG_CreateHumanBrief ? 263 : 244;
    EXPECT_EQ(Dispatch(CreateHuman(s)), h);
    // What the look makes of a fresh character's model type.
    KXHuman scratch;
    scratch.m_nModelType = 77;
    // The brief form swaps the sent look for its fixed one, so the comparison has to start from
    // that code.
    scratch.SetModelKind(c.wType == MSG_CreateHumanBrief ? kBriefLookCode : s.wLook);
    // If the look itself gave 77, kept and new could not be told apart and the check below would
    // prove nothing.
    ASSERT_NE(scratch.m_nModelType, 77);
    EXPECT_EQ(h->m_nModelType, c.bNewType ? scratch.m_nModelType : 77);
}

INSTANTIATE_TEST_SUITE_P(Messages, CreateHumanModelTypeTest,
                         testing::Values(ModelTypeCase{"full_keeps", 1200, MSG_CreateHumanFull, 1, false},
                                         ModelTypeCase{"full_class29_takes_new", 1200, MSG_CreateHumanFull, 29, true},
                                         // A brief message rebuilds only the own character; any other is made anew.
                                         ModelTypeCase{"brief_own_takes_new", uint16_t(kOwnId), MSG_CreateHumanBrief, 1,
                                                       true}),
                         [](const testing::TestParamInfo<ModelTypeCase>& i) { return std::string(i.param.szName); });

// The guild word and rank fill the emblem request; a rank outside the frame table keeps the frame.
struct EmblemCase {
    const char* szName;
    uint16_t wGuildWord;
    uint8_t byRank;
    int32_t nGuildIndex;
    int32_t nGroup;
    int32_t nGroupIndex;
    int16_t nPanelKind;
};

class CreateHumanEmblemTest : public CreateHumanRoadTest, public testing::WithParamInterface<EmblemCase> {};

TEST_P(CreateHumanEmblemTest, TheRequestFollowsTheGuildWordAndRank) {
    const EmblemCase& c = GetParam();
    HumanLook s;
    s.wGuildWord = c.wGuildWord;
    s.byGuildRank = c.byRank;
    KXHuman* h = Dispatch(CreateHuman(s));
    ASSERT_NE(h, nullptr);
    const GuildEmblemRequest& r = h->m_GroupSignLabel;
    EXPECT_EQ(r.m_nGuildIndex, c.nGuildIndex);
    EXPECT_EQ(r.m_nGroup, c.nGroup);
    EXPECT_EQ(r.m_nGroupIndex, c.nGroupIndex);
    EXPECT_EQ(r.m_nPanelKind, c.nPanelKind);
}

// The word splits into four bits of group and twelve of index: 0x3005 is group 3, index 5, and
// 0x1fff is group 1, index 0xfff. In 0xf001 the top bit is set and the group must still be 15, not
// a negative number. Rank 9 is outside the frame table, so 509 is the frame the request already
// had.
INSTANTIATE_TEST_SUITE_P(Ranks, CreateHumanEmblemTest,
                         testing::Values(EmblemCase{"rank_4", 0x3005, 4, 5, 3, 2, 527},
                                         EmblemCase{"rank_9", 0x1fff, 9, 0xfff, 1, 0, 509},
                                         EmblemCase{"rank_1_high_group", 0xf001, 1, 1, 15, 0, 535}),
                         [](const testing::TestParamInfo<EmblemCase>& i) { return std::string(i.param.szName); });

} // namespace
} // namespace enteringtest
