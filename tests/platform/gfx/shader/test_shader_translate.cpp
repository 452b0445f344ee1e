// Tiny assembled shaders and the GLSL they must become: a few per instruction family, the modifiers,
// masks and swizzles, relative addressing, the address register conversion and the epilogues.
#include <gtest/gtest.h>

#include "platform/gfx/shader/shader_test_util.h"
#include "platform/gfx/shader/shader_tokens.h"
#include "platform/gfx/shader/shader_translator.h"

namespace {

using namespace shader_test;
using plat::shader::SamplerKind;
using plat::shader::TranslateOptions;

// Turns short assembler texts into tokens, translates them and looks for the expected pieces of
// GLSL. The table covers single instructions, modifiers, flow control and the code added around
// the body, and one parameterized test runs its rows. The tests after it check what the translator
// reports next to the text: inputs, samplers, constant counts, outputs, token annotations and
// instruction counts. When a GLSL validator is present, the table's results are compiled too, and
// one test links a vertex program with a pixel program.
struct GlslCase {
    // Used as the test name suffix, so it must be unique and must not contain spaces or
    // punctuation.
    const char* szName;
    // The version comes on the first line and each instruction on its own line. A leading "+"
    // joins an instruction to the one before it as a co-issued pair.
    const char* szSource;
    // Fragments, not the whole output, so other text may stand between them. Declarations such as
    // "vec4 r2;" are listed before the statements that use them, because they come earlier in the
    // GLSL.
    std::vector<std::string> vExpected; // in output order
    // A ps 1.x shader does not declare its samplers, so the kind has to come from the options. The
    // eye reflection row sets 3 and gets samplerCube and textureCube for qel_s3; the constant eye
    // row keeps -1 and gets texture2D for the same stage. The ps_2_0 rows use dcl_cube instead.
    int nCubeStage = -1;                // ps 1.x: the stage bound to a cube texture
};

const GlslCase s_aCases[] = {
    {"MoveMaskSwizzle",
     "vs_1_1\ndcl_position v0\nmov oPos, v0\nmov r0.xz, v0.wyzx\nmov oT0, r0.y\n",
     {"oPos = v0;", "r0.xz = v0.wz;", "oT0 = r0.yyyy;", "gl_Position = oPos;"}},
    {"AddSubMulMad",
     "vs_1_1\ndcl_position v0\nadd r0, v0, c1\nsub r1.y, r0, -v0\nmul r2.xw, r0, c3.zyxw\nmad oPos, r0, c2.x, r1\n",
     {"r0 = (v0 + qel_vc[1]);", "r1.y = (r0.y - (-v0.y));", "r2.xw = (r0.xw * qel_vc[3].zw);",
      "oPos = (r0 * qel_vc[2].xxxx + r1);"}},
    {"DotProducts",
     "vs_1_1\ndcl_position v0\ndp3 r0.x, v0, c0\ndp4 r0.yw, v0, c1.wzyx\nmov oPos, r0\n",
     {"r0.x = dot(v0.xyz, qel_vc[0].xyz);", "r0.yw = vec2(dot(v0, qel_vc[1].wzyx));"}},
    {"ScalarFunctions",
     "vs_1_1\ndcl_position v0\nrcp r0, v0.x\nrsq r1.y, v0.w\nexp r2.x, v0.y\nlog r2.y, v0.z\n"
     "expp r3, v0.x\nlogp r4.xz, v0.y\nmov oPos, r0\n",
     {"float qel_log(float x)", "vec4 qel_logp(float x)", "vec4 qel_expp(float x)", "r0 = vec4((1.0 / v0.x));",
      "r1.y = inversesqrt(abs(v0.w));", "r2.x = exp2(v0.y);", "r2.y = qel_log(v0.z);", "r3 = qel_expp(v0.x);",
      "r4.xz = qel_logp(v0.y).xz;"}},
    {"Compare",
     "vs_1_1\ndcl_position v0\nslt r0, v0, c0\nsge r1.x, v0.y, c0\nmov oPos, r0\n",
     {"r0 = vec4(lessThan(v0, qel_vc[0]));", "r1.x = float(v0.y >= qel_vc[0].x);"}},
    {"LitDstFrac",
     "vs_1_1\ndcl_position v0\ndcl_normal v1\nlit r0, v0\ndst r1, v0, v1\nfrc r2.xy, v1\nmov oPos, r0\n",
     {"vec4 qel_lit(vec4 s)", "r0 = qel_lit(v0);", "r1 = vec4(1.0, v0.y * v1.y, v0.z, v1.w);",
      "r2.xy = fract(v1.xy);"}},
    {"MatrixRows",
     "vs_1_1\ndcl_position v0\ndcl_normal v1\nm4x4 oPos, v0, c4\nm3x2 r0.xy, v1, c10\nm4x3 r1.xyz, v0, c12\n",
     {"oPos = vec4(dot(v0, qel_vc[4]), dot(v0, qel_vc[5]), dot(v0, qel_vc[6]), dot(v0, qel_vc[7]));",
      "r0.xy = vec4(dot(v1.xyz, qel_vc[10].xyz), dot(v1.xyz, qel_vc[11].xyz), 0.0, 0.0).xy;",
      "r1.xyz = vec4(dot(v0, qel_vc[12]), dot(v0, qel_vc[13]), dot(v0, qel_vc[14]), 0.0).xyz;"}},
    {"MatrixRowsFromTemporaries",
     "vs_1_1\ndcl_position v0\ndcl_normal v1\ndcl_texcoord v2\nmov r1, v0\nm4x3 r5.xyz, v0, r1\nm3x3 oT0.xyz, v0, v0\n"
     "mov oPos, r5\n",
     {"vec4 r2;", "vec4 r3;", "r5.xyz = vec4(dot(v0, r1), dot(v0, r2), dot(v0, r3), 0.0).xyz;",
      "oT0.xyz = vec4(dot(v0.xyz, v0.xyz), dot(v0.xyz, v1.xyz), dot(v0.xyz, v2.xyz), 0.0).xyz;"}},
    {"Vs20Arithmetic",
     "vs_2_0\ndcl_position v0\nmov r0, v0\nsincos r1.xy, r0.x, c10, c11\npow r2.x, r0.x, r0.y\ncrs r3.xyz, r0, r1\n"
     "nrm r4, r0\nlrp r5, r0, r1, r2\nsgn r6, r0, r1, r2\nabs r7, -r0\nmov oPos, r7\n",
     {"r1.xy = vec4(cos(r0.x), sin(r0.x), 0.0, 0.0).xy;", "r2.x = pow(abs(r0.x), r0.y);",
      "r3.xyz = vec4(cross(r0.xyz, r1.xyz), 0.0).xyz;", "r4 = (r0 * inversesqrt(dot(r0.xyz, r0.xyz)));",
      "r5 = mix(r2, r1, r0);", "r6 = sign(r0);", "r7 = abs((-r0));"}},
    {"Ps1xSourceModifiers",
     "ps_1_1\ntex t0\nmul r1, t0_bx2, v0_bias\nadd r1, 1-t0, -v1_bx2\nsub r1, -t0_bias, v0.a\nmov r0, r1\n",
     {"r1 = ((t0 * 2.0 - 1.0) * (v0 - 0.5));", "r1 = ((1.0 - t0) + (1.0 - v1 * 2.0));",
      "r1 = ((0.5 - t0) - v0.wwww);"}},
    {"Ps1xResultShiftAndSaturate",
     "ps_1_1\ntex t0\nmul_x2 r1, t0, v0\nmul_d2 r1.rgb, t0, v0\nmad_x4_sat r0, t0, v0, r1\n",
     {"r1 = ((t0 * v0) * 2.0);", "r1.xyz = ((t0.xyz * v0.xyz) * 0.5);",
      "r0 = clamp(((t0 * v0 + r1) * 4.0), 0.0, 1.0);"}},
    {"Ps1xConstantsHoldMinusOneToOne",
     "ps_1_1\ndef c1, 2.0, -3.0, 0.5, 1.0\nmul r0, c0, c1\n",
     {"const vec4 qel_pk1 = vec4(1.0, -1.0, 0.5, 1.0);", "r0 = (clamp(qel_pc[0], -1.0, 1.0) * qel_pk1);"}},
    {"Ps1xCndCmp",
     "ps_1_4\ntexld r1, t0\ncnd r0, r1, c0, c1\ncmp r2.x, r1, r0, -r1\nmov r0.a, r2.x\n",
     {"r0 = mix(clamp(qel_pc[1], -1.0, 1.0), clamp(qel_pc[0], -1.0, 1.0), vec4(greaterThan(r1, vec4(0.5))));",
      "r2.x = (r1.x >= 0.0 ? r0.x : (-r1.x));"}},
    {"Ps11CndReadsR0Alpha",
     "ps_1_1\ntex t0\ntex t1\nmov r0, t0\ncnd r0, r0.a, t0, t1\n",
     {"r0 = mix(t1, t0, vec4(greaterThan(r0.wwww, vec4(0.5))));"}},
    {"CoissuedPairReadsBeforeWrites",
     "ps_1_1\ntex t0\nmov r0, v0\nmul r0.rgb, t0, v0\n+add r0.a, r0.b, v0\n",
     {"vec4 qel_co;", "qel_co.xyz = (t0.xyz * v0.xyz);", "r0.w = (r0.z + v0.w);", "r0.xyz = qel_co.xyz;"}},
    {"Ps11TextureAddressing",
     "ps_1_1\ntex t0\ntexcoord t1\ntexkill t2\ntexbem t3, t0\nmov r0, t3\n",
     {"uniform vec4 qel_ps_bumpenv[8];", "t0 = texture2D(qel_s0, qel_T0.xy);",
      "t1 = vec4(clamp(qel_T1.xyz, 0.0, 1.0), 1.0);", "if (any(lessThan(qel_T2.xyz, vec3(0.0)))) {", "discard;",
      "t3 = texture2D(qel_s3, vec4(qel_T3.x + qel_ps_bumpenv[3].x * t0.x + qel_ps_bumpenv[3].z * t0.y, qel_T3.y + "
      "qel_ps_bumpenv[3].y * t0.x + qel_ps_bumpenv[3].w * t0.y, 0.0, 1.0).xy);"}},
    {"Ps11RegisterLookups",
     "ps_1_1\ntex t0\ntexreg2ar t1, t0\ntexreg2gb t2, t0\ntexbeml t3, t0\nmov r0, t1\n",
     {"t1 = texture2D(qel_s1, vec4(t0.w, t0.x, 0.0, 1.0).xy);",
      "t2 = texture2D(qel_s2, vec4(t0.y, t0.z, 0.0, 1.0).xy);",
      "t3 *= clamp(t0.z * qel_ps_bumplum[3].x + qel_ps_bumplum[3].y, 0.0, 1.0);"}},
    {"Ps11Matrix3x3EyeReflection",
     "ps_1_1\ntex t0\ntexm3x3pad t1, t0_bx2\ntexm3x3pad t2, t0_bx2\ntexm3x3vspec t3, t0_bx2\nmov r0, t3\n",
     {"uniform samplerCube qel_s3;", "qel_pad.x = dot(qel_T1.xyz, (t0.xyz * 2.0 - 1.0));",
      "qel_pad.y = dot(qel_T2.xyz, (t0.xyz * 2.0 - 1.0));", "qel_pad.z = dot(qel_T3.xyz, (t0.xyz * 2.0 - 1.0));",
      "t3 = textureCube(qel_s3, vec4(2.0 * dot(qel_pad.xyz, vec3(qel_T1.w, qel_T2.w, qel_T3.w)) / dot(qel_pad.xyz, "
      "qel_pad.xyz) * qel_pad.xyz - vec3(qel_T1.w, qel_T2.w, qel_T3.w), 1.0).xyz);"},
     3},
    {"Ps11Matrix2x2",
     "ps_1_1\ntex t0\ntexm3x2pad t1, t0\ntexm3x2tex t2, t0\nmov r0, t2\n",
     {"qel_pad.x = dot(qel_T1.xyz, t0.xyz);", "qel_pad.y = dot(qel_T2.xyz, t0.xyz);",
      "t2 = texture2D(qel_s2, vec4(qel_pad.xy, 0.0, 1.0).xy);"}},
    {"Ps11Matrix3x3ConstantEye",
     "ps_1_1\ntex t0\ntexm3x3pad t1, t0_bias\ntexm3x3pad t2, t0_bias\ntexm3x3spec t3, t0_bias, c5\nmov r0, t3\n",
     {"qel_pad.z = dot(qel_T3.xyz, (t0.xyz - 0.5));",
      "t3 = texture2D(qel_s3, vec4(2.0 * dot(qel_pad.xyz, clamp(qel_pc[5], -1.0, 1.0).xyz) / dot(qel_pad.xyz, "
      "qel_pad.xyz) * qel_pad.xyz - clamp(qel_pc[5], -1.0, 1.0).xyz, 1.0).xy);"}},
    {"Ps13DepthAndDotLookups",
     "ps_1_3\ntex t0\ntexdp3tex t1, t0\ntexm3x2pad t2, t0\ntexm3x2depth t3, t0\ntexreg2rgb t2, t1\nmov r0, t1\n",
     {"t1 = texture2D(qel_s1, vec4(dot(qel_T1.xyz, t0.xyz), 0.0, 0.0, 1.0).xy);",
      "oDepth.x = qel_pad.y == 0.0 ? 1.0 : qel_pad.x / qel_pad.y;", "t2 = texture2D(qel_s2, vec4(t1.xyz, 1.0).xy);",
      "gl_FragDepth = clamp(oDepth.x, 0.0, 1.0);"}},
    {"Ps12Matrix3x3ToColour",
     "ps_1_2\ntex t0\ntexm3x3pad t1, t0\ntexm3x3pad t2, t0\ntexm3x3 t3, t0\ntexdp3 t1, t0\nmov r0, t3\n",
     {"t3 = vec4(qel_pad.xyz, 1.0);", "t1 = vec4(dot(qel_T1.xyz, t0.xyz));"}},
    {"Ps14TexldTexcrdAndModifiers",
     "ps_1_4\ntexld r0, t0\ntexcrd r1.rgb, t1_dw.xyw\ntexld r2, t2_dz.xyz\nphase\ntexkill r0\n"
     "mul_x2 r3, r1_x2, -r2_x2\nbem r4.rg, r0, r3\ntexdepth r5\nmov r0, r3\n",
     {"vec4 qel_dz(vec4 v)", "vec4 qel_dw(vec4 v)", "r0 = texture2D(qel_s0, t0.xy);", "r1.xyz = qel_dw(t1.xyww).xyz;",
      "r2 = texture2D(qel_s2, qel_dz(t2.xyzz).xy);", "if (any(lessThan(r0.xyz, vec3(0.0)))) {",
      "r3 = (((r1 * 2.0) * (r2 * -2.0)) * 2.0);",
      "r4.xy = vec4(r0.x + qel_ps_bumpenv[4].x * r3.x + qel_ps_bumpenv[4].z * r3.y, r0.y + qel_ps_bumpenv[4].y * r3.x "
      "+ "
      "qel_ps_bumpenv[4].w * r3.y, 0.0, 0.0).xy;",
      "oDepth.x = r5.y == 0.0 ? 1.0 : r5.x / r5.y;"}},
    {"Ps20TexldVariants",
     "ps_2_0\ndcl t0\ndcl t1.xyz\ndcl_2d s0\ndcl_cube s1\ndcl_volume s2\ntexld r0, t0, s0\ntexldp r1, t0, s0\n"
     "texldb r2, t1, s1\ntexld r3, t1, s2\ntexkill r0\ndp2add r4.x, r0, r1, c0.x\nmov oC0, r0\nmov oC1, r1\n"
     "mov oDepth, r0.z\n",
     {"uniform sampler2D qel_s0;", "uniform samplerCube qel_s1;", "uniform sampler3D qel_s2;",
      "r0 = texture2D(qel_s0, t0.xy);", "r1 = texture2DProj(qel_s0, t0);", "r2 = textureCube(qel_s1, t1.xyz, t1.w);",
      "r3 = texture3D(qel_s2, t1.xyz);", "if (any(lessThan(r0, vec4(0.0)))) {",
      "r4.x = (dot(r0.xy, r1.xy) + qel_pc[0].x);", "oDepth = r0.zzzz;", "gl_FragData[0] = qel_color;",
      "gl_FragData[1] = oC1;", "gl_FragDepth = clamp(oDepth.x, 0.0, 1.0);"}},
    {"Ps20Arithmetic",
     "ps_2_0\ndcl t0\ndcl v0\nrcp r0.x, t0.w\nnrm r1, t0\nmin r2, r1, v0\nmax_sat r3, r2, c1\nm3x3 r4.xyz, t0, c2\n"
     "mov_pp oC0, r3\n",
     {"r0.x = (1.0 / t0.w);", "r2 = min(r1, v0);", "r3 = clamp(max(r2, qel_pc[1]), 0.0, 1.0);",
      "r4.xyz = vec4(dot(t0.xyz, qel_pc[2].xyz), dot(t0.xyz, qel_pc[3].xyz), dot(t0.xyz, qel_pc[4].xyz), 0.0).xyz;",
      "oC0 = r3;"}},
    {"RelativeVs11RoundsToNearest",
     "vs_1_1\ndcl_position v0\ndcl_blendindices v1\nmov a0.x, v1.x\nmov oPos, c[a0.x + 3]\nm4x4 oT0, v0, c[a0.x + 8]\n",
     {"uniform vec4 qel_vc[256];", "vec4 qel_vcr(int i) {", "if (i < 0 || i >= 256) {",
      "a0.x = int(floor(v1.x + 0.5));", "oPos = qel_vcr(a0.x + 3);", "dot(v0, qel_vcr(a0.x + 11))"}},
    {"RelativeVs20MovaAndDefinedRegisters",
     "vs_2_0\ndcl_position v0\ndef c5, 1, 2, 3, 4\nmova a0.yz, v0\nmov r0, c[a0.z + 2]\nadd oPos, c[a0.y], r0\n",
     {"const vec4 qel_vk5 = vec4(1.0, 2.0, 3.0, 4.0);", "if (i == 5) {", "return qel_vk5;",
      "a0.yz = ivec2(floor(v0.yz + 0.5));", "r0 = qel_vcr(a0.z + 2);", "oPos = (qel_vcr(a0.y) + r0);"}},
    {"LoopCounterAddressing",
     "vs_2_0\ndcl_position v0\ndefi i0, 3, 1, 2, 0\nmov r0, v0\nloop aL, i0\nadd r0, r0, c[aL + 4]\nendloop\n"
     "mov oPos, r0\n",
     {"const ivec4 qel_vki0 = ivec4(3, 1, 2, 0);", "int aL;", "ivec4 qel_lp0 = qel_vki0;", "int qel_al0 = aL;",
      "aL = qel_lp0.y;", "for (int qel_n0 = 0; qel_n0 < qel_lp0.x && qel_n0 < 255; ++qel_n0) {",
      "r0 = (r0 + qel_vcr(aL + 4));", "aL += qel_lp0.z;", "aL = qel_al0;", "oPos = r0;"}},
    {"RepIfElse",
     "vs_2_0\ndcl_position v0\ndefb b3, true\nmov r0, v0\nrep i1\nif b2\nadd r0, r0, c0\nelse\nsub r0, r0, c0\n"
     "endif\nendrep\nif b3\nmov r0.x, c1.x\nendif\nmov oPos, r0\n",
     {"uniform ivec4 qel_vi[16];", "uniform bool qel_vb[16];", "const bool qel_vkb3 = true;",
      "ivec4 qel_lp0 = qel_vi[1];", "if (qel_vb[2]) {", "} else {", "if (qel_vkb3) {"}},
    {"SubroutinesAreFunctions",
     "vs_2_0\ndcl_position v0\nmov r0, v0\ncall l1\ncallnz l2, b0\nmov oPos, r0\nret\nlabel l1\nadd r0, r0, c1\nret\n"
     "label l2\ncall l1\nret\n",
     {"void qel_l1();", "void qel_l2();", "void qel_main() {", "qel_l1();", "if (qel_vb[0]) {", "qel_l2();",
      "void qel_l1() {", "r0 = (r0 + qel_vc[1]);", "return;", "void qel_l2() {", "qel_main();"}},
    {"VertexOutputsFeedTheVaryings",
     "vs_1_1\ndcl_position v0\nmov oPos, v0\nmov oD1, v0\nmov oFog, v0.z\nmov oPts, c0.x\nmov oT7, v0\n",
     {"qel_D0 = vec4(1.0);", "qel_D1 = clamp(oD1, 0.0, 1.0);", "qel_T0 = vec4(0.0, 0.0, 0.0, 1.0);", "qel_T7 = oT7;",
      "qel_Fog = clamp(oFog.x, 0.0, 1.0);", "gl_PointSize = oPts.x;"}},
    {"VertexEpilogueMapsToGl",
     "vs_1_1\ndcl_position v0\nmov oPos, v0\n",
     {"uniform vec4 qel_vs_fixup;", "gl_Position = oPos;", "gl_Position.y *= qel_vs_fixup.y;",
      "gl_Position.xy += qel_vs_fixup.zw * gl_Position.w;", "gl_Position.z = gl_Position.z * 2.0 - gl_Position.w;",
      "qel_Fog = 1.0;"}},
    {"PixelEpilogueFogThenAlphaTest",
     "ps_1_1\nmov r0, v0\n",
     {"uniform vec4 qel_ps_fog;", "uniform vec4 qel_ps_alphatest;", "vec4 qel_color = r0;",
      "float qel_d = qel_ps_fogcolor.w > 0.5 ? 1.0 / gl_FragCoord.w : gl_FragCoord.z;", "float qel_f = qel_Fog;",
      "qel_f = (qel_ps_fog.y - qel_d) * qel_ps_fog.z;",
      "qel_color.rgb = mix(qel_ps_fogcolor.rgb, qel_color.rgb, clamp(qel_f, 0.0, 1.0));",
      "float qel_a = floor(clamp(qel_color.a, 0.0, 1.0) * 255.0 + 0.5);", "discard;", "gl_FragData[0] = qel_color;"}},
};

// Has no set-up of its own; GetParam hands each test one row of the table.
class ShaderGlslTest : public ::testing::TestWithParam<GlslCase> {};

// Takes one row through assembler, translator and text comparison. The comparison is literal, so a
// change of spacing or parentheses in the generated GLSL breaks rows even where the meaning stays
// the same.
TEST_P(ShaderGlslTest, TranslatesToExpectedGlsl) {
    const GlslCase& c = GetParam();
    // Default options fit all rows except those that name a cube stage. They are created per test,
    // so a cube setting does not carry over to another row.
    TranslateOptions options;
    // The guard is needed because -1 converted to size_t would be a huge index into aSamplerKinds.
    if (c.nCubeStage >= 0) {
        options.aSamplerKinds[size_t(c.nCubeStage)] = SamplerKind::Cube;
    }
    const Translation t = Translate(Assemble(c.szSource), options);
    // Ends the test here, since searching the text of a failed translation would just add
    // misleading messages.
    ASSERT_TRUE(t.bOk) << t.Diagnostics();
    // Order carries meaning in several rows. In the co-issued pair the colour result goes to
    // qel_co first, then alpha is computed from the old r0.z, and r0.xyz is written last; with the
    // last two swapped, alpha would read the new blue. In the vertex epilogue gl_Position.z is
    // remapped to z * 2 - w after the copy from oPos, which takes a depth of 0 to -w and a depth
    // of w to w, the range that GL clips against.
    EXPECT_TRUE(ContainsInOrder(t.shader.strGlsl, c.vExpected));
    if (HaveGlslang()) {
        // Matching fragments do not show that the whole text compiles, for example that each
        // helper function is defined before its use. An empty string means the validator had no
        // complaint, and the GLSL is printed otherwise.
        EXPECT_EQ(CheckGlsl({t.shader}), "") << t.shader.strGlsl;
    }
}

// A row is addressed as Families/ShaderGlslTest.TranslatesToExpectedGlsl/ followed by its szName.
INSTANTIATE_TEST_SUITE_P(Families, ShaderGlslTest, ::testing::ValuesIn(s_aCases),
                         [](const ::testing::TestParamInfo<GlslCase>& info) { return info.param.szName; });

// Covers the data that a renderer needs beside the GLSL text to bind attributes, textures and
// constants. The vertex part leaves gaps in its register numbers on purpose, so an index into a
// list cannot pass for a register number.
TEST(ShaderTranslate, ReportsInputsSamplersConstantsAndOutputs) {
    Translation vs = Translate(Assemble("vs_1_1\ndcl_position v0\ndcl_texcoord1 v3\ndef c2, 1, 1, 1, 1\n"
                                        "m4x4 oPos, v0, c4\nmul oT1, v3, c2\nmov oD0, c9\n"));
    ASSERT_TRUE(vs.bOk) << vs.Diagnostics();
    // Must hold before element 1 is read below.
    ASSERT_EQ(vs.shader.vInputs.size(), 2u);
    // The second entry belongs to v3, since v1 and v2 are not declared: the list is dense and
    // byRegister carries the real number.
    EXPECT_EQ(vs.shader.vInputs[1].byRegister, 3);
    // Usage 5 is the Direct3D code for texture coordinates, and the usage index comes from the
    // digit in dcl_texcoord1.
    EXPECT_EQ(vs.shader.vInputs[1].byUsage, 5);
    EXPECT_EQ(vs.shader.vInputs[1].byUsageIndex, 1);
    // The attribute name is built from usage and usage index, not from the register, so the same
    // vertex data keeps its name in whichever register a shader declares it.
    EXPECT_EQ(vs.shader.vInputs[1].strAttribute, "qel_a_texcoord1");
    // c2 is compiled in, so the array ends after c9, the last register the application sets.
    EXPECT_EQ(vs.shader.uFloatConstants, 10u);
    // The constant reads here all have fixed numbers, which is what allows the array to end at the
    // highest one instead of keeping all 256 registers.
    EXPECT_FALSE(vs.shader.bRelativeAddressing);
    // The shader writes oPos, oD0 and oT1. The flags of the texture coordinates follow one
    // another, so shifting the flag of oT0 by one gives that of oT1. Equality also shows that oT0
    // is not reported merely because a higher one is used.
    EXPECT_EQ(vs.shader.dwOutputs,
              plat::shader::kOutPosition | plat::shader::kOutDiffuse | (plat::shader::kOutTexcoord0 << 1));

    // Uses stage 3 alone and no constants, so the sampler list and the constant count are both
    // tested at an edge.
    Translation ps = Translate(Assemble("ps_2_0\ndcl t0\ndcl_cube s3\ntexld r0, t0, s3\nmov oC0, r0\n"));
    ASSERT_TRUE(ps.bOk) << ps.Diagnostics();
    ASSERT_EQ(ps.shader.vSamplers.size(), 1u);
    // The list holds samplers in use, so stage 3 sits at index 0 and byStage has to be consulted
    // to bind the texture.
    EXPECT_EQ(ps.shader.vSamplers[0].byStage, 3);
    EXPECT_EQ(ps.shader.vSamplers[0].eKind, SamplerKind::Cube);
    // The uniform is numbered by stage as well, so its name does not depend on how many samplers
    // the shader has.
    EXPECT_EQ(ps.shader.vSamplers[0].strUniform, "qel_s3");
    EXPECT_EQ(ps.shader.uFloatConstants, 0u);
    // With a count of 0 the declaration has to be left out entirely, because GLSL does not allow
    // an array of size zero.
    EXPECT_EQ(ps.shader.strGlsl.find("uniform vec4 qel_pc"), std::string::npos);
}

// Annotations tie a line of GLSL to the position of its instruction, counted in tokens from 0 just
// as in the diagnostics. The mov starts at 4, after one version token and three of dcl, and its
// own three tokens put the add at 7.
TEST(ShaderTranslate, AnnotatesBodyLinesWithTheirToken) {
    // Tokens: 0 version, 1..3 dcl, 4..6 mov, 7..10 add, 11 end.
    const std::vector<uint8_t> vBytes = Assemble("vs_1_1\ndcl_position v0\nmov r0, v0\nadd oPos, r0, c0\n");
    TranslateOptions options;
    // Off by default, which the second translation at the end of the test confirms.
    options.bAnnotate = true;
    const Translation t = Translate(vBytes, options);
    ASSERT_TRUE(t.bOk) << t.Diagnostics();
    // The newline in each fragment makes sure that nothing follows the annotation on its line.
    EXPECT_TRUE(ContainsInOrder(t.shader.strGlsl, {"r0 = v0;  // @4 mov\n", "oPos = (r0 + qel_vc[0]);  // @7 add\n"}));
    // The prologue and epilogue come from no token.
    EXPECT_EQ(t.shader.strGlsl.find("gl_Position = oPos;  //"), std::string::npos);
    // The same bytes with default options must give no annotation at all, so the first result is
    // due to the option and not to the input.
    const Translation plain = Translate(vBytes);
    EXPECT_EQ(plain.shader.strGlsl.find("// @"), std::string::npos);
}

TEST(ShaderTranslate, SkipsCommentsAnywhereBetweenInstructions) {
    using namespace plat::shader;
    // The first comment has length 2, so the two words behind it must be skipped without being
    // interpreted; the low half of the second is 0xFFFF, the same as in the end token, and a
    // translator that looked at it could stop there. The second comment has length 0 and covers
    // just its own token. The dcl is followed by the bare parameter bit, which means usage 0,
    // position, and then by v0 with a full write mask.
    const std::vector<uint32_t> vTokens = {MakeVersionToken(false, 1, 1),
                                           kOpComment | (2u << kCommentLengthShift),
                                           0x42415443,
                                           0xFFFFFFFF, // "CTAB" and a word that looks like an end
                                           kOpDcl,
                                           kParamBit,
                                           EncodeRegister(kRegInput, 0) | (0xFu << kWriteMaskShift),
                                           kOpComment, // empty comment
                                           kOpMov,
                                           EncodeRegister(kRegRastOut, 0) | (0xFu << kWriteMaskShift),
                                           EncodeRegister(kRegInput, 0) | (kSwizzleIdentity << kSwizzleShift),
                                           kEndToken};
    const Translation t = Translate(Bytes(vTokens));
    ASSERT_TRUE(t.bOk) << t.Diagnostics();
    // The mov stands after both comments, so finding it shows that reading resumed at the right
    // token each time.
    EXPECT_NE(t.shader.strGlsl.find("oPos = v0;"), std::string::npos);
    // Counts dcl and mov; the two comments and the end token do not count as instructions.
    EXPECT_EQ(t.shader.uInstructions, 2u);
}

// Each stage can compile alone and still disagree with the other about a varying's name or type,
// and that shows when both are linked. The pair therefore passes a colour and a texture coordinate
// from one stage to the other.
TEST(ShaderTranslate, VertexAndPixelProgramsLinkThroughTheContract) {
    if (!HaveGlslang()) {
        GTEST_SKIP() << "glslangValidator not installed";
    }
    // Writes oD0 and oT0, the outputs that the pixel shader below reads as v0 and t0. Position,
    // the third output, is needed by any vertex shader that draws.
    const Translation vs = Translate(Assemble("vs_1_1\ndcl_position v0\ndcl_color v1\nmov oPos, v0\nmov oD0, v1\n"
                                              "mov oT0, v0\n"));
    // In a pixel shader v0 is the interpolated diffuse colour, not a vertex attribute, so it must
    // be matched with oD0 and not with the v0 declared above.
    const Translation ps = Translate(Assemble("ps_1_4\ntexld r0, t0\nmul r0, r0, v0\n"));
    // Prints the diagnostics of both, since the joint condition does not tell which of the two
    // failed.
    ASSERT_TRUE(vs.bOk && ps.bOk) << vs.Diagnostics() << ps.Diagnostics();
    EXPECT_EQ(CheckGlsl({vs.shader, ps.shader}), "");
}

} // namespace
