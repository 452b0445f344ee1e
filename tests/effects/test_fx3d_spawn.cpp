// Spawning: placements, whose effects are held back, the look limit and distance, look values and auras,
// monster effects and their shakes, the look preview, extents and the bone tracking table.
#include <memory>
#include <set>
#include <vector>

#include "effects/fx3d_bones.h"
#include "effects/fx3d_fixture.h"

namespace {

using namespace qeltest;

// Spawns effects through the public calls and checks which nodes appear, where, and for whom.
// SetUp builds a small table from text: skills 210, 211 and 212 with placements 1, 2 and 3, two
// more skills, and 96 looks in records 128 to 223. The spawn calls put nodes into the effect
// group, which the tests read back by type; auras and monster effects are also kept in maps, and
// the preview is held apart from the scene. Settings, the own character and the clock decide what
// is held back, so they are set before the spawn call.
class Fx3DSpawnTest : public Fx3DTest {
protected:
    void SetUp() override {
        Fx3DTest::SetUp();
        ParseMain(Atlas() + "SKILL 210 1000 1\nL DISC cell=magic_01\n"
                            "SKILL 211 1000 2\nL DISC cell=magic_01\n"
                            "SKILL 212 1000 3\nL DISC cell=magic_01\n"
                            "SKILL 300 1000 1\nL DISC cell=magic_01\n"
                            "SKILL 306 1000 1\nL DISC cell=magic_02\n");
        std::string strLooks;
        for (int n = 0; n < 96; ++n) {
            // A look has one layer of 5000 ms and one of 800 ms. The aura test depends on this
            // pair: its burst must keep the short layer alone.
            strLooks += "SKILL " + std::to_string(n) +
                        " 1000 1\nL DISC cell=magic_01 d=5000\n"
                        "L SPRITE cell=magic_02 d=800\n";
        }
        // Look n goes to record 128 + n, so look 95 is record 223, the last one made usable below.
        ParseFx3DText(strLooks, "Effect\\skill_overlay.txt", 0, 128, 96);
        ComputeFx3DUsable(0, 223, 0x3u);
        // No load function runs here, so the table parsed above is marked as loaded by hand.
        g_bFx3DLoaded = true;
        g_bPhysFxLoaded = true;
        // The first index is z and the second x, in tenths: a point in x 4, z 5 stands at height
        // 3.0.
        m_pScene->m_aCellHeights[5][4] = 30;
    }
    std::vector<KXHuman*> Targets(int n, float x0) {
        std::vector<KXHuman*> v;
        for (int i = 0; i < n; ++i) {
            // Ids run from 100, and x and height both grow by one per target, so a mean over them
            // shows how many were counted.
            v.push_back(AddHuman(100 + i, x0 + float(i), 10.0f, float(i)));
        }
        return v;
    }
    void MakeOwn(float x = 0.0f, float z = 0.0f) { m_pScene->m_pMyHuman = AddHuman(1, x, z); }
};

TEST_F(Fx3DSpawnTest, CentreOfTheFirst13Targets) {
    std::vector<KXHuman*> v = Targets(15, 0.0f);
    // The sum 0 + 1 + ... + 12 is 78, and 78 / 13 = 6; with all 15 targets it would be 7. The node
    // belongs to no target, hence owner id 0.
    SpawnSkillFx3D(211, nullptr, v.data(), 15, 0.0f, 0.0f);
    const auto vNodes = EffectsOf<KXEffectFx3D>();
    ASSERT_EQ(vNodes.size(), 1u);
    EXPECT_FLOAT_EQ(vNodes[0]->m_vPosition.x, 6.0f) << "mean of 0..12";
    EXPECT_FLOAT_EQ(vNodes[0]->m_vPosition.y, 6.0f);
    EXPECT_EQ(vNodes[0]->m_nOwnerId, 0);
}

TEST_F(Fx3DSpawnTest, FirstThirteenEmptyCreatesNothing) {
    std::vector<KXHuman*> v(15, nullptr);
    // Index 13 is the fourteenth entry, just past those looked at. Since the count is not 0, the
    // call does not fall back to the ground point either.
    v[13] = AddHuman(5, 1.0f, 1.0f);
    SpawnSkillFx3D(211, nullptr, v.data(), 15, 0.0f, 0.0f);
    SpawnSkillFx3D(212, nullptr, v.data(), 15, 0.0f, 0.0f);
    EXPECT_TRUE(EffectsOf<KXEffectFx3D>().empty());
}

TEST_F(Fx3DSpawnTest, OnEachOfTheFirst13Targets) {
    std::vector<KXHuman*> v = Targets(15, 0.0f);
    SpawnSkillFx3D(212, nullptr, v.data(), 15, 0.0f, 0.0f);
    const auto vNodes = EffectsOf<KXEffectFx3D>();
    ASSERT_EQ(vNodes.size(), 13u);
    std::set<int> setOwners;
    for (KXEffectFx3D* p : vNodes) {
        setOwners.insert(p->m_nOwnerId);
    }
    EXPECT_EQ(setOwners.size(), 13u);
    // The set is sorted, so its last entry is the highest id: 100 + 12. Targets 113 and 114 get
    // nothing.
    EXPECT_EQ(*setOwners.rbegin(), 112);
}

// One placement whose own anchor is missing: no caster for placement 1, no targets for 2 and 3.
// The other kind is supplied, to show that it is not used instead.
struct GroundCase {
    const char* szName;
    int nSkill;
    bool bCaster;
    int nTargets;
};
class Fx3DGround : public Fx3DSpawnTest, public testing::WithParamInterface<GroundCase> {};
TEST_P(Fx3DGround, GroundPointShiftedByHalfAUnit) {
    const GroundCase& c = GetParam();
    std::vector<KXHuman*> v = Targets(c.nTargets, 50.0f);
    // 3.6 and 4.6 become 4.1 and 5.1, which lie in the cell with height 3.0; unshifted they would
    // lie in x 3, z 4. Targets at x 50 and a caster at 70 are far off, so a wrong anchor would
    // show.
    SpawnSkillFx3D(c.nSkill, c.bCaster ? AddHuman(9, 70.0f, 70.0f) : nullptr, v.data(), c.nTargets, 3.6f, 4.6f);
    const auto vNodes = EffectsOf<KXEffectFx3D>();
    ASSERT_EQ(vNodes.size(), 1u);
    EXPECT_FLOAT_EQ(vNodes[0]->m_vPosition.x, 4.1f);
    EXPECT_FLOAT_EQ(vNodes[0]->m_vPosition.z, 5.1f);
    EXPECT_FLOAT_EQ(vNodes[0]->m_vPosition.y, 3.0f) << "from the cell height";
}
const GroundCase kGround[] = {
    {"placement1_no_caster", 210, false, 2},
    {"placement2_no_targets", 211, true, 0},
    {"placement3_no_targets", 212, true, 0},
};
// szName becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, Fx3DGround, testing::ValuesIn(kGround),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(Fx3DSpawnTest, Placement1OnTheCaster) {
    KXHuman* pCaster = AddHuman(9, 70.0f, 71.0f);
    SpawnSkillFx3D(210, pCaster, nullptr, 0, 0.0f, 0.0f);
    ASSERT_EQ(EffectsOf<KXEffectFx3D>().size(), 1u);
    EXPECT_EQ(EffectsOf<KXEffectFx3D>()[0]->m_nOwnerId, 9);
    // Reduced effects stop the spawn itself here: the count stays at the one node made before.
    g_bReducedEffects = 1;
    SpawnSkillFx3D(210, pCaster, nullptr, 0, 0.0f, 0.0f);
    EXPECT_EQ(EffectsOf<KXEffectFx3D>().size(), 1u);
}

TEST_F(Fx3DSpawnTest, EffectAtAPoint) {
    // 210 is the one skill of these three calls that SetUp defines; 203 and 199 create nothing.
    // The point lies in the raised cell, which gives the height 3.0.
    SpawnFx3DAt(210, 4.5f, 5.5f, 0.05f, 500);
    SpawnFx3DAt(203, 4.5f, 5.5f, 2.0f, 0);
    SpawnFx3DAt(199, 4.5f, 5.5f, 2.0f, 0);
    const auto v = EffectsOf<KXEffectFx3D>();
    ASSERT_EQ(v.size(), 1u) << "only defined skills";
    EXPECT_FLOAT_EQ(v[0]->m_fEffectScale, 1.0f) << "a scale of 0.1 or less is 1";
    EXPECT_EQ(v[0]->m_nPlayTime, 500u);
    EXPECT_FLOAT_EQ(v[0]->m_vPosition.y, 3.0f);
    EXPECT_EQ(v[0]->m_nOwnerId, 0);
}

TEST_F(Fx3DSpawnTest, LookLimitCountsLiveLookNodes) {
    KXHuman* pCaster = AddHuman(9, 1.0f, 1.0f);
    // Six more tries than the limit of 24. The surplus calls return null, so a caller must check
    // the result.
    for (int i = 0; i < 30; ++i) {
        SpawnFx3DNode(128, pCaster, 0, 0, 0, false);
    }
    EXPECT_EQ(g_nLiveLookFx, 24);
    EXPECT_EQ(SpawnFx3DNode(128, pCaster, 0, 0, 0, false), nullptr);
    EXPECT_NE(SpawnFx3DNode(0, pCaster, 0, 0, 0, false), nullptr) << "skill records do not count";
    for (KXEffectFx3D* p : EffectsOf<KXEffectFx3D>()) {
        if (p->m_nDefId == 128) {
            // The node's destructor lowers the live count from 24 to 23, which frees one place.
            // One is enough, so the loop stops here.
            delete p;
            break;
        }
    }
    EXPECT_NE(SpawnFx3DNode(128, pCaster, 0, 0, 0, false), nullptr);
}

// vSkipped holds the expected answers of successive calls for the same character, because the
// answer may change from call to call. In these rows class 0 is shown, class 2 is held back and
// class 1 alternates.
struct SkipCase {
    const char* szName;
    bool bOwn;
    bool bAlly;
    int16_t nOwnGroup, nGroup;
    int nOtherFx;
    int nClass;
    std::vector<bool> vSkipped;
};
class Fx3DSkip : public Fx3DSpawnTest, public testing::WithParamInterface<SkipCase> {};
TEST_P(Fx3DSkip, ClassAndAlternation) {
    const SkipCase& c = GetParam();
    GetSettings().m_nOtherFx = c.nOtherFx;
    if (c.bOwn) {
        MakeOwn();
        m_pScene->m_pMyHuman->m_sGroupSign = c.nOwnGroup;
    }
    KXHuman* p = AddHuman(20, 1.0f, 1.0f);
    p->m_bPartyMember = c.bAlly ? 1 : 0;
    p->m_sGroupSign = c.nGroup;
    EXPECT_EQ(ClassifyFx3DOwner(p), c.nClass);
    for (size_t i = 0; i < c.vSkipped.size(); ++i) {
        // Asking has a side effect for class 1: it moves the alternation on, held back first and
        // let through next. Calling it twice for one effect would upset the order.
        EXPECT_EQ(IsObjectFx3DSkipped(p), c.vSkipped[i]) << i;
    }
}
// An equal group sign makes an ally only if it is not 0; otherwise two characters without a group,
// both 0, would count as allies. With m_nOtherFx at 1 a stranger falls in class 0 and is shown.
const SkipCase kSkips[] = {
    {"no_own_character", false, false, 0, 0, 0, 0, {false, false}},
    {"stranger", true, false, 0, 0, 0, 2, {true, true, true}},
    {"stranger_with_other_fx", true, false, 0, 0, 1, 0, {false, false}},
    {"ally_flag_every_second", true, true, 0, 0, 0, 1, {true, false, true, false}},
    {"same_group", true, false, 7, 7, 0, 1, {true, false}},
    {"group_zero_is_none", true, false, 0, 0, 0, 2, {true}},
};
INSTANTIATE_TEST_SUITE_P(Table, Fx3DSkip, testing::ValuesIn(kSkips),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(Fx3DSpawnTest, LookEffectsOnlyWithin20Cells) {
    MakeOwn(0.0f, 0.0f);
    KXHuman* pNear = AddHuman(30, 19.0f, 0.0f);
    KXHuman* pFar = AddHuman(31, 25.0f, 0.0f);
    SpawnItemFx3D(0, m_pScene->m_pMyHuman, &pFar, 1, 0.0f, 0.0f, false);
    EXPECT_EQ(EffectsOf<KXEffectFx3D>().size(), 1u) << "placement 1: the attacker's position counts";
    // Gives look 1 placement 3, so that the target's position decides. Its record is 128 + 1 =
    // 129, the one whose usable state is computed again.
    ParseFx3DText("SKILL 1 1000 3\nL DISC cell=magic_01\n", "Effect\\skill_overlay.txt", 0, 128, 96);
    ComputeFx3DUsable(129, 129, 0x3u);
    SpawnItemFx3D(1, m_pScene->m_pMyHuman, &pFar, 1, 0.0f, 0.0f, false);
    EXPECT_EQ(EffectsOf<KXEffectFx3D>().size(), 1u) << "the first target is too far";
    SpawnItemFx3D(1, m_pScene->m_pMyHuman, &pNear, 1, 0.0f, 0.0f, false);
    EXPECT_EQ(EffectsOf<KXEffectFx3D>().size(), 2u);
    GetSettings().m_nSkillFx = 1;
    SpawnItemFx3D(1, m_pScene->m_pMyHuman, &pNear, 1, 0.0f, 0.0f, false);
    EXPECT_EQ(EffectsOf<KXEffectFx3D>().size(), 2u) << "look effects switched off";
    SetFx3DPreviewMode(true);
    SpawnItemFx3D(1, m_pScene->m_pMyHuman, &pNear, 1, 0.0f, 0.0f, false);
    EXPECT_EQ(EffectsOf<KXEffectFx3D>().size(), 2u) << "the look mode needs the forced flag";
    // m_nSkillFx is still 1 here, so in preview mode the forced flag passes the switch that
    // stopped the calls before.
    SpawnItemFx3D(1, m_pScene->m_pMyHuman, &pNear, 1, 0.0f, 0.0f, true);
    EXPECT_EQ(EffectsOf<KXEffectFx3D>().size(), 3u);
}

TEST_F(Fx3DSpawnTest, OwnLookEffectArmsTheShake) {
    MakeOwn();
    // Look 0 is record 128. Spawning merely arms the shake: 1000 + 300 is stored as a clock time,
    // and the camera moves when a node's update reaches it.
    g_aFx3Defs[128].m_nShakeLevel = 4;
    g_aFx3Defs[128].m_nShakeTime = 300;
    SetClock(1000);
    SpawnItemFx3D(0, m_pScene->m_pMyHuman, nullptr, 0, 0.0f, 0.0f, false);
    EXPECT_EQ(g_dwFx3DShakeTime, 1300u);
    EXPECT_EQ(g_nFx3DShakeLevel, 4);
}

TEST_F(Fx3DSpawnTest, LookValues) {
    SetClock(1000);
    // Ids of 0 and below are refused, so the map stays empty.
    SetObjectFxLook(0, 5);
    SetObjectFxLook(-3, 5);
    EXPECT_TRUE(g_mapFx3DLookValues.empty());
    // The top byte is the class and the low bits are its looks. Class 3 begins at look 48, so bit
    // 0 is look 48, and look 49 would need bit 1.
    SetObjectFxLook(7, 0x03000001u);
    ASSERT_NE(FindLookValue(7), nullptr);
    EXPECT_TRUE(LookValueHasLook(0x03000001u, 48));
    EXPECT_FALSE(LookValueHasLook(0x03000001u, 0)) << "another class";
    EXPECT_FALSE(LookValueHasLook(0x03000001u, 49));
    // The value was stored at 1000 and is now 11999 ms old. At 12000 ms, clock 13000, it no longer
    // counts as fresh.
    SetClock(12999);
    EXPECT_TRUE(IsLookValueFresh(FindLookValue(7)));
    SetClock(13000);
    EXPECT_FALSE(IsLookValueFresh(FindLookValue(7)));
    // A value of 0 removes the entry instead of storing an empty one.
    SetObjectFxLook(7, 0);
    EXPECT_EQ(FindLookValue(7), nullptr);
}

TEST_F(Fx3DSpawnTest, ThreeAurasFirstRowPerAffectType) {
    SetFx3DPreviewMode(true);
    KXHuman* p = AddHuman(40, 1.0f, 1.0f);
    // Class 3 (looks 48..71): looks 70, 66, 53 and 54 switched on; affect types 16, 25 and 23 active.
    const uint32_t uValue = 3u << 24 | 1u << (70 - 48) | 1u << (66 - 48) | 1u << (53 - 48) | 1u << (54 - 48);
    // An affect entry holds its type in the high byte and its state in the low byte; state 0 is
    // not active.
    p->m_asAffect[0] = 16 << 8 | 1;
    p->m_asAffect[5] = 25 << 8 | 3;
    p->m_asAffect[9] = 23 << 8 | 1;
    p->m_asAffect[10] = 11 << 8 | 0; // not active
    SetClock(1000);
    SetObjectFxLook(40, uValue);
    AttachPersistFx(p, true);
    std::vector<int> vLooks;
    for (const auto& [nKey, pNode] : g_mapPersistFx) {
        // The low byte of the key is the look. Four looks are on but three affect types are
        // active, so look 66 loses to an earlier row of the same type.
        vLooks.push_back(int(nKey & 0xFF));
        EXPECT_EQ(pNode->m_nRegistryId, 40);
    }
    EXPECT_EQ(vLooks, (std::vector<int>{53, 54, 70}));
    EXPECT_EQ(EffectsOf<KXEffectPersist>().size(), 3u);
    EXPECT_TRUE(HasLookAura(70, p));
    EXPECT_FALSE(HasLookAura(48, p)) << "not in the aura table";
    // An aura look's attack plays only the short layers (other characters' effects are not held back).
    GetSettings().m_nOtherFx = 1;
    MakeOwn(1.0f, 1.0f);
    SpawnItemFx3D(70, p, nullptr, 0, 0.0f, 0.0f, true);
    KXEffectFx3D* pBurst = nullptr;
    for (KXEffectFx3D* q : EffectsOf<KXEffectFx3D>()) {
        // An aura node is also a KXEffectFx3D, so the list contains the three auras; the cast
        // filters them out and leaves the burst.
        if (dynamic_cast<KXEffectPersist*>(q) == nullptr) {
            pBurst = q;
        }
    }
    ASSERT_NE(pBurst, nullptr);
    // The 5000 ms layer is dropped and the 800 ms layer stays.
    EXPECT_EQ(pBurst->GetDefinition().m_vLayers.size(), 1u);
    // The look value grows old: the auras go at the next frame.
    SetClock(13000);
    EXPECT_FALSE(HasLookAura(70, p));
    AttachPersistFx(p, true);
    // The map is emptied at once, but the nodes are only told to stop and remain in the group
    // until the next frame. Code that walks the group can still meet them.
    EXPECT_TRUE(g_mapPersistFx.empty());
    for (KXEffectPersist* q : EffectsOf<KXEffectPersist>()) {
        EXPECT_TRUE(q->m_bStop);
    }
    RunFrame();
    EXPECT_TRUE(EffectsOf<KXEffectPersist>().empty());
}

TEST_F(Fx3DSpawnTest, MonsterEffectsAndDollStages) {
    KXHuman* pMonster = AddHuman(50, 1.0f, 1.0f);
    pMonster->m_nModelType = 216;
    SetClock(100);
    AttachMonsterFx(pMonster, true);
    ASSERT_EQ(g_mapMonsterFx.size(), 1u);
    KXEffectMobFx* pMob = g_mapMonsterFx[50];
    EXPECT_FLOAT_EQ(pMob->m_fEffectScale, 1.0f);
    EXPECT_EQ(pMob->m_nFxKey, 300 * 360000 + 100 * 360);
    // A repeated attach with nothing changed keeps the one node, so the call may be made again and
    // again.
    AttachMonsterFx(pMonster, true);
    EXPECT_EQ(EffectsOf<KXEffectMobFx>().size(), 1u);
    // Passing false drops the map entry at once and stops the node, which leaves the group in a
    // later frame.
    AttachMonsterFx(pMonster, false);
    EXPECT_TRUE(g_mapMonsterFx.empty());
    EXPECT_TRUE(pMob->m_bStop);
    RunFrame();

    KXHuman* pDoll = AddHuman(51, 1.0f, 1.0f);
    pDoll->m_nModelType = 240;
    pDoll->m_nGradeValue = 7840; // index 20: stage 3 of row 0
    AttachMonsterFx(pDoll, true);
    ASSERT_EQ(g_mapMonsterFx.count(51), 1u);
    KXEffectMobFx* pStage3 = g_mapMonsterFx[51];
    EXPECT_FLOAT_EQ(pStage3->m_fEffectScale, 0.83f);
    // Index 20 and index 30 are counted from 7820. The new stage stops the old node and puts
    // another in the map under the same id.
    pDoll->m_nGradeValue = 7850; // index 30: stage 4
    AttachMonsterFx(pDoll, true);
    ASSERT_EQ(g_mapMonsterFx.count(51), 1u);
    EXPECT_NE(g_mapMonsterFx[51], pStage3);
    EXPECT_TRUE(pStage3->m_bStop);
    EXPECT_FLOAT_EQ(g_mapMonsterFx[51]->m_fEffectScale, 1.0f);
    // Index 1 is stage 1, which has no effect, so the entry goes without a successor.
    pDoll->m_nGradeValue = 7821; // stage 1: no effect
    AttachMonsterFx(pDoll, true);
    EXPECT_EQ(g_mapMonsterFx.count(51), 0u);
}

// A doll's grade is its look: the appearance record's doll item 7840 (index 20, stage 3 of row 0, its code
// bit 12 from the code extension) chooses the stage effect.
TEST_F(Fx3DSpawnTest, ADollsLookChoosesItsStageEffect) {
    KXHuman* pDoll = AddHuman(52, 1.0f, 1.0f);
    AppearanceRecord look{};
    // The record keeps 12 bits: 7840 - 4096 = 3744. The high part 1 adds 4096 again, and it must
    // be set before the appearance is applied, because the full code is formed in that call.
    look.m_awItems[0] = uint16_t(7840 & 0xFFF);
    pDoll->m_acItemCodeHigh[0] = 1;
    pDoll->ApplyCharacterAppearance(look);
    ASSERT_EQ(pDoll->m_sFaceCode, 7840);
    pDoll->m_nModelType = 240;
    AttachMonsterFx(pDoll, true);
    ASSERT_EQ(g_mapMonsterFx.count(52), 1u);
    EXPECT_FLOAT_EQ(g_mapMonsterFx[52]->m_fEffectScale, 0.83f);
}

TEST_F(Fx3DSpawnTest, MonsterMotionShakesOnceEachWithin20Cells) {
    MakeOwn();
    KXCamera* pCamera = m_pManager->GetCamera();
    KXHuman* pMonster = AddHuman(60, 5.0f, 5.0f);
    pMonster->m_nModelType = 216;
    pMonster->m_nMotion = 8;
    std::vector<int> vShakes;
    for (uint32_t t = 1000; t <= 4000; t += 10) {
        SetClock(t);
        // Cleared at every step so that a shake shows in the step that fires it.
        pCamera->m_nMotionKind = 0;
        UpdateMonsterMotionShakes(pMonster);
        if (pCamera->m_nMotionKind != 0) {
            // Packs time and kind into one number, which works while the kind is below 10: 4803 is
            // kind 3 at 480 ms and 19909 is kind 9 at 1990 ms. The steps run on to 3000 ms, so a
            // repeat would add an entry.
            vShakes.push_back(int(t - 1000) * 10 + pCamera->m_nMotionKind);
        }
    }
    EXPECT_EQ(vShakes, (std::vector<int>{4800 + 3, 19900 + 9}));
    // 50 cells from the own character at 0, past the limit of 20, so the whole run must leave the
    // camera alone.
    KXHuman* pFar = AddHuman(61, 50.0f, 5.0f);
    pFar->m_nModelType = 216;
    pFar->m_nMotion = 7;
    pCamera->m_nMotionKind = 0;
    for (uint32_t t = 5000; t <= 9000; t += 10) {
        SetClock(t);
        UpdateMonsterMotionShakes(pFar);
    }
    EXPECT_EQ(pCamera->m_nMotionKind, 0);
}

TEST_F(Fx3DSpawnTest, PreviewRestartsAfter800Ms) {
    SetClock(1000);
    // The call is made again and again and reports what it did: 1 for a preview started, 0 for no
    // change, 2 for one that ended.
    EXPECT_EQ(ShowPreviewFx3D(0, 1.0f, 0.0f, 2.0f, 5.0f, 6.0f), 1);
    ASSERT_NE(GetPreviewFx3D(), nullptr);
    EXPECT_FLOAT_EQ(GetPreviewFx3D()->m_vPosition.x, 1.0f) << "placement 1: at the caster";
    EXPECT_TRUE(EffectsOf<KXEffectFx3D>().empty()) << "never added to the scene";
    SetClock(1500);
    EXPECT_EQ(ShowPreviewFx3D(0, 1.0f, 0.0f, 2.0f, 5.0f, 6.0f), 0);
    // The look lasts 1000 ms, so it ends here and the pause counts from 2000; 2799 is still too
    // early and 2800 starts it again.
    SetClock(2000);
    EXPECT_EQ(ShowPreviewFx3D(0, 1.0f, 0.0f, 2.0f, 5.0f, 6.0f), 2);
    EXPECT_EQ(GetPreviewFx3D(), nullptr);
    SetClock(2799);
    EXPECT_EQ(ShowPreviewFx3D(0, 1.0f, 0.0f, 2.0f, 5.0f, 6.0f), 0);
    SetClock(2800);
    EXPECT_EQ(ShowPreviewFx3D(0, 1.0f, 0.0f, 2.0f, 5.0f, 6.0f), 1);
    EXPECT_EQ(ShowPreviewFx3D(1, 1.0f, 0.0f, 2.0f, 5.0f, 6.0f), 1) << "another look closes the preview at once";
    // The preview is not in the scene, so it needs its own call to be closed.
    ClosePreviewFx3D();
    EXPECT_EQ(GetPreviewFx3D(), nullptr);
}

TEST_F(Fx3DSpawnTest, LookExtentIsMeasuredOnce) {
    float fRadius = 0.0f, fHeight = 0.0f;
    int nPlacement = 0;
    // Looks run from 0 to 95; 96 is the first index outside and is refused.
    EXPECT_FALSE(GetLookFx3DExtent(96, &fRadius, &fHeight, &nPlacement));
    ASSERT_TRUE(GetLookFx3DExtent(0, &fRadius, &fHeight, &nPlacement));
    EXPECT_EQ(nPlacement, 1);
    EXPECT_EQ(g_nLiveLookFx, 0) << "the measuring node is gone";
}

TEST_F(Fx3DSpawnTest, The33rdBoneOwnerTakesTheOldestRecord) {
    // The objects stay alive to the end, so the 33 pointers differ and none can be mistaken for an
    // earlier owner.
    std::vector<std::unique_ptr<KXObject>> v;
    for (int i = 0; i < 33; ++i) {
        v.push_back(std::make_unique<KXObject>(i));
        // Different times make the oldest record unambiguous. The table has room for 32 owners, so
        // the store at 1320 takes over the record from 1000.
        SetClock(1000 + uint32_t(i) * 10);
        StoreFx3DBonePosition(v.back().get(), 2, float(i), 0.0f, 0.0f);
    }
    EXPECT_EQ(FindFx3DBoneRecord(v[0].get()), nullptr) << "stored longest ago";
    ASSERT_NE(FindFx3DBoneRecord(v[32].get()), nullptr);
    EXPECT_FLOAT_EQ(FindFx3DBoneRecord(v[32].get())->m_aPositions[2].x, 32.0f);
    EXPECT_NE(FindFx3DBoneRecord(v[1].get()), nullptr);
    StoreFx3DBonePosition(v[1].get(), 64, 1, 1, 1);
    StoreFx3DBonePosition(v[1].get(), -5, 1, 1, 1);
    // Bone indices run from 0 to 63. 64 must be ignored and not pulled down to 63, which would
    // mark that bone as valid.
    EXPECT_EQ(FindFx3DBoneRecord(v[1].get())->m_abValid[63], 0);
}

} // namespace
