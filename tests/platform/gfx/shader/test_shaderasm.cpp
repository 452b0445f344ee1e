// Our assembler writes the token layout the format defines: spelt-out expected words for each kind of
// register, modifier, declaration and definition, and clear errors for bad text.
#include <gtest/gtest.h>

#include "shaderasm/shader_asm.h"

namespace {

// Feeds shader assembly text to AssembleShader and compares the words that come back with
// hand-written ones. A table drives the token test, with one gtest case for each row; the version
// word and the end word are left out of the table and looked at separately. The other tests cover
// the version words, the text of the errors and the byte order of TokensToBytes. Each call gets a
// fresh token vector and error string, so no test depends on another.
struct AsmCase {
    const char* szName;
    const char* szSource;
    std::vector<uint32_t> vTokens; // without the version and end tokens
};

// The same statement has different words under different versions. In the vs_2_0 and ps_2_0 rows
// the instruction word carries the count of words after it in bits 24 to 27, so mov with an
// address register is 0x03000001; the 1_x rows leave those bits zero. A relative constant sets
// 0x2000 in its own word: c[a0.x + 9] is 0xA0E42009 and nothing more in vs_1_1, while vs_2_0 adds
// a further word for the address register, 0xB0550000 for a0.y.
const AsmCase s_aCases[] = {
    // The ps_2_0 texture read the format documentation shows.
    {"Ps20TextureRead",
     "ps_2_0\ndcl t0.xy\ndcl_2d s0\ntexld r0, t0, s0\nmov oC0, r0\n",
     {0x0200001F, 0x80000000, 0xB0030000, 0x0200001F, 0x90000000, 0xA00F0800, 0x03000042, 0x800F0000, 0xB0E40000,
      0xA0E40800, 0x02000001, 0x800F0800, 0x80E40000}},
    {"Vs11RelativeAndOutputs",
     "vs_1_1\ndcl_position v0\nmov oPos, c[a0.x + 9]\nmov oFog, v0.z\nmov oD1.xy, v0\nmov oT3, v0\n",
     {0x0000001F, 0x80000000, 0x900F0000, 0x00000001, 0xC00F0000, 0xA0E42009, 0x00000001, 0xC00F0001, 0x90AA0000,
      0x00000001, 0xD0030001, 0x90E40000, 0x00000001, 0xE00F0003, 0x90E40000}},
    {"Vs20RelativeTokenAndLength",
     "vs_2_0\ndcl_texcoord1 v4\nmov r0, c[a0.y + 2]\nmova a0.x, v4\n",
     {0x0200001F, 0x80010005, 0x900F0004, 0x03000001, 0x800F0000, 0xA0E42002, 0xB0550000, 0x0200002E, 0xB0010000,
      0x90E40004}},
    {"Ps11Modifiers",
     "ps_1_1\nmad_sat r0, -t0_bx2, v0_bias, 1-c0\nmul_x2 r1.rgb, -t1_bias, v1.a\n+mov_d2 r1.a, t1_x2\n",
     {0x00000004, 0x801F0000, 0xB5E40000, 0x92E40000, 0xA6E40000, 0x00000005, 0x81070001, 0xB3E40001, 0x90FF0001,
      0x40000001, 0x8F080001, 0xB7E40001}},
    {"Ps14ProjectedCoordinates",
     "ps_1_4\ntexld r0, t0_dz.xyz\ntexcrd r1.rgb, t1_dw.xyw\nphase\n",
     {0x00000042, 0x800F0000, 0xB9A40000, 0x00000040, 0x80070001, 0xBAF40001, 0x0000FFFD}},
    {"Definitions",
     "vs_2_0\ndef c3, 1.0, -2.0, 0.5, 0\ndefi i1, 3, -1, 2, 0\ndefb b2, true\n",
     {0x05000051, 0xA00F0003, 0x3F800000, 0xC0000000, 0x3F000000, 0x00000000, 0x05000030, 0xF00F0001, 0x00000003,
      0xFFFFFFFF, 0x00000002, 0x00000000, 0x0200002F, 0xE00F0802, 0x00000001}},
    {"FlowControl",
     "vs_2_0\nloop aL, i0\nendloop\nif b1\nelse\nendif\ncallnz l2, b0\nrep i3\nendrep\nret\nlabel l2\nret\n",
     {0x0200001B, 0xF0E40800, 0xF0E40000, 0x0000001D, 0x01000028, 0xE0E40801, 0x0000002A, 0x0000002B, 0x0200001A,
      0xA0E41002, 0xE0E40800, 0x01000026, 0xF0E40003, 0x00000027, 0x0000001C, 0x0100001E, 0xA0E41002, 0x0000001C}},
    {"Ps20TexldVariantsAndDepth",
     "ps_2_0\ntexldp r0, t0, s1\ntexldb r1, t0, s1\nmov oDepth, r0.z\ndcl_cube s1\ndcl_volume s2\n",
     {0x03010042, 0x800F0000, 0xB0E40000, 0xA0E40801, 0x03020042, 0x800F0001, 0xB0E40000, 0xA0E40801, 0x02000001,
      0x900F0800, 0x80AA0000, 0x0200001F, 0x98000000, 0xA00F0801, 0x0200001F, 0xA0000000, 0xA00F0802}},
};

class ShaderAsmTest : public ::testing::TestWithParam<AsmCase> {};

TEST_P(ShaderAsmTest, WritesTheDocumentedTokens) {
    const AsmCase& c = GetParam();
    std::vector<uint32_t> vTokens;
    std::string strError;
    ASSERT_TRUE(shaderasm::AssembleShader(c.szSource, vTokens, strError)) << strError;
    // The range below skips one word at each end, so with fewer than two words its iterators would
    // cross. The assertion has to stop the test first.
    ASSERT_GE(vTokens.size(), 2u);
    EXPECT_EQ(vTokens.back(), 0x0000FFFFu);
    EXPECT_EQ(std::vector<uint32_t>(vTokens.begin() + 1, vTokens.end() - 1), c.vTokens);
}

// gtest puts the returned name into the test's name, so szName must be unique in the table and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Encodings, ShaderAsmTest, ::testing::ValuesIn(s_aCases),
                         [](const ::testing::TestParamInfo<AsmCase>& info) { return info.param.szName; });

TEST(ShaderAsm, VersionTokens) {
    // Vertex versions have 0xFFFE in the high half and pixel versions 0xFFFF; the low half is
    // major then minor, so ps_1_4 ends in 0104. A dot after vs is accepted like an underscore.
    const std::pair<const char*, uint32_t> aVersions[] = {{"vs_1_1", 0xFFFE0101}, {"vs.2.0", 0xFFFE0200},
                                                          {"ps_1_1", 0xFFFF0101}, {"ps_1_3", 0xFFFF0103},
                                                          {"ps_1_4", 0xFFFF0104}, {"ps_2_0", 0xFFFF0200}};
    for (const auto& [szVersion, dwToken] : aVersions) {
        std::vector<uint32_t> vTokens;
        std::string strError;
        // Both comment styles surround the version, and no instruction follows, so the result must
        // be the version word and the end word alone.
        ASSERT_TRUE(shaderasm::AssembleShader(std::string("; comment\n") + szVersion + " // more\n", vTokens, strError))
            << strError;
        EXPECT_EQ(vTokens, (std::vector<uint32_t>{dwToken, 0x0000FFFF})) << szVersion;
    }
}

TEST(ShaderAsm, ErrorsNameTheLine) {
    const std::pair<const char*, const char*> aErrors[] = {
        {"mov r0, r1\n", "line 1: expected a version"},
        {"", "no version statement"},
        {"vs_1_1\n\nfrob r0, r1\n", "line 3: unknown instruction 'frob'"},
        {"vs_1_1\nmov r0.yx, r1\n", "line 2: bad write mask '.yx'"},
        {"vs_1_1\nmov r0, q1\n", "unknown register 'q1'"},
        {"vs_1_1\nmov r0, r1.xq\n", "bad swizzle"},
        {"ps_1_1\nmov r0, t0_bogus\n", "unknown source modifier '_bogus'"},
        {"vs_1_1\nmov_x3 r0, r1\n", "unknown instruction modifier '_x3'"},
        {"vs_1_1\ndef c0, 1, two, 3, 4\n", "bad constant 'two'"},
        {"vs_1_1\ndcl_sprocket v0\n", "unknown declaration usage 'sprocket'"},
        {"vs_1_1\nmov r0, c[9]\n", "relative address without a0 or aL"},
        {"vs_1_1\nmov r0, c[a0.x + 9\n", "missing ']'"},
        {"vs_1_1\nmov\n", "mov needs a destination"},
        {"vs_1_1\nadd r0, r1,\n", "operand missing after ','"},
    };
    for (const auto& [szSource, szError] : aErrors) {
        std::vector<uint32_t> vTokens;
        std::string strError;
        EXPECT_FALSE(shaderasm::AssembleShader(szSource, vTokens, strError)) << szSource;
        EXPECT_NE(strError.find(szError), std::string::npos) << szSource << " gave: " << strError;
    }
}

TEST(ShaderAsm, BytesAreLittleEndian) {
    // The expected bytes are spelt out one by one, so the check does not depend on the byte order
    // of the machine that runs it.
    EXPECT_EQ(shaderasm::TokensToBytes({0xFFFE0101, 0x0000FFFF}),
              (std::vector<uint8_t>{0x01, 0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
}

} // namespace
