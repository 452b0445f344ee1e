// The render device's parts the model code uses.
#include "models/model_device.h"

#include "render/render_device.h"

// Reads the global render device afresh on each call, so before it exists the getters give null
// and the blend tests give false.
RenderDevice* ModelRenderDevice() {
    return g_pRenderDevice;
}

plat::Device9* ModelDevice() {
    return g_pRenderDevice != nullptr ? g_pRenderDevice->m_pDevice : nullptr;
}

bool UsesSimpleBlend() {
    const RenderDevice* p = g_pRenderDevice;
    return p != nullptr && (p->m_nMatroxAdapter != 0 || p->m_nSavagaAdapter != 0 || p->m_nIntegratedGraphics != 0);
}

// An old NVIDIA adapter alone gives true here.
bool UsesSimpleOrOldBlend() {
    return UsesSimpleBlend() || (g_pRenderDevice != nullptr && g_pRenderDevice->m_nOldNvidiaAdapter != 0);
}
