// Lookup and assembly of the built-in sample shader sources.
#include "shaderasm/shader_samples.h"

#include "shaderasm/shader_asm.h"

namespace shaderasm {

// Finds a sample by exact name in an extern table, assembles its text and turns the tokens into
// file bytes. AssembleSampleShader chains these steps and stops at the first that fails, so vBytes
// is written only after the whole chain has succeeded.
extern const SampleSource g_aSampleSources[];
extern const size_t g_uSampleSourceCount;

const std::vector<std::string>& SampleShaderNames() {
    // Built on the first call and returned by reference afterwards. The names are generated here,
    // not read from the source table, so a new sample has to be added in both places.
    static const std::vector<std::string> s_vNames = [] {
        std::vector<std::string> v;
        for (int n = 1; n <= 8; ++n) {
            v.push_back("skinmesh" + std::to_string(n));
        }
        for (int n = 1; n <= 4; ++n) {
            v.push_back("vseffect" + std::to_string(n));
        }
        for (int n = 1; n <= 6; ++n) {
            v.push_back("pseffect" + std::to_string(n));
        }
        return v;
    }();
    return s_vNames;
}

const char* SampleShaderSource(std::string_view strName) {
    for (size_t u = 0; u < g_uSampleSourceCount; ++u) {
        if (strName == g_aSampleSources[u].szName) {
            return g_aSampleSources[u].szSource;
        }
    }
    return nullptr;
}

std::string SampleShaderPath(std::string_view strName) {
    return "Shader\\" + std::string(strName) + ".bin";
}

bool AssembleSampleShader(std::string_view strName, std::vector<uint8_t>& vBytes, std::string& strError) {
    const char* szSource = SampleShaderSource(strName);
    if (szSource == nullptr) {
        strError = "no sample shader named '" + std::string(strName) + "'";
        return false;
    }
    std::vector<uint32_t> vTokens;
    if (!AssembleShader(szSource, vTokens, strError)) {
        strError = std::string(strName) + ".asm " + strError;
        return false;
    }
    vBytes = TokensToBytes(vTokens);
    return true;
}

} // namespace shaderasm
