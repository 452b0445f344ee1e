// The headless fixture of the placed-object tests: the effect fixture (null back end recording, fake clock,
// scripted rand, a current scene), meshes made by the test and served to every mesh lookup, the camera and
// the device's view set together, the item table restored after each test, and a connected main socket
// whose sent messages (the fault reports) can be read back.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "core/fake_socket_backend.h"
#include "core/game_socket.h"
#include "core/message_framing.h"
#include "core/protocol_profile.h"
#include "effects/effect_fixture.h"
#include "models/mesh_manager.h"
#include "rules/item_defs.h"
#include "rules/map_attribute.h"
#include "world/kx_object.h"

namespace qeltest {

class WorldObjectTest : public EffectTest {
protected:
    // The device records its calls only when made while this is on.
    plat::ScopedNullRecording m_Recording;

    void SetUp() override {
        EffectTest::SetUp();
        s_pMeshes = &m_mapMeshes;
        m_pfnOldLookup = SetMeshLookup(LookupMesh);
        m_vSavedDefs.assign(g_aItemDefs, g_aItemDefs + kItemDefCount);
        m_vSavedAttributes.assign(g_aAttributeMap, g_aAttributeMap + kAttributeMapSide * kAttributeMapSide);
        m_pSavedSocket = g_pMainSocket;
        ASSERT_NE(m_socket.Connect("127.0.0.1", 5000, 0, kMainSocketMessage), 0u);
        m_backend.m_vSent.clear();
        g_pMainSocket = &m_socket;
        m_nSavedOriginX = g_nCellGridOriginX;
        m_nSavedOriginY = g_nCellGridOriginY;
    }
    void TearDown() override {
        DropScene();
        g_pMainSocket = m_pSavedSocket;
        m_socket.Close();
        SetMeshLookup(m_pfnOldLookup);
        s_pMeshes = nullptr;
        m_mapMeshes.clear();
        std::copy(m_vSavedDefs.begin(), m_vSavedDefs.end(), g_aItemDefs);
        std::copy(m_vSavedAttributes.begin(), m_vSavedAttributes.end(), g_aAttributeMap);
        g_nCellGridOriginX = m_nSavedOriginX;
        g_nCellGridOriginY = m_nSavedOriginY;
        EffectTest::TearDown();
    }

    // A mesh without buffers whose bounds and radius the tests choose (the radius is the bounds' largest
    // absolute value, as a loaded mesh's is, unless given).
    KXMesh& AddMesh(int32_t nNumber, float fMinX, float fMinY, float fMinZ, float fMaxX, float fMaxY, float fMaxZ,
                    float fRadius = -1.0f) {
        auto pMesh = std::make_unique<KXMesh>();
        pMesh->m_fMinX = fMinX, pMesh->m_fMinY = fMinY, pMesh->m_fMinZ = fMinZ;
        pMesh->m_fMaxX = fMaxX, pMesh->m_fMaxY = fMaxY, pMesh->m_fMaxZ = fMaxZ;
        if (fRadius < 0.0f) {
            fRadius = 0.0f;
            for (float f : {fMinX, fMinY, fMinZ, fMaxX, fMaxY, fMaxZ}) {
                fRadius = std::max(fRadius, std::fabs(f));
            }
        }
        pMesh->m_fRadius = fRadius;
        KXMesh& rMesh = *pMesh;
        m_mapMeshes[nNumber] = std::move(pMesh);
        return rMesh;
    }

    // The camera's eye and view direction and the device's view and projection, looking from eye to target.
    void LookAt(float ex, float ey, float ez, float tx, float ty, float tz) {
        KXCamera* pCamera = m_pManager->GetCamera();
        pCamera->m_afEye[0] = ex, pCamera->m_afEye[1] = ey, pCamera->m_afEye[2] = ez;
        float dx = tx - ex, dy = ty - ey, dz = tz - ez;
        const float fLength = std::sqrt(dx * dx + dy * dy + dz * dz);
        dx /= fLength, dy /= fLength, dz /= fLength;
        pCamera->m_afDirection[0] = dx, pCamera->m_afDirection[1] = dy, pCamera->m_afDirection[2] = dz;
        pCamera->m_fPitch = std::asin(dy);
        pCamera->m_fYaw = std::atan2(dz, dx);
        m_pDevice->SetCameraView(ex, ey, ez, tx, ty, tz);
        m_pDevice->SetProjection();
    }

    // Every whole message sent since the last call, unscrambled.
    std::vector<std::vector<uint8_t>> Sent() {
        std::vector<std::vector<uint8_t>> vOut;
        const std::vector<uint8_t>& v = m_backend.m_vSent;
        size_t i = 0;
        while (i + kMsgHeaderSize <= v.size()) {
            const uint16_t wSize = GetMsgU16(v.data() + i, 0);
            if (wSize < kMsgHeaderSize || i + wSize > v.size()) {
                ADD_FAILURE() << "broken frame at " << i;
                break;
            }
            std::vector<uint8_t> vMessage(v.begin() + long(i), v.begin() + long(i + wSize));
            UnscrambleMessageBytes(GetProtocolProfile(), vMessage.data(), wSize, vMessage[2]);
            vOut.push_back(vMessage);
            i += wSize;
        }
        m_backend.m_vSent.clear();
        return vOut;
    }

    std::map<int32_t, std::unique_ptr<KXMesh>> m_mapMeshes;
    FakeSocketBackend m_backend;
    GameSocket m_socket;

private:
    static KXMesh* LookupMesh(int32_t nMesh, int32_t, uint32_t) {
        if (s_pMeshes == nullptr) {
            return nullptr;
        }
        const auto it = s_pMeshes->find(nMesh);
        return it != s_pMeshes->end() ? it->second.get() : nullptr;
    }
    static inline std::map<int32_t, std::unique_ptr<KXMesh>>* s_pMeshes = nullptr;
    MeshLookup m_pfnOldLookup = nullptr;
    std::vector<ItemDef> m_vSavedDefs;
    std::vector<uint8_t> m_vSavedAttributes;
    GameSocket* m_pSavedSocket = nullptr;
    int m_nSavedOriginX = 0;
    int m_nSavedOriginY = 0;
};

} // namespace qeltest
