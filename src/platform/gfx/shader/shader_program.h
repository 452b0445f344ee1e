// The decoded form of a shader token stream (internal to the translator): version, instructions with
// their parameters, the opcode table and the register limits of each supported version.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/shader/shader_tokens.h"

namespace plat::shader {

// One bit per supported version, for the opcode table.
enum VersionBit : uint8_t {
    kVs11 = 1 << 0,
    kVs20 = 1 << 1,
    kPs11 = 1 << 2,
    kPs12 = 1 << 3,
    kPs13 = 1 << 4,
    kPs14 = 1 << 5,
    kPs20 = 1 << 6,
};
constexpr uint8_t kVsAll = kVs11 | kVs20;
constexpr uint8_t kPs1x = kPs11 | kPs12 | kPs13 | kPs14;
constexpr uint8_t kPs13Down = kPs11 | kPs12 | kPs13;
constexpr uint8_t kPsAll = kPs1x | kPs20;

struct ShaderVersion {
    bool bPixel = false;
    uint8_t byMajor = 0;
    uint8_t byMinor = 0;
    uint8_t Bit() const; // 0 for an unsupported version
    bool IsPs1x() const { return bPixel && byMajor == 1; }
    bool IsPs13Down() const { return bPixel && byMajor == 1 && byMinor <= 3; }
    bool IsPs14() const { return bPixel && byMajor == 1 && byMinor == 4; }
    bool IsVs11() const { return !bPixel && byMajor == 1; }
    std::string Name() const; // "vs_1_1"
};

struct SrcParam {
    uint8_t byType = kRegTemp;
    uint16_t wNumber = 0;
    uint8_t bySwizzle = kSwizzleIdentity;
    uint8_t byModifier = kSrcNone;
    bool bRelative = false;
    uint8_t byRelType = kRegAddr; // kRegAddr (a0) or kRegLoop (aL)
    uint8_t byRelComponent = 0;   // component of a0
};

struct DstParam {
    uint8_t byType = kRegTemp;
    uint16_t wNumber = 0;
    uint8_t byMask = 0xF;
    uint8_t byResult = 0; // ResultModifier bits
    int8_t nShift = 0;    // ps 1.x: +1 x2, +2 x4, +3 x8, -1 d2, -2 d4, -3 d8
};

struct Instruction {
    uint16_t wOpcode = kOpNop;
    uint8_t byControls = 0;
    bool bCoissue = false;
    uint32_t uOffset = 0; // token index of the instruction token
    bool bHasDst = false;
    DstParam dst;
    uint8_t bySrcCount = 0;
    std::array<SrcParam, 4> aSrc{};
    uint8_t byUsage = 0; // dcl
    uint8_t byUsageIndex = 0;
    uint8_t bySamplerType = 0;
    std::array<uint32_t, 4> adwLiteral{}; // def, defi, defb
};

struct Program {
    ShaderVersion version;
    std::vector<Instruction> vInstructions;
    uint32_t uTokens = 0; // tokens up to and including the end token
};

struct OpcodeInfo {
    uint16_t wOpcode;
    const char* szName;
    uint8_t byDst;      // destination parameters
    uint8_t bySrc;      // source parameters (versions that differ are settled by OperandCounts)
    uint8_t byVersions; // VersionBit mask
};
const OpcodeInfo* FindOpcode(uint16_t wOpcode);
const char* OpcodeName(uint16_t wOpcode, const ShaderVersion& version);
void OperandCounts(const OpcodeInfo& info, const ShaderVersion& version, int& nDst, int& nSrc);

// Number of registers of a type that a version has (0: the type does not exist there).
uint32_t RegisterLimit(const ShaderVersion& version, uint8_t byType);
const char* RegisterTypeName(const ShaderVersion& version, uint8_t byType);

// Decodes and checks a token stream. False with one diagnostic line on the first error.
bool ReadProgram(const uint8_t* pBytes, size_t uSize, Program& program, std::vector<std::string>& vDiagnostics);

} // namespace plat::shader
