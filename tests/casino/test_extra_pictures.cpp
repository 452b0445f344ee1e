// The extra pictures' paths, lazy load in extension order and slots filled from memory.
#include "casino/extra_picture_load.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "casino/casino_pictures.h"

namespace {

// Checks which file path belongs to each picture slot, then how a slot is loaded, replaced and
// released. A fake factory stands between the loader and Direct3D: its size map decides which
// files exist, and it records the probes, creates and releases, so no device or picture file is
// needed. The slots are a global table, so the fixture empties it and swaps the factory before
// each loading test and undoes both afterwards.
struct PathCase {
    int32_t nIndex;
    const char* szPath; // null: no file
};

class ExtraPicturePath : public ::testing::TestWithParam<PathCase> {};

// The buffer starts with text in it, so a slot without a file has to clear it and not just return
// false.
TEST_P(ExtraPicturePath, NamesTheSlotsFile) {
    char sz[64] = "untouched";
    const bool bHas = GetExtraPicturePath(GetParam().nIndex, sz, sizeof(sz));
    EXPECT_EQ(bHas, GetParam().szPath != nullptr);
    EXPECT_STREQ(sz, GetParam().szPath != nullptr ? GetParam().szPath : "");
}

// The cases stand at the edges of the index ranges. Dice and horses count from 1 and cards from 0,
// so 0 gives die_1 and 200 gives card_00. Horses have four pictures each: 323 - 300 = 23 = 5 x 4 +
// 3, which gives horse_6_3.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtraPicturePath,
    ::testing::Values(PathCase{0, "UI\\SicBo\\die_1"}, PathCase{5, "UI\\SicBo\\die_6"}, PathCase{6, nullptr},
                      PathCase{100, "UI\\Roulette\\wheel"}, PathCase{102, "UI\\Roulette\\chip"},
                      PathCase{200, "UI\\Blackjack\\card_00"}, PathCase{251, "UI\\Blackjack\\card_51"},
                      PathCase{252, "UI\\Blackjack\\card_back"}, PathCase{299, "UI\\WingSlot"},
                      PathCase{300, "UI\\HorseRace\\horse_1_0"}, PathCase{323, "UI\\HorseRace\\horse_6_3"},
                      PathCase{324, "UI\\ReconnectOn"}, PathCase{325, "UI\\ReconnectOff"}, PathCase{326, nullptr},
                      PathCase{327, nullptr}, PathCase{449, "UI\\Gacha\\capsule_49"},
                      PathCase{450, "UI\\Gacha\\claw_00"}, PathCase{499, "UI\\Gacha\\claw_49"}, PathCase{500, nullptr},
                      PathCase{-1, nullptr}, PathCase{600, nullptr}),
    [](const ::testing::TestParamInfo<PathCase>& info) {
        // A test name cannot contain a minus sign, so -1 gets a word.
        return info.param.nIndex < 0 ? std::string("minus_one") : "index_" + std::to_string(info.param.nIndex);
    });

// Textures are tokens; the fake factory counts the releases of each.
struct CountedTexture {
    int nToken = 0;
    int nReleases = 0;
    // The address of nToken serves as a texture pointer that is unique while the object lives. It
    // may be compared but must not be called through, as no texture stands behind it.
    plat::IDirect3DTexture9* Get() { return reinterpret_cast<plat::IDirect3DTexture9*>(&nToken); }
};

class FakeFactory : public ExtraPictureFactory {
public:
    bool HasDevice() override { return bDevice; }
    // A path missing from the map fails with a negative HRESULT, as a missing file would. A size
    // of 0 in the map plays a picture that can be read but is empty.
    plat::HRESULT GetImageInfo(const char* szPath, plat::D3DXIMAGE_INFO* pInfo) override {
        probed.push_back(szPath);
        auto it = sizes.find(szPath);
        if (it == sizes.end()) {
            return -1;
        }
        pInfo->Width = it->second.first;
        pInfo->Height = it->second.second;
        return 0;
    }
    // The path is recorded before the failure switch is checked, so failed attempts show up in the
    // list too.
    plat::HRESULT CreateTexture(const char* szPath, plat::IDirect3DTexture9** ppTexture) override {
        created.push_back(szPath);
        if (bCreateFails) {
            return -1;
        }
        *ppTexture = texture.Get();
        return 0;
    }
    // Releases are counted just for the textures a test has listed in counted; others are ignored.
    void ReleaseTexture(plat::IDirect3DTexture9* pTexture) override {
        for (CountedTexture* p : counted) {
            if (p->Get() == pTexture) {
                ++p->nReleases;
            }
        }
    }
    std::vector<CountedTexture*> counted;
    bool bDevice = true;
    bool bCreateFails = false;
    std::map<std::string, std::pair<unsigned, unsigned>> sizes;
    std::vector<std::string> probed;
    std::vector<std::string> created;
    CountedTexture texture;
};

class ExtraPictures : public ::testing::Test {
protected:
    void SetUp() override {
        m_pOld = SetExtraPictureFactory(&m_fake);
        // Slots are emptied by plain assignment, which bypasses the factory, so no release is
        // counted here.
        for (CasinoPicture& r : g_aExtraPictures) {
            r = CasinoPicture{};
        }
    }
    void TearDown() override {
        // The slots may still hold the address of a token inside m_fake or a test's local
        // variable, so they are cleared before those pointers can reach another test.
        for (CasinoPicture& r : g_aExtraPictures) {
            r = CasinoPicture{};
        }
        SetExtraPictureFactory(m_pOld);
    }
    FakeFactory m_fake;
    ExtraPictureFactory* m_pOld = nullptr;
};

TEST_F(ExtraPictures, JpegAfterThePngProbeFails) {
    m_fake.sizes["UI\\Blackjack\\card_back.jpg"] = {71, 96};
    ASSERT_TRUE(LoadExtraPicture(252));
    EXPECT_EQ(m_fake.probed,
              (std::vector<std::string>{"UI\\Blackjack\\card_back.png", "UI\\Blackjack\\card_back.jpg"}));
    int32_t w = 0;
    int32_t h = 0;
    EXPECT_EQ(GetExtraPicture(252, &w, &h), m_fake.texture.Get());
    EXPECT_EQ(w, 71);
    EXPECT_EQ(h, 96);
    // Loaded once: the next call asks no file.
    EXPECT_TRUE(LoadExtraPicture(252));
    // The count is still the two probes of the first load.
    EXPECT_EQ(m_fake.probed.size(), 2u);
}

// A miss is not remembered: the second call goes through the five extensions again, so a file that
// appears later can still be found.
TEST_F(ExtraPictures, NothingFoundProbesAllFiveEveryTime) {
    EXPECT_FALSE(LoadExtraPicture(0));
    EXPECT_FALSE(LoadExtraPicture(0));
    const std::vector<std::string> once = {"UI\\SicBo\\die_1.png", "UI\\SicBo\\die_1.jpg", "UI\\SicBo\\die_1.jpeg",
                                           "UI\\SicBo\\die_1.bmp", "UI\\SicBo\\die_1.tga"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(m_fake.probed, twice);
    EXPECT_EQ(GetExtraPicture(0, nullptr, nullptr), nullptr);
}

// The png has a width of 0, so it is passed over without a create call, and the tga, last in the
// order, is used.
TEST_F(ExtraPictures, EmptyPictureOrFailedCreateTriesTheNextExtension) {
    m_fake.sizes["UI\\WingSlot.png"] = {0, 10};
    m_fake.sizes["UI\\WingSlot.tga"] = {8, 8};
    EXPECT_TRUE(LoadExtraPicture(299));
    EXPECT_EQ(m_fake.created, std::vector<std::string>{"UI\\WingSlot.tga"});
    // Now the size probe succeeds and the create fails. No other extension exists for this slot,
    // so the load fails as a whole.
    m_fake.bCreateFails = true;
    m_fake.sizes["UI\\ReconnectOn.png"] = {8, 8};
    EXPECT_FALSE(LoadExtraPicture(324));
}

// The file for slot 0 exists, so the missing device alone has to stop the first load. The empty
// probe list shows that device, index and path are checked before a file is asked for.
TEST_F(ExtraPictures, NoDeviceNoPathOrOutsideTheTableLoadsNothing) {
    m_fake.sizes["UI\\SicBo\\die_1.png"] = {8, 8};
    m_fake.bDevice = false;
    EXPECT_FALSE(LoadExtraPicture(0));
    m_fake.bDevice = true;
    EXPECT_FALSE(LoadExtraPicture(326));
    EXPECT_FALSE(LoadExtraPicture(600));
    EXPECT_FALSE(LoadExtraPicture(-1));
    EXPECT_TRUE(m_fake.probed.empty());
}

TEST_F(ExtraPictures, SetReleasesTheTextureItReplaces) {
    CountedTexture first;
    CountedTexture second;
    m_fake.counted = {&first, &second};
    SetExtraPicture(326, first.Get(), 16, 12);
    // Setting the same texture again must not release it, or the slot would keep a pointer to a
    // released texture.
    SetExtraPicture(326, first.Get(), 16, 12);
    EXPECT_EQ(first.nReleases, 0);
    SetExtraPicture(326, second.Get(), 20, 10);
    EXPECT_EQ(first.nReleases, 1);
    int32_t w = 0;
    int32_t h = 0;
    EXPECT_EQ(GetExtraPicture(326, &w, &h), second.Get());
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 10);
    // A null texture empties the slot: the old one is released, and the width is stored as 0
    // despite the 20 passed in.
    SetExtraPicture(326, nullptr, 20, 10);
    EXPECT_EQ(second.nReleases, 1);
    EXPECT_EQ(GetExtraPicture(326, &w, &h), nullptr);
    EXPECT_EQ(g_aExtraPictures[326].m_nWidth, 0);
}

// The call takes over the texture even when the index is outside the table. With no slot to keep
// it, it has to be released at once or it would leak.
TEST_F(ExtraPictures, SetOutsideTheTableReleasesAtOnce) {
    CountedTexture t;
    m_fake.counted = {&t};
    SetExtraPicture(600, t.Get(), 4, 4);
    EXPECT_EQ(t.nReleases, 1);
    SetExtraPicture(-1, nullptr, 4, 4);
    int32_t w = 77;
    EXPECT_EQ(GetExtraPicture(600, &w, nullptr), nullptr);
    // A lookup outside the table leaves the caller's size untouched.
    EXPECT_EQ(w, 77);
}

} // namespace
