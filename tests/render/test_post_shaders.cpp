// The built-in post-processing programs: the instructions are what our assembler makes of their source,
// the constant table comment names each register the pass binds, and the translator accepts the whole
// stream as ps_2_0 with those samplers and constants.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/gfx/shader/shader_translator.h"
#include "render/post_shaders.h"
#include "shaderasm/shader_asm.h"

namespace {

// Checks each built-in post-processing program in three ways: its source assembles to the stored
// tokens, the stream handed to the device is that assembly with a table comment inserted after the
// version token, and the translator accepts the stream as a pixel shader. ReadConstantTable
// decodes the comment into names, register sets and indices, which the parameterised test compares
// with the names listed per program at the end. The order of those names matters: constants come
// first, samplers last, and the sampler count marks the split.
struct TableEntry {
    std::string strName;
    uint16_t wSet;
    uint16_t wIndex;
};

// Reads the constant table comment that follows the version token; empty when there is none.
std::vector<TableEntry> ReadConstantTable(const std::vector<uint32_t>& vTokens) {
    std::vector<TableEntry> v;
    // The size test comes first so that tokens 1 and 2 exist when they are read. The low half of
    // token 1 holds the comment opcode, the high half the comment's length in tokens.
    if (vTokens.size() < 3 || (vTokens[1] & 0xFFFF) != 0xFFFE || vTokens[2] != 0x42415443) {
        return v;
    }
    const size_t uLength = vTokens[1] >> 16;
    const auto* pData = reinterpret_cast<const uint8_t*>(&vTokens[3]);
    // The length includes the tag token, which is not part of the data: a length of 10 leaves 36
    // bytes.
    const size_t uSize = (uLength - 1) * 4;
    uint32_t uCount = 0, uInfo = 0;
    std::memcpy(&uCount, pData + 12, 4);
    std::memcpy(&uInfo, pData + 16, 4);
    for (uint32_t i = 0; i < uCount; ++i) {
        uint32_t uName = 0;
        uint16_t wSet = 0, wIndex = 0;
        // Records are 20 bytes apart and offsets count from the byte after the tag, so record 2
        // has its name offset at uInfo + 40, its set at + 44 and its index at + 46.
        std::memcpy(&uName, pData + uInfo + 20 * i, 4);
        std::memcpy(&wSet, pData + uInfo + 20 * i + 4, 2);
        std::memcpy(&wIndex, pData + uInfo + 20 * i + 6, 2);
        // A name offset outside the data discards the whole table, which then fails the caller's
        // size check. strnlen stops a name without a terminator at the end of the data.
        if (uName >= uSize) {
            return {};
        }
        v.push_back({std::string(reinterpret_cast<const char*>(pData + uName),
                                 strnlen(reinterpret_cast<const char*>(pData + uName), uSize - uName)),
                     wSet, wIndex});
    }
    return v;
}

struct ProgramCase {
    PostShader eShader;
    std::vector<std::string> vNames; // c0, c1, ... then s0, s1, ...
    size_t uSamplers;
};

class PostPrograms : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(PostPrograms, AssembledFromTheirSourceAndNamed) {
    const PostShaderProgram& rProgram = GetPostShaderProgram(GetParam().eShader);
    std::vector<uint32_t> vAssembled;
    std::string strError;
    ASSERT_TRUE(shaderasm::AssembleShader(rProgram.szSource, vAssembled, strError))
        << rProgram.szName << ": " << strError;
    EXPECT_EQ(vAssembled, std::vector<uint32_t>(rProgram.pAssembled, rProgram.pAssembled + rProgram.uAssembledCount))
        << rProgram.szName << ": the built-in tokens are out of date with the source";

    const std::vector<uint32_t>& rTokens = GetPostShaderTokens(GetParam().eShader);
    ASSERT_GT(rTokens.size(), vAssembled.size());
    EXPECT_EQ(rTokens[0], 0xFFFF0200u) << "ps_2_0";
    // The comment token itself plus its length: with a length of 10 the instructions start at
    // token 12.
    const size_t uComment = 1 + (rTokens[1] >> 16);
    EXPECT_EQ(std::vector<uint32_t>(rTokens.begin() + 1 + uComment, rTokens.end()),
              std::vector<uint32_t>(vAssembled.begin() + 1, vAssembled.end()))
        << "the instructions follow the table unchanged";

    const std::vector<TableEntry> vTable = ReadConstantTable(rTokens);
    ASSERT_EQ(vTable.size(), GetParam().vNames.size()) << rProgram.szName;
    const size_t uConstants = GetParam().vNames.size() - GetParam().uSamplers;
    for (size_t i = 0; i < vTable.size(); ++i) {
        EXPECT_EQ(vTable[i].strName, GetParam().vNames[i]);
        EXPECT_EQ(vTable[i].wSet, i < uConstants ? kRegisterSetFloat4 : kRegisterSetSampler) << vTable[i].strName;
        // Sampler indices start again at 0: Composite has 3 constants, so entry 3, sScene, must be
        // s0 and entry 4 s1.
        EXPECT_EQ(vTable[i].wIndex, i < uConstants ? i : i - uConstants) << vTable[i].strName;
    }

    plat::shader::TranslatedShader out;
    std::vector<std::string> vDiagnostics;
    ASSERT_TRUE(plat::shader::TranslateShader(rTokens.data(), rTokens.size() * 4, plat::shader::TranslateOptions{}, out,
                                              vDiagnostics))
        << rProgram.szName << ": " << (vDiagnostics.empty() ? "" : vDiagnostics[0]);
    EXPECT_EQ(out.eStage, plat::shader::ShaderStage::Pixel);
    EXPECT_EQ(out.vSamplers.size(), GetParam().uSamplers) << rProgram.szName;
    EXPECT_GE(out.uFloatConstants, uConstants) << rProgram.szName;
    EXPECT_NE(out.dwOutputs & plat::shader::kOutColor0, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Builtin, PostPrograms,
    ::testing::Values(ProgramCase{PostShader::Composite, {"cTexel", "cColor", "cBloom", "sScene", "sBloom"}, 2},
                      ProgramCase{PostShader::Fxaa, {"cTexel", "sScene"}, 1},
                      ProgramCase{PostShader::Bright, {"cTexel", "cBright", "sScene"}, 1},
                      ProgramCase{PostShader::Blur, {"cDir", "sSrc"}, 1}));

} // namespace
