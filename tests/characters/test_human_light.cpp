// The character light (outside and inside the field, status colours, copies to the other models, the
// target highlight, running dust), the wing's flapping and sparks, and the guardian's death show.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "characters/human_fixture.h"
#include "characters/kx_human_light.h"
#include "core/core_rand.h"
#include "effects/effect_billboard.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_dust.h"
#include "effects/effect_refs.h"
#include "effects/skill_judgement.h"
#include "effects/skill_timed.h"
#include "fieldinput/display_switches.h"
#include "models/skeleton_defs.h"
#include "models/skinned_model.h"
#include "render/render_device.h"
#include "world/kx_object.h"
#include "world/kx_object_container.h"
#include "world/placed_lights.h"
#include "world/sky.h"

namespace {

using namespace humantest;

// Every draw returns this one number, so results that depend on chance become fixed values a test
// can work out by hand. SetUp puts it back to 0, and a test that needs another draw sets it just
// before the call.
int32_t g_nRand = 0;
int32_t ScriptedRand() {
    return g_nRand;
}

constexpr int32_t kWingType = 150;

// Swaps global state (random source, both light colours, the motion count of the wing's skeleton
// row) for known values and puts it back afterwards. The numbers in the case tables follow from
// the colours set here, so changing a light means working those tables out again.
class LightTest : public HumanTest {
protected:
    void SetUp() override {
        HumanTest::SetUp();
        m_pOldRand = SetRandSource(ScriptedRand);
        g_nRand = 0;
        m_Light0 = g_pRenderDevice->m_LightColor0;
        m_Light1 = g_pRenderDevice->m_LightColor1;
        // Light 0 has three different channels, so a mix-up of red, green and blue changes an
        // expected colour.
        g_pRenderDevice->m_LightColor0 = {0.6f, 0.4f, 0.2f, 1.0f};
        g_pRenderDevice->m_LightColor1 = {0.5f, 0.5f, 1.0f, 1.0f};
        m_nWingMotions = g_aSkeletonDefs[kWingType].m_nMotionCount;
        // Two motions give the wing the numbers 0 and 1, and the flapping test expects it to reach
        // 1. The row belongs to a global table, so the old count has to be written back.
        g_aSkeletonDefs[kWingType].m_nMotionCount = 2;
    }
    void TearDown() override {
        g_aSkeletonDefs[kWingType].m_nMotionCount = m_nWingMotions;
        g_pRenderDevice->m_LightColor0 = m_Light0;
        g_pRenderDevice->m_LightColor1 = m_Light1;
        SetRandSource(m_pOldRand);
        // The dust test turns this switch on and does not turn it off itself; left on, it would
        // keep dust out of later tests.
        g_bStatusEffectsOff = 0;
        HumanTest::TearDown();
    }
    // UpdateModelLighting writes its result into the body model's material, so the character needs
    // a model before it can be lit. The id matters too: the cases use small ids for players and
    // 1500 for a monster.
    KXHuman* MakeLit(int32_t nId) {
        KXHuman* p = AddHuman(nId);
        p->m_pModel = new SkinnedModel(nullptr, nullptr, 10, 0, nullptr, 0, 0, 0);
        return p;
    }
    // The fixed position is the base for the spark checks: an offset of (10, 4) at 0.06 units a
    // step lands at x = 50 + 0.6 and y = 2 + 0.24.
    void GiveWing(KXHuman* p) {
        p->m_pWingModel = new SkinnedModel(nullptr, nullptr, kWingType, 0, nullptr, 0, 0, 0);
        p->m_pWingModel->m_vPosition = Vector3{50.0f, 2.0f, 60.0f};
    }
    // Each match goes in at the front, so the result runs in the reverse of the sibling order. The
    // tests index it by that order, for example the burst's glow at 0 with its sparks after it,
    // and appending instead would break them. The cast also accepts classes derived from T, and
    // the group still holds the objects returned.
    template <class T> std::vector<T*> InGroup() const {
        std::vector<T*> v;
        for (TreeNode* p = m_pField->m_pEffectGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            if (auto* t = dynamic_cast<T*>(p)) {
                v.insert(v.begin(), t);
            }
        }
        return v;
    }
    // Alpha is not compared here; the tests that depend on it check it separately.
    static void ExpectRgb(const plat::D3DCOLORVALUE& c, float r, float g, float b, const char* szWhat) {
        EXPECT_NEAR(c.r, r, 1e-5f) << szWhat;
        EXPECT_NEAR(c.g, g, 1e-5f) << szWhat;
        EXPECT_NEAR(c.b, b, 1e-5f) << szWhat;
    }
    RandSource m_pOldRand = nullptr;
    plat::D3DCOLORVALUE m_Light0{};
    plat::D3DCOLORVALUE m_Light1{};
    uint32_t m_nWingMotions = 0;
};

struct OutsideCase {
    const char* szName;
    // The selected row sets this and the hover flag together, which fixes the precedence: the
    // emissive colour is white, not the hover colour (0.3, 0.5, 0).
    int32_t bSelected;
    int32_t bHovered;
    float afDiffuse[3];
    float afEmissive[3];
    // The test starts from 0.25, so 0.25 here means the alpha was left alone and 0 means the
    // update overwrote it.
    float fDiffuseAlpha;
};

// Light 0 is (0.6, 0.4, 0.2): the plain light is 0.3 of it + 0.2.
const OutsideCase kOutsideCases[] = {
    {"selected", 1, 1, {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, 0.25f},
    {"hovered", 0, 1, {1.0f, 1.0f, 1.0f}, {0.3f, 0.5f, 0.0f}, 0.25f},
    {"plain", 0, 0, {0.38f, 0.32f, 0.26f}, {0.38f, 0.32f, 0.26f}, 0.0f},
};

class OutsideLightTest : public LightTest, public testing::WithParamInterface<OutsideCase> {};

TEST_P(OutsideLightTest, LightsTheCharacterSelectChoices) {
    const OutsideCase& c = GetParam();
    KXHuman* p = MakeLit(5);
    p->m_pMountModel = new SkinnedModel(nullptr, nullptr, 10, 0, nullptr, 0, 0, 0);
    p->m_bMounted = 1;
    p->m_bSelected = c.bSelected;
    p->m_bHovered = c.bHovered;
    p->m_pModel->m_Material.Diffuse.a = 0.25f;
    // Having no current scene is what sends the update down the character-select path. The field
    // is put back right after the call, so the checks and the teardown run with it current again.
    g_pCurrentScene = nullptr;
    p->UpdateModelLighting();
    g_pCurrentScene = m_pField;
    const plat::D3DMATERIAL9& m = p->m_pModel->m_Material;
    ExpectRgb(m.Diffuse, c.afDiffuse[0], c.afDiffuse[1], c.afDiffuse[2], "diffuse");
    ExpectRgb(m.Emissive, c.afEmissive[0], c.afEmissive[1], c.afEmissive[2], "emissive");
    ExpectRgb(m.Specular, 1.0f, 1.0f, 1.0f, "specular");
    EXPECT_FLOAT_EQ(m.Diffuse.a, c.fDiffuseAlpha);
    // Comparing the bytes also covers ambient and power, which the colour checks above do not look
    // at.
    EXPECT_EQ(std::memcmp(&p->m_pMountModel->m_Material, &m, sizeof(m)), 0) << "riding: the mount takes it";
}

INSTANTIATE_TEST_SUITE_P(Choices, OutsideLightTest, testing::ValuesIn(kOutsideCases),
                         [](const testing::TestParamInfo<OutsideCase>& i) { return std::string(i.param.szName); });

struct StatusCase {
    const char* szName;
    // Three rows set two flags at once to fix the precedence: 32 beats 1, 1 beats 20, and 20 beats
    // 3.
    uint8_t b32, b1, b20, b3;
    // Kind 32 with mesh 2 keeps the plain diffuse but gets a red emissive; kind 56 is the
    // guardian, the one row that expects no copies.
    int32_t nKind;
    int16_t nMesh;
    float afDiffuse[3];
    float afSpecular[3];
    float afEmissive[3];
    bool bMountCopy;
    bool bWingCopy;
};

// No ground is loaded, so the ground colour is white: c = 0.5 + light 0 x 0.5 = (0.8, 0.7, 0.6).
// Light 1 is (0.5, 0.5, 1.0).
const StatusCase kStatusCases[] = {
    {"status32", 1, 1, 0, 0, 5, 0, {0.52f, 0.28f, 0.24f}, {0.52f, 0.28f, 0.24f}, {0.52f, 0.28f, 0.24f}, true, true},
    {"status1", 0, 1, 1, 0, 5, 0, {0.0f, 0.4f, 0.9f}, {0.0f, 0.4f, 0.9f}, {0.0f, 0.4f, 0.9f}, true, true},
    {"status20", 0, 0, 1, 1, 5, 0, {0.0f, 0.8f, 0.0f}, {0.0f, 0.3f, 0.0f}, {0.0f, 0.3f, 0.0f}, true, true},
    // id 1500 at now 100000: p = ((100000 + 450000) mod 1000) / 1000 = 0, s = 0.5.
    {"status3", 0, 0, 0, 1, 5, 0, {0.25f, 0.25f, 0.0f}, {0.25f, 0.25f, 0.0f}, {0.25f, 0.25f, 0.0f}, true, true},
    // Emissive = light 1 x 0.3 + red of c x 0.4 on each channel; the mount is not riding-copied here
    // but the last step copies to every model anyway.
    {"plain", 0, 0, 0, 0, 5, 0, {0.8f, 0.7f, 0.6f}, {1.0f, 1.0f, 1.0f}, {0.47f, 0.47f, 0.62f}, true, true},
    {"kind32_mesh2", 0, 0, 0, 0, 32, 2, {0.8f, 0.7f, 0.6f}, {1.0f, 1.0f, 1.0f}, {0.65f, 0.0f, 0.0f}, true, true},
    // The guardian: emissive = light 1 x 0.4 + 0.3, and nothing is copied.
    {"guardian", 0, 0, 0, 0, 56, 0, {0.8f, 0.7f, 0.6f}, {1.0f, 1.0f, 1.0f}, {0.5f, 0.5f, 0.7f}, false, false},
};

class FieldLightTest : public LightTest, public testing::WithParamInterface<StatusCase> {};

TEST_P(FieldLightTest, StatusEffectsColourTheBody) {
    const StatusCase& c = GetParam();
    // The id shifts the phase of the status3 pulse: 1500 x 300 = 450000 is a whole number of 1000
    // ms cycles, so at 100000 the phase is 0. Another id could change that row's colours.
    KXHuman* p = MakeLit(1500);
    p->m_bAffect32 = c.b32;
    p->m_bAffect1 = c.b1;
    p->m_bAffect20 = c.b20;
    p->m_bAffect3 = c.b3;
    p->m_nModelClass = c.nKind;
    p->m_asPart[0] = c.nMesh;
    p->m_pMountModel = new SkinnedModel(nullptr, nullptr, 10, 0, nullptr, 0, 0, 0);
    p->m_bMounted = 1;
    GiveWing(p);
    // Rate 0 keeps EmitWingSparks from adding anything, so the case deals with colours alone.
    p->m_cWingSparkRate = 0;
    p->UpdateModelLighting();
    const plat::D3DMATERIAL9& m = p->m_pModel->m_Material;
    ExpectRgb(m.Diffuse, c.afDiffuse[0], c.afDiffuse[1], c.afDiffuse[2], "diffuse");
    ExpectRgb(m.Specular, c.afSpecular[0], c.afSpecular[1], c.afSpecular[2], "specular");
    ExpectRgb(m.Emissive, c.afEmissive[0], c.afEmissive[1], c.afEmissive[2], "emissive");
    EXPECT_FLOAT_EQ(m.Emissive.a, 1.0f);
    // The outcome of the comparison is checked against the flag, so the guardian row fails if a
    // copy is made, just as the other rows fail if one is missing.
    EXPECT_EQ(std::memcmp(&p->m_pMountModel->m_Material, &m, sizeof(m)) == 0, c.bMountCopy);
    EXPECT_EQ(std::memcmp(&p->m_pWingModel->m_Material, &m, sizeof(m)) == 0, c.bWingCopy);
}

INSTANTIATE_TEST_SUITE_P(Statuses, FieldLightTest, testing::ValuesIn(kStatusCases),
                         [](const testing::TestParamInfo<StatusCase>& i) { return std::string(i.param.szName); });

// In night_sky_near_light the light is 2 units away: (5 - 2) / 3 = 1 times (1, 0.5, 0), plus
// (0.12, 0.08, 0.04) from light 0, gives (1.12, 0.58, 0.04). The result may go above 1; it is not
// clamped.
struct NearLightCase {
    const char* szName;
    // Types 1 and 3 let a map light count. Types 0, 2 and 12 do not, even with an enabled light 2
    // units away.
    int32_t nSky;
    float fFirstDistance;  // below 0: no light in the first tile
    // In second_tile_wins this light is 4 units away and the first tile's 2, yet this one is used:
    // the last light in range replaces the earlier one, nearer or not. Blue is (5 - 4) x 3 / 3 +
    // 0.04 = 1.04, and nothing of the first light's red remains.
    float fSecondDistance; // below 0: no light in the second tile
    int32_t bEnabled;
    float afDiffuse[3];
};

// Light 0 is (0.6, 0.4, 0.2). The first tile's light is (1, 0.5, 0), the second's (0, 0, 3): within 5
// units c = (5 - d) x colour / 3 + light 0 x 0.2; none near gives the ground mix (0.8, 0.7, 0.6).
const NearLightCase kNearLights[] = {
    {"night_sky_near_light", 1, 2.0f, -1.0f, 1, {1.12f, 0.58f, 0.04f}},
    {"sky_3", 3, 2.0f, -1.0f, 1, {1.12f, 0.58f, 0.04f}},
    {"day_sky", 0, 2.0f, -1.0f, 1, {0.8f, 0.7f, 0.6f}},
    {"sky_2", 2, 2.0f, -1.0f, 1, {0.8f, 0.7f, 0.6f}},
    {"sky_12", 12, 2.0f, -1.0f, 1, {0.8f, 0.7f, 0.6f}},
    {"too_far", 1, 5.5f, -1.0f, 1, {0.8f, 0.7f, 0.6f}},
    {"switched_off", 1, 2.0f, -1.0f, 0, {0.8f, 0.7f, 0.6f}},
    {"second_tile_wins", 1, 2.0f, 4.0f, 1, {0.12f, 0.08f, 1.04f}},
};

class NearLightTest : public LightTest, public testing::WithParamInterface<NearLightCase> {};

TEST_P(NearLightTest, ANearMapLightColoursTheBodyUnderANightSky) {
    const NearLightCase& c = GetParam();
    KXSky sky;
    sky.m_nSkyType = c.nSky;
    m_pField->m_pSky = &sky;
    KXObjectContainer first(nullptr);
    KXObjectContainer second(nullptr);
    m_pField->m_apObjectSlots[0] = &first;
    m_pField->m_apObjectSlots[1] = &second;
    KXHuman* p = MakeLit(1500);
    p->m_fX = 100.0f;
    p->m_fZ = 100.0f;
    auto Place = [&](KXObjectContainer& rTile, float fDistance, float r, float g, float b) {
        if (fDistance < 0.0f) {
            return;
        }
        auto* pLight = new KXLight(r, g, b, 1.0f, c.bEnabled);
        // The light is moved along x alone, so its ground distance from the character at (100,
        // 100) is exactly fDistance.
        pLight->m_Light.Position = plat::D3DVECTOR{100.0f + fDistance, 0.0f, 100.0f};
        rTile.m_apLights[rTile.m_nLightCount++] = pLight;
    };
    Place(first, c.fFirstDistance, 1.0f, 0.5f, 0.0f);
    Place(second, c.fSecondDistance, 0.0f, 0.0f, 3.0f);
    p->UpdateModelLighting();
    // The sky and both tiles are locals of this test, so the field has to drop its pointers before
    // they go out of scope.
    m_pField->m_apObjectSlots[0] = nullptr;
    m_pField->m_apObjectSlots[1] = nullptr;
    m_pField->m_pSky = nullptr;
    ExpectRgb(p->m_pModel->m_Material.Diffuse, c.afDiffuse[0], c.afDiffuse[1], c.afDiffuse[2], "diffuse");
}

INSTANTIATE_TEST_SUITE_P(Lights, NearLightTest, testing::ValuesIn(kNearLights),
                         [](const testing::TestParamInfo<NearLightCase>& i) { return std::string(i.param.szName); });

// When several reasons apply, one colour wins: party_and_guild expects the party's magenta, not
// the guild's cyan. The colours are 0xAARRGGBB, with alpha 0x88 in each row.
struct HighlightCase {
    const char* szName;
    int32_t nId;
    uint8_t byFlags;
    uint8_t bParty;
    // A guild match needs equal signs other than 0: the plain row has 0 on both sides and stays
    // white.
    int16_t nGuild;
    int16_t nOwnGuild;
    // A non-empty text turns the character with id 20 green, the same colour as the merchant.
    const char* szOwner;
    // Differing teams alone do not make the merchant red. Team 1 against own team 2 does, but team
    // 1 against own team 3 stays green.
    uint8_t nTeam;
    uint8_t nOwnTeam;
    uint32_t dwExpected;
};

const HighlightCase kHighlightCases[] = {
    {"merchant_monster", 1500, 0x0F, 0, 0, 0, "", 0, 0, 0x8800FF00},
    {"summoned", 20, 0, 0, 0, 0, "Owner", 0, 0, 0x8800FF00},
    {"party_and_guild", 20, 0, 1, 0x123, 0x123, "", 0, 0, 0x88FF00FF},
    {"guild", 20, 0, 0, 0x123, 0x123, "", 0, 0, 0x8800FFFF},
    {"other_guild", 20, 0, 0, 0x123, 0x124, "", 0, 0, 0x88FFFFFF},
    {"plain", 20, 0, 0, 0, 0, "", 0, 0, 0x88FFFFFF},
    {"merchant_of_other_side", 1500, 0x0F, 0, 0, 0, "", 1, 2, 0x88FF0000},
    {"merchant_of_same_side", 1500, 0x0F, 0, 0, 0, "", 2, 2, 0x8800FF00},
    {"merchant_own_side_3", 1500, 0x0F, 0, 0, 0, "", 1, 3, 0x8800FF00},
};

class HighlightTest : public LightTest, public testing::WithParamInterface<HighlightCase> {};

TEST_P(HighlightTest, TheSelectedTargetTakesItsColour) {
    const HighlightCase& c = GetParam();
    KXHuman* pOwn = MakeLit(3);
    // Guild sign and team are compared with those of the field's own character, so it has to be in
    // place with its values set before the target is lit.
    m_pField->m_pMyHuman = pOwn;
    pOwn->m_sGroupSign = c.nOwnGuild;
    pOwn->m_cTeam = c.nOwnTeam;
    pOwn->m_pCloakModel = new SkinnedModel(nullptr, nullptr, 10, 0, nullptr, 0, 0, 0);
    KXHuman* p = MakeLit(c.nId);
    p->m_Score.m_byFlags = c.byFlags;
    p->m_bPartyMember = c.bParty;
    p->m_sGroupSign = c.nGuild;
    std::strcpy(p->m_szShopTitle, c.szOwner);
    p->m_cTeam = c.nTeam;
    p->m_pCloakModel = new SkinnedModel(nullptr, nullptr, 10, 0, nullptr, 0, 0, 0);
    m_pField->m_pAttackTarget = p;
    p->UpdateModelLighting();
    EXPECT_EQ(p->m_dwOutlineColor, c.dwExpected);
    m_pField->m_pAttackTarget = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Targets, HighlightTest, testing::ValuesIn(kHighlightCases),
                         [](const testing::TestParamInfo<HighlightCase>& i) { return std::string(i.param.szName); });

TEST_F(LightTest, AnEnemyWithARedBarIsRedOutsideSafeZones) {
    KXHuman* pOwn = MakeLit(3);
    m_pField->m_pMyHuman = pOwn;
    KXHuman* p = MakeLit(20);
    // Hostility is read from the colour of the health bar. Recolouring the bar is enough to drop
    // the same target back to the plain highlight at the next update.
    p->m_pHpBar->m_BarSprite.m_dwColor = 0xFFFF0000;
    m_pField->m_pAttackTarget = p;
    p->UpdateModelLighting();
    EXPECT_EQ(p->m_dwOutlineColor, kHighlightHostile);
    p->m_pHpBar->m_BarSprite.m_dwColor = 0xFF9EF048;
    p->UpdateModelLighting();
    EXPECT_EQ(p->m_dwOutlineColor, kHighlightPlain);
    m_pField->m_pAttackTarget = nullptr;
}

TEST_F(LightTest, TheFollowedCharacterIsNeverHighlighted) {
    KXHuman* pOwn = MakeLit(3);
    m_pField->m_pMyHuman = pOwn;
    m_pField->m_pAttackTarget = pOwn;
    // A marker that none of the highlight colours uses, so finding it unchanged shows that the
    // outline was not written at all.
    pOwn->m_dwOutlineColor = 0x12345678;
    pOwn->UpdateModelLighting();
    EXPECT_EQ(pOwn->m_dwOutlineColor, 0x12345678u);
    m_pField->m_pAttackTarget = nullptr;
}

TEST_F(LightTest, RunningDustFollowsTheMoveSpeed) {
    KXHuman* p = MakeLit(1500);
    p->m_bAffect2 = 1;
    p->m_nMotion = 3;
    p->m_fMoveSpeed = 4.0f; // every more than 150 ms
    p->m_fX = 10.0f;
    p->m_fHeight = 1.0f;
    p->m_fZ = 20.0f;
    g_nGameTime = 100000;
    // The wait has to be exceeded, not just reached: 150 ms after the last dust nothing appears,
    // and one ms later one cloud does. That cloud's time then becomes the start of the next wait.
    p->m_dwDustTime = 100000 - 150;
    p->UpdateModelLighting();
    EXPECT_TRUE(InGroup<KXEffectBillBoard2>().empty());
    g_nGameTime = 100001;
    p->UpdateModelLighting();
    auto v = InGroup<KXEffectBillBoard2>();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0]->m_nTexture, 43);
    EXPECT_EQ(v[0]->m_nLifeTime, 1000);
    EXPECT_EQ(v[0]->m_vPosition, (Vector3{10.0f, 1.2f, 20.0f}));
    EXPECT_EQ(p->m_dwDustTime, 100001u);
    // The old-effects switch leaves the dust out.
    g_bStatusEffectsOff = 1;
    // By now 99999 ms have passed since the last dust, far more than the wait, so the switch alone
    // holds it back. The one cloud counted is the earlier one.
    g_nGameTime = 200000;
    p->UpdateModelLighting();
    EXPECT_EQ(InGroup<KXEffectBillBoard2>().size(), 1u);
}

TEST_F(LightTest, TwoScheduleCallsWithin300MsGiveOneBurstOf11At220Ms) {
    KXHuman* p = MakeLit(5);
    GiveWing(p);
    p->m_fScale = 1.0f;
    p->m_cWingSparkColour = 2;
    g_nGameTime = 100000;
    // This call books the burst for 100000 + 220. Had the second call been taken, the due time
    // would read 100320.
    p->ScheduleWingSparks();
    g_nGameTime = 100100;
    p->ScheduleWingSparks();
    EXPECT_EQ(p->m_dwWingBurstDue, 100220u) << "the second call within 300 ms is ignored";
    g_nGameTime = 100219;
    p->UpdateWingMotion();
    EXPECT_TRUE(InGroup<KXEffectBillBoard>().empty());
    g_nGameTime = 100220;
    g_nRand = 30; // offsets (30 mod 41 - 20, 30 mod 21 - 5, ...) = (10, 4, 10)
    p->UpdateWingMotion();
    const auto v = InGroup<KXEffectBillBoard>();
    // One glow and ten sparks. The glow sits 0.2 above the wing whatever the draw, while the
    // sparks are placed by the drawn offsets.
    ASSERT_EQ(v.size(), 11u);
    EXPECT_EQ(v[0]->m_nLifeTime, 260);
    EXPECT_FLOAT_EQ(v[0]->m_vSize.x, 0.9f);
    EXPECT_NEAR(v[0]->m_vPosition.y, 2.2f, 1e-5f);
    for (size_t i = 1; i < v.size(); ++i) {
        EXPECT_EQ(v[i]->m_nLifeTime, 530);
        EXPECT_NEAR(v[i]->m_vPosition.x, 50.6f, 1e-4f);
        EXPECT_NEAR(v[i]->m_vPosition.y, 2.24f, 1e-4f);
        EXPECT_EQ(v[i]->m_nRed, 0xFF);
        EXPECT_EQ(v[i]->m_nGreen, 0x44);
    }
    // 0 means that no burst is booked, so the next update does not fire it again.
    EXPECT_EQ(p->m_dwWingBurstDue, 0u);
}

struct BurstCase {
    const char* szName;
    int32_t nId;
    // The lowest bit hides a player but not a monster: with it id 5 gives no sparks and id 1500
    // the full 11.
    uint8_t byFlags;
    uint8_t bStealth;
    int32_t nWingMotionSetting;
    size_t uExpected;
};

const BurstCase kBurstCases[] = {
    {"shown", 5, 0, 0, 0, 11},
    {"hidden_player", 5, 1, 0, 0, 0},
    {"monster_with_flag_bit", 1500, 1, 0, 0, 11},
    {"stealthed", 5, 0, 1, 0, 0},
    {"wing_motion_off", 5, 0, 0, 1, 0},
};

class BurstTest : public LightTest, public testing::WithParamInterface<BurstCase> {};

TEST_P(BurstTest, OnlyAShownCharacterBursts) {
    const BurstCase& c = GetParam();
    KXHuman* p = MakeLit(c.nId);
    GiveWing(p);
    p->m_Score.m_byFlags = c.byFlags;
    p->m_bInvisible = c.bStealth;
    GetSettings().m_nWingMotion = c.nWingMotionSetting;
    g_nGameTime = 5000;
    p->ScheduleWingSparks();
    // 300 ms is past the 220 ms delay, so a burst that stays away is due to the case's condition
    // and not to the timing.
    g_nGameTime = 5300;
    p->UpdateWingMotion();
    EXPECT_EQ(InGroup<KXEffectBillBoard>().size(), c.uExpected);
}

INSTANTIATE_TEST_SUITE_P(Bursts, BurstTest, testing::ValuesIn(kBurstCases),
                         [](const testing::TestParamInfo<BurstCase>& i) { return std::string(i.param.szName); });

TEST_F(LightTest, TheWingFlapsUpQuicklyAndSettlesSlowly) {
    KXHuman* p = MakeLit(5);
    GiveWing(p);
    g_nGameTime = 10000;
    p->m_dwWingFrameTime = 10000;
    p->m_nMotion = 3;
    g_nGameTime = 10120; // one time constant toward 1
    p->UpdateWingMotion();
    // The level closes the gap to its target by 1 - exp(-dt / constant). 120 ms at a constant of
    // 120 gives about 0.632, just over the 0.6 threshold.
    EXPECT_NEAR(p->m_fWingFlapLevel, 1.0f - std::exp(-1.0f), 1e-5f);
    EXPECT_EQ(p->m_pWingModel->m_nMotion, 1) << "above 0.6 the wing starts flapping";
    // Wing time runs faster the higher the level: 120 x (1.5 x 0.632 + 1) is about 233.8 ms for a
    // frame of 120 ms.
    EXPECT_FLOAT_EQ(p->m_fWingClock, 120.0f * (1.5f * p->m_fWingFlapLevel + 1.0f)) << "restarted, then advanced";

    // Between the two thresholds the motion stays.
    p->m_fWingFlapLevel = 0.5f;
    // Motion 0 makes the target 0, but one ms hardly lowers the level from 0.5. The gap between
    // the thresholds keeps a level that hovers near one limit from switching the motion back and
    // forth.
    p->m_nMotion = 0;
    g_nGameTime = 10121;
    p->UpdateWingMotion();
    EXPECT_EQ(p->m_pWingModel->m_nMotion, 1);
    // Settling toward 0 takes the 800 ms constant.
    const float fBefore = p->m_fWingFlapLevel;
    // 400 ms after the last update, half of the 800 ms constant, hence exp(-0.5).
    g_nGameTime = 10521;
    p->UpdateWingMotion();
    EXPECT_NEAR(p->m_fWingFlapLevel, fBefore * std::exp(-0.5f), 1e-5f);
}

TEST_F(LightTest, AFrameGapAbove500MsDoesNotMoveTheWingClock) {
    KXHuman* p = MakeLit(5);
    GiveWing(p);
    p->m_fWingClock = 777.0f;
    p->m_dwWingFrameTime = 1000;
    p->m_nMotion = 3;
    // The gap is 501 ms, one past the limit. Clock and level stay, but the frame stamp still moves
    // to 1501; if it did not, each later gap would be too long as well and the wing would stay
    // frozen.
    g_nGameTime = 1501;
    p->UpdateWingMotion();
    EXPECT_FLOAT_EQ(p->m_fWingClock, 777.0f);
    EXPECT_FLOAT_EQ(p->m_fWingFlapLevel, 0.0f);
    EXPECT_EQ(p->m_dwWingFrameTime, 1501u);
    // The offset ties the model to the wing clock: game time plus offset equals the motion's start
    // plus 777.
    EXPECT_EQ(p->m_pWingModel->m_nTimeOffset, 777 + p->m_pWingModel->m_nMotionStart - 1501);
}

struct SparkRateCase {
    const char* szName;
    uint8_t nRate;
    // The division is in whole numbers: 450 / 7 gives 64.
    uint32_t uWait; // 450 / rate
};

const SparkRateCase kSparkRates[] = {{"rate1", 1, 450}, {"rate3", 3, 150}, {"rate7", 7, 64}, {"rate9", 9, 50}};

class SparkRateTest : public LightTest, public testing::WithParamInterface<SparkRateCase> {};

TEST_P(SparkRateTest, TwoSparksEvery450OverTheRate) {
    const SparkRateCase& c = GetParam();
    KXHuman* p = MakeLit(5);
    GiveWing(p);
    p->m_cWingSparkRate = c.nRate;
    p->m_cWingSparkColour = 9;
    p->m_dwWingSparkTime = 20000;
    // The wait is over as soon as it is reached: one ms less gives nothing, the exact value gives
    // two sparks.
    p->EmitWingSparks(20000 + c.uWait - 1);
    EXPECT_TRUE(InGroup<KXEffectBillBoard>().empty());
    p->EmitWingSparks(20000 + c.uWait);
    const auto v = InGroup<KXEffectBillBoard>();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0]->m_nLifeTime, 1200);
    EXPECT_EQ((uint32_t(v[0]->m_nRed) << 16) | (uint32_t(v[0]->m_nGreen) << 8) | uint32_t(v[0]->m_nBlue), 0xFF77CCu);
    EXPECT_EQ(p->m_dwWingSparkTime, 20000 + c.uWait);
}

INSTANTIATE_TEST_SUITE_P(Rates, SparkRateTest, testing::ValuesIn(kSparkRates),
                         [](const testing::TestParamInfo<SparkRateCase>& i) { return std::string(i.param.szName); });

TEST_F(LightTest, NoSparksWithoutARateOrWithAnOutOfRangeOne) {
    KXHuman* p = MakeLit(5);
    GiveWing(p);
    // Rate 9 still emits in the cases above, so 10 is the first one too high. Rate 0 has to be
    // turned away before 450 is divided by it.
    for (uint8_t nRate : {uint8_t(0), uint8_t(10), uint8_t(200)}) {
        p->m_cWingSparkRate = nRate;
        p->EmitWingSparks(1000000);
    }
    EXPECT_TRUE(InGroup<KXEffectBillBoard>().empty());
    EXPECT_EQ(WingSparkColour(12), WingSparkColour(0)) << "an unknown colour takes the first";
}

// No beacon glow is set in the field here. Without it the show must not start, even for a
// character of the guardian's class.
TEST_F(LightTest, TheGuardianShowNeedsTheSecondSealedObject) {
    KXHuman* p = MakeLit(1500);
    p->m_nModelClass = 56;
    p->PlayGiantDeath();
    EXPECT_EQ(m_pField->m_bGuardianShowRunning, 0);
    EXPECT_TRUE(InGroup<KXEffectBillBoard>().empty());
}

TEST_F(LightTest, TheGuardianShowLightsTheSealAndStrikesTheGuardian) {
    // The second sealed object is the beacon's first glow (texture 423, gentle pulse) the object list keeps.
    Tracked<KXEffectBillBoard> sealed(423, 0, 1.7f, 3.6f, 1.7f, 0.0f, 1, 80);
    sealed.m_nPulse = 1;
    sealed.m_vPosition = Vector3{300.0f, -4.73f, 400.0f};
    m_pField->m_pBeaconBillboardA.Set(&sealed);
    KXHuman* p = MakeLit(1500);
    p->m_nModelClass = 56;
    p->m_fX = 10.0f;
    p->m_fHeight = 2.0f;
    p->m_fZ = 20.0f;
    g_nGameTime = 123456;
    p->PlayGiantDeath();
    // The glow is a local of this test, so the field's reference is dropped before it goes out of
    // scope.
    m_pField->m_pBeaconBillboardA.Reset();
    EXPECT_EQ(sealed.m_nPulse, 2) << "one strong pulse, then gentle again";
    EXPECT_EQ(m_pField->m_bGuardianShowRunning, 1);
    EXPECT_EQ(m_pField->m_dwGuardianShowTime, 123456u);
    // The strike's own pieces are billboards too; the seal's glows are the ones of texture 423.
    std::vector<KXEffectBillBoard*> v;
    for (KXEffectBillBoard* b : InGroup<KXEffectBillBoard>()) {
        if (b->m_nTexture == 423) {
            v.push_back(b);
        }
    }
    // The sealed glow was never added to the effect group, so these three are all new ones.
    ASSERT_EQ(v.size(), 3u);
    // Two glows sit on opposite sides of the sealed object, 0.8 along x and 0.3 along z away from
    // it, and the third 0.8 above it. They are matched by index, so the order in which the show
    // adds them counts.
    const Vector3 avAt[3] = {{299.2f, -4.73f, 399.7f}, {300.8f, -4.73f, 400.3f}, {300.0f, -4.73f + 0.8f, 400.0f}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(v[i]->m_nTexture, 423);
        EXPECT_EQ(v[i]->m_nLifeTime, 3800);
        EXPECT_FLOAT_EQ(v[i]->m_vSize.z, 2.7f);
        EXPECT_EQ(v[i]->m_nAlpha, 0x88);
        EXPECT_NEAR(v[i]->m_vPosition.x, avAt[i].x, 1e-4f) << i;
        EXPECT_NEAR(v[i]->m_vPosition.y, avAt[i].y, 1e-4f) << i;
        EXPECT_NEAR(v[i]->m_vPosition.z, avAt[i].z, 1e-4f) << i;
    }
    EXPECT_EQ(InGroup<KXSkillThunderBolt>().size(), 1u);
    EXPECT_EQ(InGroup<KXEffectDust>().size(), 3u);
    const auto vJudgement = InGroup<KXSkillJudgement>();
    ASSERT_EQ(vJudgement.size(), 1u);
}

} // namespace
