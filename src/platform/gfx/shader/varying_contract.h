// The names that join a translated shader to the GL back end: vertex attributes by declaration usage,
// the varyings between the two stages, and the uniforms the translated code and its epilogue read.
#pragma once
#include <cstdint>
#include <string>

namespace plat::shader {

// Vertex attributes
// -----------------
// A vertex shader input declared `dcl_<usage><index> vN` reads the attribute named
// "qel_a_" + usage name + index: "qel_a_position0", "qel_a_blendindices0", "qel_a_texcoord1". The back end
// binds each element of the current vertex declaration to the attribute of its usage and usage index
// (by name, through glBindAttribLocation or glGetAttribLocation); missing components read as (0, 0, 0, 1)
// in both APIs.
//
// D3DCOLOR elements (D3DDECLTYPE_D3DCOLOR) are bound normalised with size GL_BGRA and type
// GL_UNSIGNED_BYTE. The bytes in memory are B, G, R, A, so the attribute arrives as (R, G, B, A) =
// (byte 2, byte 1, byte 0, byte 3) / 255, exactly as Direct3D hands it to a shader. Shaders that use a
// colour element as four indices rely on it: the skinning shaders read `v2.zyxw` to get the index bytes in
// memory order and multiply by 765.01 (= 3 x 255 + 0.01) to get three constant registers per bone before
// the move to a0.
const char* UsageName(uint8_t byUsage); // "position" ... "sample"; nullptr above kUsageSample
std::string AttributeName(uint8_t byUsage, uint8_t byUsageIndex);

// Varyings
// --------
// Every translated vertex shader and every fixed-function vertex program of the back end writes all of
// these; translated pixel shaders and fixed-function fragment programs read the ones they need, so any
// vertex program links with any fragment program.
//   qel_D0, qel_D1   vec4   diffuse and specular colour (oD0, oD1; clamped to 0..1). Unwritten: (1,1,1,1), (0,0,0,0).
//   qel_T0..qel_T7   vec4   texture coordinates (oT0..oT7). Unwritten: (0, 0, 0, 1).
//   qel_Fog          float  vertex fog factor, 1 = no fog, 0 = fog colour (oFog.x, clamped). Unwritten: 1.
constexpr int kTexcoordVaryings = 8;
extern const char* const kVaryingDeclarations; // the GLSL 1.20 lines that declare the varyings above

// Uniforms of translated shaders
// ------------------------------
// Constants: vertex shaders read "qel_vc" (vec4[]), "qel_vi" (ivec4[16]) and "qel_vb" (bool[16]); pixel
// shaders "qel_pc", "qel_pi", "qel_pb". SetVertexShaderConstantF/I/B and SetPixelShaderConstantF/I/B fill
// them from register 0; the float array holds TranslatedShader::uFloatConstants registers. Registers that
// the shader defines itself (def, defi, defb) are compiled in and win over the application's values, as
// in Direct3D.
// Samplers: "qel_s<stage>" (sampler2D, samplerCube or sampler3D as TranslatedShader::vSamplers says),
// set to texture unit <stage>.
// ps 1.x bump mapping: "qel_ps_bumpenv" vec4[8] = stage (BUMPENVMAT00, 01, 10, 11) and "qel_ps_bumplum"
// vec4[8] = stage (BUMPENVLSCALE, BUMPENVLOFFSET, 0, 0), read by texbem, texbeml and bem.
//
// Vertex epilogue, "qel_vs_fixup" vec4, applied to oPos after the shader:
//     gl_Position.y  *= fixup.y;                      // +1 into the window, -1 into a render target
//     gl_Position.xy += fixup.zw * gl_Position.w;     // half-pixel offset: ( 1 / width, -fixup.y / height)
//     gl_Position.z   = gl_Position.z * 2.0 - gl_Position.w;   // depth 0..w to GL's -w..w
// fixup.x is unused (1). The back end flips the cull mode with the y flip.
//
// Pixel epilogue, what Direct3D 9 applies after a pixel shader and GL does not:
//   "qel_ps_fog" vec4 = (mode, fog end, 1 / (end - start), density); mode 0 off, 1 the vertex fog
//       factor qel_Fog, 2 linear, 3 exp, 4 exp2 (table fog over the depth below).
//   "qel_ps_fogcolor" vec4 = (red, green, blue, depth source): 0 = window z (gl_FragCoord.z, D3D's z),
//       1 = eye w (1 / gl_FragCoord.w).
//   "qel_ps_alphatest" vec4 = (D3DCMPFUNC, reference 0..255, 0, 0); function 0 = alpha test off. The
//       shader's alpha is rounded to 8 bits before the compare.
constexpr const char* kUniformVsFixup = "qel_vs_fixup";
constexpr const char* kUniformPsFog = "qel_ps_fog";
constexpr const char* kUniformPsFogColor = "qel_ps_fogcolor";
constexpr const char* kUniformPsAlphaTest = "qel_ps_alphatest";
constexpr const char* kUniformPsBumpEnv = "qel_ps_bumpenv";
constexpr const char* kUniformPsBumpLum = "qel_ps_bumplum";

} // namespace plat::shader
