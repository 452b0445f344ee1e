// The shop try-on: the mercenary code, size and outfit tables, the copy-of-self build of the shop slot, the
// mercenary builds, and the skill-effect manifest, pictures and cell timing.
#include <gtest/gtest.h>

#include "core/core_services.h"
#include "platform/gfx/image_codec.h"
#include "preview_fixture.h"
#include "rules/character_record.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_previews.h"
#include "progression/skill_fx_choice.h"
#include "trade/preview_tryon.h"

namespace previewtest {
namespace {

// One row for a card item: the item, whether the alternative models are on, and what must come
// back. nModel and nSize are compared when nIndex is not negative, so the zeros in the -1 rows are
// not checked.
struct CardCase {
    int32_t nItem;
    bool bAlt;
    int32_t nIndex; // card index, -1 none
    int32_t nModel;
    int32_t nSize;
};

class MercenaryCards : public testing::TestWithParam<CardCase> {};

// The model code is asked for with the row's expected index and not with the returned one, so a
// wrong index and a wrong model code fail separately. The size is then looked up from the returned
// code.
TEST_P(MercenaryCards, GiveTheirModelAndSize) {
    const CardCase& c = GetParam();
    EXPECT_EQ(GetMercenaryCardIndexFor(c.nItem, c.bAlt), c.nIndex);
    EXPECT_EQ(IsMercenaryPreviewItemFor(c.nItem, c.bAlt), c.nIndex >= 0);
    if (c.nIndex >= 0) {
        const int32_t nCode = GetMercenaryModelCodeFor(c.nIndex, c.bAlt);
        EXPECT_EQ(nCode, c.nModel);
        EXPECT_EQ(GetPreviewModelSize(nCode), c.nSize);
    }
}

// The index is the item less 7700, and the model is a base plus that index: 7703 gives 3, then
// 7820 + 3 = 7823, or 7950 + 3 = 7953 with the alternative models on. Card 7708 has index 8 in the
// normal set but none in the alternative one, which leaves out 6 to 9. Items 7699 and 7710 lie
// just outside the cards.
INSTANTIATE_TEST_SUITE_P(Cards, MercenaryCards,
                         testing::Values(CardCase{7703, true, 3, 7953, 0}, CardCase{7703, false, 3, 7823, 0},
                                         CardCase{7708, true, -1, 0, 0}, CardCase{7708, false, 8, 7828, 0},
                                         CardCase{7705, true, 5, 7955, 0}, CardCase{7709, false, 9, 7829, 0},
                                         CardCase{7710, false, -1, 0, 0}, CardCase{7699, true, -1, 0, 0}));

// An alternative code packs six models for each line of ten, so 45 gives 4 x 6 + 5 + 7950 = 7979,
// while 49 ends in 9 and gives 0. For dolls the flag picks the range: 0 to 49 without it, where 49
// gives 7820 + 49 = 7869, and from 40 with it, where 40 gives 7870. Outside these the code is 0
// and the doll counts as not available.
TEST(MercenaryModels, AlternativeAndDollCodesFollowTheirRules) {
    EXPECT_EQ(GetAltMercenaryModelCode(15), 7961); // 1 x 6 + 5 + 7950
    EXPECT_EQ(GetAltMercenaryModelCode(16), 0);    // lines 6..9 have no model
    EXPECT_EQ(GetAltMercenaryModelCode(49), 0);
    EXPECT_EQ(GetAltMercenaryModelCode(45), 7979);
    EXPECT_EQ(GetAltMercenaryModelCode(50), 0);
    EXPECT_EQ(GetDollModelCode(49, false), 7869);
    EXPECT_EQ(GetDollModelCode(40, true), 7870);
    EXPECT_EQ(GetDollModelCode(39, true), 0);
    EXPECT_EQ(GetDollModelCode(-1, false), 0);
    EXPECT_TRUE(IsDollModelAvailable(0, false));
    EXPECT_TRUE(IsDollModelAvailable(49, true));
    EXPECT_FALSE(IsDollModelAvailable(39, true));
    EXPECT_FALSE(IsDollModelAvailable(50, false));
}

TEST(MercenaryModels, SizesComeFromTheTwoTables) {
    struct Case {
        int32_t nCode;
        int32_t nSize;
    };
    // Codes 7819, 7880, 7949 and 7980 lie just outside the two ranges and give 0. Codes inside a
    // range can give 0 as well, as 7820 does, so a size of 0 does not tell a caller that the code
    // is unknown.
    for (const Case& c : {Case{7820, 0}, Case{7830, 442}, Case{7838, 2031}, Case{7865, 6753}, Case{7879, 145},
                          Case{7880, 0}, Case{7819, 0}, Case{7958, 278}, Case{7961, 5}, Case{7979, 190},
                          Case{7980, 0}, Case{7949, 0}}) {
        EXPECT_EQ(GetPreviewModelSize(c.nCode), c.nSize) << c.nCode;
    }
}

TEST(MercenaryOutfits, ItemsChooseTheirOutfitRow) {
    struct Case {
        int32_t nItem;
        int32_t nOutfit;
    };
    // Two item ranges lead to the same six rows. Items 436 to 441 give the item less 436, so 441
    // is row 5. Item 7750 is row 0 on its own, and 7763 to 7767 give rows 1 to 5.
    for (const Case& c : {Case{436, 0}, Case{441, 5}, Case{442, -1}, Case{435, -1}, Case{7750, 0}, Case{7763, 1},
                          Case{7767, 5}, Case{7768, -1}}) {
        EXPECT_EQ(GetMercenaryOutfitIndex(c.nItem), c.nOutfit) << c.nItem;
        // An item counts as a mercenary preview exactly when it has an outfit row here, so the two
        // functions have to change together.
        EXPECT_EQ(IsMercenaryPreviewItemFor(c.nItem, false), c.nOutfit >= 0) << c.nItem;
    }
    EXPECT_EQ(GetMercenaryOutfit(0).m_sPart7, 7898);
    EXPECT_EQ(GetMercenaryOutfit(1).m_sPart7, 0);
    EXPECT_EQ(GetMercenaryOutfit(1).m_sPart12, 4085);
    EXPECT_EQ(GetMercenaryOutfit(5).m_sPart15, 7897);
}

// Fixture for the try-on tests: it gives the own character a body face and registers one wing and
// one costume item, so that ShowShopPreviewItem has a record to copy and items to put on the copy.
class TryOnTest : public PreviewTest {
protected:
    void SetUp() override {
        PreviewTest::SetUp();
        MakeFaceItem(60, 1);
        MakeFaceItem(sampledata::kSampleMercenaryModel, 1);
        // The mask has one bit for each equipment slot: bit 19 is the wing slot and bit 12 the
        // costume slot. An item needs the right bit as well as a code in the right range to be
        // previewable.
        g_aItemDefs[kWing].m_nSlotMask = 1 << 19;
        g_aItemDefs[kCostume].m_nSlotMask = 1 << 12;
        CharacterRecord& r = GetOwnCharacterRecord();
        // The record is reached by reference and outlives a single test, so it is cleared before
        // the face is set. Equipment left by an earlier test would otherwise be copied into the
        // preview.
        r = CharacterRecord{};
        r.m_aEquipment[0].m_nItemCode = int16_t(kBodyFace);
        r.m_nHp = 50;
    }
    // Writes the skill-effect manifest and, when asked, the sheet of look 0.
    void WriteSkillFxFiles(const std::string& strManifest, bool bSheet) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test would
        // run on without its files.
        ASSERT_TRUE(sampledata::WriteFileText(std::filesystem::path(m_folder.Path()) / "UI/SkillFxPrev/manifest.txt", strManifest));
        if (bSheet) {
            ASSERT_TRUE(sampledata::WriteFileBytes(std::filesystem::path(m_folder.Path()) / "UI/SkillFxPrev/skill_00.jpg",
                                                   plat::EncodeJpeg(sampledata::BuildSkillFxSheet(), 80)));
        }
    }
    static constexpr int32_t kWing = 7010;
    static constexpr int32_t kCostume = 4160;
};

TEST_F(TryOnTest, ItemKindsThatCanBeTriedOn) {
    g_aItemDefs[7600].m_nSlotMask = 1 << 19; // wing slot, outside the wing range
    g_aItemDefs[4250].m_nSlotMask = 1 << 12; // costume slot, between the two costume ranges
    // Item 7011 is the neighbour of kWing but carries bit 13 and not bit 19, so its code alone
    // does not make it a wing.
    g_aItemDefs[7011].m_nSlotMask = 1 << 13;
    for (int32_t nItem : {kWing, kCostume, 7703, 7763, 436}) {
        EXPECT_TRUE(IsPreviewableItem(nItem)) << nItem;
    }
    for (int32_t nItem : {7600, 4250, 7011, 0, -3, 10000, 7201}) {
        EXPECT_FALSE(IsPreviewableItem(nItem)) << nItem;
    }
    // The field runs opposite to the setting's text: 1 here turns the preview off, even for kWing,
    // which was accepted above.
    GetSettings().m_nShopPreview = 1; // "ShopPreview" set to 0
    EXPECT_FALSE(IsPreviewableItem(kWing));
}

TEST_F(TryOnTest, AskingTwiceForTheSameItemBuildsOnce) {
    ASSERT_TRUE(ShowShopPreviewItem(kCostume)) << Log();
    // A reference to the slot itself, so the checks after the second call read its current state
    // and not a copy.
    PreviewSlot& s = Slot(PreviewSlotId::ShopSlot);
    PreviewHuman* pFirst = s.m_pModel;
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->m_sCostumeItem, kCostume);
    // -1 means that no skill-effect look is shown. Look 0 is a valid look, so zero could not stand
    // for none.
    EXPECT_EQ(s.m_nLook, -1);
    EXPECT_TRUE(ShowShopPreviewItem(kCostume));
    EXPECT_EQ(s.m_pModel, pFirst);
    // Despite its name this returns the code of the item shown, not a yes or no.
    EXPECT_EQ(IsTryOnPreviewShown(), kCostume);
    EXPECT_TRUE(IsTryOnPreviewModel());
}

TEST_F(TryOnTest, AWingWithoutAWingModelIsRefusedAndNotRebuilt) {
    // kWing has no wing part in the sample models.
    EXPECT_FALSE(ShowShopPreviewItem(kWing));
    PreviewSlot& s = Slot(PreviewSlotId::ShopSlot);
    EXPECT_EQ(s.m_pModel, nullptr);
    // The slot remembers the refused item, so the next request for it is turned down without
    // another build. The number of live humans therefore stays the same over the second call.
    EXPECT_EQ(s.m_nFailedItem, kWing);
    const int32_t nLiveBefore = g_nLiveHumans;
    EXPECT_FALSE(ShowShopPreviewItem(kWing));
    EXPECT_EQ(g_nLiveHumans, nLiveBefore);
    // A reset forgets the refused item, after which it may be tried again.
    ResetShopPreviewSlots();
    EXPECT_EQ(s.m_nFailedItem, 0);
}

// Equipment slot 14 holds the mount. The preview is built from a copy of the own record and the
// mount is left out of that copy, so the character keeps riding in the field while the shop shows
// it on foot.
TEST_F(TryOnTest, TheWornMountNeverShowsInTheShop) {
    GetOwnCharacterRecord().m_aEquipment[14].m_nItemCode = 2365;
    ASSERT_TRUE(ShowShopPreviewItem(kCostume));
    EXPECT_EQ(Slot(PreviewSlotId::ShopSlot).m_pModel->m_bMounted, 0);
    EXPECT_EQ(GetOwnCharacterRecord().m_aEquipment[14].m_nItemCode, 2365) << "the own record is not changed";
}

// The face is chosen in order: the item's second effect code, then the selected list character's
// face, then the worn face itself. Code 24 in the third row is passed over for the list face, and
// in the last row neither 0 nor 22 is taken, so 23 stays.
TEST_F(TryOnTest, ABaseFaceIsShownWithTheFaceItemsOwnFaceOrTheListCharacters) {
    struct Case {
        uint8_t byEffectCode; // the face item's second effect code
        int16_t sListFace;    // the selected list character's face
        int32_t nShown;
    };
    m_pManager->m_bySelectedCharacter = 1;
    for (const Case& c : {Case{kBodyFace, 40, kBodyFace}, Case{0, 40, 40}, Case{24, kSmallBodyFace, kSmallBodyFace},
                          Case{0, 22, 23}}) {
        // Without this reset the second row would be answered from the first row's model, because
        // a repeated request for the same item does not rebuild.
        ResetShopPreviewSlots();
        CharacterRecord& r = GetOwnCharacterRecord();
        r.m_aEquipment[0].m_nItemCode = 23;
        r.m_aEquipment[0].m_aEffects[1].m_byCode = c.byEffectCode;
        // Character 1 is selected, so its entry starts at byte 272 of the list and its face lies
        // 160 bytes further on, at 432. The list is raw bytes, hence the two-byte copy.
        std::memcpy(m_pManager->m_abyCharacterList + 272 + 160, &c.sListFace, 2);
        MakeFaceItem(23, 1);
        ASSERT_TRUE(ShowShopPreviewItem(kCostume));
        EXPECT_EQ(Slot(PreviewSlotId::ShopSlot).m_pModel->m_sFaceCode, c.nShown) << int(c.byEffectCode);
    }
}

TEST_F(TryOnTest, OutsideTheFieldOrWithoutAnOwnCharacterNothingIsShown) {
    m_pScene->m_pMyHuman = nullptr;
    EXPECT_FALSE(ShowShopPreviewItem(kCostume));
    EXPECT_FALSE(ShowShopPreviewItem(7763));
    // The own character is put back so that the next refusal comes from the scene kind alone.
    m_pScene->m_pMyHuman = m_pOwn;
    UseScene(kSceneKindSelectChar)->m_pMyHuman = m_pOwn;
    EXPECT_FALSE(ShowShopPreviewItem(kCostume));
    m_pScene->m_pMyHuman = nullptr;
}

// Both slots are switched off because the two items go to different ones: the costume to the shop
// slot, outfit 7763 to the mercenary slot.
TEST_F(TryOnTest, AnOffSlotShowsNoModel) {
    Slot(PreviewSlotId::ShopSlot).m_bTargetFailed = true;
    Slot(PreviewSlotId::MercenarySlot).m_bTargetFailed = true;
    EXPECT_FALSE(ShowShopPreviewItem(kCostume));
    EXPECT_FALSE(ShowShopPreviewItem(7763));
}

TEST_F(TryOnTest, MercenaryOutfit7763IsOutfitOneInTheMercenarySlot) {
    ASSERT_TRUE(ShowShopPreviewItem(kCostume));
    ASSERT_TRUE(ShowShopPreviewItem(7763)) << Log();
    EXPECT_EQ(Slot(PreviewSlotId::ShopSlot).m_pModel, nullptr) << "a mercenary empties the shop slot";
    const PreviewSlot& m = Slot(PreviewSlotId::MercenarySlot);
    ASSERT_NE(m.m_pModel, nullptr);
    EXPECT_EQ(m.m_nItem, 7763);
    // An outfit is shown at size 100, while a card takes its size from the model tables.
    EXPECT_EQ(m.m_pModel->m_Score.m_nSize, 100);
    EXPECT_TRUE(m.m_bTexturesPending);
    // part 6 of outfit 1 is 7887 = 0x1ECF: pair 6 holds 1
    EXPECT_EQ((m.m_pModel->m_acItemCodeHigh[1] >> 4) & 3, 1);
    EXPECT_EQ(IsTryOnPreviewShown(), 7763);
    EXPECT_TRUE(IsTryOnPreviewModel());
    PreviewHuman* pFirst = m.m_pModel;
    EXPECT_TRUE(ShowShopPreviewItem(7763));
    EXPECT_EQ(m.m_pModel, pFirst);
    ASSERT_TRUE(ShowShopPreviewItem(kCostume));
    EXPECT_EQ(m.m_pModel, nullptr) << "any other item empties the mercenary slot";
}

TEST_F(TryOnTest, Card7703ShowsModel7823WhileTheAlternativeModelsAreOff) {
    ASSERT_TRUE(ShowShopPreviewItem(sampledata::kSampleMercenaryCard)) << Log();
    const PreviewHuman* p = Slot(PreviewSlotId::MercenarySlot).m_pModel;
    ASSERT_NE(p, nullptr);
    // The high bits of the part codes are packed two to a part and four parts to a byte. Part 0
    // uses the lowest pair of byte 0, and 7823 >> 12 = 1. Part 6 is in byte 6 / 4 = 1, shifted by
    // 2 x 2 = 4.
    EXPECT_EQ(p->m_acItemCodeHigh[0] & 3, 1); // 7823 = 0x1E8F
    EXPECT_EQ(p->m_Score.m_nSize, 0);
}

TEST_F(TryOnTest, ASkillEffectItemWithAPictureShowsThePictureAndNoModel) {
    WriteSkillFxFiles("0 3000\n1 2400\n", true);
    SetClock(4321);
    ASSERT_TRUE(ShowShopPreviewItem(sampledata::kSampleSkillFxItem)) << Log();
    const PreviewSlot& s = Slot(PreviewSlotId::ShopSlot);
    EXPECT_EQ(s.m_pModel, nullptr);
    EXPECT_EQ(s.m_nPicture, 0);
    EXPECT_EQ(s.m_nPictureDuration, 3000u);
    // The start is the game time of the request, and the picture's cells are counted from it.
    EXPECT_EQ(s.m_dwPictureStart, GetGameTimeNow());
    EXPECT_EQ(IsTryOnPreviewShown(), sampledata::kSampleSkillFxItem);
    EXPECT_FALSE(IsTryOnPreviewModel()) << "no rotate buttons for a picture";
    // an off slot still shows a picture
    ResetShopPreviewSlots();
    // A picture needs no render target, so a failed target stops models but not pictures.
    Slot(PreviewSlotId::ShopSlot).m_bTargetFailed = true;
    EXPECT_TRUE(ShowShopPreviewItem(sampledata::kSampleSkillFxItem));
}

// The order of the calls matters. The look is first found through its manifest duration, then
// GetSkillFxPicture fails to load the sheet and clears that duration to 0, and from then on the
// lookup gives -1.
TEST_F(TryOnTest, AMissingSheetLeavesTheLookWithoutAPictureForTheRun) {
    WriteSkillFxFiles("0 3000\n", false);
    EXPECT_EQ(GetSkillFxLookOfItem(sampledata::kSampleSkillFxItem), 0);
    EXPECT_EQ(GetSkillFxPicture(0), nullptr);
    EXPECT_EQ(GetSkillFxPictureDuration(0), 0u);
    EXPECT_EQ(GetSkillFxLookOfItem(sampledata::kSampleSkillFxItem), -1) << "no Fx3D look to fall back to";
    EXPECT_FALSE(ShowShopPreviewItem(sampledata::kSampleSkillFxItem));
}

TEST_F(TryOnTest, TheManifestIsReadOnce) {
    WriteSkillFxFiles("0 3000\n", false);
    EXPECT_EQ(GetSkillFxPictureDuration(0), 3000u);
    WriteSkillFxFiles("0 1000\n", false);
    EXPECT_EQ(GetSkillFxPictureDuration(0), 3000u);
    // Looks run from 0 to 95. An index past either end gives 0, the same answer as a look without
    // a picture.
    EXPECT_EQ(GetSkillFxPictureDuration(96), 0u);
    EXPECT_EQ(GetSkillFxPictureDuration(-1), 0u);
}

TEST_F(TryOnTest, WithoutAManifestNoLookHasAPicture) {
    EXPECT_EQ(GetSkillFxPictureDuration(0), 0u);
    // The flag is set even when there is no file, so a missing manifest is not searched for again.
    EXPECT_TRUE(g_bSkillFxManifestRead);
    EXPECT_EQ(GetSkillFxLookOfItem(sampledata::kSampleSkillFxItem), -1);
}

struct ManifestCase {
    const char* szText;
    // Listed by rising look, since the test collects the results in that order whatever the order
    // in the text.
    std::vector<std::pair<int32_t, uint32_t>> vDurations; // looks expected non-zero
};

class Manifest : public testing::TestWithParam<ManifestCase> {};

TEST_P(Manifest, ReadsPairsUntilOneFails) {
    const ManifestCase& c = GetParam();
    // The array starts at zero because the parser writes only the pairs it accepts, and 0 means no
    // picture.
    uint32_t adw[kSkillFxLooks] = {};
    ParseSkillFxManifest(c.szText, std::strlen(c.szText), adw);
    std::vector<std::pair<int32_t, uint32_t>> vGot;
    for (int32_t i = 0; i < kSkillFxLooks; ++i) {
        if (adw[i] != 0) {
            vGot.emplace_back(i, adw[i]);
        }
    }
    EXPECT_EQ(vGot, c.vDurations) << c.szText;
}

// A look out of range is skipped and reading goes on, so 95 is still found after 97. Text that is
// not a number ends the reading, so "4 200" after the x is lost. A lone 7 has no duration and sets
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, Manifest,
    testing::Values(ManifestCase{"0 3000\n1 2400\n", {{0, 3000}, {1, 2400}}},
                    ManifestCase{"5 0\n6 100", {{6, 100}}},                     // duration 0: no picture
                    ManifestCase{"97 500 95 700 -1 9", {{95, 700}}},            // outside 0..95 ignored
                    ManifestCase{"3 100 x 4 200", {{3, 100}}},                  // stops at the first bad pair
                    ManifestCase{"3\n\n100\t4 200 3 50", {{3, 50}, {4, 200}}},  // white space, later wins
                    ManifestCase{"7", {}}, ManifestCase{"", {}}));

TEST(Manifest, TextWithoutTerminatorIsReadWithinItsLength) {
    const char ac[] = {'2', ' ', '5', '0', '9'};
    uint32_t adw[kSkillFxLooks] = {};
    // Only four of the five characters are passed, which read as "2 50". A parser running past its
    // length would find 509.
    ParseSkillFxManifest(ac, 4, adw);
    EXPECT_EQ(adw[2], 50u);
}

struct CellCase {
    uint32_t nDuration;
    uint32_t dwElapsed;
    int32_t nCell;
};

class SkillFxCells : public testing::TestWithParam<CellCase> {};

// One round lasts the duration plus 900 ms. Within the duration the cell is elapsed x 41 /
// duration, rounded down: 1500 x 41 / 3000 = 20. Cell 41 marks the rest. For 2 x 3900 + 3500 the
// time within the round is 3500, past 3000, so it rests.
TEST_P(SkillFxCells, PlayFortyOneCellsThenRest900Ms) {
    const CellCase& c = GetParam();
    EXPECT_EQ(GetSkillFxCell(c.nDuration, c.dwElapsed), c.nCell) << c.dwElapsed;
}

INSTANTIATE_TEST_SUITE_P(Times, SkillFxCells,
                         testing::Values(CellCase{3000, 0, 0}, CellCase{3000, 1500, 20}, CellCase{3000, 2999, 40},
                                         CellCase{3000, 3000, 41}, CellCase{3000, 3899, 41}, CellCase{3000, 3900, 0},
                                         CellCase{3000, 3900 + 1500, 20}, CellCase{1, 0, 0}, CellCase{1, 1, 41},
                                         CellCase{3000, 2 * 3900 + 3500, 41}, CellCase{2400, 1200, 20}));

// Some looks have no item index and use up no number. Look 9 is one of them, so look 10 gets index
// 9, and by look 95 the index has fallen behind to 81.
TEST(SkillFxItems, ItemsMapToTheLookWhoseItemIndexMatches) {
    // Without Fx3D looks and pictures no item has a look; the index itself is the skills' numbering.
    EXPECT_EQ(GetSkillFxItemIndex(0), 0);
    EXPECT_EQ(GetSkillFxItemIndex(9), -1);
    EXPECT_EQ(GetSkillFxItemIndex(10), 9);
    EXPECT_EQ(GetSkillFxItemIndex(95), 81);
    EXPECT_EQ(GetSkillFxItemIndex(96), -1);
    EXPECT_EQ(GetSkillFxLookOfItem(7200), -1);
    EXPECT_EQ(GetSkillFxLookOfItem(7283), -1);
}

} // namespace
} // namespace previewtest
