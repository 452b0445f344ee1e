// The headless fixture of the text-defined effect tests: the effect fixture with the sample definition
// files written, the definition table, its caches and the spawning state back at their start, and a
// recording sound player.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "effects/effect_fixture.h"
#include "effects/fx3d_def.h"
#include "effects/fx3d_kinds.h"
#include "effects/fx3d_node.h"
#include "effects/fx3d_spawn.h"
#include "effects/fx3d_tables.h"
#include "rules/map_attribute.h"
#include "sampledata/sample_fx3d.h"

namespace qeltest {

struct PlayedSound {
    int nId;
    uint32_t uTime;
};
inline std::vector<PlayedSound> g_vFx3DSounds;
inline int RecordFx3DSound(int nId, uint32_t, uint32_t) {
    g_vFx3DSounds.push_back({nId, g_uEffectClock});
    return 1;
}

class Fx3DTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        ASSERT_TRUE(sampledata::WriteFx3DSampleFiles(m_folder.Path()));
        ResetFx3DDefinitions();
        ResetFx3DSpawnState();
        g_vFx3DSounds.clear();
        m_pfnOldPlayer = SetFx3DSoundPlayer(RecordFx3DSound);
        g_nLiveLookFx = 0;
        g_nLivePhysFx = 0;
        m_nOldOriginX = g_nCellGridOriginX;
        m_nOldOriginY = g_nCellGridOriginY;
        g_nCellGridOriginX = 0;
        g_nCellGridOriginY = 0;
    }
    void TearDown() override {
        DropScene();
        ResetFx3DSpawnState();
        ResetFx3DDefinitions();
        SetFx3DSoundPlayer(m_pfnOldPlayer);
        g_nCellGridOriginX = m_nOldOriginX;
        g_nCellGridOriginY = m_nOldOriginY;
        EffectTest::TearDown();
    }

    // Parses definition text as a main file.
    static void ParseMain(const std::string& strText) { ParseFx3DText(strText, "Effect\\test_fx3d.txt", 200, 0, 128); }
    static std::string Atlas() {
        std::string str;
        for (int s = 0; s < 7; ++s) {
            str += "ATLAS " + std::to_string(s) + " " + std::to_string(460 + s) + "\n";
        }
        return str;
    }
    // A character in the scene's object group with a server id, at a point.
    KXHuman* AddHuman(int32_t nId, float x, float z, float y = 0.0f) {
        auto* p = new KXHuman();
        p->m_nValue = nId;
        p->m_nValue = nId;
        p->m_nTypeCode = 3;
        p->m_afPosition[0] = x;
        p->m_afPosition[1] = y;
        p->m_afPosition[2] = z;
        // Standing there: the frame update walks a character along its route trail.
        p->SetPosition(x, y, z);
        p->m_bInView = 1;
        m_pScene->m_pObjectGroup->AddChild(p);
        return p;
    }
    // Effect nodes of a class in the effect group.
    template <typename T> std::vector<T*> EffectsOf() const {
        std::vector<T*> v;
        for (TreeNode* p = Effects()->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            if (auto* q = dynamic_cast<T*>(p)) {
                v.push_back(q);
            }
        }
        return v;
    }

private:
    Fx3DPlayer m_pfnOldPlayer = nullptr;
    int m_nOldOriginX = 0;
    int m_nOldOriginY = 0;
};

} // namespace qeltest
