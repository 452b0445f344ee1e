// libFuzzer entry point for the shader translator: any input is either GLSL or an error with a diagnostic.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/shader/shader_translator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    plat::shader::TranslateOptions options;
    options.bAnnotate = (uSize & 1) != 0;
    options.aSamplerKinds[3] = plat::shader::SamplerKind::Cube;
    options.aSamplerKinds[2] = plat::shader::SamplerKind::Volume;
    plat::shader::TranslatedShader out;
    std::vector<std::string> vDiagnostics;
    const bool bOk = plat::shader::TranslateShader(pData, uSize, options, out, vDiagnostics);
    if (bOk == out.strGlsl.empty() || bOk == !vDiagnostics.empty()) {
        __builtin_trap(); // success must give GLSL and no diagnostic, failure a diagnostic and no GLSL
    }
    return 0;
}
