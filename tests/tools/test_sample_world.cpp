// The whole sample world as a newcomer meets it: every picture its scene control files name is a
// generated picture, and every sound index the list can be asked for loads.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/sound_manager.h"
#include "models/models_fixture.h"
#include "models/skinned_model.h"
#include "platform/audio/audio_output.h"
#include "render/texture_manager.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_details_page.h"
#include "sampledata/sample_minimap.h"
#include "sampledata/sample_sounds.h"

namespace {

using namespace plat;

struct PictureRef {
    std::string strFile;
    int32_t nControl;
    int32_t nPicture;
};

// The block size of each control type after its u32 type; 0 for a type the files may not hold.
size_t BlockSize(uint32_t uType) {
    switch (uType) {
    case 1:
    case 2:
    case 16:
        return 40;
    case 3:
        return 32;
    case 6:
    case 12:
        return 52;
    case 10:
        return 48;
    case 13:
        return 184;
    case 15:
        return 28;
    default:
        return 0;
    }
}

// Every record's picture, read the way the scenes read their control files; false when a record is cut
// short or of a type no scene creates.
bool ReadPictureRefs(const std::string& strPath, const std::string& strName, std::vector<PictureRef>& vOut) {
    std::ifstream file(strPath, std::ios::binary);
    const std::vector<uint8_t> v((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (v.empty()) {
        return false;
    }
    size_t u = 0;
    while (u < v.size()) {
        if (u + 4 > v.size()) {
            return false;
        }
        uint32_t uType = 0;
        std::memcpy(&uType, v.data() + u, 4);
        const size_t uBlock = BlockSize(uType);
        if (uBlock == 0 || u + 4 + uBlock > v.size()) {
            return false;
        }
        int32_t anHead[3] = {};
        std::memcpy(anHead, v.data() + u + 4, sizeof(anHead));
        // Type 15 names a 3D object, not a picture.
        if (uType != 15) {
            vOut.push_back(PictureRef{strName, anHead[0], anHead[2]});
        }
        u += 4 + uBlock;
    }
    return true;
}

class SampleWorld : public qeltest::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path()));
        MakeModels();
        ASSERT_NE(g_pTextureManager, nullptr);
    }
};

// ---- Bodies stand upright ----

struct UprightCase {
    const char* szName;
    int nModelType;
    uint32_t uTop;    // a bone high on the body
    uint32_t uBottom; // a bone low on it
    float fMinRise;   // how much higher the top stands, world units
    uint32_t uFront;  // a bone on the body's front
    uint32_t uBehind; // a bone behind it
};
class UprightBodies : public SampleWorld, public testing::WithParamInterface<UprightCase> {};

// The body drawn at the origin facing +z (the facing angle of a walk toward +z is pi / 2): its head stands
// above its feet and its face lies ahead of its head.
TEST_P(UprightBodies, StandUpAndFaceTheirWay) {
    const UprightCase& c = GetParam();
    ASSERT_TRUE(g_pTextureManager->LoadModelTextureList());
    ASSERT_EQ(m_pManager->LoadBoneAnimations(), 1) << Log();
    SkinnedModel model(nullptr, nullptr, c.nModelType, 0, nullptr, 0, 0, 0);
    ASSERT_EQ(model.Build(), S_OK) << Log();
    model.SetPosition(0.0f, 0.0f, 0.0f);
    model.SetAngles(0.0f, 1.5707963f, 0.0f);
    model.UpdateAnimation();
    ASSERT_EQ(model.Render(0.0f, 1.0f, 0.0f), 1) << Log();
    const SkeletonFrame* pTop = model.m_apFrames[c.uTop];
    const SkeletonFrame* pBottom = model.m_apFrames[c.uBottom];
    const SkeletonFrame* pFront = model.m_apFrames[c.uFront];
    const SkeletonFrame* pBehind = model.m_apFrames[c.uBehind];
    ASSERT_TRUE(pTop != nullptr && pBottom != nullptr && pFront != nullptr && pBehind != nullptr);
    EXPECT_GT(pTop->m_matCombined._42 - pBottom->m_matCombined._42, c.fMinRise) << "upright";
    EXPECT_GE(pBottom->m_matCombined._42, -0.2f) << "on the ground, not below it";
    EXPECT_GT(pFront->m_matCombined._43 - pBehind->m_matCombined._43, 0.05f) << "facing +z";
    EXPECT_NEAR(pFront->m_matCombined._41, pBehind->m_matCombined._41, 0.02f) << "not turned sideways";
}

// The humanoid (head 5 over foot 11, face 29 ahead of the head), the second class look on its skeleton,
// the mount on it too, and the small creature (head 2 over its body 1 and ahead of its tail 3).
INSTANTIATE_TEST_SUITE_P(SampleModels, UprightBodies,
                         testing::Values(UprightCase{"Humanoid", 0, 5, 11, 1.4f, 29, 5},
                                         UprightCase{"SecondClassLook", 1, 5, 11, 1.4f, 29, 5},
                                         UprightCase{"Mount", 85, 5, 11, 1.4f, 29, 5},
                                         UprightCase{"Creature", 60, 2, 1, 0.2f, 2, 3}),
                         [](const auto& r) { return std::string(r.param.szName); });

TEST_F(SampleWorld, EveryPictureTheSceneControlFilesNameIsAGeneratedPicture) {
    std::vector<PictureRef> vRefs;
    for (const char* szFile : {"SelServerScene2.bin", "SelCharScene2.bin", "FieldScene2.bin"}) {
        ASSERT_TRUE(ReadPictureRefs(m_folder.Path() + "/UI/" + szFile, szFile, vRefs)) << szFile;
    }
    size_t uPictures = 0;
    for (const PictureRef& r : vRefs) {
        // -1 and -2 are plain colour rectangles and text; codes from -30000 down are the feature pictures.
        if (r.nPicture == -1 || r.nPicture == -2 || r.nPicture <= -30000) {
            continue;
        }
        ++uPictures;
        const int32_t nSet = r.nPicture >= 0 ? r.nPicture : -r.nPicture;
        const UITextureSet* pSet = g_pTextureManager->GetUITextureSet(nSet);
        ASSERT_NE(pSet, nullptr) << r.strFile << " control " << r.nControl << " picture " << r.nPicture;
        EXPECT_GT(pSet->m_nRowCount, 0) << r.strFile << " control " << r.nControl << " names set " << nSet;
        for (int32_t i = 0; i < pSet->m_nRowCount && pSet->m_pRows != nullptr; ++i) {
            const int32_t nTexture = pSet->m_pRows[i].m_nTexture;
            EXPECT_NE(g_pTextureManager->GetUITexture(nTexture, 2000), nullptr)
                << r.strFile << " control " << r.nControl << " set " << nSet << " row " << i << " texture " << nTexture
                << "\n"
                << Log();
        }
    }
    EXPECT_GT(uPictures, 50u) << "the layouts name their pictures";
}

// A record's fixed block read as int32 values (the id, parent and picture first).
struct ControlRecord {
    uint32_t uType;
    std::vector<int32_t> vValues;
};
std::vector<ControlRecord> ReadRecords(const std::string& strPath) {
    std::ifstream file(strPath, std::ios::binary);
    const std::vector<uint8_t> v((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<ControlRecord> vOut;
    size_t u = 0;
    while (u + 4 <= v.size()) {
        ControlRecord r;
        std::memcpy(&r.uType, v.data() + u, 4);
        const size_t uBlock = BlockSize(r.uType);
        if (uBlock == 0 || u + 4 + uBlock > v.size()) {
            break;
        }
        r.vValues.resize(uBlock / 4);
        std::memcpy(r.vValues.data(), v.data() + u + 4, (uBlock / 4) * 4);
        vOut.push_back(std::move(r));
        u += 4 + uBlock;
    }
    return vOut;
}

// The field's windows, lists and keys that stand on the screen wear generated pictures: a plain control
// (picture -1) with a visible colour draws as a flat, untextured quad. Only a captioned key stays plain (its
// caption shows only without a picture), and a white plain panel is a holder the scene gives a picture.
TEST_F(SampleWorld, NoWindowListOrKeyOfTheFieldOnTheScreenIsAFlatQuad) {
    const std::vector<ControlRecord> vRecords = ReadRecords(m_folder.Path() + "/UI/FieldScene2.bin");
    ASSERT_GT(vRecords.size(), 500u);
    std::map<int32_t, std::pair<int32_t, int32_t>> mapAbsolute; // id -> absolute design x, y
    size_t uOnScreen = 0;
    for (const ControlRecord& r : vRecords) {
        // The x, y, width, height and colour follow the picture (a list box has its capacity and rows first).
        const size_t uAt = r.uType == 6 ? 5 : 3;
        if (r.vValues.size() < uAt + 5 || r.uType == 15) {
            continue;
        }
        const int32_t nId = r.vValues[0];
        const int32_t nParent = r.vValues[1];
        int32_t nX = r.vValues[uAt];
        int32_t nY = r.vValues[uAt + 1];
        if (nParent != 0) {
            const auto it = mapAbsolute.find(nParent);
            nX += it != mapAbsolute.end() ? it->second.first : -100000;
            nY += it != mapAbsolute.end() ? it->second.second : -100000;
        }
        mapAbsolute[nId] = {nX, nY};
        const bool bOnScreen = nX > -r.vValues[uAt + 2] && nX < 1024 && nY > -r.vValues[uAt + 3] && nY < 768;
        if (!bOnScreen || (r.uType != 1 && r.uType != 2 && r.uType != 6)) {
            continue;
        }
        ++uOnScreen;
        const auto dwColour = static_cast<uint32_t>(r.vValues[uAt + 4]);
        const bool bCaptioned = r.uType == 2 && r.vValues[9] >= 0 && r.vValues[9] < 1000;
        // The large minimap's ground and the details page's are the colours its marks and stripes lie on.
        const bool bGround = nId == sampledata::kFieldMinimapPanelId || nId == sampledata::kSampleDetailsPageId;
        if (r.vValues[2] == -1 && (dwColour >> 24) != 0 && dwColour != 0xFFFFFFFFu && !bCaptioned && !bGround) {
            ADD_FAILURE() << "control " << nId << " (type " << r.uType << ") at " << nX << ", " << nY
                          << " is a flat quad of colour " << std::hex << dwColour;
        }
    }
    EXPECT_GT(uOnScreen, 20u) << "the HUD stands on the screen";
}

// The mouse cursor draws set 0: an arrow with its tip at the top left, clear where the arrow is not.
TEST_F(SampleWorld, TheCursorPictureIsAnArrow) {
    const UITextureSet* pSet = g_pTextureManager->GetUITextureSet(0);
    ASSERT_NE(pSet, nullptr);
    ASSERT_GT(pSet->m_nRowCount, 0);
    const UITextureSetRow& rRow = pSet->m_pRows[0];
    EXPECT_EQ(rRow.m_nWidth, 32);
    EXPECT_EQ(rRow.m_nHeight, 32);
    IDirect3DTexture9* pTexture = g_pTextureManager->GetUITexture(rRow.m_nTexture, 2000);
    ASSERT_NE(pTexture, nullptr) << Log();
    // The texture detail may load it at half size: the texels are read at the 32 x 32 picture's places.
    D3DSURFACE_DESC desc{};
    ASSERT_EQ(pTexture->GetLevelDesc(0, &desc), D3D_OK);
    ASSERT_EQ(desc.Format, D3DFMT_A8R8G8B8);
    ASSERT_GE(desc.Width, 16u);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(pTexture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    auto At = [&](int x, int y) {
        const int nX = x * int(desc.Width) / 32;
        const int nY = y * int(desc.Height) / 32;
        uint32_t dw = 0;
        std::memcpy(&dw, static_cast<const uint8_t*>(locked.pBits) + nY * locked.Pitch + nX * 4, 4);
        return dw;
    };
    EXPECT_GT(At(2, 6) >> 24, 0x80u) << "near the tip";
    EXPECT_EQ(At(4, 12) & 0xFFFFFFu, 0xFFFFFFu) << "the white inside";
    EXPECT_EQ(At(30, 2) >> 24, 0u) << "clear beside the arrow";
    EXPECT_EQ(At(30, 30) >> 24, 0u) << "clear below it";
    pTexture->UnlockRect(0);
}

TEST_F(SampleWorld, EverySoundIndexLoadsAGeneratedWave) {
    SelectAudioDriver(AudioDriverKind::Dummy);
    SetAudioDeviceAvailable(true);
    SoundManager sounds;
    ASSERT_EQ(sounds.Initialize(nullptr, DSSCL_PRIORITY, 2, 22050, 16), DS_OK);
    for (int n = 1; n < sampledata::kSampleSoundIndexEnd; ++n) {
        EXPECT_NE(sounds.GetSound(n), nullptr) << n;
    }
    EXPECT_EQ(CountInLog("Load Sound Error"), 0u) << Log();
}

} // namespace
