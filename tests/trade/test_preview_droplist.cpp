// The drop-list preview's prepare-and-swap between its two slots and the inspection preview's appearance
// compare, with keys and lookup answers built here; foreign bytes of all zeros and all ones included.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "preview_fixture.h"

namespace previewtest {
namespace {

using Key = std::array<uint8_t, kModelKeySize>;

// A valid key of a monster with the face, the size value and a distinguishing byte the preview does not read.
Key MakeKey(int32_t nFace, uint8_t byTag, int16_t sSize = 300) {
    // Zeroing first makes keys built with equal arguments equal over the whole kModelKeySize
    // bytes. The two-byte fields go in with memcpy because the size value starts at the odd offset
    // 47, where a cast pointer would be misaligned.
    Key k{};
    k[0] = byTag;
    k[20] = kModelKeyMark0;
    k[21] = kModelKeyMark1;
    const uint16_t w = uint16_t(nFace);
    std::memcpy(&k[22], &w, 2);
    std::memcpy(&k[47], &sSize, 2);
    return k;
}

// S is the slot on screen and N the one being prepared behind it. The tests move a preparation
// forward by calling Show again with the same key, so the order of Show, LoadNext and SetClock
// matters in each of them.
class DropListTest : public PreviewTest {
protected:
    PreviewSlot& S() { return Slot(PreviewSlotId::DropListSlot); }
    PreviewSlot& N() { return Slot(PreviewSlotId::DropListNextSlot); }
    bool Show(const Key& k) { return ShowDropListPreviewModel(k.data()); }
    // What the render pass does for the next slot: its textures finish loading.
    void LoadNext() { N().m_bTexturesPending = false; }
    // A and B share face and size and differ only in byte 0, so telling them apart rests on the
    // key bytes and not on the resulting model. C has face 40 so that a test can read from the
    // model which key was built.
    const Key m_A = MakeKey(kBodyFace, 'A');
    const Key m_B = MakeKey(kBodyFace, 'B');
    const Key m_C = MakeKey(40, 'C');
};

// Compares the whole key, tag byte included. Comparing with Key{} is how the tests ask whether a
// remembered key has been cleared.
bool SameKey(const uint8_t* p, const Key& k) {
    return std::memcmp(p, k.data(), kModelKeySize) == 0;
}

TEST_F(DropListTest, TheFirstKeyIsBuiltStraightIntoTheDropListSlot) {
    ASSERT_TRUE(Show(m_A)) << Log();
    EXPECT_TRUE(IsDropListPreviewActive());
    EXPECT_EQ(N().m_pModel, nullptr);
    EXPECT_TRUE(SameKey(g_aShownModelKey, m_A));
    EXPECT_EQ(S().m_pModel->m_Score.m_nSize, 300);
}

TEST_F(DropListTest, ANewMonsterIsShownOnlyAfterItHasLoadedAndFramedOrWaited2000Ms) {
    ASSERT_TRUE(Show(m_A));
    PreviewHuman* pA = S().m_pModel;
    // The panel values are set by hand since nothing is drawn here. They are distinct from each
    // other so that the copies checked in N below cannot be mixed up.
    S().m_dwLastDraw = 1001;
    S().m_nWantedWidth = 200;
    S().m_nWantedHeight = 150;
    S().m_fDrawX = 30.0f;
    S().m_fDrawWidth = 200.0f;
    SetClock(5000);
    ASSERT_TRUE(Show(m_B));
    PreviewHuman* pB = N().m_pModel;
    ASSERT_NE(pB, nullptr);
    EXPECT_EQ(S().m_pModel, pA) << "A stays visible";
    EXPECT_TRUE(SameKey(g_aPendingModelKey, m_B));
    EXPECT_EQ(N().m_dwLastDraw, 1001u) << "the next slot renders as if drawn in the drop list's panel";
    EXPECT_EQ(N().m_nWantedWidth, 200);
    EXPECT_EQ(N().m_nWantedHeight, 150);
    EXPECT_FLOAT_EQ(N().m_fDrawX, 30.0f);
    EXPECT_FLOAT_EQ(N().m_fDrawWidth, 200.0f);
    // while the textures load, however long
    SetClock(60000);
    // The clock is 55 seconds past the first request for B, far over the 2000 ms limit, but the
    // wait has not begun while textures are pending: its start stays 0.
    ASSERT_TRUE(Show(m_B));
    EXPECT_EQ(S().m_pModel, pA);
    EXPECT_EQ(N().m_dwSwapWaitStart, 0u);
    LoadNext();
    ASSERT_TRUE(Show(m_B));
    // The first call after loading starts the wait. At clock 60000 the stored start is 60001,
    // which keeps it apart from the 0 that stands for not waiting.
    EXPECT_EQ(N().m_dwSwapWaitStart, 60001u);
    EXPECT_EQ(N().m_pModel, pB) << "B is not rebuilt while it is prepared";
    // 62001 - 60001 is exactly 2000, which is not enough. At 62002 the difference is 2001 and the
    // swap happens, so the wait has to exceed the limit.
    SetClock(62001);
    ASSERT_TRUE(Show(m_B));
    EXPECT_EQ(S().m_pModel, pA) << "2000 ms after loading it still waits for the framing";
    SetClock(62002);
    ASSERT_TRUE(Show(m_B));
    // The prepared object itself changes slots: the pointer is the one N held, so the swap does
    // not build B a second time.
    EXPECT_EQ(S().m_pModel, pB);
    EXPECT_EQ(N().m_pModel, nullptr) << "the old monster is deleted";
    EXPECT_TRUE(SameKey(g_aShownModelKey, m_B));
    EXPECT_TRUE(SameKey(g_aPendingModelKey, Key{}));
    EXPECT_EQ(S().m_nYawStep, 0);
    EXPECT_EQ(S().m_nZoomStep, 0);
}

TEST_F(DropListTest, ThirtyFramingPassesSwapAtOnce) {
    ASSERT_TRUE(Show(m_A));
    ASSERT_TRUE(Show(m_B));
    PreviewHuman* pB = N().m_pModel;
    LoadNext();
    // The clock does not move in this test, so the time limit cannot cause the swap; the 30
    // finished passes do.
    N().m_nFitPasses = 30;
    ASSERT_TRUE(Show(m_B));
    EXPECT_EQ(S().m_pModel, pB);
}

TEST_F(DropListTest, GoingBackToTheShownMonsterDropsThePreparation) {
    ASSERT_TRUE(Show(m_A));
    PreviewHuman* pA = S().m_pModel;
    ASSERT_TRUE(Show(m_B));
    ASSERT_NE(N().m_pModel, nullptr);
    ASSERT_TRUE(Show(m_A));
    // The same pointer shows that A was kept rather than rebuilt. Only the preparation and its
    // pending key go.
    EXPECT_EQ(S().m_pModel, pA);
    EXPECT_EQ(N().m_pModel, nullptr);
    EXPECT_TRUE(SameKey(g_aPendingModelKey, Key{}));
    EXPECT_TRUE(SameKey(g_aShownModelKey, m_A));
}

TEST_F(DropListTest, AThirdMonsterReplacesTheSecondInThePreparation) {
    ASSERT_TRUE(Show(m_A));
    PreviewHuman* pA = S().m_pModel;
    ASSERT_TRUE(Show(m_B));
    ASSERT_TRUE(Show(m_C));
    EXPECT_EQ(S().m_pModel, pA);
    EXPECT_TRUE(SameKey(g_aPendingModelKey, m_C));
    LoadNext();
    // Loading and passes are marked after C was requested, so they count for C's preparation and
    // not for the one of B that it replaced.
    N().m_nFitPasses = 30;
    ASSERT_TRUE(Show(m_C));
    EXPECT_TRUE(SameKey(g_aShownModelKey, m_C)) << "B is never shown";
    EXPECT_EQ(S().m_pModel->m_sFaceCode, 40);
}

TEST_F(DropListTest, ARefusedKeyReleasesThePreviewAndIsRememberedUntilAnotherSucceeds) {
    ASSERT_TRUE(Show(m_A));
    // A good key with its second mark byte broken. The refusal also takes the visible A away
    // instead of leaving it on screen.
    Key bad = m_B;
    bad[21] = 0;
    EXPECT_FALSE(Show(bad));
    EXPECT_EQ(S().m_pModel, nullptr);
    EXPECT_TRUE(SameKey(g_aFailedModelKey, bad));
    EXPECT_TRUE(SameKey(g_aShownModelKey, Key{}));
    // Repeating the refused key must not leave another live character behind. Showing A afterwards
    // has to build again, because the shown key was cleared along with the model.
    const int32_t nLive = g_nLiveHumans;
    EXPECT_FALSE(Show(bad));
    EXPECT_EQ(g_nLiveHumans, nLive);
    ASSERT_TRUE(Show(m_A));
    EXPECT_TRUE(SameKey(g_aFailedModelKey, Key{}));
}

TEST_F(DropListTest, RefusalsOfTheSettingTheSceneAndAnOffSlot) {
    for (const char* szWhat : {"DropListModel=0", "slot off", "no own character", "not the field"}) {
        // Each pass starts from empty slots, saved settings and a field scene with an own
        // character, so that the single change made below is the only reason for the refusal.
        ClearSlots();
        GetSettings() = m_savedSettings;
        UseScene(kSceneKindField)->m_pMyHuman = m_pOwn;
        const std::string strWhat = szWhat;
        if (strWhat == "DropListModel=0") {
            // The field holds 1 when the setting is written as 0, so a nonzero value here turns
            // the preview off.
            GetSettings().m_nDropListModel = 1;
        } else if (strWhat == "slot off") {
            S().m_bTargetFailed = true;
        } else if (strWhat == "no own character") {
            m_pScene->m_pMyHuman = nullptr;
        } else {
            // The own character is present in this scene too, which leaves the scene kind as the
            // only difference.
            UseScene(kSceneKindSelectChar)->m_pMyHuman = m_pOwn;
        }
        EXPECT_FALSE(Show(m_A)) << szWhat;
        EXPECT_FALSE(IsDropListPreviewActive()) << szWhat;
        EXPECT_TRUE(SameKey(g_aFailedModelKey, m_A)) << szWhat;
        m_pScene->m_pMyHuman = nullptr;
    }
}

TEST_F(DropListTest, AnOffNextSlotReleasesBothAndRefusesTheKey) {
    ASSERT_TRUE(Show(m_A));
    // With A visible, B needs the next slot. As that one is off, both slots are emptied. The flag
    // stays set for C below, which succeeds because an empty drop-list slot needs no preparation.
    N().m_bTargetFailed = true;
    EXPECT_FALSE(Show(m_B));
    EXPECT_EQ(S().m_pModel, nullptr);
    EXPECT_EQ(N().m_pModel, nullptr);
    EXPECT_TRUE(SameKey(g_aFailedModelKey, m_B));
    ASSERT_TRUE(Show(m_C)) << "the next key is built straight into the empty drop-list slot";
}

TEST_F(DropListTest, KeysOfAllZerosOrAllOnesAreRefusedOrBuiltSafely) {
    Key zeros{};
    EXPECT_FALSE(Show(zeros));
    Key ones;
    ones.fill(0xFF);
    EXPECT_FALSE(Show(ones)) << "bytes 20 and 21 are not 76 and 1";
    ones[20] = kModelKeyMark0;
    ones[21] = kModelKeyMark1;
    // With valid marks the key gets past the first check with a face of 0xFFFF. Either outcome is
    // accepted, provided the return value agrees with whether a model is active.
    const bool bOnes = Show(ones);
    EXPECT_EQ(bOnes, IsDropListPreviewActive());
    Key marked{};
    marked[20] = kModelKeyMark0;
    marked[21] = kModelKeyMark1;
    const bool bMarked = Show(marked);
    EXPECT_EQ(bMarked, IsDropListPreviewActive());
}

// A lookup answer with the appearance flag, a body face, a mount in part 14 and a size value.
std::array<uint8_t, kCharacterLookupSize> MakeLookup(uint32_t dwFlags = kLookupHasAppearance) {
    std::array<uint8_t, kCharacterLookupSize> m{};
    const uint16_t wType = MSG_CharacterLookup;
    std::memcpy(&m[4], &wType, 2);
    std::memcpy(&m[kLookupFlagsOffset], &dwFlags, 4);
    const uint16_t wFace = kBodyFace;
    std::memcpy(&m[kLookupPartsOffset], &wFace, 2);
    const uint16_t wMount = 2365;
    // Parts are two bytes each, so part 14 starts 28 bytes into the table.
    std::memcpy(&m[kLookupPartsOffset + 2 * 14], &wMount, 2);
    const int16_t sSize = 500;
    std::memcpy(&m[kLookupSizeOffset], &sSize, 2);
    // Copies the nine characters without a terminator; the zeroed array supplies it.
    std::memcpy(&m[40], "Looked Up", 9);
    return m;
}

using InspectTest = PreviewTest;

TEST_F(InspectTest, AnAnswerWithAnAppearanceShowsItWithoutTheMount) {
    const auto m = MakeLookup();
    ASSERT_TRUE(ShowInspectionPreview(m.data())) << Log();
    const PreviewSlot& I = Slot(PreviewSlotId::InspectSlot);
    ASSERT_NE(I.m_pModel, nullptr);
    // The answer carries mount code 2365, so these values show that the mount was dropped and not
    // merely absent.
    EXPECT_EQ(I.m_pModel->m_bMounted, 0);
    EXPECT_EQ(I.m_pModel->m_sMountKind, -1);
    EXPECT_EQ(I.m_pModel->m_Score.m_nSize, 500);
    EXPECT_EQ(std::memcmp(g_aInspectedRecord, m.data(), kCharacterLookupSize), 0);
}

TEST_F(InspectTest, OnlyTheSixtySixAppearanceBytesDecideARebuild) {
    auto m = MakeLookup();
    ASSERT_TRUE(ShowInspectionPreview(m.data()));
    const int32_t nLive = g_nLiveHumans;
    // level, name and every byte outside 120..185
    for (size_t i : {size_t(0), size_t(36), size_t(40), size_t(119), size_t(186), size_t(199)}) {
        m[i] ^= 0x5A;
    }
    ASSERT_TRUE(ShowInspectionPreview(m.data()));
    EXPECT_EQ(g_nLiveHumans, nLive) << "not rebuilt";
    EXPECT_NE(std::memcmp(g_aInspectedRecord, m.data(), kCharacterLookupSize), 0) << "the kept copy is the built one";
    // One byte from each of the four appearance fields. The last is the high byte of the size: 500
    // is 0x01F4, and flipping its lowest bit gives 0x00F4, or 244.
    for (size_t i : {kLookupPartsOffset + 2, kLookupHighBitsOffset + 3, kLookupPicturesOffset + 19,
                     kLookupSizeOffset + 1}) {
        auto changed = m;
        changed[i] ^= 0x01;
        ASSERT_TRUE(ShowInspectionPreview(changed.data())) << i;
        EXPECT_EQ(std::memcmp(g_aInspectedRecord, changed.data(), kCharacterLookupSize), 0) << "rebuilt at " << i;
    }
}

TEST_F(InspectTest, AnAnswerWithoutAnAppearanceEmptiesTheSlot) {
    ASSERT_TRUE(ShowInspectionPreview(MakeLookup().data()));
    // the same appearance bytes, but the flag says they are not there
    for (auto m : {MakeLookup(0), MakeLookup(~kLookupHasAppearance)}) {
        ASSERT_TRUE(ShowInspectionPreview(MakeLookup().data()));
        EXPECT_FALSE(ShowInspectionPreview(m.data()));
        EXPECT_EQ(Slot(PreviewSlotId::InspectSlot).m_pModel, nullptr);
        EXPECT_EQ(g_aInspectedRecord[kLookupPartsOffset], 0);
    }
    auto noFace = MakeLookup();
    noFace[kLookupPartsOffset] = 0;
    EXPECT_FALSE(ShowInspectionPreview(noFace.data()));
    GetSettings().m_nShopPreview = 1; // "ShopPreview" set to 0
    EXPECT_FALSE(ShowInspectionPreview(MakeLookup().data()));
}

TEST_F(InspectTest, ReopeningOnTheSameCharacterRebuilds) {
    const auto m = MakeLookup();
    ASSERT_TRUE(ShowInspectionPreview(m.data()));
    // The reset clears the kept record as well as the slot, so an identical answer no longer
    // matches it and is built again.
    ResetInspectionPreview();
    EXPECT_EQ(Slot(PreviewSlotId::InspectSlot).m_pModel, nullptr);
    EXPECT_EQ(g_aInspectedRecord[kLookupFlagsOffset], 0);
    ASSERT_TRUE(ShowInspectionPreview(m.data()));
    EXPECT_NE(Slot(PreviewSlotId::InspectSlot).m_pModel, nullptr);
}

TEST_F(InspectTest, AppearanceBytesOfAllOnesBuildOrFailSafely) {
    auto m = MakeLookup();
    std::memset(&m[kLookupPartsOffset], 0xFF, kLookupAppearanceBytes);
    const bool bShown = ShowInspectionPreview(m.data());
    EXPECT_EQ(bShown, Slot(PreviewSlotId::InspectSlot).m_pModel != nullptr);
    // The record may hold the new bytes only if the build succeeded.
    EXPECT_EQ(bShown, g_aInspectedRecord[kLookupPartsOffset] == 0xFF);
}

} // namespace
} // namespace previewtest
