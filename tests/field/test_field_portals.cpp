// The portal prompt: the table lookup on cells & 0xFFFC, arming once per visit, the question with and
// without its level line, the two closed doors' notices, the 64-unit block rule, the flight and area-boss
// refusals, hiding the prompt off the portal, and the data texts that do not fit their arguments.
#include <string>

#include "field/field_portals.h"
#include "field_movement_fixture.h"
#include "rules/string_table.h"
#include "ui/s_message_box.h"

namespace {

using fieldtest::FieldMovementTest;

// Puts the own character on chosen cells, runs UpdatePortals for one frame at a time and checks
// the return value, the confirm box, the notice and the scene's portal state. SetUp loads the
// texts that the prompts are built from and hides the box and the message panel, so a visible box
// or notice comes from the test itself. StepOn writes the cell's attribute and places the
// character before each frame. The scene keeps its armed flag, last attribute and current portal
// between frames, so tests that loop over cases reset what would otherwise carry over. The two
// PortalTable tests need no scene.
class Portals : public FieldMovementTest {
protected:
    void SetUp() override {
        FieldMovementTest::SetUp();
        SetText(kPortalQuestionText, "Go to %s?");
        SetText(kPortalLevelText, "Level %d and above");
        SetText(kPortalClosedText, "This door is closed.");
        SetText(kPortalThunderDoorText, "The thunder door is sealed.");
        // Texts 125, 209 and 213 are the destination names of the table's rows 4, 0 and 11, the
        // rows whose questions are checked by name below.
        SetText(125, "Town Gate");
        SetText(209, "Old Fort");
        SetText(213, "Sea Cave");
        m_pScene->m_pConfirmBox->SetVisible(0);
        m_pScene->m_pMessagePanel->Show(0, 0);
    }
    void TearDown() override {
        m_pScene->m_nAreaBossId = 0;
        FieldMovementTest::TearDown();
    }
    // The own character on a cell, its attribute set.
    void StepOn(int32_t x, int32_t y, uint8_t byAttribute, int32_t nMotion = 0) {
        Attribute(x, y) = byAttribute;
        // The cell's centre, so truncating the position gives back x and y. The map's y is kept in
        // m_fZ.
        m_pHuman->m_fX = float(x) + 0.5f;
        m_pHuman->m_fZ = float(y) + 0.5f;
        m_pHuman->m_nMotion = nMotion;
    }
    SMessageBox& Box() { return *m_pScene->m_pConfirmBox; }
    bool BoxShown() { return Box().IsVisible() != 0; }
    // Copied into a std::string so that EXPECT_EQ compares the text and not pointers.
    std::string FirstLine() { return Box().m_pFirstLine->GetText(); }
    std::string SecondLine() { return Box().m_pSecondLine->GetText(); }
};

// Clearing the low two bits of both coordinates gives the key: 1047, 1727 becomes 1044, 1724 and
// finds row 4, while 1048 is already the start of the next block and finds nothing. Both axes must
// match, and a miss gives -1.
TEST(PortalTable, LooksUpTheCellsFourUnitBlock) {
    struct Case {
        int32_t x;
        int32_t y;
        int32_t nIndex;
    };
    for (const Case& c :
         {Case{1044, 1724, 4}, Case{1047, 1727, 4}, Case{1048, 1724, -1}, Case{1044, 1728, -1}, Case{2116, 2100, 0},
          Case{188, 616, 45}, Case{145, 556, -1}, Case{144, 556, -1}, Case{0, 0, -1}}) {
        EXPECT_EQ(FindPortalEntry(c.x, c.y), c.nIndex) << c.x << ", " << c.y;
    }
    // Rows 43 and 44 name x 145, which no masked cell reaches.
    EXPECT_EQ(PortalTable[43].m_nCellX & 3, 1);
}

// A difference on one axis is enough: rows 4 and 7 differ only in the y block, 26 against 27.
TEST(PortalTable, BlocksOf64Units) {
    EXPECT_FALSE(ArePortalsInDifferentBlocks(4, 6));   // y 1724 and 1708 both in block 26
    EXPECT_TRUE(ArePortalsInDifferentBlocks(4, 7));    // y 1764 in block 27
    EXPECT_TRUE(ArePortalsInDifferentBlocks(4, 8));    // x 2140 in block 33
    EXPECT_TRUE(ArePortalsInDifferentBlocks(13, 11));  // y 3772 in block 58, 3788 in 59
    EXPECT_FALSE(ArePortalsInDifferentBlocks(11, 14)); // (144, 3788) and (148, 3780)
}

TEST_F(Portals, TheFirstFrameOnAPortalArmsAndAsks) {
    StepOn(1045, 1725, kAttributePortal | kAttributeSafeZone);
    EXPECT_EQ(m_pScene->UpdatePortals(1000), 0);
    EXPECT_EQ(m_pScene->m_bPortalArmed, 1);
    EXPECT_EQ(m_pScene->m_nCurrentPortal, 4);
    // The whole attribute byte is kept, not just the portal bit; the block rule later compares
    // with it.
    EXPECT_EQ(m_pScene->m_nLastCellAttribute, kAttributePortal | kAttributeSafeZone);
    ASSERT_TRUE(BoxShown());
    EXPECT_EQ(Box().GetRequestCode(), kPortalConfirmCode);
    EXPECT_EQ(FirstLine(), "Go to Town Gate?");
    EXPECT_EQ(SecondLine(), "");
    // Armed: a second frame asks nothing new, even with the box closed.
    Box().SetVisible(0);
    EXPECT_EQ(m_pScene->UpdatePortals(1100), 0);
    EXPECT_FALSE(BoxShown());
    // The answer (the box's OK) lets the next visit ask again.
    Box().SetVisible(1);
    m_pScene->OnControlEvent(4617, kMessageBoxAnswerOk);
    EXPECT_EQ(m_pScene->m_bPortalArmed, 0);
    EXPECT_FALSE(BoxShown());
    // The character has not moved since the first question, so it is the cleared flag that lets
    // this frame ask again.
    EXPECT_EQ(m_pScene->UpdatePortals(1200), 0);
    EXPECT_TRUE(BoxShown());
}

// Cell 2117, 2102 masks to 2116, 2100, which is row 0. Its level, 700, fills the second line,
// which stays empty for row 4.
TEST_F(Portals, ALevelRowAddsTheLevelLine) {
    StepOn(2117, 2102, kAttributePortal);
    EXPECT_EQ(m_pScene->UpdatePortals(1000), 0);
    ASSERT_TRUE(BoxShown());
    EXPECT_EQ(FirstLine(), "Go to Old Fort?");
    EXPECT_EQ(SecondLine(), "Level 700 and above");
}

TEST_F(Portals, APortalCellOutsideTheTableStillShowsTheBox) {
    StepOn(1200, 1200, kAttributePortal);
    // A stale row is set first, so the -1 below shows that the failed lookup overwrites it.
    m_pScene->m_nCurrentPortal = 4;
    EXPECT_EQ(m_pScene->UpdatePortals(1000), 0);
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(m_pScene->m_nCurrentPortal, -1);
}

struct MotionCase {
    int32_t nMotion;
    bool bAsks;
};

// Motions 0 and 1 arm the prompt; the others tested leave the frame without effect, so the
// question is still open when the character stops on the portal.
TEST_F(Portals, OnlyStandingOrWalkingArms) {
    for (const MotionCase& c : {MotionCase{0, true}, MotionCase{1, true}, MotionCase{2, false}, MotionCase{4, false},
                                MotionCase{11, false}}) {
        m_pScene->m_bPortalArmed = 0;
        // A marker value: a frame that does not arm must leave it untouched.
        m_pScene->m_nLastCellAttribute = 0x55;
        Box().SetVisible(0);
        StepOn(1045, 1725, kAttributePortal, c.nMotion);
        m_pScene->UpdatePortals(1000);
        EXPECT_EQ(BoxShown(), c.bAsks) << c.nMotion;
        EXPECT_EQ(m_pScene->m_bPortalArmed, c.bAsks ? 1 : 0) << c.nMotion;
        EXPECT_EQ(m_pScene->m_nLastCellAttribute, c.bAsks ? kAttributePortal : 0x55) << c.nMotion;
    }
}

// The notice replaces the question and still arms, so it is not repeated on each frame of the
// visit. The return value 0 lets the caller's frame go on, unlike the thunder door's 1.
TEST_F(Portals, TheClosedDoorShowsText160AndGoesOn) {
    StepOn(1966, 1773, kAttributePortal);
    EXPECT_EQ(m_pScene->UpdatePortals(1000), 0);
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(scenetest::NoticeText(*m_pScene), "This door is closed.");
    EXPECT_NE(m_pScene->m_pMessagePanel->IsVisible(), 0);
    EXPECT_EQ(m_pScene->m_bPortalArmed, 1);
}

TEST_F(Portals, TheThunderDoorShowsText258AndEndsTheFrame) {
    for (auto [x, y] : {std::pair{2370, 1728}, {2411, 1759}}) {
        // The door before has armed the prompt; without this reset the second cell would be passed
        // over.
        m_pScene->m_bPortalArmed = 0;
        StepOn(x, y, kAttributePortal);
        EXPECT_EQ(m_pScene->UpdatePortals(1000), 1) << x;
        EXPECT_FALSE(BoxShown());
        EXPECT_EQ(scenetest::NoticeText(*m_pScene), "The thunder door is sealed.");
    }
}

// Arming comes before the flight check and the table lookup after it: the flag is 1 but the
// current portal stays -1. Landing on the same portal therefore does not bring up the question by
// itself.
TEST_F(Portals, NoPromptDuringAFlight) {
    g_FieldMountDisplay.m_bFlying = 1;
    StepOn(1045, 1725, kAttributePortal);
    EXPECT_EQ(m_pScene->UpdatePortals(1000), 1);
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(m_pScene->m_nCurrentPortal, -1);
    EXPECT_EQ(m_pScene->m_bPortalArmed, 1);
}

// nBoss 0 means that no area boss is alive; bEnds expects a return value of 1 and no box.
struct BossCase {
    const char* szName;
    float fX;
    float fY;
    int32_t nBoss;
    bool bEnds;
};

// The refusal needs both a boss id and a position inside the area. The edges are exclusive: x
// 2349.5 is outside and 2349.6 inside, y 3944.4 is inside and 3944.5 outside.
TEST_F(Portals, NoPromptAtTheThunderAreaDoorWhileTheLargeMonsterLives) {
    for (const BossCase& c :
         {BossCase{"BossInside", 2364.5f, 3930.5f, 900, true}, BossCase{"NoBoss", 2364.5f, 3930.5f, 0, false},
          BossCase{"BossEdgeOutside", 2349.5f, 3930.5f, 900, false},
          BossCase{"BossJustInside", 2349.6f, 3944.4f, 900, true},
          BossCase{"BossTopEdgeOutside", 2364.5f, 3944.5f, 900, false}}) {
        m_pScene->m_bPortalArmed = 0;
        m_pScene->m_nAreaBossId = c.nBoss;
        Box().SetVisible(0);
        Attribute(int32_t(c.fX), int32_t(c.fY)) = kAttributePortal;
        // Set directly because StepOn only places the character on cell centres, which cannot give
        // 2349.6 or 3944.4.
        m_pHuman->m_fX = c.fX;
        m_pHuman->m_fZ = c.fY;
        m_pHuman->m_nMotion = 0;
        EXPECT_EQ(m_pScene->UpdatePortals(1000), c.bEnds ? 1 : 0) << c.szName;
        EXPECT_EQ(BoxShown(), !c.bEnds) << c.szName;
    }
}

// A visible box keeps its request code and text whatever it asks, and the current portal is not
// updated, so the answer still belongs to the other question.
TEST_F(Portals, AShownBoxIsNotAskedAgain) {
    Box().Ask("Other question", 11, nullptr);
    Box().SetVisible(1);
    StepOn(1045, 1725, kAttributePortal);
    EXPECT_EQ(m_pScene->UpdatePortals(1000), 0);
    EXPECT_EQ(Box().GetRequestCode(), 11);
    EXPECT_EQ(FirstLine(), "Other question");
    EXPECT_EQ(m_pScene->m_nCurrentPortal, -1);
}

// byPrev is the attribute remembered from the last armed cell. bOnlyMoves expects the current
// portal to change without a question and the frame to end with 1.
struct BlockCase {
    const char* szName;
    int32_t nCurrent;
    uint8_t byPrev;
    int32_t x;
    int32_t y;
    bool bOnlyMoves;
};

// Row 13 (144, 3772) is in block (2, 58); rows 11 (144, 3788) and 14 (148, 3780) in block (2, 59).
const BlockCase kBlockCases[] = {
    {.szName = "OtherBlockSameGroundOnlyMoves",
     .nCurrent = 13,
     .byPrev = kAttributePortal,
     .x = 145,
     .y = 3789,
     .bOnlyMoves = true},
    {.szName = "OtherBlockOtherGroundAsks", .nCurrent = 13, .byPrev = 0, .x = 145, .y = 3789, .bOnlyMoves = false},
    {.szName = "SameBlockAsks", .nCurrent = 14, .byPrev = kAttributePortal, .x = 145, .y = 3789, .bOnlyMoves = false},
    {.szName = "NoCurrentAsks", .nCurrent = -1, .byPrev = kAttributePortal, .x = 145, .y = 3789, .bOnlyMoves = false},
};

// Each case runs with a fresh SetUp, so only the two fields set in the test carry a history.
class PortalBlocks : public Portals, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(PortalBlocks, FollowTheBlockRule) {
    const BlockCase& c = GetParam();
    m_pScene->m_nCurrentPortal = c.nCurrent;
    m_pScene->m_nLastCellAttribute = c.byPrev;
    // Cell 145, 3789 masks to 144, 3788, row 11. Coming from row 13 the y block changes from 58 to
    // 59, and with an equal attribute nothing is asked; row 14 is already in block 59, so it asks.
    StepOn(c.x, c.y, kAttributePortal);
    EXPECT_EQ(m_pScene->UpdatePortals(1000), c.bOnlyMoves ? 1 : 0);
    EXPECT_EQ(m_pScene->m_nCurrentPortal, 11);
    EXPECT_EQ(BoxShown(), !c.bOnlyMoves);
    EXPECT_EQ(m_pScene->m_bPortalArmed, 1);
    if (!c.bOnlyMoves) {
        EXPECT_EQ(FirstLine(), "Go to Sea Cave?");
    }
}

// The names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, PortalBlocks, ::testing::ValuesIn(kBlockCases),
                         [](const auto& info) { return std::string(info.param.szName); });

struct LeaveCase {
    const char* szName;
    int32_t nCode;
    int32_t nMotion;
    uint8_t byAttribute;
    bool bHidden;
};

// The prompt is hidden by its request code, 16 here; code 11 belongs to another question and
// stays. Motion does not matter for hiding, only for arming, so running off the portal hides the
// prompt too.
TEST_F(Portals, LeavingThePortalHidesOnlyItsPrompt) {
    for (const LeaveCase& c : {LeaveCase{"PortalPromptHidden", 16, 0, 0, true},
                               LeaveCase{"HiddenWhileRunning", 16, 3, kAttributeSafeZone, true},
                               LeaveCase{"OtherQuestionStays", 11, 0, 0, false},
                               LeaveCase{"StillOnThePortal", 16, 2, kAttributePortal, false}}) {
        m_pScene->m_bPortalArmed = 1;
        Box().Ask("?", c.nCode, nullptr);
        Box().SetVisible(1);
        StepOn(1100, 1100, c.byAttribute, c.nMotion);
        EXPECT_EQ(m_pScene->UpdatePortals(1000), 0) << c.szName;
        EXPECT_EQ(!BoxShown(), c.bHidden) << c.szName;
    }
}

struct TextCase {
    const char* szName;
    const char* szQuestion;
    const char* szLevel;
    const char* szFirst;
    const char* szSecond;
};

// A text is used as a format only if it takes exactly the one argument at hand, a string for the
// question and a number for the level. Otherwise the line is the bare argument, "Old Fort" or
// "700". The %n case matters most, since formatting with it would write to memory.
TEST_F(Portals, DataTextsThatDoNotFitTheirArgumentsFallBack) {
    for (const TextCase& c : {TextCase{"BothFit", "To %s?", "Lv %d", "To Old Fort?", "Lv 700"},
                              TextCase{"QuestionTwoStrings", "%s and %s", "Lv %d", "Old Fort", "Lv 700"},
                              TextCase{"QuestionNumber", "%d", "Lv %d", "Old Fort", "Lv 700"},
                              TextCase{"LevelAsString", "To %s?", "Lv %s", "To Old Fort?", "700"},
                              TextCase{"LevelWritesBack", "To %s?", "%n", "To Old Fort?", "700"}}) {
        SetText(kPortalQuestionText, c.szQuestion);
        SetText(kPortalLevelText, c.szLevel);
        // The current portal stays at row 0 from case to case; the same row is the same block, so
        // the block rule does not hold back the question.
        m_pScene->m_bPortalArmed = 0;
        Box().SetVisible(0);
        StepOn(2117, 2102, kAttributePortal);
        m_pScene->UpdatePortals(1000);
        EXPECT_EQ(FirstLine(), c.szFirst) << c.szName;
        EXPECT_EQ(SecondLine(), c.szSecond) << c.szName;
    }
}

TEST_F(Portals, TheLongestTextsFitTheLineWhole) {
    // Two full table entries (127 bytes each) fill the question without a cut.
    const std::string sName(kStringTableEntrySize - 1, 'a');
    // 125 letters and the two characters of %s make 127 bytes, the longest entry. With the
    // 127-byte name filled in, the question is 125 + 127 = 252 characters.
    const std::string sQuestion = std::string(kStringTableEntrySize - 3, 'b') + "%s";
    SetText(125, sName.c_str());
    SetText(kPortalQuestionText, sQuestion.c_str());
    StepOn(1045, 1725, kAttributePortal);
    m_pScene->UpdatePortals(1000);
    ASSERT_TRUE(BoxShown());
    // The box splits a long question over its two lines; together they hold the whole text.
    EXPECT_EQ(FirstLine() + SecondLine(), std::string(kStringTableEntrySize - 3, 'b') + sName);
}

TEST_F(Portals, WithoutTheOwnCharacterNothingHappens) {
    m_pScene->m_pMyHuman = nullptr;
    EXPECT_EQ(m_pScene->UpdatePortals(1000), 0);
    EXPECT_FALSE(BoxShown());
    // Put back before TearDown runs; the checks above are EXPECTs, so this line is reached even
    // when one fails.
    m_pScene->m_pMyHuman = m_pHuman.get();
}

} // namespace
