// A shader file as the render device loads it ("Shader\*.bin" into a D3DX buffer, whose end tokens
// stop a file that has none), then made a vertex or pixel shader on the null device.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/null_device.h"
#include "platform/gfx/d3dx9.h"
#include "shaderasm/shader_samples.h"

using namespace plat;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    if (uSize < 4) {
        return 0; // the loader refuses a file without a version token
    }
    D3DXBuffer9* pBuffer = nullptr;
    if (FAILED(D3DXCreateBuffer(static_cast<DWORD>(uSize), &pBuffer)) || pBuffer == nullptr) {
        __builtin_trap();
    }
    std::memcpy(pBuffer->GetBufferPointer(), pData, uSize);
    const DWORD* pTokens = static_cast<const DWORD*>(pBuffer->GetBufferPointer());
    Device9* pDevice = qelfuzz::NullDevice();
    VertexShader9* pVertex = nullptr;
    if (SUCCEEDED(pDevice->CreateVertexShader(pTokens, &pVertex)) && pVertex != nullptr) {
        pDevice->SetVertexShader(pVertex);
        pDevice->SetVertexShader(nullptr);
        pVertex->Release();
    }
    PixelShader9* pPixel = nullptr;
    if (SUCCEEDED(pDevice->CreatePixelShader(pTokens, &pPixel)) && pPixel != nullptr) {
        pDevice->SetPixelShader(pPixel);
        pDevice->SetPixelShader(nullptr);
        pPixel->Release();
    }
    pBuffer->Release();
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    for (const std::string& strName : shaderasm::SampleShaderNames()) {
        std::vector<uint8_t> vBytes;
        std::string strError;
        if (shaderasm::AssembleSampleShader(strName, vBytes, strError)) {
            sink.Add(strName + ".bin", vBytes);
        }
    }
}
