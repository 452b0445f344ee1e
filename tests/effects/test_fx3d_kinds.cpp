// The kinds: aptitude-circle layers, keep-alive and registries, the weapon glow budget and burst, the
// sprite sheet, and the grade effects.
#include "effects/fx3d_fixture.h"
#include "models/skinned_model.h"

namespace {

using namespace qeltest;

// Checks the effects built on top of the layer node, some through plain functions and some by
// running frames against a clock set by hand. The table tests feed packed circle values and item
// grades to their builders and compare the results. The circle and persistent tests follow a node
// through its global map until it is gone and its entry with it. The weapon tests depend on order:
// the attachment matrix is renewed after the clock is set, a frame then decides whether the glow
// is in view, and drawing comes last.
struct CircleCase {
    const char* szName;
    // Packed fields: bits 0 to 14 hold five satellite levels of 3 bits each, bits 15 to 17 the
    // grade, and the ring count starts at bit 18. A further field starts at bit 21; with 2 in it
    // the expected scale is 0.38 instead of 0.55.
    unsigned uValue;
    uint8_t byDimmed;
    size_t uLayers;
    uint32_t dwFirstColor;
    float fScale;
};
class Fx3DCircle : public testing::TestWithParam<CircleCase> {};
TEST_P(Fx3DCircle, LayersByValueFields) {
    const CircleCase& c = GetParam();
    Fx3Def def;
    // Starts with three stale layers. The builder has to replace them, or every count below would
    // be three too high.
    def.m_vLayers.resize(3);
    BuildAptitudeCircleDef(c.uValue, c.byDimmed, 0.5f, -0.5f, &def);
    EXPECT_TRUE(def.m_bUsable);
    EXPECT_EQ(def.m_nDuration, 3600000);
    EXPECT_EQ(def.m_vLayers.size(), c.uLayers);
    EXPECT_EQ(def.m_vLayers[0].m_dwColor, c.dwFirstColor);
    EXPECT_FLOAT_EQ(def.m_fScale, c.fScale);
    EXPECT_STREQ(Fx3DCellName(def.m_vLayers[0].m_nCell), "a_pent");
    EXPECT_FLOAT_EQ(def.m_vLayers[0].GetParam(kFxOx, 0.0f), 0.5f);
    for (const Fx3Layer& r : def.m_vLayers) {
        // Longer than the definition's 3600000 ms, so no layer runs out before the circle itself
        // does.
        EXPECT_FLOAT_EQ(r.GetParam(kFxD, 0.0f), 4000000.0f);
        // The fallback of 1 makes a layer that lacks the parameter fail; an absent fade-in would
        // mean the default fade, not none.
        EXPECT_FLOAT_EQ(r.GetParam(kFxFi, 1.0f), 0.0f);
        if (c.byDimmed != 0 && r.m_nKind == kFx3DDisc) {
            EXPECT_FLOAT_EQ(r.GetParam(kFxSpin, 0.0f), 0.0f) << "a dimmed circle does not turn";
        }
    }
}
// Takes 0 to 7; a larger number would spill into the ring count at bit 18.
constexpr unsigned Grade(unsigned g) {
    return g << 15;
}
// Repeats one 3-bit value for all five satellites, so AllSatellites(7) sets bits 0 to 14, which is
// 32767.
constexpr unsigned AllSatellites(unsigned s) {
    return s | s << 3 | s << 6 | s << 9 | s << 12;
}
// A field's value is not its level: 1 reads as level 0 just like 0, 3 as level 2, and both 6 and 7
// as level 4. A satellite adds one layer at level 0, three at level 2 and seven at level 4, or
// four when dimmed at level 4. The dimmed alpha 0x72 is 55 percent of 0xD0: 208 x 0.55 = 114.
const CircleCase kCircles[] = {
    // Grade L 0, no rings, satellites at level 0: pent, ticks and five halos.
    {"plain", 0u, 0, 7, 0x7055D26Au, 0.55f},
    {"grade_bits_1_is_0", Grade(1), 0, 7, 0x7055D26Au, 0.55f},
    {"grade_bits_6_is_4", Grade(6) | 2u << 21, 0, 10, 0xD0F5C84Au, 0.38f},
    // L 4, three rings, every satellite at level 4: 19 circle layers and 7 per satellite.
    {"full", Grade(7) | 3u << 18 | AllSatellites(7), 0, 19 + 35, 0xD0F5C84Au, 0.55f},
    // Dimmed: grey at 55 %, no rings, no grade extras, satellites without sprites.
    {"full_dimmed", Grade(7) | 3u << 18 | AllSatellites(7), 1, 2 + 20, 0x729A9A9Au, 0.55f},
    {"satellite_level_bits_1", AllSatellites(1), 0, 7, 0x7055D26Au, 0.55f},
    {"satellite_level_2", AllSatellites(3), 0, 2 + 15, 0x7055D26Au, 0.55f},
};
INSTANTIATE_TEST_SUITE_P(Table, Fx3DCircle, testing::ValuesIn(kCircles),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST(Fx3DCircleColours, SatelliteContrastAndCells) {
    Fx3Def def;
    BuildAptitudeCircleDef(AllSatellites(1) | 1u, 0, 0.0f, 0.0f, &def); // satellite 0 at level 0
    // Satellite 0's halo: (c - 154) x 0.2 + 154 of 0xE24B4A, alpha pct(72 x 8 / 10) = 57.
    const Fx3Layer& rHalo = def.m_vLayers[2];
    EXPECT_STREQ(Fx3DCellName(rHalo.m_nCell), "a_halo");
    // Red 226 gives 72 x 0.2 + 154 = 168 (0xA8); green 75 and blue 74 both come to 138 (0x8A).
    EXPECT_EQ(rHalo.m_dwColor, 0x39A88A8Au);
    EXPECT_NEAR(rHalo.GetParam(kFxOx, 0.0f), 0.0f, 1e-5f);
    // Satellite 0 lies straight along negative z, with no sideways offset.
    EXPECT_NEAR(rHalo.GetParam(kFxOz, 0.0f), -2.14f, 1e-5f);
    // An alpha of 300 is held at 255; its low byte alone would have been 0x2C.
    EXPECT_EQ(MakeFx3DColor(0x123456, 300), 0xFF123456u);
    // An unknown name falls back to cell 0 rather than to an error value.
    EXPECT_EQ(FindFx3DCell("nothing"), 0);
    EXPECT_EQ(FindFx3DCell("cateyes"), 156);
}

// Loads the definitions and the weapon table before each test, so records such as 224 are there
// when nodes are made.
class Fx3DKindsTest : public Fx3DTest {
protected:
    void SetUp() override {
        Fx3DTest::SetUp();
        LoadFx3DDefinitions();
        LoadWeaponFx();
    }
};

TEST_F(Fx3DKindsTest, CircleKeepAliveAndRegistry) {
    KXHuman* p = AddHuman(70, 1.0f, 1.0f);
    // A removed character lingers without its frame effects, so nothing renews or drops its circle.
    p->m_dwRemoveTime = 1000;
    SetClock(1000);
    AttachAptitudeCircle(p, Grade(3), true, 0, 0.0f, 0.0f);
    ASSERT_EQ(g_mapAptitudeCircles.size(), 1u);
    KXEffectAptCircle* pCircle = g_mapAptitudeCircles[70].pNode;
    EXPECT_TRUE(pCircle->m_bLoop);
    EXPECT_TRUE(pCircle->m_bGroundDepthTest);
    // The address stands in for the definition's identity: an unchanged value has to keep it and a
    // rebuild has to replace it. After the rebuild the old pointer is only compared, never read.
    const Fx3Def* pDef = &pCircle->GetDefinition();
    SetClock(1100);
    AttachAptitudeCircle(p, Grade(3), true, 0, 0.0f, 0.0f);
    EXPECT_EQ(&pCircle->GetDefinition(), pDef) << "the same value never rebuilds";
    // Attaching the same value still renews the time, and the expiry below counts from here.
    EXPECT_EQ(pCircle->m_dwKeepAlive, 1100u);
    AttachAptitudeCircle(p, Grade(3), true, 1, 0.0f, 0.0f);
    EXPECT_NE(&pCircle->GetDefinition(), pDef) << "toggling dimmed rebuilds";
    // The rebuild happens inside the existing node; a second circle for the same character would
    // fail here.
    EXPECT_EQ(EffectsOf<KXEffectAptCircle>().size(), 1u);
    // 2600 - 1100 = 1500, the last moment the circle survives without a renewal; one millisecond
    // later it is removed.
    SetClock(2600);
    RunFrame();
    EXPECT_FALSE(pCircle->m_bStop) << "1500 ms after the last renewal it still shows";
    SetClock(2601);
    RunFrame();
    EXPECT_TRUE(EffectsOf<KXEffectAptCircle>().empty());
    EXPECT_TRUE(g_mapAptitudeCircles.empty()) << "erased by the destructor";
}

TEST_F(Fx3DKindsTest, CircleRemovedForValue0AndStrangers) {
    KXHuman* p = AddHuman(71, 1.0f, 1.0f);
    AttachAptitudeCircle(p, Grade(3), true, 0, 0.0f, 0.0f);
    // Taken before the next call, which drops the map entry at once.
    KXEffectAptCircle* pCircle = g_mapAptitudeCircles[71].pNode;
    AttachAptitudeCircle(p, 0, true, 0, 0.0f, 0.0f);
    EXPECT_TRUE(g_mapAptitudeCircles.empty());
    // The node can still be read because no frame has run since it was told to stop.
    EXPECT_TRUE(pCircle->m_bStop);
    // The first attach was accepted while the scene had no own character. Now that one is set, the
    // same human counts as a stranger.
    m_pScene->m_pMyHuman = AddHuman(1, 0.0f, 0.0f);
    AttachAptitudeCircle(p, Grade(3), true, 0, 0.0f, 0.0f);
    EXPECT_TRUE(g_mapAptitudeCircles.empty()) << "a stranger shows no circle";
}

TEST_F(Fx3DKindsTest, OwnerGoneStopsThePersistentKinds) {
    KXHuman* p = AddHuman(72, 1.0f, 1.0f);
    auto* pPersist = new KXEffectPersist(p, 3, GetLoopingFx3DDef(200));
    Effects()->AddChild(pPersist);
    // Registered by hand under the owner's id shifted by 8 bits plus the slot: 72 x 256 + 3 =
    // 18435. The slot matches the one given to the node, so the node can find its own entry when
    // it goes.
    g_mapPersistFx[int64_t(72) << 8 | 3] = pPersist;
    // The owner goes before the frame runs, so the node has to notice its absence without touching
    // the deleted object.
    delete p;
    RunFrame();
    EXPECT_TRUE(EffectsOf<KXEffectPersist>().empty());
    EXPECT_TRUE(g_mapPersistFx.empty());
}

struct GradeCase {
    int nGrade;
    bool bOk;
    int nId, nSize, nHue;
};
class Fx3DGrade : public testing::TestWithParam<GradeCase> {};
TEST_P(Fx3DGrade, DollStages) {
    const GradeCase& c = GetParam();
    // No row expects -1, so an output left unwritten for an accepted grade fails.
    int nId = -1, nSize = -1, nHue = -1;
    ASSERT_EQ(GetGradeFx3D(c.nGrade, &nId, &nSize, &nHue), c.bOk);
    if (c.bOk) {
        EXPECT_EQ(nId, c.nId);
        EXPECT_EQ(nSize, c.nSize);
        EXPECT_EQ(nHue, c.nHue);
    }
}
// The rows sit on the edges: 7819 and 7880 are just outside the accepted range, and between 7839
// and 7840 the id changes from 0 to a real effect. A hue other than 0 appears only in the rows
// from 7870 on.
const GradeCase kGrades[] = {
    {7819, false, 0, 0, 0},      {7820, true, 0, 100, 0},   {7839, true, 0, 100, 0},   {7840, true, 306, 83, 0},
    {7851, true, 308, 100, 0},   {7860, true, 307, 100, 0}, {7869, true, 325, 100, 0}, {7870, true, 307, 100, 20},
    {7879, true, 325, 100, 224}, {7880, false, 0, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Table, Fx3DGrade, testing::ValuesIn(kGrades));

class Fx3DWeaponTest : public Fx3DKindsTest {
protected:
    void SetUp() override {
        Fx3DKindsTest::SetUp();
        // Record 224 is the one that weapon ids without a record of their own fall back to.
        ASSERT_TRUE(g_aFx3Defs[224].m_bUsable);
        m_pModel = std::make_unique<SkinnedModel>(nullptr, nullptr, 0, 0, nullptr, 0, 0, 0);
    }
    void TearDown() override {
        DropScene(); // the glows name the model until they go
        m_pModel.reset();
        Fx3DKindsTest::TearDown();
    }
    // A glow of an owner in view with a fresh attachment matrix.
    KXEffectWeaponFx* Glow(KXHuman* pOwner) {
        auto* p = new KXEffectWeaponFx(0, -1, 1, 0, pOwner->m_nValue, m_pModel.get(), 1);
        Effects()->AddChild(p);
        plat::D3DXMATRIX m;
        plat::D3DXMatrixTranslation(&m, pOwner->m_afPosition[0], 1.0f, pOwner->m_afPosition[2]);
        // The matrix is stamped with the current clock, so tests that move the clock on have to
        // set it again to keep the glow in view.
        p->SetAttachMatrix(m);
        return p;
    }
    std::unique_ptr<SkinnedModel> m_pModel;
};

TEST_F(Fx3DWeaponTest, GlowBudgetSkipsOthersButNeverTheOwn) {
    GetSettings().m_nOtherFx = 1;
    m_pScene->m_pMyHuman = AddHuman(1, 0.0f, 0.0f);
    SetClock(1000);
    std::vector<KXEffectWeaponFx*> v;
    // One more than the 30 glows of other characters that a frame may draw.
    for (int i = 0; i < 31; ++i) {
        v.push_back(Glow(AddHuman(200 + i, 1.0f, 1.0f)));
    }
    KXEffectWeaponFx* pOwn = Glow(m_pScene->m_pMyHuman);
    // Whether a glow is in view and whether it is the own one are settled in the frame, before any
    // drawing.
    RunFrame();
    EXPECT_TRUE(pOwn->m_bOwnCharacter);
    EXPECT_EQ(v[0]->m_bInView, 1);
    // The second round shows that the budget starts afresh with each frame.
    for (int nFrame = 0; nFrame < 2; ++nFrame) {
        SetClock(1100 + 20 * uint32_t(nFrame));
        for (KXEffectWeaponFx* p : v) {
            p->SetAttachMatrix(p->m_matAttach);
        }
        pOwn->SetAttachMatrix(pOwn->m_matAttach);
        RunFrame();
        Backend()->ClearLog();
        size_t uDrawn = 0;
        for (KXEffectWeaponFx* p : v) {
            // A glow over the budget issues no draw call, so a grown call count tells whether it
            // was drawn.
            const size_t uBefore = Backend()->Draws().size();
            p->Draw();
            uDrawn += Backend()->Draws().size() > uBefore ? 1 : 0;
        }
        EXPECT_EQ(uDrawn, 30u) << "frame " << nFrame;
        const size_t uBefore = Backend()->Draws().size();
        // Drawn last, when the others have already used up the budget.
        pOwn->Draw();
        EXPECT_GT(Backend()->Draws().size(), uBefore) << "the own glow is drawn over the limit";
    }
}

TEST_F(Fx3DWeaponTest, HiddenWithoutAFreshMatrixOrBySettings) {
    KXHuman* pOwner = AddHuman(300, 1.0f, 1.0f);
    KXEffectWeaponFx* p = Glow(pOwner);
    SetClock(250);
    RunFrame();
    EXPECT_EQ(p->m_bInView, 1);
    SetClock(251);
    RunFrame();
    EXPECT_EQ(p->m_bInView, 0) << "no matrix for more than 250 ms";
    // Renewed at the current time, so from here on only the setting can hide the glow.
    p->SetAttachMatrix(p->m_matAttach);
    GetSettings().m_nWeaponFx = 1;
    RunFrame();
    EXPECT_EQ(p->m_bInView, 0);
    // The scene has no own character here, so this glow belongs to someone else and stays hidden.
    GetSettings().m_nWeaponFx = 2;
    RunFrame();
    EXPECT_EQ(p->m_bInView, 0) << "own only";
    GetSettings().m_nWeaponFx = 0;
    RunFrame();
    EXPECT_EQ(p->m_bInView, 1);
}

// The glow finds its owner by server id once and then follows the object it found while that object stays a
// live member of the object group with that id; an owner that goes takes the kept link with it.
TEST_F(Fx3DWeaponTest, TheGlowFollowsItsOwnerByIdUntilTheOwnerGoes) {
    KXHuman* pOwner = AddHuman(310, 1.0f, 1.0f);
    KXHuman* pOther = AddHuman(311, 2.0f, 2.0f);
    KXEffectWeaponFx* p = Glow(pOwner);
    SetClock(100);
    RunFrame();
    EXPECT_EQ(p->m_bInView, 1);
    EXPECT_EQ(p->m_pLink, pOwner);

    // Another id: the kept object no longer answers, and the glow hides with no owner of its id.
    pOwner->m_nValue = 312;
    // A fresh matrix leaves the changed id as the only reason for the glow to hide.
    p->SetAttachMatrix(p->m_matAttach);
    RunFrame();
    EXPECT_EQ(p->m_bInView, 0);
    EXPECT_EQ(p->m_pLink, nullptr);
    pOwner->m_nValue = 310;
    RunFrame();
    EXPECT_EQ(p->m_bInView, 1);

    // Marked dead: no longer answered, and found again once it lives.
    pOwner->m_byDead = 1;
    p->SetAttachMatrix(p->m_matAttach);
    m_pManager->FrameUpdate(g_uEffectClock);
    EXPECT_EQ(p->m_bInView, 0);
    pOwner->m_byDead = 0;
    RunFrame();
    EXPECT_EQ(p->m_pLink, pOwner);

    // Deleted: its destructor clears the link, and a newcomer with the owner's id is found again.
    delete pOwner;
    // Checked before any frame runs: the link must be cleared by the deletion itself, or the next
    // frame would follow a dangling pointer.
    EXPECT_EQ(p->m_pLink, nullptr);
    p->SetAttachMatrix(p->m_matAttach);
    RunFrame();
    EXPECT_EQ(p->m_bInView, 0);
    pOther->m_nValue = 310;
    RunFrame();
    EXPECT_EQ(p->m_bInView, 1);
    EXPECT_EQ(p->m_pLink, pOther);
}

TEST_F(Fx3DWeaponTest, BurstOnlyOnAPartChange) {
    // Set before the glow is made, because its constructor takes note of the part held at that
    // moment.
    m_pModel->m_anHandPartId[1] = 4;
    KXHuman* pOwner = AddHuman(301, 1.0f, 1.0f);
    KXEffectWeaponFx* p = Glow(pOwner);
    EXPECT_EQ(p->m_nPartId, 4) << "the weapon held at creation plays no burst";
    // A burst start of 0 means that none has played, so the clock moves off 0 before frames are
    // run.
    SetClock(100);
    RunFrame();
    EXPECT_EQ(p->m_dwBurstStart, 0u);
    m_pModel->m_anHandPartId[1] = 0;
    SetClock(200);
    RunFrame();
    EXPECT_EQ(p->m_dwBurstStart, 0u) << "back to 0 plays nothing";
    // Going from 0 to 9 is a change to a real part and starts the burst at the current clock.
    m_pModel->m_anHandPartId[1] = 9;
    SetClock(300);
    RunFrame();
    EXPECT_EQ(p->m_dwBurstStart, 300u);
}

TEST_F(Fx3DWeaponTest, IdsOutside0To31NameNoRecord) {
    KXEffectWeaponFx a(40, -1, -1, 0, 0, nullptr, 0);
    // Ids from 0 to 31 map to 224 plus the id, so 7 gives 231; 40 and -1 lie outside and get 224.
    EXPECT_EQ(a.m_nDefId, 224);
    KXEffectWeaponFx b(-1, -1, -1, 0, 0, nullptr, 0);
    EXPECT_EQ(b.m_nDefId, 224);
    KXEffectWeaponFx c(7, -1, -1, 0, 0, nullptr, 0);
    EXPECT_EQ(c.m_nDefId, 231);
}

TEST_F(Fx3DKindsTest, SpriteSheetFrame15In4Columns) {
    KXEffectSprite* p = new KXEffectSprite(sampledata::kSampleFx3DSpriteSheet, 1600, 2.0f, 16, 4);
    EXPECT_EQ(p->m_nBlendMode, 1);
    Effects()->AddChild(p);
    // The first frame sets the time from which the sprite's age is counted.
    SetClock(1000);
    RunFrame();
    // 16 frames over 1600 ms last 100 ms each, so age 1500 shows frame 15: column 15 % 4 = 3 and
    // row 15 / 4 = 3.
    SetClock(1000 + 1500);
    RunFrame();
    constexpr float c = 0.25f;
    EXPECT_FLOAT_EQ(p->m_aVertices[0].m_fU, 3 * c + 1.0f / 2048.0f);
    EXPECT_FLOAT_EQ(p->m_aVertices[2].m_fV, 3 * c + 1.0f / 2048.0f);
    // The cell is drawn in by 1/2048 on both sides, so its width shrinks by twice that, 1/1024.
    EXPECT_FLOAT_EQ(p->m_aVertices[1].m_fU, 3 * c + 1.0f / 2048.0f + c - 1.0f / 1024.0f);
    KXEffectSprite q(1, 100, 1.0f, 0, 0);
    // Zero frames or columns are raised to 1, which keeps the division into rows and columns from
    // dividing by zero.
    EXPECT_EQ(q.m_nSheetFrames, 1);
    EXPECT_EQ(q.m_nSheetColumns, 1);
}

} // namespace
