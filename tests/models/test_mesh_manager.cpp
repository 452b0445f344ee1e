// The mesh manager: the static mesh list, the cache with its keep times and 1200 ms purge on a hand-driven
// clock, failed meshes, releases on device loss, the skin-mesh entry lookups and the render device's start.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "models_fixture.h"

namespace {

using qeltest::g_uRenderTestTime;
using qeltest::ModelTest;

class MeshManagerTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        MakeModels();
        m_pManager->ReadMeshListText(sampledata::BuildMeshListText());
    }
    // Looks into the table directly, because GetMesh would load the mesh again and renew its use
    // time, hiding a purge.
    KXMesh* Cached(int nMesh) const { return m_pManager->m_aStaticMeshes[nMesh].m_pMesh.get(); }
};

TEST_F(MeshManagerTest, NumbersOutsideTheTableGiveNoMesh) {
    EXPECT_EQ(m_pManager->GetMesh(-1, 0, 1000), nullptr);
    EXPECT_EQ(m_pManager->GetMesh(kStaticMeshCount, 0, 1000), nullptr);
    // Valid numbers are 0 to kStaticMeshCount - 1. A number inside the table gives an object even
    // without a file name, so a non-null pointer does not mean there is anything to draw;
    // m_pVertexBuffer tells that.
    KXMesh* pLast = m_pManager->GetMesh(kStaticMeshCount - 1, 0, 1000);
    ASSERT_NE(pLast, nullptr) << "a number without a file still gives a mesh";
    EXPECT_EQ(pLast->m_pVertexBuffer, nullptr);
    EXPECT_EQ(CountInLog("ReadingError"), 0u) << "an empty name is not read at all";
}

TEST_F(MeshManagerTest, AGetStampsUseAndKeepTimeAndTheTable) {
    g_uRenderTestTime = 123456;
    KXMesh* pSword = m_pManager->GetMesh(sampledata::kSampleWeaponMesh, 1, 180000);
    ASSERT_NE(pSword, nullptr);
    ASSERT_NE(pSword->m_pVertexBuffer, nullptr) << Log();
    EXPECT_EQ(pSword->m_dwLastUseTime, 123456u);
    EXPECT_EQ(pSword->m_dwKeepTime, 180000u);
    EXPECT_EQ(pSword->m_bEffectTextures, 1);
    EXPECT_EQ(m_pManager->GetMesh(sampledata::kSampleWeaponMesh, 0, 1200000), pSword) << "one object per number";
    EXPECT_EQ(pSword->m_bEffectTextures, 0) << "the latest caller decides the table";
    EXPECT_EQ(pSword->m_dwKeepTime, 1200000u);
}

TEST_F(MeshManagerTest, AMeshSurvivesExactlyItsKeepTime) {
    g_uRenderTestTime = 100000;
    ASSERT_NE(m_pManager->GetMesh(100, 0, 5000), nullptr);
    g_uRenderTestTime = 105000; // 5000 ms unused: not more than the keep time
    m_pManager->PurgeUnused();
    EXPECT_NE(Cached(100), nullptr);
    g_uRenderTestTime = 106199; // past the keep time, but within 1200 ms of the last pass
    m_pManager->PurgeUnused();
    EXPECT_NE(Cached(100), nullptr);
    // The pass at 105000 was the last one, so 106199 is 1199 ms on and is skipped, while 106200
    // reaches the 1200 ms interval. By then the mesh has been unused for 6200 ms, more than its
    // 5000.
    g_uRenderTestTime = 106200;
    m_pManager->PurgeUnused();
    EXPECT_EQ(Cached(100), nullptr);
    EXPECT_STREQ(m_pManager->m_aStaticMeshes[100].m_szMeshName, "Mesh\\\\sword01.kxm") << "the name stays";
    ASSERT_NE(m_pManager->GetMesh(100, 0, 5000), nullptr);
    EXPECT_NE(Cached(100)->m_pVertexBuffer, nullptr) << "loaded again on the next use";
}

TEST_F(MeshManagerTest, OneMillisecondPastTheKeepTimeGoesAtTheNextPass) {
    g_uRenderTestTime = 50000;
    m_pManager->PurgeUnused(); // a pass at 50000
    ASSERT_NE(m_pManager->GetMesh(105, 0, 1200), nullptr);
    g_uRenderTestTime = 51200; // unused for 1200 ms: kept
    m_pManager->PurgeUnused();
    EXPECT_NE(Cached(105), nullptr);
    // The next pass was possible from 51200 + 1200 = 52400. A mesh whose keep time runs out just
    // after a pass therefore stays until the following one.
    g_uRenderTestTime = 52401; // unused for 2401 ms
    m_pManager->PurgeUnused();
    EXPECT_EQ(Cached(105), nullptr);
}

TEST_F(MeshManagerTest, PassesComeAtMostEvery1200Ms) {
    g_uRenderTestTime = 200000;
    m_pManager->PurgeUnused();
    EXPECT_EQ(m_pManager->m_dwLastPurgeTime, 200000u);
    g_uRenderTestTime = 201199;
    m_pManager->PurgeUnused();
    // A skipped call must leave the time of the last pass alone; if it were stamped too, calls
    // that come every frame would push the next pass away for ever.
    EXPECT_EQ(m_pManager->m_dwLastPurgeTime, 200000u);
    g_uRenderTestTime = 201200;
    m_pManager->PurgeUnused();
    EXPECT_EQ(m_pManager->m_dwLastPurgeTime, 201200u);
}

TEST_F(MeshManagerTest, PassesKeepTheirPaceWhenTheTimerWraps) {
    g_uRenderTestTime = 0xFFFFFF00u;
    m_pManager->PurgeUnused();
    ASSERT_NE(m_pManager->GetMesh(100, 0, 1000), nullptr);
    // Unsigned subtraction gives 0x500 - 0xFFFFFF00 = 0x600 = 1536, past both the 1200 ms interval
    // and the mesh's 1000 ms. Comparing the two times directly would see the clock as having gone
    // backwards.
    g_uRenderTestTime = 0x00000500u; // 1536 ms later, across the wrap
    m_pManager->PurgeUnused();
    EXPECT_EQ(m_pManager->m_dwLastPurgeTime, 0x500u);
    EXPECT_EQ(Cached(100), nullptr);
}

TEST_F(MeshManagerTest, AskingEveryFrameKeepsAMeshAndStoppingLetsItGo) {
    g_uRenderTestTime = 10000;
    KXMesh* pFirst = m_pManager->GetMesh(100, 0, 3000);
    for (int nFrame = 0; nFrame < 200; ++nFrame) {
        g_uRenderTestTime += 100;
        ASSERT_EQ(m_pManager->GetMesh(100, 0, 3000), pFirst) << nFrame;
        m_pManager->PurgeUnused();
    }
    const uint32_t uLastAsked = g_uRenderTestTime;
    // The 10000 ms bound ends the loop if the mesh is never released. The release must fall after
    // 3000 ms, as the keep time has to be exceeded, and by 3000 + 1200 = 4200, as a pass may have
    // come just before.
    while (Cached(100) != nullptr && g_uRenderTestTime - uLastAsked < 10000) {
        g_uRenderTestTime += 100;
        m_pManager->PurgeUnused();
    }
    EXPECT_EQ(Cached(100), nullptr);
    EXPECT_LE(g_uRenderTestTime - uLastAsked, 3000u + kPurgeIntervalMs);
    EXPECT_GT(g_uRenderTestTime - uLastAsked, 3000u);
}

TEST_F(MeshManagerTest, AFailedMeshDrawsNothingAndIsNotRetriedUntilPurged) {
    m_pManager->ReadMeshListText("77 Mesh\\\\missing.kxm\r\n");
    g_uRenderTestTime = 300000;
    KXMesh* pMesh = m_pManager->GetMesh(77, 0, 1000);
    ASSERT_NE(pMesh, nullptr);
    EXPECT_EQ(pMesh->m_pVertexBuffer, nullptr);
    EXPECT_EQ(pMesh->m_pIndexBuffer, nullptr);
    EXPECT_EQ(pMesh->m_fMaxY, 0.0f) << "no extent without vertices";
    EXPECT_EQ(pMesh->m_fRadius, 1.0f);
    // A mesh without buffers reports success and issues nothing; no scene is open here, so a draw
    // that reached the device would return 0.
    EXPECT_EQ(pMesh->DrawSubsets(0, 0), 1);
    // The failed object stays in the table, so further requests find it instead of reading the
    // disk each time. Only the purge below, 5000 ms later against a keep time of 1000, clears the
    // way for another attempt.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m_pManager->GetMesh(77, 0, 1000), pMesh);
    }
    EXPECT_EQ(CountInLog("ReadingError : Mesh\\\\missing.kxm\r\n"), 1u) << Log();
    g_uRenderTestTime += 5000;
    m_pManager->PurgeUnused();
    EXPECT_EQ(Cached(77), nullptr);
    m_pManager->GetMesh(77, 0, 1000);
    EXPECT_EQ(CountInLog("ReadingError : Mesh\\\\missing.kxm\r\n"), 2u) << "read again once purged";
}

TEST_F(MeshManagerTest, ReleaseAllEmptiesBothTablesAndKeepsTheNames) {
    ASSERT_NE(m_pManager->GetMesh(100, 0, 1000), nullptr);
    ASSERT_NE(m_pManager->GetMesh(5, 0, 1000), nullptr);
    CMesh part(nullptr);
    ASSERT_EQ(part.Load("mesh\\ch010101.msh"), 1) << Log();
    ASSERT_EQ(m_pManager->FindSkinMeshEntry("mesh\\ch010101.msh"), 0);
    m_pManager->ReleaseAll();
    EXPECT_EQ(Cached(100), nullptr);
    EXPECT_EQ(Cached(5), nullptr);
    // Static names come from the mesh list and must outlive a release, or the number could not be
    // loaded again. Skin entries get their name from the load that fills them, so there the name
    // goes with the buffers.
    EXPECT_STREQ(m_pManager->m_aStaticMeshes[5].m_szMeshName, "Mesh\\\\aalantern.kxm");
    const SkinMeshEntry& rEntry = m_pManager->m_aSkinMeshes[0];
    EXPECT_FALSE(rEntry.m_pBuffers);
    EXPECT_FALSE(rEntry.m_pPaletteMatrices);
    EXPECT_FALSE(rEntry.m_pBoneIds);
    EXPECT_EQ(rEntry.m_szMeshName[0], '\0');
    EXPECT_EQ(m_pManager->FindSkinMeshEntry("mesh\\ch010101.msh"), -1);
}

// The render device's own manager: a lost device drops every mesh; they come back on their next use.
TEST_F(MeshManagerTest, DeviceLossReleasesEveryMesh) {
    // The fixture's manager has to go first, so that g_pMeshManager refers to the one the device
    // creates. pManager is a plain pointer to an object the device owns and is valid only until
    // m_pDevice.reset() below.
    m_pManager.reset();
    ASSERT_EQ(m_pDevice->InitMeshManager(), 1) << Log();
    MeshManager* pManager = m_pDevice->m_pMeshManager.get();
    ASSERT_EQ(g_pMeshManager, pManager);
    ASSERT_NE(pManager->GetMesh(100, 0, 180000), nullptr);
    CMesh part(nullptr);
    ASSERT_EQ(part.Load("mesh\\ch010201.msh"), 1);
    m_pDevice->InvalidateDeviceObjects();
    EXPECT_FALSE(pManager->m_aStaticMeshes[100].m_pMesh);
    EXPECT_EQ(pManager->FindFreeSkinMeshEntry(), 0);
    m_pDevice->RestoreDeviceObjects();
    KXMesh* pAgain = pManager->GetMesh(100, 0, 180000);
    ASSERT_NE(pAgain, nullptr);
    EXPECT_NE(pAgain->m_pVertexBuffer, nullptr);
    m_pDevice.reset();
    EXPECT_EQ(g_pMeshManager, nullptr) << "the manager went with the device";
}

TEST_F(MeshManagerTest, SkinEntriesAreFoundByExactNameAndRunOut) {
    for (int i = 0; i < kSkinMeshEntryCount; ++i) {
        SkinMeshEntry& rEntry = m_pManager->m_aSkinMeshes[i];
        std::snprintf(rEntry.m_szMeshName, sizeof(rEntry.m_szMeshName), "mesh\\Part%04d.msh", i);
        rEntry.m_pBuffers = std::make_unique<KXMesh>();
        if (i == 5) {
            break;
        }
    }
    EXPECT_EQ(m_pManager->FindSkinMeshEntry("mesh\\Part0003.msh"), 3);
    EXPECT_EQ(m_pManager->FindSkinMeshEntry("mesh\\part0003.msh"), -1) << "case matters";
    EXPECT_EQ(m_pManager->FindSkinMeshEntry("mesh\\Part0003.ms"), -1);
    // An entry counts as used when it has buffers, not when it has a name. Entries 0 to 5 were
    // filled, so 6 is the first free one; once entry 2 loses its buffers the lowest free number is
    // 2, though its name is still there.
    EXPECT_EQ(m_pManager->FindFreeSkinMeshEntry(), 6);
    m_pManager->m_aSkinMeshes[2].m_pBuffers.reset();
    EXPECT_EQ(m_pManager->FindSkinMeshEntry("mesh\\Part0002.msh"), -1) << "a free entry is never found by name";
    EXPECT_EQ(m_pManager->FindFreeSkinMeshEntry(), 2);
    for (SkinMeshEntry& rEntry : m_pManager->m_aSkinMeshes) {
        if (!rEntry.m_pBuffers) {
            rEntry.m_pBuffers = std::make_unique<KXMesh>();
        }
    }
    EXPECT_EQ(m_pManager->FindFreeSkinMeshEntry(), -1);
    CMesh part(nullptr);
    // A load with no entry to take fails and leaves the index at -1, so the part does not point at
    // an entry that belongs to another.
    EXPECT_EQ(part.Load("mesh\\ch010101.msh"), 0) << "no entry left";
    EXPECT_EQ(part.m_nEntryIndex, -1);
}

// ---- "Mesh\MeshList.txt" ----

struct ListCase {
    const char* szName;
    const char* szText;
    int nMesh;
    const char* szStored; // null: the number stays empty
    const char* szLogLine;
};

class MeshListTest : public ModelTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(MeshListTest, ReadsEntriesBoundedAndSkipsBadOnes) {
    const ListCase& c = GetParam();
    MeshManager* pManager = MakeModels();
    pManager->ReadMeshListText(c.szText);
    if (c.nMesh >= 0) {
        EXPECT_STREQ(pManager->m_aStaticMeshes[c.nMesh].m_szMeshName, c.szStored != nullptr ? c.szStored : "");
    }
    if (c.szLogLine != nullptr) {
        EXPECT_EQ(CountInLog(c.szLogLine), 1u) << Log();
    }
}

// The path has 6 + 80 + 4 = 90 characters; the first 63 are the folder and 57 letters, so the
// stored name loses its extension.
const std::string kLongPath = "Mesh\\\\" + std::string(80, 'p') + ".kxm";

// The text is read word by word, so line ends between a number and its path do not matter. A bad
// number drops only its own entry: reading goes on after the path of -1, and at the next line
// after the unreadable "ab". A number with no path behind it, such as 15, is logged and stores
// nothing.
const ListCase kListCases[] = {
    {"LastNumber", "3047 a.kxm\r\n", 3047, "a.kxm", nullptr},
    {"NumberAfterTheTable", "3048 b.kxm\r\n", -1, nullptr, "MeshList: invalid index 3048 (b.kxm)\r\n"},
    {"NegativeNumber", "-1 c.kxm\r\n5 d.kxm\r\n", 5, "d.kxm", "MeshList: invalid index -1 (c.kxm)\r\n"},
    {"SecondEntryWins", "9 first.kxm\r\n9 second.kxm\r\n", 9, "second.kxm", nullptr},
    {"LineEndsAreWhiteSpace", "12\r\n\r\n twelve.kxm", 12, "twelve.kxm", nullptr},
    {"NotANumberSkipsItsLine", "ab c.kxm\r\n14 e.kxm\r\n", 14, "e.kxm", "MeshList: unreadable entry near \"ab\"\r\n"},
    {"PathWithoutNumberAtTheEnd", "14 e.kxm\r\n15", 15, nullptr, "MeshList: unreadable entry near \"\"\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Entries, MeshListTest, ::testing::ValuesIn(kListCases),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.szName; });

TEST_F(ModelTest, AMeshListPathOver63CharactersIsStoredCut) {
    MeshManager* pManager = MakeModels();
    pManager->ReadMeshListText("20 " + kLongPath + "\r\n");
    EXPECT_EQ(std::string(pManager->m_aStaticMeshes[20].m_szMeshName), kLongPath.substr(0, 63));
}

// ---- The render device starts the manager ----

TEST_F(ModelTest, AFailedListLoadKeepsThePartlyFilledManager) {
    MakeDevice();
    std::filesystem::remove("Mesh/MeshList.txt");
    EXPECT_EQ(m_pDevice->InitMeshManager(), 0);
    EXPECT_EQ(CountInLog("Initialize Mesh Manager Failed\r\n"), 1u);
    ASSERT_TRUE(m_pDevice->m_pMeshManager) << "kept, filled as far as loading went";
    EXPECT_EQ(g_pMeshManager, m_pDevice->m_pMeshManager.get());
    // The start reads the bone animations, then the mesh list, then the object table, and stops at
    // the first failure. With the list gone the skeletons are there and no box about object.bin
    // appears.
    EXPECT_EQ(g_aSkeletonDefs[0].m_nBoneCount, 34u) << "the bone animations had loaded";
    EXPECT_EQ(m_pDevice->m_nMeshManagerReady, 0);
    EXPECT_TRUE(m_vBoxes.empty()) << "the object table was not read";
    // The list is not tried again, as the unchanged count of the log line shows; this 1 means only
    // that a manager is there.
    EXPECT_EQ(m_pDevice->InitMeshManager(), 1) << "a manager exists: nothing more";
    EXPECT_EQ(CountInLog("Initialize Mesh Manager Failed\r\n"), 1u);
}

TEST_F(ModelTest, AMissingObjectTableFailsTheStartWithItsBox) {
    MakeDevice();
    std::filesystem::remove("object.bin");
    EXPECT_EQ(m_pDevice->InitMeshManager(), 0);
    ASSERT_EQ(m_vBoxes.size(), 1u);
    EXPECT_EQ(m_vBoxes[0].strText, "Can't read object.bin");
    EXPECT_EQ(m_vBoxes[0].strCaption, "ERROR");
    EXPECT_STREQ(m_pDevice->m_pMeshManager->m_aStaticMeshes[100].m_szMeshName, "Mesh\\\\sword01.kxm");
}

TEST_F(ModelTest, TheSampleDataStartsTheManager) {
    MakeDevice();
    // The log may already hold lines from setting up the device, so it is compared with its
    // earlier text rather than expected to be empty.
    const std::string strBefore = Log();
    EXPECT_EQ(m_pDevice->InitMeshManager(), 1);
    EXPECT_EQ(m_pDevice->m_nMeshManagerReady, 1);
    EXPECT_EQ(Log(), strBefore);
    EXPECT_TRUE(m_vBoxes.empty());
}

} // namespace
