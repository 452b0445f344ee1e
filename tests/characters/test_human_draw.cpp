// The character drawing on the null back end: whether a character shows, the render states its status
// sets (in order), the hit tint and the old gold material, the rider on its mount, the companion beside
// it, the back piece, the wing's placement and the statue meshes; and the placement tables.
#include <cmath>
#include <functional>
#include <numbers>

#include "characters/kx_human_draw.h"
#include "effects/effect_mesh.h"
#include "fieldinput/display_switches.h"
#include "test_human_draw_fixture.h"

namespace {

using namespace plat;
using States = std::vector<std::pair<uint32_t, uint32_t>>;

constexpr float kPi = std::numbers::pi_v<float>;

// States and values go in as int, so enumerators and plain numbers mix freely, and come out as the
// unsigned pair that the back end's log holds; a table row can then be compared with a recorded
// list directly.
std::pair<uint32_t, uint32_t> S(int nState, int nValue) {
    return {uint32_t(nState), uint32_t(nValue)};
}

// Device and MakeOwn are public because the set-up lambdas of kBlendCases, which are no members of
// the fixture, call them through a HumanDraw reference.
class HumanDraw : public drawtest::HumanDrawTest {
protected:
    // g_bStatusEffectsOff is a global that outlives the test. The gold glow tests set it to 1, and
    // without this reset later tests in the same process would draw with it still set.
    void TearDown() override {
        g_bStatusEffectsOff = 0;
        HumanDrawTest::TearDown();
    }

public:
    RenderDevice& Device() { return *m_pDevice; }
    // The player's own character of the scene, with or without the see-hidden status.
    KXHuman* MakeOwn(bool bSeesHidden) {
        // The own character is a second human beside the one under test; the scene's m_pMyHuman
        // makes it the viewer, and entry 1 of m_abAffect8Flags gives it the see-hidden status.
        KXHuman* pOwn = MakeDrawnHuman();
        pOwn->m_abAffect8Flags[1] = bSeesHidden ? 1 : 0;
        m_pScene->m_pMyHuman = pOwn;
        return pOwn;
    }
};

// ---- whether a character shows ----

TEST_F(HumanDraw, ACharacterThatCannotBeDrawnGivesZero) {
    // MakeHuman alone skips the step in which MakeDrawnHuman assigns a body model, so this
    // character has none to draw.
    KXHuman* pNoBody = MakeHuman(1, 0);
    EXPECT_EQ(pNoBody->Draw(), 0);
    KXHuman* pDead = MakeDrawnHuman();
    pDead->m_byDead = 1;
    EXPECT_EQ(pDead->Draw(), 0);
    KXHuman* pRemoved = MakeDrawnHuman();
    pRemoved->Remove();
    // Starting at -1 shows that the 0 came from Draw. A result of 0 stands for a character that
    // cannot be drawn; the hidden and out-of-view characters of the tests below return 1 although
    // they set no state either.
    int nResult = -1;
    EXPECT_TRUE(StatesOfDraw(*pRemoved, &nResult).empty());
    EXPECT_EQ(nResult, 0);
}

// bStealth becomes m_bInvisible, which a viewer with see-hidden (nOwn 2) or the character itself
// (nOwn 3) still sees. bHiddenFlag becomes m_bHidden, which hides the character even from a
// see-hidden viewer.
struct HiddenCase {
    const char* szName;
    int nOwn; // 0 no own character, 1 own without see-hidden, 2 own with it, 3 the character is the own one
    bool bStealth;
    bool bHiddenFlag;
    bool bShown;
};
class HumanDrawHidden : public HumanDraw, public testing::WithParamInterface<HiddenCase> {};

// Draw returns 1 in every case, so being shown is read from three other places: whether render
// states were recorded, the ring's m_bInView and the name label's m_bVisible.
TEST_P(HumanDrawHidden, HidesItsEffectsAndLabelsOrDrawsThem) {
    const HiddenCase& c = GetParam();
    KXHuman* p = MakeDrawnHuman();
    if (c.nOwn == 1 || c.nOwn == 2) {
        MakeOwn(c.nOwn == 2);
    } else if (c.nOwn == 3) {
        m_pScene->m_pMyHuman = p;
    }
    p->m_bInvisible = c.bStealth ? 1 : 0;
    p->m_bHidden = c.bHiddenFlag ? 1 : 0;
    // The ring hangs in the effects tree and is also entered in the character's aura slot, which
    // is how Draw's decision can reach it.
    auto* pRing = new KXEffectMeshRotate(0.0f, 0.0f, 0.0f, 0, p, 0, 0);
    Effects()->AddChild(pRing);
    p->m_apAuraC[0] = pRing;
    // The ring starts at the opposite of the expected value, so the check passes only if Draw
    // writes it. The label starts at 1, so a shown case proves just that it stays visible.
    pRing->m_bInView = c.bShown ? 0 : 1;
    p->m_pNameLabel.Get()->m_bVisible = 1;

    int nResult = -1;
    const States v = StatesOfDraw(*p, &nResult);
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(!v.empty(), c.bShown);
    EXPECT_EQ(pRing->m_bInView, c.bShown ? 1 : 0);
    EXPECT_EQ(p->m_pNameLabel.Get()->m_bVisible, c.bShown ? 1 : 0);
    // The ring stays a child of the effects tree; the slot is emptied so that the character goes
    // into the teardown without a pointer to it.
    p->m_apAuraC[0] = nullptr;
}

// HiddenFlag is paired with the strongest viewer, nOwn 2, to show that see-hidden does not help
// there. With no own character at all, stealth hides as it does from a plain viewer.
INSTANTIATE_TEST_SUITE_P(Cases, HumanDrawHidden,
                         testing::Values(HiddenCase{"Plain", 1, false, false, true},
                                         HiddenCase{"HiddenFlag", 2, false, true, false},
                                         HiddenCase{"StealthToAPlainViewer", 1, true, false, false},
                                         HiddenCase{"StealthWithoutAnOwnCharacter", 0, true, false, false},
                                         HiddenCase{"StealthToASeeHiddenViewer", 2, true, false, true},
                                         HiddenCase{"OwnStealthedCharacter", 3, true, false, true}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(HumanDraw, ACharacterOutOfViewIsHidden) {
    KXHuman* p = MakeDrawnHuman();
    // The fixture's lookup reads this pointer at each call, so clearing it after the character is
    // made still takes effect; SetUp points it at m_cull again for the next test.
    drawtest::g_pCullMesh = nullptr; // no culling mesh: the visibility test fails
    int nResult = -1;
    EXPECT_TRUE(StatesOfDraw(*p, &nResult).empty());
    EXPECT_EQ(nResult, 1);
}

TEST_F(HumanDraw, ModelKindFortyFiveDrawsNothingAndLeavesItsLabels) {
    KXHuman* p = MakeDrawnHuman(45, 60);
    // The label is made visible first because that tells this case from a hidden character: both
    // record no states and return 1, but hiding would have put the label to 0.
    p->m_pNameLabel.Get()->m_bVisible = 1;
    int nResult = -1;
    EXPECT_TRUE(StatesOfDraw(*p, &nResult).empty());
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(p->m_pNameLabel.Get()->m_bVisible, 1);
}

// ---- the states of the body ----

struct BlendCase {
    const char* szName;
    // The test itself is passed along with the character, since some cases need a viewer in the
    // scene or another colour depth on the device.
    std::function<void(KXHuman&, HumanDraw&)> fnSetUp;
    // The complete list in call order: a missing, additional or reordered call fails the
    // comparison.
    States vStates;
};

class HumanDrawBlend : public HumanDraw, public testing::WithParamInterface<BlendCase> {};

// The set-up runs after the character is built and before the draw, so it can overwrite the class,
// parts and flags the fixture chose. StatesOfDraw forgets the cached states first, so values left
// by an earlier draw do not thin out the list.
TEST_P(HumanDrawBlend, SetsTheStatesOfItsStatusInOrder) {
    const BlendCase& c = GetParam();
    KXHuman* p = MakeDrawnHuman();
    c.fnSetUp(*p, *this);
    EXPECT_EQ(StatesOfDraw(*p), c.vStates);
}

// Apart from the gold glow, the rows open with the alpha reference, the blend switch and the
// destination blend, and the status adds its own calls after them. Plain is the baseline: the kind
// 32 row with another texture and the doll of another index expect the same list, and a 16-bit
// device changes just the reference, from 170 to 255.
const BlendCase kBlendCases[] = {
    {"Plain",
     [](KXHuman&, HumanDraw&) {},
     {S(D3DRS_ALPHAREF, 170), S(D3DRS_ALPHABLENDENABLE, 0), S(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA),
      S(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL)}},
    {"StealthSeenByTheViewer",
     [](KXHuman& h, HumanDraw& t) {
         // Without a see-hidden viewer the stealthed character would be hidden and the list empty,
         // as the hidden cases show.
         t.MakeOwn(true);
         h.m_bInvisible = 1;
     },
     {S(D3DRS_ALPHAREF, 170), S(D3DRS_ALPHABLENDENABLE, 1), S(D3DRS_DESTBLEND, D3DBLEND_DESTCOLOR),
      S(D3DRS_ALPHATESTENABLE, 0), S(D3DRS_DESTBLEND, D3DBLEND_ONE)}},
    {"ModelKind59",
     [](KXHuman& h, HumanDraw&) { h.m_nModelClass = 59; },
     {S(D3DRS_ALPHAREF, 170), S(D3DRS_ALPHABLENDENABLE, 0), S(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA),
      S(D3DRS_ALPHABLENDENABLE, 1), S(D3DRS_ALPHATESTENABLE, 0), S(D3DRS_DESTBLEND, D3DBLEND_ONE)}},
    {"ModelKind32WithTexture2",
     [](KXHuman& h, HumanDraw&) {
         // Kind 32 departs from the plain list only together with part 1 at 2: blending goes on
         // and the alpha test passes everything. Part 1 at 3 below keeps the plain states.
         h.m_nModelClass = 32;
         h.m_asPart[1] = 2;
     },
     {S(D3DRS_ALPHAREF, 170), S(D3DRS_ALPHABLENDENABLE, 0), S(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA),
      S(D3DRS_ALPHABLENDENABLE, 1), S(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS)}},
    {"ModelKind32WithAnotherTexture",
     [](KXHuman& h, HumanDraw&) {
         h.m_nModelClass = 32;
         h.m_asPart[1] = 3;
     },
     {S(D3DRS_ALPHAREF, 170), S(D3DRS_ALPHABLENDENABLE, 0), S(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA),
      S(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL)}},
    {"AdditiveDoll",
     [](KXHuman& h, HumanDraw&) {
         // The type and the face code together pick the additive doll. Its list turns blending on
         // with source ONE and off again at the end, so blending does not stay on after the body;
         // code 7825 of the same type gets the plain list.
         h.m_nModelType = 240;
         h.m_sFaceCode = 7824; // doll index 4
     },
     {S(D3DRS_ALPHAREF, 170), S(D3DRS_ALPHABLENDENABLE, 0), S(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA),
      S(D3DRS_SRCBLEND, D3DBLEND_ONE), S(D3DRS_ALPHABLENDENABLE, 1), S(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL),
      S(D3DRS_ALPHABLENDENABLE, 0)}},
    {"DollOfAnotherIndex",
     [](KXHuman& h, HumanDraw&) {
         h.m_nModelType = 240;
         h.m_sFaceCode = 7825;
     },
     {S(D3DRS_ALPHAREF, 170), S(D3DRS_ALPHABLENDENABLE, 0), S(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA),
      S(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL)}},
    {"OldGoldGlow",
     [](KXHuman& h, HumanDraw&) {
         // The glow needs both the global switch and the character's flag. It records the same
         // four states as Plain, but with the alpha function ahead of the two blend states, so
         // only the order tells the two apart.
         g_bStatusEffectsOff = 1;
         h.m_bAffect31 = 1;
     },
     {S(D3DRS_ALPHAREF, 170), S(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL), S(D3DRS_ALPHABLENDENABLE, 0),
      S(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA)}},
    {"SixteenBitDevice",
     [](KXHuman&, HumanDraw& t) { t.Device().m_uColorDepth = 16; },
     {S(D3DRS_ALPHAREF, 255), S(D3DRS_ALPHABLENDENABLE, 0), S(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA),
      S(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL)}},
};

INSTANTIATE_TEST_SUITE_P(Cases, HumanDrawBlend, testing::ValuesIn(kBlendCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// This test reads the device's texture stage caches after the draw, so it checks the values left
// behind, not the order of the calls. The render-state lists returned by StatesOfDraw are not
// used.
TEST_F(HumanDraw, TheStealthStatesLeaveTheStagesForAnAlphaFromTheTexture) {
    // The see-hidden viewer must exist before the draw, or the stealthed character would be hidden
    // and its stages never set.
    MakeOwn(true);
    KXHuman* p = MakeDrawnHuman();
    p->m_bInvisible = 1;
    StatesOfDraw(*p);
    EXPECT_EQ(m_pDevice->m_anTextureStageCache[0][D3DTSS_ALPHAOP], D3DTOP_SELECTARG1);
    EXPECT_EQ(m_pDevice->m_anTextureStageCache[1][D3DTSS_COLOROP], D3DTOP_MODULATE);
    EXPECT_EQ(p->m_pModel->m_bGlowBlend, 0);
    // Drawn plainly again, the body's highlight restores its blend states once more.
    p->m_bInvisible = 0;
    // The second draw of the same character shows that stealth leaves nothing lasting:
    // m_bGlowBlend returns from 0 to 1 and stage 0 modulates its colour again.
    StatesOfDraw(*p);
    EXPECT_EQ(p->m_pModel->m_bGlowBlend, 1);
    EXPECT_EQ(m_pDevice->m_anTextureStageCache[0][D3DTSS_COLOROP], D3DTOP_MODULATE);
}

// The material is written during Draw, so it is read afterwards. Diffuse and emissive take the
// same gold (1, 0.69, 0), while the green of the specular colour is 1, not 0.69.
TEST_F(HumanDraw, TheOldGoldGlowPaintsTheBodyMaterial) {
    KXHuman* p = MakeDrawnHuman();
    g_bStatusEffectsOff = 1;
    p->m_bAffect31 = 1;
    p->Draw();
    const D3DMATERIAL9& m = p->m_pModel->m_Material;
    EXPECT_FLOAT_EQ(m.Diffuse.r, 1.0f);
    EXPECT_FLOAT_EQ(m.Diffuse.g, 0.69f);
    EXPECT_FLOAT_EQ(m.Diffuse.b, 0.0f);
    EXPECT_FLOAT_EQ(m.Diffuse.a, 1.0f);
    EXPECT_FLOAT_EQ(m.Specular.g, 1.0f);
    EXPECT_FLOAT_EQ(m.Emissive.r, 1.0f);
    EXPECT_FLOAT_EQ(m.Emissive.g, 0.69f);
    EXPECT_FLOAT_EQ(m.Emissive.b, 0.0f);
}

TEST_F(HumanDraw, TheHitTintShowsOnlyInTheField) {
    KXHuman* p = MakeDrawnHuman();
    p->m_bHitFlash = 1;
    p->Draw();
    EXPECT_FLOAT_EQ(p->m_pModel->m_Material.Emissive.r, 0.69f);
    EXPECT_FLOAT_EQ(p->m_pModel->m_Material.Emissive.b, 0.89f);
    // A marker colour replaces the tint of the first draw. If the second draw wrote the tint
    // again, red would be 0.69 and not the 0.3 expected below.
    p->m_pModel->m_Material.Emissive = D3DCOLORVALUE{0.3f, 0.3f, 0.3f, 0.0f};
    // The hit flag stays set; only the scene kind changes, so the missing tint is due to the scene
    // alone.
    m_pScene->m_nSceneId = kSceneKindSelectChar;
    p->Draw();
    EXPECT_FLOAT_EQ(p->m_pModel->m_Material.Emissive.r, 0.3f);
    // The scene gets its field kind back before the fixture's teardown runs.
    m_pScene->m_nSceneId = kSceneKindField;
}

// ---- rider, companion, back piece, wing ----

TEST_F(HumanDraw, ARiderSitsOnItsMountsAttachFrame) {
    KXHuman* p = MakeDrawnHuman();
    p->m_pMountModel = MakeModel(20);
    p->m_bMounted = 1;
    // The rider's placement follows this type and not the model's own: the mount model is made
    // with type 20, yet the numbers expected below are those of class 25.
    p->m_nMountModelType = 25;
    p->m_fMountScale = 2.0f;
    D3DXMatrixTranslation(&p->m_pMountModel->m_matAttach, 5.0f, 1.0f, 7.0f);
    p->m_fScale = 1.5f;
    p->Draw();
    // A bytewise comparison: the rider's base matrix must be an exact copy of the mount's attach
    // frame, not merely close to it.
    EXPECT_EQ(std::memcmp(&p->m_pModel->m_matBase, &p->m_pMountModel->m_matAttach, sizeof(D3DMATRIX)), 0);
    // Class 25 at factor 2: a = -0.7, c = -0.2; the point (c / f, a / f, 0) is drawn, 0.4 x size lower.
    EXPECT_NEAR(p->m_vecModelPoint.x, 5.0f - 0.1f, 1e-5f);
    EXPECT_NEAR(p->m_vecModelPoint.y, 1.0f - 0.35f - 0.6f, 1e-5f);
    EXPECT_NEAR(p->m_vecModelPoint.z, 7.0f, 1e-5f);
}

TEST_F(HumanDraw, AWalkingCharactersDrawnPositionIsItsBodys) {
    KXHuman* p = MakeDrawnHuman();
    // Set on the body model after the fixture's SetPosition(1, 0, 2), so the drawn point can only
    // have come from the model. Without a mount there is no offset and no lowering.
    p->m_pModel->m_vPosition = Vector3{3.0f, 0.5f, 4.0f};
    p->Draw();
    EXPECT_FLOAT_EQ(p->m_vecModelPoint.x, 3.0f);
    EXPECT_FLOAT_EQ(p->m_vecModelPoint.y, 0.5f);
    EXPECT_FLOAT_EQ(p->m_vecModelPoint.z, 4.0f);
}

TEST_F(HumanDraw, ACompanionStaysPutUntilTheCharacterIsThirtyUnitsAway) {
    KXHuman* p = MakeDrawnHuman();
    p->m_pCompanionModel = MakeModel(30);
    p->m_bHasCompanion = 1;
    p->m_nCompanionModelType = 30;
    p->m_fCompanionScale = 1.0f;
    // Sizes of 1 for both companion and character, with yaw 0, keep the distance at the 1.5 worked
    // out below.
    p->m_fScale = 1.0f;
    p->m_fYaw = 0.0f;
    p->m_pModel->m_vPosition = Vector3{10.0f, 2.0f, 10.0f};
    p->Draw();
    // d = 1.1 + 0.4; at yaw 0 the side is +pi/2: x + cos(t) (d + 0.3), z - sin(t) (d + 0.3).
    EXPECT_EQ(p->m_bCompanionShown, 1);
    // With t = pi/2 the cosine term vanishes, so x stays 10, and the whole 1.5 + 0.3 goes into z:
    // 10 - 1.8 = 8.2.
    EXPECT_NEAR(p->m_vCompanionPos.x, 10.0f, 1e-5f);
    EXPECT_NEAR(p->m_vCompanionPos.z, 10.0f - 1.8f, 1e-5f);
    // Orientation mode 1 with an identity fixed matrix leaves the placement to the base matrix,
    // whose fourth row holds the translation checked next.
    EXPECT_EQ(p->m_pCompanionModel->m_nOrientationMode, 1);
    EXPECT_TRUE(D3DXMatrixIsIdentity(&p->m_pCompanionModel->m_matFixed));
    EXPECT_NEAR(p->m_pCompanionModel->m_matBase._41, 10.0f, 1e-5f);
    EXPECT_NEAR(p->m_pCompanionModel->m_matBase._43, 8.2f, 1e-5f);
    // 29 units along x (squared horizontal distance 841 + 3.24) keeps it; 31 moves it.
    p->m_pModel->m_vPosition = Vector3{39.0f, 2.0f, 10.0f};
    p->Draw();
    EXPECT_NEAR(p->m_vCompanionPos.x, 10.0f, 1e-5f);
    // Now it is 31 * 31 + 3.24 = 964.24, above 900, and the companion is placed anew beside the
    // character, at x = 41.
    p->m_pModel->m_vPosition = Vector3{41.0f, 2.0f, 10.0f};
    p->Draw();
    EXPECT_NEAR(p->m_vCompanionPos.x, 41.0f, 1e-5f);
    // Without the companion flag it is not drawn or placed.
    p->m_bHasCompanion = 0;
    // The character is 59 units away along x, far enough to move the companion if it were still
    // handled, so the unchanged 41 shows that clearing the flag skips the placement.
    p->m_pModel->m_vPosition = Vector3{100.0f, 2.0f, 100.0f};
    p->Draw();
    EXPECT_NEAR(p->m_vCompanionPos.x, 41.0f, 1e-5f);
}

TEST_F(HumanDraw, TheBackPieceHangsAtTheBodysAttachFrame) {
    KXHuman* p = MakeDrawnHuman(2, 0);
    p->m_pCloakModel = MakeModel(85);
    // m_cTeam supplies the kind of the back piece here; the second character differs only in
    // having 0.
    p->m_cTeam = 1;
    D3DXMatrixTranslation(&p->m_pModel->m_matAttach, 1.0f, 2.0f, 3.0f);
    p->Draw();
    EXPECT_EQ(std::memcmp(&p->m_pCloakModel->m_matBase, &p->m_pModel->m_matAttach, sizeof(D3DMATRIX)), 0);
    // Kind 0 of the back piece leaves it undrawn and unplaced.
    KXHuman* q = MakeDrawnHuman(2, 0);
    q->m_pCloakModel = MakeModel(85);
    q->m_cTeam = 0;
    D3DXMatrixTranslation(&q->m_pModel->m_matAttach, 1.0f, 2.0f, 3.0f);
    q->Draw();
    // The body's attach frame is translated, so a base matrix that is still the identity means
    // that the piece was not placed.
    EXPECT_TRUE(D3DXMatrixIsIdentity(&q->m_pCloakModel->m_matBase));
}

TEST_F(HumanDraw, TheWingHangsAtTheBodysFrameSixAndFollowsTheMountWhileRiding) {
    KXHuman* p = MakeDrawnHuman();
    p->m_pWingModel = MakeModel(150); // a class without a skeleton: the default adjust entry
    // The angles are pitch 0.1, yaw 0.4 and roll 0; the expected rotation below takes a quarter
    // turn off both yaw and pitch.
    p->m_pModel->m_vAngles = Vector3{0.1f, 0.4f, 0.0f};
    p->m_pModel->m_vScale = Vector3{1.2f, 1.2f, 1.2f};
    D3DXMatrixTranslation(&p->m_pModel->m_matAttach, 4.0f, 5.0f, 6.0f);
    p->Draw();
    D3DXMATRIX R, Sc;
    D3DXMatrixRotationYawPitchRoll(&R, 0.4f - kPi / 2, 0.1f - kPi / 2, 0.0f);
    // The z scale is negative, which mirrors the wing. The scale is the body's, and it stays in
    // the expected matrix while riding too.
    D3DXMatrixScaling(&Sc, 1.2f, 1.2f, -1.2f);
    D3DXMATRIX W = R * Sc;
    // The translation is written over the finished product, so the attach point is neither turned
    // nor scaled.
    W._41 = 4.0f, W._42 = 5.0f, W._43 = 6.0f;
    const D3DXMATRIX& rWing = p->m_pWingModel->m_matBase;
    for (int k = 0; k < 16; ++k) {
        // The sixteen elements lie one after another from _11 on, row by row, so an index walks
        // the whole matrix; the index is printed when an element differs.
        EXPECT_NEAR((&rWing._11)[k], (&W._11)[k], 1e-5f) << k;
    }
    D3DXMATRIX Adjust;
    // The default adjustment is a pitch of 100 degrees; the factor turns degrees into radians,
    // giving about 1.745.
    D3DXMatrixRotationYawPitchRoll(&Adjust, 0.0f, 100.0f * 0.017453292f, 0.0f);
    for (int k = 0; k < 16; ++k) {
        EXPECT_NEAR((&p->m_pWingModel->m_matFixed._11)[k], (&Adjust._11)[k], 1e-5f) << k;
    }

    p->m_pMountModel = MakeModel(20);
    p->m_bMounted = 1;
    // Angles unlike the body's: the expected rotation now uses yaw 1.0, pitch 0 and roll 0.2, so a
    // wing still following the body would fail.
    p->m_pMountModel->m_vAngles = Vector3{0.0f, 1.0f, 0.2f};
    p->Draw();
    D3DXMatrixRotationYawPitchRoll(&R, 1.0f - kPi / 2, -kPi / 2, 0.2f);
    W = R * Sc;
    // Reassigning W dropped its translation row, so only the first three rows are compared here;
    // the height is checked on its own below and is still the body's attach frame's 5.
    for (int k = 0; k < 12; ++k) {
        EXPECT_NEAR((&p->m_pWingModel->m_matBase._11)[k], (&W._11)[k], 1e-5f) << k;
    }
    EXPECT_FLOAT_EQ(p->m_pWingModel->m_matBase._42, 5.0f);
    EXPECT_EQ(p->m_dwSwayTime, 0u); // the wing motion setting is off
}

TEST_F(HumanDraw, WithTheWingMotionOnTheWingSways) {
    // In this setting 0 means on and 1 means off, the value the fixture sets for the other tests.
    GetSettings().m_nWingMotion = 0;
    // A clock other than zero lets a stored time be told from the 0 that m_dwSwayTime keeps while
    // the motion is off.
    SetClock(4000);
    KXHuman* p = MakeDrawnHuman();
    p->m_pWingModel = MakeModel(150);
    p->Draw();
    EXPECT_NE(p->m_dwSwayTime, 0u);
}

// ---- the statues ----

TEST_F(HumanDraw, AStatueIsDrawnAsItsStaticMeshFacingItsCell) {
    KXHuman* p = MakeDrawnHuman(3, 60);
    p->m_asPart[14] = 2888;
    // The fractions are dropped to find the cell: (1224.5, 1975.9) gives (1224, 1975), listed at
    // -5 degrees. Rounding z to 1976 would reach a cell whose yaw is 0. The mesh is still drawn at
    // the unrounded position, and the yaw arrives in radians.
    p->SetPosition(1224.5f, 3.0f, 1975.9f);
    p->m_pWingModel = MakeModel(150);
    int nResult = -1;
    EXPECT_TRUE(StatesOfDraw(*p, &nResult).empty());
    EXPECT_EQ(nResult, 1);
    // Exactly one call, and no render states recorded above: the static mesh replaces the body
    // draw and is not added to it.
    ASSERT_EQ(m_statues[0].m_vCalls.size(), 1u);
    const drawtest::RecordingMesh::Call& c = m_statues[0].m_vCalls[0];
    EXPECT_FALSE(c.bBright);
    EXPECT_FLOAT_EQ(c.fYaw, -5.0f * kPi / 180.0f);
    EXPECT_FLOAT_EQ(c.x, 1224.5f);
    EXPECT_FLOAT_EQ(c.y, 3.0f);
    EXPECT_FLOAT_EQ(c.fScaleXZ, 3.0f);
    EXPECT_FLOAT_EQ(c.fScaleY, 3.0f);
    EXPECT_TRUE(D3DXMatrixIsIdentity(&p->m_pWingModel->m_matBase)); // the wing is not placed

    // With its second HP bar shown the small statue is drawn highlighted.
    KXHuman* q = MakeDrawnHuman(3, 60);
    q->m_asPart[14] = 2889;
    q->SetPosition(10.0f, 0.0f, 10.0f);
    // The visible target bar turns the call from RenderAt into RenderBright. The cell (10, 10) is
    // not listed, hence yaw 0, and this statue has scale 1 where the other has 3.
    q->m_pTargetBar.Get()->m_bVisible = 1;
    q->Draw();
    ASSERT_EQ(m_statues[1].m_vCalls.size(), 1u);
    EXPECT_TRUE(m_statues[1].m_vCalls[0].bBright);
    EXPECT_FLOAT_EQ(m_statues[1].m_vCalls[0].fYaw, 0.0f);
    EXPECT_FLOAT_EQ(m_statues[1].m_vCalls[0].fScaleXZ, 1.0f);
}

TEST_F(HumanDraw, AStatueWhoseMeshIsMissingIsDrawnAsAnyCharacter) {
    // The lookup now answers null for both statue numbers, so the same part 2888 that replaced the
    // body above falls back to the normal drawing with its render states.
    drawtest::g_bStatuesLoaded = false;
    KXHuman* p = MakeDrawnHuman(3, 60);
    p->m_asPart[14] = 2888;
    EXPECT_FALSE(StatesOfDraw(*p).empty());
    EXPECT_TRUE(m_statues[0].m_vCalls.empty());
}

// Whole cells and a yaw in degrees; the conversion to radians is seen only in the drawn statue
// above.
struct StatueCase {
    int32_t nX, nZ;
    float fYaw;
};
class StatueYaws : public testing::TestWithParam<StatueCase> {};
TEST_P(StatueYaws, FaceTheirListedDirections) {
    EXPECT_FLOAT_EQ(StatueYawDegrees(GetParam().nX, GetParam().nZ), GetParam().fYaw);
}
// Cells are matched as pairs, not by separate ranges: (1224, 1975) and (1225, 1976) give -5, but
// (1224, 1976) between them gives 0, as does any cell off the list such as (0, 0).
INSTANTIATE_TEST_SUITE_P(Cells, StatueYaws,
                         testing::Values(StatueCase{1224, 1975, -5}, StatueCase{1225, 1976, -5},
                                         StatueCase{1224, 1976, 0}, StatueCase{1216, 1968, 300},
                                         StatueCase{1206, 1987, 320}, StatueCase{1188, 1954, 280},
                                         StatueCase{1082, 2126, 110}, StatueCase{1073, 2118, 170},
                                         StatueCase{1108, 2142, 100}, StatueCase{1094, 2106, 140},
                                         StatueCase{1059, 2089, 190}, StatueCase{0, 0, 0}));

// ---- placement tables ----

struct RiderCase {
    // The inputs are listed in the order ComputeRiderPlacement takes them. Most rows use factor 1
    // so that the class's own numbers stand out; the rows with factor 2 show which values change
    // with it.
    const char* szName;
    int32_t nClass;
    float f;
    int32_t nMesh0, nMesh1, nKind;
    float fScale;
    ModelPlacement expected;
};
class RiderPlacements : public testing::TestWithParam<RiderCase> {};
TEST_P(RiderPlacements, FollowTheMountClass) {
    const RiderCase& c = GetParam();
    const ModelPlacement p = ComputeRiderPlacement(c.nClass, c.f, c.nMesh0, c.nMesh1, c.nKind, c.fScale);
    // The tolerance leaves room for rounding in the products and in the quotient 0.5 / 1.45 of one
    // row.
    EXPECT_NEAR(p.a, c.expected.a, 1e-5f);
    EXPECT_NEAR(p.s, c.expected.s, 1e-5f);
    EXPECT_NEAR(p.c, c.expected.c, 1e-5f);
}
// For class 29 a second mesh of 5 decides, whatever the first mesh is: rows with first mesh 4 and
// 9 both expect -0.2. From factor 1 to 2 that value stays, while the last goes from -0.6 to -1.2.
// fScale differs from 1 only in rows of kind 40, where the middle value is no longer 1 / f.
const RiderCase kRiderCases[] = {
    {"AnyOtherClass", 10, 2.0f, 0, 0, 1, 1.0f, {-0.74f, 0.5f, 0.4f}},
    {"Class20Mesh7", 20, 1.0f, 7, 0, 1, 1.0f, {0.4f, 1.0f, -0.6f}},
    {"Class20OtherMesh", 20, 1.0f, 3, 0, 1, 1.0f, {0.15f, 1.0f, -0.6f}},
    {"Class25", 25, 1.0f, 0, 0, 1, 1.0f, {-0.35f, 1.0f, -0.1f}},
    {"Class28", 28, 1.0f, 0, 0, 1, 1.0f, {-0.2f, 1.0f, 0.1f}},
    {"Class29Mesh1", 29, 1.0f, 1, 0, 1, 1.0f, {0.0f, 1.0f, -0.6f}},
    {"Class29OtherMesh", 29, 1.0f, 2, 0, 1, 1.0f, {-0.27f, 1.0f, -0.6f}},
    {"Class29SecondPart5", 29, 2.0f, 4, 5, 1, 1.0f, {-0.2f, 0.5f, -1.2f}},
    {"Class29SecondPart5AnyFirstMesh", 29, 1.0f, 9, 5, 1, 1.0f, {-0.2f, 1.0f, -0.6f}},
    {"Class48", 48, 1.0f, 0, 0, 1, 1.0f, {-1.17f, 1.0f, 0.4f}},
    {"Class49", 49, 1.0f, 0, 0, 1, 1.0f, {-0.57f, 1.0f, 0.0f}},
    {"Class50", 50, 1.0f, 0, 0, 1, 1.0f, {-0.87f, 1.0f, -0.1f}},
    {"Class51", 51, 1.0f, 0, 0, 1, 1.0f, {-0.17f, 1.0f, 0.4f}},
    {"Class59", 59, 1.0f, 0, 0, 1, 1.0f, {0.53f, 1.0f, -0.6f}},
    {"Kind40OnClass20", 20, 2.0f, 3, 0, 40, 1.3f, {0.5f / 1.45f - 0.1f, 1.0f, -0.7f}},
    {"Kind40OnClass20Mesh7", 20, 1.0f, 7, 0, 40, 1.0f, {0.4f, 1.7f, -0.6f}},
    {"Kind40OnAnotherClass", 25, 2.0f, 0, 0, 40, 1.2f, {-0.65f, 1.2f, -0.2f}},
};
INSTANTIATE_TEST_SUITE_P(Classes, RiderPlacements, testing::ValuesIn(kRiderCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// Faces 22 to 26 have fixed values that override the skeleton: face 23 keeps 1.2 on skeleton 1,
// where an ordinary face gets 0.9. For other faces the kind picks a table row and nPart2Mesh the
// column.
struct BackPieceCase {
    const char* szName;
    int32_t nFace, nSkeleton, nKind, nPart2Mesh, nCode;
    ModelPlacement expected;
};
class BackPiecePlacements : public testing::TestWithParam<BackPieceCase> {};
TEST_P(BackPiecePlacements, FollowTheTable) {
    const BackPieceCase& c = GetParam();
    const ModelPlacement p = ComputeBackPiecePlacement(c.nFace, c.nSkeleton, c.nKind, c.nPart2Mesh, c.nCode);
    EXPECT_FLOAT_EQ(p.a, c.expected.a);
    EXPECT_FLOAT_EQ(p.s, c.expected.s);
    EXPECT_FLOAT_EQ(p.c, c.expected.c);
}
// A kind without a row, or a column of -1 or 20, falls back to 0.08 instead of reading outside the
// table. Codes 3198, 1767 and 1770 replace the first and last values, even for a kind without a
// row, but leave the skeleton's 0.9 alone.
const BackPieceCase kBackPieceCases[] = {
    {"Face22", 22, 0, 1, 3, 573, {0.07f, 1.2f, -0.2f}},
    {"Face23", 23, 1, 2, 3, 0, {0.07f, 1.2f, -0.2f}},
    {"Face24", 24, 0, 1, 3, 3197, {0.0f, 1.2f, 0.0f}},
    {"Face25", 25, 0, 1, 3, 0, {0.01f, 1.0f, 0.05f}},
    {"Face26", 26, 0, 1, 3, 0, {0.07f, 1.2f, 0.05f}},
    {"Kind1OnSkeleton1", 0, 1, 1, 2, 0, {0.06f, 0.9f, 0.0f}},
    {"Kind2", 0, 0, 2, 9, 0, {0.11f, 1.0f, 0.0f}},
    {"Kind38MeshFromForty", 0, 0, 38, 45, 0, {0.08f, 1.0f, 0.0f}},
    {"Kind4", 0, 0, 4, 9, 0, {0.11f, 1.0f, 0.0f}},
    {"Kind8", 0, 0, 8, 6, 0, {0.08f, 1.0f, 0.0f}},
    {"AnyOtherKindReadsRow0", 0, 0, 3, 17, 0, {0.035f, 1.0f, 0.0f}},
    {"Kind40HasNoRow", 0, 0, 40, 2, 0, {0.08f, 1.0f, 0.0f}},
    {"Kind25HasNoRow", 0, 0, 25, 2, 0, {0.08f, 1.0f, 0.0f}},
    {"ColumnPastTheTable", 0, 0, 1, 20, 0, {0.08f, 1.0f, 0.0f}},
    {"NegativeColumn", 0, 0, 1, -1, 0, {0.08f, 1.0f, 0.0f}},
    {"Code3198", 0, 0, 1, 2, 3198, {0.11f, 1.0f, 0.05f}},
    {"Code1767", 0, 0, 1, 2, 1767, {0.15f, 1.0f, 0.05f}},
    {"Code1770OnAKindWithoutRow", 0, 1, 40, 2, 1770, {0.15f, 0.9f, 0.05f}},
};
INSTANTIATE_TEST_SUITE_P(Pieces, BackPiecePlacements, testing::ValuesIn(kBackPieceCases),
                         [](const auto& info) { return std::string(info.param.szName); });

} // namespace
