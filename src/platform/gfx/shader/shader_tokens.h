// Numeric values of the Direct3D 9 shader token stream (vs_1_1 to ps_2_0): versions, opcodes,
// register types, modifiers and declaration usages, with the bit fields that pack them.
#pragma once
#include <cstdint>

namespace plat::shader {

// Version token: 0xFFFE (vertex) or 0xFFFF (pixel) in the high word, major.minor in the low word.
constexpr uint32_t kVersionVertex = 0xFFFE0000u;
constexpr uint32_t kVersionPixel = 0xFFFF0000u;
constexpr uint32_t kEndToken = 0x0000FFFFu;
constexpr uint32_t MakeVersionToken(bool bPixel, uint32_t uMajor, uint32_t uMinor) {
    return (bPixel ? kVersionPixel : kVersionVertex) | (uMajor << 8) | uMinor;
}

// Instruction token fields.
constexpr uint32_t kOpcodeMask = 0x0000FFFFu;
constexpr uint32_t kControlShift = 16;
constexpr uint32_t kControlMask = 0x00FF0000u;
constexpr uint32_t kLengthShift = 24; // operand token count, versions 2.0 and later
constexpr uint32_t kLengthMask = 0x0F000000u;
constexpr uint32_t kPredicatedBit = 0x10000000u;
constexpr uint32_t kCoissueBit = 0x40000000u; // pixel shaders before 2.0
constexpr uint32_t kCommentLengthShift = 16;  // comment length in tokens, bits 16..30
constexpr uint32_t kCommentLengthMask = 0x7FFF0000u;

// Texture load controls (ps_2_0 texld).
constexpr uint32_t kTexldProject = 0x01;
constexpr uint32_t kTexldBias = 0x02;

enum Opcode : uint16_t {
    kOpNop = 0,
    kOpMov = 1,
    kOpAdd = 2,
    kOpSub = 3,
    kOpMad = 4,
    kOpMul = 5,
    kOpRcp = 6,
    kOpRsq = 7,
    kOpDp3 = 8,
    kOpDp4 = 9,
    kOpMin = 10,
    kOpMax = 11,
    kOpSlt = 12,
    kOpSge = 13,
    kOpExp = 14,
    kOpLog = 15,
    kOpLit = 16,
    kOpDst = 17,
    kOpLrp = 18,
    kOpFrc = 19,
    kOpM4x4 = 20,
    kOpM4x3 = 21,
    kOpM3x4 = 22,
    kOpM3x3 = 23,
    kOpM3x2 = 24,
    kOpCall = 25,
    kOpCallnz = 26,
    kOpLoop = 27,
    kOpRet = 28,
    kOpEndloop = 29,
    kOpLabel = 30,
    kOpDcl = 31,
    kOpPow = 32,
    kOpCrs = 33,
    kOpSgn = 34,
    kOpAbs = 35,
    kOpNrm = 36,
    kOpSincos = 37,
    kOpRep = 38,
    kOpEndrep = 39,
    kOpIf = 40,
    kOpIfc = 41,
    kOpElse = 42,
    kOpEndif = 43,
    kOpBreak = 44,
    kOpBreakc = 45,
    kOpMova = 46,
    kOpDefb = 47,
    kOpDefi = 48,
    kOpTexcoord = 64,
    kOpTexkill = 65,
    kOpTex = 66,
    kOpTexbem = 67,
    kOpTexbeml = 68,
    kOpTexreg2ar = 69,
    kOpTexreg2gb = 70,
    kOpTexm3x2pad = 71,
    kOpTexm3x2tex = 72,
    kOpTexm3x3pad = 73,
    kOpTexm3x3tex = 74,
    kOpTexm3x3spec = 76,
    kOpTexm3x3vspec = 77,
    kOpExpp = 78,
    kOpLogp = 79,
    kOpCnd = 80,
    kOpDef = 81,
    kOpTexreg2rgb = 82,
    kOpTexdp3tex = 83,
    kOpTexm3x2depth = 84,
    kOpTexdp3 = 85,
    kOpTexm3x3 = 86,
    kOpTexdepth = 87,
    kOpCmp = 88,
    kOpBem = 89,
    kOpDp2add = 90,
    kOpPhase = 0xFFFD,
    kOpComment = 0xFFFE,
    kOpEnd = 0xFFFF,
};

// Register types: five bits, bits 0..2 in token bits 28..30 and bits 3..4 in token bits 11..12.
enum RegisterType : uint8_t {
    kRegTemp = 0,
    kRegInput = 1,
    kRegConst = 2,
    kRegAddr = 3,    // vertex shaders: a0
    kRegTexture = 3, // pixel shaders: t#
    kRegRastOut = 4, // oPos, oFog, oPts
    kRegAttrOut = 5, // oD#
    kRegTexCrdOut = 6,
    kRegConstInt = 7,
    kRegColorOut = 8,
    kRegDepthOut = 9,
    kRegSampler = 10,
    kRegConstBool = 14,
    kRegLoop = 15,
    kRegLabel = 18,
    kRegPredicate = 19,
};
enum RastOut : uint8_t { kRastPosition = 0, kRastFog = 1, kRastPointSize = 2 };

constexpr uint32_t kParamBit = 0x80000000u;
constexpr uint32_t kRegNumMask = 0x000007FFu;
constexpr uint32_t kRelativeBit = 0x00002000u;
constexpr uint32_t kSwizzleShift = 16;
constexpr uint32_t kSwizzleIdentity = 0xE4; // .xyzw
constexpr uint32_t kSrcModShift = 24;
constexpr uint32_t kWriteMaskShift = 16;
constexpr uint32_t kResultModShift = 20;
constexpr uint32_t kShiftShift = 24; // ps 1.x result shift, signed 4 bits

constexpr uint32_t EncodeRegister(uint32_t uType, uint32_t uNumber) {
    return kParamBit | ((uType & 7u) << 28) | ((uType & 0x18u) << 8) | (uNumber & kRegNumMask);
}
constexpr uint32_t RegisterTypeOf(uint32_t dwToken) {
    return ((dwToken >> 28) & 7u) | ((dwToken >> 8) & 0x18u);
}

enum SourceModifier : uint8_t {
    kSrcNone = 0,
    kSrcNegate = 1,
    kSrcBias = 2,
    kSrcBiasNegate = 3,
    kSrcSign = 4, // _bx2
    kSrcSignNegate = 5,
    kSrcComplement = 6, // 1 - x
    kSrcX2 = 7,
    kSrcX2Negate = 8,
    kSrcDz = 9,
    kSrcDw = 10,
    kSrcAbs = 11,
    kSrcAbsNegate = 12,
    kSrcNot = 13,
};

enum ResultModifier : uint8_t { kResSaturate = 1, kResPartialPrecision = 2, kResCentroid = 4 };

// Declaration usages (D3DDECLUSAGE values) and the dcl token's fields.
enum Usage : uint8_t {
    kUsagePosition = 0,
    kUsageBlendWeight = 1,
    kUsageBlendIndices = 2,
    kUsageNormal = 3,
    kUsagePSize = 4,
    kUsageTexcoord = 5,
    kUsageTangent = 6,
    kUsageBinormal = 7,
    kUsageTessFactor = 8,
    kUsagePositionT = 9,
    kUsageColor = 10,
    kUsageFog = 11,
    kUsageDepth = 12,
    kUsageSample = 13,
};
constexpr uint32_t kUsageMask = 0x1Fu;
constexpr uint32_t kUsageIndexShift = 16;
constexpr uint32_t kUsageIndexMask = 0x000F0000u;
constexpr uint32_t kSamplerTypeShift = 27;
constexpr uint32_t kSamplerTypeMask = 0x78000000u;
enum SamplerTextureType : uint8_t { kSampler2D = 2, kSamplerCube = 3, kSamplerVolume = 4 };

} // namespace plat::shader
