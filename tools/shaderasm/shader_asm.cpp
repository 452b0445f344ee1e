// Parsing of assembler lines into version, instruction, declaration and parameter tokens.
#include "shaderasm/shader_asm.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/gfx/shader/shader_tokens.h"

namespace shaderasm {

using namespace plat::shader;

namespace {

// Turns assembler text into a stream of 32-bit shader tokens in a single pass, line by line. The
// first line with content has to be the version, and its major number decides how later
// instructions are encoded. Each further line is cut into a mnemonic with underscore modifiers and
// comma-separated operands, whose tokens gather in a buffer shared by the operand parsers until
// the instruction token in front of them can be completed. The first error ends the run with a
// message that carries the line number.
struct Mnemonic {
    const char* szName;
    uint16_t wOpcode;
    // Control bits that the mnemonic itself implies: texld, texldp and texldb share one opcode and
    // differ only here.
    uint8_t byControls;
    // True when the first operand is a destination with a write mask and result modifiers;
    // otherwise it is read as a source, like the label of a call.
    bool bDst;
};

// Names are lower case and hold no underscore, because Statement lowers the text and looks up only
// the part before the first underscore. Two names may share an opcode, as texcoord and texcrd do.
const Mnemonic s_aMnemonics[] = {
    {"nop", kOpNop, 0, false},
    {"mov", kOpMov, 0, true},
    {"add", kOpAdd, 0, true},
    {"sub", kOpSub, 0, true},
    {"mad", kOpMad, 0, true},
    {"mul", kOpMul, 0, true},
    {"rcp", kOpRcp, 0, true},
    {"rsq", kOpRsq, 0, true},
    {"dp3", kOpDp3, 0, true},
    {"dp4", kOpDp4, 0, true},
    {"min", kOpMin, 0, true},
    {"max", kOpMax, 0, true},
    {"slt", kOpSlt, 0, true},
    {"sge", kOpSge, 0, true},
    {"exp", kOpExp, 0, true},
    {"log", kOpLog, 0, true},
    {"lit", kOpLit, 0, true},
    {"dst", kOpDst, 0, true},
    {"lrp", kOpLrp, 0, true},
    {"frc", kOpFrc, 0, true},
    {"m4x4", kOpM4x4, 0, true},
    {"m4x3", kOpM4x3, 0, true},
    {"m3x4", kOpM3x4, 0, true},
    {"m3x3", kOpM3x3, 0, true},
    {"m3x2", kOpM3x2, 0, true},
    {"call", kOpCall, 0, false},
    {"callnz", kOpCallnz, 0, false},
    {"loop", kOpLoop, 0, false},
    {"ret", kOpRet, 0, false},
    {"endloop", kOpEndloop, 0, false},
    {"label", kOpLabel, 0, false},
    {"dcl", kOpDcl, 0, true},
    {"pow", kOpPow, 0, true},
    {"crs", kOpCrs, 0, true},
    {"sgn", kOpSgn, 0, true},
    {"abs", kOpAbs, 0, true},
    {"nrm", kOpNrm, 0, true},
    {"sincos", kOpSincos, 0, true},
    {"rep", kOpRep, 0, false},
    {"endrep", kOpEndrep, 0, false},
    {"if", kOpIf, 0, false},
    {"else", kOpElse, 0, false},
    {"endif", kOpEndif, 0, false},
    {"mova", kOpMova, 0, true},
    {"defb", kOpDefb, 0, true},
    {"defi", kOpDefi, 0, true},
    {"texcoord", kOpTexcoord, 0, true},
    {"texcrd", kOpTexcoord, 0, true},
    {"texkill", kOpTexkill, 0, true},
    {"tex", kOpTex, 0, true},
    {"texld", kOpTex, 0, true},
    {"texldp", kOpTex, kTexldProject, true},
    {"texldb", kOpTex, kTexldBias, true},
    {"texbem", kOpTexbem, 0, true},
    {"texbeml", kOpTexbeml, 0, true},
    {"texreg2ar", kOpTexreg2ar, 0, true},
    {"texreg2gb", kOpTexreg2gb, 0, true},
    {"texm3x2pad", kOpTexm3x2pad, 0, true},
    {"texm3x2tex", kOpTexm3x2tex, 0, true},
    {"texm3x3pad", kOpTexm3x3pad, 0, true},
    {"texm3x3tex", kOpTexm3x3tex, 0, true},
    {"texm3x3spec", kOpTexm3x3spec, 0, true},
    {"texm3x3vspec", kOpTexm3x3vspec, 0, true},
    {"expp", kOpExpp, 0, true},
    {"logp", kOpLogp, 0, true},
    {"cnd", kOpCnd, 0, true},
    {"def", kOpDef, 0, true},
    {"texreg2rgb", kOpTexreg2rgb, 0, true},
    {"texdp3tex", kOpTexdp3tex, 0, true},
    {"texm3x2depth", kOpTexm3x2depth, 0, true},
    {"texdp3", kOpTexdp3, 0, true},
    {"texm3x3", kOpTexm3x3, 0, true},
    {"texdepth", kOpTexdepth, 0, true},
    {"cmp", kOpCmp, 0, true},
    {"bem", kOpBem, 0, true},
    {"dp2add", kOpDp2add, 0, true},
    {"phase", kOpPhase, 0, false},
};

// The position in this list is the usage code put into a dcl token, so the order is fixed: normal
// is 3, texcoord is 5.
const char* const s_aUsages[] = {"position", "blendweight", "blendindices", "normal", "psize", "texcoord", "tangent",
                                 "binormal", "tessfactor",  "positiont",    "color",  "fog",   "depth",    "sample"};

std::string Lower(std::string_view sv) {
    std::string str(sv);
    for (char& c : str) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return str;
}

// Returns a view into the caller's text, valid only as long as that text. The carriage return of a
// CR LF line counts as space and is removed too.
std::string_view Trim(std::string_view sv) {
    while (!sv.empty() && std::isspace(static_cast<unsigned char>(sv.front()))) {
        sv.remove_prefix(1);
    }
    while (!sv.empty() && std::isspace(static_cast<unsigned char>(sv.back()))) {
        sv.remove_suffix(1);
    }
    return sv;
}

// Takes at most six decimal digits, so the result ends at 999999 and cannot overflow. Empty text
// fails, which is how ParseRegister tells r from r0. After a failure on a stray character u may
// hold the digits read so far.
bool ParseUnsigned(std::string_view sv, uint32_t& u) {
    if (sv.empty() || sv.size() > 6) {
        return false;
    }
    u = 0;
    for (char c : sv) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
        u = u * 10 + uint32_t(c - '0');
    }
    return true;
}

// Knows lower case only, so callers lower the letter first. The -1 lies below each valid index,
// which the order check in Destination relies on.
int ComponentIndex(char c) {
    switch (c) {
    case 'x':
    case 'r':
        return 0;
    case 'y':
    case 'g':
        return 1;
    case 'z':
    case 'b':
        return 2;
    case 'w':
    case 'a':
        return 3;
    default:
        return -1;
    }
}

// Serves one source text: the line counter and the version state are not reset, so a second Run
// would carry on with the old version. Both outputs belong to the caller.
class Assembler {
public:
    Assembler(std::vector<uint32_t>& vTokens, std::string& strError) : m_vOut(vTokens), m_strError(strError) {}
    bool Run(std::string_view strSource);

private:
    // A register as written, before encoding. The suffix stays uninterpreted because its meaning
    // depends on the use: a write mask for a destination, a swizzle and modifiers for a source.
    struct Register {
        uint32_t uType = 0;
        uint32_t uNumber = 0;
        bool bRelative = false;
        uint32_t uRelType = kRegAddr;
        uint32_t uRelComponent = 0;
        std::string strSuffix; // ".xyz" and "_bx2" parts, in the order written
    };

    // Returns false so that a parser can report and fail in one statement. The command-line tool
    // cuts off the word "line" by its length, so a changed prefix needs a change there too.
    bool Error(const std::string& str) {
        m_strError = "line " + std::to_string(m_nLine) + ": " + str;
        return false;
    }
    bool Version(std::string_view sv);
    bool Statement(std::string_view sv);
    bool ParseRegister(std::string_view sv, Register& reg);
    bool Destination(std::string_view sv, uint32_t uResult, uint32_t uShift);
    bool Source(std::string_view sv);
    bool Literal(std::string_view sv, uint16_t wOpcode);

    std::vector<uint32_t>& m_vOut;
    std::string& m_strError;
    int m_nLine = 0;
    bool m_bPixel = false;
    uint32_t m_uMajor = 0;
    bool m_bHaveVersion = false;
    // Operand tokens of the current statement, held back because the instruction token before them
    // may need their count.
    std::vector<uint32_t> m_vOperands;
};

// On success the output is the version token, the statements in source order and the end token. On
// failure it keeps what was finished before the bad line, without an end token, so callers must go
// by the result.
bool Assembler::Run(std::string_view strSource) {
    m_vOut.clear();
    size_t uPos = 0;
    while (uPos <= strSource.size()) {
        size_t uEnd = strSource.find('\n', uPos);
        if (uEnd == std::string_view::npos) {
            uEnd = strSource.size();
        }
        std::string_view svLine = strSource.substr(uPos, uEnd - uPos);
        uPos = uEnd + 1;
        ++m_nLine;
        // npos is the largest size_t, so the minimum picks the earlier comment mark and stays npos
        // only when there is neither.
        size_t uComment = std::min(svLine.find(';'), svLine.find("//"));
        if (uComment != std::string_view::npos) {
            svLine = svLine.substr(0, uComment);
        }
        svLine = Trim(svLine);
        if (svLine.empty()) {
            continue;
        }
        if (!(m_bHaveVersion ? Statement(svLine) : Version(svLine))) {
            return false;
        }
    }
    if (!m_bHaveVersion) {
        return Error("no version statement");
    }
    m_vOut.push_back(kEndToken);
    return true;
}

// Accepts exactly six characters with the same separator twice: vs_1_1 and ps.1.4 pass, vs_1.1 and
// ps_2_x do not.
bool Assembler::Version(std::string_view sv) {
    const std::string str = Lower(sv);
    if (str.size() != 6 || (str[0] != 'v' && str[0] != 'p') || str[1] != 's' || (str[2] != '_' && str[2] != '.') ||
        str[4] != str[2] || !std::isdigit(static_cast<unsigned char>(str[3])) ||
        !std::isdigit(static_cast<unsigned char>(str[5]))) {
        return Error("expected a version such as vs_1_1, found '" + std::string(sv) + "'");
    }
    m_bPixel = str[0] == 'p';
    m_uMajor = uint32_t(str[3] - '0');
    m_vOut.push_back(MakeVersionToken(m_bPixel, m_uMajor, uint32_t(str[5] - '0')));
    m_bHaveVersion = true;
    return true;
}

// Needs a non-empty line, which Run ensures, because it looks at front(). A lone + leaves an empty
// mnemonic that fails in the lookup. Nothing is added to m_vOut until the operands have all
// parsed.
bool Assembler::Statement(std::string_view sv) {
    bool bCoissue = false;
    if (sv.front() == '+') {
        bCoissue = true;
        sv = Trim(sv.substr(1));
    }
    size_t uSpace = 0;
    while (uSpace < sv.size() && !std::isspace(static_cast<unsigned char>(sv[uSpace]))) {
        ++uSpace;
    }
    const std::string strMnemonic = Lower(sv.substr(0, uSpace));
    std::string_view svOperands = Trim(sv.substr(uSpace));
    // Split "mad_sat_x2" into the name and its modifiers.
    std::vector<std::string> vParts;
    // Runs up to and including the end of the string, so there is at least one part and vParts[0]
    // is valid. A trailing underscore gives an empty part, which is refused below.
    for (size_t u = 0, uNext = 0; u <= strMnemonic.size(); u = uNext + 1) {
        uNext = strMnemonic.find('_', u);
        if (uNext == std::string::npos) {
            uNext = strMnemonic.size();
        }
        vParts.push_back(strMnemonic.substr(u, uNext - u));
    }
    const Mnemonic* pMnemonic = nullptr;
    for (const Mnemonic& mn : s_aMnemonics) {
        if (vParts[0] == mn.szName) {
            pMnemonic = &mn;
        }
    }
    if (pMnemonic == nullptr) {
        return Error("unknown instruction '" + vParts[0] + "'");
    }
    m_vOperands.clear();
    uint32_t uResult = 0;
    uint32_t uShift = 0;
    // For dcl the part after the underscore names what is declared instead of changing a result,
    // and its token goes ahead of the register token.
    if (pMnemonic->wOpcode == kOpDcl) {
        uint32_t dwDcl = kParamBit;
        if (vParts.size() > 2) {
            return Error("bad declaration '" + strMnemonic + "'");
        }
        if (vParts.size() == 2) {
            const std::string& strUsage = vParts[1];
            if (strUsage == "2d" || strUsage == "cube" || strUsage == "volume") {
                const uint32_t uType =
                    strUsage == "2d" ? kSampler2D : (strUsage == "cube" ? kSamplerCube : kSamplerVolume);
                dwDcl |= uType << kSamplerTypeShift;
            } else {
                bool bFound = false;
                for (uint32_t u = 0; u < sizeof(s_aUsages) / sizeof(s_aUsages[0]) && !bFound; ++u) {
                    const size_t uLen = std::strlen(s_aUsages[u]);
                    uint32_t uIndex = 0;
                    // A usage matches by prefix with an optional index behind it: texcoord3 gives
                    // usage 5 and index 3. positiont passes over position, because t is not a
                    // number, and is found at its own entry.
                    if (strUsage.compare(0, uLen, s_aUsages[u]) == 0 &&
                        (strUsage.size() == uLen || ParseUnsigned(std::string_view(strUsage).substr(uLen), uIndex)) &&
                        uIndex < 16) {
                        dwDcl |= u | (uIndex << kUsageIndexShift);
                        bFound = true;
                    }
                }
                if (!bFound) {
                    return Error("unknown declaration usage '" + strUsage + "'");
                }
            }
        }
        m_vOperands.push_back(dwDcl);
    } else {
        // Flags add up, while a later shift replaces an earlier one.
        for (size_t u = 1; u < vParts.size(); ++u) {
            const std::string& p = vParts[u];
            if (p == "sat") {
                uResult |= kResSaturate;
            } else if (p == "pp") {
                uResult |= kResPartialPrecision;
            } else if (p == "centroid") {
                uResult |= kResCentroid;
            } else if (p == "x2" || p == "x4" || p == "x8") {
                uShift = p == "x2" ? 1 : (p == "x4" ? 2 : 3);
            } else if (p == "d2" || p == "d4" || p == "d8") {
                // A division is a negative shift in four bits: -1 is 15, -2 is 14 and -3 is 13.
                uShift = p == "d2" ? 15 : (p == "d4" ? 14 : 13);
            } else {
                return Error("unknown instruction modifier '_" + p + "'");
            }
        }
    }
    std::vector<std::string_view> vOperands;
    // An empty operand between two commas is kept and refused by its parser. One after the last
    // comma has to be caught here, because the loop would simply end.
    while (!svOperands.empty()) {
        const size_t uComma = svOperands.find(',');
        vOperands.push_back(Trim(svOperands.substr(0, uComma)));
        if (uComma == std::string_view::npos) {
            break;
        }
        svOperands = Trim(svOperands.substr(uComma + 1));
        if (svOperands.empty()) {
            return Error("operand missing after ','");
        }
    }
    if (pMnemonic->bDst && vOperands.empty()) {
        return Error(std::string(pMnemonic->szName) + " needs a destination");
    }
    const uint16_t op = pMnemonic->wOpcode;
    for (size_t u = 0; u < vOperands.size(); ++u) {
        bool bOk = false;
        if (u == 0 && pMnemonic->bDst) {
            bOk = Destination(vOperands[u], uResult, uShift);
        } else if (op == kOpDef || op == kOpDefi || op == kOpDefb) {
            bOk = Literal(vOperands[u], op);
        } else {
            bOk = Source(vOperands[u]);
        }
        if (!bOk) {
            return false;
        }
    }
    uint32_t dwInstruction = op | (uint32_t(pMnemonic->byControls) << kControlShift);
    if (m_uMajor >= 2) {
        // Counts tokens, not written operands: mov r0, c[a0.x+5] has three, as the address
        // register takes one of its own. More than 15 would not fit the four-bit length field.
        if (m_vOperands.size() > 15) {
            return Error("too many operands");
        }
        dwInstruction |= uint32_t(m_vOperands.size()) << kLengthShift;
    }
    if (bCoissue) {
        dwInstruction |= kCoissueBit;
    }
    m_vOut.push_back(dwInstruction);
    m_vOut.insert(m_vOut.end(), m_vOperands.begin(), m_vOperands.end());
    return true;
}

bool Assembler::ParseRegister(std::string_view sv, Register& reg) {
    size_t u = 0;
    while (u < sv.size() && std::isalpha(static_cast<unsigned char>(sv[u]))) {
        ++u;
    }
    std::string strName = Lower(sv.substr(0, u));
    size_t uDigits = u;
    while (uDigits < sv.size() && std::isdigit(static_cast<unsigned char>(sv[uDigits]))) {
        ++uDigits;
    }
    uint32_t uNumber = 0;
    const bool bNumber = ParseUnsigned(sv.substr(u, uDigits - u), uNumber);
    // Names whose number is part of the name or implied.
    struct Named {
        const char* szName;
        uint32_t uType;
        int nFixed; // -1: a number follows
    };
    static const Named s_aNamed[] = {
        {"r", kRegTemp, -1},         {"v", kRegInput, -1},    {"c", kRegConst, -1},      {"a", kRegAddr, -1},
        {"t", kRegTexture, -1},      {"s", kRegSampler, -1},  {"i", kRegConstInt, -1},   {"b", kRegConstBool, -1},
        {"l", kRegLabel, -1},        {"al", kRegLoop, 0},     {"opos", kRegRastOut, 0},  {"ofog", kRegRastOut, 1},
        {"opts", kRegRastOut, 2},    {"od", kRegAttrOut, -1}, {"ot", kRegTexCrdOut, -1}, {"oc", kRegColorOut, -1},
        {"odepth", kRegDepthOut, 0},
    };
    const Named* pNamed = nullptr;
    for (const Named& named : s_aNamed) {
        if (strName == named.szName) {
            pNamed = &named;
        }
    }
    if (pNamed == nullptr) {
        return Error("unknown register '" + std::string(sv) + "'");
    }
    reg.uType = pNamed->uType;
    if (pNamed->nFixed >= 0) {
        if (bNumber) {
            return Error("register '" + std::string(sv) + "' takes no number");
        }
        reg.uNumber = uint32_t(pNamed->nFixed);
    } else {
        reg.uNumber = bNumber ? uNumber : 0;
        // Only a constant may leave out its number, and only before a bracket: c[a0.x] counts from
        // 0.
        if (!bNumber && !(reg.uType == kRegConst && uDigits < sv.size() && sv[uDigits] == '[')) {
            return Error("register '" + std::string(sv) + "' needs a number");
        }
    }
    std::string_view svRest = sv.substr(uDigits);
    if (!svRest.empty() && svRest.front() == '[') {
        const size_t uClose = svRest.find(']');
        if (uClose == std::string_view::npos) {
            return Error("missing ']' in '" + std::string(sv) + "'");
        }
        std::string_view svInside = svRest.substr(1, uClose - 1);
        svRest = svRest.substr(uClose + 1);
        bool bAddress = false;
        // Terms may come in any order, and plain numbers add to the register number: c4[2+a0.x+1]
        // ends at 7.
        while (!svInside.empty()) {
            const size_t uPlus = svInside.find('+');
            const std::string strTerm = Lower(Trim(svInside.substr(0, uPlus)));
            svInside = uPlus == std::string_view::npos ? std::string_view() : svInside.substr(uPlus + 1);
            uint32_t uOffset = 0;
            if (strTerm.rfind("a0", 0) == 0) {
                reg.uRelType = kRegAddr;
                reg.uRelComponent = 0;
                if (strTerm.size() == 4 && strTerm[2] == '.' && ComponentIndex(strTerm[3]) >= 0) {
                    reg.uRelComponent = uint32_t(ComponentIndex(strTerm[3]));
                } else if (strTerm.size() != 2) {
                    return Error("bad address register '" + strTerm + "'");
                }
                bAddress = true;
            } else if (strTerm == "al") {
                reg.uRelType = kRegLoop;
                bAddress = true;
            } else if (ParseUnsigned(strTerm, uOffset)) {
                reg.uNumber += uOffset;
            } else {
                return Error("bad relative address term '" + strTerm + "'");
            }
        }
        // Refuses c[5] and c[], which would otherwise be encoded as relative with no address
        // register named.
        if (!bAddress) {
            return Error("relative address without a0 or aL");
        }
        reg.bRelative = true;
    }
    reg.strSuffix = std::string(svRest);
    // Tested last because bracket offsets may have raised the number; a larger one would not fit
    // its bits in the token.
    if (reg.uNumber > kRegNumMask) {
        return Error("register number too large");
    }
    return true;
}

bool Assembler::Destination(std::string_view sv, uint32_t uResult, uint32_t uShift) {
    Register reg;
    if (!ParseRegister(sv, reg)) {
        return false;
    }
    if (reg.bRelative) {
        return Error("relative destination not supported");
    }
    uint32_t uMask = 0xF;
    if (!reg.strSuffix.empty()) {
        if (reg.strSuffix[0] != '.' || reg.strSuffix.size() < 2 || reg.strSuffix.size() > 5) {
            return Error("bad write mask '" + reg.strSuffix + "'");
        }
        uMask = 0;
        int nLast = -1;
        for (size_t u = 1; u < reg.strSuffix.size(); ++u) {
            const int n = ComponentIndex(static_cast<char>(std::tolower(static_cast<unsigned char>(reg.strSuffix[u]))));
            // One comparison refuses an unknown letter (-1), a repeated letter and one out of
            // order. .xz passes with the mask 1 | 4 = 5, while .zx fails at x.
            if (n <= nLast) {
                return Error("bad write mask '" + reg.strSuffix + "'");
            }
            uMask |= 1u << n;
            nLast = n;
        }
    }
    m_vOperands.push_back(EncodeRegister(reg.uType, reg.uNumber) | (uMask << kWriteMaskShift) |
                          (uResult << kResultModShift) | (uShift << kShiftShift));
    return true;
}

// Takes a leading 1- or - first, then the register, then the suffix parts in any order. The token
// holds a single modifier code, so a negated _bias, _bx2 or _x2 has a code of its own instead of
// an added flag.
bool Assembler::Source(std::string_view sv) {
    bool bNegate = false;
    bool bComplement = false;
    const std::string_view svAfterOne = sv.empty() ? sv : Trim(sv.substr(1));
    if (!sv.empty() && sv[0] == '1' && !svAfterOne.empty() && svAfterOne.front() == '-') {
        bComplement = true;
        sv = Trim(svAfterOne.substr(1));
    } else if (!sv.empty() && sv[0] == '-') {
        bNegate = true;
        sv = Trim(sv.substr(1));
    }
    Register reg;
    if (!ParseRegister(sv, reg)) {
        return false;
    }
    uint32_t uSwizzle = kSwizzleIdentity;
    uint32_t uModifier = bComplement ? kSrcComplement : (bNegate ? kSrcNegate : kSrcNone);
    std::string_view svSuffix = reg.strSuffix;
    while (!svSuffix.empty()) {
        size_t u = 1;
        while (u < svSuffix.size() && std::isalnum(static_cast<unsigned char>(svSuffix[u]))) {
            ++u;
        }
        const std::string strPart = Lower(svSuffix.substr(1, u - 1));
        if (svSuffix[0] == '.') {
            if (strPart.empty() || strPart.size() > 4) {
                return Error("bad swizzle '." + strPart + "'");
            }
            uSwizzle = 0;
            for (size_t k = 0; k < 4; ++k) {
                // A short swizzle repeats its last letter: .xy reads as xyyy, which packs to 0 | 4
                // | 16 | 64 = 84.
                const int n = ComponentIndex(strPart[k < strPart.size() ? k : strPart.size() - 1]);
                if (n < 0) {
                    return Error("bad swizzle '." + strPart + "'");
                }
                uSwizzle |= uint32_t(n) << (2 * k);
            }
        } else if (svSuffix[0] == '_' && !bComplement) {
            if (strPart == "bias") {
                uModifier = bNegate ? kSrcBiasNegate : kSrcBias;
            } else if (strPart == "bx2") {
                uModifier = bNegate ? kSrcSignNegate : kSrcSign;
            } else if (strPart == "x2") {
                uModifier = bNegate ? kSrcX2Negate : kSrcX2;
            } else if (strPart == "dz" || strPart == "db") {
                uModifier = kSrcDz;
            } else if (strPart == "dw" || strPart == "da") {
                uModifier = kSrcDw;
            } else {
                return Error("unknown source modifier '_" + strPart + "'");
            }
        } else {
            return Error("unexpected '" + std::string(svSuffix) + "'");
        }
        svSuffix = svSuffix.substr(u);
    }
    uint32_t dw = EncodeRegister(reg.uType, reg.uNumber) | (uSwizzle << kSwizzleShift) | (uModifier << kSrcModShift);
    if (reg.bRelative) {
        dw |= kRelativeBit;
    }
    m_vOperands.push_back(dw);
    // From major version 2 on, the address register follows as its own token with its component
    // repeated in the four swizzle slots: w gives 3 | 12 | 48 | 192 = 255. Below that, the
    // relative bit stands alone.
    if (reg.bRelative && m_uMajor >= 2) {
        const uint32_t c = reg.uRelComponent;
        m_vOperands.push_back(EncodeRegister(reg.uRelType, 0) | ((c | c << 2 | c << 4 | c << 6) << kSwizzleShift));
    }
    return true;
}

// Stores a constant as its raw 32 bits: a float for def, so 1.0 becomes 0x3F800000, an integer for
// defi, and true, false or an integer for defb.
bool Assembler::Literal(std::string_view sv, uint16_t wOpcode) {
    // strtof and strtol need a terminating zero, which a view into the source does not promise.
    const std::string str(sv);
    char* pEnd = nullptr;
    uint32_t dw = 0;
    if (wOpcode == kOpDef) {
        const float f = std::strtof(str.c_str(), &pEnd);
        std::memcpy(&dw, &f, sizeof(dw));
    } else if (wOpcode == kOpDefb && (Lower(str) == "true" || Lower(str) == "false")) {
        dw = Lower(str) == "true" ? 1 : 0;
        pEnd = const_cast<char*>(str.c_str()) + str.size();
    } else {
        // Base 0 lets the prefix choose the base: 0x10 is 16 and 010 is 8.
        dw = static_cast<uint32_t>(std::strtol(str.c_str(), &pEnd, 0));
    }
    // The whole operand must be used up: 1.0f stops at the f and fails. Empty text needs its own
    // test, because there the end pointer already equals the end of the string.
    if (str.empty() || pEnd != str.c_str() + str.size()) {
        return Error("bad constant '" + str + "'");
    }
    m_vOperands.push_back(dw);
    return true;
}

} // namespace

// Each call gets a new assembler, so no line count or version carries over. vTokens is cleared at
// the start, and strError is written only on failure.
bool AssembleShader(std::string_view strSource, std::vector<uint32_t>& vTokens, std::string& strError) {
    Assembler assembler(vTokens, strError);
    return assembler.Run(strSource);
}

// Puts the low byte first whatever the byte order of the host: 0x12345678 becomes 78 56 34 12.
std::vector<uint8_t> TokensToBytes(const std::vector<uint32_t>& vTokens) {
    std::vector<uint8_t> v;
    v.reserve(vTokens.size() * 4);
    for (uint32_t dw : vTokens) {
        for (int i = 0; i < 4; ++i) {
            v.push_back(static_cast<uint8_t>(dw >> (8 * i)));
        }
    }
    return v;
}

} // namespace shaderasm
