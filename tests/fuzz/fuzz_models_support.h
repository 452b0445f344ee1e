// What the model fuzz targets share: a render device on the null back end (recording off) with a texture
// manager whose model table holds the pictures the inputs name, a mesh manager, and bone and animation
// files served from memory. Made once per process and kept to its end.
#pragma once
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "models/models_services.h"
#include "platform/gfx/d3d9.h"
#include "platform/gfx/device_null.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "sampledata/sample_models.h"

namespace qelfuzz {

class ModelFuzzWorld {
public:
    static ModelFuzzWorld& Get() {
        static ModelFuzzWorld* s_pWorld = new ModelFuzzWorld();
        return *s_pWorld;
    }
    MeshManager& Manager() { return *m_pManager; }

private:
    ModelFuzzWorld() {
        plat::SelectGfxBackend(plat::GfxBackendKind::Null);
        m_pRender = new RenderDevice(800, 600, 32, 0);
        m_pRender->m_pD3D = plat::Direct3DCreate9(plat::D3D_SDK_VERSION);
        plat::D3DPRESENT_PARAMETERS pp{};
        pp.BackBufferWidth = 64;
        pp.BackBufferHeight = 64;
        pp.BackBufferFormat = plat::D3DFMT_X8R8G8B8;
        pp.BackBufferCount = 1;
        pp.SwapEffect = plat::D3DSWAPEFFECT_DISCARD;
        pp.Windowed = plat::TRUE;
        if (m_pRender->m_pD3D != nullptr && plat::SUCCEEDED(m_pRender->m_pD3D->CreateDevice(
                                                0, plat::D3DDEVTYPE_HAL, nullptr,
                                                plat::D3DCREATE_MIXED_VERTEXPROCESSING, &pp, &m_pRender->m_pDevice))) {
            plat::GetNullBackend(m_pRender->m_pDevice)->SetRecording(false);
        }
        m_pTextures = TextureManager::Create().release();
        // The sample pictures, and the one the "aa" meshes of the inputs name.
        int nIndex = 0;
        for (const sampledata::SampleTextureEntry& r : sampledata::SampleMeshPictures()) {
            std::snprintf(m_pTextures->m_aModelEntries[nIndex++].m_szPath, 255, "%s", r.szPath);
        }
        std::snprintf(m_pTextures->m_aModelEntries[nIndex].m_szPath, 255, "mesh\\aafuzz.qes");
        m_pManager = new MeshManager();
    }
    RenderDevice* m_pRender = nullptr;
    TextureManager* m_pTextures = nullptr;
    MeshManager* m_pManager = nullptr;
};

class FuzzSkeletonFiles : public SkeletonFileSource {
public:
    bool ReadAll(const char* szPath, std::vector<uint8_t>& vOut) override {
        auto it = m_mapFiles.find(szPath);
        if (it == m_mapFiles.end()) {
            return false;
        }
        vOut = it->second;
        return true;
    }
    bool ReadHead(const char* szPath, void* pBuffer, size_t uCount, size_t* pDelivered, uint64_t* pLength) override {
        auto it = m_mapFiles.find(szPath);
        if (it == m_mapFiles.end()) {
            return false;
        }
        *pDelivered = uCount < it->second.size() ? uCount : it->second.size();
        if (*pDelivered > 0) {
            std::memcpy(pBuffer, it->second.data(), *pDelivered);
        }
        *pLength = it->second.size();
        return true;
    }
    std::map<std::string, std::vector<uint8_t>> m_mapFiles;
};

} // namespace qelfuzz
