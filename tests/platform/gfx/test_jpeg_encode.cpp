// JPEG encoding for our own generators: what is written decodes to the same size and, within the loss
// of the format, the same colours; images that cannot be written give no bytes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gfx/image_codec.h"

namespace {

using namespace plat;

ArgbImage TwoTone(uint32_t w, uint32_t h) {
    ArgbImage image;
    image.uWidth = w;
    image.uHeight = h;
    image.vTexels.resize(size_t(w) * h);
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            image.vTexels[size_t(y) * w + x] = x < w / 2 ? 0xFFDC3070u : 0xFF2850A0u;
        }
    }
    return image;
}

int MaxChannelDifference(uint32_t a, uint32_t b) {
    int n = 0;
    for (int s = 0; s < 24; s += 8) {
        n = std::max(n, std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)));
    }
    return n;
}

TEST(EncodeJpeg, DecodesBackToTheSameSizeAndColours) {
    for (const auto& [w, h] : {std::pair{64u, 48u}, std::pair{1568u, 1008u}, std::pair{7u, 3u}}) {
        const ArgbImage image = TwoTone(w, h);
        const std::vector<uint8_t> v = EncodeJpeg(image, 92);
        ASSERT_GE(v.size(), 4u);
        EXPECT_EQ(v[0], 0xFF);
        EXPECT_EQ(v[1], 0xD8);
        DecodedImage decoded;
        ASSERT_EQ(DecodeJpeg(v.data(), v.size(), false, decoded), D3D_OK);
        ASSERT_EQ(decoded.vLevels.size(), 1u);
        const ArgbImage& out = decoded.vLevels[0];
        ASSERT_EQ(out.uWidth, w);
        ASSERT_EQ(out.uHeight, h);
        // away from the edge between the tones
        EXPECT_LE(MaxChannelDifference(out.vTexels[size_t(h / 2) * w], 0xFFDC3070u), 8) << w;
        EXPECT_LE(MaxChannelDifference(out.vTexels[size_t(h / 2) * w + w - 1], 0xFF2850A0u), 8) << w;
    }
}

TEST(EncodeJpeg, ImagesThatCannotBeWrittenGiveNoBytes) {
    EXPECT_TRUE(EncodeJpeg(ArgbImage{}, 90).empty());
    ArgbImage shortTexels = TwoTone(8, 8);
    shortTexels.vTexels.resize(63);
    EXPECT_TRUE(EncodeJpeg(shortTexels, 90).empty());
    ArgbImage wide;
    wide.uWidth = kMaxImageSide + 1;
    wide.uHeight = 1;
    wide.vTexels.resize(wide.uWidth);
    EXPECT_TRUE(EncodeJpeg(wide, 90).empty());
}

} // namespace
