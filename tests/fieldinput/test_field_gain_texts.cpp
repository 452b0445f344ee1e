// The own character's gain texts: floating experience and CP texts over the character, the system lines,
// the stored totals, and what a hidden character or switched-off lines leave out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "field_entering_fixture.h"
#include "fieldinput/field_chat_messages.h"
#include "fieldinput/field_gain_texts.h"
#include "render/render_device.h"
#include "rules/string_table.h"
#include "ui/s_list_box.h"
#include "world/kx_font3.h"

namespace enteringtest {
namespace {

// One row: the totals before and after, and what must be left behind. vFloating and vLines are in
// the order of appearance, experience before CP. bStored false expects the score record not to
// reach the character, as well as unchanged totals.
struct GainCase {
    const char* szName;
    int64_t nOldTotal;
    int64_t nNewTotal;
    int32_t nOldCp;
    int32_t nNewCp;
    bool bOnScreen;
    bool bHideLines;
    std::vector<std::string> vFloating; // texts in order
    std::vector<std::string> vLines;
    bool bStored;
};

// An experience gain or a CP loss is enough to show texts, and the experience text comes along
// even at zero: 50 to 20 CP with 1000 experience on both sides gives "Exp +0" and "Cp -30". Less
// experience with more CP shows nothing but is still stored.
const GainCase kGainCases[] = {
    {"experience", 1000, 1600, 50, 50, true, false, {"Exp +600"}, {"Gained 600"}, true},
    {"cp_loss_only", 1000, 1000, 50, 20, true, false, {"Exp +0", "Cp -30"}, {"Gained 0", "Lost 30"}, true},
    {"both", 1000, 1001, 50, 49, true, false, {"Exp +1", "Cp -1"}, {"Gained 1", "Lost 1"}, true},
    {"nothing_changed", 1000, 1000, 50, 50, true, false, {}, {}, false},
    {"lines_switched_off", 1000, 1600, 50, 20, true, true, {"Exp +600", "Cp -30"}, {}, true},
    {"off_screen", 1000, 1600, 50, 20, false, false, {}, {}, true},
    {"experience_lost_cp_gained", 1000, 900, 50, 60, true, false, {}, {}, true},
    {"low_32_bits_of_a_large_gain", 0, 0x100000005LL, 0, 0, true, false, {"Exp +5"}, {"Gained 5"}, true},
};

class GainTextTest : public EnteringTest, public testing::WithParamInterface<GainCase> {
protected:
    void SetUp() override {
        EnteringTest::SetUp();
        // The string table is global, so it is saved whole and cleared. The two formats set below
        // are then the sole texts a line can be built from, and TearDown must put the table back
        // for later tests.
        std::memcpy(m_aSavedTexts, g_aStringTable, sizeof(m_aSavedTexts));
        std::memset(g_aStringTable, 0, sizeof(g_aStringTable));
        std::strcpy(g_aStringTable[148], "Gained %d");
        std::strcpy(g_aStringTable[305], "Lost %d");
        m_pSystem = new SListBox(-1, 200, 5, 0, 0, 300, 80, 0xffffffff, 2, 0, 0, 0);
        m_pSystem->m_nControlId = chatmsg::kSystemListId;
        m_pField->m_pControlContainer->AddControl(m_pSystem);
        m_pOwn->m_fX = 0.0f;
        m_pOwn->m_fHeight = -1.0f; // one unit above it is (0, 0, 0.5), the middle of the screen
        m_pOwn->m_fZ = 0.5f;
        // With identity matrices a world position already is a clip position. That makes x 0 and y
        // 0 the screen middle and limits the visible depth to 0 to 1.
        plat::D3DXMatrixIdentity(&m_pDevice->m_matProjection);
        plat::D3DXMatrixIdentity(&m_pDevice->m_matView);
    }
    void TearDown() override {
        std::memcpy(g_aStringTable, m_aSavedTexts, sizeof(m_aSavedTexts));
        EnteringTest::TearDown();
    }
    std::vector<KXFont3*> Floating() const {
        std::vector<KXFont3*> v;
        // Other nodes may hang in the same group, so the cast picks out the font nodes.
        for (TreeNode* p = m_pField->m_pTextGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            if (auto* pFont = dynamic_cast<KXFont3*>(p)) {
                v.push_back(pFont);
            }
        }
        // The group keeps the newest first.
        std::reverse(v.begin(), v.end());
        return v;
    }

    char m_aSavedTexts[kStringTableCount][kStringTableEntrySize];
    SListBox* m_pSystem = nullptr;
};

TEST_P(GainTextTest, ShowsAndStoresTheGains) {
    const GainCase& c = GetParam();
    m_pManager->m_OwnCharacter.m_nShownAmount = c.nOldTotal;
    m_pManager->m_nEnterWorldValue = c.nOldCp;
    m_pManager->m_OwnCharacter.m_nMaxHp = 4321; // inside the score record the character takes over
    m_pField->m_bHideExpLines = c.bHideLines ? 1 : 0;
    if (!c.bOnScreen) {
        // The height stays as it was, so depth alone takes the character off the screen.
        m_pOwn->m_fZ = 5.0f; // past the far plane
    }
    ShowGainTexts(m_pField, c.nNewTotal, c.nNewCp);

    const std::vector<KXFont3*> vFloating = Floating();
    ASSERT_EQ(vFloating.size(), c.vFloating.size());
    for (size_t i = 0; i < vFloating.size(); ++i) {
        const KXFont3& r = *vFloating[i];
        // Searching backwards from position 0 can match at index 0 alone, so this is a prefix
        // test. It selects the shorter duration for the experience text.
        const bool bExperience = c.vFloating[i].rfind("Exp", 0) == 0;
        EXPECT_STREQ(r.m_Label.GetText(), c.vFloating[i].c_str());
        EXPECT_EQ(r.m_nX, 512);
        EXPECT_EQ(r.m_nY, 384 + int32_t(80.0f * g_fUIScaleY));
        EXPECT_EQ(r.m_dwDuration, bExperience ? 1200u : 1500u);
        EXPECT_EQ(r.m_nStyle, 1);
    }
    ASSERT_EQ(m_pSystem->GetItemCount(), int32_t(c.vLines.size()));
    for (size_t i = 0; i < c.vLines.size(); ++i) {
        SListBoxItem* pRow = m_pSystem->GetItem(int32_t(i));
        EXPECT_STREQ(pRow->GetText(), c.vLines[i].c_str());
        EXPECT_EQ(pRow->m_aLineSprites[0].m_dwColor, 0xFFCCAAFFu);
        EXPECT_EQ(pRow->m_fWidth, 300.0f);
    }
    EXPECT_EQ(m_pManager->m_OwnCharacter.m_nShownAmount, c.bStored ? c.nNewTotal : c.nOldTotal);
    EXPECT_EQ(m_pManager->m_nEnterWorldValue, c.bStored ? c.nNewCp : c.nOldCp);
    // In the row nothing_changed the old and new totals are equal, so this is the check that tells
    // a store from an early return: the record's 4321 must not have reached the character.
    EXPECT_EQ(m_pOwn->m_Score.m_nMaxHp, c.bStored ? 4321 : 0);
}

INSTANTIATE_TEST_SUITE_P(Gains, GainTextTest, testing::ValuesIn(kGainCases),
                         [](const testing::TestParamInfo<GainCase>& info) { return info.param.szName; });

// A plain TEST_F on the parameterised fixture has no parameter, so GetParam() must not be called
// here or from SetUp.
TEST_F(GainTextTest, WithoutTheSystemListOnlyTheFloatingTextsShow) {
    m_pSystem->m_nControlId = 1; // no longer the system list
    m_pManager->m_OwnCharacter.m_nShownAmount = 0;
    // Passing the current CP back leaves experience as the one difference, hence a single floating
    // text.
    ShowGainTexts(m_pField, 10, m_pManager->m_nEnterWorldValue);
    EXPECT_EQ(Floating().size(), 1u);
    EXPECT_EQ(m_pSystem->GetItemCount(), 0);
}

} // namespace
} // namespace enteringtest
