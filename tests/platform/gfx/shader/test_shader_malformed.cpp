// Hostile and broken token streams: each is an error with a diagnostic, never a crash or a read past the
// end (the suite runs under AddressSanitizer). Tokens are spelt out in hex as the format defines them.
#include <gtest/gtest.h>

#include <random>

#include "platform/gfx/shader/shader_test_util.h"
#include "shaderasm/shader_samples.h"

namespace {

using namespace shader_test;

// Feeds broken shader token streams to the translator and checks that each refusal comes back as
// diagnostic text. One table of hand-written streams drives a parameterized test: a row's words
// become bytes, go through Translate, and the first diagnostic is compared with the row's text.
// Further tests pin the token number in a message, cut sample shaders at each byte, corrupt them
// at random, exceed the size and nesting limits and pass a null pointer. The tests share nothing
// but constants, so they can run in any order.
struct MalformedCase {
    // Becomes the suffix of the test name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char* szName;
    // The stream as 32-bit words. In the 2.0 streams bits 24 to 27 of an instruction word hold its
    // operand count, so mov is 0x02000001 there but plain 0x00000001 in the 1.x streams.
    std::vector<uint32_t> vTokens;
    // Matched as a substring, so a row can leave out the token number that the message starts
    // with.
    const char* szDiagnostic; // part of the first diagnostic
};

// A few tokens in the documented layout: vs_1_1, ps_1_1, ps_1_4, vs_2_0 and ps_2_0 versions; dcl_position v0;
// r0 and oPos as full-mask destinations; v0 and r0 as plain sources.
constexpr uint32_t kVs11 = 0xFFFE0101, kVs20 = 0xFFFE0200, kPs11 = 0xFFFF0101, kPs14 = 0xFFFF0104, kPs20 = 0xFFFF0200,
                   kEnd = 0x0000FFFF;
// The first word is dcl without an operand count, as the 1.x streams write it; the vs_2_0 rows
// spell out 0x0200001F instead. The second word has bit 31 set and usage 0, and the third is v0
// with mask bits 0xF.
constexpr uint32_t kDclPos0[] = {0x0000001F, 0x80000000, 0x900F0000};
// An array cannot be spliced into a braced initializer list, so the macro expands to its three
// elements.
#define DCL_POS0 kDclPos0[0], kDclPos0[1], kDclPos0[2]

// The test compares the first diagnostic, so a row must be well formed up to the fault it is
// about. Some rows depend on exact numbers. HugeComment has 0x7FFF in bits 16 to 30 and so claims
// 32767 tokens, while CommentSwallowsEnd claims one and consumes the end token itself.
// MatrixRowsBeyondConstants starts m4x4 at 0xFD, which is c253; its four rows need c253 to c256,
// one past the last register c255. LengthDisagrees announces three operands in 0x03000001, but mov
// takes two.
const MalformedCase s_aCases[] = {
    {"Empty", {}, "stream ends inside the version token"},
    {"NotAVersion", {0x12345678, kEnd}, "is not a shader version token"},
    {"Vs30Unsupported", {0xFFFE0300, kEnd}, "unsupported version vs_3_0"},
    {"Ps30Unsupported", {0xFFFF0300, kEnd}, "unsupported version ps_3_0"},
    {"Vs10Unsupported", {0xFFFE0100, kEnd}, "unsupported version vs_1_0"},
    {"Ps10Unsupported", {0xFFFF0100, kEnd}, "unsupported version ps_1_0"},
    {"NoEndToken", {kVs11, DCL_POS0}, "stream ends without the end token"},
    {"HugeComment", {kVs11, 0x7FFFFFFE, kEnd}, "comment of 32767 tokens runs past the end"},
    {"CommentSwallowsEnd", {kVs11, 0x0001FFFE, kEnd}, "stream ends without the end token"},
    {"UnknownOpcode", {kVs11, 0x00000063, kEnd}, "unknown opcode 0x0063"},
    {"ReservedOpcode", {kPs11, 0x0000004B, 0xB00F0000, kEnd}, "unknown opcode 0x004B"},
    {"MovaInVs11", {kVs11, DCL_POS0, 0x0000002E, 0xB0010000, 0x90000000, kEnd}, "mova is not an instruction of vs_1_1"},
    {"TexbemInPs14", {kPs14, 0x00000043, 0xB00F0001, 0xB0E40000, kEnd}, "texbem is not an instruction of ps_1_4"},
    {"TexInVertexShader", {kVs11, 0x00000042, 0xB00F0000, kEnd}, "tex is not an instruction of vs_1_1"},
    {"LoopInVs11", {kVs11, 0x0000001D, kEnd}, "endloop is not an instruction of vs_1_1"},
    {"TruncatedSource", {kVs11, DCL_POS0, 0x00000001, 0x800F0000}, "stream ends inside a source parameter"},
    {"TruncatedDefinition", {kVs11, 0x00000051, 0xA00F0000, 0x3F800000}, "stream ends inside a constant definition"},
    {"ParameterWhereInstruction", {kVs11, 0x800F0000, kEnd}, "parameter token 0x800F0000 where an instruction"},
    {"DestinationWithoutBit31", {kVs11, DCL_POS0, 0x00000001, 0x000F0000, 0x90E40000, kEnd}, "lacks bit 31"},
    {"TempBeyondVs11",
     {kVs11, DCL_POS0, 0x00000001, 0x800F000C, 0x90E40000, kEnd},
     "r12 is beyond the 12 registers of vs_1_1"},
    {"ConstantBeyondPs11", {kPs11, 0x00000001, 0x800F0000, 0xA0E40008, kEnd}, "c8 is beyond the 8 registers of ps_1_1"},
    {"TextureBeyondPs11", {kPs11, 0x00000042, 0xB00F0004, kEnd}, "t4 is beyond the 4 registers of ps_1_1"},
    {"MatrixRowsBeyondConstants",
     {kVs11, DCL_POS0, 0x00000014, 0xC00F0000, 0x90E40000, 0xA0E400FD, kEnd},
     "c253 is beyond the 256 registers"},
    {"RelativeBaseBeyondConstants",
     {kVs11, DCL_POS0, 0x00000001, 0xC00F0000, 0xA0E42200, kEnd},
     "c512 is beyond the 256 registers"},
    {"HugeRegisterNumber", {kVs11, DCL_POS0, 0x00000001, 0x800F07FF, 0x90E40000, kEnd}, "r2047 is beyond"},
    {"OutputTypeAsSource",
     {kVs11, DCL_POS0, 0x00000001, 0x800F0000, 0xC0E40000, kEnd},
     "oRast register not allowed as source 0 of mov"},
    {"SamplerAsVs11Source", {kVs11, 0x00000001, 0x800F0000, 0xA0E40800, kEnd}, "s register not allowed as source 0"},
    {"BoolConstantInVs11", {kVs11, 0x0000002F, 0xE00F0800, 0x00000001, kEnd}, "defb is not an instruction of vs_1_1"},
    {"ColorOutputInPs11",
     {kPs11, 0x00000001, 0x800F0800, 0x90E40000, kEnd},
     "oC register not allowed as the destination"},
    {"DepthOutputBeyondPs20", {kPs20, 0x02000001, 0x900F0801, 0x80E40000, kEnd}, "oDepth1 is beyond the 1 registers"},
    {"RelativeInPixelShader",
     {kPs11, 0x00000001, 0x800F0000, 0xA0E42000, kEnd},
     "relative addressing is only for vertex shader constants"},
    {"RelativeTokenNotAddress",
     {kVs20, 0x0200001F, 0x80000000, 0x900F0000, 0x03000001, 0x800F0000, 0xA0E42000, 0x80000000, kEnd},
     "relative address token 0x80000000 is not a0 or aL"},
    {"RelativeDestination",
     {kVs11, DCL_POS0, 0x00000001, 0x800F2000, 0x90E40000, kEnd},
     "relative addressing or reserved"},
    {"LengthDisagrees",
     {kVs20, 0x0200001F, 0x80000000, 0x900F0000, 0x03000001, 0x800F0000, 0x90E40000, kEnd},
     "mov has 2 operand tokens but its length says 3"},
    {"LengthSwallowsEnd", {kVs20, 0x0F000001, 0x800F0000, 0x90E40000, kEnd}, "mov has 2 operand tokens"},
    {"CoissueInVertexShader",
     {kVs11, DCL_POS0, 0x40000001, 0x800F0000, 0x90E40000, kEnd},
     "co-issue is only for ps 1.x"},
    {"CoissueWithoutPartner", {kPs11, 0x40000001, 0x800F0000, 0x90E40000, kEnd}, "co-issued instruction without"},
    {"PredicatedInstruction", {kVs20, 0x12000001, 0x800F0000, 0x90E40000, kEnd}, "predicated or reserved bits"},
    {"BiasModifierInVertexShader",
     {kVs11, DCL_POS0, 0x00000001, 0x800F0000, 0x92E40000, kEnd},
     "source modifier 2 not allowed"},
    {"DzOnArithmeticInPs14", {kPs14, 0x00000001, 0x800F0000, 0x89E40000, kEnd}, "source modifier 9 not allowed"},
    {"AbsModifierInPs20", {kPs20, 0x02000001, 0x800F0800, 0x8BE40000, kEnd}, "source modifier 11 not allowed"},
    {"SaturateInVertexShader", {kVs11, DCL_POS0, 0x00000001, 0x801F0000, 0x90E40000, kEnd}, "result modifier 0x1"},
    {"ShiftInPs20", {kPs20, 0x02000001, 0x810F0800, 0x80E40000, kEnd}, "result shift 1 not allowed in ps_2_0"},
    {"BadShiftInPs11", {kPs11, 0x00000001, 0x870F0000, 0x90E40000, kEnd}, "result shift 7 not allowed"},
    {"EmptyWriteMask", {kVs11, DCL_POS0, 0x00000001, 0x80000000, 0x90E40000, kEnd}, "empty write mask"},
    {"TexControlsOnArithmetic", {kPs20, 0x02010001, 0x800F0800, 0x80E40000, kEnd}, "controls 0x01 not valid for mov"},
    {"InputNotDeclared", {kVs11, 0x00000001, 0xC00F0000, 0x90E40001, kEnd}, "v1 is read but not declared"},
    {"MatrixRowsBeyondDeclaredInputs",
     {kVs11, DCL_POS0, 0x00000014, 0xC00F0000, 0x90E40000, 0x90E40000, kEnd},
     "v1 is read but not declared"},
    {"InputDeclaredTwice", {kVs11, DCL_POS0, 0x0000001F, 0x80000003, 0x900F0000, kEnd}, "register declared twice"},
    {"UnknownUsage", {kVs11, 0x0000001F, 0x8000001E, 0x900F0000, kEnd}, "declaration usage 30 is unknown"},
    {"SamplerNotDeclared",
     {kPs20, 0x0200001F, 0x80000000, 0xB00F0000, 0x03000042, 0x800F0000, 0xB0E40000, 0xA0E40800, kEnd},
     "s0 is sampled but not declared"},
    {"UnknownSamplerType", {kPs20, 0x0200001F, 0xB8000000, 0xA00F0800, kEnd}, "sampler type 7 is unknown"},
    {"TextureNotDeclaredPs20", {kPs20, 0x02000001, 0x800F0800, 0xB0E40000, kEnd}, "t0 is read but not declared"},
    {"IfWithoutEndif", {kVs20, 0x01000028, 0xE0E40800, kEnd}, "ends inside an if, loop or rep block"},
    {"ElseWithoutIf", {kVs20, 0x0000002A, kEnd}, "else without if"},
    {"EndloopWithoutLoop", {kVs20, 0x0000001D, kEnd}, "endloop without loop"},
    {"EndrepClosesLoop", {kVs20, 0x0200001B, 0xF0E40800, 0xF0E40000, 0x00000027, kEnd}, "endrep without rep"},
    {"CallUndefinedLabel", {kVs20, 0x01000019, 0xA0E41003, kEnd}, "call to label l3, which is not defined"},
    {"RecursiveSubroutine",
     {kVs20, 0x0000001C, 0x0100001E, 0xA0E41001, 0x01000019, 0xA0E41001, 0x0000001C, kEnd},
     "subroutine qel_l1 calls itself"},
    {"LabelDefinedTwice",
     {kVs20, 0x0100001E, 0xA0E41001, 0x0000001C, 0x0100001E, 0xA0E41001, 0x0000001C, kEnd},
     "label l1 defined twice"},
    {"LabelInsideIf", {kVs20, 0x01000028, 0xE0E40800, 0x0100001E, 0xA0E41001, 0x0000002B, kEnd}, "label inside an if"},
    {"MatrixLookupWithoutPads",
     {kPs11, 0x00000042, 0xB00F0000, 0x0000004A, 0xB00F0003, 0xB0E40000, kEnd},
     "texm3x3tex needs 2 pad instructions"},
    {"TexdepthNotR5", {kPs14, 0x00000057, 0x800F0004, kEnd}, "texdepth writes r5 only"},
};

// Adds no state of its own; it ties the tests to the row type that GetParam returns.
class ShaderMalformedTest : public ::testing::TestWithParam<MalformedCase> {};

// A refused stream has to leave results that agree: a false status, a first diagnostic with both
// the token prefix and the row's text, and an empty GLSL string.
TEST_P(ShaderMalformedTest, IsAnErrorWithADiagnostic) {
    const MalformedCase& c = GetParam();
    const Translation t = Translate(Bytes(c.vTokens));
    EXPECT_FALSE(t.bOk) << t.shader.strGlsl;
    // Has to end the test when the list is empty, because the lines below read element 0.
    ASSERT_FALSE(t.vDiagnostics.empty());
    EXPECT_NE(t.vDiagnostics[0].find(c.szDiagnostic), std::string::npos) << t.Diagnostics();
    // With start position 0, rfind can match at index 0 alone, so this is a prefix test.
    EXPECT_EQ(t.vDiagnostics[0].rfind("token ", 0), 0u) << t.vDiagnostics[0];
    // A caller must not find half-built GLSL after a failure, even when the fault comes late in
    // the stream.
    EXPECT_TRUE(t.shader.strGlsl.empty());
}

// The lambda supplies the last part of the full name, for example
// Streams/ShaderMalformedTest.IsAnErrorWithADiagnostic/Empty, which is what a test filter has to
// match.
INSTANTIATE_TEST_SUITE_P(Streams, ShaderMalformedTest, ::testing::ValuesIn(s_aCases),
                         [](const ::testing::TestParamInfo<MalformedCase>& info) { return info.param.szName; });

TEST(ShaderMalformed, DiagnosticNamesTheOffendingToken) {
    // The unknown opcode is token 4, after the version and the three tokens of the declaration.
    const Translation t = Translate(Bytes({kVs11, DCL_POS0, 0x00000063, kEnd}));
    // Exactly one message is expected: the bad opcode must not set off follow-on errors from the
    // tokens behind it.
    ASSERT_EQ(t.vDiagnostics.size(), 1u);
    EXPECT_EQ(t.vDiagnostics[0], "token 4: unknown opcode 0x0063");
}

// The cuts go byte by byte, so three out of four fall inside a token and byte counts that are no
// multiple of four are covered too.
TEST(ShaderMalformed, EveryTruncationOfEverySampleFails) {
    for (const std::string& strName : shaderasm::SampleShaderNames()) {
        std::vector<uint8_t> vBytes;
        std::string strError;
        ASSERT_TRUE(shaderasm::AssembleSampleShader(strName, vBytes, strError)) << strError;
        // The bound leaves out the full size, because the complete sample is valid and would not
        // fail. Size 0 is included and gives an empty stream.
        for (size_t uSize = 0; uSize < vBytes.size(); ++uSize) {
            // A copy of exactly uSize bytes, so that AddressSanitizer sees any read past the end.
            const std::vector<uint8_t> vPrefix(vBytes.begin(), vBytes.begin() + std::ptrdiff_t(uSize));
            const Translation t = Translate(vPrefix);
            // Ends the test at the first bad cut; with EXPECT a single fault could repeat its
            // message for a long run of sizes.
            ASSERT_FALSE(t.bOk) << strName << " cut at " << uSize;
            ASSERT_FALSE(t.vDiagnostics.empty()) << strName << " cut at " << uSize;
        }
    }
}

// Accepting a damaged stream is allowed here, since an edit can still leave a legal shader, for
// example with another register number. The test asks for a consistent result: GLSL when accepted,
// a diagnostic when refused.
TEST(ShaderMalformed, RandomCorruptionNeverCrashes) {
    // The standard fixes the output of mt19937, and plain modulo is used instead of the
    // distributions, whose results differ between libraries, so a failure can be repeated. One
    // extra call, or a changed sample, shifts the edits that follow.
    std::mt19937 rng(20240611);
    int nAccepted = 0;
    int nRejected = 0;
    int nChecked = 0;
    for (const std::string& strName : shaderasm::SampleShaderNames()) {
        std::vector<uint8_t> vBytes;
        std::string strError;
        ASSERT_TRUE(shaderasm::AssembleSampleShader(strName, vBytes, strError)) << strError;
        for (int nRound = 0; nRound < 200; ++nRound) {
            // Starts again from the intact sample, so damage does not pile up over the 200 rounds.
            std::vector<uint8_t> v = vBytes;
            const int nEdits = 1 + int(rng() % 4);
            for (int i = 0; i < nEdits; ++i) {
                // The modulo cannot divide by zero: the shortening edit below keeps at least one
                // byte, so v stays non-empty.
                const size_t uAt = rng() % v.size();
                switch (rng() % 3) {
                case 0:
                    v[uAt] ^= static_cast<uint8_t>(1u << (rng() % 8));
                    break;
                case 1:
                    // Keeps the low byte of the random number. It may equal the old byte, so a
                    // round can leave the stream as it was.
                    v[uAt] = static_cast<uint8_t>(rng());
                    break;
                default:
                    // Keeps bytes 0 to uAt, so drawing the last index changes nothing. Later edits
                    // of the round pick their positions within the shorter stream.
                    v.resize(uAt + 1);
                    break;
                }
            }
            const Translation t = Translate(v);
            if (t.bOk) {
                ++nAccepted;
                EXPECT_FALSE(t.shader.strGlsl.empty());
                // Whatever is accepted must be valid GLSL: check a few dozen of them.
                if (HaveGlslang() && nAccepted % 8 == 1 && nChecked < 48) {
                    // Taken for the 1st, 9th, 17th accepted stream and so on, which spreads the
                    // slow validator runs over the samples; the 48th and last check would come at
                    // accepted stream 377.
                    ++nChecked;
                    EXPECT_EQ(CheckGlsl({t.shader}), "") << t.shader.strGlsl;
                }
            } else {
                ++nRejected;
                EXPECT_FALSE(t.vDiagnostics.empty());
            }
        }
    }
    // Both outcomes occur, so the corruption reaches past the first checks.
    EXPECT_GT(nAccepted, 0);
    EXPECT_GT(nRejected, 0);
}

TEST(ShaderMalformed, OversizedAndDeeplyNestedProgramsAreRefused) {
    // A zero word is a nop, a complete instruction without operands, so the stream is well formed
    // and its instruction count is the reason to refuse it.
    std::vector<uint32_t> vNops(70000, 0x00000000);
    vNops.insert(vNops.begin(), kVs11);
    vNops.push_back(kEnd);
    Translation t = Translate(Bytes(vNops));
    EXPECT_FALSE(t.bOk);
    ASSERT_FALSE(t.vDiagnostics.empty());
    EXPECT_NE(t.vDiagnostics[0].find("too many instructions"), std::string::npos);

    // None of the 40 blocks is closed, which is an error as well. The nesting message still has to
    // come first, so the depth must be checked while blocks are opened and not at the end token.
    std::vector<uint32_t> vNested = {kVs20};
    for (int i = 0; i < 40; ++i) {
        vNested.push_back(0x01000028); // if b0
        vNested.push_back(0xE0E40800);
    }
    vNested.push_back(kEnd);
    t = Translate(Bytes(vNested));
    EXPECT_FALSE(t.bOk);
    ASSERT_FALSE(t.vDiagnostics.empty());
    EXPECT_NE(t.vDiagnostics[0].find("nested too deeply"), std::string::npos);
}

// Calls TranslateShader directly, because a null pointer together with a non-zero size cannot be
// expressed through a vector of bytes.
TEST(ShaderMalformed, NullInputIsAnError) {
    plat::shader::TranslatedShader out;
    std::vector<std::string> vDiagnostics;
    EXPECT_FALSE(plat::shader::TranslateShader(nullptr, 16, {}, out, vDiagnostics));
    EXPECT_FALSE(vDiagnostics.empty());
}

} // namespace
