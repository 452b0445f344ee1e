// The field scene's control bindings on layouts made for the case: the sample layout holds every bound
// id with the kind its reference needs, controls bound only beside another one, controls bound twice,
// missing and wrong-kind controls, runs and pairs in their order, and the tables' own consistency.
#include <set>

#include "field_bindings_support.h"
#include "ui/s_button.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

using fieldtest::FieldBindingTest;
using sampledata::ControlFileWriter;

constexpr uint32_t kColour = 0xFFFFFFFF;

void Panel(ControlFileWriter& w, int32_t nId, int32_t nParent = 0) {
    w.Panel(nId, nParent, -1, 10, 10, 100, 80, kColour, 4, 0);
}

// Each row's run fits the member it fills, for both halves of a pair.
TEST(FieldBindingTables, EveryRunFitsItsMember) {
    size_t uGroups = 0;
    const FieldBindingGroup* pGroups = GetFieldBindingGroups(&uGroups);
    ASSERT_EQ(uGroups, 22u);
    for (size_t g = 0; g < uGroups; ++g) {
        EXPECT_EQ(pGroups[g].cGroup, static_cast<char>('A' + g));
        for (size_t r = 0; r < pGroups[g].uRows; ++r) {
            const FieldBindingRow& row = pGroups[g].pRows[r];
            SCOPED_TRACE(testing::Message() << pGroups[g].cGroup << " row " << r << " id " << row.nFirstId);
            EXPECT_GE(row.nCount, 1);
            if ((row.uState & kBindLocal) == 0 && row.target.pfnStore != nullptr) {
                EXPECT_LE(row.nCount, row.target.nCapacity);
            }
            if (row.nPairFirstId != 0) {
                EXPECT_LE(row.nCount, row.pairTarget.nCapacity);
            }
        }
    }
    EXPECT_EQ(FindFieldBindingGroup('W'), nullptr);
    EXPECT_EQ(FindFieldBindingGroup('K')->cGroup, 'K');
}

// Every id of the tables is in the sample layout, and every stored reference names its control (a control
// of the wrong kind would leave it null).
TEST_F(FieldBindingTest, TheSampleLayoutHoldsEveryBoundIdOfItsKind) {
    LoadSampleLayout();
    BindAll();
    size_t uGroups = 0;
    const FieldBindingGroup* pGroups = GetFieldBindingGroups(&uGroups);
    int nChecked = 0;
    for (size_t g = 0; g < uGroups; ++g) {
        for (size_t r = 0; r < pGroups[g].uRows; ++r) {
            const FieldBindingRow& row = pGroups[g].pRows[r];
            for (int32_t i = 0; i < row.nCount; ++i) {
                const int32_t nId = row.nFirstId + i * row.nStride;
                SControl* pControl = Find(nId);
                // The wing grid is built by the scene itself.
                if (nId == 61400) {
                    EXPECT_EQ(pControl, nullptr);
                    continue;
                }
                ASSERT_NE(pControl, nullptr) << pGroups[g].cGroup << " " << nId;
                if ((row.uState & kBindLocal) == 0 && row.target.pfnLoad != nullptr) {
                    EXPECT_EQ(row.target.pfnLoad(*m_pScene, i), pControl) << pGroups[g].cGroup << " " << nId;
                    ++nChecked;
                }
                if (row.nPairFirstId != 0) {
                    EXPECT_EQ(row.pairTarget.pfnLoad(*m_pScene, i), Find(row.nPairFirstId + i))
                        << pGroups[g].cGroup << " " << row.nPairFirstId + i;
                    EXPECT_NE(Find(row.nPairFirstId + i), nullptr) << row.nPairFirstId + i;
                }
            }
        }
    }
    EXPECT_GT(nChecked, 0);
}

// The needs rows keep their references null without the control they depend on.
TEST_F(FieldBindingTest, WithoutControl2048ItsControlsAreNotBound) {
    for (bool bWith : {false, true}) {
        ControlFileWriter w;
        if (bWith) {
            Panel(w, 2048);
        }
        for (int32_t nId = 2051; nId <= 2058; ++nId) {
            if (nId != 2052) {
                Panel(w, nId);
            }
        }
        LoadLayout(w.GetBytes());
        m_pScene->BindControlGroup('N');
        EXPECT_EQ(m_pScene->m_apWindow2048Controls[0], bWith ? Find(2051) : nullptr) << bWith;
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(m_pScene->m_apWindow2048Controls[1 + i], bWith ? Find(2053 + i) : nullptr) << bWith << i;
        }
    }
}

TEST_F(FieldBindingTest, WithoutControl65610TheNameTextIsNotBound) {
    for (bool bWith : {false, true}) {
        ControlFileWriter w;
        if (bWith) {
            Panel(w, 65610);
        }
        w.Text(65611, 0, -2, 0, 0, 100, 14, kColour, 0, 0, 1, 0, -1);
        LoadLayout(w.GetBytes());
        m_pScene->BindControlGroup('H');
        EXPECT_EQ(m_pScene->m_pNameLabel, bWith ? Find(65611) : nullptr) << bWith;
        EXPECT_EQ(m_pScene->m_pNameLabelPanel, bWith ? Find(65610) : nullptr) << bWith;
    }
}

TEST_F(FieldBindingTest, WithoutControl65670TheChatInputLineIsNotShown) {
    for (bool bWith : {false, true}) {
        ControlFileWriter w;
        w.Panel(90113, 0, -1, 0, 0, 40, 20, kColour, 4, 0);
        w.Panel(65672, 0, -1, 0, 500, 300, 20, kColour, 4, 0);
        if (bWith) {
            w.Panel(65670, 0, -1, 16, 10, 280, 24, kColour, 4, 0);
        }
        LoadLayout(w.GetBytes());
        // The chat layout leaves the input line hidden until the input frame's rule shows it.
        Find(65672)->SetVisible(0);
        m_pScene->BindControlGroup('G');
        m_pScene->BindControlGroup('H');
        EXPECT_EQ(Find(65672)->m_bVisible, bWith ? 1 : 0) << bWith;
        EXPECT_EQ(m_pScene->m_pChatInputFrame, bWith ? Find(65670) : nullptr);
    }
}

TEST_F(FieldBindingTest, TheChatInputFrameSitsBesideTheSideControlAboveTheInputLine) {
    struct Case {
        int32_t nAlwaysOpen;
        int32_t nKept;
        int32_t nVisible;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 1}, Case{7, 0, 0}}) {
        ControlFileWriter w;
        w.Panel(90113, 0, -1, 0, 0, 40, 20, kColour, 4, 0);
        w.Panel(65672, 0, -1, 0, 500, 300, 20, kColour, 4, 0);
        w.Panel(65670, 0, -1, 16, 10, 280, 24, kColour, 4, 0);
        LoadLayout(w.GetBytes());
        g_bChatAlwaysOpen = c.nAlwaysOpen;
        const float fX = Find(65670)->m_fX + Find(90113)->m_fWidth;
        const float fY = Find(65672)->m_fY - 2.0f * fieldtest::kBindScaleY;
        m_pScene->BindControlGroup('H');
        EXPECT_EQ(g_bChatAlwaysOpen, c.nKept) << c.nAlwaysOpen;
        EXPECT_EQ(Find(65670)->m_bVisible, c.nVisible) << c.nAlwaysOpen;
        // x 16 plus the side control's width 40; the input line's y 500 less 2 times the factor 1.5.
        EXPECT_FLOAT_EQ(Find(65670)->m_fX, fX);
        EXPECT_FLOAT_EQ(Find(65670)->m_fX, 56.0f);
        EXPECT_FLOAT_EQ(Find(65670)->m_fY, fY);
        EXPECT_FLOAT_EQ(Find(65670)->m_fY, 497.0f);
    }
}

TEST_F(FieldBindingTest, TheNpcShopWindowIsBoundTwiceAndHiddenTwice) {
    ControlFileWriter w;
    Panel(w, 65686);
    Panel(w, 65692);
    LoadLayout(w.GetBytes());
    m_pScene->BindControlGroup('M');
    SControl* pShop = Find(65692);
    EXPECT_EQ(m_pScene->m_pNpcShopWindow, pShop);
    EXPECT_EQ(m_pScene->m_pNpcShopWindowBesideCargo, pShop);
    EXPECT_EQ(pShop->m_bVisible, 0);
    EXPECT_FLOAT_EQ(pShop->m_fX, 287 * fieldtest::kBindScaleX);
    EXPECT_EQ(m_pScene->m_pCargoWindow, Find(65686));
}

TEST_F(FieldBindingTest, TheTargetAreaControlsAreBoundTwice) {
    LoadSampleLayout();
    m_pScene->BindControlGroup('L');
    m_pScene->BindControlGroup('V');
    const int32_t aTwice[] = {773, 774, 775, 776, 777, 784, 794, 795, 796, 797, 798, 799};
    const int32_t aFirst[] = {772, 773, 774, 775, 776, 777, 784, 794, 795, 796, 797, 798, 799, 800, 801};
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(m_pScene->m_apTargetAreaControls[i], Find(aFirst[i])) << aFirst[i];
    }
    for (int i = 0; i < 12; ++i) {
        ASSERT_NE(Find(aTwice[i]), nullptr);
        EXPECT_EQ(m_pScene->m_apTargetAreaSecond[i], Find(aTwice[i])) << aTwice[i];
        // The same control in both tables: entry k + 1 of the first (772 leads it).
        EXPECT_EQ(m_pScene->m_apTargetAreaSecond[i], m_pScene->m_apTargetAreaControls[i + 1]) << aTwice[i];
    }
}

TEST_F(FieldBindingTest, RunsAndPairsAreFilledInOrder) {
    LoadSampleLayout();
    BindAll();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(m_pScene->m_apHudLockPairFirst[i], Find(78083 + i)) << i;
        EXPECT_EQ(m_pScene->m_apHudLockPairSecond[i], Find(78067 + i)) << i;
    }
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(m_pScene->m_apAffectBox[i], Find(1328 + i)) << i;
        EXPECT_EQ(m_pScene->m_apAffectTimeText[i], Find(90432 + i)) << i;
        EXPECT_EQ(m_pScene->m_apAffectIcon[i], Find(90400 + i)) << i;
        EXPECT_EQ(m_pScene->m_apAffectIconFrames[i], Find(90369 + i)) << i;
    }
    // The 13 x 32 table: row r, column c is control 475152 + 32 r + c.
    for (int r = 0; r < 13; ++r) {
        for (int c = 0; c < 32; ++c) {
            ASSERT_EQ(m_pScene->m_apPartyAffectIcon[r][c], Find(475152 + 32 * r + c)) << r << " " << c;
        }
    }
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(m_pScene->m_apStepLamps[i], Find(65775 + i)) << i;
        EXPECT_EQ(m_pScene->m_apSkillBarSlots[i], Find(65733 + 2 * i)) << i;
        EXPECT_EQ(m_pScene->m_apWindow646Grids[i], Find(653 + i)) << i;
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m_pScene->m_apQuickUseGrids[i], Find(66560 + i)) << i;
    }
    // The chat mode buttons by id, and the one the common messages read.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(m_pScene->m_apChatModeButtons[i], Find(65673 + i)) << i;
    }
    EXPECT_EQ(m_pScene->m_pChatModeButton, Find(65677));
}

TEST_F(FieldBindingTest, AMissingControlGivesNoReferenceAndIsSkipped) {
    // A rebuilt layout without the controls clears what the first one bound.
    LoadSampleLayout();
    BindAll();
    ASSERT_NE(m_pScene->m_pCharacterWindow, nullptr);
    ASSERT_NE(m_pScene->m_apBagGrids[0], nullptr);
    m_pScene->m_pControlContainer = std::make_unique<SControlContainer>();
    ControlFileWriter w;
    Panel(w, 65696);
    LoadLayout(w.GetBytes());
    BindAll();
    EXPECT_EQ(m_pScene->m_pCharacterWindow, Find(65696));
    EXPECT_EQ(m_pScene->m_pCharacterWindow->m_bVisible, 0);
    EXPECT_EQ(m_pScene->m_apBagGrids[0], nullptr);
    EXPECT_EQ(m_pScene->m_pCurrentBagGrid, nullptr);
    EXPECT_EQ(m_pScene->m_pChatList, nullptr);
    EXPECT_EQ(m_pScene->m_pReconnectPanelButton, nullptr);
    EXPECT_EQ(m_pScene->m_apPartyAffectIcon[12][31], nullptr);
    for (SControl* p : m_pScene->m_pControlContainer->m_apModalControls) {
        EXPECT_EQ(p, nullptr);
    }
}

TEST_F(FieldBindingTest, AControlOfTheWrongKindGivesNoTypedReference) {
    ControlFileWriter w;
    // A panel where a button and a grid are expected, a button where a list is.
    Panel(w, 65677);
    Panel(w, 67072);
    w.Button(65667, 0, -1, 0, 0, 40, 20, kColour, 1, -1);
    LoadLayout(w.GetBytes());
    m_pScene->BindControlGroup('C');
    m_pScene->BindControlGroup('R');
    EXPECT_EQ(m_pScene->m_apChatModeButtons[4], nullptr);
    EXPECT_EQ(m_pScene->m_apBagGrids[0], nullptr);
    EXPECT_EQ(m_pScene->m_pChatList, nullptr);
    // The words that need no kind still apply.
    EXPECT_EQ(Find(67072)->m_bVisible, 1);
    EXPECT_EQ(m_pScene->m_pChatModeButton, Find(65677));
}

TEST_F(FieldBindingTest, TheInventoryFollowsThePlayerShopWindow) {
    ControlFileWriter w;
    Panel(w, 589832);
    Panel(w, 6000011);
    Panel(w, 700);
    LoadLayout(w.GetBytes());
    m_pScene->BindControlGroup('J');
    SControl* pInventory = Find(589832);
    EXPECT_EQ(Find(6000011)->GetNextSibling(), pInventory);
    EXPECT_EQ(pInventory->GetParent(), Find(6000011)->GetParent());
    EXPECT_EQ(pInventory->m_bVisible, 0);
    EXPECT_FLOAT_EQ(pInventory->m_fX, 514 * fieldtest::kBindScaleX);
    EXPECT_FLOAT_EQ(pInventory->m_fY, 0.0f);
    // Still found, once.
    EXPECT_EQ(m_pScene->m_pInventoryWindow, pInventory);
}

TEST_F(FieldBindingTest, WithoutThePlayerShopWindowTheInventoryStaysInPlace) {
    ControlFileWriter w;
    Panel(w, 589832);
    Panel(w, 700);
    LoadLayout(w.GetBytes());
    TreeNode* pBefore = Find(589832)->GetPrevSibling();
    TreeNode* pNext = Find(589832)->GetNextSibling();
    m_pScene->BindControlGroup('J');
    EXPECT_EQ(Find(589832)->GetPrevSibling(), pBefore);
    EXPECT_EQ(Find(589832)->GetNextSibling(), pNext);
}

TEST_F(FieldBindingTest, AnEmptyContainerBindsNothing) {
    m_pScene->m_pControlContainer->m_pScene = m_pScene;
    BindAll();
    EXPECT_EQ(m_pScene->m_pChatList, nullptr);
    EXPECT_EQ(g_pQuestTrackerPanel, nullptr);
    // An unknown letter is only logged.
    m_pScene->BindControlGroup('Z');
}

} // namespace
