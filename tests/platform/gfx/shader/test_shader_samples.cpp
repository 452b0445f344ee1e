// The 18 sample shader files: each assembles and translates, the skinning shaders read what the vertex
// declarations and constant registers of the skinned-mesh drawing provide, and the GLSL is valid.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/gfx/shader/shader_test_util.h"
#include "shaderasm/shader_samples.h"

namespace {

using namespace shader_test;
using plat::shader::ShaderStage;

// Assembles sample shaders by name, translates them and compares the result with what the drawing
// code supplies: attributes, constant registers, outputs and shader stage. Most tests get their
// input from TranslateSample, while Attributes and Count turn a translation into values that are
// easy to compare. Checks on the GLSL text run everywhere, whereas compiling and linking it
// depends on HaveGlslang. One test does plain arithmetic on bone indices and needs no shader at
// all.
Translation TranslateSample(const std::string& strName) {
    std::vector<uint8_t> vBytes;
    std::string strError;
    // ASSERT_TRUE would not compile here, since it needs a function that returns void. After a
    // failure the code goes on to Translate, and the callers stop at their own check of bOk.
    EXPECT_TRUE(shaderasm::AssembleSampleShader(strName, vBytes, strError)) << strError;
    return Translate(vBytes);
}

// Gives one string per input, such as "v0=qel_a_position0", in the order of vInputs, so a
// comparison of the lists checks the order as well.
std::vector<std::string> Attributes(const Translation& t) {
    std::vector<std::string> v;
    for (const plat::shader::ShaderInput& input : t.shader.vInputs) {
        v.push_back("v" + std::to_string(input.byRegister) + "=" + input.strAttribute);
    }
    return v;
}

// Resumes one character after each hit, so overlapping hits count: "aa" occurs twice in "aaa".
size_t Count(const std::string& strText, const std::string& strPart) {
    size_t n = 0;
    for (size_t u = strText.find(strPart); u != std::string::npos; u = strText.find(strPart, u + 1)) {
        ++n;
    }
    return n;
}

class SampleShaderTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SampleShaderTest, TranslatesToValidGlsl) {
    const std::string& strName = GetParam();
    const Translation t = TranslateSample(strName);
    ASSERT_TRUE(t.bOk) << strName << ": " << t.Diagnostics();
    // The name decides the expected stage: a "pseffect" prefix means pixel, and the skinmesh and
    // vseffect names count as vertex shaders.
    const bool bPixel = strName.rfind("pseffect", 0) == 0;
    EXPECT_EQ(t.shader.eStage, bPixel ? ShaderStage::Pixel : ShaderStage::Vertex);
    if (!bPixel) {
        EXPECT_EQ(t.shader.byMajor, 1);
        EXPECT_EQ(t.shader.byMinor, 1);
        EXPECT_TRUE(t.shader.dwOutputs & plat::shader::kOutPosition);
    }
    if (HaveGlslang()) {
        EXPECT_EQ(CheckGlsl({t.shader}), "") << t.shader.strGlsl;
    }
}

// The sample names serve directly as test name suffixes, so they must stay unique and free of
// punctuation.
INSTANTIATE_TEST_SUITE_P(Samples, SampleShaderTest, ::testing::ValuesIn(shaderasm::SampleShaderNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Samples 1 to 4 and 5 to 8 run through the same four vertex layouts, so n = 6 gives (6 - 1) % 4 +
// 1 = 2 bones.
TEST(SampleShaders, SkinningShadersMatchTheirDeclarations) {
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE("skinmesh" + std::to_string(n));
        const Translation t = TranslateSample("skinmesh" + std::to_string(n));
        ASSERT_TRUE(t.bOk) << t.Diagnostics();
        // Declaration (n - 1) mod 4: 0 to 3 stored weights, so 1 to 4 bones per vertex.
        const int nBones = (n - 1) % 4 + 1;
        std::vector<std::string> vExpected = {"v0=qel_a_position0"};
        // A single bone needs no weight, so v1 is missing for n = 1 and n = 5. The later inputs
        // keep their numbers v2 to v4 regardless.
        if (nBones > 1) {
            vExpected.push_back("v1=qel_a_blendweight0");
        }
        vExpected.insert(vExpected.end(), {"v2=qel_a_blendindices0", "v3=qel_a_normal0", "v4=qel_a_texcoord0"});
        EXPECT_EQ(Attributes(t), vExpected);
        const std::string& g = t.shader.strGlsl;
        // Index bytes in memory order times 765.01 (c0.w), one a0 load per bone, bones from c9.
        EXPECT_NE(g.find("r0 = (v2.zyxw * qel_vc[0].wwww);"), std::string::npos) << g;
        // The open end of the pattern leaves the component free, since each bone takes its index
        // from another part of r0.
        EXPECT_EQ(Count(g, "a0.x = int(floor(r0."), size_t(nBones)) << g;
        // The first matrix row of each bone is read twice, so four bones give eight reads. An
        // index byte of 2 puts 6 into a0.x and this read lands on c15.
        EXPECT_EQ(Count(g, "qel_vcr(a0.x + 9)"), size_t(2 * nBones)) << g;
        // Projection c2..c5, view-to-world c92..c94, fog c6, ambient c7 and diffuse c8.
        EXPECT_TRUE(ContainsInOrder(g, {"qel_vc[2]", "qel_vc[5]", "qel_vc[92]", "qel_vc[94]", "qel_vc[1]", "qel_vc[8]",
                                        "qel_vc[7]", "qel_vc[6].y", "qel_vc[6].z"}));
        EXPECT_TRUE(t.shader.bRelativeAddressing);
        // With an index known only at run time the array cannot be trimmed to the registers named
        // in the code, so it keeps its full size.
        EXPECT_EQ(t.shader.uFloatConstants, 256u);
        // Equality also rules out extra outputs. The shifted flag stands for oT1.
        EXPECT_EQ(t.shader.dwOutputs, plat::shader::kOutPosition | plat::shader::kOutFog | plat::shader::kOutDiffuse |
                                          plat::shader::kOutTexcoord0 | (plat::shader::kOutTexcoord0 << 1));
        // The model type 61 set lights with its own wrapped term.
        EXPECT_EQ(g.find("qel_vk91") != std::string::npos, n > 4);
    }
}

TEST(SampleShaders, EffectShadersMatchTheFourDeclarations) {
    const std::vector<std::vector<std::string>> vExpected = {
        {"v0=qel_a_position0", "v1=qel_a_color0", "v2=qel_a_texcoord0"},
        {"v0=qel_a_position0", "v1=qel_a_normal0", "v2=qel_a_texcoord0"},
        {"v0=qel_a_position0"},
        {"v0=qel_a_position0", "v1=qel_a_texcoord0"},
    };
    for (size_t u = 0; u < vExpected.size(); ++u) {
        const Translation t = TranslateSample("vseffect" + std::to_string(u + 1));
        ASSERT_TRUE(t.bOk) << t.Diagnostics();
        // Sample names count from 1 and the table from 0, hence u + 1.
        EXPECT_EQ(Attributes(t), vExpected[u]) << "vseffect" << u + 1;
    }
}

TEST(SampleShaders, IndexBytesBecomeThreeRegistersPerBone) {
    // What the skinning shaders do with a D3DCOLOR index byte b: b / 255 x 765.01, then to a0. The 0.01
    // keeps the product at or above 3b under both rounding to nearest and rounding down.
    for (int b = 0; b < 256; ++b) {
        // Byte 1 gives about 3.00004 and byte 255 gives 765.01, so the excess stays near 0.01 at
        // most and cannot reach the next integer in either rounding.
        const float f = float(b) / 255.0f * 765.01f;
        EXPECT_EQ(int(std::floor(f + 0.5f)), 3 * b) << b;
        EXPECT_EQ(int(std::floor(f)), 3 * b) << b;
    }
}

TEST(SampleShaders, VertexSamplesLinkWithPixelSamples) {
    if (!HaveGlslang()) {
        GTEST_SKIP() << "glslangValidator not installed";
    }
    // Passing both stages to one CheckGlsl call tests the pair, which can fail although each
    // shader compiles alone.
    for (const char* szVertex : {"skinmesh1", "skinmesh8", "vseffect1", "vseffect3"}) {
        for (const char* szPixel : {"pseffect4", "pseffect5", "pseffect6"}) {
            const Translation vs = TranslateSample(szVertex);
            const Translation ps = TranslateSample(szPixel);
            ASSERT_TRUE(vs.bOk && ps.bOk);
            EXPECT_EQ(CheckGlsl({vs.shader, ps.shader}), "") << szVertex << " + " << szPixel;
        }
    }
}

TEST(SampleShaders, NamesAndPaths) {
    const std::vector<std::string>& v = shaderasm::SampleShaderNames();
    // Must stop on a wrong count, because v[8] is read below.
    ASSERT_EQ(v.size(), 18u);
    EXPECT_EQ(v.front(), "skinmesh1");
    // Index 8 follows the eight skinmesh names, so this pins the order of the groups.
    EXPECT_EQ(v[8], "vseffect1");
    EXPECT_EQ(v.back(), "pseffect6");
    for (const std::string& strName : v) {
        EXPECT_NE(shaderasm::SampleShaderSource(strName), nullptr) << strName;
    }
    EXPECT_EQ(shaderasm::SampleShaderPath("skinmesh3"), "Shader\\skinmesh3.bin");
    std::vector<uint8_t> vBytes;
    std::string strError;
    // The skinmesh samples end at 8, so this name is unknown, and the error text has to repeat it.
    EXPECT_FALSE(shaderasm::AssembleSampleShader("skinmesh9", vBytes, strError));
    EXPECT_NE(strError.find("skinmesh9"), std::string::npos);
}

} // namespace
