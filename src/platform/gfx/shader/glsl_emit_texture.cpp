// Texture instructions: ps 1.1-1.3 texture addressing (tex, texcoord, bump and matrix lookups), ps 1.4
// texld/texcrd/texdepth/bem, ps_2_0 texld with projection and bias, and texkill for all of them.
#include "platform/gfx/shader/glsl_emitter.h"

namespace plat::shader {

// Returns a GLSL expression and emits nothing. The coordinate text is pasted in, sometimes twice,
// and a swizzle is put right behind it, so it must be a name or a closed expression such as
// vec4(...). Stage 2 with t2 and no controls gives texture2D(qel_s2, t2.xy) for a 2D sampler.
std::string GlslEmitter::Sample(uint32_t uStage, const std::string& c, uint8_t byControls) const {
    const std::string s = "qel_s" + std::to_string(uStage);
    const bool bProject = (byControls & kTexldProject) != 0;
    const bool bBias = (byControls & kTexldBias) != 0;
    switch (m_aSamplerKinds[uStage & 15]) {
    case SamplerKind::Cube:
        // GLSL has no projected cube lookup, so the divide is written out. In all three kinds
        // projection is tested first, and the bias is ignored when both bits are set.
        if (bProject) {
            return "textureCube(" + s + ", " + c + ".xyz / " + c + ".w)";
        }
        return "textureCube(" + s + ", " + c + ".xyz" + (bBias ? ", " + c + ".w)" : ")");
    case SamplerKind::Volume:
        if (bProject) {
            return "texture3DProj(" + s + ", " + c + ")";
        }
        return "texture3D(" + s + ", " + c + ".xyz" + (bBias ? ", " + c + ".w)" : ")");
    default:
        if (bProject) {
            return "texture2DProj(" + s + ", " + c + ")";
        }
        return "texture2D(" + s + ", " + c + ".xy" + (bBias ? ", " + c + ".w)" : ")");
    }
}

// In ps_1_x the destination number m is also the texture stage; ps_2_0 names its sampler in the
// second source.
bool GlslEmitter::EmitTexture(const Instruction& ins) {
    const uint16_t op = ins.wOpcode;
    const uint32_t m = ins.dst.wNumber;
    const std::string strT = std::string("t") + std::to_string(m);
    const std::string strCoord = TexCoord(m);
    // The source register of the ps 1.1-1.3 addressing instructions, with its modifier (t0_bx2).
    const bool bAddressing = m_v.IsPs13Down() && ins.bySrcCount > 0;
    // Sources are read here only for ps 1.1-1.3. Later versions fetch their own in the cases
    // below, so these strings stay empty for them.
    const std::string strSrcReg = bAddressing ? Src(ins, 0, "xyzw") : "";
    const std::string strDot = bAddressing ? "dot(" + strCoord + ".xyz, " + Src(ins, 0, "xyz") + ")" : "";
    // Writes the whole t register of this stage, whereas the ps 1.4 and ps_2_0 forms go through
    // AssignVec4 with the instruction.
    auto Store = [&](const std::string& strValue) { Line(&ins, strT + " = " + strValue + ";"); };
    // The count must match exactly, so a 3x3 instruction after one pad fails. Resetting it lets
    // the next matrix start again at qel_pad.x.
    auto EndMatrix = [&](int nPads) {
        if (m_nPadCount != nPads) {
            return Fail(&ins, std::string(OpcodeName(op, m_v)) + " needs " + std::to_string(nPads) +
                                  " pad instructions before it");
        }
        m_nPadCount = 0;
        return true;
    };
    switch (op) {
    case kOpTex:
        if (m_v.IsPs13Down()) {
            Store(Sample(m, strCoord, 0));
        } else if (m_v.IsPs14()) {
            AssignVec4(ins, Sample(m, Src(ins, 0, "xyzw"), 0));
        } else {
            AssignVec4(ins, Sample(ins.aSrc[1].wNumber, Src(ins, 0, "xyzw"), ins.byControls));
        }
        return true;
    case kOpTexcoord:
        if (m_v.IsPs13Down()) {
            Store("vec4(clamp(" + strCoord + ".xyz, 0.0, 1.0), 1.0)");
        } else {
            AssignVec4(ins, Src(ins, 0, "xyzw"));
        }
        return true;
    case kOpTexkill: {
        // ps 1.x tests x, y and z of the coordinates or register; ps_2_0 all four components.
        std::string strValue = m_v.IsPs13Down() ? strCoord : DstName(ins.dst);
        // One negative component is enough to discard, and the test is strict, so exactly 0.0
        // survives.
        const std::string strTest = m_v.byMajor >= 2 ? "any(lessThan(" + strValue + ", vec4(0.0)))"
                                                     : "any(lessThan(" + strValue + ".xyz, vec3(0.0)))";
        Line(&ins, "if (" + strTest + ") {");
        Line(&ins, "discard;", 1);
        Line(&ins, "}");
        return true;
    }
    case kOpTexbem:
    case kOpTexbeml: {
        // The environment matrix is read by columns: u gains x * n.x + z * n.y, v gains y * n.x +
        // w * n.y. Coordinates (0.5, 0.5) with n = (0.2, 0.4) and a matrix of (0.1, 0, 0, 0.1)
        // sample at (0.52, 0.54).
        const std::string e = "qel_ps_bumpenv[" + std::to_string(m) + "]";
        const std::string& n = strSrcReg;
        Store(Sample(m,
                     "vec4(" + strCoord + ".x + " + e + ".x * " + n + ".x + " + e + ".z * " + n + ".y, " + strCoord +
                         ".y + " + e + ".y * " + n + ".x + " + e + ".w * " + n + ".y, 0.0, 1.0)",
                     0));
        // The scale is applied to the colour just sampled, so it has to follow the Store, and it
        // affects alpha as well.
        if (op == kOpTexbeml) {
            const std::string l = "qel_ps_bumplum[" + std::to_string(m) + "]";
            Line(&ins, strT + " *= clamp(" + n + ".z * " + l + ".x + " + l + ".y, 0.0, 1.0);");
        }
        return true;
    }
    case kOpTexreg2ar:
        // Alpha of the source becomes u and red becomes v.
        Store(Sample(m, "vec4(" + strSrcReg + ".w, " + strSrcReg + ".x, 0.0, 1.0)", 0));
        return true;
    case kOpTexreg2gb:
        Store(Sample(m, "vec4(" + strSrcReg + ".y, " + strSrcReg + ".z, 0.0, 1.0)", 0));
        return true;
    case kOpTexreg2rgb:
        Store(Sample(m, "vec4(" + strSrcReg + ".xyz, 1.0)", 0));
        return true;
    case kOpTexm3x2pad:
    case kOpTexm3x3pad: {
        const int nMax = op == kOpTexm3x2pad ? 1 : 2;
        // Keeps the index below 2, which both the component string and the choice of matrix row
        // depend on.
        if (m_nPadCount >= nMax) {
            return Fail(&ins, "too many pad instructions in a row");
        }
        // texm3x3vspec later needs to know which stages the pads used, as it reads the w of their
        // coordinates.
        m_aPadStage[size_t(m_nPadCount)] = m;
        Line(&ins, std::string("qel_pad.") + "xy"[m_nPadCount] + " = " + strDot + ";");
        ++m_nPadCount;
        return true;
    }
    case kOpTexm3x2tex:
        if (!EndMatrix(1)) {
            return false;
        }
        // The final instruction supplies the last matrix row itself, so a 3x2 matrix has one pad
        // and a 3x3 has two.
        Line(&ins, "qel_pad.y = " + strDot + ";");
        Store(Sample(m, "vec4(qel_pad.xy, 0.0, 1.0)", 0));
        return true;
    case kOpTexm3x2depth:
        if (!EndMatrix(1)) {
            return false;
        }
        Line(&ins, "qel_pad.y = " + strDot + ";");
        // A zero divisor gives the far depth 1.0. Otherwise 0.3 / 0.6 gives 0.5, and the epilogue
        // clamps the result.
        Line(&ins, "oDepth.x = qel_pad.y == 0.0 ? 1.0 : qel_pad.x / qel_pad.y;");
        return true;
    case kOpTexm3x3tex:
    case kOpTexm3x3:
    case kOpTexm3x3spec:
    case kOpTexm3x3vspec: {
        if (!EndMatrix(2)) {
            return false;
        }
        Line(&ins, "qel_pad.z = " + strDot + ";");
        if (op == kOpTexm3x3tex) {
            Store(Sample(m, "vec4(qel_pad.xyz, 1.0)", 0));
        } else if (op == kOpTexm3x3) {
            Store("vec4(qel_pad.xyz, 1.0)");
        } else {
            // Reflect the eye vector about the looked-up normal.
            const std::string strEye = op == kOpTexm3x3spec ? Src(ins, 1, "xyz")
                                                            : "vec3(" + TexCoord(m_aPadStage[0]) + ".w, " +
                                                                  TexCoord(m_aPadStage[1]) + ".w, " + strCoord + ".w)";
            // Dividing by the squared length means the normal need not be unit length. A normal of
            // (0, 0, 2) and an eye of (1, 0, 1) give 2 * 2 / 4 = 1 times the normal, minus the
            // eye: (-1, 0, 1). The eye is the second source for texm3x3spec, and the w components
            // of the three stages for texm3x3vspec.
            Store(Sample(m,
                         "vec4(2.0 * dot(qel_pad.xyz, " + strEye +
                             ") / dot(qel_pad.xyz, qel_pad.xyz) * qel_pad.xyz - " + strEye + ", 1.0)",
                         0));
        }
        return true;
    }
    case kOpTexdp3tex:
        // The dot product serves as u with v at 0, a lookup along one row.
        Store(Sample(m, "vec4(" + strDot + ", 0.0, 0.0, 1.0)", 0));
        return true;
    case kOpTexdp3:
        Store("vec4(" + strDot + ")");
        return true;
    case kOpTexdepth:
        // The emitted line names r5 directly, so another destination would be silently ignored
        // without this check.
        if (m != 5) {
            return Fail(&ins, "texdepth writes r5 only");
        }
        Line(&ins, "oDepth.x = r5.y == 0.0 ? 1.0 : r5.x / r5.y;");
        return true;
    case kOpBem: {
        const std::string e = "qel_ps_bumpenv[" + std::to_string(m) + "]";
        const std::string a = Src(ins, 0, "xyzw");
        const std::string b = Src(ins, 1, "xyzw");
        // The same matrix sum as in texbem, but the result goes to the destination register and
        // nothing is sampled.
        AssignVec4(ins, "vec4(" + a + ".x + " + e + ".x * " + b + ".x + " + e + ".z * " + b + ".y, " + a + ".y + " + e +
                            ".y * " + b + ".x + " + e + ".w * " + b + ".y, 0.0, 0.0)");
        return true;
    }
    default:
        return Fail(&ins, std::string("no translation for ") + OpcodeName(op, m_v));
    }
}

} // namespace plat::shader
