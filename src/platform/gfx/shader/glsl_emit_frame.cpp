// The frame around a translated body: uniform, attribute, varying and register declarations, the helper
// functions the body calls, the prologue that loads the inputs and the fixed epilogue.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/gfx/shader/glsl_emitter.h"
#include "platform/gfx/shader/varying_contract.h"

namespace plat::shader {

// Relies on the register masks and flags being final, so the body has to be translated first.
// Besides the text it fills m_out.uFloatConstants and appends to m_out.vSamplers, so a second call
// would list the samplers twice.
void GlslEmitter::EmitDeclarations(std::string& str) {
    const bool bVs = !m_v.bPixel;
    const char* szP = bVs ? "qel_v" : "qel_p";
    char sz[160];
    // A relative index may reach any register, so the array then takes the full limit. Otherwise
    // it ends at the highest need: an m_uConstEnd of 12 declares c0 to c11. At 0 the array is left
    // out, as GLSL has no arrays of size zero.
    const uint32_t uFloats = m_bRelative ? RegisterLimit(m_v, kRegConst) : m_uConstEnd;
    m_out.uFloatConstants = uFloats;
    if (uFloats != 0) {
        std::snprintf(sz, sizeof(sz), "uniform vec4 %sc[%u];\n", szP, uFloats);
        str += sz;
    }
    if (m_bIntUniform) {
        str += std::string("uniform ivec4 ") + szP + "i[16];\n";
    }
    if (m_bBoolUniform) {
        str += std::string("uniform bool ") + szP + "b[16];\n";
    }
    if (bVs) {
        // Declared without a condition because the vertex epilogue reads it in every shader.
        str += "uniform vec4 qel_vs_fixup;\n";
        for (const ShaderInput& input : m_out.vInputs) {
            str += "attribute vec4 " + input.strAttribute + ";\n";
        }
    } else {
        // Indexed by the numeric value of SamplerKind, so the order here must follow that enum.
        static const char* const s_aTypes[] = {"sampler2D", "samplerCube", "sampler3D"};
        for (uint32_t u = 0; u < 16; ++u) {
            if (m_dwSamplers & (1u << u)) {
                ShaderSampler sampler;
                sampler.byStage = static_cast<uint8_t>(u);
                sampler.eKind = m_aSamplerKinds[u];
                // Sample() builds the same name from the stage number; the two must stay in step.
                sampler.strUniform = "qel_s" + std::to_string(u);
                str += std::string("uniform ") + s_aTypes[int(sampler.eKind)] + " " + sampler.strUniform + ";\n";
                m_out.vSamplers.push_back(sampler);
            }
        }
        // The pixel epilogue always contains the fog and alpha test code, so these three are
        // needed even if the shader body uses none of them.
        str += "uniform vec4 qel_ps_fog;\nuniform vec4 qel_ps_fogcolor;\nuniform vec4 qel_ps_alphatest;\n";
        if (m_bBump) {
            str += "uniform vec4 qel_ps_bumpenv[8];\nuniform vec4 qel_ps_bumplum[8];\n";
        }
    }
    str += kVaryingDeclarations;
    // ps_1_x constants are held to -1 to 1, so a defined 1.5 becomes 1.0. NaN is tested first
    // because it fails both comparisons and would otherwise pass through.
    const bool bClamp = m_v.IsPs1x();
    for (const auto& [wReg, adw] : m_mapDefF) {
        std::string strValues;
        for (int i = 0; i < 4; ++i) {
            float f = 0;
            // The map holds raw bits. 0x3F800000 must become 1.0, while a numeric conversion would
            // give 1065353216.0.
            std::memcpy(&f, &adw[i], sizeof(f));
            if (bClamp) {
                f = std::isnan(f) ? 0.0f : (f < -1.0f ? -1.0f : (f > 1.0f ? 1.0f : f));
            }
            strValues += (i ? ", " : "") + FloatLiteral(f);
        }
        // Defined registers become constants of their own, such as qel_vk5, apart from the uniform
        // array. qel_vcr relies on this name.
        str += std::string("const vec4 ") + szP + "k" + std::to_string(wReg) + " = vec4(" + strValues + ");\n";
    }
    for (const auto& [wReg, adw] : m_mapDefI) {
        // The stored words are unsigned, so the cast is what prints 0xFFFFFFFF as -1.
        std::snprintf(sz, sizeof(sz), "const ivec4 %ski%u = ivec4(%d, %d, %d, %d);\n", szP, unsigned(wReg),
                      int32_t(adw[0]), int32_t(adw[1]), int32_t(adw[2]), int32_t(adw[3]));
        str += sz;
    }
    for (const auto& [wReg, b] : m_mapDefB) {
        str += std::string("const bool ") + szP + "kb" + std::to_string(wReg) + (b ? " = true;\n" : " = false;\n");
    }
    // Registers are globals so that subroutines share them.
    for (uint32_t u = 0; u < 32; ++u) {
        if (m_dwTemps & (1u << u)) {
            str += "vec4 r" + std::to_string(u) + ";\n";
        }
    }
    // A vertex shader gets its v registers from the declared mask, while the prologue loads them
    // from m_out.vInputs. Each register in that list needs its bit here, or the prologue would
    // assign to an undeclared name.
    const uint32_t dwInputs = bVs ? (m_dwDeclared & 0xFFFF) : m_dwInputs;
    for (uint32_t u = 0; u < 16; ++u) {
        if (dwInputs & (1u << u)) {
            str += "vec4 v" + std::to_string(u) + ";\n";
        }
    }
    if (bVs) {
        if (m_bAddress) {
            str += "ivec4 a0;\n";
        }
        if (m_bLoopCounter) {
            str += "int aL;\n";
        }
        // Outputs that the shader does not write get no global. The epilogue tests the same bits
        // and uses a default in their place.
        const uint32_t dw = m_out.dwOutputs;
        str += (dw & kOutPosition) ? "vec4 oPos;\n" : "";
        str += (dw & kOutFog) ? "vec4 oFog;\n" : "";
        str += (dw & kOutPointSize) ? "vec4 oPts;\n" : "";
        str += (dw & kOutDiffuse) ? "vec4 oD0;\n" : "";
        str += (dw & kOutSpecular) ? "vec4 oD1;\n" : "";
        for (int i = 0; i < kTexcoordVaryings; ++i) {
            if (dw & (kOutTexcoord0 << i)) {
                str += "vec4 oT" + std::to_string(i) + ";\n";
            }
        }
    } else {
        for (uint32_t u = 0; u < 8; ++u) {
            if (m_dwTexRegs & (1u << u)) {
                str += "vec4 t" + std::to_string(u) + ";\n";
            }
        }
        // ps_1_x has no oC registers; its colour result is r0.
        if (m_v.byMajor >= 2) {
            for (int i = 0; i < 4; ++i) {
                if (m_out.dwOutputs & (kOutColor0 << i)) {
                    str += "vec4 oC" + std::to_string(i) + ";\n";
                }
            }
        }
        str += m_bWritesDepth ? "vec4 oDepth;\n" : "";
        str += m_bPad ? "vec4 qel_pad;\n" : "";
        str += m_bCoissue ? "vec4 qel_co;\n" : "";
    }
}

// Only helpers whose bit is set are written. GLSL needs a function declared before it is called,
// so this text has to come ahead of the body and qel_log ahead of qel_logp.
void GlslEmitter::EmitHelpers(std::string& str) {
    if (m_dwHelpers & kHelpRelative) {
        // Direct3D reads (0, 0, 0, 0) outside the register file; defined registers win over the array.
        const char* szP = m_v.bPixel ? "qel_p" : "qel_v";
        // The bound is the size that EmitDeclarations stored, so that method has to run first. The
        // index is tested against each defined register before the array is read: with c5 defined,
        // index 5 returns qel_vk5.
        str += "vec4 qel_vcr(int i) {\n";
        str += "    if (i < 0 || i >= " + std::to_string(m_out.uFloatConstants) +
               ") {\n        return vec4(0.0);\n    }\n";
        for (const auto& entry : m_mapDefF) {
            const std::string strReg = std::to_string(entry.first);
            str += "    if (i == " + strReg + ") {\n        return " + szP + "k" + strReg + ";\n    }\n";
        }
        str += std::string("    return ") + szP + "c[i];\n}\n";
    }
    // kHelpLogp also brings in qel_log because qel_logp calls it. The sign is dropped, so -8 gives
    // 3, and zero gives the lowest finite float, as log2(0) is undefined in GLSL.
    if (m_dwHelpers & (kHelpLog | kHelpLogp)) {
        str += "float qel_log(float x) {\n    float a = abs(x);\n"
               "    return a == 0.0 ? -3.402823466e+38 : log2(a);\n}\n";
    }
    if (m_dwHelpers & kHelpLogp) {
        // Splits the value into exponent and mantissa: 10 gives e = 3, 10 / 8 = 1.25 and a full
        // log of about 3.32.
        str += "vec4 qel_logp(float x) {\n    float a = abs(x);\n"
               "    if (a == 0.0) {\n        return vec4(-3.402823466e+38, 1.0, -3.402823466e+38, 1.0);\n    }\n"
               "    float e = floor(log2(a));\n    return vec4(e, a / exp2(e), qel_log(x), 1.0);\n}\n";
    }
    if (m_dwHelpers & kHelpExpp) {
        // For 2.5 the result is (4, 0.5, 5.657, 1): the power of the whole part, the fraction,
        // then the full power.
        str += "vec4 qel_expp(float x) {\n    float f = floor(x);\n"
               "    return vec4(exp2(f), x - f, exp2(x), 1.0);\n}\n";
    }
    if (m_dwHelpers & kHelpLit) {
        // An input with x 0.5, y 0.25 and w 2 gives (1, 0.5, 0.0625, 1). If x is not positive, y
        // and z both stay 0. pow runs only for a positive base, since GLSL leaves a negative one
        // undefined.
        str += "vec4 qel_lit(vec4 s) {\n    vec4 d = vec4(1.0, 0.0, 0.0, 1.0);\n"
               "    float p = clamp(s.w, -127.9961, 127.9961);\n"
               "    if (s.x > 0.0) {\n        d.y = s.x;\n        if (s.y > 0.0) {\n"
               "            d.z = pow(s.y, p);\n        }\n    }\n    return d;\n}\n";
    }
    if (m_dwHelpers & kHelpDz) {
        str += "vec4 qel_dz(vec4 v) {\n    return vec4(v.xy / v.z, 1.0, 1.0);\n}\n";
    }
    if (m_dwHelpers & kHelpDw) {
        str += "vec4 qel_dw(vec4 v) {\n    return vec4(v.xy / v.w, 1.0, 1.0);\n}\n";
    }
}

// GLSL globals start undefined, so the registers get a value before the body runs. The masks
// tested here are those of EmitDeclarations, which keeps each assignment matched by a declaration.
void GlslEmitter::EmitPrologue(std::string& str) {
    for (uint32_t u = 0; u < 32; ++u) {
        if (m_dwTemps & (1u << u)) {
            str += "    r" + std::to_string(u) + " = vec4(0.0);\n";
        }
    }
    if (!m_v.bPixel) {
        for (const ShaderInput& input : m_out.vInputs) {
            str += "    v" + std::to_string(input.byRegister) + " = " + input.strAttribute + ";\n";
        }
        str += m_bAddress ? "    a0 = ivec4(0);\n" : "";
        str += m_bLoopCounter ? "    aL = 0;\n" : "";
        const uint32_t dw = m_out.dwOutputs;
        // These defaults matter when a shader writes only some components: one that sets just
        // oPos.xyz keeps w at 1. They equal what the epilogue uses for outputs that are not
        // written at all.
        str += (dw & kOutPosition) ? "    oPos = vec4(0.0, 0.0, 0.0, 1.0);\n" : "";
        str += (dw & kOutFog) ? "    oFog = vec4(1.0);\n" : "";
        str += (dw & kOutPointSize) ? "    oPts = vec4(1.0);\n" : "";
        str += (dw & kOutDiffuse) ? "    oD0 = vec4(1.0);\n" : "";
        str += (dw & kOutSpecular) ? "    oD1 = vec4(0.0);\n" : "";
        for (int i = 0; i < kTexcoordVaryings; ++i) {
            if (dw & (kOutTexcoord0 << i)) {
                str += "    oT" + std::to_string(i) + " = vec4(0.0, 0.0, 0.0, 1.0);\n";
            }
        }
        return;
    }
    for (uint32_t u = 0; u < 2; ++u) {
        // qel_D0 and qel_D1 are the colours that the vertex epilogue has already clamped to 0 to
        // 1.
        if (m_dwInputs & (1u << u)) {
            str += "    v" + std::to_string(u) + " = qel_D" + std::to_string(u) + ";\n";
        }
    }
    for (uint32_t u = 0; u < 8; ++u) {
        if (m_dwTexRegs & (1u << u)) {
            // Varyings are read-only in a fragment shader, so the body works on this copy, which
            // texture instructions can overwrite.
            str += "    t" + std::to_string(u) + " = qel_T" + std::to_string(u) + ";\n";
        }
    }
    if (m_v.byMajor >= 2) {
        for (int i = 0; i < 4; ++i) {
            if (m_out.dwOutputs & (kOutColor0 << i)) {
                str += "    oC" + std::to_string(i) + " = vec4(0.0);\n";
            }
        }
    }
    // A path that never sets oDepth then still yields the depth of the fragment itself.
    str += m_bWritesDepth ? "    oDepth = vec4(gl_FragCoord.z);\n" : "";
    str += m_bPad ? "    qel_pad = vec4(0.0);\n" : "";
}

// For vertex shaders every varying is assigned, written by the shader or not, since an unassigned
// one is undefined in the pixel shader. For pixel shaders the alpha test compares on a 0 to 255
// scale, so an alpha of 0.5 becomes 128 and the reference must use that scale too. Compare codes 0
// and 8 skip the test, and code 1 matches no term, so it discards every pixel.
void GlslEmitter::EmitEpilogue(std::string& str) {
    const uint32_t dw = m_out.dwOutputs;
    if (!m_v.bPixel) {
        str += (dw & kOutPosition) ? "    gl_Position = oPos;\n" : "    gl_Position = vec4(0.0, 0.0, 0.0, 1.0);\n";
        // The order matters: y is scaled first, so the offset in zw is not scaled with it.
        // Multiplying the offset by w keeps it constant after the perspective divide. The last
        // line maps Direct3D depth 0 to w onto the OpenGL range -w to w: z = 0 becomes -w and z =
        // w stays w.
        str += "    gl_Position.y *= qel_vs_fixup.y;\n"
               "    gl_Position.xy += qel_vs_fixup.zw * gl_Position.w;\n"
               "    gl_Position.z = gl_Position.z * 2.0 - gl_Position.w;\n";
        str += (dw & kOutDiffuse) ? "    qel_D0 = clamp(oD0, 0.0, 1.0);\n" : "    qel_D0 = vec4(1.0);\n";
        str += (dw & kOutSpecular) ? "    qel_D1 = clamp(oD1, 0.0, 1.0);\n" : "    qel_D1 = vec4(0.0);\n";
        for (int i = 0; i < kTexcoordVaryings; ++i) {
            const std::string strN = std::to_string(i);
            str += (dw & (kOutTexcoord0 << i)) ? "    qel_T" + strN + " = oT" + strN + ";\n"
                                               : "    qel_T" + strN + " = vec4(0.0, 0.0, 0.0, 1.0);\n";
        }
        str += (dw & kOutFog) ? "    qel_Fog = clamp(oFog.x, 0.0, 1.0);\n" : "    qel_Fog = 1.0;\n";
        // Written only when the shader sets a size; there is no default here, unlike for the
        // varyings.
        str += (dw & kOutPointSize) ? "    gl_PointSize = oPts.x;\n" : "";
        return;
    }
    // The fog block works on this copy. Its mode in qel_ps_fog.x is compared at half steps: 1 uses
    // the interpolated qel_Fog, 2 is linear, 3 exponential and 4 exponential squared. Linear fog
    // with y = 100, z = 0.02 and a distance of 75 gives 0.5. A factor of 1 keeps the shader
    // colour, and alpha is never fogged.
    str += m_v.IsPs1x() ? "    vec4 qel_color = r0;\n"
                        : ((dw & kOutColor0) ? "    vec4 qel_color = oC0;\n" : "    vec4 qel_color = vec4(0.0);\n");
    // Fog and alpha test come after the pixel shader in Direct3D 9.
    str += "    if (qel_ps_fog.x > 0.5) {\n"
           "        float qel_d = qel_ps_fogcolor.w > 0.5 ? 1.0 / gl_FragCoord.w : gl_FragCoord.z;\n"
           "        float qel_f = qel_Fog;\n"
           "        if (qel_ps_fog.x > 3.5) {\n"
           "            qel_f = exp(-(qel_ps_fog.w * qel_d) * (qel_ps_fog.w * qel_d));\n"
           "        } else if (qel_ps_fog.x > 2.5) {\n"
           "            qel_f = exp(-qel_ps_fog.w * qel_d);\n"
           "        } else if (qel_ps_fog.x > 1.5) {\n"
           "            qel_f = (qel_ps_fog.y - qel_d) * qel_ps_fog.z;\n"
           "        }\n"
           "        qel_color.rgb = mix(qel_ps_fogcolor.rgb, qel_color.rgb, clamp(qel_f, 0.0, 1.0));\n"
           "    }\n"
           "    int qel_cmp = int(qel_ps_alphatest.x + 0.5);\n"
           "    if (qel_cmp != 0 && qel_cmp != 8) {\n"
           "        float qel_a = floor(clamp(qel_color.a, 0.0, 1.0) * 255.0 + 0.5);\n"
           "        float qel_r = qel_ps_alphatest.y;\n"
           "        bool qel_pass = (qel_cmp == 2 && qel_a < qel_r) || (qel_cmp == 3 && qel_a == qel_r) ||\n"
           "                        (qel_cmp == 4 && qel_a <= qel_r) || (qel_cmp == 5 && qel_a > qel_r) ||\n"
           "                        (qel_cmp == 6 && qel_a != qel_r) || (qel_cmp == 7 && qel_a >= qel_r);\n"
           "        if (!qel_pass) {\n"
           "            discard;\n"
           "        }\n"
           "    }\n"
           "    gl_FragData[0] = qel_color;\n";
    if (m_v.byMajor >= 2) {
        // Starts at 1 because target 0 has been written from the fogged colour. The other targets
        // get their registers unchanged.
        for (int i = 1; i < 4; ++i) {
            if (dw & (kOutColor0 << i)) {
                str += "    gl_FragData[" + std::to_string(i) + "] = oC" + std::to_string(i) + ";\n";
            }
        }
    }
    // The assignment stands outside any condition, since GLSL leaves the depth undefined on paths
    // that skip it once a shader writes it anywhere.
    str += m_bWritesDepth ? "    gl_FragDepth = clamp(oDepth.x, 0.0, 1.0);\n" : "";
}

} // namespace plat::shader
