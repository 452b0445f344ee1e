// The shader translator on arbitrary bytes: any input is either GLSL or an error with a diagnostic.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "platform/gfx/shader/shader_translator.h"
#include "shaderasm/shader_samples.h"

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

// The 18 shader files of the game data, assembled from our own sources.
QEL_FUZZ_SEEDS(sink) {
    for (const std::string& strName : shaderasm::SampleShaderNames()) {
        std::vector<uint8_t> vBytes;
        std::string strError;
        if (!shaderasm::AssembleSampleShader(strName, vBytes, strError)) {
            std::fprintf(stderr, "shader_translate seeds: %s\n", strError.c_str());
            continue;
        }
        sink.Add(strName + ".bin", vBytes);
    }
}
