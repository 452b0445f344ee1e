// The GLSL writer behind TranslateShader (internal): register usage, declarations, the instruction
// families and the epilogue, over a decoded Program.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/gfx/shader/shader_program.h"
#include "platform/gfx/shader/shader_translator.h"

namespace plat::shader {

class GlslEmitter {
public:
    GlslEmitter(const Program& program, const TranslateOptions& options, TranslatedShader& out,
                std::vector<std::string>& vDiagnostics);
    bool Run();

private:
    struct Function {
        std::string strName;
        std::string strBody;
        std::vector<uint16_t> vCalls; // labels called
        bool bDefined = false;
    };
    enum class Block : uint8_t { If, Else, Loop, Rep };

    // glsl_emitter.cpp: usage and calls; glsl_emit_frame.cpp: declarations, helpers, prologue, epilogue
    bool Fail(const Instruction* pIns, const std::string& strMessage);
    bool Analyse();
    bool NoteSource(const Instruction& ins, const SrcParam& s, uint32_t uRows);
    bool NoteDestination(const Instruction& ins);
    bool NoteSampler(const Instruction& ins, uint32_t uStage);
    void EmitDeclarations(std::string& str);
    void EmitHelpers(std::string& str);
    void EmitPrologue(std::string& str);
    void EmitEpilogue(std::string& str);
    bool CheckCalls();

    // glsl_emit_body.cpp: operands, assignment and the instruction dispatch
    bool EmitBody();
    bool EmitInstruction(const Instruction& ins);
    void Line(const Instruction* pIns, const std::string& strText, int nIndentDelta = 0);
    std::string RegisterRead(const SrcParam& s, uint32_t uRow) const;
    std::string Src(const Instruction& ins, int nIndex, const std::string& strComps, uint32_t uRow = 0) const;
    std::string Scalar(const Instruction& ins, int nIndex) const { return Src(ins, nIndex, "w"); }
    std::string DstName(const DstParam& d) const;
    void AssignN(const Instruction& ins, const std::string& strExpr);      // strExpr has the mask's components
    void AssignScalar(const Instruction& ins, const std::string& strExpr); // broadcast to the mask
    void AssignVec4(const Instruction& ins, const std::string& strExpr);   // a vec4, masked
    void AssignTarget(const Instruction& ins, std::string strValue);
    bool EmitArithmetic(const Instruction& ins);
    std::string IntConst(uint16_t wNumber) const;
    std::string BoolConst(uint16_t wNumber) const;

    // glsl_emit_flow.cpp
    bool EmitFlow(const Instruction& ins);
    // glsl_emit_texture.cpp
    bool EmitTexture(const Instruction& ins);
    std::string Sample(uint32_t uStage, const std::string& strCoord, uint8_t byControls) const;
    std::string TexCoord(uint32_t uStage) const { return "qel_T" + std::to_string(uStage); }

    const Program& m_program;
    const ShaderVersion m_v;
    const TranslateOptions& m_options;
    TranslatedShader& m_out;
    std::vector<std::string>& m_vDiag;

    // Usage collected before anything is written.
    uint32_t m_dwTemps = 0;
    uint32_t m_dwInputs = 0;   // vN read
    uint32_t m_dwTexRegs = 0;  // tN (pixel shaders)
    uint32_t m_dwDeclared = 0; // vN declared (bits 0..15), ps_2_0 tN (bits 16..23)
    uint32_t m_dwSamplers = 0; // stages sampled
    std::array<SamplerKind, 16> m_aSamplerKinds{};
    enum HelperBit : uint32_t {
        kHelpRelative = 1,
        kHelpLog = 2,
        kHelpLogp = 4,
        kHelpExpp = 8,
        kHelpLit = 16,
        kHelpDz = 32,
        kHelpDw = 64,
    };
    uint32_t m_dwDclSamplers = 0;
    uint32_t m_uConstEnd = 0; // one past the highest application float constant read
    bool m_bRelative = false;
    bool m_bIntUniform = false;
    bool m_bBoolUniform = false;
    bool m_bAddress = false;
    bool m_bLoopCounter = false;
    bool m_bPad = false; // ps 1.x matrix texture addressing
    bool m_bCoissue = false;
    bool m_bWritesDepth = false;
    bool m_bDiscard = false;
    bool m_bBump = false;             // bump environment uniforms
    mutable uint32_t m_dwHelpers = 0; // HelperBit: functions the body calls
    std::map<uint16_t, std::array<uint32_t, 4>> m_mapDefF;
    std::map<uint16_t, std::array<uint32_t, 4>> m_mapDefI;
    std::map<uint16_t, uint32_t> m_mapDefB;
    std::array<std::string, 16> m_aInputAttribute{}; // vertex inputs by register

    // Emission state.
    std::vector<Function> m_vFunctions; // 0 is the main routine
    std::map<uint16_t, size_t> m_mapLabels;
    size_t m_uCurrent = 0;
    struct OpenBlock {
        Block eKind;
        int nSerial;
    };
    std::vector<OpenBlock> m_vBlocks;
    int m_nBlockSerial = 0;
    bool m_bRedirect = false; // write the next result to qel_co (co-issue)
    int m_nPadCount = 0;      // texm3x2pad / texm3x3pad seen since the last matrix lookup
    std::array<uint32_t, 2> m_aPadStage{};
    std::string m_strCoissueCopy;
};

std::string FloatLiteral(float f);
std::string MaskComps(uint8_t byMask);

} // namespace plat::shader
