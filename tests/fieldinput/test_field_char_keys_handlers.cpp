// The chain's handlers of their own: chat sizes, skill-bar digits and shifted digits, the daily and party
// requests byte for byte, zoom, the chat line's Enter with its mode prefixes, the hunt step and help keys.
#include <gtest/gtest.h>

#include <cstring>

#include "char_keys_fixture.h"
#include "core/camera.h"
#include "core/game_send.h"
#include "core/startup_globals.h"
#include "field/field_window_helpers.h"
#include "fieldinput/party_list_request.h"
#include "rules/item_defs.h"
#include "rules/skill_rules.h"
#include "rules/string_table.h"
#include "scenes/sky_state.h"
#include "ui/grid_hooks.h"
#include "ui/s_button.h"
#include "ui/s_editable_text.h"
#include "ui/s_list_box.h"
#include "ui/s_scroll_bar.h"
#include "ui/s_text.h"
#include "world/kx_font2.h"

namespace {

using charkeystest::CharKeysTest;
using charkeystest::U16;
using charkeystest::U32;

// --- chat sizes ---

class ChatSizeKey : public CharKeysTest {
protected:
    // The handler finds these controls by id, so the ids carry the test. The chat bar stands at y
    // 700 because the list's and the background's expected tops are measured upwards from it.
    void SetUp() override {
        CharKeysTest::SetUp();
        m_pList = new SListBox(-1, 50, 5, 4.0f, 300.0f, 300.0f, 60.0f, 0, 4, 1, 2, 0);
        m_pList->m_nControlId = 65667;
        m_pField->m_pControlContainer->AddControl(m_pList);
        m_pBackground = Window(65943, 1);
        m_pBar = Window(65672, 1);
        m_pBar->SetPosition(0.0f, 700.0f);
    }
    SListBox* m_pList = nullptr;
    SControl* m_pBackground = nullptr;
    SControl* m_pBar = nullptr;
};

// The field keeps the size step between presses, so this is one walk and not four separate cases.
// It starts at step 0: the first press gives step 1 and the fourth wraps from 3 back to 0. For
// step 2 the height is (280 + 60) x 1.25 = 425, which puts the tops at 700 - 425 - 4 = 271.
TEST_F(ChatSizeKey, FourPressesWalkTheSizesHideAtTheThirdAndReturnToTheFirst) {
    // Every height in the table below has this scale worked in, so a different scale stops the
    // test here instead of failing each row.
    ASSERT_FLOAT_EQ(g_fRenderScaleY, 1.25f); // 960 over the 768 design rows
    struct Step {
        int32_t nStep;
        float fHeight; // (step x 140 + 60) x 1.25
        int32_t nRows;
        bool bShown;
    };
    // The entries must stay in press order. The visible rows follow 10 x step + 5, so step 3 still
    // gets its 35 rows and its full height of 600 although it is the hidden one.
    const Step aSteps[] = {{1, 250.0f, 15, true}, {2, 425.0f, 25, true}, {3, 600.0f, 35, false}, {0, 75.0f, 5, true}};
    for (const Step& s : aSteps) {
        EXPECT_EQ(Type('='), 1);
        EXPECT_EQ(Taker(), "OnChatSizeKey");
        EXPECT_EQ(m_pField->m_nChatSizeStep, s.nStep);
        EXPECT_FLOAT_EQ(m_pList->m_fHeight, s.fHeight) << s.nStep;
        EXPECT_FLOAT_EQ(m_pList->m_pScrollBar->m_fHeight, s.fHeight) << s.nStep;
        // The scroll bar grows with the list, but its range stays at 1000 at each step, whatever
        // the number of visible rows.
        EXPECT_EQ(m_pList->m_pScrollBar->GetMaximum(), 1000);
        EXPECT_EQ(m_pList->m_nVisibleRows, s.nRows);
        // Their tops lie H + 4 above the chat bar's.
        EXPECT_FLOAT_EQ(m_pList->m_fY, 700.0f - s.fHeight - 4.0f) << s.nStep;
        EXPECT_FLOAT_EQ(m_pBackground->m_fY, 700.0f - s.fHeight - 4.0f) << s.nStep;
        EXPECT_EQ(m_pList->IsVisible() != 0, s.bShown) << s.nStep;
        EXPECT_EQ(m_pBackground->IsVisible() != 0, s.bShown) << s.nStep;
    }
}

// Calling the handler directly shows its own answer, where Type would give that of the whole
// chain. It has to return 0 for '-', because that character belongs to the hunt step further on in
// these tests.
TEST_F(ChatSizeKey, PlusStepsTooAndOtherCharactersAreNotItsOwn) {
    EXPECT_EQ(m_pField->OnChatSizeKey('+'), 1);
    EXPECT_EQ(m_pField->m_nChatSizeStep, 1);
    EXPECT_EQ(m_pField->OnChatSizeKey('-'), 0);
    EXPECT_EQ(m_pField->m_nChatSizeStep, 1);
}

// The plain fixture adds no chat list, background or bar, so the handler must get past their
// absence and still count the step.
TEST_F(CharKeysTest, ChatSizeWithoutItsControlsStillSteps) {
    EXPECT_EQ(m_pField->OnChatSizeKey('='), 1);
    EXPECT_EQ(m_pField->m_nChatSizeStep, 1);
}

// --- skill-bar digits ---

class SkillBarKey : public CharKeysTest {
protected:
    // Builds two rows of ten cells with the second one hidden, so a digit means slots 0 to 9 until
    // a test shows that row. The value label and both grids are looked up by id.
    void SetUp() override {
        CharKeysTest::SetUp();
        m_pRow1 = FieldGrid(65644, 5, 1, 10);
        m_pRow2 = FieldGrid(65645, 5, 1, 10);
        m_pRow2->SetVisible(0);
        auto* pText = new SText(-1, "", 0xffffffff, 0.0f, 0.0f, 60.0f, 16.0f, 0, 0, 0, 0);
        pText->m_nControlId = 65735;
        m_pField->m_pControlContainer->AddControl(pText);
        m_pValue = pText;
        // 255 marks an empty bar byte. Filling the whole bar with it means that only the byte a
        // test sets can stand for a skill.
        for (uint8_t& b : m_pManager->m_abySkillBar) {
            b = 255;
        }
        // Each cell of both rows needs an item, because the slot mark is read from the picture of
        // the cell's item.
        for (int i = 0; i < 10; ++i) {
            ItemSlot s{};
            s.m_nItemCode = int16_t(5000 + i);
            ASSERT_EQ(m_pRow1->AddItem(&s, i, 0), 1);
            ASSERT_EQ(m_pRow2->AddItem(&s, i, 0), 1);
        }
    }
    // Reads the picture number of a cell's item: 200 for the chosen slot, 199 for the others. It
    // dereferences the picked item unchecked, so it may only be used on filled cells.
    int32_t Picture(SGridControl* pGrid, int nColumn) { return pGrid->PickItemAt(nColumn, 0)->m_Sprite.m_nPicture; }
    std::string Value() { return m_pValue->GetText(); }
    SGridControl* m_pRow1 = nullptr;
    SGridControl* m_pRow2 = nullptr;
    SText* m_pValue = nullptr;
};

// Slots follow the order of the keys on the keyboard, so '0' comes after '9' and means slot 9, not
// slot 0. The shifted characters are those of the US layout: '!' shares the key of '1' and gives
// slot 0, ')' shares that of '0' and gives slot 9.
TEST_F(SkillBarKey, DigitsAndShiftedDigitsChooseTheirSlot) {
    struct Case {
        int32_t nChar;
        int32_t nSlot;
    };
    const Case aCases[] = {{'1', 0}, {'9', 8}, {'0', 9}, {'!', 0}, {'@', 1}, {'#', 2}, {'$', 3},
                           {'%', 4}, {'^', 5}, {'&', 6}, {'*', 7}, {'(', 8}, {')', 9}};
    for (const Case& c : aCases) {
        EXPECT_TRUE(m_pField->OnSkillBarKey(c.nChar, 0)) << char(c.nChar);
        EXPECT_EQ(m_pManager->m_bySkillBarSlot, c.nSlot) << char(c.nChar);
    }
    // Characters that are no digit key must be refused, or the handlers meant for them would not
    // get their turn.
    EXPECT_FALSE(m_pField->OnSkillBarKey('a', 0));
    EXPECT_FALSE(m_pField->OnSkillBarKey('-', 0));
}

// With the second row visible the slot is 10 + 5 = 15, but the marked column stays 5, now in the
// second row's own grid. The loops also check the nine other cells, so a mark left on a neighbour
// would show.
TEST_F(SkillBarKey, CaretIsSlot5OrSlot15WithTheSecondRowShownAndMarksThatCell) {
    EXPECT_EQ(Type('^'), 1);
    EXPECT_EQ(Taker(), "OnSkillBarKey") << "the skill window is closed, so the assignment leaves it";
    EXPECT_EQ(m_pManager->m_bySkillBarSlot, 5);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Picture(m_pRow1, i), i == 5 ? 200 : 199) << i;
    }
    m_pRow2->SetVisible(1);
    EXPECT_EQ(Type('^'), 1);
    EXPECT_EQ(m_pManager->m_bySkillBarSlot, 15);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Picture(m_pRow2, i), i == 5 ? 200 : 199) << i;
    }
}

TEST_F(SkillBarKey, TheDigitAfterAKeypadEmoteIsSwallowedOnce) {
    // Slot 7 is one that '1' would change, since '1' means slot 0. That the slot stays at 7
    // therefore shows that the digit was swallowed.
    m_pManager->m_bySkillBarSlot = 7;
    m_pField->m_bSkipNextDigit = 1;
    EXPECT_EQ(Type('1'), 1);
    EXPECT_EQ(Taker(), "OnSkillBarKey");
    EXPECT_EQ(m_pManager->m_bySkillBarSlot, 7);
    // The first digit clears the flag, which is why the same key chooses slot 0 again on the next
    // press.
    EXPECT_EQ(m_pField->m_bSkipNextDigit, 0);
    EXPECT_EQ(Type('1'), 1);
    EXPECT_EQ(m_pManager->m_bySkillBarSlot, 0);
}

// With no hit points left the key still counts as taken, only by another handler, so Type returns
// 1 all the same. The unchanged slot 7 is what shows that nothing was chosen.
TEST_F(SkillBarKey, DigitsOfTheDeadChooseNothing) {
    m_pManager->m_OwnCharacter.m_nHp = 0;
    m_pManager->m_bySkillBarSlot = 7;
    EXPECT_EQ(Type('1'), 1);
    EXPECT_EQ(Taker(), "OnHudLockKey");
    EXPECT_EQ(m_pManager->m_bySkillBarSlot, 7);
}

// Bytes that stand for no skill of the table show "0": the empty byte 255, the first byte past the table
// (248) and a byte whose +95 decode passes 247 (153 -> 248).
TEST_F(SkillBarKey, ABarByteOutsideTheSkillTableShowsZero) {
    // The last byte that decodes into the table is 152, since 152 + 95 = 247. For 200 the sum is
    // 295, well past the end.
    for (uint8_t by : {uint8_t(248), uint8_t(255), uint8_t(153), uint8_t(200)}) {
        // The label gets a different text before each byte, so that the "0" must have been written
        // in this pass and not left by the one before.
        m_pValue->SetText("x", 0);
        m_pManager->m_abySkillBar[2] = by;
        EXPECT_TRUE(m_pField->OnSkillBarKey('3', 0));
        EXPECT_EQ(Value(), "0") << int(by);
    }
}

// The skill-bar grid's cell click comes through the grids' hook table to the same digit handler.
TEST_F(SkillBarKey, TheBarGridsClickChoosesTheSlotThroughItsHook) {
    // The hook table is global to the program, so it is copied before the installation and put
    // back at the end, or later tests would run with the field's hooks.
    const GridWindowHooks saved = g_GridWindowHooks;
    InstallFieldGridHooks();
    ASSERT_NE(g_GridWindowHooks.pfnOnSkillBarKey, nullptr);
    g_GridWindowHooks.pfnOnSkillBarKey('4', 0);
    EXPECT_EQ(m_pManager->m_bySkillBarSlot, 3);
    EXPECT_EQ(Picture(m_pRow1, 3), 200);
    g_GridWindowHooks = saved;
}

// A fixed-value skill (kind 11) shows its base value; a negative one its magnitude in the other colour.
TEST_F(SkillBarKey, TheValueShowsItsMagnitudeInTheColourOfItsSign) {
    // The skill table is shared by all tests, so the whole record is kept and restored, not just
    // the two fields changed here.
    const SkillDef saved = g_aSkillDefs[247];
    g_aSkillDefs[247].m_nKind = 11;
    m_pManager->m_abySkillBar[0] = 152; // 152 + 95: skill 247, the last of the table
    // The sign shows only in the colour: 52 gives "52" and -37 gives "37". The expected colour
    // passes through DimLabelColor as well, so the check holds at whatever brightness is set.
    for (int32_t nBase : {52, -37}) {
        g_aSkillDefs[247].m_nBaseValue = nBase;
        EXPECT_TRUE(m_pField->OnSkillBarKey('1', 0));
        EXPECT_EQ(Value(), std::to_string(nBase < 0 ? -nBase : nBase));
        EXPECT_EQ(m_pValue->m_aLineSprites[0].m_dwColor,
                  DimLabelColor(nBase < 0 ? 0xFFAAFFAAu : 0xFFBBBBFFu, g_nBrightness));
    }
    g_aSkillDefs[247] = saved;
}

// A kind-3 skill gains a fifth under sky value 2: the night, the state 3 taken as 2, and the open-sky
// rectangle x 3456..3967, z 2688..3199 with its bounds outside.
struct SkyCase {
    int32_t nSkyState;
    float fX;
    float fZ;
    const char* szValue;
};
class SkillBarSky : public SkillBarKey, public testing::WithParamInterface<SkyCase> {};

TEST_P(SkillBarSky, KindThreeGainsAFifthUnderSkyValueTwo) {
    const SkyCase& c = GetParam();
    // The expected texts are worked out for a weapon attack of zero, so that is made sure of
    // before anything is changed.
    ASSERT_EQ(ComputeWeaponAttack(), 0);
    const SkillDef saved = g_aSkillDefs[247];
    const int32_t nSavedSky = g_nSkyState;
    g_aSkillDefs[247].m_nKind = 3;
    g_aSkillDefs[247].m_nBaseValue = 100; // (100 [x 1.2]) x 5 / 4 for a record of zeros
    g_nSkyState = c.nSkyState;
    m_Human.m_fX = c.fX;
    m_Human.m_fZ = c.fZ;
    m_pManager->m_abySkillBar[0] = 152;
    // Without the bonus the value is 100 x 5 / 4 = 125. With it the base first becomes 120, and
    // 120 x 5 / 4 = 150.
    EXPECT_TRUE(m_pField->OnSkillBarKey('1', 0));
    EXPECT_EQ(Value(), c.szValue);
    g_nSkyState = nSavedSky;
    g_aSkillDefs[247] = saved;
}

// The first four cases stand at (100, 100), outside the rectangle, so only the sky state decides.
// The others keep state 0 and vary the position: half a unit inside the far corner still gains the
// fifth, while x 3456 or 3967 and z 2688 or 3199 do not, so the comparisons must stay strict.
INSTANTIATE_TEST_SUITE_P(States, SkillBarSky,
                         testing::Values(SkyCase{0, 100.0f, 100.0f, "125"}, SkyCase{1, 100.0f, 100.0f, "125"},
                                         SkyCase{2, 100.0f, 100.0f, "150"}, SkyCase{3, 100.0f, 100.0f, "150"},
                                         SkyCase{0, 3457.0f, 2689.0f, "150"}, SkyCase{0, 3966.5f, 3198.5f, "150"},
                                         SkyCase{0, 3456.0f, 3000.0f, "125"}, SkyCase{0, 3967.0f, 3000.0f, "125"},
                                         SkyCase{0, 3600.0f, 2688.0f, "125"}, SkyCase{0, 3600.0f, 3199.0f, "125"}));

// --- shifted digits over the skill window ---

TEST_F(SkillBarKey, AShiftedDigitPutsTheHoveredSkillIntoItsSlot) {
    SControl* pSkillWindow = Window(65567, 1);
    SGridControl* pClassGrid = FieldGrid(65574 + 3, 6, 1, 1);
    pClassGrid->SetPosition(200.0f, 100.0f);
    ItemDef& rDef = DefineItem(5123, 0);
    rDef.m_nTextureNumber = 42;
    ItemSlot s{};
    s.m_nItemCode = 5123;
    ASSERT_EQ(pClassGrid->AddItem(&s, 0, 0), 1);
    // Two units in from the grid's corner puts the cursor over the cell at column 0, row 0, where
    // the skill item was added.
    m_Cursor.m_fX = pClassGrid->m_fX + 2.0f;
    m_Cursor.m_fY = pClassGrid->m_fY + 2.0f;
    EXPECT_EQ(Type('#'), 1);
    EXPECT_EQ(Taker(), "OnSkillAssignKey");
    // The bar byte takes the item's texture number, 42, and not its item code 5123, which would
    // not fit in a byte.
    EXPECT_EQ(m_pManager->m_abySkillBar[2], 42);
    // The second row shown, the same key fills slot 12.
    m_pRow2->SetVisible(1);
    EXPECT_EQ(Type('#'), 1);
    EXPECT_EQ(m_pManager->m_abySkillBar[12], 42);
    // Away from every grid the key is still the window's, and nothing changes.
    m_Cursor.m_fX = 5000.0f;
    // '%' means slot 4, and with the second row still shown 10 + 4 = 14. That byte was never
    // assigned, so it must still hold the empty value 255.
    EXPECT_EQ(Type('%'), 1);
    EXPECT_EQ(Taker(), "OnSkillAssignKey");
    EXPECT_EQ(m_pManager->m_abySkillBar[14], 255);
    // Without the skill window the shifted digit chooses a slot instead.
    pSkillWindow->SetVisible(0);
    EXPECT_EQ(Type('%'), 1);
    EXPECT_EQ(Taker(), "OnSkillBarKey");
}

// --- requests ---

TEST_F(CharKeysTest, DailySendsTheDailyWordAndFlipsItsWindow) {
    SControl* pDaily = Window(15715, 0);
    EXPECT_EQ(Type('d'), 1);
    EXPECT_EQ(Taker(), "OnDailyKey");
    const auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].size(), 288u);
    EXPECT_EQ(U16(v[0], 0), 288);
    EXPECT_EQ(U16(v[0], 4), 820);
    EXPECT_EQ(U16(v[0], 6), 0x0102);
    // Six bytes are compared so that the terminator after the five letters counts too.
    EXPECT_EQ(std::memcmp(v[0].data() + 12, "daily", 6), 0);
    // The word ends at 12 + 5 = 17. From there to byte 287 the message must be zero, so no
    // leftover memory goes out with it.
    for (size_t i = 17; i < v[0].size(); ++i) {
        ASSERT_EQ(v[0][i], 0) << i;
    }
    EXPECT_NE(pDaily->IsVisible(), 0);
    // The second press closes the window, yet it sends the request again. Sent hands back only
    // what has gone out since its last call, so the count of 1 below belongs to this press alone.
    EXPECT_EQ(Type('D'), 1);
    EXPECT_EQ(pDaily->IsVisible(), 0);
    EXPECT_EQ(Sent().size(), 1u) << "sent again without the window as well";
}

TEST_F(CharKeysTest, PartyWithTheListShownAsksForPageOneAtOnceAndEmptiesTheList) {
    SControl* pList = Window(19930, 1);
    // The handler asks for a page only for a list window the field knows of, so the pointer is set
    // by hand here.
    m_pField->m_pPartyListWindow = pList;
    SControl* pParty = Window(475136, 0);
    auto* pLeaders = new SListBox(-1, 10, 5, 0, 0, 100, 100, 0, 4, 1, 0, 0);
    pLeaders->m_nControlId = 19931;
    m_pField->m_pControlContainer->AddControl(pLeaders);
    pLeaders->AddItem(new SListBoxItem("leader", 0xffffffff, 0, 0, 100, 16, 0, 0, 1, 0));
    // A count and a row from an earlier answer are planted first, so that the zeros checked below
    // show the old page was dropped at the request, before any new answer arrives.
    g_ListaGrupoReply.m_nCount = 3;
    // Zeroed beforehand, this stays 0 only if the request goes round the sender that records the
    // last type.
    g_nLastSentType = 0;
    EXPECT_EQ(Type('p'), 1);
    EXPECT_EQ(Taker(), "OnPartyKey");
    const auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].size(), 16u);
    EXPECT_EQ(U16(v[0], 0), 16);
    EXPECT_EQ(U16(v[0], 4), 52657);
    EXPECT_EQ(U16(v[0], 6), 0x0155) << "the own character's object id";
    // The page number is a 32-bit value right after the 12 header bytes, which makes up the 16
    // bytes of the message.
    EXPECT_EQ(U32(v[0], 12), 1u);
    EXPECT_EQ(g_nLastSentType, 0) << "straight to the socket, past the game messages' sender";
    EXPECT_EQ(g_ListaGrupoReply.m_nCount, 0);
    EXPECT_EQ(pLeaders->GetItemCount(), 0);
    EXPECT_NE(pParty->IsVisible(), 0);
    m_pField->m_pPartyListWindow = nullptr;
}

// --- zoom ---

TEST_F(CharKeysTest, ZoomWidensTo24AndResetsTo18TellingSo) {
    auto* pSystem = new SListBox(-1, 20, 5, 0, 0, 300, 100, 0, 4, 1, 0, 0);
    pSystem->m_nControlId = 65944;
    m_pField->m_pControlContainer->AddControl(pSystem);
    ASSERT_NE(m_pManager->GetCamera(), nullptr);
    KXCamera& camera = *m_pManager->GetCamera();
    // The camera and the kept global start from the same 18, so the first press is the widening
    // one and the camera has to move out with its limit.
    camera.m_fMaxDistance = 18.0f;
    camera.m_fDistance = 18.0f;
    camera.m_fZoomDistance = 18.0f;
    const float fSaved = g_fCameraDistance;
    g_fCameraDistance = 18.0f;

    EXPECT_EQ(Type('u'), 1);
    EXPECT_EQ(g_fCameraDistance, 24.0f);
    EXPECT_EQ(camera.m_fMaxDistance, 24.0f);
    EXPECT_EQ(camera.m_fDistance, 24.0f);
    EXPECT_EQ(camera.m_fZoomDistance, 24.0f);
    ASSERT_EQ(pSystem->GetItemCount(), 1);
    EXPECT_STREQ(pSystem->GetItem(0)->GetText(), "Zoom ampliado");

    EXPECT_EQ(Type('U'), 1);
    EXPECT_EQ(g_fCameraDistance, 18.0f);
    EXPECT_EQ(camera.m_fMaxDistance, 18.0f);
    EXPECT_EQ(camera.m_fDistance, 18.0f) << "a camera farther than the new distance comes in";
    ASSERT_EQ(pSystem->GetItemCount(), 2);
    EXPECT_STREQ(pSystem->GetItem(1)->GetText(), "Zoom redefinido");

    // Any other kept distance resets too; a nearer camera keeps its own distance.
    g_fCameraDistance = 20.0f;
    camera.m_fDistance = 10.0f;
    camera.m_fZoomDistance = 10.0f;
    EXPECT_EQ(Type('u'), 1);
    EXPECT_EQ(g_fCameraDistance, 18.0f);
    EXPECT_EQ(camera.m_fMaxDistance, 18.0f);
    EXPECT_EQ(camera.m_fDistance, 10.0f);
    EXPECT_EQ(camera.m_fZoomDistance, 10.0f);

    // The kept distance is a global that outlives the fixture, so it is returned to what the test
    // found.
    g_fCameraDistance = fSaved;
}

// --- Enter on the chat line ---

struct PrefixCase {
    int32_t nButtonId;
    const char* szPrefix;
};

class ChatEnterKey : public CharKeysTest, public testing::WithParamInterface<PrefixCase> {
protected:
    void SetUp() override {
        CharKeysTest::SetUp();
        m_pPanel = Window(65670, 0);
        m_pBar = Window(65672, 1);
        // The box starts with a text of its own, so an unmatched mode can be told from one that
        // sets an empty prefix.
        m_pEdit = new SEditableText(-1, "kept", 60, 0, 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 0, 0);
        m_pEdit->m_nControlId = 65671;
        m_pField->m_pControlContainer->AddControl(m_pEdit);
        m_pIndicator = Button(90114);
        const char* aszCaptions[] = {"All", "Whisper", "Party", "Guild", "Trade", "Kingdom", "Camp", "Channel"};
        // The eight mode buttons have consecutive ids, 90129 to 90136, and the captions are listed
        // in that order. The whisper mode is 90130 and the channel mode 90136.
        for (int i = 0; i < 8; ++i) {
            Button(90129 + i)->SetText(aszCaptions[i]);
        }
        std::strcpy(m_pField->m_szWhisperTarget, "Amigo");
        SetStringTableEntry(389, "canal");
    }
    void TearDown() override {
        // The string table outlives the fixture, so entry 389 must not keep the channel word set
        // for these tests.
        SetStringTableEntry(389, "");
        CharKeysTest::TearDown();
    }
    SControl* m_pPanel = nullptr;
    SControl* m_pBar = nullptr;
    SEditableText* m_pEdit = nullptr;
    SButton* m_pIndicator = nullptr;
};

TEST_P(ChatEnterKey, OpensTheInputWithTheModesPrefixAndClosesIt) {
    const PrefixCase& c = GetParam();
    // The mode is recognised by its caption: the indicator gets the very text of the button in
    // question, or "none", which no button bears.
    m_pIndicator->SetText(c.nButtonId != 0 ? static_cast<SButton*>(Find(c.nButtonId))->m_Sprite.m_szText : "none");
    EXPECT_EQ(Type('\r'), 1);
    EXPECT_EQ(Taker(), "OnChatEnterKey");
    EXPECT_NE(m_pPanel->IsVisible(), 0);
    EXPECT_EQ(m_pBar->IsVisible(), 0);
    EXPECT_EQ(m_pField->m_pControlContainer->m_pFocus, m_pEdit);
    EXPECT_STREQ(m_pEdit->GetText(), c.szPrefix);
    // With the focus in the box, Enter closes the input (the box itself is not asked here).
    EXPECT_TRUE(m_pField->OnChatEnterKey('\r', 0));
    EXPECT_EQ(m_pPanel->IsVisible(), 0);
    EXPECT_NE(m_pBar->IsVisible(), 0);
    EXPECT_EQ(m_pField->m_pControlContainer->m_pFocus, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Modes, ChatEnterKey,
                         testing::Values(PrefixCase{90129, ""}, PrefixCase{90131, "="}, PrefixCase{90132, "-"},
                                         PrefixCase{90133, "--"}, PrefixCase{90134, "@@"}, PrefixCase{90135, "@"},
                                         PrefixCase{90136, "/canal "}, PrefixCase{90130, "/Amigo "},
                                         PrefixCase{0, "kept"}));

// This test shares the fixture of the parameterised one but is not parameterised itself, so it
// must not call GetParam.
TEST_F(ChatEnterKey, AWhisperTargetThatFillsItsFieldStillMakesABoundedPrefix) {
    // The name fills the whole array and leaves no terminator. Building the prefix must therefore
    // stop at the array's size: a slash, 16 letters and a space, 18 characters in all.
    std::memset(m_pField->m_szWhisperTarget, 'n', sizeof(m_pField->m_szWhisperTarget));
    m_pIndicator->SetText("Whisper");
    EXPECT_EQ(Type('\r'), 1);
    EXPECT_EQ(std::string(m_pEdit->GetText()), "/" + std::string(16, 'n') + " ");
    std::memset(m_pField->m_szWhisperTarget, 0, sizeof(m_pField->m_szWhisperTarget));
}

// Without the edit box the handler has to decline, so that Enter stays free for the rest of the
// chain.
TEST_F(CharKeysTest, EnterWithoutTheChatInputIsNotTheChatLines) {
    EXPECT_FALSE(m_pField->OnChatEnterKey('\r', 0));
    EXPECT_EQ(Type('\r'), 1);
    EXPECT_EQ(Taker(), "OnHudLockKey");
}

// --- hunt step, help window ---

TEST_F(CharKeysTest, HuntStepLightsOneMoreLampAndWrapsAfterTenOnlyWhileHunting) {
    struct Case {
        uint8_t bHunting;
        int32_t nFrom;
        int32_t nTo;
    };
    // The lamp count runs from 1 to 10: 9 goes to 10, and both 10 and 0 go to 1. When the hunt is
    // off the count stays at 4, but the key is taken nonetheless.
    for (const Case& c : {Case{0, 4, 4}, Case{1, 4, 5}, Case{1, 9, 10}, Case{1, 10, 1}, Case{1, 0, 1}}) {
        m_pField->m_bAutoHunt = c.bHunting;
        m_pField->m_nStepLampCount = c.nFrom;
        // Even starting counts type '-' and odd ones '_', so both characters of the key are
        // exercised by one table.
        EXPECT_EQ(Type(c.nFrom % 2 == 0 ? '-' : '_'), 1);
        EXPECT_EQ(Taker(), "OnHuntStepKey");
        EXPECT_EQ(m_pField->m_nStepLampCount, c.nTo) << int(c.bHunting) << " " << c.nFrom;
    }
}

TEST_F(CharKeysTest, HelpKeyFlipsWindow864AndItsButton) {
    EXPECT_EQ(Type('h'), 1) << "taken without the window too";
    EXPECT_EQ(Taker(), "OnWindow864Key");
    // The window and the button are added only after the first press, so that press shows the
    // handler coping without them. From here on the button's pressed state must follow the
    // window's visibility.
    SControl* pHelp = Window(864, 0);
    SButton* pButton = Button(65795);
    EXPECT_EQ(Type('H'), 1);
    EXPECT_NE(pHelp->IsVisible(), 0);
    EXPECT_EQ(pButton->m_bPressed, 1);
    EXPECT_EQ(Type('h'), 1);
    EXPECT_EQ(pHelp->IsVisible(), 0);
    EXPECT_EQ(pButton->m_bPressed, 0);
}

// Only the taker is checked here, not what it does. A wrong name means that an earlier handler has
// claimed the character or that the chain's order has changed.
TEST_F(CharKeysTest, TheOtherWindowsKeysAreTakenByTheirHooks) {
    struct Case {
        int32_t nChar;
        const char* szTaker;
    };
    for (const Case& c : {Case{'b', "OnPlayerShopKey"}, Case{'L', "OnGuildKey"}, Case{'f', "OnCharacterLookupKey"},
                          Case{'j', "OnPartyListKey"}, Case{'A', "OnScrollMacroKey"}, Case{'k', "OnOption921Key"},
                          Case{'y', "OnAutoHuntKey"}, Case{'x', "OnOpenMenu65793Key"}, Case{'z', "OnZKey"},
                          Case{'"', "OnOpenMenu299Key"}}) {
        EXPECT_EQ(Type(c.nChar), 1) << char(c.nChar);
        EXPECT_EQ(Taker(), c.szTaker) << char(c.nChar);
    }
}

} // namespace
