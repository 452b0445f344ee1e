// The font cache: slots by (face, height), the height and face replacements, a full cache, the borrowed
// handles of SetTextFont and the width estimate of MeasureTextWidth.
#include "social/text_font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/base/utf16.h"
#include "render/render_device.h"
#include "render/ui_font.h"
#include "ui/s_text.h"

namespace {

// One font as the cache asked for it, with the height and weight as passed. The face is kept as
// UTF-8 for both calls, so one comparison serves the narrow and the wide one.
struct MadeFont {
    bool bWide;
    int nHeight;
    int nWeight;
    std::string strFace;
};

// Grows by one for each font created. Its size is how the tests tell a cached handle from a new
// font; failed creations are not recorded.
std::vector<MadeFont> g_vMade;
int g_nDeleted = 0;
bool g_bFailCreation = false;

// Returns a real heap object, so each font has its own address and handles can be compared. The
// object has to come back through RecordDelete.
plat::HFONT RecordA(int nHeight, int nWeight, const char* szFace) {
    if (g_bFailCreation) {
        return nullptr;
    }
    g_vMade.push_back({false, nHeight, nWeight, szFace});
    return new plat::TextFont();
}

plat::HFONT RecordW(int nHeight, int nWeight, const char16_t* szFace) {
    if (g_bFailCreation) {
        return nullptr;
    }
    g_vMade.push_back({true, nHeight, nWeight, plat::Utf16ToUtf8Lenient(szFace)});
    return new plat::TextFont();
}

// Frees with delete what RecordA and RecordW made with new, so no handle from another factory may
// reach it.
bool RecordDelete(plat::HGDIOBJ h) {
    ++g_nDeleted;
    delete h;
    return true;
}

const TextFontFactory kRecording = {RecordA, RecordW, RecordDelete};

// Puts the cache on the recording factory with known interface font settings and no render device.
// All of these are globals shared with other tests, so each one is saved and put back.
class FontCacheTest : public testing::Test {
protected:
    void SetUp() override {
        m_nHeight = g_nUIFontHeight;
        m_nWeight = g_nUIFontWeight;
        std::memcpy(m_szFace, g_szUIFontFace, sizeof(m_szFace));
        g_nUIFontHeight = 20;
        g_nUIFontWeight = 500;
        std::strcpy(g_szUIFontFace, "Tahoma");
        m_pPreviousDevice = g_pRenderDevice;
        // Without a device MeasureTextWidth has no text surface and must use its estimate.
        g_pRenderDevice = nullptr;
        m_pPrevious = SetTextFontFactory(&kRecording);
        ClearFontCache();
        g_vMade.clear();
        // The counters are reset after the cache is cleared, so fonts dropped by that clearing are
        // not counted in the test.
        g_nDeleted = 0;
        g_bFailCreation = false;
    }
    void TearDown() override {
        // Has to come before the factory is put back: the cached fonts were made by the recording
        // factory and must be deleted by it.
        ClearFontCache();
        SetTextFontFactory(m_pPrevious);
        g_pRenderDevice = m_pPreviousDevice;
        g_nUIFontHeight = m_nHeight;
        g_nUIFontWeight = m_nWeight;
        std::memcpy(g_szUIFontFace, m_szFace, sizeof(m_szFace));
    }

    int m_nHeight = 0;
    int m_nWeight = 0;
    // Sized from the global itself, so the copies in both directions cover the whole buffer.
    char m_szFace[sizeof(g_szUIFontFace)] = {};
    RenderDevice* m_pPreviousDevice = nullptr;
    const TextFontFactory* m_pPrevious = nullptr;
};

// A first request and a second one that must give the same handle without a new font.
struct SameFontCase {
    const char* szName;
    int32_t nFace, nHeight;   // first request
    int32_t nFace2, nHeight2; // second request
    int32_t nUsed;            // used height of both
    bool bWide;               // the font came through the wide call
    int nWeight;
    const char* szFace;
};

// Heights 8 and 40 are kept, while 5, 41 and 0 turn into the interface height of 20. Faces 9 and
// -1 turn into face 0, which takes the interface face and weight through the narrow call. The
// other faces here have fixed names, go through the wide call and weigh 400, or 700 for face 2.
const SameFontCase kSameFontCases[] = {
    {"face3_twice", 3, 20, 3, 20, 20, true, 400, "DFKai-SB"},
    {"low_height_is_the_ui_height", 0, 5, 0, 20, 20, false, 500, "Tahoma"},
    {"high_height_is_the_ui_height", 4, 41, 4, 20, 20, true, 400, "PMingLiU"},
    {"face9_is_face0", 9, 20, 0, 20, 20, false, 500, "Tahoma"},
    {"face_minus1_is_face0", -1, 20, 0, 20, 20, false, 500, "Tahoma"},
    {"face2_is_bold_jhenghei", 2, 8, 2, 8, 8, true, 700, "Microsoft JhengHei"},
    {"face7_kaiti", 7, 40, 7, 40, 40, true, 400, "KaiTi"},
    {"face0_no_height_is_the_ui_height", 5, 0, 5, 20, 20, true, 400, "Microsoft YaHei"},
};

class SameFont : public FontCacheTest, public testing::WithParamInterface<SameFontCase> {};

TEST_P(SameFont, OneFontServesBothRequests) {
    const SameFontCase& c = GetParam();
    int32_t nUsed = -1;
    plat::HFONT h1 = GetCachedFont(c.nFace, c.nHeight, &nUsed);
    ASSERT_NE(h1, nullptr);
    EXPECT_EQ(nUsed, c.nUsed);
    // Set back to -1 so that the second call has to write the height itself even though it finds
    // the font in the cache.
    nUsed = -1;
    EXPECT_EQ(GetCachedFont(c.nFace2, c.nHeight2, &nUsed), h1);
    EXPECT_EQ(nUsed, c.nUsed);
    // One creation for two requests: the replaced face and height are what the slot is looked up
    // by, not the values passed in.
    ASSERT_EQ(g_vMade.size(), 1u);
    EXPECT_EQ(g_vMade[0].bWide, c.bWide);
    EXPECT_EQ(g_vMade[0].nHeight, c.nUsed) << "a positive cell height";
    EXPECT_EQ(g_vMade[0].nWeight, c.nWeight);
    EXPECT_EQ(g_vMade[0].strFace, c.szFace);
}

INSTANTIATE_TEST_SUITE_P(Cases, SameFont, testing::ValuesIn(kSameFontCases),
                         [](const testing::TestParamInfo<SameFontCase>& i) { return std::string(i.param.szName); });

TEST_F(FontCacheTest, NoFaceAndNoHeightIsNoFont) {
    int32_t nUsed = -1;
    EXPECT_EQ(GetCachedFont(0, 0, &nUsed), nullptr);
    EXPECT_EQ(nUsed, 0);
    // Face -3 counts as face 0 and height -1 as no height, so this is the same request as the one
    // above. A face of its own without a height does get a font, as face 5 with height 0 shows in
    // the table.
    EXPECT_EQ(GetCachedFont(-3, -1, &nUsed), nullptr);
    EXPECT_TRUE(g_vMade.empty());
    SText text(-1, "", 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 1, kTextAlignLeft);
    // A made-up handle, so that the null found below must have been written by SetTextFont. It is
    // only an address and must not be drawn with or deleted.
    text.m_aLabels[0].m_hFont = reinterpret_cast<plat::HFONT>(&nUsed);
    EXPECT_EQ(SetTextFont(&text, 0, 0), 20) << "the interface font's height";
    EXPECT_EQ(text.m_aLabels[0].m_hFont, nullptr) << "back on the interface font";
}

TEST_F(FontCacheTest, AFailedCreationIsNotCachedAndIsTriedAgain) {
    g_bFailCreation = true;
    int32_t nUsed = -1;
    EXPECT_EQ(GetCachedFont(1, 12, &nUsed), nullptr);
    EXPECT_EQ(nUsed, 0);
    g_bFailCreation = false;
    // Had the failure taken a slot, this request would find the null again instead of calling the
    // factory.
    EXPECT_NE(GetCachedFont(1, 12, &nUsed), nullptr);
    EXPECT_EQ(nUsed, 12);
}

TEST_F(FontCacheTest, AFullCacheDeletesEachNewFontAndKeepsTheCachedOnes) {
    std::vector<plat::HFONT> vCached;
    for (int32_t i = 0; i < kFontCacheSlots; ++i) {
        int32_t nUsed = 0;
        // Gives each slot its own pair: i = 0 is face 0 at height 8, i = 9 is face 1 at height 9.
        // The pair asked for below, face 1 at 30, would be i = 177, so the slots must number no
        // more than that.
        vCached.push_back(GetCachedFont(i % 8, 8 + i / 8, &nUsed));
        ASSERT_NE(vCached.back(), nullptr) << i;
    }
    // The refusal is not remembered, so each try creates a font and deletes it again: two more
    // made, two deleted.
    for (int nTry = 0; nTry < 2; ++nTry) {
        int32_t nUsed = -1;
        EXPECT_EQ(GetCachedFont(1, 30, &nUsed), nullptr);
        EXPECT_EQ(nUsed, 0);
    }
    EXPECT_EQ(g_nDeleted, 2) << "each refused font is deleted";
    EXPECT_EQ(g_vMade.size(), size_t(kFontCacheSlots) + 2);
    // The full cache pushes nothing out; each earlier pair still gives its first handle.
    for (int32_t i = 0; i < kFontCacheSlots; ++i) {
        int32_t nUsed = 0;
        EXPECT_EQ(GetCachedFont(i % 8, 8 + i / 8, &nUsed), vCached[size_t(i)]);
        EXPECT_EQ(nUsed, 8 + i / 8);
    }
    SText text(-1, "", 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 1, kTextAlignLeft);
    EXPECT_EQ(SetTextFont(&text, 1, 30), 20) << "a full cache leaves the control on the interface font";
    EXPECT_EQ(text.m_aLabels[0].m_hFont, nullptr);
}

TEST_F(FontCacheTest, SetTextFontLendsTheCachedHandleAndReturnsItsHeight) {
    SText text(-1, "", 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 1, kTextAlignLeft);
    EXPECT_EQ(SetTextFont(&text, 6, 18), 18);
    int32_t nUsed = 0;
    // The cache gives the very handle the label holds, so the label owns no font of its own.
    plat::HFONT h = GetCachedFont(6, 18, &nUsed);
    EXPECT_EQ(text.m_aLabels[0].m_hFont, h);
    EXPECT_EQ(text.m_aLabels[0].m_nFontHeight, 18);
    EXPECT_EQ(SetTextFont(&text, 6, 18), 18) << "the same font again changes nothing";
    // Three requests for face 6 at 18, two through SetTextFont and one direct, made one font.
    EXPECT_EQ(g_vMade.size(), 1u);
}

struct MeasureCase {
    const char* szName;
    const char* szText;
    float fExpected;
};

// Bytes are counted, not characters: five letters give 5 x 6 + 18 = 48, and the four bytes of the
// last text give 4 x 6 + 18 = 42. An empty text still measures 18.
const MeasureCase kMeasureCases[] = {
    {"empty", "", 18.0f},
    {"latin", "abcde", 48.0f},
    {"double_byte", "\xcd\xf5\xd5\xdf", 42.0f},
};

class MeasureWithoutDevice : public FontCacheTest, public testing::WithParamInterface<MeasureCase> {};

TEST_P(MeasureWithoutDevice, GivesSixPerBytePlus18AndTakesTheSlot) {
    // The height of 14 has no part in the estimate; it only selects the font slot.
    EXPECT_EQ(MeasureTextWidth(GetParam().szText, 3, 14), GetParam().fExpected);
    EXPECT_EQ(g_vMade.size(), 1u) << "the slot is taken even without a text surface";
}

INSTANTIATE_TEST_SUITE_P(Cases, MeasureWithoutDevice, testing::ValuesIn(kMeasureCases),
                         [](const testing::TestParamInfo<MeasureCase>& i) { return std::string(i.param.szName); });

TEST_F(FontCacheTest, MeasureWithADeviceButNoTextSurfaceIsTheEstimate) {
    RenderDevice device(1024, 768, 32, 0);
    g_pRenderDevice = &device;
    // The device has no label DC, so this is 3 x 6 + 18 = 36, the same as with no device.
    EXPECT_EQ(MeasureTextWidth("abc", 0, 20), 36.0f);
    // The device is a local that is gone before TearDown runs, so the global must let go of it
    // here.
    g_pRenderDevice = nullptr;
}

// With real fonts on a text surface the GDI extent wins once it is wider than 6 a byte.
TEST(FontCacheGdi, MeasureUsesTheFontsExtentWhenWider) {
    // This test has no fixture, and it needs fonts from the real factory, so it starts with an
    // empty cache.
    ClearFontCache();
    RenderDevice device(1024, 768, 32, 0);
    device.m_hLabelDC = plat::CreateCompatibleDC(nullptr);
    RenderDevice* pOld = g_pRenderDevice;
    g_pRenderDevice = &device;
    plat::HFONT hInterface = plat::CreateFontUtf8(12, 400, "Tahoma");
    // Gives the DC a known font, whose handle is compared after the measuring.
    plat::SelectObject(device.m_hLabelDC, hInterface);
    plat::HGDIOBJ hBefore = plat::GetCurrentObject(device.m_hLabelDC, plat::OBJ_FONT);
    // The estimate is a lower bound: 4 x 6 + 18 = 42 holds for thin letters at height 10, while
    // eight wide letters at height 40 must pass 8 x 6 + 18 = 66.
    const float fNarrow = MeasureTextWidth("iiii", 1, 10);
    const float fWide = MeasureTextWidth("WWWWWWWW", 1, 40);
    EXPECT_EQ(fNarrow, 4 * 6 + 18.0f) << "thin letters stay at the estimate";
    EXPECT_GT(fWide, 8 * 6 + 18.0f);
    EXPECT_EQ(plat::GetCurrentObject(device.m_hLabelDC, plat::OBJ_FONT), hBefore) << "the previous font is back";
    g_pRenderDevice = pOld;
    // The DC goes first, because the interface font is still selected in it and GDI fonts are to
    // be deleted only when no DC holds them.
    plat::DeleteDC(device.m_hLabelDC);
    plat::DeleteObject(hInterface);
    // Leaves the device without a handle to the deleted DC when it is destroyed.
    device.m_hLabelDC = nullptr;
    ClearFontCache();
}

} // namespace
