// Test helpers of the models: a render device on the null back end over a game folder with the sample
// render and model files, a fresh mesh manager, the game clock held still, the skeleton tables cleared
// around each test, and bone and animation files served from memory.
#pragma once
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/game_clock.h"
#include "models/models_services.h"
#include "render/render_fixture.h"
#include "sampledata/sample_models.h"

namespace qeltest {

inline void ClearSkeletonTables() {
    for (SkeletonDef& rDef : g_aSkeletonDefs) {
        rDef.Clear();
    }
    std::memset(g_aAnimationBytes, 0, sizeof(g_aAnimationBytes));
    std::memset(g_aMotionSlots, 0, sizeof(g_aMotionSlots));
}

class ModelTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ASSERT_TRUE(sampledata::WriteModelFiles(m_folder.Path()));
        ClearSkeletonTables();
        m_pOldTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        m_nOldGameTime = g_nGameTime;
        g_nGameTime = 0;
    }
    void TearDown() override {
        m_pManager.reset();
        ClearSkeletonTables();
        g_pTimerManager = m_pOldTimer;
        g_nGameTime = m_nOldGameTime;
        RenderTest::TearDown();
    }

    // The render device (with its texture manager) and a mesh manager.
    MeshManager* MakeModels() {
        MakeDevice();
        m_pManager = std::make_unique<MeshManager>();
        return m_pManager.get();
    }
    plat::Device9* Device() const { return m_pDevice->m_pDevice; }
    const std::vector<plat::NullDrawRecord>& Draws() const { return Backend()->Draws(); }

    std::unique_ptr<MeshManager> m_pManager;

private:
    TimerManager* m_pOldTimer = nullptr;
    uint32_t m_nOldGameTime = 0;
};

// Bone and animation files from memory; every read is counted.
class MemoryFiles : public SkeletonFileSource {
public:
    bool ReadAll(const char* szPath, std::vector<uint8_t>& vOut) override {
        ++m_mapReads[szPath];
        auto it = m_mapFiles.find(szPath);
        if (it == m_mapFiles.end()) {
            return false;
        }
        vOut = it->second;
        return true;
    }
    bool ReadHead(const char* szPath, void* pBuffer, size_t uCount, size_t* pDelivered, uint64_t* pLength) override {
        ++m_mapHeadReads[szPath];
        auto it = m_mapFiles.find(szPath);
        if (it == m_mapFiles.end()) {
            return false;
        }
        *pDelivered = std::min(uCount, it->second.size());
        if (*pDelivered > 0) {
            std::memcpy(pBuffer, it->second.data(), *pDelivered);
        }
        *pLength = it->second.size();
        return true;
    }
    std::map<std::string, std::vector<uint8_t>> m_mapFiles;
    std::map<std::string, int> m_mapReads;
    std::map<std::string, int> m_mapHeadReads;
};

} // namespace qeltest
