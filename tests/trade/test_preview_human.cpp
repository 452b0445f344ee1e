// Preview characters: the 14-bit part codes, the build sequence's rules, the texture list and the preload's
// time budget.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "effects/shade.h"
#include "effects/skill_aura.h"
#include "models/skeleton_frame.h"
#include "models/skin_mesh.h"
#include "platform/base/clock.h"
#include "preview_fixture.h"

namespace previewtest {
namespace {

// A part code has 14 bits: the lower 12 stay in the part's own word and the upper two go into a
// bit pair within four shared bytes. For part 7 and code 0x2001 the upper bits are 2; pair 7 is
// the top of byte 1, so 2 << 6 gives 0x80.
struct HighBitsCase {
    int32_t nPart;
    int32_t nCode;
    uint8_t abyExpected[4];
    uint16_t wStored;      // the 12-bit code kept in the part
    int32_t nReadBack;     // GetPreviewPartCode of that part
};

class HighBits : public testing::TestWithParam<HighBitsCase> {};

TEST_P(HighBits, ExtendTheTwelveBitCode) {
    const HighBitsCase& c = GetParam();
    // All four bytes start at zero and all are checked, so a write that strays into a neighbouring
    // pair shows up.
    uint8_t aby[4] = {};
    uint16_t awParts[kPreviewParts] = {};
    awParts[c.nPart] = uint16_t(c.nCode & 0xFFF);
    SetPartCodeHighBits(aby, c.nPart, c.nCode);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(aby[i], c.abyExpected[i]) << "byte " << i;
    }
    EXPECT_EQ(awParts[c.nPart], c.wStored);
    // Reads the pair and the word back together. 0x270F is 9999 and survives, while 0x2710 is
    // 10000 and comes back as its lower 12 bits, 0x0710.
    EXPECT_EQ(GetPreviewPartCode(aby, awParts, c.nPart), c.nReadBack);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, HighBits,
    testing::Values(HighBitsCase{0, 0x1F0E, {0x01, 0, 0, 0}, 0x0F0E, 7950},
                    HighBitsCase{7, 0x2001, {0, 0x80, 0, 0}, 0x0001, 0x2001},
                    HighBitsCase{5, 0x1005, {0, 0x04, 0, 0}, 0x0005, 0x1005},
                    // pair 8 belongs to part 15, pair 9 to part 14
                    HighBitsCase{15, 0x1234, {0, 0, 0x01, 0}, 0x0234, 0x1234},
                    HighBitsCase{14, 0x2100, {0, 0, 0x08, 0}, 0x0100, 0x2100},
                    // no pair: ignored, and the 12-bit code is all there is
                    HighBitsCase{12, 0x1FFF, {0, 0, 0, 0}, 0x0FFF, 0x0FFF},
                    HighBitsCase{19, 0x1001, {0, 0, 0, 0}, 0x0001, 0x0001},
                    // joined codes of 10000 and more fall back to the 12-bit code
                    HighBitsCase{1, 0x2710, {0x08, 0, 0, 0}, 0x0710, 0x0710},
                    HighBitsCase{2, 0x3FFF, {0x30, 0, 0, 0}, 0x0FFF, 0x0FFF},
                    HighBitsCase{3, 0x270F, {0x80, 0, 0, 0}, 0x070F, 9999}));

TEST(PreviewPartCode, PartsOutsideTheTableAreNone) {
    // With every bit set, part 0 joins to 0x3FFF, or 16383. That is over the limit, so the result
    // is 0x0FFF. The indexes -1 and kPreviewParts lie just outside the table and must give 0
    // without reading it.
    const uint8_t aby[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    uint16_t awParts[kPreviewParts];
    std::fill(std::begin(awParts), std::end(awParts), uint16_t(0xFFFF));
    EXPECT_EQ(GetPreviewPartCode(aby, awParts, -1), 0);
    EXPECT_EQ(GetPreviewPartCode(aby, awParts, kPreviewParts), 0);
    EXPECT_EQ(GetPreviewPartCode(aby, awParts, 0), 0x0FFF);
}

PreviewAppearance FaceLook(int32_t nFace, int16_t sSize = 0) {
    // Part 0 holds the face; every other part, high bit and picture stays zero.
    PreviewAppearance look{};
    look.m_awParts[0] = uint16_t(nFace);
    look.m_sSize = sSize;
    return look;
}

TEST_F(PreviewTest, ABuildStandsAtTheOwnCharacterAndIsAlwaysVisible) {
    ASSERT_TRUE(BuildPreviewCharacter(PreviewSlotId::DropListSlot, FaceLook(kBodyFace), {})) << Log();
    const PreviewSlot& s = Slot(PreviewSlotId::DropListSlot);
    PreviewHuman* p = s.m_pModel;
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->m_pModel, nullptr);
    EXPECT_EQ(p->m_nValue, 0);
    // These coordinates are those the fixture gives the own character; the build copies the place
    // where that character stands.
    EXPECT_FLOAT_EQ(p->m_fX, 12.0f);
    EXPECT_FLOAT_EQ(p->m_fHeight, 3.0f);
    EXPECT_FLOAT_EQ(p->m_fZ, 34.0f);
    EXPECT_EQ(p->m_Score.m_nHp, 1);
    EXPECT_EQ(p->m_Score.m_nMaxHp, 1);
    EXPECT_TRUE(s.m_bTexturesPending);
    EXPECT_EQ(s.m_nPreloadIndex, 0);
    EXPECT_FLOAT_EQ(s.m_fZoom, 1.0f);
    // The flag is cleared by hand first, so the update has to set it again itself.
    p->m_bInView = 0;
    EXPECT_EQ(p->UpdateVisibility(), 1);
    EXPECT_EQ(p->m_bInView, 1);
    EXPECT_EQ(p->GetParent(), nullptr) << "never part of the scene graph";
}

TEST_F(PreviewTest, ABuildResetsTheSlotsFraming) {
    // Every field gets a value that differs from its reset state, so a field the build forgets is
    // noticed.
    PreviewSlot& s = Slot(PreviewSlotId::InspectSlot);
    s.m_nYawStep = 5;
    s.m_bBoundsValid = true;
    s.m_fZoom = 2.5f;
    s.m_fLookOffsetY = 0.7f;
    s.m_nFitPasses = 30;
    s.m_bFitGrowOnly = true;
    s.m_nZoomStep = -3;
    s.m_nPreloadIndex = 40;
    ASSERT_TRUE(BuildPreviewCharacter(PreviewSlotId::InspectSlot, FaceLook(kBodyFace), {})) << Log();
    EXPECT_EQ(s.m_nYawStep, 0);
    EXPECT_FALSE(s.m_bBoundsValid);
    EXPECT_FLOAT_EQ(s.m_fZoom, 1.0f);
    EXPECT_FLOAT_EQ(s.m_fLookOffsetY, 0.0f);
    EXPECT_EQ(s.m_nFitPasses, 0);
    EXPECT_FALSE(s.m_bFitGrowOnly);
    EXPECT_EQ(s.m_nZoomStep, 0);
    EXPECT_EQ(s.m_nPreloadIndex, 0);
}

TEST_F(PreviewTest, WithoutAnOwnCharacterNothingIsBuilt) {
    // The own character supplies the position of the preview, so without one the build is refused
    // and the slot stays empty.
    m_pScene->m_pMyHuman = nullptr;
    EXPECT_FALSE(BuildPreviewCharacter(PreviewSlotId::DropListSlot, FaceLook(kBodyFace), {}));
    EXPECT_EQ(Slot(PreviewSlotId::DropListSlot).m_pModel, nullptr);
}

TEST_F(PreviewTest, AFaceBelow40IsShownAtNinetyPercentWithTheSmallFaceRule) {
    struct Case {
        int32_t nFace;
        bool bRule;
        float fFactor;
    };
    // The middle case is the boundary: face 40 itself keeps its full scale even with the rule on.
    // The last case shows that a small face is not reduced unless the rule asks for it.
    for (const Case& c : {Case{kSmallBodyFace, true, 0.9f}, Case{40, true, 1.0f}, Case{kSmallBodyFace, false, 1.0f}}) {
        // Reference build with face 40, the same size value and no rule. The expected scale is
        // taken from it, so the test does not depend on how size 600 becomes a scale.
        ASSERT_TRUE(BuildPreviewCharacter(PreviewSlotId::DropListSlot, FaceLook(40, 600), {})) << Log();
        const float fFull = Slot(PreviewSlotId::DropListSlot).m_pModel->m_fScale;
        ReleasePreviewModel(PreviewSlotId::DropListSlot);
        ASSERT_TRUE(BuildPreviewCharacter(PreviewSlotId::DropListSlot, FaceLook(c.nFace, 600),
                                          PreviewBuildRules{.m_bSmallFace = c.bRule}));
        EXPECT_FLOAT_EQ(Slot(PreviewSlotId::DropListSlot).m_pModel->m_fScale, fFull * c.fFactor) << c.nFace;
        ReleasePreviewModel(PreviewSlotId::DropListSlot);
    }
}

TEST_F(PreviewTest, TheFourthHighByteIsKeptOnlyWhenAsked) {
    PreviewAppearance look = FaceLook(kBodyFace);
    // The bit pairs traced in the cases above end in byte 2, so byte 3 carries no part code there
    // and a build without the rule stores 0 for it.
    look.m_abyHighBits[3] = 0x5A;
    ASSERT_TRUE(BuildPreviewCharacter(PreviewSlotId::DropListSlot, look, {}));
    EXPECT_EQ(Slot(PreviewSlotId::DropListSlot).m_pModel->m_acItemCodeHigh[3], 0);
    ASSERT_TRUE(BuildPreviewCharacter(PreviewSlotId::InspectSlot, look, PreviewBuildRules{.m_bAllHighBytes = true}));
    EXPECT_EQ(Slot(PreviewSlotId::InspectSlot).m_pModel->m_acItemCodeHigh[3], 0x5A);
}

TEST_F(PreviewTest, AWeaponOfClass41IsDrawnInBothHands) {
    constexpr int32_t kBothHands = 1500;
    constexpr int32_t kOneHand = 1501;
    for (int32_t nCode : {kBothHands, kOneHand}) {
        // Both items have effect 21 and differ only in its value: 41 asks for both hands, 40 does
        // not.
        g_aItemDefs[nCode].m_aEffects[1] = ItemDefEffect{21, int16_t(nCode == kBothHands ? 41 : 40)};
        KXHuman* p = MakeHuman(1, 0);
        // The weapon occupies parts 12 and 13, with its refine and glow at index 6. The copy goes
        // to parts 14 and 15 and index 7, and different numbers in each field reveal a value
        // copied to the wrong place.
        p->m_asPart[12] = 33;
        p->m_asPart[13] = 2;
        p->m_acPartRefine[6] = 4;
        p->m_acPartGlow[6] = 3;
        ItemSlot weapon{};
        weapon.m_nItemCode = int16_t(nCode);
        ApplyPreviewBothHands(*p, weapon);
        const bool bBoth = nCode == kBothHands;
        EXPECT_EQ(p->m_asPart[14], bBoth ? 33 : 0) << nCode;
        EXPECT_EQ(p->m_asPart[15], bBoth ? 2 : 0) << nCode;
        EXPECT_EQ(p->m_acPartRefine[7], bBoth ? 4 : 0) << nCode;
        EXPECT_EQ(p->m_acPartGlow[7], bBoth ? 3 : 0) << nCode;
    }
}

TEST_F(PreviewTest, APreviewLeavesNoShadowOrShieldInTheWorld) {
    ASSERT_TRUE(BuildPreviewCharacter(PreviewSlotId::DropListSlot, FaceLook(kBodyFace), {}));
    const PreviewHuman* p = Slot(PreviewSlotId::DropListSlot).m_pModel;
    EXPECT_EQ(p->m_pShade.Get(), nullptr);
    EXPECT_EQ(CountFilled(p->m_apShield), 0);
    // Counts the live objects in the world's lists too, since a pointer cleared in the character
    // would not prove that the object itself is gone.
    EXPECT_EQ(CountLive<KXShade>(Shades()), 0);
    EXPECT_EQ(CountLive<KXSkillMagicShield>(Effects()), 0);
}

TEST_F(PreviewTest, ForeignPartBytesOfAllZerosOrAllOnesBuildOrFailSafely) {
    for (uint8_t by : {uint8_t(0x00), uint8_t(0xFF)}) {
        PreviewAppearance look{};
        std::memset(look.m_awParts, by, sizeof(look.m_awParts));
        std::memset(look.m_abyHighBits, by, sizeof(look.m_abyHighBits));
        std::memset(look.m_abyPictures, by, sizeof(look.m_abyPictures));
        // The size follows the byte pattern: all ones read as a signed 16-bit number are -1, which
        // also tries the positive-size rule with a negative value.
        look.m_sSize = int16_t(by == 0 ? 0 : -1);
        for (const PreviewBuildRules& r : {PreviewBuildRules{.m_bSmallFace = true},
                                           PreviewBuildRules{.m_bSizeOnlyPositive = true, .m_bAllHighBytes = true}}) {
            const bool bBuilt = BuildPreviewCharacter(PreviewSlotId::InspectSlot, look, r);
            EXPECT_EQ(bBuilt, Slot(PreviewSlotId::InspectSlot).m_pModel != nullptr);
            // Emptied after each build, so that a model from one combination cannot answer for the
            // next.
            ReleasePreviewModel(PreviewSlotId::InspectSlot);
        }
    }
}

// A frame tree: each frame's mesh has one model-texture index (-1: a frame without a mesh).
struct FrameTree {
    // Owns the frames, while the links between them are plain pointers. Growing the vector moves
    // the unique_ptrs and not the frames, so pointers returned by Add stay valid as long as the
    // tree lives.
    std::vector<std::unique_ptr<SkeletonFrame>> vFrames;
    SkeletonFrame* Add(SkeletonFrame* pParent, int32_t nTexture) {
        vFrames.push_back(std::make_unique<SkeletonFrame>(int32_t(vFrames.size())));
        SkeletonFrame* p = vFrames.back().get();
        if (nTexture >= 0) {
            // The frame takes over the mesh and deletes it in its destructor.
            p->m_pMesh = new CMesh(nullptr);
            p->m_pMesh->m_nTextureIndex = nTexture;
        }
        if (pParent != nullptr) {
            pParent->AddChild(p);
        }
        return p;
    }
};

TEST(CollectFrameTextures, TakesEachIndexOnceThroughChildrenAndSiblings) {
    FrameTree t;
    SkeletonFrame* pRoot = t.Add(nullptr, -1);
    SkeletonFrame* pA = t.Add(pRoot, 7);
    t.Add(pRoot, 3);
    // Index 7 a second time, one level below its first use: four meshes give three entries.
    t.Add(pA, 7);
    t.Add(pA, 9);
    int32_t an[8] = {};
    int32_t n = 0;
    CollectFrameTextures(pRoot, an, &n, 8, 0);
    ASSERT_EQ(n, 3);
    // Compared as sets, because the order of the list is not part of what is tested.
    EXPECT_EQ(std::set<int32_t>(an, an + n), (std::set<int32_t>{3, 7, 9}));
}

TEST(CollectFrameTextures, AModelWith200TexturesListsOnlyTheFirst128) {
    FrameTree t;
    // The root has index 0 and its children 1 to 199, so all 200 differ and only the capacity can
    // cut the list short.
    SkeletonFrame* pRoot = t.Add(nullptr, 0);
    for (int32_t i = 1; i < 200; ++i) {
        t.Add(pRoot, i);
    }
    int32_t an[kPreviewTextureListMax] = {};
    int32_t n = 0;
    CollectFrameTextures(pRoot, an, &n, kPreviewTextureListMax, 0);
    EXPECT_EQ(n, kPreviewTextureListMax);
    EXPECT_EQ(std::set<int32_t>(an, an + n).size(), size_t(kPreviewTextureListMax));
}

TEST(CollectFrameTextures, StopsAtDepth256) {
    FrameTree t;
    SkeletonFrame* p = t.Add(nullptr, 0);
    // A single chain 300 frames deep. The root is at depth 0, so depths 0 to 255 give 256 entries.
    // The array has room for 400, which rules out the capacity as the reason for stopping.
    for (int32_t i = 1; i < 300; ++i) {
        p = t.Add(p, i);
    }
    int32_t an[400] = {};
    int32_t n = 0;
    CollectFrameTextures(t.vFrames[0].get(), an, &n, 400, 0);
    EXPECT_EQ(n, 256);
}

// A texture source that records loads; the counter moves by a set step each time it is read.
class FakeTextures : public PreviewTextureSource {
public:
    bool HasTexture(int32_t nIndex) override { return setLoaded.count(nIndex) != 0 || setPresent.count(nIndex) != 0; }
    bool LoadTexture(int32_t nIndex) override {
        // Recorded before the outcome is known, so failed loads are counted too.
        vLoads.push_back(nIndex);
        // Fails for 5, 22, 39 and so on. Such an index is not added to the loaded set, so a
        // preload that tried it again would show as an extra entry in vLoads.
        if (nIndex % 17 == 5) {
            return false; // a picture that cannot be loaded
        }
        setLoaded.insert(nIndex);
        return true;
    }
    std::set<int32_t> setLoaded, setPresent;
    std::vector<int32_t> vLoads;
};

int64_t g_nFakeCounter = 0;
int64_t g_nFakeStep = 0;
int64_t FakeCounter() {
    // Steps before returning, so two successive reads are exactly one step apart. A step of 0 is a
    // clock that stands still.
    g_nFakeCounter += g_nFakeStep;
    return g_nFakeCounter;
}

struct BudgetCase {
    double fMsPerRead;
    int32_t nFirstCall; // textures loaded by the first call
    int32_t nCalls;     // calls until the list of 128 is done
};

class PreloadBudget : public testing::TestWithParam<BudgetCase> {
protected:
    // Runs after a failed assertion too, so the fake counter does not leak into later tests.
    void TearDown() override { SetPreviewCounterSource(nullptr); }
};

TEST_P(PreloadBudget, LoadsForSixMillisecondsAndAtLeastOneTexturePerCall) {
    const BudgetCase& c = GetParam();
    // Converts milliseconds per read into counter ticks.
    g_nFakeStep = int64_t(c.fMsPerRead * double(plat::kPerformanceFrequency) / 1000.0);
    SetPreviewCounterSource(&FakeCounter);
    FrameTree t;
    SkeletonFrame* pRoot = t.Add(nullptr, 0);
    for (int32_t i = 1; i < 200; ++i) {
        t.Add(pRoot, i);
    }
    int32_t an[kPreviewTextureListMax] = {};
    int32_t n = 0;
    CollectFrameTextures(pRoot, an, &n, kPreviewTextureListMax, 0);
    FakeTextures textures;
    PreviewSlot slot{};
    int32_t nCalls = 1;
    bool bDone = PreloadTextureList(slot, an, n, textures);
    EXPECT_EQ(int32_t(textures.vLoads.size()), c.nFirstCall);
    // The index is where the next call resumes. After an unfinished call it equals the number of
    // loads so far, as no texture is present beforehand.
    EXPECT_EQ(slot.m_nPreloadIndex, bDone ? n : c.nFirstCall);
    // The bound of 1000 calls ends the test if the preload makes no progress.
    while (!bDone && nCalls < 1000) {
        bDone = PreloadTextureList(slot, an, n, textures);
        ++nCalls;
    }
    EXPECT_TRUE(bDone);
    // At 1 ms per read a call loads five textures, so 128 take 25 full calls and one more for the
    // last three. At 2 ms the third check is already at 6 ms, which leaves two per call and 64
    // calls. At 50 ms the time is over at the first check, but one texture is loaded all the same.
    EXPECT_EQ(nCalls, c.nCalls);
    EXPECT_EQ(textures.vLoads.size(), size_t(n)) << "each listed texture is asked for once, failures included";
}

// The start is read once, then once before each load: with 1 ms per read the sixth read is at 6 ms.
INSTANTIATE_TEST_SUITE_P(Counters, PreloadBudget,
                         testing::Values(BudgetCase{1.0, 5, 26}, BudgetCase{2.0, 2, 64}, BudgetCase{50.0, 1, 128},
                                         BudgetCase{0.0, 128, 1}));

TEST(PreloadTextureList, TexturesAlreadyLoadedCostNothing) {
    g_nFakeStep = plat::kPerformanceFrequency; // a second per read
    SetPreviewCounterSource(&FakeCounter);
    const int32_t an[4] = {10, 11, 12, 13};
    FakeTextures textures;
    // Only 12 is missing. Its load uses up the budget at one second per read, yet the call still
    // gets past 13 and reports the list as done, so a present texture is skipped without a time
    // check.
    textures.setPresent = {10, 11, 13};
    PreviewSlot slot{};
    EXPECT_TRUE(PreloadTextureList(slot, an, 4, textures));
    EXPECT_EQ(textures.vLoads, std::vector<int32_t>{12});
    // There is no fixture here to do this, so the fake counter is removed by hand.
    SetPreviewCounterSource(nullptr);
}

} // namespace
} // namespace previewtest
