// Item grid drawing on the null back end: what a filled grid queues (background, frame, empty cells,
// icons, labels, refine levels, shades and flag tints), and the icon and label rules of an item.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/new_app.h"
#include "grid_test_support.h"

namespace {

using gridtest::GridTest;
using uitest::QueuedPicture;
using uitest::TakeQueued;

// Fills small grids with items, renders them into local sprite lists and checks what was queued,
// in order, by picture, frame, position, size and colour. The fixture defines two items in the
// shared tables, MakeBag supplies the usual grid, and Draw runs one render and hands the queue
// back as plain records. Positions in that result matter, because they stand for the drawing
// order. The icon and label tests skip rendering: they build an item control straight from a slot
// and read its sprite and font.
constexpr int kSmall = 101;
constexpr int kSquare = 105;
constexpr int kList = 3;

class GridDrawTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        MakeDevice();
        MakeScene();
        // The second argument picks the footprint: 0 takes one cell, 5 takes a 2 x 2 block. The
        // last is the icon number, and the frame drawn is that number less 1, so 7 gives frame 6.
        DefineItem(kSmall, 0, 0, 7);
        DefineItem(kSquare, 5, 0, 9);
    }
    // Six rows by five columns over 175 x 210 pixels give 35-pixel cells, which the expected
    // positions below rely on. The -1 stands for no background picture.
    std::unique_ptr<SGridControl> MakeBag() {
        return std::make_unique<SGridControl>(-1, 6, 5, 10.0f, 20.0f, 175.0f, 210.0f, 0);
    }
    // The parent offset is added to the grid's own position: with the defaults, cell (0, 0) lands
    // at x = 100 + 10 = 110 and y = 50 + 20 = 70. The lists are local, so the queue has to be
    // taken out before they go out of scope.
    std::vector<QueuedPicture> Draw(SGridControl& rGrid, float fParentX = 100.0f, float fParentY = 50.0f) {
        SpriteRenderList aLists[kRenderListCount];
        rGrid.Render(aLists, fParentX, fParentY, kList, 0);
        return TakeQueued(aLists);
    }
    static int CountPicture(const std::vector<QueuedPicture>& v, int32_t nPicture) {
        int n = 0;
        for (const QueuedPicture& q : v) {
            n += q.nPicture == nPicture ? 1 : 0;
        }
        return n;
    }
};

TEST_F(GridDrawTest, EmptyCellsAreQueuedExceptUnderAnItemThenTheItem) {
    auto pGrid = MakeBag();
    pGrid->m_bShowEmptyCells = 1;
    const ItemSlot s = Slot(kSquare);
    ASSERT_EQ(pGrid->AddItem(&s, 0, 0), 1);
    const std::vector<QueuedPicture> v = Draw(*pGrid);
    // 30 cells less the 4 under the 2 x 2 item leave 26 empty ones, and the item itself makes 27.
    ASSERT_EQ(v.size(), 27u);
    EXPECT_EQ(CountPicture(v, kGridCellPicture), 26);
    // Row order: the first empty cell is (2, 0), whose index is its cell number.
    EXPECT_EQ(v[0].nFrame, 2);
    EXPECT_FLOAT_EQ(v[0].fX, 110.0f + 2 * 35.0f);
    EXPECT_FLOAT_EQ(v[0].fY, 70.0f);
    EXPECT_EQ(v[3].nFrame, 7); // (2, 1): cells 5 and 6 are covered
    const QueuedPicture& rItem = v.back();
    EXPECT_EQ(rItem.nPicture, kGridItemIconPicture);
    EXPECT_EQ(rItem.nFrame, 8); // icon 9, less 1
    EXPECT_FLOAT_EQ(rItem.fX, 110.0f);
    EXPECT_FLOAT_EQ(rItem.fY, 70.0f);
    // The icon sprite is one cell wide even for a 2 x 2 item; the flag tint, in contrast, spans
    // the full 70 pixels.
    EXPECT_FLOAT_EQ(rItem.fWidth, 35.0f);
    for (const QueuedPicture& q : v) {
        EXPECT_EQ(q.nList, kList);
    }
}

struct FrameCase {
    int32_t nMode;
    size_t uQueued;
};

class GridFrameTest : public GridDrawTest, public testing::WithParamInterface<FrameCase> {};

// Mode 0 queues nothing, mode 2 the fill alone, and modes 1 and 7 the fill followed by four lines,
// so the lines come out on top of it.
TEST_P(GridFrameTest, FrameModesQueueFillAloneOrFillAndFourLines) {
    auto pGrid = MakeBag();
    pGrid->m_nFrameMode = GetParam().nMode;
    const std::vector<QueuedPicture> v = Draw(*pGrid);
    ASSERT_EQ(v.size(), GetParam().uQueued);
    if (v.size() == 5) {
        EXPECT_EQ(v[0].dwColor, kGridFrameFillColor);
        // Bottom line: two pixels high at the grid's last two rows of pixels.
        EXPECT_FLOAT_EQ(v[2].fY, 70.0f + 210.0f - 2.0f);
        EXPECT_FLOAT_EQ(v[2].fHeight, 2.0f);
        // Right line.
        EXPECT_FLOAT_EQ(v[4].fX, 110.0f + 175.0f - 2.0f);
        EXPECT_FLOAT_EQ(v[4].fWidth, 2.0f);
        EXPECT_EQ(v[4].dwColor, kGridFrameLineColor);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GridFrameTest,
                         testing::Values(FrameCase{0, 0}, FrameCase{2, 1}, FrameCase{1, 5}, FrameCase{7, 5}));

struct ShadeCase {
    float fReadiness;
    bool bShade;
    float fWidth;
};

class GridShadeTest : public GridDrawTest, public testing::WithParamInterface<ShadeCase> {};

// The shade covers the unready part of the 24-pixel cell, 24 * (1 - readiness), so 0.25 gives 18.
// A very thin result is raised to 2 pixels: 0.995 works out at 0.12 and still expects 2. Both
// ends, 0 and 1, queue no shade at all.
TEST_P(GridShadeTest, SkillBarReadinessShade) {
    const ShadeCase& c = GetParam();
    auto pGrid = std::make_unique<SGridControl>(-1, 1, 10, 0.0f, 0.0f, 240.0f, 24.0f, 0);
    pGrid->m_nGridKind = 5;
    const ItemSlot s = Slot(kSmall);
    ASSERT_EQ(pGrid->AddItem(&s, 3, 0), 1);
    pGrid->m_apItems[0]->m_fReadiness = c.fReadiness;
    const std::vector<QueuedPicture> v = Draw(*pGrid, 0.0f, 0.0f);
    ASSERT_EQ(v.size(), c.bShade ? 2u : 1u);
    if (c.bShade) {
        EXPECT_EQ(v[1].dwColor, kGridShadeColor);
        EXPECT_NEAR(v[1].fWidth, c.fWidth, 1e-3);
        EXPECT_FLOAT_EQ(v[1].fHeight, 24.0f);
        EXPECT_FLOAT_EQ(v[1].fX, 3 * 24.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GridShadeTest,
                         testing::Values(ShadeCase{0.995f, true, 2.0f}, ShadeCase{0.5f, true, 12.0f},
                                         ShadeCase{0.25f, true, 18.0f}, ShadeCase{1.0f, false, 0.0f},
                                         ShadeCase{0.0f, false, 0.0f}));

TEST_F(GridDrawTest, FlaggedItemGetsTheRedTintOverIt) {
    auto pGrid = MakeBag();
    const ItemSlot s = Slot(kSquare);
    ASSERT_EQ(pGrid->AddItem(&s, 1, 2), 1);
    // The sprite colour doubles as the flag: this value makes the grid queue a second entry, in
    // the refused-drop colour, after the icon.
    pGrid->m_apItems[0]->m_Sprite.m_dwColor = kGridFlaggedColor;
    const std::vector<QueuedPicture> v = Draw(*pGrid, 0.0f, 0.0f);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[1].dwColor, kDropColorRefused);
    EXPECT_FLOAT_EQ(v[1].fX, 10.0f + 35.0f);
    EXPECT_FLOAT_EQ(v[1].fY, 20.0f + 70.0f);
    EXPECT_FLOAT_EQ(v[1].fWidth, 70.0f);
    EXPECT_FLOAT_EQ(v[1].fHeight, 70.0f);
}

// Adding an item does not depend on whether it can be drawn, so the count rises to 1 while the
// queue stays empty.
TEST_F(GridDrawTest, ItemsOutsideTheDrawableCodesAreListedButNotDrawn) {
    auto pGrid = MakeBag();
    const ItemSlot s = Slot(12000);
    ASSERT_EQ(pGrid->AddItem(&s, 0, 0), 1);
    EXPECT_EQ(pGrid->m_nItemCount, 1);
    EXPECT_TRUE(Draw(*pGrid).empty());
    // An item taken out no longer belongs to the grid, so the test has to delete it.
    SGridControlItem* p = pGrid->TakeItemAt(0, 0);
    ASSERT_NE(p, nullptr);
    delete p;
}

TEST_F(GridDrawTest, BackgroundPictureComesFirstWhenItHasOne) {
    auto pGrid = std::make_unique<SGridControl>(12, 6, 5, 10.0f, 20.0f, 175.0f, 210.0f, 0);
    const ItemSlot s = Slot(kSmall);
    ASSERT_EQ(pGrid->AddItem(&s, 4, 5), 1);
    const std::vector<QueuedPicture> v = Draw(*pGrid);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].nPicture, 12);
    EXPECT_FLOAT_EQ(v[1].fX, 110.0f + 4 * 35.0f);
    EXPECT_FLOAT_EQ(v[1].fY, 70.0f + 5 * 35.0f);
}

// Icon and label rules of an item control.
struct IconCase {
    const char* szName;
    int nCode;
    int nEffect; // a slot effect pair, 0 none
    int nValue;
    int32_t nPicture;
    int32_t nFrame;
    const char* szLabel;
};

class GridItemIconTest : public GridDrawTest, public testing::WithParamInterface<IconCase> {};

TEST_P(GridItemIconTest, PictureIndexAndLabel) {
    const IconCase& c = GetParam();
    ItemSlot s = Slot(c.nCode);
    // A row with effect 0 leaves the slot without a pair. Values are narrowed to a byte, so a new
    // row must stay within 255.
    if (c.nEffect != 0) {
        s.m_aEffects[0] = ItemEffectPair{uint8_t(c.nEffect), uint8_t(c.nValue)};
    }
    SGridControlItem item(nullptr, &s, 0.0f, 0.0f, 0);
    EXPECT_EQ(item.m_Sprite.m_nPicture, c.nPicture);
    EXPECT_EQ(item.m_Sprite.m_nFrame, c.nFrame);
    EXPECT_STREQ(item.m_Sprite.m_szText, c.szLabel);
}

// Effect 61 carries the stack amount, padded to two characters (" 7") and left to grow past that
// ("120"). Code 2340 has the same effect but gets no label. Codes 11549 and 11560 follow different
// frame rules, and 11601 is past the codes that get a picture, so picture and frame stay 0.
INSTANTIATE_TEST_SUITE_P(Table, GridItemIconTest,
                         testing::Values(IconCase{"icon_table", kSmall, 0, 0, kGridItemIconPicture, 6, ""},
                                         IconCase{"stack_amount", kSmall, 61, 7, kGridItemIconPicture, 6, " 7"},
                                         IconCase{"stack_amount_wide", kSmall, 61, 120, kGridItemIconPicture, 6, "120"},
                                         IconCase{"no_label_unstacked", 2340, 61, 5, kGridItemIconPicture, -1, ""},
                                         IconCase{"special_low", 11549, 0, 0, kGridItemIconPicture, 949, ""},
                                         IconCase{"special_high", 11560, 0, 0, kGridItemIconPicture, 13, ""},
                                         IconCase{"charm", 6102, 99, 1, kGridItemIconPicture, 913, ""},
                                         IconCase{"skill_item", 5104, 0, 0, kGridItemSkillPicture, 0, ""},
                                         IconCase{"beyond_codes", 11601, 0, 0, 0, 0, ""}),
                         [](const auto& info) { return std::string(info.param.szName); });

// Effect 43 holds the refine value. Up to 9 it is both shown and stored as it is, while 230 is
// shown as "+10" but stored as 9, so the label can't be rebuilt from the stored level. A value of
// 0 gives an empty label.
TEST_F(GridDrawTest, RefineLabelAndStoredLevel) {
    DefineItem(300, 0, 2); // a weapon for slot 1
    struct {
        int nValue;
        const char* szLabel;
        int32_t nStored;
    } aCases[] = {{3, "+3", 3}, {9, "+9", 9}, {230, "+10", 9}, {0, "", 0}};
    for (const auto& c : aCases) {
        ItemSlot s = Slot(300);
        s.m_aEffects[0] = ItemEffectPair{43, uint8_t(c.nValue)};
        SGridControlItem item(nullptr, &s, 0.0f, 0.0f, 0);
        EXPECT_STREQ(item.m_Sprite.m_szText, c.szLabel) << c.nValue;
        EXPECT_EQ(item.m_nRefineLevel, c.nStored) << c.nValue;
        if (c.nValue == 230) {
            // The mask drops the top byte, so the comparison covers the colour alone and not its
            // alpha.
            EXPECT_EQ(item.m_Font.m_dwTextColor & 0x00ffffff, kHighRefineLabelColor & 0x00ffffff);
        }
    }
}

} // namespace
