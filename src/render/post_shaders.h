// The four pixel programs of post-processing, built into the program as ps_2_0 token streams that carry
// a constant table naming their registers (cTexel, cColor, cBloom, cBright, cDir; sScene, sBloom, sSrc).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

enum class PostShader : int { Composite = 0, Fxaa = 1, Bright = 2, Blur = 3 };
constexpr int kPostShaderCount = 4;

constexpr uint16_t kRegisterSetFloat4 = 2;
constexpr uint16_t kRegisterSetSampler = 3;

struct PostShaderRegister {
    const char* szName;
    uint16_t wSet; // kRegisterSetFloat4 or kRegisterSetSampler
    uint16_t wIndex;
};

struct PostShaderProgram {
    const char* szName;
    const char* szSource;       // our assembly text of the program
    const uint32_t* pAssembled; // the tokens our assembler makes of the source
    size_t uAssembledCount;
    const PostShaderRegister* pRegisters;
    size_t uRegisterCount;
};

// test seam: tests look at what it holds
const PostShaderProgram& GetPostShaderProgram(PostShader eShader);
// The program as the device gets it: the version token, the constant table comment, the instructions.
const std::vector<uint32_t>& GetPostShaderTokens(PostShader eShader);
