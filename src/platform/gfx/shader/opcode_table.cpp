// The instruction set of each supported version, the operand counts and the register limits.
#include <cstdio>

#include "platform/gfx/shader/shader_program.h"

namespace plat::shader {

namespace {

// Answers what each shader version allows: which instructions exist, how many operands they take
// and how many registers of a type there are. ShaderVersion::Bit gives a version as one bit, which
// can be tested against the byVersions mask of the row that FindOpcode returns. OperandCounts
// starts from the counts in that row and replaces them for the two opcodes whose form depends on
// the version. The table is constant and the functions keep no state, so they can be called in any
// order.
constexpr uint8_t kAll = kVsAll | kPsAll;
constexpr uint8_t kVsPs20 = kVsAll | kPs20;

// The columns are opcode, name, destinations, sources and versions. Rows such as dcl and def count
// no sources because their usage and literals have fields of their own in Instruction. The labels
// of call and label count as sources, and the register that texkill tests counts as a destination.
const OpcodeInfo s_aOpcodes[] = {
    {kOpNop, "nop", 0, 0, kAll},
    {kOpMov, "mov", 1, 1, kAll},
    {kOpAdd, "add", 1, 2, kAll},
    {kOpSub, "sub", 1, 2, kAll},
    {kOpMad, "mad", 1, 3, kAll},
    {kOpMul, "mul", 1, 2, kAll},
    {kOpRcp, "rcp", 1, 1, kVsPs20},
    {kOpRsq, "rsq", 1, 1, kVsPs20},
    {kOpDp3, "dp3", 1, 2, kAll},
    {kOpDp4, "dp4", 1, 2, kVsAll | kPs12 | kPs13 | kPs14 | kPs20},
    {kOpMin, "min", 1, 2, kVsPs20},
    {kOpMax, "max", 1, 2, kVsPs20},
    {kOpSlt, "slt", 1, 2, kVsAll},
    {kOpSge, "sge", 1, 2, kVsAll},
    {kOpExp, "exp", 1, 1, kVsPs20},
    {kOpLog, "log", 1, 1, kVsPs20},
    {kOpLit, "lit", 1, 1, kVsAll},
    {kOpDst, "dst", 1, 2, kVsAll},
    {kOpLrp, "lrp", 1, 3, kVs20 | kPsAll},
    {kOpFrc, "frc", 1, 1, kVsPs20},
    {kOpM4x4, "m4x4", 1, 2, kVsPs20},
    {kOpM4x3, "m4x3", 1, 2, kVsPs20},
    {kOpM3x4, "m3x4", 1, 2, kVsPs20},
    {kOpM3x3, "m3x3", 1, 2, kVsPs20},
    {kOpM3x2, "m3x2", 1, 2, kVsPs20},
    {kOpCall, "call", 0, 1, kVs20},
    {kOpCallnz, "callnz", 0, 2, kVs20},
    {kOpLoop, "loop", 0, 2, kVs20},
    {kOpRet, "ret", 0, 0, kVs20},
    {kOpEndloop, "endloop", 0, 0, kVs20},
    {kOpLabel, "label", 0, 1, kVs20},
    {kOpDcl, "dcl", 1, 0, kVsAll | kPs20},
    {kOpPow, "pow", 1, 2, kVs20 | kPs20},
    {kOpCrs, "crs", 1, 2, kVs20 | kPs20},
    {kOpSgn, "sgn", 1, 3, kVs20},
    {kOpAbs, "abs", 1, 1, kVs20 | kPs20},
    {kOpNrm, "nrm", 1, 1, kVs20 | kPs20},
    {kOpSincos, "sincos", 1, 3, kVs20 | kPs20},
    {kOpRep, "rep", 0, 1, kVs20},
    {kOpEndrep, "endrep", 0, 0, kVs20},
    {kOpIf, "if", 0, 1, kVs20},
    {kOpElse, "else", 0, 0, kVs20},
    {kOpEndif, "endif", 0, 0, kVs20},
    {kOpMova, "mova", 1, 1, kVs20},
    {kOpDefb, "defb", 1, 0, kVs20},
    {kOpDefi, "defi", 1, 0, kVs20},
    {kOpTexcoord, "texcoord", 1, 0, kPs1x},
    {kOpTexkill, "texkill", 1, 0, kPsAll},
    {kOpTex, "tex", 1, 0, kPsAll},
    {kOpTexbem, "texbem", 1, 1, kPs13Down},
    {kOpTexbeml, "texbeml", 1, 1, kPs13Down},
    {kOpTexreg2ar, "texreg2ar", 1, 1, kPs13Down},
    {kOpTexreg2gb, "texreg2gb", 1, 1, kPs13Down},
    {kOpTexm3x2pad, "texm3x2pad", 1, 1, kPs13Down},
    {kOpTexm3x2tex, "texm3x2tex", 1, 1, kPs13Down},
    {kOpTexm3x3pad, "texm3x3pad", 1, 1, kPs13Down},
    {kOpTexm3x3tex, "texm3x3tex", 1, 1, kPs13Down},
    {kOpTexm3x3spec, "texm3x3spec", 1, 2, kPs13Down},
    {kOpTexm3x3vspec, "texm3x3vspec", 1, 1, kPs13Down},
    {kOpExpp, "expp", 1, 1, kVsAll},
    {kOpLogp, "logp", 1, 1, kVsAll},
    {kOpCnd, "cnd", 1, 3, kPs1x},
    {kOpDef, "def", 1, 0, kAll},
    {kOpTexreg2rgb, "texreg2rgb", 1, 1, kPs12 | kPs13},
    {kOpTexdp3tex, "texdp3tex", 1, 1, kPs12 | kPs13},
    {kOpTexm3x2depth, "texm3x2depth", 1, 1, kPs13},
    {kOpTexdp3, "texdp3", 1, 1, kPs12 | kPs13},
    {kOpTexm3x3, "texm3x3", 1, 1, kPs12 | kPs13},
    {kOpTexdepth, "texdepth", 1, 0, kPs14},
    {kOpCmp, "cmp", 1, 3, kPs12 | kPs13 | kPs14 | kPs20},
    {kOpBem, "bem", 1, 2, kPs14},
    {kOpDp2add, "dp2add", 1, 3, kPs20},
    {kOpPhase, "phase", 0, 0, kPs14},
};

} // namespace

// Zero shares no bit with any mask, so an unsupported version such as vs_3_0 or ps_2_1 matches no
// row of the table.
uint8_t ShaderVersion::Bit() const {
    if (!bPixel) {
        if (byMajor == 1 && byMinor == 1) {
            return kVs11;
        }
        return byMajor == 2 && byMinor == 0 ? kVs20 : 0;
    }
    if (byMajor == 1 && byMinor >= 1 && byMinor <= 4) {
        // Relies on kPs11 to kPs14 being consecutive bits: for ps_1_3 the value 4 is shifted by 2
        // and gives 16, which is kPs13. A new bit placed between them would break this.
        return static_cast<uint8_t>(kPs11 << (byMinor - 1));
    }
    return byMajor == 2 && byMinor == 0 ? kPs20 : 0;
}

std::string ShaderVersion::Name() const {
    char sz[32];
    std::snprintf(sz, sizeof(sz), "%s_%u_%u", bPixel ? "ps" : "vs", unsigned(byMajor), unsigned(byMinor));
    return sz;
}

// Scans the table from the start and returns null for an unknown opcode. A row that is found says
// nothing yet about the version, whose bit still has to be tested against byVersions. The pointer
// refers to static data and stays valid.
const OpcodeInfo* FindOpcode(uint16_t wOpcode) {
    for (const OpcodeInfo& info : s_aOpcodes) {
        if (info.wOpcode == wOpcode) {
            return &info;
        }
    }
    return nullptr;
}

const char* OpcodeName(uint16_t wOpcode, const ShaderVersion& version) {
    // From ps_1_4 on, two opcodes keep their number but are spelled differently in assembly, so
    // they are settled before the table's names are used.
    if (version.IsPs14() || (version.bPixel && version.byMajor >= 2)) {
        if (wOpcode == kOpTex) {
            return "texld";
        }
        if (wOpcode == kOpTexcoord) {
            return "texcrd";
        }
    }
    const OpcodeInfo* pInfo = FindOpcode(wOpcode);
    return pInfo != nullptr ? pInfo->szName : "?";
}

// The sources of tex grow with the version: none in ps_1_1 to ps_1_3, where the destination number
// implies the stage, one in ps_1_4 and two in ps_2_0, where the second is the sampler that
// GlslEmitter::Analyse reads from aSrc[1].
void OperandCounts(const OpcodeInfo& info, const ShaderVersion& version, int& nDst, int& nSrc) {
    nDst = info.byDst;
    nSrc = info.bySrc;
    if (info.wOpcode == kOpTex) {
        nSrc = version.IsPs13Down() ? 0 : (version.IsPs14() ? 1 : 2);
    } else if (info.wOpcode == kOpTexcoord) {
        nSrc = version.IsPs14() ? 1 : 0;
    }
}

// The limit is one past the highest register number, so 12 temporaries means r0 to r11. The
// version itself is not checked: any pixel version whose major number is not 1 gets the ps_2_0
// limits. Types tracked in GlslEmitter's 32-bit masks all stay below 32 registers, while float
// constants, up to 256, are tracked by an end index instead.
uint32_t RegisterLimit(const ShaderVersion& v, uint8_t byType) {
    if (!v.bPixel) {
        const bool b20 = v.byMajor >= 2;
        switch (byType) {
        case kRegTemp:
            return 12;
        case kRegInput:
            return 16;
        case kRegConst:
            return 256;
        case kRegAddr:
            return 1;
        case kRegRastOut:
            return 3;
        case kRegAttrOut:
            return 2;
        case kRegTexCrdOut:
            return 8;
        case kRegConstInt:
        case kRegConstBool:
        case kRegLabel:
            // Integer and boolean constants and labels come with vs_2_0, as does the loop counter
            // below; for vs_1_1 the zero marks the type as absent.
            return b20 ? 16 : 0;
        case kRegLoop:
            return b20 ? 1 : 0;
        default:
            return 0;
        }
    }
    if (v.byMajor == 1) {
        switch (byType) {
        case kRegTemp:
            return v.byMinor == 4 ? 6 : 2;
        case kRegInput:
            return 2;
        case kRegConst:
            return 8;
        case kRegTexture:
            return v.byMinor == 4 ? 6 : 4;
        // Colour and depth outputs fall through to zero here, because a 1.x pixel shader leaves
        // its colour in r0.
        default:
            return 0;
        }
    }
    switch (byType) {
    case kRegTemp:
        return 12;
    case kRegInput:
        return 2;
    case kRegConst:
        return 32;
    case kRegTexture:
        // Eight registers fit bits 16 to 23 of the emitter's declaration mask, above the bits for
        // vN.
        return 8;
    case kRegSampler:
        return 16;
    case kRegColorOut:
        return 4;
    case kRegDepthOut:
        return 1;
    default:
        return 0;
    }
}

const char* RegisterTypeName(const ShaderVersion& v, uint8_t byType) {
    switch (byType) {
    case kRegTemp:
        return "r";
    case kRegInput:
        return "v";
    case kRegConst:
        return "c";
    // The literal is used because the address and texture types have the same value, and two
    // labels with one value would not compile.
    case 3:
        return v.bPixel ? "t" : "a";
    case kRegRastOut:
        return "oRast";
    case kRegAttrOut:
        return "oD";
    case kRegTexCrdOut:
        return "oT";
    case kRegConstInt:
        return "i";
    case kRegColorOut:
        return "oC";
    case kRegDepthOut:
        return "oDepth";
    case kRegSampler:
        return "s";
    case kRegConstBool:
        return "b";
    case kRegLoop:
        return "aL";
    case kRegLabel:
        return "l";
    default:
        // An unknown type still gets a printable string, so the result is never null.
        return "register type";
    }
}

} // namespace plat::shader
