/*
 * Creates a windowed 640 by 480 device on first use and returns the same pointer on every later
 * call; a failure to create it aborts the process.
 */
#include "fuzz/seeds/null_device.h"

#include <cstdlib>

#include "fuzz/seeds/fuzz_support.h"
#include "platform/gfx/device_null.h"

namespace qelfuzz {

plat::Device9* NullDevice() {
    static plat::Device9* s_pDevice = [] {
        // Must come before Direct3DCreate9, because it is what selects the null graphics back end.
        EnterGameFolder();
        plat::Direct3D9* pD3D = plat::Direct3DCreate9(plat::D3D_SDK_VERSION);
        plat::D3DPRESENT_PARAMETERS pp{};
        pp.BackBufferWidth = 640;
        pp.BackBufferHeight = 480;
        pp.BackBufferFormat = plat::D3DFMT_X8R8G8B8;
        pp.BackBufferCount = 1;
        pp.SwapEffect = plat::D3DSWAPEFFECT_DISCARD;
        pp.Windowed = plat::TRUE;
        pp.EnableAutoDepthStencil = plat::TRUE;
        pp.AutoDepthStencilFormat = plat::D3DFMT_D24S8;
        plat::Device9* pDevice = nullptr;
        // The null test comes first, so CreateDevice is never called without a Direct3D object.
        if (pD3D == nullptr || plat::FAILED(pD3D->CreateDevice(0, plat::D3DDEVTYPE_HAL, nullptr,
                                                               plat::D3DCREATE_MIXED_VERTEXPROCESSING, &pp, &pDevice))) {
            std::abort();
        }
        if (plat::NullBackend* pNull = plat::GetNullBackend(pDevice)) {
            pNull->SetRecording(false); // thousands of inputs: the call records would only grow
        }
        return pDevice; // kept to the end of the process, with its Direct3D object
    }();
    return s_pDevice;
}

} // namespace qelfuzz
