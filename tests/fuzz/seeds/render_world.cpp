#include "fuzz/seeds/render_world.h"

#include <cstdlib>
#include <memory>

#include "fuzz/seeds/fuzz_support.h"
#include "platform/gfx/device_null.h"
#include "sampledata/sample_render.h"

namespace qelfuzz {

namespace {

struct RenderWorld {
    std::unique_ptr<RenderDevice> pDevice;
};

RenderWorld& World() {
    static RenderWorld* s_pWorld = [] {
        auto* pWorld = new RenderWorld(); // kept to the end of the process
        if (!sampledata::WriteRenderFiles(EnterGameFolder())) {
            std::abort();
        }
        pWorld->pDevice = std::make_unique<RenderDevice>(800, 600, 32, 0);
        if (pWorld->pDevice->Init(nullptr) != 1) {
            std::abort();
        }
        if (plat::NullBackend* pNull = plat::GetNullBackend(pWorld->pDevice->m_pDevice)) {
            pNull->SetRecording(false); // thousands of inputs: the call records would only grow
        }
        if (g_pTextureManager == nullptr) {
            std::abort(); // the device makes the manager and reads its tables
        }
        return pWorld;
    }();
    return *s_pWorld;
}

} // namespace

RenderDevice* FuzzRenderDevice() {
    return World().pDevice.get();
}

TextureManager* FuzzTextureManager() {
    World();
    return g_pTextureManager;
}

} // namespace qelfuzz
