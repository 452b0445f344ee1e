// The slot characters built from the character list (placement, look rules, mounts, refreshes), the info
// panel, the two views with their camera paths and the camera move toward a character; the creation view's
// class lines, class pick and creation request with its bytes.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/camera.h"
#include "core/event_translator.h"
#include "platform/gfx/d3dx9_math.h"
#include "platform/win/message_queue.h"
#include "render/render_device.h"
#include "rules/client_log.h"
#include "rules/item_defs.h"
#include "sampledata/sample_render.h"
#include "scenes/select_char_rules.h"
#include "test_select_char_support.h"
#include "ui/s_cursor.h"

namespace {

using scenetest::MakeMessage;
using scenetest::NoticeText;
using scenetest::SelectCharTest;

// One row for GetSlotPosition: a slot index from 0 to 3 and the ground point expected for it. fX
// and fZ are the two horizontal axes, so the height is left out.
struct PositionCase {
    int32_t nSlot;
    float fX;
    float fZ;
};

// The four points lie on one diagonal line: from one slot to the next x falls by about 1.5984 and
// z grows by the same amount. Slot 3, for example, is 2053 - 3 * 1.5984 = 2048.2048 in x.
const PositionCase kPositionCases[] = {
    {.nSlot = 0, .fX = 2053.0f, .fZ = 2048.2f},
    {.nSlot = 1, .fX = 2051.4016f, .fZ = 2049.7983f},
    {.nSlot = 2, .fX = 2049.8032f, .fZ = 2051.3967f},
    {.nSlot = 3, .fX = 2048.2048f, .fZ = 2052.9951f},
};

// Joins the scene fixture with a table row as the test parameter. The fixture stays the first
// base, so its SetUp and helpers work here as in the plain TEST_F cases.
class SelectCharPositions : public SelectCharTest, public testing::WithParamInterface<PositionCase> {};

TEST_P(SelectCharPositions, EachSlotStandsOnItsLineFacingTheCamera) {
    const PositionCase& r = GetParam();
    const SelCharPoint at = GetSlotPosition(r.nSlot);
    // Floats between 2048 and 4096 are 1/4096, about 0.00024, apart. A tolerance of 2e-4 therefore
    // accepts little more than the rounding of the expected number.
    EXPECT_NEAR(at.fX, r.fX, 2e-4);
    EXPECT_NEAR(at.fZ, r.fZ, 2e-4);
    // Every slot filled: the character stands there.
    for (int s = 2; s < 4; ++s) {
        // The sample list fills slots 0 and 1, so this gives slots 2 and 3 a name as well. Names
        // lie 16 bytes apart, so slot 3 starts 48 bytes after the first. Five bytes are copied
        // without a terminator, which relies on zeros following in the list.
        std::memcpy(m_pManager->m_abyCharacterList + kCharListNameOffset + 16 * s, "Extra", 5);
    }
    // Start comes after the list is changed, because the scene builds its slot characters from the
    // list as it starts.
    KXSelectCharScene& rScene = Start();
    KXHuman* pHuman = rScene.m_apSlotHumans[r.nSlot];
    ASSERT_NE(pHuman, nullptr);
    // The character's position is compared more loosely than the bare rule above, 2e-3 against
    // 2e-4.
    EXPECT_NEAR(pHuman->m_afPosition[0], r.fX, 2e-3);
    EXPECT_NEAR(pHuman->m_afPosition[2], r.fZ, 2e-3);
    EXPECT_EQ(pHuman->GetParent(), rScene.m_pObjectGroup);
    // With four names in the list there is no room for another character, so the first side button
    // is hidden and the control that makes a new one is disabled.
    EXPECT_EQ(rScene.IsShown(kSelCharSideButtonIds[0]), false) << "no slot free";
    EXPECT_EQ(rScene.Find(kSelCharNewId)->m_bEnabled, 0);
}

INSTANTIATE_TEST_SUITE_P(Slots, SelectCharPositions, testing::ValuesIn(kPositionCases));

TEST_F(SelectCharTest, TheSampleCharactersAreBuiltFromTheList) {
    KXSelectCharScene& rScene = Start();
    ASSERT_NE(rScene.m_apSlotHumans[0], nullptr);
    ASSERT_NE(rScene.m_apSlotHumans[1], nullptr);
    // An empty name in the list leaves the slot's pointer null, so code that walks m_apSlotHumans
    // has to check for null before using an entry.
    EXPECT_EQ(rScene.m_apSlotHumans[2], nullptr);
    EXPECT_STREQ(rScene.m_apSlotHumans[0]->m_szName, sampledata::kSampleSelectCharacters[0].m_szName);
    EXPECT_EQ(rScene.m_apSlotHumans[0]->m_sFaceCode, sampledata::kSampleSelectCharacters[0].m_nFace);
    EXPECT_EQ(rScene.m_apSlotHumans[0]->m_Score.m_nLevel, sampledata::kSampleSelectCharacters[0].m_nLevel);
    EXPECT_EQ(rScene.GetSlotCharacter(1), rScene.m_apSlotHumans[1]);
    EXPECT_EQ(rScene.IsShown(kSelCharSideButtonIds[0]), true) << "two slots free";
    EXPECT_EQ(rScene.GetSlotEntryControl(0), rScene.Find(kSelCharEnterId));
    // The sample characters are alive: a character without health lies in the dead pose, which the mouse
    // cannot pick, and the player could never enter the world with it.
    for (int s = 0; s < 2; ++s) {
        EXPECT_GT(rScene.m_apSlotHumans[s]->m_Score.m_nHp, 0) << s;
        EXPECT_NE(rScene.m_apSlotHumans[s]->m_nMotion, 12) << s;
    }
}

// One item put into slot 0 and one value read back from the finished character. Read is a plain
// function pointer, so each row can look at a different field while the test body stays the same.
struct LookCase {
    const char* szName;
    int nItem;
    int16_t nCode;
    // What to read back.
    int16_t (*Read)(const KXHuman&);
    int16_t nExpected;
};

// Reads element 2 of the part codes, where the mesh number of the item in position 1 arrives.
int16_t HelmetMesh(const KXHuman& r) {
    return r.m_asPart[2];
}
int16_t Wing(const KXHuman& r) {
    return r.m_sWingItem;
}
// Reads element 13, where the texture number of the item in position 7 arrives. That is how the
// HandsSwap row sees on which side the item ended up.
int16_t RightHandTexture(const KXHuman& r) {
    return r.m_asPart[13];
}
int16_t Costume(const KXHuman& r) {
    return r.m_sCostumeItem;
}

// The rows stand on both sides of a border. Helmets 3507 and 3508 get the same mesh 77 in SetUp,
// so the 0 for 3507 comes from its code and not from its definition. Wing 7499 is taken as it is,
// while 7500 gives way to the 5 which the test puts in position 18.
const LookCase kLookCases[] = {
    {.szName = "Helmet3507Hidden", .nItem = 1, .nCode = 3507, .Read = HelmetMesh, .nExpected = 0},
    {.szName = "Helmet3508Shown", .nItem = 1, .nCode = 3508, .Read = HelmetMesh, .nExpected = 77},
    {.szName = "Wing7499", .nItem = 19, .nCode = 7499, .Read = Wing, .nExpected = 7499},
    {.szName = "Wing7500", .nItem = 19, .nCode = 7500, .Read = Wing, .nExpected = 5},
    {.szName = "HandsSwap", .nItem = 7, .nCode = 1005, .Read = RightHandTexture, .nExpected = 55},
    {.szName = "Costume", .nItem = 12, .nCode = 1234, .Read = Costume, .nExpected = 1234},
};

// Changes a few entries of the global item table for the time of one test. The table outlives the
// test, so it is saved whole and put back, or later tests in the same process would see the
// changed meshes and textures.
class SelectCharLook : public SelectCharTest, public testing::WithParamInterface<LookCase> {
protected:
    void SetUp() override {
        SelectCharTest::SetUp();
        // The copy is taken after the base SetUp and before the first change, so it holds the
        // table just as the base fixture left it.
        m_vSaved.assign(g_aItemDefs, g_aItemDefs + kItemDefCount);
        g_aItemDefs[3507].m_nMeshNumber = 77;
        g_aItemDefs[3508].m_nMeshNumber = 77;
        g_aItemDefs[1005].m_nTextureNumber = 55;
    }
    void TearDown() override {
        // The table is put back before the base TearDown runs, the reverse of the order in SetUp.
        std::copy(m_vSaved.begin(), m_vSaved.end(), g_aItemDefs);
        SelectCharTest::TearDown();
    }
    std::vector<ItemDef> m_vSaved;
};

TEST_P(SelectCharLook, FollowsTheSlotsItems) {
    const LookCase& r = GetParam();
    // Position 18 gets code 5 in every row, though only the Wing7500 row shows it. The rows for
    // 7499 and 7500 together prove that position 19 wins below the border and position 18 from
    // there on.
    SetSlotItem(0, 18, 5);
    SetSlotItem(0, r.nItem, r.nCode);
    KXSelectCharScene& rScene = Start();
    ASSERT_NE(rScene.m_apSlotHumans[0], nullptr);
    EXPECT_EQ(r.Read(*rScene.m_apSlotHumans[0]), r.nExpected);
}

// The lambda names each case after its row. GoogleTest wants such names unique within the suite
// and made of letters, digits and underscores, so a new szName must keep to that.
INSTANTIATE_TEST_SUITE_P(Items, SelectCharLook, testing::ValuesIn(kLookCases),
                         [](const testing::TestParamInfo<LookCase>& i) { return std::string(i.param.szName); });

// One item code and the mount look expected from it. For rows with bMounted 0 the model and the
// factor are not compared, so their values there have no effect.
struct MountCase {
    const char* szName;
    int16_t nCode;
    int32_t bMounted;
    int32_t nModel;
    float fFactor;
};

// Codes 2360 to 2389 count as mounts, and 2359 and 2390 pin the two ends. The model is not a plain
// offset over the whole range: 2378 gives 315 + 18 = 333, but 2387 gives 336 where the same sum
// would give 342.
const MountCase kMountCases[] = {
    {.szName = "NotAMount", .nCode = 1001, .bMounted = 0, .nModel = 0, .fFactor = 0.7f},
    {.szName = "BelowTheRange", .nCode = 2359, .bMounted = 0, .nModel = 0, .fFactor = 0.7f},
    {.szName = "First", .nCode = 2360, .bMounted = 1, .nModel = 315, .fFactor = 0.7f},
    {.szName = "Code2378", .nCode = 2378, .bMounted = 1, .nModel = 333, .fFactor = 1.0f},
    {.szName = "Code2387", .nCode = 2387, .bMounted = 1, .nModel = 336, .fFactor = 0.7f},
    {.szName = "Code2389", .nCode = 2389, .bMounted = 1, .nModel = 346, .fFactor = 0.7f},
    {.szName = "PastTheRange", .nCode = 2390, .bMounted = 0, .nModel = 0, .fFactor = 0.7f},
};

// ComputeSlotMount needs nothing but the item slot, so this suite runs without the scene fixture.
class SelectCharMount : public testing::TestWithParam<MountCase> {};

TEST_P(SelectCharMount, ModelAndFactor) {
    const MountCase& r = GetParam();
    ItemSlot mount{};
    mount.m_nItemCode = r.nCode;
    const SlotMountLook look = ComputeSlotMount(mount);
    EXPECT_EQ(look.bMounted, r.bMounted);
    if (r.bMounted != 0) {
        EXPECT_EQ(look.nModel, r.nModel);
        // The first word holds the model counted from 315, so model 333 is stored as 18 and the
        // first mount as 0.
        EXPECT_EQ(look.asWords[0], r.nModel - 315);
        EXPECT_FLOAT_EQ(look.fFactor, r.fFactor);
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, SelectCharMount, testing::ValuesIn(kMountCases),
                         [](const testing::TestParamInfo<MountCase>& i) { return std::string(i.param.szName); });

// Two list messages carry the same data but treat a slot that became empty differently. bKept
// tells whether the old character survives the message of type wType.
struct RefreshCase {
    const char* szName;
    uint16_t wType;
    bool bKept;
};

const RefreshCase kRefreshCases[] = {
    {.szName = "ListAKeeps", .wType = 272, .bKept = true},
    {.szName = "ListBRemoves", .wType = 274, .bKept = false},
};

class SelectCharRefresh : public SelectCharTest, public testing::WithParamInterface<RefreshCase> {};

TEST_P(SelectCharRefresh, ASlotThatBecameEmpty) {
    const RefreshCase& r = GetParam();
    KXSelectCharScene& rScene = Start();
    KXHuman* pOld = rScene.m_apSlotHumans[1];
    ASSERT_NE(pOld, nullptr);
    std::vector<uint8_t> v = ListMessage(r.wType, 984);
    // Blanks the name of slot 1 in the message. The first 16 is the message header, then comes the
    // offset of the names in the list, and the last 16 steps over the name of slot 0. An empty
    // name is what makes a slot empty.
    std::memset(v.data() + 16 + kCharListNameOffset + 16, 0, 16);
    EXPECT_EQ(rScene.OnPacketEvent(r.wType, v.data()), 1);
    EXPECT_EQ(rScene.m_apSlotHumans[1] != nullptr, r.bKept);
    // The old character is read after the message was handled. A removed character must therefore
    // be marked dead and still be in memory at this point; deleting it at once would make this
    // line read freed memory.
    EXPECT_EQ(pOld->IsDead() != 0, !r.bKept);
    EXPECT_NE(rScene.m_apSlotHumans[0], nullptr);
    EXPECT_EQ(rScene.m_apSlotHumans[0]->IsDead(), 0) << "a filled slot gets a new character";
}

INSTANTIATE_TEST_SUITE_P(Lists, SelectCharRefresh, testing::ValuesIn(kRefreshCases),
                         [](const testing::TestParamInfo<RefreshCase>& i) { return std::string(i.param.szName); });

TEST_F(SelectCharTest, TheInfoPanelShowsThePickedCharacter) {
    SetText(122, "Archer");
    KXSelectCharScene& rScene = Start();
    // Map cell outside every region.
    SetMsgU16(m_pManager->m_abyCharacterList, 2, 4000);
    // The map cell is kept as two runs of four 16-bit values, x first and then z. Slot 1 is at
    // byte 2 in the first run and at 8 + 2 = 10 in the second.
    SetMsgU16(m_pManager->m_abyCharacterList, 10, 4001);
    int32_t nValue = 1234567;
    // The values are 32 bits wide, so the one of slot 1 starts 4 bytes in. The list is changed
    // after Start, which shows that the panel reads these fields from the list when a character is
    // picked.
    std::memcpy(m_pManager->m_abyCharacterList + kCharListValueOffset + 4, &nValue, 4);
    Pick(rScene, 1);
    EXPECT_EQ(m_pManager->m_bySelectedCharacter, 1);
    // The pick is also noted for the automatic reconnect, so both places must name the same slot.
    EXPECT_EQ(g_AutoReconnect.m_nCharacterSlot, 1);
    EXPECT_EQ(rScene.m_apSlotHumans[1]->m_bSelected, 1);
    EXPECT_EQ(rScene.IsShown(kSelCharInfoPanelId), true);
    EXPECT_EQ(TextOf(rScene, kSelCharNameTextId), "QelArcher");
    EXPECT_EQ(TextOf(rScene, kSelCharClassTextId), "Archer") << "face 11: index 1";
    EXPECT_EQ(g_nLastFaceCode, 11);
    EXPECT_EQ(TextOf(rScene, kSelCharLevelTextId), "5");
    // A cell in no known region is shown as its two numbers instead of a region name.
    EXPECT_EQ(TextOf(rScene, kSelCharRegionTextId), "[4000, 4001]");
    // 1234567 has seven digits, so the width of ten gives three blanks in front. The commas are
    // added afterwards, which makes the text twelve characters long and not ten.
    EXPECT_EQ(TextOf(rScene, kSelCharValueTextId), "   1,234,567") << "\"%10d\", digits grouped after the blanks";
    EXPECT_EQ(TextOf(rScene, kSelCharStatTextIds[0]), "11");

    // Escape puts it back and closes the panel.
    EXPECT_EQ(rScene.OnCharEvent(27, 0), 1);
    EXPECT_EQ(rScene.m_apSlotHumans[1]->m_bSelected, 0);
    EXPECT_EQ(rScene.IsShown(kSelCharInfoPanelId), false);
}

TEST_F(SelectCharTest, AClickBesideEveryCharacterClearsTheSelection) {
    KXSelectCharScene& rScene = Start();
    Pick(rScene, 0);
    rScene.OnControlEvent(kSelCharPutBackId, 0);
    // Sets up a leftover pick: the pointer still names a character, but the cursor no longer
    // hovers it. PickSlotCharacter must go by the hover flag and clear the pointer along with the
    // manager's selection.
    rScene.m_pPickedHuman = rScene.m_apSlotHumans[0];
    rScene.m_apSlotHumans[0]->m_bHovered = 0;
    EXPECT_EQ(rScene.PickSlotCharacter(), 1);
    EXPECT_EQ(rScene.m_pPickedHuman, nullptr);
    EXPECT_EQ(m_pManager->m_bySelectedCharacter, kNoSelectedCharacter);
}

TEST_F(SelectCharTest, TheCameraMovesFromTheEyePointToTheCharacter) {
    KXSelectCharScene& rScene = Start();
    KXCamera* pCamera = m_pManager->GetCamera();
    ASSERT_NE(pCamera, nullptr);
    pCamera->m_fYaw = 0.0f;
    pCamera->m_fPitch = 0.0f;
    // Yaw and pitch are fixed first, so the viewing direction used in the expected numbers is the
    // one the camera move will start from.
    const plat::D3DXVECTOR3 vD = pCamera->GetDirection();
    m_pDevice->m_matView = plat::D3DXMATRIX();
    // Column 0 of the view matrix holds the camera's right-hand direction. 0.6 and -0.8 make it a
    // vector of length one with different x and z parts, so a mix-up of the two axes would show.
    m_pDevice->m_matView(0, 0) = 0.6f;
    m_pDevice->m_matView(2, 0) = -0.8f;
    KXHuman* pHuman = rScene.m_apSlotHumans[0];
    // Runs the move both ways with the same two points. Toward the character the eye point is key
    // 0 and the near point key 1; on the way back they change places.
    for (int bToward : {1, 0}) {
        rScene.MoveCameraToCharacter(0, bToward, 1);
        ASSERT_EQ(rScene.m_nCameraKeyCount, 2);
        EXPECT_EQ(rScene.m_nCameraPathMode, 1);
        const CameraPathKey& rEye = rScene.m_aCameraKeys[bToward != 0 ? 0 : 1];
        const CameraPathKey& rNear = rScene.m_aCameraKeys[bToward != 0 ? 1 : 0];
        // The second key carries the length of the move, 400 ms in both directions.
        EXPECT_EQ(rScene.m_aCameraKeys[1].m_uTime, 400u);
        EXPECT_FLOAT_EQ(rEye.m_fX, 2044.0f);
        EXPECT_FLOAT_EQ(rEye.m_fHeight, 2.0f);
        EXPECT_FLOAT_EQ(rEye.m_fZ, 2044.0f);
        // The near point is the character's position, 4 units back against the viewing direction
        // and half a unit along the right-hand direction: 0.5 * 0.6 = 0.3 in x, and 0.5 * -0.8 =
        // -0.4 in z below.
        EXPECT_NEAR(rNear.m_fX, pHuman->m_afPosition[0] - 4.0f * vD.x + 0.3f, 1e-3);
        EXPECT_FLOAT_EQ(rNear.m_fHeight, 1.3f);
        EXPECT_NEAR(rNear.m_fZ, pHuman->m_afPosition[2] - 4.0f * vD.z - 0.4f, 1e-3);
        EXPECT_FLOAT_EQ(rNear.m_fYaw, 44.76f);
    }
}

// Collects the camera's log lines. It stands at namespace scope because the sink lambda captures
// nothing and could not reach a local string. The test clears it first, so a repeated run does not
// see old lines.
std::string g_strSelectPathLog;

// Scripted runs click a character only once the list view's path has ended, and the pick's own move
// ends under a name of its own, so the one line cannot stand for the other.
TEST_F(SelectCharTest, TheListPathAndTheMoveToACharacterEachLogTheirEnd) {
    g_strSelectPathLog.clear();
    // Only the camera's lines: the slot characters' build logs its own.
    SetClientLogLineSink([](const char* pText, size_t uLength) {
        if (std::string_view(pText, uLength).starts_with("Camera:")) {
            g_strSelectPathLog.append(pText, uLength);
        }
    });
    KXSelectCharScene& rScene = Start();
    // Moves the game clock in steps of 100 ms and runs the manager after each, so a count of 10 is
    // one second of game time.
    const auto Frames = [&](int nCount) {
        for (int i = 0; i < nCount; ++i) {
            g_nGameTime += 100;
            m_pManager->FrameUpdate(g_nGameTime);
        }
    };
    Frames(10);
    const std::string strListEnd = "Camera: the path UI\\SelCamAction ends\r\n";
    EXPECT_EQ(g_strSelectPathLog.find("Camera:"), std::string::npos) << "the list path runs 1500 ms";
    // The clock is now 2000 ms past the start, beyond the 1500 ms of the list path, so its end
    // line must be there, and once only.
    Frames(10);
    EXPECT_EQ(g_strSelectPathLog, strListEnd);
    rScene.MoveCameraToCharacter(0, 1, 1);
    // A move takes 400 ms, so ten frames finish it with room to spare. The second move must not
    // start earlier, or the first would be replaced before it logs its end.
    Frames(10);
    rScene.MoveCameraToCharacter(0, 0, 1);
    Frames(10);
    // The sink is taken out as soon as the last line is in, so the tests that follow do not write
    // into this string.
    SetClientLogLineSink(nullptr);
    EXPECT_EQ(g_strSelectPathLog,
              strListEnd + "Camera: the path to a character ends\r\nCamera: the path from a character ends\r\n");
}

// One of the two views and the number of camera keys that its path file gives.
struct ViewCase {
    const char* szName;
    int32_t nMode;
    int nKeys; // keys of the sample path file
};

const ViewCase kViewCases[] = {
    {.szName = "List", .nMode = kViewModeList, .nKeys = 2},
    {.szName = "Creation", .nMode = kViewModeCreate, .nKeys = 2},
};

class SelectCharViews : public SelectCharTest, public testing::WithParamInterface<ViewCase> {};

TEST_P(SelectCharViews, ShowTheirPanelsAndPlayTheirPath) {
    const ViewCase& r = GetParam();
    KXSelectCharScene& rScene = Start();
    // Goes to the other view first, so that the second call is a real change even for the list
    // view. 1 - nMode works because the two modes are 0 and 1.
    rScene.SetViewMode(1 - r.nMode);
    rScene.SetViewMode(r.nMode);
    const bool bList = r.nMode == kViewModeList;
    EXPECT_EQ(rScene.m_nViewMode, r.nMode);
    EXPECT_EQ(rScene.IsShown(kSelCharListPanelId), bList);
    EXPECT_EQ(rScene.IsShown(kSelCharInfoPanelId), false);
    for (int32_t nId = kSelCharCreatePanelFirstId; nId <= kSelCharCreatePanelLastId; ++nId) {
        EXPECT_EQ(rScene.IsShown(nId), !bList) << nId;
    }
    // The class panel stays closed in both views. In the creation view it opens when a class
    // preview is picked.
    EXPECT_EQ(rScene.IsShown(kSelCharClassPanelId), false);
    EXPECT_EQ(rScene.m_nCameraKeyCount, r.nKeys);
    // The x of the second key tells the two paths apart, since both have two keys: 2044 for the
    // list and 2072 for the creation view.
    EXPECT_FLOAT_EQ(rScene.m_aCameraKeys[1].m_fX, bList ? 2044.0f : 2072.0f);
    if (bList) {
        SControl* pAnchor = rScene.Find(kSelCharSideAnchorId);
        // The side buttons are placed relative to the anchor control, 27 to the right and 64 down
        // in these two cases. Moving the anchor therefore moves them too.
        EXPECT_FLOAT_EQ(rScene.Find(kSelCharSideButtonIds[1])->m_fX, pAnchor->m_fX + 27.0f);
        EXPECT_FLOAT_EQ(rScene.Find(kSelCharSideButtonIds[2])->m_fY, pAnchor->m_fY + 64.0f);
        EXPECT_FLOAT_EQ(pAnchor->m_fX, 30.0f);
        // The anchor's lower edge ends 30 above the bottom of a 768 high screen, so its top
        // depends on its own height.
        EXPECT_FLOAT_EQ(pAnchor->m_fY, 768.0f - pAnchor->m_fHeight - 30.0f);
    } else {
        // The name input has the focus as soon as the creation view opens, so the player can type
        // without clicking it.
        EXPECT_EQ(rScene.m_pControlContainer->m_pFocus, rScene.Find(kSelCharNameInputId));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, SelectCharViews, testing::ValuesIn(kViewCases),
                         [](const testing::TestParamInfo<ViewCase>& i) { return std::string(i.param.szName); });

// A text in the class file format and what the parser makes of it. The first field of the first
// line and the eighth field of the last line are enough to see which lines were kept.
struct ClassFileCase {
    const char* szName;
    const char* szText;
    int nLines;
    int nFirstFace;
    int nLastWing;
};

// A line needs at least seven numbers. The eighth may be absent and then reads as 0, while a line
// with six is dropped without ending the read. After four good lines the rest is ignored: in
// AtMostFour the last field is 4 and not 5.
const ClassFileCase kClassFileCases[] = {
    {.szName = "CommentSkipped",
     .szText = "1,2,3,4,5,6,7,8\n; note\n11,2,3,4,5,6,7,9\n",
     .nLines = 2,
     .nFirstFace = 1,
     .nLastWing = 9},
    {.szName = "SevenNumbers", .szText = "21,2,3,4,5,6,7\n", .nLines = 1, .nFirstFace = 21, .nLastWing = 0},
    {.szName = "SixNumbersSkipped",
     .szText = "1,2,3,4,5,6\n31,2,3,4,5,6,7,3\n",
     .nLines = 1,
     .nFirstFace = 31,
     .nLastWing = 3},
    {.szName = "AtMostFour",
     .szText = "1,0,0,0,0,0,0,1\n2,0,0,0,0,0,0,2\n3,0,0,0,0,0,0,3\n4,0,0,0,0,0,0,4\n"
               "5,0,0,0,0,0,0,5\n",
     .nLines = 4,
     .nFirstFace = 1,
     .nLastWing = 4},
    {.szName = "NoEndOfLine", .szText = "7,0,0,0,0,0,0,6", .nLines = 1, .nFirstFace = 7, .nLastWing = 6},
    {.szName = "Empty", .szText = "", .nLines = 0, .nFirstFace = 0, .nLastWing = 0},
};

class SelCharFile : public testing::TestWithParam<ClassFileCase> {};

TEST_P(SelCharFile, Lines) {
    const ClassFileCase& r = GetParam();
    // The parser gets the length without the terminator, so the NoEndOfLine row checks that the
    // end of the data also ends a line.
    const std::vector<SelCharClassLine> v = ParseSelCharText(r.szText, std::strlen(r.szText));
    ASSERT_EQ(static_cast<int>(v.size()), r.nLines);
    // The Empty row gives no lines, and calling front or back on an empty vector is undefined
    // behaviour.
    if (r.nLines > 0) {
        EXPECT_EQ(v.front().anField[0], r.nFirstFace);
        EXPECT_EQ(v.back().anField[7], r.nLastWing);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, SelCharFile, testing::ValuesIn(kClassFileCases),
                         [](const testing::TestParamInfo<ClassFileCase>& i) { return std::string(i.param.szName); });

TEST(SelCharFileLong, ALineLongerThan255IsReadInPieces) {
    // 250 blanks then a class line that straddles the piece border: neither piece has seven numbers.
    std::string str(250, ' ');
    str += "1,2,3,4,5,6,7,8\n2,0,0,0,0,0,0,5\n";
    const std::vector<SelCharClassLine> v = ParseSelCharText(str.data(), str.size());
    ASSERT_EQ(v.size(), 1u);
    // The line kept is the second of the text, so the reader is back in step after the end of the
    // long line.
    EXPECT_EQ(v[0].anField[0], 2);
}

TEST_F(SelectCharTest, TheSampleFileGivesFourPreviewsOnTheirLine) {
    KXSelectCharScene& rScene = Start();
    // An ASSERT, since the loop below goes through four previews and would make little sense with
    // fewer.
    ASSERT_EQ(rScene.m_nClassLines, 4);
    for (int n = 0; n < 4; ++n) {
        ASSERT_NE(rScene.m_apClassHumans[n], nullptr) << n;
        const SelCharPoint at = GetClassPosition(n);
        EXPECT_NEAR(rScene.m_apClassHumans[n]->m_afPosition[0], at.fX, 1e-3);
        EXPECT_NEAR(rScene.m_apClassHumans[n]->m_afPosition[2], at.fZ, 1e-3);
    }
    EXPECT_STREQ(rScene.m_apClassHumans[0]->m_szName, "Warrior");
}

TEST_F(SelectCharTest, AFileWithTwoLinesGivesTwoPreviews) {
    // The file is written before Start, because the scene reads it and builds its previews while
    // starting.
    qeltest::ScopedGameFolder::Write("UI/selchar.txt", std::string("1,0,0,0,0,0,0,0\n11,0,0,0,0,0,0,0\n"));
    KXSelectCharScene& rScene = Start();
    EXPECT_NE(rScene.m_apClassHumans[1], nullptr);
    // Previews without a line in the file stay null, so code that goes through all four must check
    // each pointer.
    EXPECT_EQ(rScene.m_apClassHumans[2], nullptr);
    EXPECT_EQ(rScene.m_apClassHumans[3], nullptr);
}

// A typed name and the id of the message text that refuses it. With nTextId 0 the name is accepted
// and the request is sent.
struct CreateCase {
    const char* szName;
    const char* szTyped;
    int nTextId; // 0: sent
};

// Names of 4 to 12 bytes pass; 3 gives text 15 and 13 gives text 16. The double-byte blank A1 A1
// is refused with text 17 although the length is fine. Its literal is split in two because c and d
// are hex digits and would otherwise be read as part of the escape.
const CreateCase kCreateCases[] = {
    {.szName = "Three", .szTyped = "abc", .nTextId = 15},
    {.szName = "Four", .szTyped = "abcd", .nTextId = 0},
    {.szName = "Twelve", .szTyped = "abcdefghijkl", .nTextId = 0},
    {.szName = "Thirteen", .szTyped = "abcdefghijklm", .nTextId = 16},
    {.szName = "DoubleBlank",
     .szTyped = "ab\xA1\xA1"
                "cd",
     .nTextId = 17},
};

class SelectCharCreate : public SelectCharTest, public testing::WithParamInterface<CreateCase> {};

TEST_P(SelectCharCreate, TheNameIsCheckedAndTheRequestSentForTheFirstFreeSlot) {
    const CreateCase& r = GetParam();
    // Each text is given its own number as content, so the notice shows which of the four messages
    // was chosen.
    for (int nId : {14, 15, 16, 17}) {
        SetText(nId, ("text " + std::to_string(nId)).c_str());
    }
    KXSelectCharScene& rScene = Start();
    rScene.SetViewMode(kViewModeCreate);
    // Class 2 picked, its hover set by hand: this checks the pick and the request only (the mouse road is
    // ANewAccountCreatesACharacterByClickingAClassPreview).
    rScene.m_pPickedHuman = rScene.m_apClassHumans[2];
    rScene.m_apClassHumans[2]->m_bHovered = 1;
    EXPECT_EQ(rScene.PickClassPreview(), 1);
    EXPECT_EQ(rScene.IsShown(kSelCharClassPanelId), true);
    EXPECT_EQ(TextOf(rScene, kSelCharClassStatTextIds[2]), "9");
    // The bar's width follows the number beside it: a stat of 9 gives a width of 90.
    EXPECT_FLOAT_EQ(rScene.Find(kSelCharClassBarIds[2])->m_fWidth, 90.0f);
    Type(rScene, kSelCharNameInputId, r.szTyped);
    // Drops whatever was sent up to here, so that the count below covers the creation request
    // alone.
    m_backend.m_vSent.clear();
    // Enter in the name input sends it.
    rScene.m_pControlContainer->SetFocus(rScene.Find(kSelCharNameInputId));
    rScene.OnCharEvent(13, 0);
    const auto vSent = Sent();
    if (r.nTextId != 0) {
        EXPECT_TRUE(vSent.empty());
        EXPECT_EQ(NoticeText(rScene), "text " + std::to_string(r.nTextId));
        return;
    }
    ASSERT_EQ(vSent.size(), 1u);
    // The request has 36 bytes: the length at 0, the type at 4, the slot at 12, the name in the 16
    // bytes from 16 on and the class at 32. The buffer starts as zeros, so the unused end of the
    // name is expected to be zero as well.
    std::vector<uint8_t> vExpected(36, 0);
    vExpected[0] = 36;
    // The type is stored low byte first: 0x0F + 0x02 * 256 = 15 + 512 = 527.
    vExpected[4] = 0x0F; // 527
    vExpected[5] = 0x02;
    vExpected[12] = 2; // the first free slot
    std::memcpy(vExpected.data() + 16, r.szTyped, std::strlen(r.szTyped));
    vExpected[32] = 2; // class 2
    ASSERT_EQ(vSent[0].size(), 36u);
    // The comparison takes bytes 4 to 7 and then everything from 12 on. Bytes 0 to 3 and 8 to 11
    // are left out.
    EXPECT_EQ(std::vector<uint8_t>(vSent[0].begin() + 4, vSent[0].begin() + 8),
              std::vector<uint8_t>(vExpected.begin() + 4, vExpected.begin() + 8));
    EXPECT_EQ(std::vector<uint8_t>(vSent[0].begin() + 12, vSent[0].end()),
              std::vector<uint8_t>(vExpected.begin() + 12, vExpected.end()));
    // The button is disabled once the request is out, which keeps a second click from sending it
    // again. It comes back in a frame more than 2000 ms later, measured here by moving
    // g_nGameTime.
    EXPECT_EQ(rScene.Find(kSelCharCreateButtonId)->m_bEnabled, 0);
    g_nGameTime += 2001;
    rScene.FrameUpdate(0);
    EXPECT_EQ(rScene.Find(kSelCharCreateButtonId)->m_bEnabled, 1);
}

INSTANTIATE_TEST_SUITE_P(Names, SelectCharCreate, testing::ValuesIn(kCreateCases),
                         [](const testing::TestParamInfo<CreateCase>& i) { return std::string(i.param.szName); });

// A new account creates its first character with the mouse alone: the preview stands alive, the device's
// pick ray under the cursor hovers it, the release picks its class and Create sends the request.
TEST_F(SelectCharTest, ANewAccountCreatesACharacterByClickingAClassPreview) {
    // The render files must be in the game folder before the device is initialized, and both must
    // be done before the scene starts to build its characters.
    ASSERT_TRUE(sampledata::WriteRenderFiles(m_folder.Path()));
    ASSERT_EQ(m_pDevice->Init(nullptr), 1) << Log();
    SetText(14, "pick a class");
    for (int s = 0; s < 4; ++s) {
        // A new account has no characters. Clearing the four names before Start makes slot 0 the
        // first free one, which the request must carry at the end.
        ClearSlotName(s);
    }
    KXSelectCharScene& rScene = Start();
    rScene.SetViewMode(kViewModeCreate);
    // The creation view's camera path plays to its end; each frame's drawing looks through the camera, as the
    // main loop's render does.
    const auto Frame = [&] {
        g_nGameTime += 100;
        m_pManager->FrameUpdate(g_nGameTime);
        KXCamera* pCamera = m_pManager->GetCamera();
        const plat::D3DXVECTOR3 vTarget = pCamera->GetViewTarget();
        m_pDevice->SetCameraView(pCamera->m_afEye[0], pCamera->m_afEye[1], pCamera->m_afEye[2], vTarget.x, vTarget.y,
                                 vTarget.z);
        m_pManager->Draw();
    };
    // 40 frames are 4000 ms of game time. The camera has to stand still before a screen position
    // is worked out, or the click would land beside the preview.
    for (int i = 0; i < 40; ++i) {
        Frame();
    }
    // The first preview the camera shows, and its middle on the screen through the device's own view and
    // projection.
    const plat::D3DXMATRIX m = m_pDevice->m_matView * m_pDevice->m_matProjection;
    int nClass = -1;
    int32_t nX = 0;
    int32_t nY = 0;
    std::string strSeen;
    for (int n = 0; n < 4 && nClass < 0; ++n) {
        const KXHuman* p = rScene.m_apClassHumans[n];
        ASSERT_NE(p, nullptr);
        EXPECT_NE(p->m_nMotion, 12) << "a preview does not lie dead";
        EXPECT_EQ(p->m_nPoseSwitch, 1);
        // Aims 0.8 above the height where the preview stands, at its body and not at its feet.
        const plat::D3DXVECTOR3 vMiddle{p->m_fX, p->m_fHeight + 0.8f, p->m_fZ};
        plat::D3DXVECTOR3 vScreen{};
        plat::D3DXVec3TransformCoord(&vScreen, &vMiddle, &m);
        // The transform divides by w, so x and y run from -1 to 1 across the screen. An x of 0
        // lands on half the render width. For y the sign is turned, because screen rows count
        // downward.
        const auto x = int32_t((vScreen.x + 1.0f) * 0.5f * float(m_pDevice->m_uRenderWidth));
        const auto y = int32_t((1.0f - vScreen.y) * 0.5f * float(m_pDevice->m_uRenderHeight));
        strSeen += " " + std::to_string(x) + "," + std::to_string(y) + " at " + std::to_string(p->m_fX) + "," +
                   std::to_string(p->m_fZ);
        // Keeps 20 pixels away from the borders, and the depth between 0 and 1 rules out points
        // behind the camera or beyond the far plane.
        if (x > 20 && y > 20 && x < int32_t(m_pDevice->m_uRenderWidth) - 20 &&
            y < int32_t(m_pDevice->m_uRenderHeight) - 20 && vScreen.z > 0.0f && vScreen.z < 1.0f) {
            nClass = n;
            nX = x;
            nY = y;
        }
    }
    ASSERT_GE(nClass, 0) << "no preview on the screen:" << strSeen << " eye " << m_pDevice->m_vEye.x << ","
                         << m_pDevice->m_vEye.y << "," << m_pDevice->m_vEye.z << " target " << m_pDevice->m_vTarget.x
                         << "," << m_pDevice->m_vTarget.y << "," << m_pDevice->m_vTarget.z;
    KXHuman* pPreview = rScene.m_apClassHumans[nClass];

    SCursor cursor(0, 0, 0, 10, 10);
    SCursor* pSavedCursor = g_pCursor;
    // The global cursor points to a local object until it is put back below. No ASSERT may stand
    // in between: it would leave the function early and g_pCursor would point to an object that is
    // gone.
    g_pCursor = &cursor;
    EventTranslator translator;
    translator.OnMouse(plat::WM_MOUSEMOVE, 0, nX, nY);
    // The hover flag is worked out during a frame, not by the mouse message itself. Without this
    // frame the release would find no preview under the cursor.
    Frame();
    EXPECT_EQ(pPreview->m_bHovered, 1);
    EXPECT_EQ(rScene.m_pPickedHuman, pPreview);
    translator.OnMouse(plat::WM_LBUTTONDOWN, 1, nX, nY);
    translator.OnMouse(plat::WM_LBUTTONUP, 0, nX, nY);
    g_pCursor = pSavedCursor;
    // The release alone makes the preview the chosen class. The manager's m_pPreviewModel is what
    // the creation request later takes the class from.
    EXPECT_EQ(m_pManager->m_pPreviewModel, pPreview);
    EXPECT_TRUE(rScene.IsShown(kSelCharClassPanelId));

    Type(rScene, kSelCharNameInputId, "Newcomer");
    m_backend.m_vSent.clear();
    rScene.OnControlEvent(kSelCharCreateButtonId, 0);
    EXPECT_NE(NoticeText(rScene), "pick a class");
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    ASSERT_EQ(vSent[0].size(), 36u);
    EXPECT_EQ(GetMsgU16(vSent[0].data(), 4), 527);
    EXPECT_EQ(GetMsgU32(vSent[0].data(), 12), 0u) << "the first free slot";
    // The name is compared as a C string, so this also needs the zero byte after its eight
    // letters.
    EXPECT_STREQ(reinterpret_cast<const char*>(vSent[0].data() + 16), "Newcomer");
    EXPECT_EQ(GetMsgU32(vSent[0].data(), 32), uint32_t(nClass));
}

TEST_F(SelectCharTest, CreatingWithoutAClassOrWithAFullAccount) {
    SetText(14, "pick a class");
    KXSelectCharScene& rScene = Start();
    Type(rScene, kSelCharNameInputId, "NewOne");
    // No class has been picked, so m_pPreviewModel is empty and the request stops with text 14
    // before anything is sent.
    rScene.OnControlEvent(kSelCharCreateButtonId, 0);
    EXPECT_EQ(NoticeText(rScene), "pick a class");
    EXPECT_TRUE(Sent().empty());
    for (int s = 2; s < 4; ++s) {
        // The list is filled after the scene has started, so the free slot must be looked up at
        // the moment of the request.
        std::memcpy(m_pManager->m_abyCharacterList + kCharListNameOffset + 16 * s, "Full", 4);
    }
    // With a class set by hand the first check passes, which leaves the full account as the reason
    // why nothing is sent.
    m_pManager->m_pPreviewModel = rScene.m_apClassHumans[0];
    rScene.OnControlEvent(kSelCharCreateButtonId, 0);
    EXPECT_TRUE(Sent().empty()) << "no free slot: nothing sent";
}

TEST_F(SelectCharTest, EscapeInTheCreationView) {
    KXSelectCharScene& rScene = Start();
    rScene.SetViewMode(kViewModeCreate);
    rScene.m_pPickedHuman = rScene.m_apClassHumans[1];
    rScene.m_apClassHumans[1]->m_bHovered = 1;
    rScene.PickClassPreview();
    EXPECT_EQ(m_pManager->m_pPreviewModel, rScene.m_apClassHumans[1]);
    // Escape goes back one step at a time. The first press closes the class panel and stays in the
    // creation view; the second returns to the list.
    rScene.OnCharEvent(27, 0);
    EXPECT_EQ(rScene.IsShown(kSelCharClassPanelId), false) << "the class preview is left first";
    EXPECT_EQ(rScene.m_nViewMode, kViewModeCreate);
    rScene.OnCharEvent(27, 0);
    EXPECT_EQ(rScene.m_nViewMode, kViewModeList);
    EXPECT_EQ(m_pManager->m_pPreviewModel, rScene.m_apClassHumans[1]) << "the preview model stays";
}

TEST_F(SelectCharTest, AMissingObjectListFailsTheSceneAndAMissingTerrainBlocksTheMouse) {
    // Without the terrain file the scene still starts but sets its error flag. From then on it
    // takes mouse events without acting on them, and the next frame shows the notice.
    std::filesystem::remove(std::filesystem::path(m_folder.Path()) / "env" / "character.trn");
    KXSelectCharScene& rScene = Start();
    EXPECT_EQ(rScene.m_bCriticalDataError, 1);
    EXPECT_EQ(rScene.OnMouseEvent(plat::WM_LBUTTONUP, 0, 100, 100), 1);
    rScene.FrameUpdate(0);
    EXPECT_EQ(NoticeText(rScene), "Critical Data Error In Client");

    std::filesystem::remove(std::filesystem::path(m_folder.Path()) / "env" / "character.dat");
    KXSelectCharScene& rSecond = Enter(std::make_unique<KXSelectCharScene>());
    // Without the object list InitializeScene itself returns 0. The failure goes to the log and to
    // a message box, since there is no running scene to show a notice.
    EXPECT_EQ(rSecond.InitializeScene(), 0);
    EXPECT_NE(Log().find("DataFile Not Found"), std::string::npos);
    ASSERT_FALSE(m_vBoxes.empty());
    EXPECT_EQ(m_vBoxes.back(), "DataFile Not Found.");
}

} // namespace

namespace {

// A mouse event, the state that may block it and the outcome. nResult is the return value of
// OnMouseEvent: 1 when the scene takes the event, 0 when it passes it on.
struct MouseCase {
    const char* szName;
    int32_t nBlocker; // 0 none, 1 confirm box, 2 password panel, 3 delete-name panel, 4 second password not given
    uint32_t uMessage;
    int32_t nX;
    int32_t nY;
    int nResult;
    bool bPicks; // the release reached the slot characters
};

// A blocked release also returns 1, so the result alone does not tell it from a pick; bPicks does.
// Column 0 and column 1024 are both outside the view, and a press, 0x0201, is left to others.
const MouseCase kMouseCases[] = {
    {.szName = "Release",
     .nBlocker = 0,
     .uMessage = plat::WM_LBUTTONUP,
     .nX = 300,
     .nY = 300,
     .nResult = 1,
     .bPicks = true},
    {.szName = "Press", .nBlocker = 0, .uMessage = 0x0201, .nX = 300, .nY = 300, .nResult = 0, .bPicks = false},
    {.szName = "LeftEdge",
     .nBlocker = 0,
     .uMessage = plat::WM_LBUTTONUP,
     .nX = 0,
     .nY = 300,
     .nResult = 0,
     .bPicks = false},
    {.szName = "PastTheWidth",
     .nBlocker = 0,
     .uMessage = plat::WM_LBUTTONUP,
     .nX = 1024,
     .nY = 300,
     .nResult = 0,
     .bPicks = false},
    {.szName = "ConfirmBox",
     .nBlocker = 1,
     .uMessage = plat::WM_LBUTTONUP,
     .nX = 300,
     .nY = 300,
     .nResult = 1,
     .bPicks = false},
    {.szName = "PasswordPanel",
     .nBlocker = 2,
     .uMessage = plat::WM_LBUTTONUP,
     .nX = 300,
     .nY = 300,
     .nResult = 1,
     .bPicks = false},
    {.szName = "DeleteNamePanel",
     .nBlocker = 3,
     .uMessage = plat::WM_LBUTTONUP,
     .nX = 300,
     .nY = 300,
     .nResult = 1,
     .bPicks = false},
    {.szName = "NoSecondPassword",
     .nBlocker = 4,
     .uMessage = plat::WM_LBUTTONUP,
     .nX = 300,
     .nY = 300,
     .nResult = 1,
     .bPicks = false},
};

class SelectCharMouse : public SelectCharTest, public testing::WithParamInterface<MouseCase> {};

TEST_P(SelectCharMouse, OnlyAFreeLeftReleaseInsideTheViewPicks) {
    const MouseCase& r = GetParam();
    KXSelectCharScene& rScene = Start();
    // Nothing is picked: a release that reaches the characters clears the selection.
    m_pManager->m_bySelectedCharacter = 1;
    // With no character under the cursor a release that gets through must clear the selection.
    // That makes the cleared selection the sign that it reached the slot characters.
    rScene.m_pPickedHuman = nullptr;
    switch (r.nBlocker) {
    case 1:
        rScene.m_pConfirmBox->SetVisible(1);
        break;
    case 2:
        rScene.SetShown(kSelCharPasswordPanelId, 1);
        break;
    case 3:
        rScene.SetShown(kSelCharDeleteNamePanelId, 1);
        break;
    case 4:
        // State 0 means that the second password has not been given yet, and the characters cannot
        // be picked until it is.
        g_nSecondPasswordState = 0;
        break;
    default:
        break;
    }
    // Far from every control of the sample layout.
    EXPECT_EQ(rScene.OnMouseEvent(r.uMessage, 0, r.nX, r.nY), r.nResult);
    EXPECT_EQ(m_pManager->m_bySelectedCharacter == kNoSelectedCharacter, r.bPicks);
}

INSTANTIATE_TEST_SUITE_P(Events, SelectCharMouse, testing::ValuesIn(kMouseCases),
                         [](const testing::TestParamInfo<MouseCase>& i) { return std::string(i.param.szName); });

TEST_F(SelectCharTest, TheSceneRunsAndDrawsItsCharactersFrameAfterFrame) {
    // The characters draw through the render device: a real one, on the null back end.
    ASSERT_TRUE(sampledata::WriteRenderFiles(m_folder.Path()));
    ASSERT_EQ(m_pDevice->Init(nullptr), 1) << Log();
    KXSelectCharScene& rScene = Start();
    // Five frames are 500 ms, well within the 1500 ms of the list path. The path is therefore
    // still playing when its mode is checked below.
    for (int i = 0; i < 5; ++i) {
        g_nGameTime += 100;
        m_pManager->FrameUpdate(g_nGameTime);
        m_pManager->Draw();
    }
    for (int s = 0; s < 2; ++s) {
        ASSERT_NE(rScene.m_apSlotHumans[s], nullptr);
        EXPECT_EQ(rScene.m_apSlotHumans[s]->IsDead(), 0);
        EXPECT_EQ(rScene.m_apSlotHumans[s]->GetParent(), rScene.m_pObjectGroup);
    }
    // The list view's path plays: the camera's focus is on the path.
    EXPECT_EQ(rScene.m_nCameraPathMode, 1);
    // The focus is somewhere between the two ends of the path, so the check allows a range of x
    // and not one exact value.
    EXPECT_GT(m_pManager->GetCamera()->m_afFocusPoint[0], 2039.0f);
    EXPECT_LT(m_pManager->GetCamera()->m_afFocusPoint[0], 2045.0f);
}

} // namespace

namespace {

using scenetest::SelectCharTest;

// The keypad shows a shuffled order from the start, not only after the first gate event.
TEST_F(SelectCharTest, TheSceneShufflesItsKeypadWhenItStarts) {
    KXSelectCharScene& rScene = Start();
    std::vector<uint8_t> vDigits(rScene.m_abyKeypadDigits, rScene.m_abyKeypadDigits + 10);
    // The order is random and cannot be compared. Sorting a copy shows that the ten digits are
    // each there once; a keypad that was never filled would show repeated zeros.
    std::sort(vDigits.begin(), vDigits.end());
    EXPECT_EQ(vDigits, (std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(SelectCharTest, TheSceneTakesItsClassPreviewAlongAsThePreviewModel) {
    KXSelectCharScene& rScene = Start();
    rScene.SetViewMode(kViewModeCreate);
    rScene.m_pPickedHuman = rScene.m_apClassHumans[0];
    rScene.m_apClassHumans[0]->m_bHovered = 1;
    rScene.PickClassPreview();
    // The pointer must be set before the scene is left, or the null check at the end would pass
    // without proving anything.
    ASSERT_EQ(m_pManager->m_pPreviewModel, rScene.m_apClassHumans[0]);
    // The preview belongs to the scene while the manager only points to it. Leaving the scene must
    // therefore clear the manager's pointer, or the next drawing would use a character that no
    // longer exists.
    LeaveScene();
    EXPECT_EQ(m_pManager->m_pPreviewModel, nullptr) << "nothing draws a preview of a scene that is gone";
}

} // namespace
