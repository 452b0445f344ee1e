// The previews on the GL back end (Mesa, offscreen): a skill-effect picture in the shop panel (the sample
// sheet of look 0 played 1500 ms into its 3000 ms run shows cell 20, scaled, opaque), the own character
// wearing a tried wing, and a drop-list monster after the automatic framing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "characters/human_gl_fixture.h"
#include "core/core_services.h"
#include "core/msg_header.h"
#include "gl_fixture.h"
#include "models/models_fixture.h"
#include "platform/gfx/device_gl.h"
#include "rules/character_record.h"
#include "rules/data_files.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_items.h"
#include "sampledata/sample_previews.h"
#include "sampledata/sample_social_lookup.h"
#include "social/character_lookup_messages.h"
#include "social/character_lookup_window.h"
#include "trade/droplist_preview.h"
#include "trade/inspect_preview.h"
#include "trade/preview_human.h"
#include "trade/preview_slots.h"
#include "trade/preview_tryon.h"
#include "trade/skill_fx_preview.h"

namespace {

using namespace plat;

constexpr int kWidth = 160;
constexpr int kHeight = 120;
// The panel is half a cell: 112 x 84 at (20, 16).
constexpr float kPanelX = 20.0f;
constexpr float kPanelY = 16.0f;
// With these sizes the panel covers pixels 20..131 across and 16..99 down, so the points sampled
// later at x 21 and 131 and y 17 and 99 lie on its edges or one pixel inside them.
constexpr float kPanelWidth = 112.0f;
constexpr float kPanelHeight = 84.0f;

// Fixture for a slot that shows a flat picture instead of a model. SetUp writes the sample files,
// opens a hidden window and starts a real OpenGL device; Frame then draws the shop panel once and
// hands back the pixels.
class PreviewPictureGl : public qeltest::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        const std::filesystem::path folder = m_folder.Path();
        // The manifest line names look 0 and its run of 3000 ms. Both files have to be on disk
        // before the test asks for picture 0.
        ASSERT_TRUE(sampledata::WriteFileText(folder / "UI/SkillFxPrev/manifest.txt", "0 3000\n"));
        ASSERT_TRUE(sampledata::WriteFileBytes(folder / "UI/SkillFxPrev/skill_00.jpg",
                                               EncodeJpeg(sampledata::BuildSkillFxSheet(), 92)));
        m_pWindow = std::make_unique<gltest::HiddenWindow>(kWidth, kHeight);
        ASSERT_TRUE(m_pWindow->IsOpen()) << m_pWindow->Error();
        ASSERT_TRUE(SelectGfxBackend(GfxBackendKind::OpenGL));
        m_pDevice = std::make_unique<RenderDevice>(kWidth, kHeight, 32, 0);
        ASSERT_EQ(m_pDevice->Init(m_pWindow->Handle()), 1) << Log();
        m_pDevice->m_pOverlayLabel.reset();
        // The slots are globals that outlive a test, so they are blanked before and after each
        // one; otherwise a picture or model set by an earlier test would show up in the next
        // frame.
        for (PreviewSlot& r : g_aPreviewSlots) {
            r = PreviewSlot{};
        }
    }
    void TearDown() override {
        ResetSkillFxPreviews();
        for (PreviewSlot& r : g_aPreviewSlots) {
            r = PreviewSlot{};
        }
        // The device goes after the skill pictures and before the window, since it was started on
        // that window's handle.
        m_pDevice.reset();
        ModelTest::TearDown();
        m_pWindow.reset();
    }
    // Draws one frame and reads it back between BeginFrame and EndFrame, while the back buffer
    // still holds it. If a surface call fails, the picture is returned as it was created, which is
    // why callers check uWidth before they look at pixels.
    gltest::Picture Frame() {
        gltest::Picture picture;
        EXPECT_EQ(m_pDevice->BeginFrame(1), 1);
        m_pDevice->SetRenderMode(3);
        DrawShopPreview(kPanelX, kPanelY, kPanelWidth, kPanelHeight);
        Surface9* pBack = nullptr;
        if (Device()->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &pBack) == D3D_OK) {
            const D3DSURFACE_DESC d = pBack->Desc();
            Surface9* pCopy = nullptr;
            // GetRenderTargetData copies into a system-memory surface of the same size and format
            // as the source, so the copy is made from the back buffer's own description.
            if (Device()->CreateOffscreenPlainSurface(d.Width, d.Height, d.Format, D3DPOOL_SYSTEMMEM, &pCopy,
                                                      nullptr) == D3D_OK &&
                Device()->GetRenderTargetData(pBack, pCopy) == D3D_OK) {
                gltest::ReadSurface(pCopy, picture);
            }
            SafeRelease(pCopy);
            // GetBackBuffer added a reference; it is given back here whether or not the copy
            // worked.
            pBack->Release();
        }
        m_pDevice->EndFrame(0);
        return picture;
    }
    // Compares the three low bytes one by one and ignores the top byte. 0xDC3070 against 0xD83474
    // differs by 4, -4 and -4 and passes with a tolerance of 8. The casts to int keep a negative
    // difference from wrapping to a huge unsigned value.
    static bool Near(uint32_t a, uint32_t b, int nTolerance) {
        for (int s = 0; s < 24; s += 8) {
            const int d = int((a >> s) & 0xFF) - int((b >> s) & 0xFF);
            if (d > nTolerance || d < -nTolerance) {
                return false;
            }
        }
        return true;
    }
    std::unique_ptr<gltest::HiddenWindow> m_pWindow;
};

TEST_F(PreviewPictureGl, Cell20ShowsHalfwayThroughTheRun) {
    PreviewSlot& s = GetPreviewSlot(PreviewSlotId::ShopSlot);
    ASSERT_NE(GetSkillFxPicture(0), nullptr) << Log();
    s.m_nPicture = 0;
    s.m_nPictureDuration = GetSkillFxPictureDuration(0);
    // The picture starts at 500 and the clock stands at 2000, so 1500 of 3000 ms have passed. With
    // 41 as the last cell, halfway is 20.5, and the lower cell, 20, is expected.
    s.m_dwPictureStart = 500;
    g_nGameTime = 2000;
    const gltest::Picture picture = Frame();
    ASSERT_EQ(picture.uWidth, uint32_t(kWidth)) << Log();
    // Cell 20 lies in column 6, row 2: its colour is (40 + 6 x 30, 0x30, 40 + 2 x 36) = 0xDC3070; the sheet
    // is a JPEG, so within a few steps.
    const uint32_t dwCell = sampledata::SkillFxCellColour(20);
    ASSERT_EQ(dwCell & 0xFFFFFF, 0xDC3070u);
    // Three corners and the middle of the panel. Near the edges a quad that is too small, or a
    // neighbouring cell bleeding in, would change the colour. The top left corner is left out
    // because the cell number stands close to it.
    for (const auto& [x, y] : {std::pair{131u, 99u}, std::pair{80u, 60u}, std::pair{21u, 99u}, std::pair{131u, 17u}}) {
        EXPECT_TRUE(Near(picture.At(x, y), dwCell, 8)) << x << "," << y << " " << std::hex << picture.At(x, y);
    }
    // The "2" of the cell number: its top bar covers cell pixels 16..51 x 16..27, panel pixels 8..25 x 8..13.
    EXPECT_TRUE(Near(picture.At(uint32_t(kPanelX) + 10, uint32_t(kPanelY) + 10), 0xFFFFFF, 24));
    // Outside the panel the frame's clear colour stays.
    EXPECT_FALSE(Near(picture.At(10, 60), dwCell, 8));
    // The panel's last column is 131, so x = 140 lies to the right of it, as x = 10 lies to the
    // left of its first column, 20.
    EXPECT_FALSE(Near(picture.At(140, 60), dwCell, 8));
    EXPECT_TRUE(gltest::MatchesExpected("../trade/preview_skill_picture", picture, 24, 200));

    // 3000 ms in the picture rests on cell 41 (column 6, row 5).
    g_nGameTime = 3600;
    // 3600 less the start of 500 is 3100 ms, 100 ms past the end of the run: the picture must hold
    // its last cell and not begin again.
    const gltest::Picture rest = Frame();
    ASSERT_EQ(rest.uWidth, uint32_t(kWidth));
    EXPECT_TRUE(Near(rest.At(131, 99), sampledata::SkillFxCellColour(41), 8)) << std::hex << rest.At(131, 99);
}

} // namespace

// The own character wearing the sample wing in the shop panel, through the real try-on build.

namespace {

// Fixture for previews that show a model. It adds the sample items, an own character in the scene
// and a fresh character record to the human fixture. The drop-list and lookup tests further down
// build on it too.
class ShopWingGl : public humangl::HumanGlTest {
protected:
    // The frame size is set in the constructor because that runs before SetUp, where the base
    // fixture does its preparation.
    ShopWingGl() {
        m_nWidth = 160;
        m_nHeight = 120;
    }
    void SetUp() override {
        HumanGlTest::SetUp();
        ASSERT_TRUE(sampledata::WritePreviewFiles(m_folder.Path()));
        ASSERT_EQ(LoadItemList(), 1) << Log();
        for (PreviewSlot& r : g_aPreviewSlots) {
            r = PreviewSlot{};
        }
        m_pOwn = MakeHuman(1, 0);
        m_pScene->m_pMyHuman = m_pOwn;
        CharacterRecord& r = GetOwnCharacterRecord();
        r = CharacterRecord{};
        r.m_aEquipment[0].m_nItemCode = int16_t(sampledata::kSampleFaceWarrior);
        r.m_nHp = 10;
    }
    void TearDown() override {
        for (int32_t n = 0; n < kPreviewSlotCount; ++n) {
            // The target and the model are released before the slot is overwritten, since the
            // blank slot no longer holds the pointers that the release calls need.
            ReleasePreviewTarget(static_cast<PreviewSlotId>(n));
            ReleasePreviewModel(static_cast<PreviewSlotId>(n));
            g_aPreviewSlots[n] = PreviewSlot{};
        }
        m_pScene->m_pMyHuman = nullptr;
        HumanGlTest::TearDown();
    }
    bool ShopFrame(gltest::Picture& rPicture) {
        // The order inside the frame matters: RenderPreviewTargets first fills the slot's own
        // texture, then the panel is drawn with it. The pass leaves the device in render mode 1,
        // so mode 3 is set after it and not before.
        return Frame(
            [] {
                RenderPreviewTargets();
                g_pRenderDevice->SetRenderMode(3);
                DrawShopPreview(30.0f, 10.0f, 100.0f, 100.0f);
            },
            rPicture);
    }
    KXHuman* m_pOwn = nullptr;
};

TEST_F(ShopWingGl, TheOwnCharacterWearsTheTriedWingInThePanel) {
    ASSERT_TRUE(ShowShopPreviewItem(sampledata::kSamplePreviewWingItem)) << Log();
    // A reference, not a copy: the checks after the second try-on read the new model through the
    // same s.
    const PreviewSlot& s = GetPreviewSlot(PreviewSlotId::ShopSlot);
    ASSERT_NE(s.m_pModel, nullptr);
    ASSERT_NE(s.m_pModel->m_pWingModel, nullptr);
    EXPECT_TRUE(IsTryOnPreviewModel());
    // A slot that was never drawn is passed over by RenderPreviewTargets. This first draw shows no
    // image yet, but it records the panel size and the time, so that the next frame renders the
    // target.
    DrawShopPreview(30.0f, 10.0f, 100.0f, 100.0f);
    gltest::Picture picture;
    ASSERT_TRUE(ShopFrame(picture)) << Log();
    ASSERT_EQ(s.m_nTargetWidth, 100u);
    // The panel covers 30..129 by 10..109, and these are its four corner pixels. The background
    // colour there shows that the target fills the panel and that the figure stays out of the
    // corners.
    for (const auto& [x, y] :
         {std::pair{30u, 10u}, std::pair{129u, 10u}, std::pair{30u, 109u}, std::pair{129u, 109u}}) {
        EXPECT_EQ(picture.At(x, y) & 0xFFFFFF, 0x2E2820u) << x << "," << y;
    }
    EXPECT_EQ(picture.At(10, 60), humangl::kClear) << "outside the panel the frame's clear colour";
    // The panel has 100 x 100 = 10000 pixels, so fewer than 9800 of background means that more
    // than 200 are covered by the figure.
    const size_t uBackground = CountWhere(picture, [](uint32_t c) { return (c & 0xFFFFFF) == 0x2E2820; });
    EXPECT_LT(uBackground, 9800u) << "the character and its wing cover part of the panel";
    EXPECT_TRUE(gltest::MatchesExpected("../trade/preview_shop_wing", picture, 24, 150));

    // The same character without the wing (a costume tried instead): the wing's pixels are gone.
    ASSERT_TRUE(ShowShopPreviewItem(sampledata::kSamplePreviewCostumeItem)) << Log();
    ASSERT_EQ(s.m_pModel->m_pWingModel, nullptr);
    DrawShopPreview(30.0f, 10.0f, 100.0f, 100.0f);
    gltest::Picture plain;
    ASSERT_TRUE(ShopFrame(plain));
    size_t uDiffering = 0;
    for (size_t i = 0; i < plain.vTexels.size(); ++i) {
        uDiffering += (plain.vTexels[i] & 0xFFFFFF) != (picture.vTexels[i] & 0xFFFFFF) ? 1 : 0;
    }
    EXPECT_GT(uDiffering, 40u);
    // Without a wing the fixed camera stands nearer (4.9 instead of 6.8 times the scale): a larger figure,
    // seen in the lower half of the panel, where the wing (on the upper back) does not reach.
    auto LowerFigure = [](const gltest::Picture& r) {
        // Counts figure pixels in rows 65 to 109, the lower 45 of the panel's 100 rows.
        size_t u = 0;
        for (uint32_t y = 65; y < 110; ++y) {
            for (uint32_t x = 30; x < 130; ++x) {
                u += (r.At(x, y) & 0xFFFFFF) != 0x2E2820u ? 1 : 0;
            }
        }
        return u;
    };
    EXPECT_GT(LowerFigure(plain), LowerFigure(picture));
}

} // namespace

// A drop-list monster framed by the automatic framing after its textures are loaded.

namespace {

using DropListGl = ShopWingGl;

// The suite name is an alias of the shop fixture, so the same set-up and release of the slots
// apply here.
TEST_F(DropListGl, TheMonsterIsFramedInsideThePanel) {
    constexpr int32_t kMonsterFace = 700;
    g_aItemDefs[kMonsterFace].m_aEffects[0] = ItemDefEffect{int16_t(kEffectClassMask), 9};
    uint8_t abyKey[kModelKeySize] = {};
    abyKey[20] = kModelKeyMark0;
    abyKey[21] = kModelKeyMark1;
    const uint16_t wFace = kMonsterFace;
    // The face fills bytes 22 and 23, right behind the two marks. It is copied with memcpy because
    // a byte array promises no alignment for a uint16_t. 700 is 0x02BC, stored as BC 02 on a
    // little-endian machine.
    std::memcpy(&abyKey[22], &wFace, 2);
    ASSERT_TRUE(ShowDropListPreviewModel(abyKey)) << Log();
    gltest::Picture picture;
    // The clock runs from 50000 to 51104 in steps of 16 ms, close enough together to keep the slot
    // from going idle. Thirty fit passes are expected at the end; even at one pass a frame, 40
    // frames are left for the textures to load.
    for (int i = 0; i < 70; ++i) {
        SetClock(50000 + 16 * uint32_t(i));
        DrawDropListPreview(30.0f, 10.0f, 100.0f, 100.0f);
        ASSERT_TRUE(Frame(
            [] {
                RenderPreviewTargets();
                g_pRenderDevice->SetRenderMode(3);
                DrawDropListPreview(30.0f, 10.0f, 100.0f, 100.0f);
            },
            picture));
    }
    const PreviewSlot& s = GetPreviewSlot(PreviewSlotId::DropListSlot);
    EXPECT_FALSE(s.m_bTexturesPending);
    EXPECT_TRUE(s.m_bBoundsValid);
    EXPECT_EQ(s.m_nFitPasses, 30);
    // The minima start beyond the picture and the maxima at 0. If no pixel differs from the
    // background, nMinX stays 1000 and nMaxX 0, and the first check below fails.
    uint32_t nMinX = 1000, nMaxX = 0, nMinY = 1000, nMaxY = 0;
    for (uint32_t y = 10; y < 110; ++y) {
        for (uint32_t x = 30; x < 130; ++x) {
            if ((picture.At(x, y) & 0xFFFFFF) != 0x2E2820) {
                nMinX = std::min(nMinX, x), nMaxX = std::max(nMaxX, x);
                nMinY = std::min(nMinY, y), nMaxY = std::max(nMaxY, y);
            }
        }
    }
    ASSERT_LE(nMinX, nMaxX) << "the monster shows";
    // Framed: clear of the borders, and neither lost in the middle nor cut.
    EXPECT_GT(nMinX, 32u);
    // The panel spans 30..129 by 10..109, so the four limits leave at least three background
    // pixels on each side: columns 30..32 and 127..129, rows 10..12 and 107..109.
    EXPECT_LT(nMaxX, 127u);
    EXPECT_GT(nMinY, 12u);
    EXPECT_LT(nMaxY, 107u);
    // Both ends count, hence the + 1. The longer side must reach 50 pixels, half of the panel.
    const uint32_t nFill = std::max(nMaxX - nMinX + 1, nMaxY - nMinY + 1);
    EXPECT_GE(nFill, 50u);
    EXPECT_TRUE(gltest::MatchesExpected("../trade/preview_droplist_monster", picture, 24, 150));
}

} // namespace

namespace {

// A lookup answer as the server sends it: header, flags, the found character's appearance.
std::vector<uint8_t> LookupAnswer(uint32_t dwFlags) {
    // The vector is eight zero bytes longer than the size given in the header. Fields not written
    // below stay zero, and the zero after the name ends it.
    std::vector<uint8_t> v(kCharacterLookupSize + 8, 0);
    MsgHeader h{};
    h.m_wSize = uint16_t(kCharacterLookupSize);
    h.m_wType = MSG_CharacterLookup;
    std::memcpy(v.data(), &h, sizeof(h));
    std::memcpy(&v[kLookupFlagsOffset], &dwFlags, 4);
    const uint16_t wFace = uint16_t(sampledata::kSampleFaceWarrior);
    std::memcpy(&v[kLookupPartsOffset], &wFace, 2);
    const uint16_t wMount = 2365;
    // The parts are two-byte codes, so entry 14 starts 28 bytes after the face in entry 0. This
    // mount is there for the test to see that the preview leaves it out.
    std::memcpy(&v[kLookupPartsOffset + 2 * 14], &wMount, 2);
    std::memcpy(&v[kLookupNameOffset], "Found", 5);
    const int32_t nFound = 1;
    std::memcpy(&v[kLookupStatusOffset], &nFound, 4);
    return v;
}

// Adds a field scene whose lookup window already holds the record "Found", the same name that
// LookupAnswer writes, so that answers can be sent through OnPacketEvent.
class InspectGl : public ShopWingGl {
protected:
    void SetUp() override {
        ShopWingGl::SetUp();
        m_pField = new KXFieldScene();
        g_pCurrentScene = m_pField;
        m_pField->m_pMyHuman = m_pOwn;
        // An answer is shown only for the record the window holds.
        m_pField->BuildCharacterLookupWindow();
        ASSERT_TRUE(ShowCharacterLookup(*m_pField, sampledata::BuildInspectReplyMessage("Found", 0, 10, {}).data()));
    }
    void TearDown() override {
        ResetInspectionPreview();
        if (m_pField != nullptr) {
            // Both scenes point at the same own character; this clears the field's pointer, and
            // the base TearDown clears the other.
            m_pField->m_pMyHuman = nullptr;
        }
        ShopWingGl::TearDown();
        g_CharacterLookupWindowState = CharacterLookupWindowState{};
    }
    // Frames with the lookup window's panel drawn; the last one read back.
    gltest::Picture Panel(int nFrames) {
        gltest::Picture picture;
        for (int i = 0; i < nFrames; ++i) {
            SetClock(60000 + 16 * uint32_t(i));
            DrawInspectPreview(30.0f, 10.0f, 100.0f, 100.0f);
            // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot
            // stand in a function that returns a picture.
            EXPECT_TRUE(Frame(
                [] {
                    RenderPreviewTargets();
                    g_pRenderDevice->SetRenderMode(3);
                    DrawInspectPreview(30.0f, 10.0f, 100.0f, 100.0f);
                },
                picture));
        }
        return picture;
    }
    // Counts the background pixels among the panel's 10000; 0 means that no preview image was
    // drawn.
    static size_t Background(const gltest::Picture& p) {
        size_t n = 0;
        for (uint32_t y = 10; y < 110; ++y) {
            for (uint32_t x = 30; x < 130; ++x) {
                n += (p.At(x, y) & 0xFFFFFF) == 0x2E2820 ? 1 : 0;
            }
        }
        return n;
    }
};

TEST_F(InspectGl, TheLookupAnswerShowsTheFoundCharacterInThePanel) {
    const std::vector<uint8_t> v = LookupAnswer(kLookupHasAppearance | 0x03);
    ASSERT_EQ(m_pField->OnPacketEvent(0, v.data()), 1);
    const PreviewSlot& I = GetPreviewSlot(PreviewSlotId::InspectSlot);
    ASSERT_NE(I.m_pModel, nullptr) << Log();
    EXPECT_EQ(I.m_pModel->m_bMounted, 0) << "the found character's mount is not shown";
    const gltest::Picture picture = Panel(8);
    EXPECT_EQ(picture.At(30, 10) & 0xFFFFFF, 0x2E2820u);
    EXPECT_EQ(picture.At(129, 109) & 0xFFFFFF, 0x2E2820u);
    const size_t uBackground = Background(picture);
    // Together the two limits ask for a figure of more than 100 and fewer than 7000 pixels, so
    // neither an empty panel nor one filled by a close-up passes.
    EXPECT_LT(uBackground, 9900u) << "the character shows";
    EXPECT_GT(uBackground, 3000u);
    // The same answer again (a refresh) keeps the character.
    const PreviewHuman* pShown = I.m_pModel;
    ASSERT_EQ(m_pField->OnPacketEvent(0, v.data()), 1);
    EXPECT_EQ(I.m_pModel, pShown);
}

TEST_F(InspectGl, AnAnswerWithoutTheAppearanceFlagLeavesThePanelEmpty) {
    // The first answer fills the slot, so that the null model after the second one proves a
    // removal. The temporary vector lives to the end of the full expression, long enough for
    // OnPacketEvent to read it.
    ASSERT_EQ(m_pField->OnPacketEvent(0, LookupAnswer(kLookupHasAppearance).data()), 1);
    ASSERT_NE(GetPreviewSlot(PreviewSlotId::InspectSlot).m_pModel, nullptr);
    ASSERT_EQ(m_pField->OnPacketEvent(0, LookupAnswer(0x03).data()), 1);
    EXPECT_EQ(GetPreviewSlot(PreviewSlotId::InspectSlot).m_pModel, nullptr);
    const gltest::Picture picture = Panel(3);
    // Nothing is drawn: the frame's clear colour fills the panel too.
    EXPECT_EQ(Background(picture), 0u);
    EXPECT_EQ(picture.At(80, 60), humangl::kClear);
}

} // namespace
