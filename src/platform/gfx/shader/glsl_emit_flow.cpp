// Flow control of vs_2_0: if/else on boolean constants, loop with aL and rep on integer constants,
// subroutines as GLSL functions over the shared register globals.
#include "platform/gfx/shader/glsl_emitter.h"

namespace plat::shader {

namespace {
// The check runs before a push, so 32 blocks may be open at once and the 33rd if, loop or rep
// fails. An else takes the place of its if and adds no depth.
constexpr size_t kMaxNesting = 32;
}

// m_vBlocks is the stack of open blocks. Each closing opcode checks the kind on top before it
// writes anything, so the braces in the text stay balanced.
bool GlslEmitter::EmitFlow(const Instruction& ins) {
    const uint16_t op = ins.wOpcode;
    const std::string strSerial = std::to_string(m_nBlockSerial);
    if ((op == kOpIf || op == kOpLoop || op == kOpRep) && m_vBlocks.size() >= kMaxNesting) {
        return Fail(&ins, "blocks nested too deeply");
    }
    switch (op) {
    case kOpIf:
        Line(&ins, "if (" + BoolConst(ins.aSrc[0].wNumber) + ") {");
        m_vBlocks.push_back({Block::If, 0});
        return true;
    case kOpElse:
        if (m_vBlocks.empty() || m_vBlocks.back().eKind != Block::If) {
            return Fail(&ins, "else without if");
        }
        // Swapping If for Else makes a second else in the same block fail, while endif accepts
        // either kind.
        m_vBlocks.pop_back();
        Line(&ins, "} else {");
        m_vBlocks.push_back({Block::Else, 0});
        return true;
    case kOpEndif:
        if (m_vBlocks.empty() || (m_vBlocks.back().eKind != Block::If && m_vBlocks.back().eKind != Block::Else)) {
            return Fail(&ins, "endif without if");
        }
        m_vBlocks.pop_back();
        Line(&ins, "}");
        return true;
    case kOpLoop:
    case kOpRep: {
        // The counts are read once when the loop starts; Direct3D runs at most 255 iterations.
        const bool bLoop = op == kOpLoop;
        const std::string strLp = "qel_lp" + strSerial;
        const std::string strN = "qel_n" + strSerial;
        // This extra scope holds the constant copy and the saved aL, so endloop and endrep have
        // two braces to close.
        Line(&ins, "{");
        // loop names aL as its first source and the integer constant as its second; rep has only
        // the constant.
        Line(&ins, "ivec4 " + strLp + " = " + IntConst(ins.aSrc[bLoop ? 1 : 0].wNumber) + ";", 1);
        if (bLoop) {
            // aL belongs to the innermost loop; the outer value comes back after endloop.
            Line(&ins, "int qel_al" + strSerial + " = aL;", 1);
            // x is the count, y the start of aL and z its step: (3, 2, 4, 0) gives aL 2, 6 and 10.
            Line(&ins, "aL = " + strLp + ".y;", 1);
        }
        Line(&ins, "for (int " + strN + " = 0; " + strN + " < " + strLp + ".x && " + strN + " < 255; ++" + strN + ") {",
             1);
        // The block keeps the serial used in its names, and the increment gives the next loop
        // fresh ones.
        m_vBlocks.push_back({bLoop ? Block::Loop : Block::Rep, m_nBlockSerial++});
        return true;
    }
    case kOpEndloop:
    case kOpEndrep: {
        const Block eKind = op == kOpEndloop ? Block::Loop : Block::Rep;
        if (m_vBlocks.empty() || m_vBlocks.back().eKind != eKind) {
            return Fail(&ins, std::string(op == kOpEndloop ? "endloop without loop" : "endrep without rep"));
        }
        // m_nBlockSerial has moved on by now. With loop 0 around loop 1 it stands at 2, yet the
        // outer endloop must name qel_lp0.
        const std::string strOpen = std::to_string(m_vBlocks.back().nSerial);
        if (eKind == Block::Loop) {
            Line(&ins, "aL += qel_lp" + strOpen + ".z;");
        }
        m_vBlocks.pop_back();
        Line(&ins, "}", 1);
        if (eKind == Block::Loop) {
            // This must stand after the brace of the for but inside the outer scope, where qel_al
            // is still visible.
            Line(&ins, "aL = qel_al" + strOpen + ";", 1);
        }
        Line(&ins, "}");
        return true;
    }
    case kOpCall:
    case kOpCallnz: {
        const uint16_t wLabel = ins.aSrc[0].wNumber;
        // The label is only recorded, not looked up, because its definition may come later in the
        // shader.
        m_vFunctions[m_uCurrent].vCalls.push_back(wLabel);
        const std::string strCall = "qel_l" + std::to_string(wLabel) + "();";
        if (op == kOpCall) {
            Line(&ins, strCall);
        } else {
            Line(&ins, "if (" + BoolConst(ins.aSrc[1].wNumber) + ") {");
            Line(&ins, strCall, 1);
            Line(&ins, "}");
        }
        return true;
    }
    case kOpRet:
        Line(&ins, "return;");
        return true;
    case kOpLabel: {
        const uint16_t wLabel = ins.aSrc[0].wNumber;
        // GLSL has no nested functions, so a label can only start one when no block is open.
        if (!m_vBlocks.empty()) {
            return Fail(&ins, "label inside an if, loop or rep block");
        }
        if (m_mapLabels.count(wLabel) != 0) {
            return Fail(&ins, "label l" + std::to_string(wLabel) + " defined twice");
        }
        // The size before push_back is the index of the new entry, which also becomes the caller
        // recorded for later calls.
        m_mapLabels[wLabel] = m_vFunctions.size();
        m_uCurrent = m_vFunctions.size();
        m_vFunctions.push_back(Function{"qel_l" + std::to_string(wLabel), "", {}, true});
        return true;
    }
    default:
        return Fail(&ins, std::string("no translation for ") + OpcodeName(op, m_v));
    }
}

} // namespace plat::shader
