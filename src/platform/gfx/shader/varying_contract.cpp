// Attribute names by declaration usage and the varying block shared by both stages.
#include "platform/gfx/shader/varying_contract.h"

#include "platform/gfx/shader/shader_tokens.h"

namespace plat::shader {

// Both stages take this one text, which keeps names and types equal, as GLSL linking requires. The
// number of qel_T lines must agree with kTexcoordVaryings.
const char* const kVaryingDeclarations = "varying vec4 qel_D0;\n"
                                         "varying vec4 qel_D1;\n"
                                         "varying vec4 qel_T0;\n"
                                         "varying vec4 qel_T1;\n"
                                         "varying vec4 qel_T2;\n"
                                         "varying vec4 qel_T3;\n"
                                         "varying vec4 qel_T4;\n"
                                         "varying vec4 qel_T5;\n"
                                         "varying vec4 qel_T6;\n"
                                         "varying vec4 qel_T7;\n"
                                         "varying float qel_Fog;\n";

const char* UsageName(uint8_t byUsage) {
    // Indexed by the usage value, so the order must follow the Usage enum.
    static const char* const s_aNames[] = {"position", "blendweight", "blendindices", "normal",     "psize",
                                           "texcoord", "tangent",     "binormal",     "tessfactor", "positiont",
                                           "color",    "fog",         "depth",        "sample"};
    // Catches a missing or extra name (14 names for usages 0 to 13), but not two names in the
    // wrong order.
    static_assert(sizeof(s_aNames) / sizeof(s_aNames[0]) == kUsageSample + 1);
    return byUsage <= kUsageSample ? s_aNames[byUsage] : nullptr;
}

// Usage 10 with index 1 gives "qel_a_color1". A usage above 13 gives an empty string, which
// callers can test for. std::to_string prints the index as a number, although its type is a
// character type.
std::string AttributeName(uint8_t byUsage, uint8_t byUsageIndex) {
    const char* szUsage = UsageName(byUsage);
    if (szUsage == nullptr) {
        return std::string();
    }
    return std::string("qel_a_") + szUsage + std::to_string(byUsageIndex);
}

} // namespace plat::shader
