// Clicks on the picked character: NPCs as one table of look code x kind x tile (shop, cargo, prompts,
// crafting windows, talk requests, nothing), the currency modes, the kind-14 and kind-15 rules, the
// request bytes of 635, 651, 654 and 922, the player shop of a shop sign, the click pacing, and the long
// press's one-cell step.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "field/cargo_keeper.h"
#include "field/field_request_state.h"
#include "field/field_window_helpers.h"
#include "field_hunt_fixture.h"
#include "fieldinput/field_skill_use.h"
#include "trade/player_shop_state.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace fieldtest {
namespace {

// The table expects an id of 1000 or more to be kept as the last clicked NPC and a smaller one not
// to be. So 1500 counts as an NPC, while the rows and tests that use 300 or 321 click a player.
constexpr int32_t kNpcId = 1500;
constexpr int32_t kCargo = 65686;
constexpr int32_t kShop = 65692;
constexpr int32_t kItemMix = 81921;
constexpr int32_t kEightSlot = 65857;
constexpr int32_t kThreeSlot = 6432;
constexpr int32_t kMission = 86017;
constexpr int32_t kWindow90631 = 90631;
constexpr int32_t kNameEntry = 65885;
// What the side windows send when they open.
constexpr uint16_t kSideWindowRequest = 2803;

// Where the own character stands: a tile and a cell inside it.
struct Place {
    // World position is tile * 128 + cell, one unit per cell. Tile 16 with cell 10 is therefore
    // cell 2058 of the world.
    int32_t nTileX;
    int32_t nTileZ;
    int32_t nCellX = 10;
    int32_t nCellZ = 10;
    // The constructor leaves no default Place, so a table row that forgets its place does not
    // compile.
    constexpr Place(int32_t x, int32_t z, int32_t cx = 10, int32_t cz = 10)
        : nTileX(x), nTileZ(z), nCellX(cx), nCellZ(cz) {}
};

// Each test gets one NPC beside the own character, hidden windows to be opened, and cleared click
// globals. A test sets the NPC's flags and looks, calls Click, then reads the effects through
// SentTypes, BoxCode and Shown.
class NpcClick : public HuntTest {
public:
    CharacterRecord& Record() { return m_pManager->m_OwnCharacter; }

protected:
    void SetUp() override {
        HuntTest::SetUp();
        // All windows start hidden, so Shown tells a window the click opened from one that was
        // already there. A window id added to the table's expectations has to be added here and in
        // the table test's loop as well.
        for (int32_t nId : {kCargo, kShop, kItemMix, kEightSlot, kThreeSlot, kMission, kWindow90631, kNameEntry}) {
            Add(new SPanel(-1, 0, 0, 10, 10, 0xFFFFFFFF, 0), nId)->SetVisible(0);
        }
        m_pShopGrid = Add(new SGridControl(-1, 8, 5, 0, 0, 160, 256, 0), kFieldNpcShopGridId);
        m_pGrid65607 = Add(new SGridControl(-1, 8, 5, 0, 0, 160, 256, 0), 65607);
        m_pTitle = Add(new SText(-1, "", 0xFFFFFFFF, 0, 0, 120, 16, 0, 0, 1, 0), 65888);
        // The shop table is a program-wide object, so its bytes are saved here and put back in
        // TearDown. Other suites then see the table they left, whatever listings a test wrote.
        std::memcpy(m_abySavedShops, reinterpret_cast<uint8_t*>(&GetPlayerShopTable()), sizeof(m_abySavedShops));
        GetPlayerShopTable() = PlayerShopTable{};
        g_bCombineNpcFlag = 0;
        g_nLastClickedNpcId = 0;
        g_nCargoKeeperId = 0;
        // The NPC stands one cell east of the own character. The table test moves both, and the
        // other tests keep this position unless they set one.
        m_pNpc = AddCharacter(kNpcId, kOwnX + 1, kOwnY);
    }
    void TearDown() override {
        // The globals are restored before the base TearDown, while the scene pointer can still be
        // used to clear the scene's own fields.
        std::memcpy(reinterpret_cast<uint8_t*>(&GetPlayerShopTable()), m_abySavedShops, sizeof(m_abySavedShops));
        g_bCombineNpcFlag = 0;
        g_nLastClickedNpcId = 0;
        g_nCargoKeeperId = 0;
        // The selected target points at a character of this test, so it must not stay set after
        // the test ends.
        m_pScene->m_pSelectedTarget = nullptr;
        m_pScene->m_nShopCurrencyMode = 0;
        m_pScene->m_nCurrentMerchantId = 0;
        m_pScene->m_nPendingInputCode = 0;
        HuntTest::TearDown();
    }
    // The id is set before the control joins the container, where FindControl later looks it up.
    // Returning the concrete type lets a caller keep a grid or text pointer without a cast.
    template <typename T> T* Add(T* p, int32_t nId) {
        p->SetControlId(nId);
        m_pScene->m_pControlContainer->AddControl(p);
        return p;
    }
    bool Shown(int32_t nId) {
        SControl* p = m_pScene->m_pControlContainer->FindControl(nId);
        // A control that was never added counts as not shown, so a misspelt id reads as hidden
        // instead of crashing.
        return p != nullptr && p->IsVisible() != 0;
    }
    void StandAt(const Place& p) {
        // The half puts the character in the middle of its cell, so rounding cannot move it into a
        // neighbour. Tile 16 with cell 10 gives 2058.5.
        m_pOwn->m_fX = float(p.nTileX * 128 + p.nCellX) + 0.5f;
        m_pOwn->m_fZ = float(p.nTileZ * 128 + p.nCellZ) + 0.5f;
    }
    int32_t Click(KXHuman* pCharacter, float fGroundX = 0.0f, float fGroundZ = 0.0f) {
        // The handler reads the character from the scene and not from an argument, so the target
        // has to be set first. A null character means a click on the ground, and only then do the
        // ground coordinates matter to these tests.
        m_pScene->m_pSelectedTarget = pCharacter;
        return m_pScene->OnPickedCharacterClick(0, 0, Vector3{fGroundX, 0.0f, fGroundZ}, Now());
    }
    std::vector<uint16_t> SentTypes() {
        std::vector<uint16_t> v;
        // Sent hands over the messages since its last call, so a second SentTypes lists only what
        // was sent in between. The order of the types is the order of sending.
        for (const std::vector<uint8_t>& m : Sent()) {
            v.push_back(GetMsgType(m.data()));
        }
        return v;
    }
    // The confirm box's request code while it shows, else -1.
    int32_t BoxCode() {
        SMessageBox* p = m_pScene->GetConfirmBox();
        // Visibility is tested first because a hidden box can still hold the code of its last
        // question.
        return p != nullptr && p->IsVisible() != 0 ? p->GetRequestCode() : -1;
    }

    KXHuman* m_pNpc = nullptr;
    SGridControl* m_pShopGrid = nullptr;
    SGridControl* m_pGrid65607 = nullptr;
    SText* m_pTitle = nullptr;
    // Raw bytes of the shop table as SetUp found it, written back unchanged by TearDown.
    uint8_t m_abySavedShops[kPlayerShopTableBytes] = {};
};

// The defaults describe a click that does nothing visible but still keeps the NPC's id. A row
// therefore names only the effects it expects, and the test checks that all the other effects
// stayed away.
struct NpcCase {
    const char* szName;
    // Only the low four bits are the kind. The row with 76, which is 0x4C, has kind 12 and further
    // bits set above it.
    uint8_t byFlags; // the kind in the low four bits
    int16_t nLook;
    Place place; // the own character's; the NPC stands one cell east of it
    // Expected message types in sending order. An empty list means that nothing may be sent.
    std::vector<uint16_t> vSent = {};
    int32_t nBox = -1;        // the confirm box's code, -1 not shown
    int32_t nOpened = 0;      // the window shown afterwards
    int32_t nRecipeLook = -1; // the recipe list asked, -1 none
    int32_t nRecipeX = -1;
    int32_t nRecipeZ = -1;
    int32_t bCombineFlag = 0;
    int32_t nId = kNpcId;
    // False only for the row on the first tiles, where the click ends before the id is stored.
    // Rows that do nothing further on still expect the id.
    bool bKeptId = true; // the click got as far as keeping the NPC's id
};

class NpcClickTable : public NpcClick, public ::testing::WithParamInterface<NpcCase> {};

// One click per row, followed by a check of every possible effect, so that an extra message, box
// or window fails as surely as a missing one.
TEST_P(NpcClickTable, TheLookKindAndTileDecideTheAction) {
    const NpcCase& c = GetParam();
    // The own character is moved first because the NPC's position is derived from it below.
    StandAt(c.place);
    // The id is overwritten per row, since some rows depend on it: 300 is no NPC, and 1033 does
    // nothing where 1500 opens the crafting window.
    m_pNpc->m_nValue = c.nId;
    m_pNpc->m_Score.m_byFlags = c.byFlags;
    m_pNpc->m_sFaceCode = c.nLook;
    m_pNpc->m_fX = m_pOwn->m_fX + 1.0f;
    m_pNpc->m_fZ = m_pOwn->m_fZ;
    // Keys no category has, so an untouched list shows as -1.
    m_pScene->m_ItemMix.m_nRecipeLookCode = m_pScene->m_ItemMix.m_nRecipeTileX = -1;
    m_pScene->m_ItemMix.m_nRecipeTileY = -1;
    // The result is 1 even for rows where nothing happens, so it says nothing about whether an
    // action was taken.
    EXPECT_EQ(Click(m_pNpc), 1);
    EXPECT_EQ(SentTypes(), c.vSent);
    EXPECT_EQ(BoxCode(), c.nBox);
    if (c.nBox != -1) {
        // The box carries the id of the clicked NPC as its argument, so that the answer can name
        // the NPC.
        EXPECT_EQ(m_pScene->GetConfirmBox()->m_nRequestArgument, c.nId);
    }
    // Every window is compared, not just the expected one. With nOpened at 0 no id matches, and
    // all eight must be hidden.
    for (int32_t nId : {kCargo, kShop, kItemMix, kEightSlot, kThreeSlot, kMission, kWindow90631, kNameEntry}) {
        EXPECT_EQ(Shown(nId), nId == c.nOpened) << nId;
    }
    EXPECT_EQ(m_pScene->m_ItemMix.m_nRecipeLookCode, c.nRecipeLook);
    EXPECT_EQ(m_pScene->m_ItemMix.m_nRecipeTileX, c.nRecipeX);
    EXPECT_EQ(m_pScene->m_ItemMix.m_nRecipeTileY, c.nRecipeZ);
    EXPECT_EQ(g_bCombineNpcFlag, c.bCombineFlag);
    // Both conditions must hold for the id to be kept. Id 300 fails the limit of 1000, and the row
    // on tile 5, 2 has bKeptId false, so both expect 0.
    EXPECT_EQ(g_nLastClickedNpcId, c.bKeptId && c.nId >= 1000 ? c.nId : 0);
    EXPECT_EQ(g_nCargoKeeperId, c.nOpened == kCargo ? c.nId : 0) << "the cargo window's item moves name its keeper";
}

// Tile 16, 16 has none of the special tile rules of the rows below, so a row placed here shows
// what look and kind do by themselves. Its first world cell is 2048, which is why some rows write
// a cell as 2150 - 2048.
constexpr Place kHome{16, 16};
// Looks 54, 66, 67, 68 and 73 ask for the recipe list of the tile stood on. Looks 55 and 56 ask
// for tile 19, 13 from anywhere: look 55 clicked on tile 3, 20 still expects the key 55, 19, 13.
// Neighbouring rows pin the limits of a rule, such as column 5 against column 11 on row 2, or cell
// 2150 against 2146 for look 51. One look can also change with the kind: look 73 crafts as kind 8
// and talks as kind 7.
const NpcCase kNpcCases[] = {
    {.szName = "AMerchant", .byFlags = 1, .nLook = 10, .place = kHome, .vSent = {635}},
    {.szName = "AKindThreeMerchantAsksTwice", .byFlags = 3, .nLook = 10, .place = kHome, .vSent = {635, 635}},
    {.szName = "TheCargoKeeper", .byFlags = 2, .nLook = 10, .place = kHome, .nOpened = kCargo},
    {.szName = "ACargoKeeperOfLook51IsNoKeeper", .byFlags = 2, .nLook = 51, .place = kHome},
    {.szName = "Look51InTheTileOfThe28thRow", .byFlags = 1, .nLook = 51, .place = {13, 28}},
    {.szName = "Look51InTheSecondTileOfThe28thRow", .byFlags = 6, .nLook = 51, .place = {14, 28}},
    {.szName = "Look51OnItsCells", .byFlags = 0, .nLook = 51, .place = {16, 16, 2150 - 2048, 2070 - 2048}, .nBox = 51},
    {.szName = "Look51BesideItsCells", .byFlags = 0, .nLook = 51, .place = {16, 16, 2146 - 2048, 2070 - 2048}},
    {.szName = "Look67OpensTheMissions",
     .byFlags = 0,
     .nLook = 67,
     .place = kHome,
     .vSent = {kSideWindowRequest},
     .nOpened = kMission},
    {.szName = "Look67OfTile13",
     .byFlags = 0,
     .nLook = 67,
     .place = {13, 13},
     .vSent = {kSideWindowRequest},
     .nOpened = kItemMix,
     .nRecipeLook = 67,
     .nRecipeX = 13,
     .nRecipeZ = 13},
    {.szName = "Look67OfTile28",
     .byFlags = 0,
     .nLook = 67,
     .place = {28, 24},
     .vSent = {kSideWindowRequest},
     .nOpened = kItemMix,
     .nRecipeLook = 67,
     .nRecipeX = 28,
     .nRecipeZ = 24},
    {.szName = "Look67Number1033OfTile28", .byFlags = 0, .nLook = 67, .place = {28, 24}, .nId = 1033},
    {.szName = "Look54OfTile19",
     .byFlags = 0,
     .nLook = 54,
     .place = {19, 13},
     .vSent = {kSideWindowRequest},
     .nOpened = kItemMix,
     .nRecipeLook = 54,
     .nRecipeX = 19,
     .nRecipeZ = 13},
    {.szName = "Look54OfTile25",
     .byFlags = 0,
     .nLook = 54,
     .place = {25, 13},
     .vSent = {kSideWindowRequest},
     .nOpened = kEightSlot,
     .bCombineFlag = 1},
    {.szName = "Look54Elsewhere", .byFlags = 0, .nLook = 54, .place = kHome},
    {.szName = "TheLook55CrafterAnywhere",
     .byFlags = 0,
     .nLook = 55,
     .place = {3, 20},
     .vSent = {kSideWindowRequest},
     .nOpened = kItemMix,
     .nRecipeLook = 55,
     .nRecipeX = 19,
     .nRecipeZ = 13},
    {.szName = "TheLook56CrafterAnywhere",
     .byFlags = 6,
     .nLook = 56,
     .place = kHome,
     .vSent = {kSideWindowRequest},
     .nOpened = kItemMix,
     .nRecipeLook = 56,
     .nRecipeX = 19,
     .nRecipeZ = 13},
    {.szName = "Look66OfTile25",
     .byFlags = 0,
     .nLook = 66,
     .place = {25, 13},
     .vSent = {kSideWindowRequest},
     .nOpened = kItemMix,
     .nRecipeLook = 66,
     .nRecipeX = 25,
     .nRecipeZ = 13},
    {.szName = "Look68OfTile19And15",
     .byFlags = 0,
     .nLook = 68,
     .place = {19, 15},
     .vSent = {kSideWindowRequest},
     .nOpened = kItemMix,
     .nRecipeLook = 68,
     .nRecipeX = 19,
     .nRecipeZ = 15,
     .bCombineFlag = 1},
    {.szName = "Look68ElsewhereCombinesThree",
     .byFlags = 0,
     .nLook = 68,
     .place = kHome,
     .vSent = {kSideWindowRequest},
     .nOpened = kThreeSlot},
    {.szName = "Look67KindEightOfTile25",
     .byFlags = 8,
     .nLook = 67,
     .place = {25, 13},
     .vSent = {kSideWindowRequest},
     .nOpened = kItemMix,
     .nRecipeLook = 67,
     .nRecipeX = 25,
     .nRecipeZ = 13},
    {.szName = "Look73KindEightAtHome",
     .byFlags = 8,
     .nLook = 73,
     .place = kHome,
     .vSent = {kSideWindowRequest},
     .nOpened = kItemMix,
     .nRecipeLook = 73,
     .nRecipeX = 16,
     .nRecipeZ = 16},
    {.szName = "Look73KindSevenTalks", .byFlags = 7, .nLook = 73, .place = kHome, .vSent = {654}},
    {.szName = "Look57FlipsItsWindow", .byFlags = 6, .nLook = 57, .place = kHome, .nOpened = kWindow90631},
    {.szName = "KindSixTalks", .byFlags = 6, .nLook = 10, .place = kHome, .vSent = {654}},
    {.szName = "KindFourAsks651", .byFlags = 4, .nLook = 10, .place = kHome, .vSent = {651}},
    {.szName = "KindFourOfLook271Prompts", .byFlags = 4, .nLook = 271, .place = kHome, .nBox = 271},
    {.szName = "KindThirteenPrompts", .byFlags = 13, .nLook = 10, .place = kHome, .nBox = 13},
    {.szName = "KindTenPrompts", .byFlags = 10, .nLook = 10, .place = kHome, .nBox = 10},
    {.szName = "KindElevenOfLook58Prompts", .byFlags = 11, .nLook = 58, .place = kHome, .nBox = 58},
    {.szName = "TheFlagsByte76OfLook58Prompts", .byFlags = 76, .nLook = 58, .place = kHome, .nBox = 58},
    {.szName = "KindTwelveAsks651", .byFlags = 12, .nLook = 10, .place = kHome, .vSent = {651}},
    {.szName = "KindNineOfLook51AsksForANameAndTalks",
     .byFlags = 9,
     .nLook = 51,
     .place = kHome,
     .vSent = {651},
     .nOpened = kNameEntry},
    {.szName = "KindFiveDoesNothing", .byFlags = 5, .nLook = 10, .place = kHome},
    {.szName = "APlayersFlagsAreNoKind", .byFlags = 1, .nLook = 10, .place = kHome, .nId = 300},
    {.szName = "TheFirstTilesTakeNoClick", .byFlags = 1, .nLook = 10, .place = {5, 2}, .bKeptId = false},
    {.szName = "TheFirstTilesEndAtColumnTen", .byFlags = 1, .nLook = 10, .place = {11, 2}, .vSent = {635}},
};
// The row's name becomes part of the test's name, so it must be unique within the table and made
// of letters and digits only, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Npcs, NpcClickTable, ::testing::ValuesIn(kNpcCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// Checks the whole 635 message and the scene fields set with it, where the table test looks at the
// message type only.
TEST_F(NpcClick, TheMerchantsRequestAndWhatTheSceneKeeps) {
    m_pNpc->m_Score.m_byFlags = 1;
    // Starts from a page other than 0, so the reset to the first page can be seen.
    m_pScene->m_nMerchantPage = 4;
    ASSERT_EQ(Click(m_pNpc), 1);
    std::vector<std::vector<uint8_t>> v = Sent();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].size(), 40u);
    EXPECT_EQ(GetMsgType(v[0].data()), 635);
    EXPECT_EQ(GetMsgId(v[0].data()), kOwnId);
    // The NPC's id is a 16-bit value at offset 12, right after the header. The other 26 of the 40
    // bytes are zero.
    EXPECT_EQ(GetMsgU16(v[0].data(), 12), kNpcId);
    EXPECT_TRUE(std::all_of(v[0].begin() + 14, v[0].end(), [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(m_pShopGrid->m_nOwnerValue, kNpcId);
    EXPECT_EQ(m_pScene->m_nCurrentMerchantId, kNpcId);
    EXPECT_EQ(m_pScene->m_nMerchantPage, 0);
    // This stamp is what the pacing of later clicks is measured from.
    EXPECT_EQ(m_pScene->m_dwLastClickActionTime, Now());
}

// A shop page received earlier sets the paged state, and a click on a merchant must clear it, or
// the new shop would be shown with the old page's entries.
TEST_F(NpcClick, AMerchantClickLeavesTheLastPricePage) {
    m_pNpc->m_Score.m_byFlags = 1;
    std::vector<uint8_t> vPage = scenetest::MakeMessage(1000, kOwnId, 176);
    const int16_t nCode = 400;
    // The item code is copied with memcpy to offset 20 of the message, so the test makes no
    // assumption about alignment.
    std::memcpy(vPage.data() + 16 + 4, &nCode, sizeof(nCode));
    // This fixture's scene records the packets it is handed; the field's own dispatcher takes the page.
    m_pScene->KXFieldScene::OnPacketEvent(1000, vPage.data());
    // The shop window has to be hidden again, because a click while it is open sends no request.
    m_pScene->m_pControlContainer->FindControl(kShop)->SetVisible(0);
    // Makes sure the page was really taken. Otherwise the check for 0 after the click would pass
    // without proving anything.
    ASSERT_EQ(g_FieldItemState.m_bPagedShop, 1);
    ASSERT_EQ(Click(m_pNpc), 1);
    EXPECT_EQ(SentTypes(), std::vector<uint16_t>{635});
    EXPECT_EQ(g_FieldItemState.m_bPagedShop, 0);
    EXPECT_EQ(g_FieldItemState.m_aPagedShopEntries[0], 0) << "the entries go with the flag";
}

// The limit is one second from the last click that acted. The click at 999 ms is refused, the one
// at 1000 ms is served.
TEST_F(NpcClick, TwoClicksWithinASecondAskOnce) {
    m_pNpc->m_Score.m_byFlags = 1;
    Click(m_pNpc);
    SetNow(Now() + 999);
    Click(m_pNpc);
    EXPECT_EQ(SentTypes(), std::vector<uint16_t>{635});
    // Only 1 ms after the refused click, yet a full second after the first. A request here shows
    // that a refused click does not restart the waiting time.
    SetNow(Now() + 1);
    Click(m_pNpc);
    EXPECT_EQ(SentTypes(), std::vector<uint16_t>{635});
}

TEST_F(NpcClick, AnOpenShopWindowTakesNoRequest) {
    m_pNpc->m_Score.m_byFlags = 1;
    m_pScene->m_pControlContainer->FindControl(kShop)->SetVisible(1);
    Click(m_pNpc);
    EXPECT_TRUE(SentTypes().empty());
    // The time stamp stays untouched as well, so a click on an open shop does not delay the next
    // real one.
    EXPECT_EQ(m_pScene->m_dwLastClickActionTime, 0u);
}

// Kind 3 sends 635 twice, and each of the two grids stores the merchant as its owner.
TEST_F(NpcClick, AKindThreeMerchantRemembersItselfInBothGrids) {
    m_pNpc->m_Score.m_byFlags = 3;
    Click(m_pNpc);
    EXPECT_EQ(m_pGrid65607->m_nOwnerValue, kNpcId);
    EXPECT_EQ(m_pShopGrid->m_nOwnerValue, kNpcId);
}

// With item 1742 in equipment slot 10, the prompt and a 651 take the place of the first 635. The
// second 635 still goes out.
TEST_F(NpcClick, AKindThreeMerchantWithItem1742PromptsAndTalks) {
    m_pNpc->m_Score.m_byFlags = 3;
    Record().m_aEquipment[10].m_nItemCode = 1742;
    Click(m_pNpc);
    EXPECT_EQ(BoxCode(), 1742);
    EXPECT_EQ(SentTypes(), (std::vector<uint16_t>{651, 635}));
    // The grid 65607 keeps owner 0, which shows that its half of the kind 3 click was skipped.
    EXPECT_EQ(m_pGrid65607->m_nOwnerValue, 0);
}

// The two look values are tested as a pair, because neither decides the currency alone.
struct CurrencyCase {
    const char* szName;
    int16_t nLook;
    int16_t nLook2;
    int32_t nMode;
    int32_t bAltList;
};

class CurrencyMode : public NpcClick, public ::testing::WithParamInterface<CurrencyCase> {};

TEST_P(CurrencyMode, TheLookWordsChooseTheCurrency) {
    const CurrencyCase& c = GetParam();
    // 7 is a mode no row expects, so a click that left the mode alone would fail even in the rows
    // that expect 0.
    m_pScene->m_nShopCurrencyMode = 7;
    m_pScene->m_bAltShopList = 0;
    m_pNpc->m_Score.m_byFlags = 1;
    m_pNpc->m_sFaceCode = c.nLook;
    m_pNpc->m_sFaceCode2 = c.nLook2;
    Click(m_pNpc);
    EXPECT_EQ(m_pScene->m_nShopCurrencyMode, c.nMode);
    EXPECT_EQ(m_pScene->m_bAltShopList, c.bAltList);
}

// Look 59 with 1257 gives mode 2, but look 58 with the same 1257 falls back to 0. The pair 59 and
// 1260 keeps mode 0 and sets the other shop list instead.
const CurrencyCase kCurrencies[] = {
    {"Look58With1110", 58, 1110, 1, 0}, {"Look59With1257", 59, 1257, 2, 0}, {"Look58With1257", 58, 1257, 0, 0},
    {"Look59With1260", 59, 1260, 0, 1}, {"AnyOther", 10, 0, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Merchants, CurrencyMode, ::testing::ValuesIn(kCurrencies),
                         [](const auto& info) { return std::string(info.param.szName); });

// One state of the bag and level. The box is expected only if all conditions hold together;
// otherwise the click falls through to a 651.
struct Kind14Case {
    const char* szName;
    int nFirst;  // bag slot of item 1740 (-1 none)
    int nSecond; // bag slot of item 1741
    int nCount;  // items 697
    int16_t nLevel;
    bool bPrompt;
};

class Kind14 : public NpcClick, public ::testing::WithParamInterface<Kind14Case> {};

// Item 1741 must lie in the slot directly after item 1740, at least 20 items 697 must be in the
// bag, and the level must be at least 299.
TEST_P(Kind14, ThePromptWantsThePairTwentyItemsAndTheLevel) {
    const Kind14Case& c = GetParam();
    m_pNpc->m_Score.m_byFlags = 14;
    if (c.nFirst >= 0) {
        Record().m_aInventory[c.nFirst].m_nItemCode = 1740;
    }
    if (c.nSecond >= 0) {
        Record().m_aInventory[c.nSecond].m_nItemCode = 1741;
    }
    for (int i = 0; i < c.nCount; ++i) {
        // The counted items start at slot 40. Even 30 of them end at slot 69, clear of the pairs
        // at slots 3 to 5 and at 118 and 119.
        Record().m_aInventory[40 + i].m_nItemCode = 697;
    }
    m_pOwn->m_Score.m_nLevel = c.nLevel;
    Click(m_pNpc);
    EXPECT_EQ(BoxCode(), c.bPrompt ? 233 : -1);
    // The box and the 651 exclude each other: a prompt sends nothing, and a refusal sends exactly
    // one talk request.
    EXPECT_EQ(SentTypes(), c.bPrompt ? std::vector<uint16_t>{} : std::vector<uint16_t>{651});
}

// The refused rows from ThePairApart to Level298 each break one condition and keep the others. The
// last row has more than enough items and levels, but no pair.
const Kind14Case kKind14[] = {
    {"AllThere", 3, 4, 20, 299, true},       {"ThePairAtTheBagsEnd", 118, 119, 20, 299, true},
    {"ThePairApart", 3, 5, 20, 299, false},  {"ThePairTheWrongWayRound", 4, 3, 20, 299, false},
    {"NineteenItems", 3, 4, 19, 299, false}, {"Level298", 3, 4, 20, 298, false},
    {"NoPair", -1, -1, 30, 350, false},
};
INSTANTIATE_TEST_SUITE_P(Offerings, Kind14, ::testing::ValuesIn(kKind14),
                         [](const auto& info) { return std::string(info.param.szName); });

// Kind 15 passes two gates before it asks: first the teams, then, for certain mounts, the items in
// equipment slots 10 and 11.
TEST_F(NpcClick, KindFifteenAndItsTeamsAndMount) {
    // A text used nowhere else in the test, so that the notice can be recognised by comparison.
    SetText(241, "charm needed");
    m_pNpc->m_Score.m_byFlags = 15;
    struct Row {
        const char* szName;
        int8_t nOwnTeam;
        int8_t nTheirTeam;
        uint8_t bMounted;
        int16_t nForm;
        int16_t nSlot10;
        int16_t nSlot11;
        int32_t nBox;
        bool bText;
    };
    // An own team of 3 passes against team 2, while team 1 does not. Mount kinds 1, 9 and 14
    // appear with the item rule and kind 5 without it. A missing item 1742 refuses silently; with
    // that item but without a fitting slot 11, the notice is shown.
    const Row kRows[] = {
        {"OtherTeams", 1, 2, 0, 0, 0, 0, -1, false},
        {"TeamThreeGoesOn", 3, 2, 0, 0, 0, 0, 15, false},
        {"SameTeam", 2, 2, 0, 0, 0, 0, 15, false},
        {"MountedWithTheItemWithoutTheCharm", 0, 0, 1, 1, 1742, 5, -1, true},
        {"MountedWithoutTheItem", 0, 0, 1, 9, 0, 1760, -1, false},
        {"MountedWithBoth", 0, 0, 1, 14, 1742, 1763, 15, false},
        {"AnUnlistedMount", 0, 0, 1, 5, 0, 0, 15, false},
    };
    for (const Row& r : kRows) {
        // All rows share one scene, so what the last row left must be cleared. An open box would
        // not be asked again, and its old code would be read as this row's result.
        m_pScene->GetConfirmBox()->SetVisible(0);
        // Clears the notice of the row before. Without it, the charm text would still show in the
        // next row, which expects none.
        m_pScene->m_pMessagePanel->ShowMessage("", 0);
        m_pScene->m_dwLastClickActionTime = 0;
        // Goes well past the one second of pacing, so no row is refused for coming too soon.
        SetNow(Now() + 2000);
        m_pOwn->m_cTeam = static_cast<uint8_t>(r.nOwnTeam);
        m_pNpc->m_cTeam = static_cast<uint8_t>(r.nTheirTeam);
        m_pOwn->m_bMounted = r.bMounted;
        m_pOwn->m_sMountKind = r.nForm;
        Record().m_aEquipment[10].m_nItemCode = r.nSlot10;
        Record().m_aEquipment[11].m_nItemCode = r.nSlot11;
        Click(m_pNpc);
        EXPECT_EQ(BoxCode(), r.nBox) << r.szName;
        EXPECT_EQ(scenetest::NoticeText(*m_pScene) == "charm needed", r.bText) << r.szName;
        // Drops whatever this row sent, so nothing piles up for a later check.
        Sent();
    }
}

// The position of the NPC itself picks the text. In tile 16 at cell 3 the box asks with text 404;
// one tile further east the same NPC asks with text 152.
TEST_F(NpcClick, KindFifteenOfLook51OnItsFieldCellAsksWithText404) {
    SetText(404, "the gate");
    SetText(152, "talk");
    m_pNpc->m_Score.m_byFlags = 15;
    m_pNpc->m_sFaceCode = 51;
    m_pNpc->m_fX = 16 * 128 + 3.5f;
    m_pNpc->m_fZ = 16 * 128 + 3.5f;
    Click(m_pNpc);
    EXPECT_EQ(BoxCode(), 15);
    EXPECT_EQ(m_pScene->GetConfirmBox()->m_pFirstLine->GetText(), std::string("the gate"));
    // The box must be closed and the time moved on before the second click, or the first text
    // would simply remain.
    m_pScene->GetConfirmBox()->SetVisible(0);
    SetNow(Now() + 2000);
    m_pNpc->m_fX = 17 * 128 + 3.5f;
    Click(m_pNpc);
    EXPECT_EQ(m_pScene->GetConfirmBox()->m_pFirstLine->GetText(), std::string("talk"));
}

// A question that is still open keeps its code, so the player's answer cannot end up with a
// different request.
TEST_F(NpcClick, AnOpenBoxIsNotAskedAgain) {
    m_pNpc->m_Score.m_byFlags = 13;
    m_pScene->GetConfirmBox()->Ask("busy", 4444, nullptr);
    m_pScene->GetConfirmBox()->SetVisible(1);
    Click(m_pNpc);
    EXPECT_EQ(BoxCode(), 4444);
}

// Both talk requests carry the id as 32 bits at offset 12, unlike the 16 bits of the merchant's
// request.
TEST_F(NpcClick, TheTalkRequestsBytes) {
    struct Row {
        uint8_t byFlags;
        uint16_t wType;
        size_t uSize;
    };
    for (const Row& r : {Row{6, 654, 16}, Row{12, 651, 20}}) {
        m_pScene->m_dwLastClickActionTime = 0;
        m_pNpc->m_Score.m_byFlags = r.byFlags;
        Click(m_pNpc);
        std::vector<std::vector<uint8_t>> v = Sent();
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].size(), r.uSize);
        EXPECT_EQ(GetMsgType(v[0].data()), r.wType);
        EXPECT_EQ(GetMsgId(v[0].data()), kOwnId);
        EXPECT_EQ(GetMsgU32(v[0].data(), 12), uint32_t(kNpcId));
        // Only the 20-byte message has bytes to check here, the four from offset 16. For the
        // 16-byte one the range is empty and the check holds by itself.
        EXPECT_TRUE(std::all_of(v[0].begin() + 16, v[0].end(), [](uint8_t b) { return b == 0; }));
    }
    EXPECT_EQ(m_pScene->m_nTalkNpcId, kNpcId);
}

TEST_F(NpcClick, TheNameEntryOfKindNine) {
    SetText(136, "your name");
    // The edit field is added only in this test. The table's row for kind 9 opens the same window
    // without one.
    auto* pEdit = Add(new SEditableText(-1, "", 16, 0, 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 0, 0), 65889);
    m_pNpc->m_Score.m_byFlags = 9;
    m_pNpc->m_sFaceCode = 51;
    Click(m_pNpc);
    EXPECT_TRUE(Shown(kNameEntry));
    // The pending code records which question the typed text will answer.
    EXPECT_EQ(m_pScene->m_nPendingInputCode, 7);
    EXPECT_EQ(std::string(m_pTitle->GetText()), "your name");
    EXPECT_EQ(m_pScene->m_pControlContainer->m_pFocus, pEdit);
}

// A character with a shop title is treated as a shop, whatever its flags. The first click finds
// the shop table empty and only sends the request; the later clicks find a listing and open the
// window.
TEST_F(NpcClick, AShopSignOpensItsOwnersShop) {
    SControl* pShopWindow = Add(new SPanel(-1, 0, 0, 10, 10, 0xFFFFFFFF, 0), kPlayerShopWindowControlId);
    pShopWindow->SetVisible(0);
    // The scene reaches the window and its grid through pointers of its own, so adding them to the
    // container is not enough.
    m_pScene->m_pPlayerShopWindow = pShopWindow;
    m_pScene->m_pPlayerShopGrid = Add(new SGridControl(-1, 8, 1, 0, 0, 160, 256, 0), kPlayerShopGridId);
    std::snprintf(m_pNpc->m_szShopTitle, sizeof(m_pNpc->m_szShopTitle), "cheap");
    m_pNpc->m_nValue = 321;
    Click(m_pNpc);
    std::vector<std::vector<uint8_t>> v = Sent();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].size(), 16u);
    EXPECT_EQ(GetMsgType(v[0].data()), 922);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 321u);
    EXPECT_FALSE(Shown(kPlayerShopWindowControlId)) << "no listing yet: nothing to open";

    // The own shop opens with the cargo window beside it, another's without.
    struct Row {
        int32_t nSeller;
        bool bCargo;
    };
    for (const Row& r : {Row{kOwnId, true}, Row{44, false}}) {
        SetNow(Now() + 2000);
        pShopWindow->SetVisible(0);
        // The cargo window starts in the opposite of the expected state, so the click has to
        // change it in both rows: open it for the own shop, close it for seller 44.
        m_pScene->m_pControlContainer->FindControl(kCargo)->SetVisible(r.bCargo ? 0 : 1);
        const int nEntry = 2; // the first listed entry, after two empty ones
        GetPlayerShopTable() = PlayerShopTable{};
        // The seller's id is a 32-bit value at offset 28 of an entry. Entries 0 and 1 stay empty,
        // so the listing's seller has to be searched for and cannot be read from the first entry.
        SetMsgU32(reinterpret_cast<uint8_t*>(&GetPlayerShopTable()),
                  kPlayerShopEntriesOffset + nEntry * kPlayerShopEntryBytes + 28, uint32_t(r.nSeller));
        Click(m_pNpc);
        EXPECT_TRUE(Shown(kPlayerShopWindowControlId)) << r.nSeller;
        EXPECT_EQ(Shown(kCargo), r.bCargo) << r.nSeller;
    }
    // Both pointers go back to null, as they were set by this test and not by the fixture.
    m_pScene->m_pPlayerShopWindow = nullptr;
    m_pScene->m_pPlayerShopGrid = nullptr;
}

// One press on the ground. The point is given relative to the own character, and the expected step
// relative to its cell.
struct PressCase {
    const char* szName;
    uint32_t uPressedFor; // 0: no press time
    uint8_t bMoveRequested;
    float fSpeed;
    float fPointDx;
    float fPointDz;
    int32_t nStepX; // expected walk target relative to the own cell, or 99 for none
    int32_t nStepZ;
};

class LongPress : public NpcClick, public ::testing::WithParamInterface<PressCase> {};

TEST_P(LongPress, ALongPressOnEmptyGroundStepsOneCell) {
    const PressCase& c = GetParam();
    // A press time of 0 means that no button press is known, so it is written as 0 and not as the
    // current time.
    m_pScene->m_dwLeftPressTime = c.uPressedFor != 0 ? Now() - c.uPressedFor : 0;
    m_pOwn->m_bMoveRequested = c.bMoveRequested;
    m_pOwn->m_fMoveSpeed = c.fSpeed;
    // 99 marks an untouched target, as a real step would set a cell near the own one.
    m_pScene->m_nWalkTargetX = 99;
    m_pScene->m_nWalkTargetY = 99;
    m_pScene->m_bFrameClickLatch = 1;
    // The step's route starts at the cell last reported, here the own cell, inside the height grid (other
    // suites of this program move its origin); no step was sent before.
    m_pOwn->m_LastSentTarget = HumanCell{kOwnX, kOwnY};
    g_nLastOwnMoveType = 0;
    // The origins are globals of the height grid. They are put back right after the click, before
    // any check can fail.
    const int nOriginX = g_nCellGridOriginX;
    const int nOriginY = g_nCellGridOriginY;
    g_nCellGridOriginX = 2048;
    g_nCellGridOriginY = 2048;
    EXPECT_EQ(Click(nullptr, m_pOwn->m_fX + c.fPointDx, m_pOwn->m_fZ + c.fPointDz), 1);
    g_nCellGridOriginX = nOriginX;
    g_nCellGridOriginY = nOriginY;
    g_nLastOwnMoveType = 0;
    // The latch is cleared in every row, including those that take no step.
    EXPECT_EQ(m_pScene->m_bFrameClickLatch, 0);
    if (c.nStepX == 99) {
        EXPECT_EQ(m_pScene->m_nWalkTargetX, 99);
    } else {
        EXPECT_EQ(m_pScene->m_nWalkTargetX, kOwnX + c.nStepX);
        EXPECT_EQ(m_pScene->m_nWalkTargetY, kOwnY + c.nStepZ);
    }
}

// Only the direction counts, not the distance: a point 40 east and 25 north gives the step 1, -1.
// The press must last longer than 1000 ms, so 1001 steps and 1000 does not.
const PressCase kPresses[] = {
    {"FarAwayOneCellPerAxis", 1001, 0, 2.0f, 40.0f, -25.0f, 1, -1},
    {"AlongOneAxis", 1001, 0, 2.0f, -7.0f, 0.0f, -1, 0},
    // A point inside the own cell gives no route: nothing is stepped.
    {"WithinTheOwnCell", 1001, 0, 2.0f, 0.3f, -0.4f, 99, 99},
    {"ExactlyASecondIsNoLongPress", 1000, 0, 2.0f, 40.0f, 0.0f, 99, 99},
    {"NoPressTime", 0, 0, 2.0f, 40.0f, 0.0f, 99, 99},
    {"AMoveIsRequested", 1001, 1, 2.0f, 40.0f, 0.0f, 99, 99},
    {"NoSpeed", 1001, 0, 0.0f, 40.0f, 0.0f, 99, 99},
};
INSTANTIATE_TEST_SUITE_P(Presses, LongPress, ::testing::ValuesIn(kPresses),
                         [](const auto& info) { return std::string(info.param.szName); });

// With a pick state of 0 the merchant is passed over before its kind is looked at: no 635 is sent
// and the id is not kept.
TEST_F(NpcClick, AnUnpickableCharacterCountsAsEmptyGround) {
    m_pNpc->m_Score.m_byFlags = 1;
    m_pNpc->m_nPickState = 0;
    EXPECT_EQ(Click(m_pNpc), 1);
    EXPECT_TRUE(SentTypes().empty());
    EXPECT_EQ(g_nLastClickedNpcId, 0);
}

} // namespace
} // namespace fieldtest
