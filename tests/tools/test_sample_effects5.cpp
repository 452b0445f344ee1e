// The sample set's skinned copy models, their motion rows, the remaining effect textures and the silent
// sounds, each loaded through the game's own loaders and managers from the whole sample set.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "core/object_manager.h"
#include "core/sound_manager.h"
#include "models/models_fixture.h"
#include "models/skinned_model.h"
#include "platform/audio/audio_output.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_effects5.h"

namespace {

using namespace plat;

// Writes the whole sample set into the base fixture's folder, loads the texture lists and
// skeletons from it, and builds an ObjectManager whose construction fills g_aMotionTable. The
// tests then compare those globals with what the sample writers should have produced, or build a
// SkinnedModel on top of them. The order in SetUp matters: files come before loaders, and the
// motion table is cleared before the manager is built. Tests that rewrite AniSound4.txt have to
// drop the manager and build another to see the new rows.
class SampleEffects5 : public qeltest::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path()));
        MakeModels();
        ASSERT_TRUE(g_pTextureManager->LoadModelTextureList());
        ASSERT_TRUE(g_pTextureManager->LoadEffectTextureList());
        ASSERT_EQ(m_pManager->LoadBoneAnimations(), 1) << Log();
        // Rows left by an earlier test would otherwise pass for loaded ones; after this, a
        // non-zero row comes from the manager built next.
        std::memset(g_aMotionTable, 0, sizeof(g_aMotionTable));
        m_pObjects = std::make_unique<ObjectManager>();
    }
    void TearDown() override {
        // The manager goes first, while what ModelTest set up still exists. Left to the
        // unique_ptr, it would be destroyed with the fixture object, after ModelTest::TearDown has
        // run.
        m_pObjects.reset();
        std::memset(g_aMotionTable, 0, sizeof(g_aMotionTable));
        ModelTest::TearDown();
    }
    // Counts the frames whose mesh has buffers. Empty frame slots are passed over, and a mesh
    // object without buffers does not count, so a part that was not really built shows up as a
    // lower total.
    static int CountMeshes(const SkinnedModel& m) {
        int n = 0;
        for (const SkeletonFrame* p : m.m_apFrames) {
            n += (p != nullptr && p->m_pMesh != nullptr && p->m_pMesh->m_pBuffers != nullptr) ? 1 : 0;
        }
        return n;
    }
    // Held by pointer so that a test can drop it and build a second one, which reads the motion
    // rows again.
    std::unique_ptr<ObjectManager> m_pObjects;
};

// ---- Each model by kind ----

struct ModelCase {
    int nKind;
    int nParts;
    uint32_t uBones; // bone records
    // One more than uBones in each row below, for example 4 records and 5 bones per frame for kind
    // 20.
    uint32_t uBonesPerFrame;
};
class CopyModels : public SampleEffects5, public testing::WithParamInterface<ModelCase> {};

// Checks the loaded skeleton definition first, then a model built from it, then the motion rows
// that point into it. The ASSERT lines guard values that later steps use as an index or a pointer.
TEST_P(CopyModels, BuildWithEveryPartAndTheMotionsTheirRowsName) {
    const ModelCase& c = GetParam();
    const SkeletonDef& rDef = g_aSkeletonDefs[c.nKind];
    ASSERT_EQ(rDef.m_nBoneCount, c.uBones) << Log();
    EXPECT_EQ(rDef.m_nPartCount, c.nParts);
    EXPECT_EQ(rDef.m_nBonesPerFrame, c.uBonesPerFrame);
    ASSERT_EQ(rDef.m_nMotionCount, uint32_t(sampledata::kSampleCopyMotionCount));
    // Motion m is file 0101 + m: its own length tells it from the others.
    for (int m = 0; m < sampledata::kSampleCopyMotionCount; ++m) {
        EXPECT_EQ(rDef.m_aFrameCounts[m], uint32_t(4 + m)) << "motion " << m;
    }
    // The six motions have 4 to 9 frames, 39 together, at 64 bytes per bone and frame. Kind 20
    // with 5 bones per frame therefore gives 39 * 5 * 64 = 12480 bytes.
    EXPECT_EQ(g_aAnimationBytes[c.nKind], (4u + 5u + 6u + 7u + 8u + 9u) * c.uBonesPerFrame * 64u);

    // No part array is passed here, unlike in CopyPartCodes, so the model has to reach its full
    // part count without any codes from a creator.
    SkinnedModel model(nullptr, nullptr, c.nKind, 0, nullptr, 0, 0, 0);
    ASSERT_EQ(model.Build(), S_OK) << Log();
    EXPECT_EQ(CountMeshes(model), c.nParts) << Log();
    ASSERT_NE(model.m_apFrames[1], nullptr);
    for (const SkeletonFrame* p : model.m_apFrames) {
        if (p != nullptr && p->m_pMesh != nullptr) {
            // A lower index would mean that the part wears a picture listed ahead of the copies'
            // own.
            EXPECT_GE(p->m_pMesh->m_nTextureIndex, sampledata::kSampleCopyFirstPicture) << "part picture listed";
            // Either answer is enough: the texture is already held, or the manager can return it
            // when asked.
            EXPECT_TRUE(g_pTextureManager->HasModelTexture(p->m_pMesh->m_nTextureIndex) ||
                        g_pTextureManager->GetModelTexture(p->m_pMesh->m_nTextureIndex, 1000) != nullptr)
                << p->m_pMesh->m_nTextureIndex << Log();
        }
    }

    // Actions 0, 2, 3, 4, 14 and 24 name motions 0..5; every one exists and can be set.
    const int kActions[] = {0, 2, 3, 4, 14, 24};
    // The position in kActions is also the motion expected there: action 14 stands at position 4
    // and must name motion 4, action 24 at position 5 motion 5.
    for (int i = 0; i < 6; ++i) {
        const MotionEntry& r = g_aMotionTable[c.nKind][kActions[i]];
        EXPECT_EQ(r.m_nAnimation, i) << "action " << kActions[i];
        EXPECT_EQ(r.m_nTiming, 30);
        // Stops the test before the value is used as an index below. The cast turns a negative
        // animation into a huge number, so that fails here too.
        ASSERT_LT(uint32_t(r.m_nAnimation), rDef.m_nMotionCount);
        EXPECT_GT(rDef.m_aFrameCounts[r.m_nAnimation], 0u);
    }
    EXPECT_EQ(model.SetMotion(g_aMotionTable[c.nKind][24].m_nAnimation), 1);
    EXPECT_EQ(model.m_nMotion, 5);
    // The motions lie one after another in a single run of frames, so motion 5 starts after the 4
    // + 5 + 6 + 7 + 8 = 30 frames of motions 0 to 4.
    EXPECT_EQ(model.m_nMotionFirstFrame, 4 + 5 + 6 + 7 + 8);
    EXPECT_EQ(g_aMotionTable[c.nKind][1].m_nAnimation, 0) << "other actions fall back on motion 0";
    model.UpdateAnimation();
    EXPECT_EQ(model.m_bPoseReady, 1);
}

// The kind alone makes the test name, such as Kind20, so a kind may appear just once in this list;
// GoogleTest requires unique names.
INSTANTIATE_TEST_SUITE_P(Kinds, CopyModels,
                         testing::Values(ModelCase{20, 4, 4, 5}, ModelCase{24, 2, 3, 4}, ModelCase{32, 2, 4, 5},
                                         ModelCase{62, 1, 2, 3}, ModelCase{69, 2, 3, 4}, ModelCase{70, 2, 2, 3},
                                         ModelCase{86, 4, 7, 8}),
                         [](const auto& r) { return "Kind" + std::to_string(r.param.nKind); });

// ---- The part codes the creators set ----

struct PartCodeCase {
    // Also used as the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* szName;
    int nKind;
    // Mesh codes for parts 0 to 3, in order.
    uint16_t awMesh[4];
    // Picture code for part 0 alone; the other parts keep 0.
    uint16_t wPicture0;
    const char* szPart1Picture; // the picture part 1 wears
};
class CopyPartCodes : public SampleEffects5, public testing::WithParamInterface<PartCodeCase> {};

// Builds a model from explicit part codes and looks at the mesh in frame 1, whose texture must be
// the one listed under the expected file name.
TEST_P(CopyPartCodes, FindTheirMeshesAndPictures) {
    const PartCodeCase& c = GetParam();
    // Zero-initialised, so parts 4 to 7 and the codes not set below stay 0.
    ModelPart aParts[8] = {};
    for (int p = 0; p < 4; ++p) {
        aParts[p].m_wMesh = c.awMesh[p];
    }
    aParts[0].m_wPicture = c.wPicture0;
    SkinnedModel model(aParts, nullptr, c.nKind, 0, nullptr, 0, 0, 0);
    ASSERT_EQ(model.Build(), S_OK) << Log();
    EXPECT_EQ(CountMeshes(model), g_aSkeletonDefs[c.nKind].m_nPartCount) << Log();
    const SkeletonFrame* pBody = model.m_apFrames[1];
    ASSERT_NE(pBody, nullptr);
    ASSERT_NE(pBody->m_pMesh, nullptr);
    EXPECT_EQ(pBody->m_pMesh->m_nTextureIndex, g_pTextureManager->FindModelTexture(c.szPart1Picture));
    // The comparison above would also hold if both sides were the same negative index, so the
    // index itself has to be valid.
    EXPECT_GE(pBody->m_pMesh->m_nTextureIndex, 0);
    // Catches a file the loaders complained about even when the part count came out right.
    EXPECT_EQ(CountInLog("Cannot"), 0u) << Log();
}

// The last two digits of the expected picture are part 0's mesh code plus its picture code plus
// one: FireCopy gives 4 + 0 + 1 = 05, ButterflyVariant6 gives 0 + 6 + 1 = 07. The two digits after
// "qx" are the kind.
INSTANTIATE_TEST_SUITE_P(Creators, CopyPartCodes,
                         testing::Values(PartCodeCase{"FireCopy", 20, {4, 1, 4, 1}, 0, "mesh\\qx200105.qet"},
                                         PartCodeCase{"CirclingCopy", 20, {2, 0, 2, 0}, 0, "mesh\\qx200103.qet"},
                                         PartCodeCase{"FishOfMesh2", 70, {2, 0, 0, 0}, 0, "mesh\\qx700103.qet"},
                                         PartCodeCase{"ButterflyVariant6", 69, {0, 0, 0, 0}, 6, "mesh\\qx690107.qet"},
                                         PartCodeCase{"MothVariant5", 24, {0, 0, 0, 0}, 5, "mesh\\qx240106.qet"}),
                         [](const auto& r) { return std::string(r.param.szName); });

// ---- Merging with what the other writers made ----

TEST_F(SampleEffects5, TheApplicationsMotionRowsStay) {
    // The application writer's blocks for kinds 0 and 2 come first and are still read.
    EXPECT_EQ(g_aMotionTable[2][10].m_nAnimation, 10);
    EXPECT_EQ(g_aMotionTable[2][7].m_nSound, 2);
    EXPECT_EQ(g_aMotionTable[0][5].m_nSound, 1);
    EXPECT_EQ(g_aPlayerMotionVariants[0][4][1].m_nAnimation, 5);
    // No log line may name the motion file, so the merged blocks were read without complaint.
    EXPECT_EQ(CountInLog("AniSound4.txt"), 0u) << Log();
    // And the earlier skeletons load beside the new ones.
    EXPECT_EQ(g_aSkeletonDefs[0].m_nMotionCount, 3u);
    EXPECT_GT(g_aSkeletonDefs[60].m_nBoneCount, 0u);
}

TEST_F(SampleEffects5, TheWholeSetHasOneMeshFolder) {
    // A second "mesh" beside "Mesh" would take every "mesh\..." lookup on a case-sensitive disk.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(m_folder.Path()) / "mesh"));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(m_folder.Path()) / "Mesh" / "qelarrow.qes"));
    EXPECT_EQ(g_aSkeletonDefs[0].m_nBoneCount, 34u) << Log();
    EXPECT_EQ(CountInLog("Cannot read"), 0u) << Log();
    // The name is looked up with a lower-case folder although the file is stored under "Mesh".
    EXPECT_GE(g_pTextureManager->FindModelTexture("mesh\\qelarrow.qes"), 0);
}

// SetUp has already run the writers once, so this is a second pass over finished files. Comparing
// the whole texts shows a repeated block or list line as well as a changed one.
TEST_F(SampleEffects5, WritingTwiceChangesNothing) {
    const std::string strAni = qeltest::ScopedGameFolder::Read("AniSound4.txt");
    const std::string strBones = qeltest::ScopedGameFolder::Read("Mesh/BoneAni4.txt");
    const std::string strSounds = qeltest::ScopedGameFolder::Read("sound/soundlist.txt");
    ASSERT_TRUE(sampledata::WriteEffects5Files(m_folder.Path()));
    EXPECT_EQ(qeltest::ScopedGameFolder::Read("AniSound4.txt"), strAni);
    EXPECT_EQ(qeltest::ScopedGameFolder::Read("Mesh/BoneAni4.txt"), strBones);
    EXPECT_EQ(qeltest::ScopedGameFolder::Read("sound/soundlist.txt"), strSounds);
}

TEST_F(SampleEffects5, ABlockAnotherWriterMadeIsKept) {
    // A kind-24 block of its own before ours: every action plays motion 1.
    std::string strOwn = "moth 24\n";
    // One row per action, all alike: animation 1 first and sound 3 last, which are the values read
    // back below for action 24.
    for (int nRow = 0; nRow < 56; ++nRow) {
        strOwn += "r " + std::to_string(1) + " 40 3\n";
    }
    // Takes the place of the file SetUp wrote, so the rows for kinds 20 and 86 checked below can
    // only come from the writer call that follows.
    ASSERT_TRUE(sampledata::WriteFileText(std::filesystem::path(m_folder.Path()) / "AniSound4.txt", strOwn));
    ASSERT_TRUE(sampledata::WriteEffects5Files(m_folder.Path()));
    // The rows are read when a manager is built, so the old manager and its table go before the
    // new file can be seen.
    m_pObjects.reset();
    std::memset(g_aMotionTable, 0, sizeof(g_aMotionTable));
    m_pObjects = std::make_unique<ObjectManager>();
    EXPECT_EQ(g_aMotionTable[24][24].m_nAnimation, 1);
    EXPECT_EQ(g_aMotionTable[24][24].m_nSound, 3);
    EXPECT_EQ(g_aMotionTable[20][24].m_nAnimation, 5) << "the kinds it lacked are added";
    EXPECT_EQ(g_aMotionTable[86][14].m_nAnimation, 4);
}

// ---- Effect textures and sounds ----

TEST_F(SampleEffects5, EveryEffectTextureTheEffectsDrawLoads) {
    for (int n : {1, 2, 6, 9, 10, 20, 42, 43, 51, 52, 53, 54, 55, 57, 90, 99, 122, 152}) {
        EXPECT_NE(g_pTextureManager->GetEffectTexture(n, 1000), nullptr) << n << Log();
    }
}

struct TexelCase {
    int nTexture;
    uint32_t x, y;
    uint32_t dwArgb;
    // Bits that take part in the comparison. 0xE0FFFFFF leaves the low five alpha bits free,
    // 0x00FFFFFF ignores alpha altogether and ~0u asks for an exact match.
    uint32_t dwMask;
};
class LoadedEffectTexels : public SampleEffects5, public testing::WithParamInterface<TexelCase> {};

// Locks the top level for reading and compares a single texel under the case's mask.
TEST_P(LoadedEffectTexels, ShowTheirOwnPictures) {
    const TexelCase& c = GetParam();
    IDirect3DTexture9* pTexture = g_pTextureManager->GetEffectTexture(c.nTexture, 1000);
    ASSERT_NE(pTexture, nullptr) << Log();
    D3DSURFACE_DESC desc{};
    ASSERT_EQ(pTexture->GetLevelDesc(0, &desc), D3D_OK);
    // The offset below counts 4 bytes per texel, which holds for this format.
    ASSERT_EQ(desc.Format, D3DFMT_A8R8G8B8);
    ASSERT_EQ(desc.Width, 16u);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(pTexture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    uint32_t dw = 0;
    // Rows are stepped by Pitch, since a locked row may be longer than 16 * 4 bytes. Texel (2, 8)
    // lies at 8 * Pitch + 8.
    std::memcpy(&dw, static_cast<const uint8_t*>(locked.pBits) + c.y * uint32_t(locked.Pitch) + c.x * 4, 4);
    pTexture->UnlockRect(0);
    EXPECT_EQ(dw & c.dwMask, c.dwArgb & c.dwMask) << std::hex << dw;
}

// The flame's yellow core, the smoke's dark red, the
// violet ring and its empty centre, the charge's green band, the glow's warm centre, the cyan stripes.
INSTANTIATE_TEST_SUITE_P(Pictures, LoadedEffectTexels,
                         testing::Values(TexelCase{43, 8, 8, 0xE0FFE040u, 0xE0FFFFFFu},
                                         TexelCase{42, 8, 8, 0x00802010u, 0x00FFFFFFu},
                                         TexelCase{53, 2, 8, 0xFFB060FFu, ~0u}, TexelCase{53, 8, 8, 0u, ~0u},
                                         TexelCase{57, 0, 0, 0xFF40FF80u, ~0u},
                                         TexelCase{90, 8, 8, 0xE0FFF0C0u, 0xE0FFFFFFu},
                                         TexelCase{152, 0, 5, 0xFF40E0FFu, ~0u}),
                         [](const auto& r) {
                             // The coordinates belong in the name because texture 53 is sampled
                             // twice, giving Texture53At2x8 and Texture53At8x8.
                             return "Texture" + std::to_string(r.param.nTexture) + "At" + std::to_string(r.param.x) +
                                    "x" + std::to_string(r.param.y);
                         });

TEST_F(SampleEffects5, TheSoundsTheseEffectsPlayAreFound) {
    // The driver is chosen before the manager is initialised, so the test needs no real sound
    // device.
    SelectAudioDriver(AudioDriverKind::Dummy);
    SetAudioDeviceAvailable(true);
    SoundManager sounds;
    ASSERT_EQ(sounds.Initialize(nullptr, DSSCL_PRIORITY, 2, 22050, 16), DS_OK);
    // 2, 7 and 8 the dust and drops, 5 the butterflies, 9 the bikes, 57 the rising panel, 77 the fire,
    // 307 the cannon.
    for (int n : {2, 5, 7, 8, 9, 57, 77, 307}) {
        EXPECT_NE(sounds.GetSound(n), nullptr) << n << Log();
    }
    // Ties the number to its own file; a non-null sound alone would not show which one was loaded.
    EXPECT_STREQ(sounds.GetEntry(9).m_szName, "sound\\fx5_9.wav");
    EXPECT_EQ(CountInLog("Load Sound Error"), 0u) << Log();
}

} // namespace
