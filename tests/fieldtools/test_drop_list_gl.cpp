// The drop list window drawn by the render device on the GL back end (Mesa, offscreen): drop mode with a
// monster's records, its drops and its model in the preview panel, and filter mode with three filter
// items, against the expected pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "characters/human_gl_fixture.h"
#include "core/game_clock.h"
#include "core/msg_header.h"
#include "field/field_scene.h"
#include "fieldtools/drop_list.h"
#include "gl_fixture.h"
#include "packs/settings.h"
#include "render/sprite_drawing.h"
#include "rules/data_files.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/small_rules.h"
#include "sampledata/sample_grids.h"
#include "sampledata/sample_previews.h"
#include "trade/droplist_preview.h"
#include "trade/preview_slots.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

// Serves both as an index into g_aItemDefs and as the face number written into the monster's model
// key, so the two have to agree.
constexpr int32_t kMonsterFace = 700;
// Colours are 0xRRGGBB without alpha, as Rgb returns them.
constexpr uint32_t kLine = 0x3A322A;
constexpr uint32_t kFill = 0x25201A;
constexpr uint32_t kBackground = 0x1E1A16;

// Builds the window from a sample layout in a real field scene, feeds it messages and draws it
// with the device. Globals that SetUp changes for the layout, the icons and the clock are saved
// there and put back in TearDown, since other tests in the program share them.
class DropListGolden : public humangl::HumanGlTest {
protected:
    // The picture size is set in the constructor so that it is in place before HumanGlTest::SetUp
    // runs. The 798 wide window at x 10 ends at 808 and leaves a strip of clear colour on the
    // right to check.
    DropListGolden() {
        m_nWidth = 820;
        m_nHeight = 540;
    }
    void SetUp() override {
        HumanGlTest::SetUp();
        // The sample files have to be in the folder before anything below loads from it.
        ASSERT_TRUE(sampledata::WritePreviewFiles(m_folder.Path()));
        ASSERT_TRUE(sampledata::WriteGridFiles(m_folder.Path()));
        // The whole icon table is copied, so TearDown can restore it without knowing which codes
        // were changed.
        m_vSavedIcons.assign(g_aItemIcons, g_aItemIcons + kItemIconCount);
        // The sample grid sheet's plain icons: 2 green, 3 blue, 12 yellow.
        for (const auto& [nCode, nIcon] :
             {std::pair{1001, 2}, {1002, 3}, {1003, 12}, {1004, 2}, {1005, 3}, {1101, 12}, {1201, 2}}) {
            g_aItemIcons[nCode] = nIcon;
        }
        // Starts from empty slots, so that no target or model of an earlier test is taken for this
        // one's.
        for (PreviewSlot& r : g_aPreviewSlots) {
            r = PreviewSlot{};
        }
        m_fSavedDesignWidth = g_fDesignWidth;
        m_fSavedDesignHeight = g_fDesignHeight;
        // Design units are pixels here, so every place below is a pixel.
        g_fDesignWidth = float(m_nWidth);
        g_fDesignHeight = float(m_nHeight);
        m_fSavedScaleX = g_fRenderScaleX;
        m_fSavedScaleY = g_fRenderScaleY;
        g_fRenderScaleX = g_fRenderScaleY = 1.0f;
        g_aItemDefs[kMonsterFace].m_aEffects[0] = ItemDefEffect{int16_t(kEffectClassMask), 9};
        ResetDropListState();
        m_pSavedTimer = g_pTimerManager;
        // No timer manager is present while the window is built and drawn; the saved pointer comes
        // back in TearDown.
        g_pTimerManager = nullptr;
        m_nSavedGameTime = g_nGameTime;
        // A fixed start well above 0 keeps time differences, such as the guard between two tab
        // presses, the same on each run.
        g_nGameTime = 100000;
        m_pField = new KXFieldScene();
        // The container needs its scene and the scene has to be current before the window is built
        // and controls send events to it.
        m_pField->m_pControlContainer->m_pScene = m_pField;
        g_pCurrentScene = m_pField;
        m_pField->m_pMyHuman = MakeHuman(1, 0);
        GetSettings().m_nDropListModel = 0;
        // The controls have to be in the container before BuildDropListWindow, which is given
        // nothing but the scene to work on.
        AddLayout();
        m_pField->BuildDropListWindow();
    }
    void TearDown() override {
        // Target and model are released before the slot is overwritten, because the slot is where
        // they are reached from, and before the base TearDown runs.
        for (int32_t n = 0; n < kPreviewSlotCount; ++n) {
            ReleasePreviewTarget(static_cast<PreviewSlotId>(n));
            ReleasePreviewModel(static_cast<PreviewSlotId>(n));
            g_aPreviewSlots[n] = PreviewSlot{};
        }
        ResetDropListState();
        std::copy(m_vSavedIcons.begin(), m_vSavedIcons.end(), g_aItemIcons);
        g_pTimerManager = m_pSavedTimer;
        g_nGameTime = m_nSavedGameTime;
        // The scene lets go of the human before the base TearDown runs.
        m_pField->m_pMyHuman = nullptr;
        g_fDesignWidth = m_fSavedDesignWidth;
        g_fDesignHeight = m_fSavedDesignHeight;
        g_fRenderScaleX = m_fSavedScaleX;
        g_fRenderScaleY = m_fSavedScaleY;
        HumanGlTest::TearDown();
    }
    void AddLayout() {
        SControlContainer& r = *m_pField->m_pControlContainer;
        // The filter window first: a control added later is drawn behind, and the filter window lies over
        // the root.
        m_pFilter = new SPanel(-1, 0, 0, 300, 100, 0xFF000000, 4);
        m_pFilter->SetControlId(kDropFilterWindowId);
        r.AddControl(m_pFilter);
        // 3 rows of 8 columns make the 24 places of the filter; at 200 by 75 a cell is 25 by 25
        // before the window is laid out.
        auto* pFilterGrid = new SGridControl(-1, 3, 8, 0, 0, 200, 75, 0);
        pFilterGrid->m_nFrameMode = 1;
        pFilterGrid->SetControlId(kDropFilterGridId);
        m_pFilter->AddChild(pFilterGrid);
        m_pRoot = new SPanel(-1, 10, 10, 530, 480, 0xFF000000, 4);
        m_pRoot->SetControlId(kDropListRootId);
        r.AddControl(m_pRoot);
        // Gives the control its id and hangs it under the root, so its position counts from the
        // root's corner.
        auto add = [this](SControl* p, int32_t nId) {
            p->SetControlId(nId);
            m_pRoot->AddChild(p);
        };
        add(new SListBox(-1, 50, 29, 0, 0, 100, 376, 0, 4, 1, kListScrollBarRight, 0), kDropListMobListId);
        auto* pGrid = new SGridControl(-1, 8, 8, 0, 0, 240, 240, 0);
        pGrid->m_nFrameMode = 1;
        add(pGrid, kDropListGridId);
        for (int32_t nId :
             {kDropListFiltersTabId, kDropListActionButtonId, kDropListDropsTabId, kDropListClearFilterId}) {
            add(new SFlatButton(0, 0, 60, 20, "Atualizar", 0), nId);
        }
        // Each fixed region gets its button, so a region added to the table appears here without a
        // change to the layout.
        for (const DropListRegion& rRegion : g_aDropListFixedRegions) {
            add(new SFlatButton(0, 0, 60, 20, "", 0), rRegion.nControlId);
        }
        // The texts as the sample layout places them (the layout step places only the headers and title).
        const struct {
            int32_t nId;
            float fX, fY;
        } kTexts[] = {{kDropListTitleId, 0, 0},           {kDropListMobNameTextId, 112, 468},
                      {kDropListNumber72TextId, 380, 66}, {kDropListNumber68TextId, 436, 66},
                      {kDropListMobHeaderId, 0, 0},       {kDropListDropHeaderId, 0, 0}};
        for (const auto& t : kTexts) {
            add(new SText(-2, "", 0xFFFFFFFF, t.fX, t.fY, 140, 14, 0, 0, 1, 0), t.nId);
        }
        add(new SEditableText(-1, "", 30, 0, 0xFFFFFFFF, 0, 0, 70, 16, 0, 0, 0, 0), kDropListSearchBoxId);
    }
    // Builds the monsters message: a 16 byte head with the size at 0 and the count 2 at 12,
    // followed by two whole DropListMob records. The first monster has a model key and five drops,
    // the second a name and one drop.
    std::vector<uint8_t> Mobs() {
        std::vector<uint8_t> v(16 + 2 * sizeof(DropListMob), 0);
        SetMsgU16(v.data(), 0, uint16_t(v.size()));
        SetMsgType(v.data(), 2568);
        SetMsgU32(v.data(), 12, 2);
        DropListMob m[2] = {};
        // Eleven letters are copied without a terminator; the zeroed record supplies it.
        std::memcpy(m[0].m_abyModelKey, "Stone_Golem", 11);
        // The two marks at bytes 20 and 21 stand ahead of the face number at 22, which memcpy
        // writes because it need not be aligned there.
        m[0].m_abyModelKey[20] = kModelKeyMark0;
        m[0].m_abyModelKey[21] = kModelKeyMark1;
        const uint16_t wFace = kMonsterFace;
        std::memcpy(&m[0].m_abyModelKey[22], &wFace, 2);
        m[0].m_abyModelKey[57] = 30;
        m[0].m_nNumber68 = 900;
        m[0].m_nNumber72 = 30;
        for (int i = 0; i < 5; ++i) {
            // The codes 1001 to 1005 are the ones given icons in SetUp; a code without one would
            // change the picture.
            m[0].m_aDrops[i].m_nItemCode = int16_t(1001 + i);
        }
        std::memcpy(m[1].m_abyModelKey, "Cave_Bat", 8);
        m[1].m_aDrops[0].m_nItemCode = 1101;
        std::memcpy(v.data() + 16, m, sizeof(m));
        return v;
    }
    // Draws nFrames frames 16 ms apart from a fixed clock, so an animated model reaches the same
    // pose each run; 70 frames end at 60000 + 69 x 16 = 61104. An ASSERT in here leaves only this
    // helper, and the caller goes on.
    void DrawWindow(gltest::Picture& rPicture, int nFrames) {
        for (int i = 0; i < nFrames; ++i) {
            SetClock(60000 + 16 * uint32_t(i));
            ASSERT_TRUE(Frame(
                [this] {
                    // The preview is rendered first because the window pass then shows its
                    // picture.
                    RenderPreviewTargets();
                    g_pRenderDevice->SetRenderMode(3);
                    DrawContainer();
                },
                rPicture));
        }
    }
    // The interface pass over the scene's controls: the container's walk queues them, the device draws.
    void DrawContainer() {
        SControlContainer& r = *m_pField->m_pControlContainer;
        r.FrameUpdate(0);
        for (SpriteRenderList& rList : r.m_aRenderLists) {
            for (SpriteDesc* q = rList.m_pHead; q != nullptr;) {
                // The next pointer is read before the loop clears it.
                SpriteDesc* pNext = q->m_pNext;
                DrawSpriteDesc(*m_pDevice, q);
                // Taking the descriptor off its list lets the next frame's walk queue it again.
                // Together with the emptied list head this keeps one frame's sprites from being
                // linked into the next.
                q->m_nListIndex = -1;
                q->m_pNext = nullptr;
                q = pNext;
            }
            rList = SpriteRenderList{};
        }
    }
    static uint32_t Rgb(const gltest::Picture& p, uint32_t x, uint32_t y) { return p.At(x, y) & 0xFFFFFF; }

    SPanel* m_pRoot = nullptr;
    SPanel* m_pFilter = nullptr;
    float m_fSavedDesignWidth = 0.0f;
    float m_fSavedDesignHeight = 0.0f;
    float m_fSavedScaleX = 1.0f;
    float m_fSavedScaleY = 1.0f;
    TimerManager* m_pSavedTimer = nullptr;
    std::vector<int32_t> m_vSavedIcons;
    uint32_t m_nSavedGameTime = 0;
};

TEST_F(DropListGolden, DropModeShowsTheMonstersDropsAndModel) {
    ASSERT_EQ(OnDropListControl(kDropListOpenerId, 0), 1);
    ASSERT_EQ(m_pField->OnPacketEvent(0, Mobs().data()), 1);
    std::vector<uint8_t> vFilter(216, 0);
    SetMsgU16(vFilter.data(), 0, 216);
    SetMsgType(vFilter.data(), 20589);
    // Code 1201 in place 0, with the on flag left at 0.
    SetMsgU16(vFilter.data(), 18, 1201);
    ASSERT_EQ(m_pField->OnPacketEvent(0, vFilter.data()), 1);
    gltest::Picture picture;
    // Enough frames for the preview's fitting to finish: the count of passes stops at 30, and the
    // remaining frames must not raise it.
    DrawWindow(picture, 70);
    ASSERT_TRUE(IsDropListPreviewActive()) << Log();
    EXPECT_EQ(GetPreviewSlot(PreviewSlotId::DropListSlot).m_nFitPasses, 30);
    // The root at (10, 10) with the window's units 1 pixel: the mob list's frame line at (120, 96), its
    // fill from 121, the separator at y 70 and the preview's outer rectangle from (580, 96), inner (581, 97).
    EXPECT_EQ(Rgb(picture, 120, 300), kLine);
    EXPECT_EQ(Rgb(picture, 121, 300), kFill);
    EXPECT_EQ(Rgb(picture, 300, 70), kLine);
    EXPECT_EQ(Rgb(picture, 580, 300), kLine);
    EXPECT_EQ(Rgb(picture, 581, 300), kFill);
    EXPECT_EQ(Rgb(picture, 805, 300), kBackground) << "the window is 798 wide";
    // The window ends at 10 + 798 = 808, so x 805 still shows its background and 815 the clear
    // colour.
    EXPECT_EQ(Rgb(picture, 815, 300), humangl::kClear & 0xFFFFFF);
    EXPECT_TRUE(gltest::MatchesExpected("drop_list_drop_mode", picture, 24, 400));
}

TEST_F(DropListGolden, FilterModeShowsTheFilterGridInTheNarrowedWindow) {
    ASSERT_EQ(OnDropListControl(kDropListOpenerId, 0), 1);
    ASSERT_EQ(m_pField->OnPacketEvent(0, Mobs().data()), 1);
    // Moves past the guard that would decline a tab pressed shortly after another.
    g_nGameTime += 1000;
    ASSERT_EQ(OnDropListControl(kDropListFiltersTabId, 0), 1);
    std::vector<uint8_t> vFilter(216, 0);
    SetMsgU16(vFilter.data(), 0, 216);
    SetMsgType(vFilter.data(), 20589);
    vFilter[16] = 1;
    for (int i = 0; i < 3; ++i) {
        // Entries are 8 bytes apart from offset 18, so places 0, 5 and 10 lie at 18, 58 and 98.
        // The gaps between them are not shown, and the three icons are green, blue and yellow.
        SetMsgU16(vFilter.data(), 18 + 8 * size_t(i * 5), uint16_t(1001 + i));
    }
    ASSERT_EQ(m_pField->OnPacketEvent(0, vFilter.data()), 1);
    gltest::Picture picture;
    // Two frames are enough, as no model has to be fitted in this mode.
    DrawWindow(picture, 2);
    EXPECT_FALSE(IsDropListPreviewActive()) << "filter mode clears the model key";
    // 574 units wide: the background (its edge line at 583) ends at x 584, the preview's frame is not drawn.
    EXPECT_EQ(Rgb(picture, 578, 300), kBackground);
    EXPECT_EQ(Rgb(picture, 585, 300), humangl::kClear & 0xFFFFFF);
    // In drop mode this point lies inside the preview panel.
    EXPECT_EQ(Rgb(picture, 700, 300), humangl::kClear & 0xFFFFFF);
    EXPECT_EQ(Rgb(picture, 120, 300), kLine) << "the mob list's frame stays";
    EXPECT_TRUE(gltest::MatchesExpected("drop_list_filter_mode", picture, 24, 400));
}

} // namespace
