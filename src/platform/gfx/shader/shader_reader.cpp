// Decodes a token stream into a Program, checking every token against the input's end, the opcode table
// and the rules of the stream's version.
#include <cstdarg>
#include <cstdio>

#include "platform/base/bytes.h"
#include "platform/gfx/shader/shader_program.h"

namespace plat::shader {

namespace {

// What an operand slot accepts.
enum class Slot : uint8_t {
    // The register types this admits depend on stage and version, and for a0 also on the opcode;
    // DstTypeAllowed decides.
    ArithDst,
    ArithSrc,
    AddrDst,    // mova
    TexReg,     // ps 1.1-1.3 t#
    TempDst,    // ps 1.4 and 2.0 texture results
    TexCoord14, // ps 1.4 texld/texcrd source: t# or r#
    Sampler,
    Kill,
    ConstSrc,
    LoopReg,
    IntConst,
    BoolConst,
    Label,
    DclDst,
    DefDst,
    DefiDst,
    DefbDst,
};

// Operand counts and the slot of each operand for one opcode. The defaults describe plain
// arithmetic, so LayoutOf has to name only the exceptions. nSrc must not exceed the four entries
// of aSrc.
struct Layout {
    int nDst = 0;
    int nSrc = 0;
    Slot dst = Slot::ArithDst;
    Slot aSrc[4] = {Slot::ArithSrc, Slot::ArithSrc, Slot::ArithSrc, Slot::ArithSrc};
};

// Takes the counts from OperandCounts and then adjusts the slots by opcode. A slot set here beyond
// nSrc has no effect, because ReadInstruction walks only the first nSrc entries.
Layout LayoutOf(const OpcodeInfo& info, const ShaderVersion& v) {
    Layout l;
    OperandCounts(info, v, l.nDst, l.nSrc);
    switch (info.wOpcode) {
    case kOpMova:
        l.dst = Slot::AddrDst;
        break;
    case kOpTex:
    case kOpTexcoord:
        // One opcode number has three shapes: it writes t# up to ps 1.3, writes r# from a t# or r#
        // coordinate in ps 1.4, and takes a sampler as its second source after that.
        if (v.IsPs13Down()) {
            l.dst = Slot::TexReg;
        } else if (v.IsPs14()) {
            l.dst = Slot::TempDst;
            l.aSrc[0] = Slot::TexCoord14;
        } else {
            l.dst = Slot::TempDst;
            l.aSrc[1] = Slot::Sampler;
        }
        break;
    case kOpTexkill:
        l.dst = Slot::Kill;
        break;
    case kOpTexbem:
    case kOpTexbeml:
    case kOpTexreg2ar:
    case kOpTexreg2gb:
    case kOpTexreg2rgb:
    case kOpTexm3x2pad:
    case kOpTexm3x2tex:
    case kOpTexm3x3pad:
    case kOpTexm3x3tex:
    case kOpTexm3x3vspec:
    case kOpTexdp3tex:
    case kOpTexm3x2depth:
    case kOpTexdp3:
    case kOpTexm3x3:
        l.dst = Slot::TexReg;
        l.aSrc[0] = Slot::TexReg;
        break;
    case kOpTexm3x3spec:
        l.dst = Slot::TexReg;
        l.aSrc[0] = Slot::TexReg;
        l.aSrc[1] = Slot::ConstSrc;
        break;
    case kOpTexdepth:
        l.dst = Slot::TempDst;
        break;
    case kOpLoop:
        l.aSrc[0] = Slot::LoopReg;
        l.aSrc[1] = Slot::IntConst;
        break;
    case kOpRep:
        l.aSrc[0] = Slot::IntConst;
        break;
    case kOpIf:
        l.aSrc[0] = Slot::BoolConst;
        break;
    case kOpCall:
    case kOpLabel:
        l.aSrc[0] = Slot::Label;
        break;
    case kOpCallnz:
        l.aSrc[0] = Slot::Label;
        l.aSrc[1] = Slot::BoolConst;
        break;
    case kOpDcl:
        l.dst = Slot::DclDst;
        break;
    case kOpDef:
        l.dst = Slot::DefDst;
        break;
    case kOpDefi:
        l.dst = Slot::DefiDst;
        break;
    case kOpDefb:
        l.dst = Slot::DefbDst;
        break;
    // Everything else keeps the arithmetic slots, including opcodes with no operands, for which
    // the slots are not consulted.
    default:
        break;
    }
    return l;
}

// Decodes one stream. It keeps references to the program and the diagnostics, so both must outlive
// it. Run sets m_v before the first instruction, since the opcode, register and modifier checks
// all depend on it.
class Reader {
public:
    Reader(const uint8_t* p, size_t n, Program& program, std::vector<std::string>& vDiag)
        : m_reader(p, n), m_program(program), m_vDiag(vDiag) {}

    bool Run();

private:
    // The attribute counts the implicit this as argument 1, so the format string is 3 and its
    // values start at 4.
    bool Fail(uint32_t uToken, const char* szFormat, ...) __attribute__((format(printf, 3, 4)));
    bool Next(uint32_t& dw, const char* szWhat);
    // Index of the next unread token. Reads and skips go in steps of four bytes, so the division
    // is exact.
    uint32_t TokenIndex() const { return static_cast<uint32_t>(m_reader.Position() / 4); }
    bool ReadInstruction(uint32_t dwToken, uint32_t uOffset);
    bool ReadDst(Instruction& ins, Slot slot);
    bool ReadSrc(Instruction& ins, int nIndex, Slot slot);
    bool CheckRegister(uint8_t byType, uint32_t uNumber, uint32_t uRows, uint32_t uOffset);
    bool DstTypeAllowed(const Instruction& ins, Slot slot, uint8_t byType) const;
    bool SrcTypeAllowed(Slot slot, uint8_t byType) const;

    ByteReader m_reader;
    Program& m_program;
    std::vector<std::string>& m_vDiag;
    ShaderVersion m_v;
    // Tokens read since the current instruction token; ReadInstruction compares it with the length
    // field.
    uint32_t m_uOperandTokens = 0;
};

// Returns false in every case, so a caller can report and leave with one return statement. Text
// over 255 characters is cut; the longest prefix, "token 4294967295: ", adds 18, which still fits
// szLine.
bool Reader::Fail(uint32_t uToken, const char* szFormat, ...) {
    char szMessage[256];
    va_list args;
    va_start(args, szFormat);
    std::vsnprintf(szMessage, sizeof(szMessage), szFormat, args);
    va_end(args);
    char szLine[300];
    std::snprintf(szLine, sizeof(szLine), "token %u: %s", uToken, szMessage);
    m_vDiag.emplace_back(szLine);
    return false;
}

// Takes the index before reading, so the diagnostic names the token that was missing.
bool Reader::Next(uint32_t& dw, const char* szWhat) {
    uint32_t uIndex = TokenIndex();
    if (!m_reader.ReadU32(dw)) {
        return Fail(uIndex, "stream ends inside %s", szWhat);
    }
    return true;
}

// Reads the version, then alternates between skipping comments and decoding instructions until the
// end token. Whatever follows the end token is left unread. After a failure the program still
// holds the instructions decoded so far.
bool Reader::Run() {
    uint32_t dwVersion = 0;
    if (!Next(dwVersion, "the version token")) {
        return false;
    }
    // The high word selects the stage and the low word the version: 0xFFFF0104 is a pixel shader
    // with major 1 and minor 4.
    const uint32_t dwKind = dwVersion & 0xFFFF0000u;
    if (dwKind != kVersionVertex && dwKind != kVersionPixel) {
        return Fail(0, "0x%08X is not a shader version token", dwVersion);
    }
    m_v.bPixel = dwKind == kVersionPixel;
    m_v.byMajor = static_cast<uint8_t>((dwVersion >> 8) & 0xFF);
    m_v.byMinor = static_cast<uint8_t>(dwVersion & 0xFF);
    // Bit() is the mask tested against each opcode's byVersions, so a version without a bit could
    // not match an opcode.
    if (m_v.Bit() == 0) {
        return Fail(0, "unsupported version %s", m_v.Name().c_str());
    }
    m_program.version = m_v;
    for (;;) {
        const uint32_t uOffset = TokenIndex();
        uint32_t dw = 0;
        if (!m_reader.ReadU32(dw)) {
            return Fail(uOffset, "stream ends without the end token");
        }
        if (dw == kEndToken) {
            // Counts the version and end tokens too: a stream of just those two ends at offset 1
            // and gives 2.
            m_program.uTokens = uOffset + 1;
            return true;
        }
        // Comments must be handled before ReadInstruction, because their length is a 15-bit field
        // at bit 16 that overlaps the control and length fields of an instruction.
        if ((dw & kOpcodeMask) == kOpComment && (dw & kParamBit) == 0) {
            const uint32_t uLength = (dw & kCommentLengthMask) >> kCommentLengthShift;
            // Compares whole tokens, so 7 remaining bytes count as 1. A token 0x0003FFFE has
            // length 3 and needs 12 more bytes.
            if (uLength > m_reader.Remaining() / 4) {
                return Fail(uOffset, "comment of %u tokens runs past the end of the stream", uLength);
            }
            m_reader.Skip(size_t(uLength) * 4);
            continue;
        }
        if (!ReadInstruction(dw, uOffset)) {
            return false;
        }
    }
}

// Reads operands in stream order: declaration token, destination, literals, sources. The
// instruction joins the program only after every check has passed, so a partly decoded one is
// never stored.
bool Reader::ReadInstruction(uint32_t dwToken, uint32_t uOffset) {
    if (dwToken & kParamBit) {
        return Fail(uOffset, "parameter token 0x%08X where an instruction was expected", dwToken);
    }
    const uint16_t wOpcode = static_cast<uint16_t>(dwToken & kOpcodeMask);
    const OpcodeInfo* pInfo = FindOpcode(wOpcode);
    if (pInfo == nullptr) {
        return Fail(uOffset, "unknown opcode 0x%04X", unsigned(wOpcode));
    }
    if ((pInfo->byVersions & m_v.Bit()) == 0) {
        return Fail(uOffset, "%s is not an instruction of %s", OpcodeName(wOpcode, m_v), m_v.Name().c_str());
    }
    // Bits 28 and 29 are refused here. Bit 30 is the co-issue flag, judged below, and bit 31 was
    // ruled out above.
    if (dwToken & (kPredicatedBit | 0x20000000u)) {
        return Fail(uOffset, "predicated or reserved bits set in 0x%08X", dwToken);
    }
    Instruction ins;
    ins.wOpcode = wOpcode;
    ins.uOffset = uOffset;
    ins.byControls = static_cast<uint8_t>((dwToken & kControlMask) >> kControlShift);
    ins.bCoissue = (dwToken & kCoissueBit) != 0;
    if (ins.bCoissue) {
        // The range test relies on the opcode values from mov (1) to lrp (18) being contiguous
        // arithmetic; nop (0) falls outside it.
        const bool bArithmetic = (wOpcode >= kOpMov && wOpcode <= kOpLrp) || wOpcode == kOpCnd || wOpcode == kOpCmp;
        if (!m_v.IsPs1x() || !bArithmetic) {
            return Fail(uOffset, "co-issue is only for ps 1.x arithmetic");
        }
    }
    const uint8_t byAllowedControls =
        (wOpcode == kOpTex && m_v.bPixel && m_v.byMajor >= 2) ? static_cast<uint8_t>(kTexldProject | kTexldBias) : 0;
    // With no allowed controls, every nonzero value fails. For ps 2.0 texld, 0x01 and 0x02 pass
    // singly, but 0x03 is refused because projection and bias exclude each other.
    if ((ins.byControls & ~byAllowedControls) != 0 || ins.byControls == (kTexldProject | kTexldBias)) {
        return Fail(uOffset, "controls 0x%02X not valid for %s", unsigned(ins.byControls), OpcodeName(wOpcode, m_v));
    }
    const Layout layout = LayoutOf(*pInfo, m_v);
    // Must be cleared before the first operand is read, or the previous instruction's tokens would
    // enter the length check.
    m_uOperandTokens = 0;
    uint32_t dw = 0;
    // A declaration has an extra token ahead of its destination, holding usage, usage index and
    // sampler type. In 0x90000000 the sampler field is 2, a 2D texture.
    if (wOpcode == kOpDcl) {
        if (!Next(dw, "a declaration")) {
            return false;
        }
        ++m_uOperandTokens;
        if ((dw & kParamBit) == 0) {
            return Fail(uOffset + 1, "declaration token 0x%08X lacks bit 31", dw);
        }
        ins.byUsage = static_cast<uint8_t>(dw & kUsageMask);
        ins.byUsageIndex = static_cast<uint8_t>((dw & kUsageIndexMask) >> kUsageIndexShift);
        ins.bySamplerType = static_cast<uint8_t>((dw & kSamplerTypeMask) >> kSamplerTypeShift);
        // The usage field has five bits and can hold up to 31, while the last named usage is 13.
        if (ins.byUsage > kUsageSample) {
            return Fail(uOffset + 1, "declaration usage %u is unknown", unsigned(ins.byUsage));
        }
    }
    if (layout.nDst == 1) {
        ins.bHasDst = true;
        if (!ReadDst(ins, layout.dst)) {
            return false;
        }
    }
    // Literals are raw 32-bit values in which any bit pattern is possible, so bit 31 is not tested
    // as it is for parameters.
    if (wOpcode == kOpDef || wOpcode == kOpDefi || wOpcode == kOpDefb) {
        const int nLiterals = wOpcode == kOpDefb ? 1 : 4;
        for (int i = 0; i < nLiterals; ++i) {
            if (!Next(ins.adwLiteral[i], "a constant definition")) {
                return false;
            }
            ++m_uOperandTokens;
        }
    }
    ins.bySrcCount = static_cast<uint8_t>(layout.nSrc);
    for (int i = 0; i < layout.nSrc; ++i) {
        if (!ReadSrc(ins, i, layout.aSrc[i])) {
            return false;
        }
    }
    const uint32_t uLength = (dwToken & kLengthMask) >> kLengthShift;
    // Can only be checked once all operands are read, since a relative address adds a token. In vs
    // 2.0, mad with one relative source has 1 + 3 + 1 = 5 operand tokens and must say 5. Version
    // 1.x streams may leave the field zero.
    if (m_v.byMajor >= 2 ? uLength != m_uOperandTokens : (uLength != 0 && uLength != m_uOperandTokens)) {
        return Fail(uOffset, "%s has %u operand tokens but its length says %u", OpcodeName(wOpcode, m_v),
                    m_uOperandTokens, uLength);
    }
    if (m_program.vInstructions.size() >= 65536) {
        return Fail(uOffset, "too many instructions");
    }
    m_program.vInstructions.push_back(ins);
    return true;
}

// Checks that uRows registers starting at uNumber exist; a limit of 0 means the version lacks the
// type. With a limit of 96, a four-row operand may start at 92 (92 + 4 = 96) but not at 93.
bool Reader::CheckRegister(uint8_t byType, uint32_t uNumber, uint32_t uRows, uint32_t uOffset) {
    const uint32_t uLimit = RegisterLimit(m_v, byType);
    if (uLimit == 0) {
        return Fail(uOffset, "register type %u does not exist in %s", unsigned(byType), m_v.Name().c_str());
    }
    if (uNumber + uRows > uLimit) {
        return Fail(uOffset, "%s%u is beyond the %u registers of %s", RegisterTypeName(m_v, byType), uNumber, uLimit,
                    m_v.Name().c_str());
    }
    return true;
}

// Register type 3 is a0 in vertex shaders and t# in pixel shaders, so the stage has to be
// considered wherever both could appear.
bool Reader::DstTypeAllowed(const Instruction& ins, Slot slot, uint8_t t) const {
    switch (slot) {
    case Slot::ArithDst:
        if (!m_v.bPixel) {
            // Only vs 1.1 loads a0 with mov; mova has its own slot, AddrDst.
            return t == kRegTemp || t == kRegRastOut || t == kRegAttrOut || t == kRegTexCrdOut ||
                   (t == kRegAddr && m_v.IsVs11() && ins.wOpcode == kOpMov);
        }
        if (m_v.IsPs13Down()) {
            return t == kRegTemp || t == kRegTexture;
        }
        if (m_v.IsPs14()) {
            return t == kRegTemp;
        }
        return t == kRegTemp || t == kRegColorOut || t == kRegDepthOut;
    case Slot::AddrDst:
        return t == kRegAddr;
    case Slot::TexReg:
        return t == kRegTexture;
    case Slot::TempDst:
        return t == kRegTemp;
    case Slot::Kill:
        // texkill tests a t# register in every version, and an r# register from ps 1.4 on.
        return t == kRegTexture || (t == kRegTemp && !m_v.IsPs13Down());
    case Slot::DclDst:
        return m_v.bPixel ? (t == kRegInput || t == kRegTexture || t == kRegSampler) : t == kRegInput;
    case Slot::DefDst:
        return t == kRegConst;
    case Slot::DefiDst:
        return t == kRegConstInt;
    case Slot::DefbDst:
        return t == kRegConstBool;
    // Slots that describe sources never accept a destination.
    default:
        return false;
    }
}

bool Reader::SrcTypeAllowed(Slot slot, uint8_t t) const {
    switch (slot) {
    case Slot::ArithSrc:
        // The stage test matters: in a vertex shader type 3 would be a0, which is not an ordinary
        // source.
        return t == kRegTemp || t == kRegInput || t == kRegConst || (m_v.bPixel && t == kRegTexture);
    case Slot::TexReg:
        return t == kRegTexture;
    case Slot::TexCoord14:
        return t == kRegTexture || t == kRegTemp;
    case Slot::Sampler:
        return t == kRegSampler;
    case Slot::ConstSrc:
        return t == kRegConst;
    case Slot::LoopReg:
        return t == kRegLoop;
    case Slot::IntConst:
        return t == kRegConstInt;
    case Slot::BoolConst:
        return t == kRegConstBool;
    case Slot::Label:
        return t == kRegLabel;
    default:
        return false;
    }
}

// Reads one destination token into ins.dst. The register type is checked against the slot first,
// then the number against the version's limit, then mask, modifier and shift.
bool Reader::ReadDst(Instruction& ins, Slot slot) {
    const uint32_t uOffset = TokenIndex();
    uint32_t dw = 0;
    if (!Next(dw, "a destination parameter")) {
        return false;
    }
    ++m_uOperandTokens;
    if ((dw & kParamBit) == 0) {
        return Fail(uOffset, "destination token 0x%08X lacks bit 31", dw);
    }
    if (dw & (kRelativeBit | 0x0000C000u)) {
        return Fail(uOffset, "relative addressing or reserved bits in destination 0x%08X", dw);
    }
    DstParam& d = ins.dst;
    // The type is split over two bit fields. 0x800F0800 has 0 in bits 28 to 30 and 1 in bits 11
    // and 12, giving type 8, a colour output, with number 0 and the full mask.
    d.byType = static_cast<uint8_t>(RegisterTypeOf(dw));
    d.wNumber = static_cast<uint16_t>(dw & kRegNumMask);
    d.byMask = static_cast<uint8_t>((dw >> kWriteMaskShift) & 0xF);
    d.byResult = static_cast<uint8_t>((dw >> kResultModShift) & 0xF);
    const uint32_t uShift = (dw >> kShiftShift) & 0xF;
    if (!DstTypeAllowed(ins, slot, d.byType)) {
        return Fail(uOffset, "%s register not allowed as the destination of %s", RegisterTypeName(m_v, d.byType),
                    OpcodeName(ins.wOpcode, m_v));
    }
    if (!CheckRegister(d.byType, d.wNumber, 1, uOffset)) {
        return false;
    }
    if (d.byMask == 0 && ins.wOpcode != kOpDcl) {
        return Fail(uOffset, "empty write mask");
    }
    // Vertex shaders get no result modifier, ps 1.x only saturate, and ps 2.0 also partial
    // precision and centroid. Bit 3 of the field is refused everywhere.
    uint8_t byAllowedResult = 0;
    if (m_v.bPixel) {
        byAllowedResult = kResSaturate;
        if (m_v.byMajor >= 2) {
            byAllowedResult |= kResPartialPrecision | kResCentroid;
        }
    }
    if ((d.byResult & ~byAllowedResult) != 0) {
        return Fail(uOffset, "result modifier 0x%X not allowed in %s", unsigned(d.byResult), m_v.Name().c_str());
    }
    if (uShift != 0) {
        if (!m_v.IsPs1x() || (uShift > 3 && uShift < 13)) {
            return Fail(uOffset, "result shift %u not allowed in %s", uShift, m_v.Name().c_str());
        }
        // The field is a signed 4-bit number: 1 to 3 stay as they are, and 13 to 15 become -3 to
        // -1. For example 15 - 16 = -1, a halving.
        d.nShift = static_cast<int8_t>(uShift <= 3 ? int(uShift) : int(uShift) - 16);
    }
    return true;
}

// Reads one source token, plus a second one for relative addressing from version 2.0 on, into
// ins.aSrc[nIndex].
bool Reader::ReadSrc(Instruction& ins, int nIndex, Slot slot) {
    const uint32_t uOffset = TokenIndex();
    uint32_t dw = 0;
    if (!Next(dw, "a source parameter")) {
        return false;
    }
    ++m_uOperandTokens;
    if ((dw & kParamBit) == 0) {
        return Fail(uOffset, "source token 0x%08X lacks bit 31", dw);
    }
    if (dw & 0x0000C000u) {
        return Fail(uOffset, "reserved bits set in source 0x%08X", dw);
    }
    SrcParam& s = ins.aSrc[nIndex];
    s.byType = static_cast<uint8_t>(RegisterTypeOf(dw));
    s.wNumber = static_cast<uint16_t>(dw & kRegNumMask);
    s.bySwizzle = static_cast<uint8_t>((dw >> kSwizzleShift) & 0xFF);
    s.byModifier = static_cast<uint8_t>((dw >> kSrcModShift) & 0xF);
    s.bRelative = (dw & kRelativeBit) != 0;
    if (!SrcTypeAllowed(slot, s.byType)) {
        return Fail(uOffset, "%s register not allowed as source %d of %s", RegisterTypeName(m_v, s.byType), nIndex,
                    OpcodeName(ins.wOpcode, m_v));
    }
    // A matrix operand spans consecutive registers.
    uint32_t uRows = 1;
    // The second source of a matrix opcode names only the first row. The row count is the digit
    // after the x, so m3x4 uses four registers and m4x3 three.
    if (nIndex == 1) {
        switch (ins.wOpcode) {
        case kOpM4x4:
        case kOpM3x4:
            uRows = 4;
            break;
        case kOpM4x3:
        case kOpM3x3:
            uRows = 3;
            break;
        case kOpM3x2:
            uRows = 2;
            break;
        default:
            break;
        }
    }
    if (!CheckRegister(s.byType, s.wNumber, uRows, uOffset)) {
        return false;
    }
    if (s.bRelative) {
        if (m_v.bPixel || s.byType != kRegConst) {
            return Fail(uOffset, "relative addressing is only for vertex shader constants");
        }
        // Version 1.x has no token for the address register, so byRelType and byRelComponent keep
        // their initial values there.
        if (m_v.byMajor >= 2) {
            uint32_t dwRel = 0;
            if (!Next(dwRel, "a relative address")) {
                return false;
            }
            ++m_uOperandTokens;
            const uint8_t byRelType = static_cast<uint8_t>(RegisterTypeOf(dwRel));
            // There is one a0 and one aL, so a register number other than 0 is refused.
            if ((dwRel & kParamBit) == 0 || (byRelType != kRegAddr && byRelType != kRegLoop) ||
                (dwRel & kRegNumMask) != 0) {
                return Fail(uOffset + 1, "relative address token 0x%08X is not a0 or aL", dwRel);
            }
            s.byRelType = byRelType;
            // The lowest two swizzle bits pick the component: a replicated .y is 0x55, and 0x55 &
            // 3 = 1.
            s.byRelComponent = static_cast<uint8_t>((dwRel >> kSwizzleShift) & 3);
        }
    }
    // Source modifiers each version has.
    const uint8_t m = s.byModifier;
    bool bModOk = m == kSrcNone || m == kSrcNegate;
    // Relies on the modifier values 0 to 6, from none to complement, being exactly those ps 1.x
    // shares.
    if (m_v.IsPs1x() && m <= kSrcComplement) {
        bModOk = true;
    }
    if (m_v.IsPs14() && (m == kSrcX2 || m == kSrcX2Negate)) {
        bModOk = true;
    }
    const bool bTexCoord14 = slot == Slot::TexCoord14;
    // Must follow the general rules because it overrides them. A ps 1.4 texture coordinate takes
    // only no modifier, dz or dw, so even negate is withdrawn there, and dz and dw are refused
    // elsewhere.
    if (m == kSrcDz || m == kSrcDw) {
        bModOk = bTexCoord14;
    } else if (bTexCoord14 && m != kSrcNone) {
        bModOk = false;
    }
    if (!bModOk) {
        return Fail(uOffset, "source modifier %u not allowed here in %s", unsigned(m), m_v.Name().c_str());
    }
    return true;
}

} // namespace

// Clears the program first, so nothing from an earlier call remains, but appends to vDiagnostics
// without clearing it. On false the program may be partly filled and should not be used.
bool ReadProgram(const uint8_t* pBytes, size_t uSize, Program& program, std::vector<std::string>& vDiagnostics) {
    program = Program();
    if (pBytes == nullptr && uSize != 0) {
        vDiagnostics.emplace_back("token 0: no input");
        return false;
    }
    Reader reader(pBytes, uSize, program, vDiagnostics);
    return reader.Run();
}

} // namespace plat::shader
