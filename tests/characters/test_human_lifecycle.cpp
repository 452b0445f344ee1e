// A character's construction with its labels, ResetState and the destructor: what it owns goes, what others
// keep of it is cleared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "characters/human_fixture.h"
#include "social/title_plate_panel.h"
#include "ui/s_panel.h"
#include "ui/s_progress_bar.h"

namespace humantest {
namespace {

using LifecycleTest = HumanTest;

// Pins the constructor's defaults in the one case where no labels can be made. The label
// references must stay empty and not dangle, so code that uses them has to allow for a character
// without labels.
TEST_F(LifecycleTest, WithoutASceneNoLabelsAreMadeAndTheDefaultsHold) {
    // Cleared before the construction, so that the character finds no scene either from its
    // argument or from the global.
    g_pCurrentScene = nullptr;
    auto* p = new KXHuman(nullptr);
    EXPECT_EQ(g_nLiveHumans, m_nLiveAtStart + 1);
    EXPECT_FALSE(p->m_pNameLabel);
    EXPECT_FALSE(p->m_pTargetBar);
    EXPECT_FALSE(p->m_pTitlePlate);
    EXPECT_EQ(p->m_GroupSignLabel.m_pPanel, nullptr);
    EXPECT_EQ(p->m_nModelClass, 1);
    EXPECT_EQ(p->m_nFootstepKind, 1);
    EXPECT_EQ(p->m_nMotionLoop, 1);
    EXPECT_EQ(p->m_sMountKind, -1);
    EXPECT_EQ(p->m_nTitleId, -1);
    EXPECT_EQ(p->m_cFragShade, 75);
    EXPECT_EQ(p->m_cSpecialLevel, 1);
    EXPECT_EQ(p->m_dwTintColour, 0xbbffffffu);
    EXPECT_FLOAT_EQ(p->m_fMountScale, 1.0f);
    EXPECT_FLOAT_EQ(p->m_fCompanionScale, 1.0f);
    EXPECT_FLOAT_EQ(p->m_qRotation[3], 1.0f);
    EXPECT_EQ(p->m_nType, kHumanTypeCode);
    EXPECT_EQ(p->m_nLifeState, -1);
    EXPECT_EQ(p->m_nMotion, -1);
    EXPECT_EQ(p->m_nRouteLength, 1);
    EXPECT_EQ(p->m_nRouteStep, 47);
    EXPECT_EQ(p->m_Cell.m_nX, -1);
    EXPECT_EQ(p->m_Cell.m_nZ, -1);
    EXPECT_EQ(p->m_dwChatDuration, 3000u);
    EXPECT_EQ(p->m_nVisibleState, 1);
    EXPECT_EQ(p->m_sLastStrikeHand, -1);
    EXPECT_EQ(p->m_GroupSignLabel.m_nGuildIndex, -1);
    EXPECT_EQ(p->m_nSkillFxTargetId, -1);
    EXPECT_EQ(p->m_pScene, nullptr);
    const int32_t nUnremoved = g_nHumansDestroyedUnremoved;
    // This character is in no scene tree, so the test deletes it itself. Its m_sRemoved was never
    // set, which is why the unremoved count goes up by one.
    delete p;
    EXPECT_EQ(g_nLiveHumans, m_nLiveAtStart);
    EXPECT_EQ(g_nHumansDestroyedUnremoved, nUnremoved + 1);
}

// szText is null for a control that has no text, which is different from "", a text control that
// starts empty. The getter is a plain function pointer, so the lambdas in the table must not
// capture anything.
struct LabelCase {
    const char* szName;
    SControl* (*pfnGet)(KXHuman&);
    float fWidth;
    float fHeight;
    uint32_t dwColour; // text colour of a text, panel colour of a panel, bar colour of a bar
    const char* szText;
};

// Finds the colour that matters for the control's real type. The bar is tried before the panel, so
// a control that is both answers with its bar colour. A null pointer or a control of another kind
// gives 0.
uint32_t ColourOf(SControl* p) {
    if (auto* pBar = dynamic_cast<SProgressBar*>(p)) {
        return pBar->m_BarSprite.m_dwColor;
    }
    if (auto* pPanel = dynamic_cast<SPanel*>(p)) {
        return pPanel->m_Sprite.m_dwColor;
    }
    if (auto* pText = dynamic_cast<SText*>(p)) {
        return pText->m_aLineSprites[0].m_dwColor;
    }
    return 0;
}

const LabelCase kLabelCases[] = {
    {"name", [](KXHuman& h) -> SControl* { return h.m_pNameLabel.Get(); }, 128, 16, 0xffffffaa, "NoName"},
    {"shop sign text", [](KXHuman& h) -> SControl* { return h.m_pShopSignText.Get(); }, 143, 50, 0xffffffff, ""},
    {"shop sign panel", [](KXHuman& h) -> SControl* { return h.m_pShopSignPanel.Get(); }, 141, 43, 0x77777777, nullptr},
    {"chat bubble", [](KXHuman& h) -> SControl* { return h.m_pChatBubble.Get(); }, 256, 64, 0xffffffff, ""},
    {"group sign panel", [](KXHuman& h) -> SControl* { return h.m_GroupSignLabel.m_pPanel; }, 12, 16, 0x77777777,
     nullptr},
    {"hp bar", [](KXHuman& h) -> SControl* { return h.m_pHpBar.Get(); }, 60, 5, 0xff9ef048, nullptr},
    {"mp bar", [](KXHuman& h) -> SControl* { return h.m_pMpBar.Get(); }, 60, 5, 0xff9ef048, nullptr},
    {"extra bar", [](KXHuman& h) -> SControl* { return h.m_pExtraBar.Get(); }, 60, 5, 0xffffaa00, nullptr},
    {"frag", [](KXHuman& h) -> SControl* { return h.m_pFragLabel.Get(); }, 158, 16, 0xfffdf5e6, ""},
    {"guild", [](KXHuman& h) -> SControl* { return h.m_pGuildLabel.Get(); }, 128, 16, 0xffffffaa, ""},
    {"title", [](KXHuman& h) -> SControl* { return h.m_pTitleLabel.Get(); }, 128, 16, 0xffffffaa, ""},
    {"title picture", [](KXHuman& h) -> SControl* { return h.m_pTitlePicture.Get(); }, 16, 16, 0xffffffff, nullptr},
    {"title plate", [](KXHuman& h) -> SControl* { return h.m_pTitlePlate.Get(); }, 16, 16, 0xd01d2430, nullptr},
    {"target bar", [](KXHuman& h) -> SControl* { return h.m_pTargetBar.Get(); }, 200, 18, 0xff800000, nullptr},
    {"target bar name", [](KXHuman& h) -> SControl* { return h.m_pTargetBarName.Get(); }, 200, 16, 0xffffffaa,
     "NoName"},
};

class LabelTest : public HumanTest, public testing::WithParamInterface<LabelCase> {};

// A new character's labels all start hidden, whatever text they hold. They appear only once later
// code turns them on, so a label made visible in the constructor would fail here.
TEST_P(LabelTest, IsMadeHiddenWithItsSizeColourAndText) {
    const LabelCase& c = GetParam();
    KXHuman* p = AddHuman(1200);
    SControl* pControl = c.pfnGet(*p);
    ASSERT_NE(pControl, nullptr);
    EXPECT_EQ(pControl->IsVisible(), 0);
    EXPECT_FLOAT_EQ(pControl->m_fWidth, c.fWidth);
    EXPECT_FLOAT_EQ(pControl->m_fHeight, c.fHeight);
    EXPECT_EQ(ColourOf(pControl), c.dwColour);
    // Also checks the type: a control with an expected text has to be an SText, otherwise the test
    // stops before reading its line.
    if (c.szText != nullptr) {
        auto* pText = dynamic_cast<SText*>(pControl);
        ASSERT_NE(pText, nullptr);
        EXPECT_STREQ(pText->m_aLineSprites[0].m_szText, c.szText);
    }
}

INSTANTIATE_TEST_SUITE_P(Labels, LabelTest, testing::ValuesIn(kLabelCases),
                         [](const testing::TestParamInfo<LabelCase>& i) {
                             std::string s = i.param.szName;
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so the spaces of the readable case names are
                             // replaced.
                             std::replace(s.begin(), s.end(), ' ', '_');
                             return s;
                         });

// The order in which labels are added is fixed. Reading the expected list from its end gives that
// order: the target bar first, then the name and frag labels, with the extra bar last. The list
// must be changed together with the constructor.
TEST_F(LifecycleTest, LabelsJoinTheContainerInTheirOrderAndTheTargetBarFirst) {
    KXHuman* p = AddHuman(1200);
    // AddControl puts each control at the head of the root's list, so the root lists them backwards.
    std::vector<SControl*> v = RootControls();
    const SControl* aExpected[] = {
        p->m_pExtraBar.Get(),
        p->m_pMpBar.Get(),
        p->m_pHpBar.Get(),
        p->m_pChatBubble.Get(),
        p->m_pTitlePicture.Get(),
        p->m_pTitleLabel.Get(),
        p->m_pTitlePlate.Get(),
        p->m_pGuildLabel.Get(),
        p->m_pShopSignPanel.Get(),
        p->m_pShopSignText.Get(),
        p->m_GroupSignLabel.m_pPanel,
        p->m_pFragLabel.Get(),
        p->m_pNameLabel.Get(),
        p->m_pTargetBar.Get(),
    };
    // The root may hold further controls after these, so only a minimum size is required. It must
    // be an assertion that stops the test, because the loop below indexes that far.
    ASSERT_GE(v.size(), std::size(aExpected));
    for (size_t i = 0; i < std::size(aExpected); ++i) {
        EXPECT_EQ(v[i], aExpected[i]) << i;
    }
    // The target bar's name is a child of the bar and not of the root, which is why it is missing
    // from the list above.
    EXPECT_EQ(p->m_pTargetBarName->GetParent(), p->m_pTargetBar.Get());
    EXPECT_FLOAT_EQ(p->m_pTargetBar->m_fX, 0.55f * GetRenderWidth());
    EXPECT_EQ(p->m_pNameLabel->m_pOwner, p);
    EXPECT_EQ(p->m_pScene, m_pField);
}

// Every field checked is first given a value other than its default, so a field that ResetState
// forgets shows up with the old value. A new field that needs resetting should be added to both
// halves of this test.
TEST_F(LifecycleTest, ResetStateRestoresTheDefaultsAndKeepsTheLabels) {
    KXHuman* p = AddHuman(1200);
    p->SetMinimapMarker(0xFFFFFFFF);
    // Without a dot at this point the later check that it is gone would prove nothing.
    ASSERT_TRUE(p->m_pMinimapDot);
    p->m_pChatBubble->SetVisible(1);
    p->m_nLifeState = 4;
    p->m_bDead = 1;
    p->m_nMotion = 11;
    p->m_anMotionQueue[2] = 5;
    p->m_fMoveSpeed = 7.0f;
    p->m_nMotionSet = 9;
    p->m_fX = 12.0f;
    p->m_Cell = {3, 4};
    p->m_nRouteLength = 12;
    p->m_nRouteStep = 3;
    p->m_dwChatDuration = 1;
    p->m_dwMotionStart = 55;
    p->m_bAffect8 = 1;
    p->m_abAffect8Flags[1] = 1;
    p->m_bAffect29 = 1;
    p->m_bInvisible = 1;
    p->m_asAffect[5] = 0x1c10;
    p->m_aAffectTime[31].m_nTime = 9;
    p->m_asPart[15] = 77;
    p->m_acPartExtra[3] = 1;
    std::strcpy(p->m_szName, "Somebody");
    std::strcpy(p->m_szTitle, "Title");
    p->m_nTitleId = 4;
    p->m_Score.m_nHp = 500;
    p->m_nSkillFxTargetId = 1300;
    p->m_sSkillFxSkill = 4;
    p->m_nType = 0;
    // Remembered to show that the reset keeps the very same label object and does not replace it
    // with a new one that looks alike.
    SMobNameText* pName = p->m_pNameLabel.Get();

    p->ResetState();

    // The dot is treated differently from the labels: its reference is empty after the reset,
    // while the chat bubble is only hidden.
    EXPECT_FALSE(p->m_pMinimapDot);
    EXPECT_EQ(p->m_pChatBubble->IsVisible(), 0);
    EXPECT_EQ(p->m_pNameLabel.Get(), pName);
    EXPECT_EQ(p->m_nLifeState, -1);
    EXPECT_EQ(p->m_bDead, 0);
    // Resting values are not all zero. Motion, queue entries, cell, title id and skill target use
    // -1 for "none", and the move speed goes back to 2, so clearing the whole object to zero bytes
    // would be wrong.
    EXPECT_EQ(p->m_nMotion, -1);
    EXPECT_EQ(p->m_anMotionQueue[2], -1);
    EXPECT_FLOAT_EQ(p->m_fMoveSpeed, 2.0f);
    EXPECT_EQ(p->m_nMotionSet, 0);
    EXPECT_FLOAT_EQ(p->m_fX, 0.0f);
    EXPECT_EQ(p->m_Cell.m_nX, -1);
    EXPECT_EQ(p->m_nRouteLength, 1);
    EXPECT_EQ(p->m_nRouteStep, 47);
    EXPECT_EQ(p->m_dwChatDuration, 3000u);
    EXPECT_EQ(p->m_dwMotionStart, 0u);
    EXPECT_EQ(p->m_bAffect8, 0);
    EXPECT_EQ(p->m_abAffect8Flags[1], 0);
    EXPECT_EQ(p->m_bAffect29, 0);
    EXPECT_EQ(p->m_bInvisible, 0);
    EXPECT_EQ(p->m_asAffect[5], 0);
    EXPECT_EQ(p->m_aAffectTime[31].m_nTime, 0);
    EXPECT_EQ(p->m_asPart[15], 0);
    EXPECT_EQ(p->m_acPartExtra[3], 0);
    EXPECT_STREQ(p->m_szName, "");
    EXPECT_STREQ(p->m_szTitle, "");
    EXPECT_EQ(p->m_nTitleId, -1);
    EXPECT_EQ(p->m_Score.m_nHp, 0);
    EXPECT_EQ(p->m_nSkillFxTargetId, -1);
    EXPECT_EQ(p->m_sSkillFxSkill, 0);
    EXPECT_EQ(p->m_nType, kHumanTypeCode);
}

// The scene holds plain pointers to characters, so the destructor has to null each one that points
// to it. A new pointer of this kind in the scene needs the same treatment.
TEST_F(LifecycleTest, TheDestructorClearsTheScenesReferencesToIt) {
    KXHuman* p = AddHuman(1200);
    KXHuman* pOther = AddHuman(1201);
    m_pField->m_pPickedHuman = p;
    m_pField->m_pHoveredCharacter = p;
    m_pField->m_pAttackTarget = p;
    m_pField->m_pMenuTarget = p;
    // Points to the other character, to show that the destructor compares before clearing and does
    // not empty every slot.
    m_pField->m_pGiantBoss = pOther;
    delete p;
    EXPECT_EQ(m_pField->m_pPickedHuman, nullptr);
    EXPECT_EQ(m_pField->m_pHoveredCharacter, nullptr);
    EXPECT_EQ(m_pField->m_pAttackTarget, nullptr);
    EXPECT_EQ(m_pField->m_pMenuTarget, nullptr);
    EXPECT_EQ(m_pField->m_pGiantBoss, pOther);
    EXPECT_EQ(g_nLiveHumans, m_nLiveAtStart + 1);
}

// Shows two ways of remembering a target. The pending attack and click references empty themselves
// when the target is deleted, while the skill effect keeps an id and looks the character up on
// each call.
TEST_F(LifecycleTest, PendingTargetsOfAnotherCharacterAreClearedWhenTheTargetGoes) {
    KXHuman* pTarget = AddHuman(1300);
    KXHuman* pAttacker = AddHuman(5);
    pAttacker->m_pPendingAttackTarget.Set(pTarget);
    pAttacker->m_pPendingClickTarget.Set(pTarget);
    pAttacker->m_nSkillFxTargetId = 1300;
    EXPECT_EQ(pAttacker->GetSkillFxTarget(), pTarget);
    delete pTarget;
    EXPECT_FALSE(pAttacker->m_pPendingAttackTarget);
    EXPECT_FALSE(pAttacker->m_pPendingClickTarget);
    // The pending skill effect only kept the id: nothing answers to it any more.
    EXPECT_EQ(pAttacker->GetSkillFxTarget(), nullptr);
}

// The id lookup can meet a node that is not a character. GetSkillFxTarget has to check the type
// and answer null, because using a plain node as a KXHuman would read past its end.
TEST_F(LifecycleTest, ASkillTargetIdOfANodeThatIsNoCharacterFindsNothing) {
    auto* pNode = new KXObject(1400);
    m_pField->m_pObjectGroup->AddChild(pNode);
    KXHuman* p = AddHuman(5);
    p->m_nSkillFxTargetId = 1400;
    EXPECT_EQ(p->GetSkillFxTarget(), nullptr);
}

// The two characters target each other, so whichever is deleted first must be cleared from the one
// still alive. The live count returning to its start shows that both destructors ran.
TEST_F(LifecycleTest, ASceneTornDownWithCharactersAliveDeletesThemAndTheirLabels) {
    KXHuman* pA = AddHuman(1200);
    KXHuman* pB = AddHuman(1201);
    pA->m_pPendingAttackTarget.Set(pB);
    pB->m_pPendingAttackTarget.Set(pA);
    m_pField->m_pMyHuman = pA;
    DropField();
    EXPECT_EQ(g_nLiveHumans, m_nLiveAtStart);
}

TEST_F(LifecycleTest, ACharacterOutlivingItsSceneFindsItsLabelsGone) {
    // Kept outside the scene's tree: the scene's container deletes the labels first.
    auto* p = new KXHuman(m_pField);
    ASSERT_TRUE(p->m_pNameLabel);
    // The labels go with the scene while the character still exists, so its references have to
    // notice that. If they kept the old addresses, the delete below would touch freed controls.
    DropField();
    EXPECT_FALSE(p->m_pNameLabel);
    EXPECT_FALSE(p->m_pTargetBarName);
    EXPECT_FALSE(p->m_GroupSignPanelRef);
    delete p;
    EXPECT_EQ(g_nLiveHumans, m_nLiveAtStart);
}

// bShow is the caller's request and bLabel the expected result. They differ for an empty title,
// which stays hidden even when asked to show.
struct TitleCase {
    const char* szName;
    const char* szTitle;
    int32_t bShow;
    bool bLabel;
};

class TitleLabelTest : public HumanTest, public testing::WithParamInterface<TitleCase> {};

// No title plate or picture is loaded here, so a title shows as its label on the plate.
TEST_P(TitleLabelTest, ShowsTheLabelAndPlateOfATitle) {
    const TitleCase& c = GetParam();
    KXHuman* p = AddHuman(1200);
    std::strcpy(p->m_szTitle, c.szTitle);
    p->m_sTitleKind = 3;
    p->m_cTitleGrade = 2;
    // Shown beforehand, so that the final check proves that ShowTitleLabels hid the picture in
    // every case.
    p->m_pTitlePicture->SetVisible(1);
    p->ShowTitleLabels(c.bShow);
    EXPECT_EQ(p->m_pTitleLabel->IsVisible(), c.bLabel ? 1 : 0);
    EXPECT_EQ(p->m_pTitlePlate->IsVisible(), c.bLabel ? 1 : 0);
    EXPECT_EQ(p->m_pTitlePicture->IsVisible(), 0);
}

INSTANTIATE_TEST_SUITE_P(Titles, TitleLabelTest,
                         testing::Values(TitleCase{"shown", "Champion", 1, true},
                                         TitleCase{"hidden", "Champion", 0, false}, TitleCase{"empty", "", 1, false}),
                         [](const testing::TestParamInfo<TitleCase>& i) { return std::string(i.param.szName); });

// Covers the size and start time of a normal bubble, then the refusal once m_dwRemoveTime is set.
// The refused call must leave both the text and the start time untouched, not just one of them.
TEST_F(LifecycleTest, AChatBubbleTakesItsTextSizeAndStartTime) {
    KXHuman* p = AddHuman(1200);
    g_nGameTime = 4242;
    p->SetChatBubble("hello");
    EXPECT_EQ(p->m_dwChatStart, 4242u);
    EXPECT_STREQ(p->m_pChatBubble->m_aLineSprites[0].m_szText, "hello");
    // The label is the measured bubble (6 x 5 + 20) less its 10-unit margin.
    EXPECT_FLOAT_EQ(p->m_pChatBubble->m_fWidth, 40.0f * g_fUIScaleX);
    EXPECT_FLOAT_EQ(p->m_pChatBubble->m_fHeight, 30.0f * g_fUIScaleY);
    // Any value other than zero marks the character as removed. The clock then moves on so that a
    // wrongly restarted bubble would show 5000 in place of 4242.
    p->m_dwRemoveTime = 1;
    g_nGameTime = 5000;
    p->SetChatBubble("later");
    EXPECT_EQ(p->m_dwChatStart, 4242u) << "a removed character takes no chat";
    EXPECT_STREQ(p->m_pChatBubble->m_aLineSprites[0].m_szText, "hello");
}

// After removal the handlers still get called but must do nothing and answer 0, while FrameUpdate
// answers 1. The death fields are set as well, to show that they do not end the waiting time
// early.
TEST_F(LifecycleTest, ARemovedCharacterAnswersNeutrally) {
    KXHuman* p = AddHuman(1200);
    p->m_dwRemoveTime = 77;
    p->m_bDead = 1;
    p->m_dwDeathTime = 1;
    // 5000 - 77 is 4923 milliseconds since the removal, still short of the ten seconds after which
    // the node may go.
    g_nGameTime = 5000;
    EXPECT_EQ(p->OnPacketEvent(870, nullptr), 0);
    EXPECT_EQ(p->OnCharEvent('a', 0), 0);
    EXPECT_EQ(p->UpdateVisibility(), 0);
    EXPECT_EQ(p->HitTest(), 0);
    EXPECT_EQ(p->FrameUpdate(0), 1);
    // m_byDead is not the same flag as m_bDead: the character counts as dead here, yet its node
    // stays in place.
    EXPECT_EQ(p->m_byDead, 0) << "a removed character lingers as an inert node for ten seconds";
    p->SetMinimapMarker(0xFFFFFFFF);
    EXPECT_FALSE(p->m_pMinimapDot);
}

// Die marks any character as dead, but the field's death time belongs to the own character. The
// other one dies first, while the time is still 0, so a stamp from the wrong character would be
// seen.
TEST_F(LifecycleTest, DeathMarksTheCharacterAndStampsOnlyTheOwnDeathIntoTheField) {
    KXHuman* pOther = AddHuman(1200);
    KXHuman* pOwn = AddHuman(5);
    // Die tells the own character by this pointer, so it has to be set before either call.
    m_pField->m_pMyHuman = pOwn;
    g_nGameTime = 1000;
    pOther->Die();
    EXPECT_EQ(pOther->m_bDead, 1);
    EXPECT_EQ(m_pField->m_nDeathTime, 0u);
    pOwn->Die();
    EXPECT_EQ(pOwn->m_bDead, 1);
    EXPECT_EQ(m_pField->m_nDeathTime, 1000u);
}

// The counter records characters deleted without having been marked as removed. With m_sRemoved
// set the deletion is an expected one, and the count stays as it was.
TEST_F(LifecycleTest, ARemovedCharacterCountsNoUnremovedDestruction) {
    KXHuman* p = AddHuman(1200);
    p->m_sRemoved = 1;
    const int32_t nUnremoved = g_nHumansDestroyedUnremoved;
    delete p;
    EXPECT_EQ(g_nHumansDestroyedUnremoved, nUnremoved);
}

} // namespace
} // namespace humantest
