// The creation steps that the creators of a character share: texts, large-monster HP, facing, emblem, the
// two-handed weapon's look and the item codes of an appearance.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "characters/human_fixture.h"
#include "core/core_services.h"
#include "rules/character_record.h"
#include "rules/item_defs.h"

namespace humantest {
namespace {

// Runs the creation helpers one at a time and compares each result with a worked value, mostly
// through tables of cases that share one test body. The text, facing, HP and item-code tests need
// no scene: they pass a local buffer, a plain number or a character built on the stack. The emblem
// and weapon tests take their character from AddHuman of the shared fixture, since those helpers
// work on its labels, panels and part arrays. The item definitions outlive a single test, so the
// weapon fixture saves the entry it changes and puts it back.
constexpr float kPi = 3.1415927f;

struct TextCase {
    // The field size counts the terminator, the source width does not: with 16 and 4, "Longer"
    // gives the four letters "Long", while with 16 and 16 a long source gives only 15 letters.
    size_t uFieldSize;
    size_t uSourceWidth;
    const char* szSource;
    const char* szExpected;
};

class CopyHumanTextTest : public testing::TestWithParam<TextCase> {};

// The buffer is filled with '#' first, so a byte the copy left alone can be told from one it
// cleared. The rest of the field must be zeroed, not just terminated, and the byte right after the
// field must still be '#'. The 40 bytes leave room for that check after the widest field, which is
// 30.
TEST_P(CopyHumanTextTest, TerminatesInsideTheField) {
    const TextCase& c = GetParam();
    char aField[40];
    std::memset(aField, '#', sizeof(aField));
    CopyHumanText(aField, c.uFieldSize, c.szSource, c.uSourceWidth);
    EXPECT_STREQ(aField, c.szExpected);
    for (size_t i = std::strlen(c.szExpected); i < c.uFieldSize; ++i) {
        EXPECT_EQ(aField[i], '\0') << i;
    }
    EXPECT_EQ(aField[c.uFieldSize], '#') << "nothing past the field";
}

// The four fixed-width texts of the messages: name 16, guild 26, title 30, shop title 24.
INSTANTIATE_TEST_SUITE_P(
    Fields, CopyHumanTextTest,
    testing::Values(TextCase{16, 16, "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNO"},
                    TextCase{26, 26, "abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvwxy"},
                    TextCase{30, 30, "123456789012345678901234567890123", "12345678901234567890123456789"},
                    TextCase{24, 24, "shop shop shop shop shop shop", "shop shop shop shop sho"},
                    TextCase{16, 16, "Short", "Short"}, TextCase{16, 4, "Longer", "Long"},
                    TextCase{16, 16, nullptr, ""}));

struct FacingCase {
    int32_t nDirection;
    float fYaw;
};

class FacingTest : public testing::TestWithParam<FacingCase> {};

TEST_P(FacingTest, TurnsTheKeypadDirectionIntoAYaw) {
    EXPECT_FLOAT_EQ(FacingAngleOfDirection(GetParam().nDirection), GetParam().fYaw);
}

// The yaw grows by an eighth of a turn along the keypad's rim in the order 4, 7, 8, 9, 6, 3, 2, 1.
// The middle key 5 and values off the pad, such as 0 and 15, fall back to yaw 0.
INSTANTIATE_TEST_SUITE_P(Directions, FacingTest,
                         testing::Values(FacingCase{4, 0.0f}, FacingCase{7, kPi / 4}, FacingCase{8, kPi / 2},
                                         FacingCase{9, 3 * kPi / 4}, FacingCase{6, kPi}, FacingCase{3, 5 * kPi / 4},
                                         FacingCase{2, 3 * kPi / 2}, FacingCase{1, 7 * kPi / 4}, FacingCase{5, 0.0f},
                                         FacingCase{0, 0.0f}, FacingCase{15, 0.0f}));

struct BigHpCase {
    const char* szName;
    // The low 12 bits are the item code and the top 4 bits its tier, so 0x5000 | 786 is item 786
    // at tier 5.
    uint16_t wItem13;
    int32_t nHp;
    int32_t nMaxHp;
    int32_t nBigHp;
    int32_t nBigHpMax;
};

class LargeMonsterHpTest : public testing::TestWithParam<BigHpCase> {};

// The current and the maximum HP are scaled and capped separately, and the full value must equal
// the scaled maximum, not the scaled current HP.
TEST_P(LargeMonsterHpTest, ScalesTheRecordHpIn64BitsUpToTheCap) {
    const BigHpCase& c = GetParam();
    KXHuman h;
    HumanScore s{};
    s.m_nHp = c.nHp;
    s.m_nMaxHp = c.nMaxHp;
    ApplyLargeMonsterHp(h, c.wItem13, s);
    EXPECT_EQ(h.m_nBigHp, c.nBigHp);
    EXPECT_EQ(h.m_nBigHpMax, c.nBigHpMax);
    EXPECT_EQ(h.m_nBigHpFull, c.nBigHpMax);
}

// The factor is the tier times 1 for item 786, times 10 for 1936 and times 1000 for 1937. At tier
// 2, item 1937 turns 1000 HP into 1000 * 2 * 1000 = 2000000. The cap is 2000000000: 1000001 HP
// would give 2000002000 and is cut. The past_32_bits case reaches 30000000000 before the cap, so a
// 32-bit product would wrap and miss it. Other items leave the big HP at 0.
INSTANTIATE_TEST_SUITE_P(
    Items, LargeMonsterHpTest,
    testing::Values(BigHpCase{"tier_0_counts_as_2", 786, 100, 150, 200, 300},
                    BigHpCase{"tier_5", 0x5000 | 786, 100, 150, 500, 750},
                    BigHpCase{"times_10", 0x3000 | 1936, 100, 150, 3000, 4500},
                    BigHpCase{"times_1000", 0x2000 | 1937, 1000, 1500, 2000000, 3000000},
                    BigHpCase{"exactly_the_cap", 0x2000 | 1937, 1000000, 1000000, 2000000000, 2000000000},
                    BigHpCase{"past_the_cap", 0x2000 | 1937, 1000001, 2000000, 2000000000, 2000000000},
                    BigHpCase{"past_32_bits", 0xf000 | 1937, 2000000, 2147483647, 2000000000, 2000000000},
                    BigHpCase{"other_item", 0x5000 | 785, 100, 150, 0, 0}),
    [](const testing::TestParamInfo<BigHpCase>& i) { return std::string(i.param.szName); });

class RoadTest : public HumanTest {};

struct EmblemCase {
    const char* szName;
    int32_t nMessage;
    // The low 12 bits hold the guild index and the top 4 bits the group: 0x3005 is guild 5 of
    // group 3.
    int16_t sSign;
    int16_t sKind;
    bool bShopSignShown;
    int32_t nGuildIndex;
    int32_t nGroup;
    int32_t nGroupIndex;
    int16_t nPanelKind;
    bool bDownload;
};

class EmblemStepTest : public RoadTest, public testing::WithParamInterface<EmblemCase> {};

TEST_P(EmblemStepTest, FillsTheRequestAndDownloadsFor868) {
    const EmblemCase& c = GetParam();
    KXHuman* p = AddHuman(5);
    p->m_sGroupSign = c.sSign;
    // Slot 7 is a marker: it survives when no download is started, and the lookup replaces it with
    // -1 when one is.
    p->m_GroupSignLabel.m_nSlot = 7;
    p->m_pShopSignText->SetVisible(c.bShopSignShown ? 1 : 0);
    ApplyGuildEmblemStep(*p, c.nMessage, c.sKind);
    const GuildEmblemRequest& r = p->m_GroupSignLabel;
    EXPECT_EQ(p->m_sGroupSignKind, c.sKind);
    EXPECT_EQ(r.m_nGuildIndex, c.nGuildIndex);
    EXPECT_EQ(r.m_nGroup, c.nGroup);
    EXPECT_EQ(r.m_nGroupIndex, c.nGroupIndex);
    EXPECT_EQ(r.m_nPanelKind, c.nPanelKind);
    // The download looks the emblem up: without one cached the request ends with slot -1.
    EXPECT_EQ(r.m_nSlot, c.bDownload ? -1 : 7);
    // The panel is only checked for a character with a sign, because a sign of 0 leaves no request
    // to fill in.
    if (c.sSign != 0) {
        EXPECT_EQ(static_cast<SControl*>(r.m_pPanel), p->m_GroupSignPanelRef.Get());
    }
}

// A download needs message 868, a sign other than 0 and a hidden shop sign; the request fields are
// filled even where one of the other two conditions fails. The sign 0xf001 is negative as an
// int16_t, yet its group must come out as 15 and not as a sign-extended -1. Kind 12 has no panel,
// so group index and panel kind stay 0, but the download still runs.
INSTANTIATE_TEST_SUITE_P(Signs, EmblemStepTest,
                         testing::Values(EmblemCase{"kind_4", 868, 0x3005, 4, false, 5, 3, 2, 527, true},
                                         EmblemCase{"kind_9", 868, 0x1fff, 9, false, 0xfff, 1, 0, 509, true},
                                         EmblemCase{"high_group", 868, int16_t(0xf001), 1, false, 1, 15, 0, 535, true},
                                         EmblemCase{"message_867", 867, 0x3005, 4, false, 5, 3, 2, 527, false},
                                         EmblemCase{"shop_sign_shown", 868, 0x3005, 4, true, 5, 3, 2, 527, false},
                                         EmblemCase{"kind_out_of_range", 868, 0x3005, 12, false, 5, 3, 0, 0, true},
                                         EmblemCase{"no_sign", 868, 0, 4, false, -1, 0, 0, 0, false}),
                         [](const testing::TestParamInfo<EmblemCase>& i) { return std::string(i.param.szName); });

class WeaponRuleTest : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        // Saved by value, because the test changes the shared table entry in place; without the
        // restore in TearDown, later tests would see item 601 with the class set here.
        m_saved = GetItemDef(601);
        ItemDef& d = GetItemDef(601);
        d.m_aEffects[0].m_nCode = 21;
        d.m_aEffects[0].m_nValue = 41;
    }
    void TearDown() override {
        GetItemDef(601) = m_saved;
        RoadTest::TearDown();
    }
    ItemDef m_saved{};
};

TEST_F(WeaponRuleTest, ALeftWeaponOfClass41IsDrawnInTheRightHandToo) {
    KXHuman* p = AddHuman(5);
    // Each part gets its own number, index plus one, so the expected 15 and 16 prove that parts 12
    // and 13 were copied from parts 14 and 15. Refinement and glow have one entry per pair of
    // parts, hence index 7 is copied to index 6.
    for (int i = 0; i < 16; ++i) {
        p->m_asPart[i] = int16_t(i + 1);
    }
    p->m_acPartRefine[7] = 4;
    p->m_acPartGlow[7] = 9;
    AppearanceRecord a{};
    a.m_awItems[6] = 601;
    ApplyWeaponClassRule(*p, a);
    EXPECT_EQ(p->m_asPart[12], 15);
    EXPECT_EQ(p->m_asPart[13], 16);
    EXPECT_EQ(p->m_acPartRefine[6], 4);
    EXPECT_EQ(p->m_acPartGlow[6], 9);
    a.m_awItems[6] = 602;
    // Part 12 still holds the 15 copied above, so it is set back to 1; otherwise a wrong second
    // copy would go unnoticed.
    p->m_asPart[12] = 1;
    ApplyWeaponClassRule(*p, a);
    EXPECT_EQ(p->m_asPart[12], 1) << "another class changes nothing";
}

struct ItemCodeCase {
    int32_t nSlot;
    uint16_t wEntry;
    uint8_t abyHigh[4];
    int32_t nCode;
};

class AppearanceItemCodeTest : public testing::TestWithParam<ItemCodeCase> {};

// The cases fit two extra bits per slot, placed above the entry's low 12 bits; the entry's own top
// 4 bits are dropped. For slot 0, 0x5123 keeps 0x123, and bit 0 of the first byte adds 0x1000,
// giving 0x1123.
TEST_P(AppearanceItemCodeTest, JoinsTheLowBitsWithTheSlotsHighBits) {
    const ItemCodeCase& c = GetParam();
    KXHuman h;
    std::memcpy(h.m_acItemCodeHigh, c.abyHigh, 4);
    AppearanceRecord a{};
    a.m_awItems[c.nSlot] = c.wEntry;
    EXPECT_EQ(GetAppearanceItemCode(h, a, c.nSlot), c.nCode);
}

// Slot 6 reads its bits from bit 4 of the second byte and slot 7 from bit 6. In the third byte the
// order is not by slot: 15 comes first, then 14, and 19 sits at bit 6. Slot 13 has no extra bits,
// so even four 0xff bytes leave its code at 0x0100. In the last case 0x2000 + 0x710 makes 10000,
// which must be reported as 0.
INSTANTIATE_TEST_SUITE_P(Slots, AppearanceItemCodeTest,
                         testing::Values(ItemCodeCase{0, 0x5123, {0x01, 0, 0, 0}, 0x1123},
                                         ItemCodeCase{6, 0x0123, {0, 0x10, 0, 0}, 0x1123},
                                         ItemCodeCase{7, 0x0fff, {0, 0x40, 0, 0}, 0x1fff},
                                         ItemCodeCase{15, 0x0100, {0, 0, 0x01, 0}, 0x1100},
                                         ItemCodeCase{14, 0x0100, {0, 0, 0x04, 0}, 0x1100},
                                         ItemCodeCase{19, 0x0100, {0, 0, 0x40, 0}, 0x1100},
                                         ItemCodeCase{13, 0x0100, {0xff, 0xff, 0xff, 0xff}, 0x0100},
                                         ItemCodeCase{0, 0x0710, {0x02, 0, 0, 0}, 0} /* 10000: no item */));

} // namespace
} // namespace humantest
