// The null back end itself: it keeps no record unless a test asks for one (a headless game would grow by
// every draw otherwise), and its clears fill exactly the rectangles asked for, in every texel size.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "gfx_fixture.h"

namespace {

using namespace plat;
using gfxtest::NullDeviceTest;

// Drives devices over the null back end and checks what that back end holds afterwards: its
// counters, its log and draw records, and the raw bytes of its images. The recording tests push
// fixed frames through one helper and compare the record with the recording flag in force. The
// clear tests run one body over a table of cases: a whole clear, then a second clear limited by
// viewport or rectangle, then a comparison texel by texel with values worked out in the table. The
// last test makes the same kind of comparison for an unscaled StretchRect. The image checks turn
// no recording on, since ImageBits reads the stored images and not the record.
struct Vertex {
    float x, y, z, rhw;
    DWORD color;
};

// One frame is one clear, one scene, one draw of a single triangle and one present. The tests rely
// on this ratio: n frames must add n to both the draw count and the present count.
void DrawFrames(Device9* pDevice, int nFrames) {
    const Vertex v[3] = {{0, 0, 0, 1, 0xFFFFFFFF}, {10, 0, 0, 1, 0xFFFFFFFF}, {0, 10, 0, 1, 0xFFFFFFFF}};
    pDevice->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
    for (int i = 0; i < nFrames; ++i) {
        pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        pDevice->BeginScene();
        // i & 1 gives 0, 1, 0, 1 and so on, so two frames in a row do not set the same value.
        pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, i & 1);
        pDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, sizeof(Vertex));
        pDevice->EndScene();
        pDevice->Present(nullptr, nullptr, nullptr, nullptr);
    }
}

using NullRecordingTest = NullDeviceTest;

TEST_F(NullRecordingTest, ABackEndMadeWithoutBeingAskedKeepsNoRecordButCounts) {
    // This is the premise of the test. The fixture made its device under the default in force, so
    // with a default of true the empty record below would not be expected, and the test stops
    // here.
    ASSERT_FALSE(GetNullRecordingDefault());
    EXPECT_FALSE(m_pNull->IsRecording());
    DrawFrames(m_pDevice, 200);
    EXPECT_TRUE(m_pNull->Log().empty());
    EXPECT_TRUE(m_pNull->Draws().empty());
    // The helper set this render state 200 times and the answer is still 0, because CountCalls
    // works from the record. DrawCount and PresentCount are kept apart from it and go on counting.
    EXPECT_EQ(m_pNull->CountCalls(GfxCall::SetRenderState), 0u);
    EXPECT_EQ(m_pNull->DrawCount(), 200u);
    EXPECT_EQ(m_pNull->PresentCount(), 200u);
}

TEST_F(NullRecordingTest, AScopeRecordsFromTheFirstCallOfTheDevicesMadeInsideIt) {
    Device9* pRecorded = nullptr;
    {
        // The scope must be open when CreateDevice runs, because a back end takes the default at
        // its making. It closes before the drawing below, which shows that the flag does not
        // follow the default afterwards.
        ScopedNullRecording recording;
        ASSERT_EQ(m_pD3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_MIXED_VERTEXPROCESSING, &m_pp, &pRecorded),
                  D3D_OK);
    }
    EXPECT_FALSE(GetNullRecordingDefault()) << "the default comes back when the scope ends";
    NullBackend* pNull = GetNullBackend(pRecorded);
    ASSERT_NE(pNull, nullptr);
    ASSERT_TRUE(pNull->IsRecording()) << "a back end keeps what it was made with";
    ASSERT_FALSE(pNull->Log().empty()) << "the swap chain's images are in the record";
    // The oldest entry is an image creation made inside CreateDevice itself. Calling
    // SetRecording(true) on the finished device would come too late to catch it.
    EXPECT_EQ(pNull->Log().front().eEvent, NullEvent::Create);
    DrawFrames(pRecorded, 3);
    EXPECT_EQ(pNull->Draws().size(), 3u);
    // Three vertices of 20 bytes, four floats and a colour, make 60 bytes. The array they came
    // from was local to DrawFrames and is gone by now, so the record has to own a copy.
    EXPECT_EQ(pNull->Draws().back().vVertices.size(), 3 * sizeof(Vertex));
    EXPECT_EQ(pNull->CountCalls(GfxCall::BeginScene), 3u);
    // Switching off stops new entries and keeps the old ones: a fourth frame is drawn, yet the
    // list stays at 3.
    pNull->SetRecording(false);
    DrawFrames(pRecorded, 1);
    EXPECT_EQ(pNull->Draws().size(), 3u);
    // pNull was obtained from this device, so it is not used after this release.
    pRecorded->Release();

    // A second device, made with the scope closed, shows that the default really went back and
    // that recording did not leak from the first device.
    Device9* pPlain = nullptr;
    ASSERT_EQ(m_pD3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_MIXED_VERTEXPROCESSING, &m_pp, &pPlain),
              D3D_OK);
    EXPECT_FALSE(GetNullBackend(pPlain)->IsRecording());
    pPlain->Release();
}

TEST_F(NullRecordingTest, EachDrawKeepsTheMaterialInForceWhenItRan) {
    // The fixture's device was made without recording, so it is switched on by hand. Missing the
    // entries from device creation does not matter here, since just the two draws below are read.
    m_pNull->SetRecording(true);
    D3DMATERIAL9 lit{};
    lit.Diffuse = {0.25f, 0.5f, 0.75f, 1.0f};
    lit.Emissive = {0.1f, 0.2f, 0.3f, 1.0f};
    m_pDevice->SetMaterial(&lit);
    DrawFrames(m_pDevice, 1);
    // All zero, so each value checked differs from the lit material. Both records are read after
    // this one is set: a record that merely referred to the device's current material would show 0
    // for the first draw too.
    D3DMATERIAL9 dark{};
    m_pDevice->SetMaterial(&dark);
    DrawFrames(m_pDevice, 1);
    ASSERT_EQ(m_pNull->Draws().size(), 2u);
    EXPECT_FLOAT_EQ(m_pNull->Draws()[0].material.Diffuse.g, 0.5f);
    EXPECT_FLOAT_EQ(m_pNull->Draws()[0].material.Emissive.b, 0.3f);
    EXPECT_FLOAT_EQ(m_pNull->Draws()[1].material.Diffuse.g, 0.0f) << "a later material does not reach back";
}

// ---- Clears ----

struct ClearCase {
    // Names the case in failure messages and, with its punctuation replaced, in the test's own
    // name. Two cases must therefore still differ after that replacement, as GoogleTest refuses
    // duplicate names.
    const char* szName = "";
    D3DFORMAT eFormat = D3DFMT_X8R8G8B8;
    // Chooses between a depth surface cleared with D3DCLEAR_ZBUFFER and a colour target cleared
    // with D3DCLEAR_TARGET.
    bool bDepth = false;
    UINT uWidth = 0;
    UINT uHeight = 0;
    D3DRECT rect{};             // the second clear; x2 0: the whole viewport
    D3DVIEWPORT9 viewport{};    // Width 0: the whole target
    // Given as the raw bits stored in the image, not as a D3DCOLOR. For a two-byte format just the
    // low 16 bits are used, so white in 565 is 0xFFFF.
    uint32_t uFirst = 0;        // texel value of the first, whole clear
    uint32_t uSecond = 0;       // of the second
    D3DCOLOR dwSecondColor = 0; // colour clears: the colour that gives uSecond
    float fSecondZ = 0.0f;      // depth clears
};

// Serves both as clear colour and as expected texel: in the 32-bit formats the colour is stored
// bit for bit, and the top byte of X8R8G8B8 is expected to keep the FF it was given.
constexpr uint32_t kBlack32 = 0xFF000000;

class NullClearTest : public NullDeviceTest, public testing::WithParamInterface<ClearCase> {};

TEST_P(NullClearTest, FillsEveryTexelOfTheRectangleAndNoOther) {
    const ClearCase& c = GetParam();
    Surface9* pSurface = nullptr;
    if (c.bDepth) {
        ASSERT_EQ(m_pDevice->CreateDepthStencilSurface(c.uWidth, c.uHeight, c.eFormat, D3DMULTISAMPLE_NONE, 0, FALSE,
                                                       &pSurface, nullptr),
                  D3D_OK);
        ASSERT_EQ(m_pDevice->SetDepthStencilSurface(pSurface), D3D_OK);
        // A colour target of the same size keeps the viewport on the depth surface.
        Surface9* pColor = nullptr;
        ASSERT_EQ(m_pDevice->CreateRenderTarget(c.uWidth, c.uHeight, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, 0, FALSE,
                                                &pColor, nullptr),
                  D3D_OK);
        // Setting a render target resets the viewport to the whole of it, so this must come before
        // the case's own viewport is set.
        ASSERT_EQ(m_pDevice->SetRenderTarget(0, pColor), D3D_OK);
        // The device holds its own reference to a bound target, so the local one can go at once.
        pColor->Release();
    } else {
        ASSERT_EQ(m_pDevice->CreateRenderTarget(c.uWidth, c.uHeight, c.eFormat, D3DMULTISAMPLE_NONE, 0, FALSE,
                                                &pSurface, nullptr),
                  D3D_OK);
        ASSERT_EQ(m_pDevice->SetRenderTarget(0, pSurface), D3D_OK);
    }
    const DWORD dwFlags = c.bDepth ? D3DCLEAR_ZBUFFER : D3DCLEAR_TARGET;
    // The first clear, white or depth 0, covers the whole target.
    ASSERT_EQ(m_pDevice->Clear(0, nullptr, dwFlags, 0xFFFFFFFF, 0.0f, 0), D3D_OK);
    // Clear is confined to the viewport. Set before the first clear, a small viewport would leave
    // the texels outside it without uFirst, and the comparison would fail there.
    if (c.viewport.Width != 0) {
        ASSERT_EQ(m_pDevice->SetViewport(&c.viewport), D3D_OK);
    }
    // Direct3D wants the count and the pointer to agree: 1 with a rectangle, or 0 with null for
    // the whole viewport.
    const bool bRect = c.rect.x2 != 0;
    ASSERT_EQ(m_pDevice->Clear(bRect ? 1 : 0, bRect ? &c.rect : nullptr, dwFlags, c.dwSecondColor, c.fSecondZ, 0),
              D3D_OK);

    const std::vector<uint8_t>* pBits = m_pNull->ImageBits(pSurface->BackendHandle(), 0);
    ASSERT_NE(pBits, nullptr);
    // The two 16-bit formats take 2 bytes and the other formats in the table take 4. A case with a
    // format of another size needs a change here as well.
    const UINT uTexel = c.eFormat == D3DFMT_R5G6B5 || c.eFormat == D3DFMT_D16 ? 2 : 4;
    // The rows lie without padding, which the offset in the loop depends on: 33 x 17 texels of 2
    // bytes make 1122 bytes.
    ASSERT_EQ(pBits->size(), size_t(c.uWidth) * c.uHeight * uTexel);
    // The area of the second clear: the rectangle within the viewport.
    LONG nLeft = c.viewport.Width != 0 ? LONG(c.viewport.X) : 0;
    LONG nTop = c.viewport.Width != 0 ? LONG(c.viewport.Y) : 0;
    LONG nRight = c.viewport.Width != 0 ? LONG(c.viewport.X + c.viewport.Width) : LONG(c.uWidth);
    LONG nBottom = c.viewport.Width != 0 ? LONG(c.viewport.Y + c.viewport.Height) : LONG(c.uHeight);
    // Right and bottom are exclusive. The viewport {5, 2, 17, 9} spans x 5 to 22 and y 2 to 11;
    // cut with the rectangle {0, 0, 12, 12} that leaves x 5 to 12 and y 2 to 11, or 7 x 9 texels.
    if (bRect) {
        nLeft = std::max(nLeft, c.rect.x1);
        nTop = std::max(nTop, c.rect.y1);
        nRight = std::min(nRight, c.rect.x2);
        nBottom = std::min(nBottom, c.rect.y2);
    }
    size_t uWrong = 0;
    for (LONG y = 0; y < LONG(c.uHeight); ++y) {
        for (LONG x = 0; x < LONG(c.uWidth); ++x) {
            // Starts at zero because a 16-bit texel fills just the low two bytes; leftover upper
            // bits would spoil the comparison.
            uint32_t uTexelValue = 0;
            std::memcpy(&uTexelValue, pBits->data() + (size_t(y) * c.uWidth + size_t(x)) * uTexel, uTexel);
            const bool bInside = x >= nLeft && x < nRight && y >= nTop && y < nBottom;
            const uint32_t uWanted = bInside ? c.uSecond : c.uFirst;
            // Each wrong texel raises the count, but only the first five are printed, so a clear
            // that missed entirely does not flood the output.
            if (uTexelValue != uWanted && uWrong++ < 5) {
                ADD_FAILURE() << c.szName << ": texel (" << x << ", " << y << ") is 0x" << std::hex << uTexelValue
                              << ", wanted 0x" << uWanted;
            }
        }
    }
    EXPECT_EQ(uWrong, 0u) << c.szName;
    pSurface->Release();
}

// The first clear writes white or depth 0, so uFirst is all ones for colour and 0 for depth. Depth
// 1 in a 24-bit format is 16777215 << 8 = 0xFFFFFF00, with the low byte 0. The odd widths and
// one-texel areas try fills that do not divide evenly: {3, 5, 16, 6} is 13 texels wide and one row
// high.
const ClearCase kClearCases[] = {
    {.szName = "whole 32-bit target",
     .eFormat = D3DFMT_X8R8G8B8,
     .uWidth = 37,
     .uHeight = 23,
     .uFirst = 0xFFFFFFFF,
     .uSecond = kBlack32,
     .dwSecondColor = kBlack32},
    {.szName = "32-bit rectangle of odd width",
     .eFormat = D3DFMT_A8R8G8B8,
     .uWidth = 64,
     .uHeight = 40,
     .rect = {3, 5, 16, 6},
     .uFirst = 0xFFFFFFFF,
     .uSecond = 0x80336699,
     .dwSecondColor = 0x80336699},
    {.szName = "rectangle over the right and bottom edges",
     .eFormat = D3DFMT_X8R8G8B8,
     .uWidth = 50,
     .uHeight = 30,
     .rect = {41, 20, 90, 70},
     .uFirst = 0xFFFFFFFF,
     .uSecond = 0xFF102030,
     .dwSecondColor = 0xFF102030},
    {.szName = "one texel",
     .eFormat = D3DFMT_X8R8G8B8,
     .uWidth = 8,
     .uHeight = 8,
     .rect = {7, 7, 8, 8},
     .uFirst = 0xFFFFFFFF,
     .uSecond = 0xFF010203,
     .dwSecondColor = 0xFF010203},
    {.szName = "viewport inside the target",
     .eFormat = D3DFMT_X8R8G8B8,
     .uWidth = 40,
     .uHeight = 20,
     .viewport = {5, 2, 17, 9, 0.0f, 1.0f},
     .uFirst = 0xFFFFFFFF,
     .uSecond = 0xFF00FF00,
     .dwSecondColor = 0xFF00FF00},
    {.szName = "rectangle cut by the viewport",
     .eFormat = D3DFMT_X8R8G8B8,
     .uWidth = 40,
     .uHeight = 20,
     .rect = {0, 0, 12, 12},
     .viewport = {5, 2, 17, 9, 0.0f, 1.0f},
     .uFirst = 0xFFFFFFFF,
     .uSecond = 0xFF0000FF,
     .dwSecondColor = 0xFF0000FF},
    {.szName = "16-bit 565 of odd width",
     .eFormat = D3DFMT_R5G6B5,
     .uWidth = 33,
     .uHeight = 17,
     .rect = {1, 1, 32, 16},
     .uFirst = 0xFFFF,
     // red 0x80 >> 3 = 16, green 0x40 >> 2 = 16, blue 0x20 >> 3 = 4
     .uSecond = (16u << 11) | (16u << 5) | 4u,
     .dwSecondColor = 0xFF804020},
    {.szName = "16-bit column one texel wide",
     .eFormat = D3DFMT_R5G6B5,
     .uWidth = 1,
     .uHeight = 9,
     .uFirst = 0xFFFF,
     .uSecond = 0xF800,
     .dwSecondColor = 0xFFFF0000},
    {.szName = "depth D24X8 rectangle to 1 as every frame clears",
     .eFormat = D3DFMT_D24X8,
     .bDepth = true,
     .uWidth = 12,
     .uHeight = 12,
     .rect = {4, 0, 12, 3},
     .uFirst = 0,
     .uSecond = 16777215u << 8,
     .fSecondZ = 1.0f},
    {.szName = "depth D24S8 to 0.5",
     .eFormat = D3DFMT_D24S8,
     .bDepth = true,
     .uWidth = 31,
     .uHeight = 7,
     .rect = {2, 1, 29, 6},
     .uFirst = 0,
     // 0.5 * 16777215 + 0.5 = 8388608 in the upper 24 bits, stencil 0
     .uSecond = 8388608u << 8,
     .fSecondZ = 0.5f},
    {.szName = "depth D16 to 1",
     .eFormat = D3DFMT_D16,
     .bDepth = true,
     .uWidth = 15,
     .uHeight = 5,
     .uFirst = 0,
     .uSecond = 0xFFFF,
     .fSecondZ = 1.0f},
};

// GoogleTest accepts only letters, digits and underscores in these names, so "depth D16 to 1"
// becomes "depth_D16_to_1".
INSTANTIATE_TEST_SUITE_P(Clears, NullClearTest, testing::ValuesIn(kClearCases),
                         [](const testing::TestParamInfo<ClearCase>& info) {
                             std::string str = info.param.szName;
                             for (char& ch : str) {
                                 // The cast keeps the argument in the range std::isalnum is
                                 // defined for, as a plain char may be negative.
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return str;
                         });

TEST_F(NullDeviceTest, AnUnscaledStretchCopiesTheRectangleTexelForTexel) {
    Surface9* pSource = nullptr;
    Surface9* pDest = nullptr;
    ASSERT_EQ(m_pDevice->CreateRenderTarget(16, 8, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, 0, FALSE, &pSource, nullptr),
              D3D_OK);
    ASSERT_EQ(m_pDevice->CreateRenderTarget(16, 8, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, 0, FALSE, &pDest, nullptr),
              D3D_OK);
    // Source: a distinct value per texel.
    std::vector<uint32_t> vTexels(16 * 8);
    // Texel (x, y) holds y * 16 + x, from 0 to 127, under a full alpha byte, so a copy that is
    // shifted by even one texel shows up.
    for (size_t i = 0; i < vTexels.size(); ++i) {
        vTexels[i] = 0xFF000000u | uint32_t(i);
    }
    const RECT rcAll{0, 0, 16, 8};
    // Fills the source straight through the back end, without a device call. The last argument is
    // the distance between rows, 64 bytes.
    m_pNull->UploadImage(pSource->BackendHandle(), 0, rcAll, vTexels.data(), 16 * 4);
    const RECT rcFrom{2, 1, 7, 4};
    const RECT rcTo{10, 4, 15, 7};
    // Both rectangles are 5 x 3, so each destination texel has exactly one source texel and no
    // filter is needed.
    ASSERT_EQ(m_pDevice->StretchRect(pSource, &rcFrom, pDest, &rcTo, D3DTEXF_NONE), D3D_OK);
    const std::vector<uint8_t>& vBits = *m_pNull->ImageBits(pDest->BackendHandle(), 0);
    for (LONG y = 0; y < 8; ++y) {
        for (LONG x = 0; x < 16; ++x) {
            uint32_t u = 0;
            std::memcpy(&u, vBits.data() + (size_t(y) * 16 + size_t(x)) * 4, 4);
            const bool bInside = x >= 10 && x < 15 && y >= 4 && y < 7;
            // Undoes the move from (2, 1) to (10, 4), which is 8 across and 3 down. Texel (10, 4)
            // wants source (2, 1), number 18, or 0xFF000012. Outside the rectangle 0 is wanted,
            // the content expected of a target that nothing has written.
            const uint32_t uWanted = bInside ? vTexels[size_t(y - 3) * 16 + size_t(x - 8)] : 0u;
            EXPECT_EQ(u, uWanted) << "(" << x << ", " << y << ")";
        }
    }
    pSource->Release();
    pDest->Release();
}

} // namespace
