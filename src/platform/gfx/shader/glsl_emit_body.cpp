// The body of a translated shader: operands with their swizzles and modifiers, masked and saturated
// assignment, co-issued pairs and the arithmetic instructions.
#include <bit>

#include "platform/gfx/shader/glsl_emitter.h"

namespace plat::shader {

namespace {

// Turns the decoded instructions of a shader into GLSL statements. EmitBody walks them in order
// and EmitInstruction routes each one to flow, texture or arithmetic handling. Arithmetic builds
// an expression from source operands, already swizzled and modified, and passes it to one of the
// assign methods, which end in AssignTarget and Line. Line appends to the body of the current
// function, so EmitBody has to add one before anything is written. Along the way m_dwHelpers
// collects the helper functions that the text calls.
std::string VecType(size_t n) {
    static const char* const s_aTypes[] = {"float", "float", "vec2", "vec3", "vec4"};
    // Lengths 0 and 1 both give float, and anything above 4 gives vec4, so the index stays inside
    // the table.
    return s_aTypes[n > 4 ? 4 : n];
}

// Opcodes listed here go to EmitFlow. One that is in neither this list nor the texture test below
// reaches EmitArithmetic, which fails on opcodes it does not know.
bool IsFlowOpcode(uint16_t op) {
    switch (op) {
    case kOpCall:
    case kOpCallnz:
    case kOpLoop:
    case kOpRet:
    case kOpEndloop:
    case kOpLabel:
    case kOpRep:
    case kOpEndrep:
    case kOpIf:
    case kOpElse:
    case kOpEndif:
        return true;
    default:
        return false;
    }
}

// The first test relies on the numeric order of the opcodes: everything from kOpTexcoord to
// kOpTexm3x3vspec counts as a texture instruction. The others are named one by one.
bool IsTextureOpcode(uint16_t op) {
    return (op >= kOpTexcoord && op <= kOpTexm3x3vspec) || op == kOpTexreg2rgb || op == kOpTexdp3tex ||
           op == kOpTexm3x2depth || op == kOpTexdp3 || op == kOpTexm3x3 || op == kOpTexdepth || op == kOpBem;
}

} // namespace

// Appends one indented line to the current function. The base is one level, and each open block
// adds one, or two for loop and rep: inside a loop within an if that makes 1 + 1 + 2 = 4 levels,
// or 16 spaces. nIndentDelta shifts a single line, and a negative total is treated as 0.
void GlslEmitter::Line(const Instruction* pIns, const std::string& strText, int nIndentDelta) {
    int nIndent = 1 + nIndentDelta;
    for (const OpenBlock& block : m_vBlocks) {
        nIndent += (block.eKind == Block::Loop || block.eKind == Block::Rep) ? 2 : 1;
    }
    std::string& str = m_vFunctions[m_uCurrent].strBody;
    str.append(size_t(nIndent > 0 ? nIndent : 0) * 4, ' ');
    str += strText;
    if (m_options.bAnnotate && pIns != nullptr) {
        str += "  // @" + std::to_string(pIns->uOffset) + " " + OpcodeName(pIns->wOpcode, m_v);
    }
    str += '\n';
}

// Gives the GLSL text for a whole register, before swizzle and modifier. uRow is added to the
// register number so that matrix instructions can step through consecutive registers: c4 with row
// 2 reads c6. Register types not handled here read as zero.
std::string GlslEmitter::RegisterRead(const SrcParam& s, uint32_t uRow) const {
    const std::string strN = std::to_string(s.wNumber + uRow);
    switch (s.byType) {
    case kRegTemp:
        return "r" + strN;
    case kRegInput:
        return "v" + strN;
    case kRegTexture:
        return "t" + strN;
    case kRegConst: {
        const std::string strP = m_v.bPixel ? "qel_p" : "qel_v";
        // An index known only at run time goes through the helper qel_vcr. Register 5 indexed by
        // a0.x becomes qel_vcr(a0.x + 5), and an offset of 0 is left out.
        if (s.bRelative) {
            m_dwHelpers |= kHelpRelative;
            std::string strIndex = s.byRelType == kRegLoop ? "aL" : std::string("a0.") + "xyzw"[s.byRelComponent & 3];
            return "qel_vcr(" + strIndex + (strN == "0" ? "" : " + " + strN) + ")";
        }
        // Constants defined inside the shader have names of their own, such as qel_vk5, while the
        // rest are read from the array, as in qel_vc[5]. The lookup uses the number with the row
        // added, so each matrix row is decided separately.
        if (m_mapDefF.count(static_cast<uint16_t>(s.wNumber + uRow)) != 0) {
            return strP + "k" + strN;
        }
        if (m_v.IsPs1x()) {
            // ps 1.x constants hold -1..1.
            return "clamp(" + strP + "c[" + strN + "], -1.0, 1.0)";
        }
        return strP + "c[" + strN + "]";
    }
    default:
        return "vec4(0.0)";
    }
}

// Builds a source operand holding just the components in strComps, in that order. The caller picks
// them to suit the operation: the write mask for component-wise work, or a fixed set such as xyz
// for dot products.
std::string GlslEmitter::Src(const Instruction& ins, int nIndex, const std::string& strComps, uint32_t uRow) const {
    const SrcParam& s = ins.aSrc[nIndex];
    std::string e = RegisterRead(s, uRow);
    std::string strSwizzle;
    for (char c : strComps) {
        // The swizzle stores two bits per component, x lowest. With 0x1B, which reverses the
        // order, the request xz becomes wy. The letter w needs its own case because it comes
        // before x in the character set.
        const int nComp = c == 'w' ? 3 : c - 'x';
        strSwizzle += "xyzw"[(s.bySwizzle >> (2 * nComp)) & 3];
    }
    if (strSwizzle != "xyzw") {
        e += "." + strSwizzle;
    }
    // Every result is a primary expression, so a swizzle may follow it.
    switch (s.byModifier) {
    case kSrcNegate:
        return "(-" + e + ")";
    case kSrcBias:
        return "(" + e + " - 0.5)";
    case kSrcBiasNegate:
        return "(0.5 - " + e + ")";
    case kSrcSign:
        // Maps 0..1 to -1..1, so 0.75 becomes 0.5.
        return "(" + e + " * 2.0 - 1.0)";
    case kSrcSignNegate:
        return "(1.0 - " + e + " * 2.0)";
    case kSrcComplement:
        return "(1.0 - " + e + ")";
    case kSrcX2:
        return "(" + e + " * 2.0)";
    case kSrcX2Negate:
        return "(" + e + " * -2.0)";
    case kSrcDz:
        m_dwHelpers |= kHelpDz;
        return "qel_dz(" + e + ")";
    case kSrcDw:
        m_dwHelpers |= kHelpDw;
        return "qel_dw(" + e + ")";
    default:
        return e;
    }
}

std::string GlslEmitter::DstName(const DstParam& d) const {
    const std::string strN = std::to_string(d.wNumber);
    switch (d.byType) {
    case kRegTemp:
        return "r" + strN;
    case 3:
        // The same register type number means a texture register in pixel shaders and the address
        // register in vertex shaders.
        return m_v.bPixel ? "t" + strN : "a0";
    case kRegRastOut:
        return d.wNumber == kRastPosition ? "oPos" : (d.wNumber == kRastFog ? "oFog" : "oPts");
    case kRegAttrOut:
        return "oD" + strN;
    case kRegTexCrdOut:
        return "oT" + strN;
    case kRegColorOut:
        return "oC" + strN;
    case kRegDepthOut:
        return "oDepth";
    default:
        return "qel_co";
    }
}

// Writes one assignment, applying the instruction's shift, saturation and mask. strValue must
// already have as many components as the mask selects, because nothing is narrowed here.
void GlslEmitter::AssignTarget(const Instruction& ins, std::string strValue) {
    const DstParam& d = ins.dst;
    if (d.nShift != 0) {
        static const char* const s_aUp[] = {"", "2.0", "4.0", "8.0"};
        static const char* const s_aDown[] = {"", "0.5", "0.25", "0.125"};
        // nAbs indexes tables of four entries, so nShift has to lie between -3 and 3. A shift of 2
        // multiplies by 4.0, and -2 by 0.25.
        const int nAbs = d.nShift > 0 ? d.nShift : -d.nShift;
        strValue = "(" + strValue + " * " + (d.nShift > 0 ? s_aUp[nAbs] : s_aDown[nAbs]) + ")";
    }
    // Saturation comes after the shift: 0.75 with shift 1 becomes 1.5 and is then clamped to 1.0.
    // The other way round it would stay at 1.5.
    if (d.byResult & kResSaturate) {
        strValue = "clamp(" + strValue + ", 0.0, 1.0)";
    }
    const std::string strMask = d.byMask == 0xF ? std::string() : std::string(".") + MaskComps(d.byMask);
    const std::string strTarget = m_bRedirect ? "qel_co" : DstName(d);
    Line(&ins, strTarget + strMask + " = " + strValue + ";");
    // The first half of a pair writes to qel_co, and the real assignment is kept as text, for
    // example "r0.xyz = qel_co.xyz;", until EmitBody places it after the second half.
    if (m_bRedirect) {
        m_strCoissueCopy = DstName(d) + strMask + " = qel_co" + strMask + ";";
    }
}

void GlslEmitter::AssignN(const Instruction& ins, const std::string& strExpr) {
    AssignTarget(ins, strExpr);
}

// Spreads a scalar result over all written components. GLSL does not assign a float to a vector,
// so a three-component mask wraps the value as vec3(value), which repeats it.
void GlslEmitter::AssignScalar(const Instruction& ins, const std::string& strExpr) {
    const int n = std::popcount(unsigned(ins.dst.byMask));
    AssignTarget(ins, n == 1 ? strExpr : VecType(size_t(n)) + "(" + strExpr + ")");
}

// Takes an expression that yields four components and selects the written ones with a suffix.
// strExpr must therefore be a call or stand in parentheses, or the suffix would bind to its last
// operand alone.
void GlslEmitter::AssignVec4(const Instruction& ins, const std::string& strExpr) {
    AssignTarget(ins, ins.dst.byMask == 0xF ? strExpr : strExpr + "." + MaskComps(ins.dst.byMask));
}

// Integer constants follow the float scheme: number 3 in a pixel shader is qel_pki3 if the shader
// defines it, and qel_pi[3] otherwise.
std::string GlslEmitter::IntConst(uint16_t wNumber) const {
    const std::string strP = m_v.bPixel ? "qel_p" : "qel_v";
    return m_mapDefI.count(wNumber) ? strP + "ki" + std::to_string(wNumber)
                                    : strP + "i[" + std::to_string(wNumber) + "]";
}

std::string GlslEmitter::BoolConst(uint16_t wNumber) const {
    const std::string strP = m_v.bPixel ? "qel_p" : "qel_v";
    return m_mapDefB.count(wNumber) ? strP + "kb" + std::to_string(wNumber)
                                    : strP + "b[" + std::to_string(wNumber) + "]";
}

bool GlslEmitter::EmitBody() {
    m_vFunctions.push_back(Function{"qel_main", "", {}, true});
    const std::vector<Instruction>& v = m_program.vInstructions;
    for (size_t i = 0; i < v.size(); ++i) {
        const Instruction& ins = v[i];
        // Only the second instruction of a pair carries bCoissue, so the first is recognised by
        // looking one ahead. For r0.xyz = r1 paired with r1.w = r0.z, writing r0 at once would
        // make the second half read the new value.
        const bool bPaired = i + 1 < v.size() && v[i + 1].bCoissue;
        // The two halves of a co-issued pair read their sources before either writes.
        m_bRedirect = bPaired;
        const bool bOk = EmitInstruction(ins);
        m_bRedirect = false;
        if (!bOk) {
            return false;
        }
        // Both halves have read their sources by now, so the delayed write can take place.
        // Clearing the text keeps it from being repeated after a later pair.
        if (ins.bCoissue && !m_strCoissueCopy.empty()) {
            Line(&ins, m_strCoissueCopy);
            m_strCoissueCopy.clear();
        }
    }
    if (!m_vBlocks.empty()) {
        return Fail(v.empty() ? nullptr : &v.back(), "the shader ends inside an if, loop or rep block");
    }
    return true;
}

// The opcodes returned early produce no statement here; values set by the def instructions reach
// the text by name through RegisterRead, IntConst and BoolConst.
bool GlslEmitter::EmitInstruction(const Instruction& ins) {
    const uint16_t op = ins.wOpcode;
    if (op == kOpDcl || op == kOpDef || op == kOpDefi || op == kOpDefb || op == kOpNop || op == kOpPhase) {
        return true;
    }
    if (IsFlowOpcode(op)) {
        return EmitFlow(ins);
    }
    if (IsTextureOpcode(op)) {
        return EmitTexture(ins);
    }
    return EmitArithmetic(ins);
}

bool GlslEmitter::EmitArithmetic(const Instruction& ins) {
    const uint16_t op = ins.wOpcode;
    const std::string m = MaskComps(ins.dst.byMask);
    const size_t n = m.size();
    // S cuts a source to the components being written, so both sides of an assignment have the
    // same width. Sc is used where the operation takes a single value.
    auto S = [&](int i) { return Src(ins, i, m); };
    auto Sc = [&](int i) { return Scalar(ins, i); };
    switch (op) {
    case kOpMov:
    case kOpMova:
        if (!m_v.bPixel && ins.dst.byType == kRegAddr) {
            // Float to address register: round to nearest (vs_1_1 mov and vs_2_0 mova alike).
            const std::string strValue = "floor(" + S(0) + " + 0.5)";
            // a0 holds integers, so the value is converted and written directly instead of passing
            // through AssignTarget, which works on floats. Halves round upwards: 2.5 gives 3 and
            // -2.5 gives -2.
            Line(&ins, "a0." + m + " = " + (n == 1 ? "int(" : "ivec" + std::to_string(n) + "(") + strValue + ");");
            return true;
        }
        AssignN(ins, S(0));
        return true;
    case kOpAdd:
        AssignN(ins, "(" + S(0) + " + " + S(1) + ")");
        return true;
    case kOpSub:
        AssignN(ins, "(" + S(0) + " - " + S(1) + ")");
        return true;
    case kOpMul:
        AssignN(ins, "(" + S(0) + " * " + S(1) + ")");
        return true;
    case kOpMad:
        AssignN(ins, "(" + S(0) + " * " + S(1) + " + " + S(2) + ")");
        return true;
    case kOpMin:
        AssignN(ins, "min(" + S(0) + ", " + S(1) + ")");
        return true;
    case kOpMax:
        AssignN(ins, "max(" + S(0) + ", " + S(1) + ")");
        return true;
    case kOpSlt:
    case kOpSge: {
        const char* szOp = op == kOpSlt ? " < " : " >= ";
        const char* szFn = op == kOpSlt ? "lessThan(" : "greaterThanEqual(";
        // The GLSL operators < and >= compare scalars only, so wider masks use the vector
        // functions. Converting the booleans yields 1.0 for true and 0.0 for false.
        AssignN(ins,
                n == 1 ? "float(" + S(0) + szOp + S(1) + ")" : VecType(n) + "(" + szFn + S(0) + ", " + S(1) + "))");
        return true;
    }
    case kOpFrc:
        AssignN(ins, "fract(" + S(0) + ")");
        return true;
    case kOpAbs:
        AssignN(ins, "abs(" + S(0) + ")");
        return true;
    case kOpSgn:
        AssignN(ins, "sign(" + S(0) + ")");
        return true;
    case kOpLrp:
        // The operands are reversed because mix returns its first argument at weight 0, where lrp
        // gives its third source.
        AssignN(ins, "mix(" + S(2) + ", " + S(1) + ", " + S(0) + ")");
        return true;
    case kOpCnd:
    case kOpCmp: {
        const char* szOp = op == kOpCnd ? " > 0.5" : " >= 0.0";
        const char* szFn = op == kOpCnd ? "greaterThan(" : "greaterThanEqual(";
        const char* szEdge = op == kOpCnd ? "(0.5)" : "(0.0)";
        if (n == 1) {
            AssignN(ins, "(" + S(0) + szOp + " ? " + S(1) + " : " + S(2) + ")");
        } else {
            // The condition operator needs a single bool, so vectors are chosen with weights of 0
            // or 1. For cmp with a first source of (-1, 2) the weights are (0, 1), taking x from
            // the third source and y from the second.
            AssignN(ins, "mix(" + S(2) + ", " + S(1) + ", " + VecType(n) + "(" + szFn + S(0) + ", " + VecType(n) +
                             szEdge + ")))");
        }
        return true;
    }
    case kOpRcp:
        AssignScalar(ins, "(1.0 / " + Sc(0) + ")");
        return true;
    case kOpRsq:
        // The absolute value keeps negative input defined: -4 gives 0.5.
        AssignScalar(ins, "inversesqrt(abs(" + Sc(0) + "))");
        return true;
    case kOpExp:
        AssignScalar(ins, "exp2(" + Sc(0) + ")");
        return true;
    case kOpLog:
        m_dwHelpers |= kHelpLog;
        AssignScalar(ins, "qel_log(" + Sc(0) + ")");
        return true;
    case kOpExpp:
        // In vs_1_1 the helper's result differs by component and is masked like a vector; later
        // versions repeat one scalar. The logp case below splits the same way.
        if (m_v.IsVs11()) {
            m_dwHelpers |= kHelpExpp;
            AssignVec4(ins, "qel_expp(" + Sc(0) + ")");
        } else {
            AssignScalar(ins, "exp2(" + Sc(0) + ")");
        }
        return true;
    case kOpLogp:
        if (m_v.IsVs11()) {
            m_dwHelpers |= kHelpLogp;
            AssignVec4(ins, "qel_logp(" + Sc(0) + ")");
        } else {
            m_dwHelpers |= kHelpLog;
            AssignScalar(ins, "qel_log(" + Sc(0) + ")");
        }
        return true;
    case kOpDp3:
        AssignScalar(ins, "dot(" + Src(ins, 0, "xyz") + ", " + Src(ins, 1, "xyz") + ")");
        return true;
    case kOpDp4:
        AssignScalar(ins, "dot(" + Src(ins, 0, "xyzw") + ", " + Src(ins, 1, "xyzw") + ")");
        return true;
    case kOpDp2add:
        AssignScalar(ins, "(dot(" + Src(ins, 0, "xy") + ", " + Src(ins, 1, "xy") + ") + " + Sc(2) + ")");
        return true;
    case kOpPow:
        AssignScalar(ins, "pow(abs(" + Sc(0) + "), " + Sc(1) + ")");
        return true;
    case kOpLit:
        m_dwHelpers |= kHelpLit;
        AssignVec4(ins, "qel_lit(" + Src(ins, 0, "xyzw") + ")");
        return true;
    case kOpDst:
        // Used for distance attenuation: with d = 2, sources (_, 4, 4, _) and (_, 0.5, _, 0.5)
        // give (1, 2, 4, 0.5), that is 1, d, d squared and 1/d.
        AssignVec4(ins, "vec4(1.0, " + Src(ins, 0, "y") + " * " + Src(ins, 1, "y") + ", " + Src(ins, 0, "z") + ", " +
                            Src(ins, 1, "w") + ")");
        return true;
    case kOpCrs:
        AssignVec4(ins, "vec4(cross(" + Src(ins, 0, "xyz") + ", " + Src(ins, 1, "xyz") + "), 0.0)");
        return true;
    case kOpNrm:
        // The length comes from xyz alone, but w is scaled with it: (3, 0, 4, 10) becomes (0.6, 0,
        // 0.8, 2).
        AssignVec4(ins, "(" + Src(ins, 0, "xyzw") + " * inversesqrt(dot(" + Src(ins, 0, "xyz") + ", " +
                            Src(ins, 0, "xyz") + ")))");
        return true;
    case kOpSincos:
        AssignVec4(ins, "vec4(cos(" + Sc(0) + "), sin(" + Sc(0) + "), 0.0, 0.0)");
        return true;
    case kOpM4x4:
    case kOpM4x3:
    case kOpM3x4:
    case kOpM3x3:
    case kOpM3x2: {
        // The first digit in the opcode name is the vector width, the second the number of rows.
        // m4x3 with a matrix at c4 takes dot products with c4, c5 and c6 and fills w with 0.0,
        // which keeps the result a vec4 for AssignVec4.
        const bool bFour = op == kOpM4x4 || op == kOpM4x3;
        const uint32_t uRows = (op == kOpM4x4 || op == kOpM3x4) ? 4 : (op == kOpM3x2 ? 2 : 3);
        const std::string strComps = bFour ? "xyzw" : "xyz";
        const std::string strVector = Src(ins, 0, strComps);
        std::string str = "vec4(";
        for (uint32_t uRow = 0; uRow < 4; ++uRow) {
            str += uRow ? ", " : "";
            str += uRow < uRows ? "dot(" + strVector + ", " + Src(ins, 1, strComps, uRow) + ")" : "0.0";
        }
        AssignVec4(ins, str + ")");
        return true;
    }
    default:
        // An opcode without a case ends the whole translation, since EmitBody stops at the first
        // instruction that fails.
        return Fail(&ins, std::string("no translation for ") + OpcodeName(op, m_v));
    }
}

} // namespace plat::shader
