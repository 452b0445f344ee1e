// The character lookup window and the inspect command: the record and its live details, the refine
// summary, the slots, the form and friend buttons, the name prompt, and every index of the two server
// messages out of range.
#include <gtest/gtest.h>

#include <cstring>

#include "characters/kx_human.h"
#include "rules/item_defs.h"
#include "social_windows_fixture.h"
#include "ui/s_button.h"
#include "ui/s_grid_control.h"

namespace {

using namespace socialtest;

// Plays the two server messages of the lookup window into the field scene and reads the result
// from the controls in the global g_CharacterLookupWindowState. The order matters: an inspect
// record fills the window first, and a lookup answer adds live details only if it names the same
// character with status 1. A ranking place has to be set before the record is shown. Buttons are
// pressed by control id and judged by the messages that leave. The parameterised fixtures run one
// such sequence over a table, and the Inspect fixture adds a selected target to reach the same
// window through the inspect command.
constexpr uint32_t kDefaultFrame = 0xFF3A322A;

// The item definitions are a global table whose names the tests overwrite. SetUp copies the five
// codes in use before the first rename and TearDown writes them back, so a test that renames a
// further code must add it to that list.
class CharacterLookup : public SocialWindowTest {
protected:
    void SetUp() override {
        SocialWindowTest::SetUp();
        for (int nCode : {500, 501, 502, 700, 1500}) {
            m_vSavedDefs.emplace_back(nCode, GetItemDef(nCode));
        }
        std::strcpy(GetItemDef(500).m_szName, "Oak Sword");
        std::strcpy(GetItemDef(501).m_szName, "An Extraordinarily Long Blade Name");
        std::strcpy(GetItemDef(700).m_szName, "Feather Wing");
    }
    void TearDown() override {
        for (auto& [nCode, def] : m_vSavedDefs) {
            GetItemDef(nCode) = def;
        }
        SocialWindowTest::TearDown();
    }
    CharacterLookupWindowState& St() { return g_CharacterLookupWindowState; }
    // ASSERT_TRUE leaves only this helper when it fails, not the test that called it, so the
    // checks after a failed Show still run. They then read whatever the window held before.
    void Show(const Message& m) { ASSERT_TRUE(ShowCharacterLookup(*m_pField, m.Data())); }
    void Answer(const Message& m) { EXPECT_EQ(m_pField->OnReceiveCharacterLookup(m.Data()), 1); }
    // Row 1 is the class and row 3 the power; both stay "-" until an answer brings them.
    std::string Value(int i) { return TextOf(St().apInfoValues[i]); }
    // Row 0 is the average refine, 1 the best refine, 2 the set pieces and 3 the number of filled
    // slots out of 19.
    std::string Equipment(int i) { return TextOf(St().apEquipmentValues[i]); }

    std::vector<std::pair<int, ItemDef>> m_vSavedDefs;
};

TEST_F(CharacterLookup, TheRecordAloneShowsDashesForTheLiveDetails) {
    Show(InspectReply("Ash", 2, 61));
    EXPECT_TRUE(m_pField->IsCharacterLookupWindowOpen());
    EXPECT_EQ(TextOf(St().pName), "Ash");
    EXPECT_EQ(TextOf(St().pLevel), "Lv.61  Hero");
    EXPECT_EQ(Value(0), "Lanterns");
    EXPECT_EQ(ColourOf(St().apInfoValues[0]), 0xFFF0C878u);
    EXPECT_EQ(Value(1), "-") << "class comes with the live details";
    EXPECT_EQ(Value(2), "1200");
    EXPECT_EQ(Value(3), "-");
    EXPECT_EQ(Value(4), "7");
    EXPECT_EQ(Value(5), "900");
    EXPECT_EQ(TextOf(St().pStatus), "");
    EXPECT_EQ(TextOf(St().pDate), "");
    EXPECT_FALSE(Visible(St().apForms[0]));
    EXPECT_FALSE(Visible(St().pPreview));
    EXPECT_EQ(TextOf(St().pMountName), "No mount");
    EXPECT_EQ(TextOf(St().pWingName), "No wing");
    EXPECT_EQ(Equipment(3), "0 / 19");
}

TEST_F(CharacterLookup, TheLiveDetailsCompleteTheRecordOfTheSameName) {
    // The record must come first, since an answer without one is dropped. The flags tell which
    // details the answer carries: the power and the set pieces appear here because their bits are
    // set.
    Show(InspectReply("Ash"));
    Answer(LookupAnswer("Ash", kLookupOnline | kLookupHasPower | kLookupHasSet));
    EXPECT_TRUE(St().replyReceived);
    EXPECT_EQ(TextOf(St().pStatus), "Online now");
    EXPECT_EQ(Value(1), "Conjurer");
    EXPECT_EQ(Value(3), "31337");
    EXPECT_EQ(Equipment(2), "3 / 5 pieces");
}

// One answer that must be ignored. With bRecordFirst false it arrives before any record, so there
// is no shown row to compare and only replyReceived is checked.
struct DroppedCase {
    const char* szName;
    bool bRecordFirst;
    const char* szAnswerName;
    int32_t nStatus;
};
class LookupDropped : public CharacterLookup, public testing::WithParamInterface<DroppedCase> {};

TEST_P(LookupDropped, AnAnswerThatDoesNotMatchTheShownRecordIsDropped) {
    if (GetParam().bRecordFirst) {
        Show(InspectReply("Ash"));
    }
    Answer(LookupAnswer(GetParam().szAnswerName, kLookupOnline | kLookupHasPower, GetParam().nStatus));
    EXPECT_FALSE(St().replyReceived);
    if (GetParam().bRecordFirst) {
        EXPECT_EQ(Value(3), "-");
    }
}
// "Ashen" begins with the shown name, so it catches a comparison that stops at the length of
// "Ash". Statuses 0 and 2 enclose 1, the only value here that is accepted when the name matches.
const DroppedCase kDroppedCases[] = {
    {"BeforeTheRecord", false, "Ash", 1}, {"AnotherName", true, "Birch", 1}, {"ALongerName", true, "Ashen", 1},
    {"StatusZero", true, "Ash", 0},       {"StatusTwo", true, "Ash", 2},
};
// szName becomes the last part of the test's name, so it must be unique in its table and hold only
// letters, digits or underscores. The other tables follow the same rule.
INSTANTIATE_TEST_SUITE_P(Answers, LookupDropped, testing::ValuesIn(kDroppedCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// Sixteen characters fill the message field and leave no terminating zero, so the window has to
// keep the name in a longer buffer to end it. The friend request has a 16-byte field too but gives
// its last byte to the zero, which is why P is missing there.
TEST_F(CharacterLookup, AFullSixteenByteNameIsKeptWholeAndMatchedOverSixteenBytes) {
    Show(InspectReply("ABCDEFGHIJKLMNOP"));
    EXPECT_STREQ(St().name, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(TextOf(St().pName), "ABCDEFGHIJKLMNOP");
    Answer(LookupAnswer("ABCDEFGHIJKLMNOP", kLookupOnline));
    EXPECT_TRUE(St().replyReceived);
    m_pField->OnCharacterLookupControl(63125);
    auto v = SentOf(MSG_FriendRequest);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(Field(v[0], 16, 16), "ABCDEFGHIJKLMNO") << "the request carries 15 bytes";
}

TEST_F(CharacterLookup, CodesUpToFortyAreEmptySlots) {
    // An item is slot, code and refine. Code 40 is still empty and 41 is the first real item,
    // while a negative code and codes from 10000 up are refused before they can index the
    // definitions. Only slot 2 remains, hence "1 / 19".
    Show(InspectReply("Ash", 1, 50, {{1, 40, 7}, {2, 41, 7}, {3, -5}, {4, 10000}, {5, 32767}}));
    EXPECT_EQ(Equipment(3), "1 / 19");
    // Slot 1 carries refine 7 as well, but an empty slot keeps the plain frame and its label; only
    // slot 2 takes the refine colour.
    EXPECT_EQ(St().apSlotFrames[1]->m_Sprite.m_dwColor, kDefaultFrame);
    EXPECT_EQ(ColourOf(St().apSlotLabels[1]), 0xFF7E766Cu);
    EXPECT_EQ(TextOf(St().apSlotLabels[1]), "Helm");
    EXPECT_EQ(St().apSlotFrames[2]->m_Sprite.m_dwColor, 0xFF5FA8FFu) << "refine 7";
    EXPECT_EQ(ColourOf(St().apSlotLabels[2]), 0xFFBFB5A5u);
    EXPECT_EQ(St().apGrids[2]->m_nItemCount, 1);
    EXPECT_EQ(St().apGrids[1]->m_nItemCount, 0);
    EXPECT_EQ(St().apGrids[4]->m_nItemCount, 0);
    EXPECT_EQ(St().apGrids[2]->m_nGridKind, 55);
}

// A set of worn items with the average, the best refine and the colour of the best that they must
// give. An item listed without a refine counts as refine 0.
struct RefineCase {
    const char* szName;
    std::vector<WornItem> vItems;
    const char* szAverage;
    const char* szBest;
    uint32_t dwBestColour;
};
class LookupRefine : public CharacterLookup, public testing::WithParamInterface<RefineCase> {};

TEST_P(LookupRefine, TheSummaryTakesOnlyTheCombatSlotsAndTheWing) {
    Show(InspectReply("Ash", 1, 50, GetParam().vItems));
    EXPECT_EQ(Equipment(0), GetParam().szAverage);
    EXPECT_EQ(Equipment(1), GetParam().szBest);
    EXPECT_EQ(ColourOf(St().apEquipmentValues[1]), GetParam().dwBestColour);
}
// The average takes combat slots only, while the best also looks at the wing. In
// TheWingCanBeTheBest the sword's 1 alone gives "+1.0", yet the wing, whose stored 242 reads as
// +13, is the best. Slots 7 and 8 give (7 + 8) / 2 = 7.5 in AverageOfTwo. On a tie the lower slot
// stays, so a later item must be strictly higher to replace it.
const RefineCase kRefineCases[] = {
    {"NoSlotFilled", {}, "-", "-", 0xFF8A7A60},
    {"BestRefineZeroIsADash", {{1, 500}, {2, 502}}, "+0.0", "-", 0xFF8A7A60},
    {"AverageOfTwo", {{1, 502, 7}, {6, 500, 8}}, "+7.5", "+8 Oak Sword", 0xFF5FA8FF},
    {"TheFirstOfEqualRefinesWins", {{2, 500, 9}, {6, 502, 9}}, "+9.0", "+9 Oak Sword", 0xFF5FA8FF},
    {"CostumeFairyMountAndLookNeverCount",
     {{12, 500, 9}, {13, 500, 9}, {14, 500, 9}, {18, 500, 9}},
     "-",
     "-",
     0xFF8A7A60},
    {"AccessoriesAreNotTheBest", {{1, 500, 1}, {8, 500, 9}, {15, 500, 9}}, "+1.0", "+1 Oak Sword", 0xFF8A7A60},
    {"TheWingCanBeTheBest", {{1, 502, 1}, {19, 700, 242}}, "+1.0", "+13 Feather Wing", 0xFFFF9F40},
    {"ALongNameIsCutAtByteTwentyFour", {{6, 501, 238}}, "+12.0", "+12 An Extraordinarily L", 0xFFC07CFF},
};
INSTANTIATE_TEST_SUITE_P(Refines, LookupRefine, testing::ValuesIn(kRefineCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(CharacterLookup, TheBestRefineIsCutAfterAWholeDoubleByteCharacter) {
    // "+9 " then 21 single bytes reach byte 24 inside the double-byte character at 23..24.
    std::strcpy(GetItemDef(502).m_szName, "ABCDEFGHIJKLMNOPQRST\xB0\xA1XYZ");
    // "+9 " and the twenty letters take 23 bytes, so the double-byte character covers bytes 24 and
    // 25. A cut at exactly 24 would leave half a character; the text runs to 25 bytes instead and
    // only XYZ is lost.
    Show(InspectReply("Ash", 1, 50, {{3, 502, 9}}));
    EXPECT_EQ(Equipment(1), "+9 ABCDEFGHIJKLMNOPQRST\xB0\xA1");
}

// The two lists start differently: stage names run from 1 to 4, so 0 has none, while class names
// run from 0 to 3, so 0 is Warrior. A missing stage name leaves the level with nothing after it,
// and a missing class shows "-".
struct IndexCase {
    const char* szName;
    int32_t nStage;
    int32_t nClass;
    const char* szLevel;
    const char* szClass;
};
class LookupIndexes : public CharacterLookup, public testing::WithParamInterface<IndexCase> {};

TEST_P(LookupIndexes, StagesAndClassesOutsideTheirListsHaveNoName) {
    Show(InspectReply("Ash", GetParam().nStage, 9));
    Message m = LookupAnswer("Ash", 0);
    m.I32(40, GetParam().nClass);
    Answer(m);
    EXPECT_EQ(TextOf(St().pLevel), GetParam().szLevel);
    EXPECT_EQ(Value(1), GetParam().szClass);
}
const IndexCase kIndexCases[] = {
    {"SubAscendantRanger", 4, 3, "Lv.9  Sub ascendant", "Ranger"},
    {"StageZero", 0, 0, "Lv.9  ", "Warrior"},
    {"StageFive", 5, 4, "Lv.9  ", "-"},
    {"NegativeStage", -1, -1, "Lv.9  ", "-"},
    {"LargestValues", INT32_MAX, INT32_MAX, "Lv.9  ", "-"},
    {"SmallestValues", INT32_MIN, INT32_MIN, "Lv.9  ", "-"},
};
INSTANTIATE_TEST_SUITE_P(Indexes, LookupIndexes, testing::ValuesIn(kIndexCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(CharacterLookup, FullTextFieldsOfTheMessagesEndInsideTheirFields) {
    Message record = InspectReply("Ash", 1, 9, {{19, 700}});
    // The 20 G's fill bytes 36 to 55 without a terminating zero, and the two numbers after them
    // are made of the letter A. A read running past the field would show those letters.
    record.Text(36, "GGGGGGGGGGGGGGGGGGGG").I32(56, 0x41414141).I32(60, 0x41414141);
    Show(record);
    EXPECT_EQ(Value(0), "GGGGGGGGGGGGGGGGGGGG");
    Message m = LookupAnswer("Ash", kLookupHasWingEffects);
    // The three wing values lie at 60, 64 and 68 and their 16-byte names at 72, 88 and 104. Row 1
    // has both, row 2 a name with value 0 and row 3 the value 3 without a name, so only row 1 may
    // appear. The name of E's touches that of F's and must end where its own field does.
    m.I32(60, 15).Text(72, "EEEEEEEEEEEEEEEE").Text(88, "FFFFFFFFFFFFFFFF").I32(64, 0).I32(68, 3);
    Answer(m);
    EXPECT_EQ(TextOf(St().apWingLabels[1]), "EEEEEEEEEEEEEEEE");
    EXPECT_EQ(TextOf(St().apWingValues[1]), "+15");
    EXPECT_EQ(TextOf(St().apWingLabels[2]), "") << "a value of 0 is not shown";
    EXPECT_EQ(TextOf(St().apWingLabels[3]), "") << "an empty name is not shown";
}

TEST_F(CharacterLookup, TheRankingPlaceTakesItsListsTextAndAKindAboveTwoTheFirst) {
    SetText(3281, "Level No. %d");
    SetText(3282, "Fame No. %d");
    // The place is a number, which %s cannot take. Kind 2 must therefore fall back to the built-in
    // "Ranking No. 4" instead of formatting with this text.
    SetText(3283, "Broken %s");
    for (auto [nKind, szExpected] : {std::pair{1, "Fame No. 4"}, std::pair{2, "Ranking No. 4"},
                                     std::pair{9, "Level No. 4"}, std::pair{0, "Level No. 4"}}) {
        // Set before Show, because showing the record is what writes the ranking place into the
        // status line.
        SetCharacterLookupRanking(nKind, 4);
        Show(InspectReply("Ash"));
        EXPECT_EQ(TextOf(St().pStatus), szExpected) << nKind;
    }
    SetCharacterLookupRanking(1, 0);
    Show(InspectReply("Ash"));
    Answer(LookupAnswer("Ash", kLookupOnline));
    EXPECT_EQ(TextOf(St().pStatus), "Online now") << "place 0 is none";
}

TEST_F(CharacterLookup, TheFormButtonOfTheShownStageSendsNothing) {
    Show(InspectReply("Ash", 3));
    Answer(LookupAnswer("Ash", kLookupForms));
    ASSERT_TRUE(Visible(St().apForms[0]));
    EXPECT_EQ(St().apForms[0]->m_bSelected, 1);
    EXPECT_EQ(St().apForms[1]->m_bSelected, 0);
    // Button 63122 stands for stage 3, which is on screen, so asking again would be pointless and
    // nothing leaves. Button 63123 stands for stage 4 and sends a 32-byte lookup with the stage at
    // offset 12 and the name at 16.
    m_pField->OnCharacterLookupControl(63122);
    EXPECT_TRUE(SentOf(37162).empty());
    m_pField->OnCharacterLookupControl(63123);
    auto v = SentOf(37162);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].size(), 32u);
    EXPECT_EQ(int32_t(GetMsgU32(v[0].data(), 12)), 4);
    EXPECT_EQ(Field(v[0], 16, 16), "Ash");
}

TEST_F(CharacterLookup, FormButtonsNeedBothFlagsAndAnAscendantStage) {
    // The first two pairs have a fitting stage but only one of the two flag bits; the last has
    // both bits but stage 2, one below the first with a form button.
    for (auto [nStage, dwFlags] : {std::pair{3, 0x02u}, std::pair{3, 0x04u}, std::pair{2, 0x06u}}) {
        Show(InspectReply("Ash", nStage));
        Answer(LookupAnswer("Ash", dwFlags));
        EXPECT_FALSE(Visible(St().apForms[0])) << nStage << " " << dwFlags;
        // With the form buttons hidden the date moves to x = 14 of the design width, which is
        // scaled here to the render width as the window does.
        EXPECT_FLOAT_EQ(St().pDate->m_fX, 14.0f * GetRenderWidth() / g_fDesignWidth);
    }
}

TEST_F(CharacterLookup, LookingUpOneselfDisablesWhisperAndAddFriend) {
    Show(InspectReply("Me"));
    EXPECT_EQ(St().pWhisper->m_bEnabled, 0);
    EXPECT_EQ(St().pAddFriend->m_bEnabled, 0);
    // Showing another character in the same window must enable both buttons again; a state left
    // over from one's own record would block them.
    Show(InspectReply("Ash"));
    EXPECT_EQ(St().pWhisper->m_bEnabled, 1);
    m_pField->OnCharacterLookupControl(63124);
    EXPECT_STREQ(m_pChat->m_szInput, "/Ash ");
}

TEST_F(CharacterLookup, AMountItemThatIsNoMountShowsItsNameWithEmptyRows) {
    std::strcpy(GetItemDef(1500).m_szName, "Hobby Horse");
    // Slot 14 is the mount's. Code 1500 has an item name but no mount data, so the name is still
    // shown and the three rows of details stay blank, not filled from some other mount.
    Show(InspectReply("Ash", 1, 9, {{14, 1500}}));
    EXPECT_EQ(TextOf(St().pMountName), "Hobby Horse");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(TextOf(St().apMountLabels[i]), "") << i;
        EXPECT_EQ(TextOf(St().apMountValues[i]), "") << i;
    }
}

TEST_F(CharacterLookup, DataTextsThatDoNotFitTheirArgumentsFallBackToTheDefault) {
    // Both replacements ask for arguments of another type than the window passes: the set text
    // gets two numbers and the date text a formatted string. Using them would read the wrong
    // argument types, so the defaults are used.
    SetText(3314, "%s of %s");
    SetText(3287, "Stand %d");
    Show(InspectReply("Ash"));
    Message m = LookupAnswer("Ash", kLookupHasSet);
    m.I32(48, 86400 * 400);
    Answer(m);
    EXPECT_EQ(Equipment(2), "3 / 5 pieces");
    EXPECT_EQ(TextOf(St().pDate).rfind("Data: ", 0), 0u) << TextOf(St().pDate);
    // Only the length is compared, since the digits of day and hour depend on the time zone of the
    // machine.
    EXPECT_EQ(TextOf(St().pDate).size(), std::string("Data: 01/01 00:00").size());
}

TEST_F(CharacterLookup, TheNamePromptSendsAPlainLookupCutToFifteen) {
    SetCharacterLookupRanking(2, 5);
    m_pField->PromptCharacterLookup();
    ASSERT_EQ(m_pField->m_nPendingInputCode, kLookupInputCode);
    EXPECT_EQ(TextOf(m_pPrompt), "Character name to look up");
    EXPECT_EQ(m_pEdit->m_nMaxLength, 15);
    EXPECT_TRUE(Visible(Find(65885)));
    // The edit box limits typing to 15, but this call hands over 17 letters directly, so the
    // handler has to cut the name itself. It also clears the ranking set above, which belonged to
    // another lookup.
    EXPECT_TRUE(m_pField->OnCharacterLookupTextInput("ABCDEFGHIJKLMNOPQ"));
    EXPECT_FALSE(Visible(Find(65885)));
    EXPECT_EQ(St().rankingKind, -1);
    auto v = SentOf(37162);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(int32_t(GetMsgU32(v[0].data(), 12)), 0);
    EXPECT_EQ(Field(v[0], 16, 16), "ABCDEFGHIJKLMNO");
    // An accepted input ends the pending state, so the code is set by hand for the next try. An
    // empty name is then taken without sending, and the last call is refused because nothing is
    // pending any more.
    m_pField->m_nPendingInputCode = kLookupInputCode;
    EXPECT_TRUE(m_pField->OnCharacterLookupTextInput(""));
    EXPECT_TRUE(SentOf(37162).empty());
    EXPECT_FALSE(m_pField->OnCharacterLookupTextInput("Ash")) << "no lookup input pending";
}

TEST_F(CharacterLookup, CloseKeepsTheRecordAndTheKeyOpensThePromptAgain) {
    Show(InspectReply("Ash"));
    EXPECT_TRUE(m_pField->OnCharacterLookupKey('f', 0));
    EXPECT_FALSE(m_pField->IsCharacterLookupWindowOpen());
    // Closing only hides the window and keeps the record. The key still opens the prompt instead
    // of showing that record again, and works in both cases of the letter.
    EXPECT_TRUE(St().hasRecord);
    EXPECT_TRUE(m_pField->OnCharacterLookupKey('F', 0));
    EXPECT_EQ(m_pField->m_nPendingInputCode, kLookupInputCode);
}

TEST_F(CharacterLookup, WithoutAWindowNothingIsShownAndEveryControlIsTaken) {
    // A fresh state has no controls, as before the window is built. Showing must then fail
    // cleanly, also for a null message, while control ids and answers are still reported as taken.
    g_CharacterLookupWindowState = CharacterLookupWindowState{};
    EXPECT_FALSE(ShowCharacterLookup(*m_pField, InspectReply("Ash").Data()));
    EXPECT_FALSE(ShowCharacterLookup(*m_pField, nullptr));
    EXPECT_EQ(m_pField->OnCharacterLookupControl(63122), 1);
    EXPECT_EQ(m_pField->OnCharacterLookupControl(63140), 1);
    EXPECT_FALSE(m_pField->IsCharacterLookupWindowOpen());
    Answer(LookupAnswer("Ash", 1));
}

// Adds a selected target to the lookup fixture. The field keeps a plain pointer to a human the
// fixture owns, so TearDown clears that pointer before freeing the human and only then lets the
// base tear down.
class Inspect : public CharacterLookup {
protected:
    KXHuman& Target(int32_t nId) {
        m_pHuman = std::make_unique<KXHuman>();
        m_pHuman->m_nValue = nId;
        m_pField->m_pSelectedTarget = m_pHuman.get();
        return *m_pHuman;
    }
    void TearDown() override {
        m_pField->m_pSelectedTarget = nullptr;
        m_pHuman.reset();
        CharacterLookup::TearDown();
    }
    SPanel* Menu() {
        auto* p = new SPanel(-2, 0, 0, 10, 10, 0xFF000000, 4);
        p->SetControlId(640);
        m_pField->m_pControlContainer->AddControl(p);
        return p;
    }
    std::unique_ptr<KXHuman> m_pHuman;
};

TEST_F(Inspect, OnlyPlayersAreAskedForAndTheMenuAlwaysCloses) {
    SPanel* pMenu = Menu();
    for (int32_t nId : {0, 1000, 4000, -3}) {
        // Shown again on each pass because the handler hides it; without this the check below
        // would hold from the second id on whatever the handler did.
        pMenu->SetVisible(1);
        Target(nId);
        m_pField->OnInspectControl(916);
        EXPECT_FALSE(Visible(pMenu)) << nId;
        EXPECT_TRUE(SentOf(MSG_InspectPlayer).empty()) << nId;
    }
    m_pField->m_pSelectedTarget = nullptr;
    m_pField->OnInspectControl(916);
    EXPECT_TRUE(SentOf(MSG_InspectPlayer).empty());
    Target(999);
    m_pField->OnInspectControl(917);
    EXPECT_TRUE(SentOf(MSG_InspectPlayer).empty()) << "another control";
}

TEST_F(Inspect, TwoClicksSendTwoRequestsAndClearTheRankingPlace) {
    Target(12);
    SetCharacterLookupRanking(1, 3);
    m_pField->OnInspectControl(916);
    // Nothing holds back a second click: both requests leave, with the player's own id at offset 6
    // and the target's id at 12. Asking this way also drops the ranking place, so the later reply
    // shows an empty status.
    m_pField->OnInspectControl(916);
    auto v = SentOf(MSG_InspectPlayer);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].size(), kInspectRequestSize);
    EXPECT_EQ(GetMsgU16(v[0].data(), 6), kOwnId);
    EXPECT_EQ(int32_t(GetMsgU32(v[1].data(), 12)), 12);
    m_pField->OnReceiveInspect(InspectReply("Ash").Data());
    EXPECT_EQ(TextOf(St().pStatus), "") << "no ranking place after an inspect";
}

TEST_F(Inspect, AShortReplyIsNotShownButStillGoesOnToTheFallback) {
    Message m = InspectReply("Ash", 1, 50, {}, 239);
    // The name is written into the short reply too, so its size of 239 bytes is the only reason
    // left to refuse it. The return value 0 lets the message go on to later handlers, and the
    // whole reply returns 0 as well although it is shown.
    m.Text(12, "Ash");
    EXPECT_EQ(m_pField->OnPacketEvent(0, m.Data()), 0);
    EXPECT_FALSE(m_pField->IsCharacterLookupWindowOpen());
    EXPECT_NE(Log().find("Short inspect reply: 239 bytes"), std::string::npos) << Log();
    Message whole = InspectReply("Ash");
    EXPECT_EQ(m_pField->OnPacketEvent(0, whole.Data()), 0) << "1159 is never taken";
    EXPECT_TRUE(m_pField->IsCharacterLookupWindowOpen());
}

TEST_F(Inspect, ALongerReplyShowsItsFirstBytes) {
    Message m = InspectReply("Ash", 2, 70, {}, 300);
    // Name, stage and level are written at 12, 28 and 32, the places they have in a reply of
    // normal size, so the extra bytes at the end must not shift or reject anything.
    m.Text(12, "Ash").I32(28, 2).I32(32, 70);
    m_pField->OnReceiveInspect(m.Data());
    EXPECT_EQ(TextOf(St().pLevel), "Lv.70  Hero");
}

} // namespace
