// Translation time of the 18 sample shaders, as the render device translates them at start-up and after
// every device reset.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/gfx/shader/shader_translator.h"
#include "shaderasm/shader_samples.h"

namespace {

// Times TranslateShader on bytecode that is assembled before the timed loop starts, so the cost of
// assembly stays out of the result. One benchmark takes a single sample, chosen by its index in
// the name list, and reports bytes per second; the other translates the whole list in each
// iteration. Both give every translation a fresh output and diagnostics list, so building and
// freeing those is part of the measured time.
std::vector<uint8_t> SampleBytes(const std::string& strName) {
    std::vector<uint8_t> vBytes;
    std::string strError;
    if (!shaderasm::AssembleSampleShader(strName, vBytes, strError)) {
        // A failed assembly gives an empty vector, so the caller sees zero bytes and not a partly
        // written shader.
        vBytes.clear();
    }
    return vBytes;
}

void BM_TranslateSample(benchmark::State& state) {
    const std::string& strName = shaderasm::SampleShaderNames()[size_t(state.range(0))];
    const std::vector<uint8_t> vBytes = SampleBytes(strName);
    plat::shader::TranslateOptions options;
    for (auto _ : state) {
        plat::shader::TranslatedShader out;
        std::vector<std::string> vDiagnostics;
        const bool bOk = plat::shader::TranslateShader(vBytes.data(), vBytes.size(), options, out, vDiagnostics);
        benchmark::DoNotOptimize(bOk);
        benchmark::DoNotOptimize(out.strGlsl.data());
    }
    state.SetLabel(strName);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(vBytes.size()));
}
// DenseRange includes both ends, so the arguments are the indexes 0 to 17 and the name list must
// hold at least 18 names.
BENCHMARK(BM_TranslateSample)->DenseRange(0, 17);

void BM_TranslateAllSamples(benchmark::State& state) {
    std::vector<std::vector<uint8_t>> vShaders;
    for (const std::string& strName : shaderasm::SampleShaderNames()) {
        vShaders.push_back(SampleBytes(strName));
    }
    plat::shader::TranslateOptions options;
    for (auto _ : state) {
        for (const std::vector<uint8_t>& vBytes : vShaders) {
            plat::shader::TranslatedShader out;
            std::vector<std::string> vDiagnostics;
            benchmark::DoNotOptimize(
                plat::shader::TranslateShader(vBytes.data(), vBytes.size(), options, out, vDiagnostics));
        }
    }
}
BENCHMARK(BM_TranslateAllSamples);

} // namespace

BENCHMARK_MAIN();
