// Our own assembler for the Direct3D 9 shader subset the translator reads (vs_1_1, vs_2_0, ps_1_1 to
// ps_2_0): text in, token stream out. Used by the tests, the sample data generator and the benchmarks.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shaderasm {

// One statement per line; ';' and "//" start comments. The first statement is the version ("vs_1_1",
// "ps.1.4"). Instructions follow Microsoft's syntax: "mad_sat r0.xyz, -r1_bx2, c[a0.x + 9].w, 1-v0",
// "+mov r0.a, t0" (co-issue), "dcl_texcoord1 v4", "dcl_2d s0", "def c0, 1, 0.5, 0, 1", "defb b0, true".
// False with "line N: ..." in strError on the first error; vTokens then holds nothing useful.
bool AssembleShader(std::string_view strSource, std::vector<uint32_t>& vTokens, std::string& strError);

// The tokens as little-endian bytes, as a shader file holds them.
std::vector<uint8_t> TokensToBytes(const std::vector<uint32_t>& vTokens);

} // namespace shaderasm
