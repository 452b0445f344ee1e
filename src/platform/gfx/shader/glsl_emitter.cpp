// TranslateShader: register usage is collected first, then the body, then the declarations, helpers,
// prologue and the fixed epilogue are put around it.
#include "platform/gfx/shader/glsl_emitter.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/gfx/shader/varying_contract.h"

namespace plat::shader {

// Turns a decoded Program into GLSL 1.20 text and fills TranslatedShader with what the shader
// reads and writes. Run drives the work: Analyse goes over the instructions twice, first for
// definitions and then for usage, and NoteSource, NoteDestination and NoteSampler leave the
// findings in bit masks and flags that the members share. CheckCalls works on the functions and
// labels of the body, so it has to follow EmitBody. A failed check adds one diagnostic through
// Fail, and its false return travels up to TranslateShader, which clears the text.
std::string FloatLiteral(float f) {
    if (std::isnan(f)) {
        return "0.0";
    }
    // GLSL 1.20 has no literal for infinity, so the largest finite float of the same sign stands
    // in for it.
    if (std::isinf(f)) {
        return f > 0 ? "3.402823466e+38" : "-3.402823466e+38";
    }
    char sz[48];
    std::snprintf(sz, sizeof(sz), "%.9g", double(f));
    std::string str(sz);
    // Nine significant digits are enough to restore a 32-bit float exactly. "%.9g" prints 1.0f as
    // "1", which GLSL would read as an int, so it becomes "1.0"; 0.5 and 1e+10 already hold a '.'
    // or an 'e' and stay as they are.
    if (str.find_first_of(".e") == std::string::npos) {
        str += ".0";
    }
    return str;
}

// Bit 0 is x and bit 3 is w, so 0xB gives "xyw" and 0 gives an empty string. Bits above the fourth
// are ignored.
std::string MaskComps(uint8_t byMask) {
    std::string str;
    for (int i = 0; i < 4; ++i) {
        if (byMask & (1u << i)) {
            str += "xyzw"[i];
        }
    }
    return str;
}

// Only the version is copied. The program, options, result and diagnostics are held by reference
// and must outlive the emitter.
GlslEmitter::GlslEmitter(const Program& program, const TranslateOptions& options, TranslatedShader& out,
                         std::vector<std::string>& vDiagnostics)
    : m_program(program), m_v(program.version), m_options(options), m_out(out), m_vDiag(vDiagnostics) {}

// Returns false so that a caller can report and leave in one statement. A null pIns, as CheckCalls
// passes, is reported as token 0.
bool GlslEmitter::Fail(const Instruction* pIns, const std::string& strMessage) {
    m_vDiag.push_back("token " + std::to_string(pIns != nullptr ? pIns->uOffset : 0) + ": " + strMessage);
    return false;
}

bool GlslEmitter::NoteSource(const Instruction& ins, const SrcParam& s, uint32_t uRows) {
    if (s.byType == kRegConst && s.bRelative) {
        // The register index is known only at run time here, so no single constant can be noted
        // and m_uConstEnd stays as it is. The flag tells whether aL or a0 supplies the offset.
        m_bRelative = true;
        (s.byRelType == kRegLoop ? m_bLoopCounter : m_bAddress) = true;
        return true;
    }
    // A matrix operand reads uRows consecutive registers of its type.
    for (uint32_t uRow = 0; uRow < uRows; ++uRow) {
        const uint32_t uReg = s.wNumber + uRow;
        // Shifting a 32-bit value by 32 or more is undefined in C++, and constant numbers do go
        // that high, so those registers get an empty bit.
        const uint32_t uBit = uReg < 32 ? 1u << uReg : 0;
        switch (s.byType) {
        case kRegTemp:
            m_dwTemps |= uBit;
            break;
        case kRegInput:
            // Pixel shaders of version 1.x read v0 and v1 without a dcl, so only the other
            // versions are held to the declaration.
            if ((m_v.byMajor >= 2 || !m_v.bPixel) && (m_dwDeclared & uBit) == 0) {
                return Fail(&ins, std::string("v") + std::to_string(uReg) + " is read but not declared");
            }
            m_dwInputs |= uBit;
            break;
        case kRegConst:
            // Constants set by def are compiled in and need no room in the application's range. An
            // m4x4 whose matrix starts at c4 notes c4 to c7 and raises the end to 8; if def
            // supplies c7, the end stops at 7.
            if (m_mapDefF.count(static_cast<uint16_t>(uReg)) == 0 && uReg + 1 > m_uConstEnd) {
                m_uConstEnd = uReg + 1;
            }
            break;
        case kRegTexture: // pixel shaders only: vertex a0 is never a source
            // Declared texture registers sit 16 bits above the vN bits in the same mask, so t2 is
            // looked up at bit 18.
            if (m_v.byMajor >= 2 && (m_dwDeclared & (uBit << 16)) == 0) {
                return Fail(&ins, std::string("t") + std::to_string(uReg) + " is read but not declared");
            }
            m_dwTexRegs |= uBit;
            break;
        case kRegConstInt:
            m_bIntUniform |= m_mapDefI.count(s.wNumber) == 0;
            break;
        case kRegConstBool:
            m_bBoolUniform |= m_mapDefB.count(s.wNumber) == 0;
            break;
        case kRegLoop:
            m_bLoopCounter = true;
            break;
        default:
            break;
        }
    }
    return true;
}

bool GlslEmitter::NoteDestination(const Instruction& ins) {
    const DstParam& d = ins.dst;
    const uint32_t uBit = d.wNumber < 32 ? 1u << d.wNumber : 0;
    switch (d.byType) {
    case kRegTemp:
        m_dwTemps |= uBit;
        break;
    // The address and texture register types share the number 3, so only the shader stage tells
    // them apart.
    case 3: // a0 or t#
        if (m_v.bPixel) {
            m_dwTexRegs |= uBit;
        } else {
            m_bAddress = true;
        }
        break;
    case kRegRastOut:
        m_out.dwOutputs |=
            d.wNumber == kRastPosition ? kOutPosition : (d.wNumber == kRastFog ? kOutFog : kOutPointSize);
        break;
    case kRegAttrOut:
        m_out.dwOutputs |= d.wNumber == 0 ? kOutDiffuse : kOutSpecular;
        break;
    case kRegTexCrdOut:
        // The output bits for texture coordinates are consecutive, so oT3 sets the bit three
        // places above kOutTexcoord0. The colour outputs below work the same way.
        m_out.dwOutputs |= kOutTexcoord0 << d.wNumber;
        break;
    case kRegColorOut:
        m_out.dwOutputs |= kOutColor0 << d.wNumber;
        break;
    case kRegDepthOut:
        m_bWritesDepth = true;
        break;
    default:
        break;
    }
    return true;
}

// The range check comes first because the stage is then used as a shift count and as an index into
// arrays of 16 entries.
bool GlslEmitter::NoteSampler(const Instruction& ins, uint32_t uStage) {
    if (uStage >= 16) {
        return Fail(&ins, "sampler stage out of range");
    }
    if (m_v.byMajor >= 2) {
        if ((m_dwDclSamplers & (1u << uStage)) == 0) {
            return Fail(&ins, std::string("s") + std::to_string(uStage) + " is sampled but not declared");
        }
    } else {
        // Shaders before version 2 carry no sampler declarations, so the texture kind has to come
        // from the caller's options.
        m_aSamplerKinds[uStage] = m_options.aSamplerKinds[uStage];
    }
    m_dwSamplers |= 1u << uStage;
    return true;
}

bool GlslEmitter::Analyse() {
    // Definitions first: a defined register is compiled in wherever it is read.
    for (const Instruction& ins : m_program.vInstructions) {
        if (ins.wOpcode == kOpDef) {
            m_mapDefF[ins.dst.wNumber] = ins.adwLiteral;
        } else if (ins.wOpcode == kOpDefi) {
            m_mapDefI[ins.dst.wNumber] = ins.adwLiteral;
        } else if (ins.wOpcode == kOpDefb) {
            m_mapDefB[ins.dst.wNumber] = ins.adwLiteral[0] != 0;
        }
    }
    bool bPrevious = false;
    for (const Instruction& ins : m_program.vInstructions) {
        const uint16_t op = ins.wOpcode;
        // A co-issued instruction uses up its partner: in the sequence a, +b, +c the pair a and b
        // is accepted, and c fails because bPrevious was cleared by b.
        if (ins.bCoissue) {
            if (!bPrevious) {
                return Fail(&ins, "co-issued instruction without an instruction to pair with");
            }
            m_bCoissue = true;
            bPrevious = false;
        } else {
            bPrevious = ins.bHasDst && op != kOpDcl && op != kOpDef && op != kOpTexkill;
        }
        if (op == kOpDef || op == kOpDefi || op == kOpDefb) {
            continue;
        }
        if (op == kOpDcl) {
            const uint32_t n = ins.dst.wNumber;
            if (ins.dst.byType == kRegSampler) {
                if (ins.bySamplerType < kSampler2D || ins.bySamplerType > kSamplerVolume) {
                    return Fail(&ins, "sampler type " + std::to_string(ins.bySamplerType) + " is unknown");
                }
                m_dwDclSamplers |= 1u << n;
                // Maps the token's sampler codes to SamplerKind by subtraction, which relies on
                // both listing the kinds in the same order. The range check above keeps the result
                // inside the enum.
                m_aSamplerKinds[n] = static_cast<SamplerKind>(ins.bySamplerType - kSampler2D);
                continue;
            }
            const uint32_t uBit = (ins.dst.byType == kRegTexture ? 1u << 16 : 1u) << n;
            if (m_dwDeclared & uBit) {
                return Fail(&ins, "register declared twice");
            }
            m_dwDeclared |= uBit;
            if (!m_v.bPixel) {
                ShaderInput input;
                input.byRegister = static_cast<uint8_t>(n);
                input.byUsage = ins.byUsage;
                input.byUsageIndex = ins.byUsageIndex;
                input.strAttribute = AttributeName(ins.byUsage, ins.byUsageIndex);
                // Inputs are bound by attribute name, so two registers with the same usage and
                // index would end up on one attribute.
                for (const ShaderInput& other : m_out.vInputs) {
                    if (other.strAttribute == input.strAttribute) {
                        return Fail(&ins, "usage " + input.strAttribute + " declared twice");
                    }
                }
                m_aInputAttribute[n] = input.strAttribute;
                m_out.vInputs.push_back(input);
            }
            continue;
        }
        for (int i = 0; i < ins.bySrcCount; ++i) {
            uint32_t uRows = 1;
            // The second source of a matrix instruction is the first of several rows, and the last
            // digit of the name is the row count: m4x3 reads three registers, m3x4 reads four.
            if (i == 1) {
                if (op == kOpM4x4 || op == kOpM3x4) {
                    uRows = 4;
                } else if (op == kOpM4x3 || op == kOpM3x3) {
                    uRows = 3;
                } else if (op == kOpM3x2) {
                    uRows = 2;
                }
            }
            if (!NoteSource(ins, ins.aSrc[i], uRows)) {
                return false;
            }
        }
        if (ins.bHasDst && op != kOpTexkill && !NoteDestination(ins)) {
            return false;
        }
        // The operand of texkill is encoded as a destination although it is read. Noting it as a
        // source makes an undeclared tN fail here as it would in any other read.
        if (op == kOpTexkill && !m_v.IsPs13Down()) {
            SrcParam reg;
            reg.byType = ins.dst.byType;
            reg.wNumber = ins.dst.wNumber;
            if (!NoteSource(ins, reg, 1)) {
                return false;
            }
        }
        // Texture instructions: which stage each samples and what state they need.
        switch (op) {
        case kOpTex:
            // Version 2 names the sampler in its second source. In earlier versions the number of
            // the destination register is the stage.
            if (!NoteSampler(ins, m_v.byMajor >= 2 ? ins.aSrc[1].wNumber : ins.dst.wNumber)) {
                return false;
            }
            break;
        case kOpTexbem:
        case kOpTexbeml:
        case kOpTexreg2ar:
        case kOpTexreg2gb:
        case kOpTexreg2rgb:
        case kOpTexm3x2tex:
        case kOpTexm3x3tex:
        case kOpTexm3x3spec:
        case kOpTexm3x3vspec:
        case kOpTexdp3tex:
            if (!NoteSampler(ins, ins.dst.wNumber)) {
                return false;
            }
            m_bBump |= op == kOpTexbem || op == kOpTexbeml;
            break;
        case kOpTexkill:
            m_bDiscard = true;
            break;
        case kOpBem:
            m_bBump = true;
            break;
        case kOpTexdepth:
        case kOpTexm3x2depth:
            m_bWritesDepth = true;
            break;
        default:
            break;
        }
        if (op == kOpTexm3x2pad || op == kOpTexm3x3pad || op == kOpTexm3x2depth) {
            m_bPad = true;
        }
    }
    // Pixel shaders 1.x have no colour output register, so r0 counts as used and colour 0 as
    // written whatever the instructions say.
    if (m_v.IsPs1x()) {
        m_dwTemps |= 1u; // r0 is the result
        m_out.dwOutputs |= kOutColor0;
    }
    if (m_bWritesDepth) {
        m_out.dwOutputs |= kOutDepth;
    }
    return true;
}

// Rejects calls to missing labels first, then looks for cycles depth first with an explicit stack.
// If l0 calls l1 and l1 calls l0, l0 is still on the path when it is met again, and the check
// fails.
bool GlslEmitter::CheckCalls() {
    for (const Function& fn : m_vFunctions) {
        for (uint16_t wLabel : fn.vCalls) {
            if (m_mapLabels.count(wLabel) == 0) {
                return Fail(nullptr, "call to label l" + std::to_string(wLabel) + ", which is not defined");
            }
        }
    }
    // GLSL has no recursion, and Direct3D forbids it: walk the call graph from every function.
    const size_t n = m_vFunctions.size();
    std::vector<int> vState(n, 0); // 0 unseen, 1 on the path, 2 done
    std::vector<std::pair<size_t, size_t>> vStack;
    for (size_t uStart = 0; uStart < n; ++uStart) {
        if (vState[uStart] != 0) {
            continue;
        }
        vStack.push_back({uStart, 0});
        vState[uStart] = 1;
        while (!vStack.empty()) {
            // Both names refer into vStack, and push_back may move its elements. That is why uNext
            // is advanced before the push and neither name is used after it.
            auto& [uFn, uNext] = vStack.back();
            if (uNext < m_vFunctions[uFn].vCalls.size()) {
                const size_t uCallee = m_mapLabels[m_vFunctions[uFn].vCalls[uNext++]];
                if (vState[uCallee] == 1) {
                    return Fail(nullptr, "subroutine " + m_vFunctions[uCallee].strName + " calls itself");
                }
                // A callee in state 2 has been walked completely and is skipped, so a subroutine
                // called from two places is not taken for a cycle.
                if (vState[uCallee] == 0) {
                    vState[uCallee] = 1;
                    vStack.push_back({uCallee, 0});
                }
            } else {
                vState[uFn] = 2;
                vStack.pop_back();
            }
        }
    }
    return true;
}

bool GlslEmitter::Run() {
    m_out = TranslatedShader();
    m_out.eStage = m_v.bPixel ? ShaderStage::Pixel : ShaderStage::Vertex;
    m_out.byMajor = m_v.byMajor;
    m_out.byMinor = m_v.byMinor;
    m_out.uInstructions = static_cast<uint32_t>(m_program.vInstructions.size());
    if (!Analyse() || !EmitBody() || !CheckCalls()) {
        return false;
    }
    std::string str;
    str.reserve(4096 + m_program.vInstructions.size() * 64);
    str += "#version 120\n// " + m_v.Name() + " translated by the QEL shader translator\n";
    EmitDeclarations(str);
    EmitHelpers(str);
    // GLSL needs a function declared before it is called, and a body may call one that is written
    // later. Entry 0 is the main routine, which is called only from main() below.
    for (size_t i = 1; i < m_vFunctions.size(); ++i) {
        str += "void " + m_vFunctions[i].strName + "();\n";
    }
    for (const Function& fn : m_vFunctions) {
        str += "void " + fn.strName + "() {\n" + fn.strBody + "}\n";
    }
    str += "void main() {\n";
    EmitPrologue(str);
    // The epilogue stays outside qel_main, so a return inside that function cannot skip it.
    str += "    qel_main();\n";
    EmitEpilogue(str);
    str += "}\n";
    m_out.strGlsl = std::move(str);
    m_out.bRelativeAddressing = m_bRelative;
    m_out.bIntConstants = m_bIntUniform;
    m_out.bBoolConstants = m_bBoolUniform;
    return true;
}

// On failure only the text is cleared; other fields of out may already be filled from the
// analysis, so the return value decides whether the result can be used.
bool TranslateShader(const void* pBytes, size_t uSize, const TranslateOptions& options, TranslatedShader& out,
                     std::vector<std::string>& vDiagnostics) {
    out = TranslatedShader();
    Program program;
    if (!ReadProgram(static_cast<const uint8_t*>(pBytes), uSize, program, vDiagnostics)) {
        return false;
    }
    GlslEmitter emitter(program, options, out, vDiagnostics);
    if (!emitter.Run()) {
        out.strGlsl.clear();
        return false;
    }
    return true;
}

} // namespace plat::shader
