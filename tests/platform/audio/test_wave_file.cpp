// Our RIFF WAVE reader: well-formed PCM and non-PCM images, and every way an image can be short or wrong.
#include "platform/audio/wave_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace plat;

// Builds RIFF WAVE images in memory and feeds them to ParseWave. Format lays out the body of a
// format chunk, Riff joins chunks behind the file header, and Cut shortens a finished piece to
// make damaged input. The single tests check what the parser puts into a WaveImage, and the
// BadWave table holds broken images that must be refused with a reason text.
struct Chunk {
    std::string strId;
    std::vector<uint8_t> vData;
    // Zero or more is written as the chunk's size in place of the real length, so a header can
    // promise more than follows; -1 keeps the real length.
    int32_t nSizeOverride = -1;
};

void PutU16(std::vector<uint8_t>& v, uint16_t w) {
    // Low byte first: 0x1234 goes out as 34 12.
    v.push_back(static_cast<uint8_t>(w));
    v.push_back(static_cast<uint8_t>(w >> 8));
}
void PutU32(std::vector<uint8_t>& v, uint32_t dw) {
    for (int i = 0; i < 4; ++i) {
        v.push_back(static_cast<uint8_t>(dw >> (8 * i)));
    }
}

// The body has 16 bytes without bWithExtraSize and then has no extra-size field at all, whatever
// vExtra holds. With it, a two-byte size and the extra bytes follow, so four extra bytes make 22.
std::vector<uint8_t> Format(uint16_t wTag, uint16_t wChannels, uint32_t uRate, uint16_t wBits,
                            const std::vector<uint8_t>& vExtra = {}, bool bWithExtraSize = false) {
    std::vector<uint8_t> v;
    PutU16(v, wTag);
    PutU16(v, wChannels);
    PutU32(v, uRate);
    // Bytes per second: 22050 frames of 2 channels at 16 bits give 88200, and the block size below
    // gives 4.
    PutU32(v, uRate * wChannels * wBits / 8);
    PutU16(v, static_cast<uint16_t>(wChannels * wBits / 8));
    PutU16(v, wBits);
    if (bWithExtraSize) {
        PutU16(v, static_cast<uint16_t>(vExtra.size()));
        v.insert(v.end(), vExtra.begin(), vExtra.end());
    }
    return v;
}

std::vector<uint8_t> Riff(const std::vector<Chunk>& vChunks, const char* szForm = "WAVE", int32_t nRiffSize = -1) {
    // Takes exactly four characters, so szForm must have at least that many.
    std::vector<uint8_t> vBody(szForm, szForm + 4);
    for (const Chunk& r : vChunks) {
        vBody.insert(vBody.end(), r.strId.begin(), r.strId.end());
        PutU32(vBody,
               r.nSizeOverride >= 0 ? static_cast<uint32_t>(r.nSizeOverride) : static_cast<uint32_t>(r.vData.size()));
        vBody.insert(vBody.end(), r.vData.begin(), r.vData.end());
        // Chunks start at even offsets. The padding byte is not counted in the chunk's size: 3
        // bytes of data are written with size 3 and take up 4.
        if (r.vData.size() % 2 == 1) {
            vBody.push_back(0);
        }
    }
    std::vector<uint8_t> v = {'R', 'I', 'F', 'F'};
    // The size covers the form type and the chunks, but not the 8 bytes of the tag and the size
    // itself.
    PutU32(v, nRiffSize >= 0 ? static_cast<uint32_t>(nRiffSize) : static_cast<uint32_t>(vBody.size()));
    v.insert(v.end(), vBody.begin(), vBody.end());
    return v;
}

const std::vector<uint8_t> kSamples = {1, 2, 3, 4, 5, 6, 7, 8};

TEST(WaveFile, ReadsAPcmImage) {
    std::vector<uint8_t> v = Riff({{"fmt ", Format(1, 2, 22050, 16)}, {"data", kSamples}});
    WaveImage image;
    ASSERT_TRUE(ParseWave(v.data(), v.size(), &image, nullptr));
    EXPECT_EQ(image.format.wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(image.format.nChannels, 2);
    EXPECT_EQ(image.format.nSamplesPerSec, 22050u);
    EXPECT_EQ(image.format.nBlockAlign, 4);
    EXPECT_EQ(image.format.cbSize, 0);
    EXPECT_EQ(image.uDataSize, kSamples.size());
    // The offset counts from the start of the image, so it leads to the first sample byte.
    EXPECT_EQ(v[image.uDataOffset], 1);
}

TEST(WaveFile, SkipsOtherChunksAndFindsTheFormatAfterTheData) {
    // The three bytes of LIST need a padding byte, so a reader that ignores padding would miss the
    // data chunk. With the format after the data, the scan cannot stop at the first chunk it
    // wants.
    std::vector<uint8_t> v =
        Riff({{"LIST", {'a', 'b', 'c'}}, {"data", kSamples}, {"fmt ", Format(1, 1, 8000, 8)}, {"junk", {}}});
    WaveImage image;
    ASSERT_TRUE(ParseWave(v.data(), v.size(), &image, nullptr));
    EXPECT_EQ(image.format.nSamplesPerSec, 8000u);
    EXPECT_EQ(image.uDataSize, 8u);
}

TEST(WaveFile, KeepsTheExtraBytesOfOtherFormats) {
    std::vector<uint8_t> v = Riff({{"fmt ", Format(2, 1, 22050, 4, {9, 8, 7, 6}, true)}, {"data", kSamples}});
    WaveImage image;
    ASSERT_TRUE(ParseWave(v.data(), v.size(), &image, nullptr));
    EXPECT_EQ(image.format.wFormatTag, 2);
    EXPECT_EQ(image.vExtra, (std::vector<uint8_t>{9, 8, 7, 6}));
}

TEST(WaveFile, ADataChunkLongerThanTheFileIsCutToWhatIsThere) {
    // The data chunk claims 1000 bytes and the header 5000, yet 8 sample bytes are there, and 8 is
    // what the image reports.
    std::vector<uint8_t> v = Riff({{"fmt ", Format(1, 1, 22050, 8)}, {"data", kSamples, 1000}}, "WAVE", 5000);
    WaveImage image;
    ASSERT_TRUE(ParseWave(v.data(), v.size(), &image, nullptr));
    EXPECT_EQ(image.uDataSize, kSamples.size());
}

struct BadCase {
    const char* szName;
    std::vector<uint8_t> vImage;
};

class BadWave : public testing::TestWithParam<BadCase> {};

TEST_P(BadWave, IsRefusedWithAReason) {
    WaveImage image;
    std::string strReason;
    // In the Empty row the pointer may be null, together with a size of 0.
    EXPECT_FALSE(ParseWave(GetParam().vImage.data(), GetParam().vImage.size(), &image, &strReason));
    EXPECT_FALSE(strReason.empty());
}

std::vector<uint8_t> Cut(std::vector<uint8_t> v, size_t uSize) {
    v.resize(uSize);
    return v;
}

// Each row breaks one thing. ShortFormat has 14 of the 16 format bytes; ExtraLongerThanTheChunk
// announces 4 extra bytes but is cut from 22 to 20, which leaves 2; CutInTheHeader ends after 10
// bytes, in the middle of the form type.
INSTANTIATE_TEST_SUITE_P(
    Table, BadWave,
    testing::Values(BadCase{"Empty", {}}, BadCase{"NotRiff", Riff({{"fmt ", Format(1, 1, 8000, 8)}}, "AVI ")},
                    BadCase{"NoFormat", Riff({{"data", kSamples}})},
                    BadCase{"ShortFormat", Riff({{"fmt ", Cut(Format(1, 1, 8000, 8), 14)}, {"data", kSamples}})},
                    BadCase{"MissingExtraSize", Riff({{"fmt ", Format(2, 1, 8000, 8)}, {"data", kSamples}})},
                    BadCase{"ExtraLongerThanTheChunk",
                            Riff({{"fmt ", Cut(Format(2, 1, 8000, 8, {1, 2, 3, 4}, true), 20)}, {"data", kSamples}})},
                    BadCase{"NoData", Riff({{"fmt ", Format(1, 1, 8000, 8)}})},
                    BadCase{"FormatChunkPastTheEnd", Riff({{"fmt ", Format(1, 1, 8000, 8), 4000}})},
                    BadCase{"CutInTheHeader", Cut(Riff({{"fmt ", Format(1, 1, 8000, 8)}, {"data", kSamples}}), 10)}),
    [](const testing::TestParamInfo<BadCase>& rInfo) { return std::string(rInfo.param.szName); });

} // namespace
