// The sample data's launcher files as the client reads them: the packs give the background picture
// and GM.ini's launcher keys in each language, and "-pack" rebuilds the very same packs from the
// sample's GM_Lang folder.
#include "launcher/launcher_texts.h"
#include "packs/game_file.h"
#include "packs/language.h"
#include "packs/pack_builder.h"
#include "packs/settings.h"
#include "platform/base/scoped_game_folder.h"
#include "platform/gfx/image_codec.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_launcher.h"

#include <gtest/gtest.h>

namespace {

struct SampleLanguageCase {
    const char* szName;
    int nLanguage;
    const char16_t* szTitle;
    const char16_t* szLink;
};

class LauncherSampleTest : public testing::TestWithParam<SampleLanguageCase> {
protected:
    // The language is saved before the assertion, because GoogleTest still runs TearDown after a
    // fatal failure here and TearDown writes the saved value back. The index and the settings are
    // global too, so TearDown resets them and no case hands its packs to the next test.
    void SetUp() override {
        m_nSavedLanguage = g_nSelectedLanguage;
        ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path()));
    }
    void TearDown() override {
        g_nSelectedLanguage = m_nSavedLanguage;
        DropPackIndex();
        GetSettings() = ClientSettings{};
    }
    qeltest::ScopedGameFolder m_folder;
    int m_nSavedLanguage = 1;
};

TEST_P(LauncherSampleTest, EachPackCarriesThePictureAndTheLauncherKeys) {
    g_nSelectedLanguage = GetParam().nLanguage;
    // The order matters: the language is chosen first, then the old index and settings are
    // cleared, and only then is the settings file read. Without the clearing, values left from
    // another language could satisfy the checks.
    DropPackIndex();
    GetSettings() = ClientSettings{};
    ReadPackSettingsFile();
    const ClientSettings& rSettings = GetSettings();
    EXPECT_EQ(Utf8ToWide(rSettings.m_szLauncherTitle), GetParam().szTitle);
    EXPECT_EQ(Utf8ToWide(rSettings.m_szLauncherLinkText), GetParam().szLink);
    EXPECT_STREQ(rSettings.m_szLauncherLinkURL, "https://example.org/qel");
    EXPECT_EQ(rSettings.m_dwLauncherButtonColor, 0x2C7CB0u);
    EXPECT_EQ(rSettings.m_dwLauncherTextColor, 0xF2EEE6u);
    EXPECT_EQ(rSettings.m_nLauncherAutoStart, 3);
    std::vector<uint8_t> vPicture;
    ASSERT_TRUE(ReadGameFileBytes("Launcher\\background.png", vPicture));
    // A PNG begins with an eight-byte signature whose second byte is 'P', so more than eight bytes
    // means there is data after the signature.
    ASSERT_GT(vPicture.size(), 8u);
    EXPECT_EQ(vPicture[1], 'P');
}

const SampleLanguageCase kSampleLanguageCases[] = {
    {"english", 0, u"Q.E.L - Sample Realm", u"Website"},
    {"traditional", 1, u"Q.E.L 範例伺服器", u"官方網站"},
    {"simplified", 2, u"Q.E.L 示例服务器", u"官方网站"},
};

INSTANTIATE_TEST_SUITE_P(Languages, LauncherSampleTest, testing::ValuesIn(kSampleLanguageCases),
                         [](const testing::TestParamInfo<SampleLanguageCase>& info) { return info.param.szName; });

TEST(LauncherSample, PackingTheSampleSourcesGivesTheSamePacks) {
    qeltest::ScopedGameFolder folder;
    ASSERT_TRUE(sampledata::WriteSampleData(folder.Path()));
    std::vector<std::string> vWritten;
    for (const char* szCode : {"en", "zh-TW", "zh-CN"}) {
        // Each pack is kept in memory and then deleted. If the files stayed, a build that wrote
        // nothing would still compare equal.
        vWritten.push_back(qeltest::ScopedGameFolder::Read(std::string("Lang/") + szCode + ".pak"));
        std::filesystem::remove(std::string("Lang/") + szCode + ".pak");
    }
    EXPECT_EQ(BuildLanguagePacks(), 0);
    int i = 0;
    for (const char* szCode : {"en", "zh-TW", "zh-CN"}) {
        // The codes run in the same order as in the first loop, so vWritten[i++] pairs each
        // rebuilt pack with its own original, byte for byte.
        EXPECT_EQ(qeltest::ScopedGameFolder::Read(std::string("Lang/") + szCode + ".pak"), vWritten[i++]) << szCode;
    }
    DropPackIndex();
}

TEST(LauncherSample, ThePictureDecodesPixelForPixel) {
    const std::vector<uint32_t> vRgb = {0xFF0000, 0x00FF00, 0x0000FF, 0x000000, 0xFFFFFF, 0x80402A};
    // Six colours fill three columns and two rows. 0x80402A has three different channel values, so
    // a swapped channel order would show.
    const sampledata::Bytes vPng = sampledata::BuildPng24(3, 2, vRgb);
    plat::DecodedImage image;
    ASSERT_EQ(plat::DecodeImage(vPng.data(), vPng.size(), false, image), plat::S_OK);
    ASSERT_EQ(image.vLevels.size(), 1u);
    ASSERT_EQ(image.vLevels[0].uWidth, 3u);
    ASSERT_EQ(image.vLevels[0].uHeight, 2u);
    for (size_t i = 0; i < vRgb.size(); ++i) {
        // The source has no alpha, so the decoder must fill it as opaque: 0x80402A becomes
        // 0xFF80402A.
        EXPECT_EQ(image.vLevels[0].vTexels[i], 0xFF000000u | vRgb[i]) << i;
    }
}

} // namespace
