// The fixture of the equipment, appearance and mount tests: the character fixture with a game folder that
// takes the client log, item definitions written by the test (the table is restored afterwards), static
// meshes that the test makes and every mesh lookup serves, and a body model with its two weapon trails.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "characters/human_fixture.h"
#include "effects/effect_swswing.h"
#include "field/field_mount_display.h"
#include "models/kx_mesh.h"
#include "models/mesh_manager.h"
#include "models/skinned_model.h"
#include "platform/base/scoped_game_folder.h"
#include "rules/client_log.h"
#include "rules/item_defs.h"

namespace humantest {

inline std::map<int32_t, std::unique_ptr<KXMesh>>* g_pEquipmentMeshes = nullptr;
inline KXMesh* LookupEquipmentMesh(int32_t nMesh, int32_t, uint32_t) {
    if (g_pEquipmentMeshes == nullptr) {
        return nullptr;
    }
    auto it = g_pEquipmentMeshes->find(nMesh);
    return it != g_pEquipmentMeshes->end() ? it->second.get() : nullptr;
}

struct ItemEffect {
    int16_t nCode;
    int16_t nValue;
};

class EquipmentTest : public HumanTest {
protected:
    void SetUp() override {
        HumanTest::SetUp();
        g_nLogFile = plat::OpenFd(
            "clientlogs.log", plat::kO_WRONLY | plat::kO_CREAT | plat::kO_APPEND | plat::kO_BINARY, plat::kS_IWRITE);
        ASSERT_GE(g_nLogFile, 0);
        m_vSavedDefs.assign(g_aItemDefs, g_aItemDefs + kItemDefCount);
        g_pEquipmentMeshes = &m_mapMeshes;
        m_pfnOldLookup = SetMeshLookup(LookupEquipmentMesh);
        ResetFieldMountDisplay();
    }
    void TearDown() override {
        DropField();
        SetMeshLookup(m_pfnOldLookup);
        g_pEquipmentMeshes = nullptr;
        m_mapMeshes.clear();
        std::copy(m_vSavedDefs.begin(), m_vSavedDefs.end(), g_aItemDefs);
        ResetFieldMountDisplay();
        CloseClientLog();
        HumanTest::TearDown();
    }

    static std::string Log() { return qeltest::ScopedGameFolder::Read("clientlogs.log"); }
    static size_t CountInLog(const std::string& strText) {
        const std::string strLog = Log();
        size_t uCount = 0;
        for (size_t u = strLog.find(strText); u != std::string::npos; u = strLog.find(strText, u + 1)) {
            ++uCount;
        }
        return uCount;
    }

    // An item definition: its mesh and texture numbers, glow grade (the appearance word), slot mask and
    // effect pairs.
    static ItemDef& SetItem(int nCode, int nMesh, int nTexture, int nGlow = 0, int nSlotMask = 0,
                            std::initializer_list<ItemEffect> effects = {}) {
        ItemDef& r = g_aItemDefs[nCode];
        r = ItemDef{};
        r.m_nMeshNumber = int16_t(nMesh);
        r.m_nTextureNumber = int16_t(nTexture);
        r.m_nAppearance = int16_t(nGlow);
        r.m_nSlotMask = nSlotMask;
        int i = 0;
        for (const ItemEffect& e : effects) {
            r.m_aEffects[i].m_nCode = e.nCode;
            r.m_aEffects[i].m_nValue = e.nValue;
            ++i;
        }
        return r;
    }
    // A weapon: mesh, weapon class (effect 21) and the hands it fits (slot mask 64, 128 or 192).
    static ItemDef& SetWeapon(int nCode, int nMesh, int nClass, int nHands, int nGlowKind = 0) {
        return SetItem(nCode, nMesh, 0, nGlowKind, nHands, {{21, int16_t(nClass)}});
    }
    // A static mesh whose blade reaches nLength along its own z axis.
    KXMesh& AddMesh(int32_t nNumber, float fLength) {
        auto p = std::make_unique<KXMesh>();
        p->m_fMaxZ = fLength;
        KXMesh& r = *p;
        m_mapMeshes[nNumber] = std::move(p);
        return r;
    }
    // A body model that is never built, with a weapon trail in each hand (the model owns them).
    static SkinnedModel* GiveBody(KXHuman& rHuman, int32_t nModelType = 0) {
        const int16_t asParts[16] = {};
        auto* pModel = new SkinnedModel(asParts, nullptr, nModelType, 0, nullptr, 1, 0, 0);
        for (KXEffectSWSwing*& rTrail : pModel->m_apTrails) {
            rTrail = new KXEffectSWSwing();
            rTrail->m_pModel = pModel;
        }
        rHuman.m_pModel = pModel;
        return pModel;
    }

    qeltest::ScopedGameFolder m_folder;
    std::vector<ItemDef> m_vSavedDefs;
    std::map<int32_t, std::unique_ptr<KXMesh>> m_mapMeshes;
    MeshLookup m_pfnOldLookup = nullptr;
};

} // namespace humantest
