// The emblem tests' fixture: an initialised render device on the null back end (so the texture manager and
// its 64 guild mark slots exist), an object manager, a current field scene, and a recording thread start
// whose workers the test finishes by hand. Whatever the test left running is finished before the next.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/object_manager.h"
#include "field/field_scene.h"
#include "field/guild_emblem.h"
#include "render/render_fixture.h"
#include "render/texture_manager.h"
#include "sampledata/sample_guild_emblem.h"
#include "ui/s_panel.h"

namespace emblemtest {

// The blocks of the workers the recording start "ran", in start order.
inline std::vector<std::unique_ptr<GuildEmblemThreadParams>> g_vStarted;
inline bool g_bStartFails = false;

inline bool RecordingStart(std::unique_ptr<GuildEmblemThreadParams>& rpBlock) {
    if (g_bStartFails) {
        return false;
    }
    g_vStarted.push_back(std::move(rpBlock));
    return true;
}

class EmblemTest : public qeltest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        MakeDevice(1024, 768);
        ASSERT_NE(g_pTextureManager, nullptr);
        g_pTextureManager->ReleaseGuildMarkTextures();
        m_pManager = std::make_unique<ObjectManager>();
        m_pField = new KXFieldScene();
        g_pCurrentScene = m_pField;
        g_vStarted.clear();
        g_bStartFails = false;
        m_pOldStarter = SetGuildEmblemThreadStarter(RecordingStart);
        ClearGuildEmblemResults();
    }
    void TearDown() override {
        FinishRecordedWorkers();
        SetGuildEmblemThreadStarter(m_pOldStarter);
        WaitForGuildEmblemDownloads();
        ClearGuildEmblemResults();
        EXPECT_EQ(GetActiveGuildEmblemDownloads(), 0);
        for (auto& p : m_vPanels) {
            p.reset();
        }
        g_pCurrentScene = nullptr;
        delete m_pField;
        m_pField = nullptr;
        m_pManager.reset();
        RenderTest::TearDown();
    }

    // Every recorded worker pushes a failed result (as one that found nothing would).
    void FinishRecordedWorkers() {
        for (auto& p : g_vStarted) {
            if (p != nullptr) {
                GuildEmblemResult r;
                r.m_nSlot = p->m_nSlot;
                r.m_nKey = p->m_nKey;
                PushGuildEmblemResult(r);
                p.reset();
            }
        }
        g_vStarted.clear();
    }
    // The recorded worker i ends with this result.
    static void Finish(size_t i, const GuildEmblemResult& r) {
        ASSERT_LT(i, g_vStarted.size());
        ASSERT_NE(g_vStarted[i], nullptr);
        g_vStarted[i].reset();
        PushGuildEmblemResult(r);
    }
    // A result of a worker the test did not start through a request (the running count stays true).
    static void Inject(const GuildEmblemResult& r) {
        auto pBlock = std::make_unique<GuildEmblemThreadParams>();
        ASSERT_TRUE(StartGuildEmblemWorker(pBlock));
        Finish(g_vStarted.size() - 1, r);
    }
    // The result of a finished download with the given bytes.
    static GuildEmblemResult Result(int32_t nSlot, int32_t nKey, const sampledata::Bytes& vBytes, bool bOk = true) {
        GuildEmblemResult r;
        r.m_nSlot = nSlot;
        r.m_nKey = nKey;
        r.m_bOk = bOk ? 1 : 0;
        std::copy_n(vBytes.begin(), std::min(vBytes.size(), sizeof(r.m_abyBytes)), r.m_abyBytes);
        return r;
    }
    // A request of its own panel for (group, guild) with a style code.
    GuildEmblemRequest& Request(int32_t nGroup, int32_t nGuild, int16_t nStyle = 0) {
        m_vPanels.push_back(std::make_unique<SPanel>(-1, 0.0f, 0.0f, 16.0f, 12.0f, 0xFFFFFFFF, 0));
        m_vRequests.push_back(std::make_unique<GuildEmblemRequest>());
        GuildEmblemRequest& r = *m_vRequests.back();
        r.m_pPanel = m_vPanels.back().get();
        r.m_nGroup = nGroup;
        r.m_nGuildIndex = nGuild;
        r.m_nPanelKind = nStyle;
        return r;
    }
    static GuildMarkSlot& Slot(int32_t n) { return g_pTextureManager->m_aGuildMarks[n]; }
    static int32_t Key(int32_t nGroup, int32_t nGuild) { return (nGroup << 16) + nGuild; }

    std::unique_ptr<ObjectManager> m_pManager;
    KXFieldScene* m_pField = nullptr;
    std::vector<std::unique_ptr<SPanel>> m_vPanels;
    std::vector<std::unique_ptr<GuildEmblemRequest>> m_vRequests;

private:
    GuildEmblemThreadStarter m_pOldStarter = nullptr;
};

} // namespace emblemtest
