// The skill table's cooldown rule, the new-name rule over ASCII and code page 936 bytes, the '|' list
// parts, and the control makers of the window's build.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mercenaries/mercenary_rules.h"
#include "ui/s_button.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

// A row gives the mercenary and skill index, the level asked for and the cooldown expected in
// milliseconds.
struct CooldownCase {
    int32_t nMercenary;
    int32_t nSkill;
    int32_t nLevel;
    int32_t nMs;
};

TEST(MercenarySkills, CooldownIsLevelTimesStepPlusBase) {
    // The step can be negative: skill 0/0 gives 20000 at level 1 and 12000 at level 5, so it loses
    // 2000 a level from a base of 22000. Level 0 leaves the base alone, which is the 62000 of 3/1.
    const CooldownCase kCases[] = {
        {0, 0, 1, 20000}, {0, 0, 5, 12000}, {2, 1, 5, 14000}, {2, 3, 3, 600000},
        {3, 1, 0, 62000}, {1, 1, 5, 0},     {5, 0, 2, 18000},
    };
    for (const CooldownCase& c : kCases) {
        EXPECT_EQ(GetMercenarySkillCooldown(c.nMercenary, c.nSkill, c.nLevel), c.nMs)
            << c.nMercenary << "/" << c.nSkill << " L" << c.nLevel;
    }
}

TEST(MercenarySkills, EachRecordSitsAtItsOwnIndexAndIndicesWrap) {
    for (int32_t m = 0; m < 6; ++m) {
        for (int32_t k = 0; k < 4; ++k) {
            // Held by reference because the wrap check below compares addresses: (m + 6, k + 4)
            // must be the same record, not an equal copy.
            const MercenarySkillRecord& r = GetMercenarySkillRecord(m, k);
            EXPECT_EQ(r.m_byMercenary, m);
            EXPECT_EQ(r.m_bySkill, k);
            EXPECT_EQ(&GetMercenarySkillRecord(m + 6, k + 4), &r);
        }
    }
    EXPECT_EQ(GetMercenarySkillRecord(3, 0).m_nSecondStep, 2);
    EXPECT_EQ(GetMercenarySkillRecord(5, 3).m_byEffectKind, 17);
    // In C++ -1 % 6 is -1, so a plain remainder would not do here; -1 has to land on the last
    // index, 5 for the mercenary and 3 for the skill.
    EXPECT_EQ(&GetMercenarySkillRecord(-1, -1), &GetMercenarySkillRecord(5, 3)) << "never outside the table";
}

struct NameCase {
    const char* szName;
    const char* szText;
    bool bValid;
};

TEST(MercenaryNameRule, LettersDigitsAndNameCharacters) {
    // The lower limit counts characters and the upper one bytes: one double-byte character is two
    // bytes yet too short, while six of them fill the twelve bytes and a seventh makes fourteen.
    // The lead and trail rows put a letter in front, so the name is long enough and only the byte
    // pair decides.
    const NameCase kCases[] = {
        {"one letter", "A", false},
        {"two letters", "Ab", true},
        {"digits", "12", true},
        {"twelve letters", "abcdefghijkl", true},
        {"thirteen letters", "abcdefghijklm", false},
        {"six double-byte", "\xB0\xA1\xB0\xA2\xB0\xA3\xB0\xA4\xB0\xA5\xB0\xA6", true},
        {"seven double-byte", "\xB0\xA1\xB0\xA2\xB0\xA3\xB0\xA4\xB0\xA5\xB0\xA6\xB0\xA7", false},
        {"one double-byte", "\xB0\xA1", false},
        {"one double-byte and a letter", "\xB0\xA1x", true},
        {"underscore", "ab_c", false},
        {"space", "ab c", false},
        {"trail 0x5C", "a\xB0\x5C", false},
        {"trail 0x5F", "a\xB0\x5F", false},
        {"trail 0x7F", "a\xB0\x7F", false},
        {"trail below 0x40", "a\xB0\x3F", false},
        {"trail 0x40", "a\xB0\x40", true},
        {"lead 0xA1 symbols", "a\xA1\xA4", false},
        {"lead 0xAF", "a\xAF\xA1", false},
        {"lead 0x81", "a\x81\x40", true},
        {"lead 0xFF", "a\xFF\xA1", false},
        {"lead at the end", "ab\xB0", false},
        {"empty", "", false},
    };
    for (const NameCase& c : kCases) {
        EXPECT_EQ(IsValidMercenaryName(c.szText), c.bValid) << c.szName;
    }
    EXPECT_FALSE(IsValidMercenaryName(nullptr));
}

// uSize is the size of the destination with its terminator, so 4 leaves room for three bytes of
// text.
struct PartCase {
    const char* szText;
    int32_t nPart;
    size_t uSize;
    const char* szPart;
};

TEST(MercenaryListParts, PartsUpToTheNextBarOrTheEnd) {
    const char* szGear = "Helmet|Armor|Weapon|Shield|Empty";
    // Parts count from zero. An index past the last part, a negative one and the gap between two
    // bars all give an empty string. At size 4 the two double-byte characters need four bytes
    // where three fit, so just the first is copied; size 5 holds both.
    const PartCase kCases[] = {
        {szGear, 0, 32, "Helmet"},
        {szGear, 3, 32, "Shield"},
        {szGear, 4, 32, "Empty"},
        {szGear, 5, 32, ""},
        {szGear, -1, 32, ""},
        {szGear, 1, 4, "Arm"},
        {"a||b", 1, 8, ""},
        {"a||b", 2, 8, "b"},
        {"", 0, 8, ""},
        // A double-byte character that would pass the size is left out whole.
        {"x|\xB0\xA1\xB0\xA2", 1, 4, "\xB0\xA1"},
        {"x|\xB0\xA1\xB0\xA2", 1, 5, "\xB0\xA1\xB0\xA2"},
    };
    for (const PartCase& c : kCases) {
        char sz[32];
        // With the buffer full of 'Z', a call that writes nothing cannot pass for an empty part.
        std::fill(std::begin(sz), std::end(sz), 'Z');
        GetMercenaryListPart(c.szText, c.nPart, sz, c.uSize);
        EXPECT_EQ(std::string(sz), c.szPart) << c.szText << " part " << c.nPart << " in " << c.uSize;
    }
    // The old text shows that a null list still has to empty the buffer.
    char sz[4] = "abc";
    GetMercenaryListPart(nullptr, 0, sz, sizeof(sz));
    EXPECT_EQ(std::string(sz), "");
}

TEST(MercenaryControlMakers, EachAddsItsControlAndOnlyTheButtonTakesTheMouse) {
    auto pParent = std::make_unique<SPanel>(-2, 0.0f, 0.0f, 700.0f, 570.0f, 0xFF1E1A16, 0);
    SPanel* pBar = MakeMercenaryBar(pParent.get(), 10.0f, 20.0f, 150.0f, 0xFFC0463C);
    SFlatButton* pButton = MakeMercenaryButton(pParent.get(), nullptr, 63104, 5.0f, 6.0f, 80.0f, 24.0f, "Leave");
    SText* pText = MakeMercenaryText(pParent.get(), 1.0f, 2.0f, 90.0f, 0xFFF0C878, 2);
    SText* pLabel = MakeMercenaryPoolLabel(pParent.get());
    // The makers return different control types, so the casts give the list one element type and
    // the loop can ask each for its parent.
    for (TreeNode* p : {static_cast<TreeNode*>(pBar), static_cast<TreeNode*>(pButton), static_cast<TreeNode*>(pText),
                        static_cast<TreeNode*>(pLabel)}) {
        EXPECT_EQ(p->GetParent(), pParent.get());
    }
    // The caller passes no height for a bar; 6 comes from the maker, as do the text's height of 16
    // and the pool label's width of 100.
    EXPECT_EQ(pBar->m_fHeight, 6.0f);
    EXPECT_EQ(pBar->m_fWidth, 150.0f);
    EXPECT_EQ(pBar->m_bTakesMouse, 0);
    EXPECT_EQ(pButton->m_nControlId, 63104);
    EXPECT_NE(pButton->m_bTakesMouse, 0);
    EXPECT_EQ(pButton->m_nStyle, 0);
    EXPECT_EQ(pText->m_fHeight, 16.0f);
    EXPECT_EQ(pText->m_nAlignment, 2);
    EXPECT_EQ(pText->m_nStyle, 1);
    EXPECT_EQ(pText->m_bTakesMouse, 0);
    EXPECT_NE(pText->IsVisible(), 0);
    EXPECT_EQ(pLabel->IsVisible(), 0) << "pool labels start hidden";
    EXPECT_EQ(pLabel->m_fWidth, 100.0f);
    EXPECT_EQ(pLabel->m_nAlignment, 0);
}

} // namespace
