// Image files whose header announces far more texels than their data could fill are refused before
// anything the size of that picture is allocated.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "allocation_cap.h"
#include "gfx_fixture.h"
#include "image_files.h"
#include "platform/gfx/d3dx9.h"
#include "platform/gfx/image_codec.h"

namespace {

using namespace plat;

// Far below the 256 MB of one 32-bit level of the announced picture, well above what a refusal needs
// (libjpeg's own working rows come from malloc and are not counted here).
constexpr size_t kCap = 4u * 1024 * 1024;

struct OverclaimCase {
    const char* szName;
    std::vector<uint8_t> (*pfnMake)();
    size_t uMaxBytes; // the most the file may be
};

const OverclaimCase kCases[] = {
    {"tga_true_colour_rle", [] { return gfxtest::MakeOverclaimingRleTga(false); }, 273},
    {"tga_colour_mapped_rle", [] { return gfxtest::MakeOverclaimingRleTga(true); }, 300},
    {"png", gfxtest::MakeOverclaimingPng, 1024},
    {"jpeg", gfxtest::MakeOverclaimingJpeg, 1024},
    {"bmp", gfxtest::MakeOverclaimingBmp, 1024},
    {"dds", gfxtest::MakeOverclaimingDds, 1024},
};

void PrintTo(const OverclaimCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

class OverclaimTest : public gfxtest::NullDeviceTest, public ::testing::WithParamInterface<OverclaimCase> {};

TEST_P(OverclaimTest, HeaderIsReadButTheFileIsRefusedWithoutALargeAllocation) {
    const std::vector<uint8_t> v = GetParam().pfnMake();
    ASSERT_FALSE(v.empty());
    ASSERT_LE(v.size(), GetParam().uMaxBytes);

    Texture9* pTexture = nullptr;
    HRESULT hr = D3D_OK;
    size_t uLargest = 0;
    {
        gfxtest::AllocationWatch watch;
        hr = D3DXCreateTextureFromFileInMemoryEx(m_pDevice, v.data(), static_cast<UINT>(v.size()), D3DX_DEFAULT,
                                                 D3DX_DEFAULT, 1, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_NONE,
                                                 D3DX_FILTER_NONE, 0, nullptr, nullptr, &pTexture);
        uLargest = watch.Largest();
    }
    EXPECT_EQ(hr, D3DXERR_INVALIDDATA);
    EXPECT_EQ(pTexture, nullptr);
    EXPECT_LT(uLargest, kCap) << "bytes asked for at once";

    DecodedImage image;
    {
        gfxtest::AllocationWatch watch;
        EXPECT_EQ(DecodeImage(v.data(), v.size(), false, image), D3DXERR_INVALIDDATA);
        EXPECT_LT(watch.Largest(), kCap);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, OverclaimTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.szName); });

class OverclaimFolderTest : public gfxtest::NullDeviceTest {};

// A folder opens like a file, and its end offset (LONG_MAX on some file systems) is no length: every file
// loader refuses it without allocating anything of that size.
TEST_F(OverclaimFolderTest, AFolderIsRefusedByEveryFileLoader) {
    char szFolder[] = "/tmp/qel_gfx_folder_XXXXXX";
    ASSERT_NE(mkdtemp(szFolder), nullptr);
    const std::string strPath = std::string(szFolder) + "/picture.png";
    std::filesystem::create_directory(strPath);
    gfxtest::AllocationWatch watch;
    D3DXIMAGE_INFO info{};
    EXPECT_LT(D3DXGetImageInfoFromFileA(strPath.c_str(), &info), 0);
    Texture9* pTexture = nullptr;
    EXPECT_LT(D3DXCreateTextureFromFileA(m_pDevice, strPath.c_str(), &pTexture), 0);
    EXPECT_EQ(pTexture, nullptr);
    EXPECT_LT(D3DXCreateTextureFromFileExA(m_pDevice, strPath.c_str(), D3DX_DEFAULT_NONPOW2, D3DX_DEFAULT_NONPOW2, 1, 0,
                                           D3DFMT_A8R8G8B8, D3DPOOL_SCRATCH, D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0,
                                           nullptr, nullptr, &pTexture),
              0);
    EXPECT_EQ(pTexture, nullptr);
    EXPECT_LT(watch.Largest(), kCap);
    std::filesystem::remove_all(szFolder);
}

// The data check only refuses what cannot be: a run-length picture whose runs do cover it still loads.
class RunCoverTest : public gfxtest::NullDeviceTest {};

TEST_F(RunCoverTest, RunsThatJustCoverTheirPictureStillLoad) {
    const gfxtest::Picture p = gfxtest::Solid(256, 64, 0xFF336699);
    const std::vector<uint8_t> v = gfxtest::MakeTga(p, 32, true, false);
    ASSERT_EQ(v.size(), 18 + 128 * 5u); // 128 runs of 128 texels: the least such a picture can take
    D3DXIMAGE_INFO info{};
    Texture9* pTexture = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(m_pDevice, v.data(), static_cast<UINT>(v.size()), D3DX_DEFAULT,
                                                  D3DX_DEFAULT, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                                  D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0, &info, nullptr, &pTexture),
              D3D_OK);
    EXPECT_EQ(info.Width, 256u);
    pTexture->Release();
}

// Deflate packs a picture of one colour close to its limit, which the PNG data check must still accept.
TEST_F(RunCoverTest, PngAtTheBestCompressionStillLoads) {
    const gfxtest::Picture p = gfxtest::Solid(2048, 2048, 0xFF000000);
    const std::vector<uint8_t> v = gfxtest::MakePng(p, true);
    ASSERT_FALSE(v.empty());
    ASSERT_GT(p.vTexels.size() * 4 / v.size(), 500u) << "the sample compresses less than expected";
    DecodedImage image;
    ASSERT_EQ(DecodeImage(v.data(), v.size(), false, image), D3D_OK);
    ASSERT_EQ(image.vLevels.size(), 1u);
    EXPECT_EQ(image.vLevels[0].vTexels[2048 * 2048 - 1], 0xFF000000u);
}

} // namespace
