// Translates Direct3D 9 shader bytecode (vs_1_1, vs_2_0, ps_1_1 to ps_1_4, ps_2_0) into GLSL 1.20 that
// follows the varying contract, with a list of what the shader reads and writes for the back end.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat::shader {

enum class ShaderStage : uint8_t { Vertex, Pixel };
enum class SamplerKind : uint8_t { Tex2D, Cube, Volume };

struct TranslateOptions {
    // Appends "// @<token index> <opcode>" to every line made from an instruction.
    bool bAnnotate = false;
    // ps 1.x does not declare its samplers: the back end passes the kinds of the textures bound to the
    // stages (and keys its program cache on them). ps_2_0 takes the kinds from its dcl lines.
    std::array<SamplerKind, 16> aSamplerKinds{};
};

struct ShaderInput {
    uint8_t byRegister = 0; // vN
    uint8_t byUsage = 0;
    uint8_t byUsageIndex = 0;
    std::string strAttribute; // the attribute name of the varying contract
};

struct ShaderSampler {
    uint8_t byStage = 0;
    SamplerKind eKind = SamplerKind::Tex2D;
    std::string strUniform; // "qel_s<stage>"
};

// Output bits of TranslatedShader::dwOutputs.
enum OutputBit : uint32_t {
    kOutPosition = 1u << 0,
    kOutFog = 1u << 1,
    kOutPointSize = 1u << 2,
    kOutDiffuse = 1u << 3,   // oD0
    kOutSpecular = 1u << 4,  // oD1
    kOutTexcoord0 = 1u << 5, // oT0 .. oT7 are bits 5..12
    kOutColor0 = 1u << 16,   // oC0 .. oC3 (r0 of ps 1.x is oC0) are bits 16..19
    kOutDepth = 1u << 20,
};

struct TranslatedShader {
    ShaderStage eStage = ShaderStage::Vertex;
    uint8_t byMajor = 0;
    uint8_t byMinor = 0;
    std::string strGlsl;
    std::vector<ShaderInput> vInputs;     // vertex shaders: the declared inputs in declaration order
    std::vector<ShaderSampler> vSamplers; // pixel shaders: the samplers read
    uint32_t uFloatConstants = 0;         // registers in the float constant array (0: none declared)
    bool bIntConstants = false;           // the shader reads the integer array
    bool bBoolConstants = false;          // the shader reads the boolean array
    bool bRelativeAddressing = false;
    uint32_t dwOutputs = 0;
    uint32_t uInstructions = 0; // instructions read, declarations and definitions included (not comments)
};

// Reads uSize bytes of a token stream and fills out. False on any error: an unsupported version, an
// opcode or register that the version does not have, a malformed or truncated stream; each error adds a
// line "token N: ..." to vDiagnostics (N counts 32-bit tokens from 0). Nothing is read past uSize.
bool TranslateShader(const void* pBytes, size_t uSize, const TranslateOptions& options, TranslatedShader& out,
                     std::vector<std::string>& vDiagnostics);

} // namespace plat::shader
