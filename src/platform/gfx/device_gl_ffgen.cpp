// GLSL 1.20 of the fixed-function pipeline from its packed keys. The vertex program does Direct3D's
// transforms (row vectors: the matrices load unchanged and multiply from the left in GLSL), lighting,
// vertex fog and texture-coordinate generation and transforms; the fragment program runs the texture
// stages, the specular add, fog and the alpha test. Both follow the varying contract, so either one
// links with a translated shader of the other stage.
#include <string>

#include "platform/gfx/device_gl_internal.h"
#include "platform/gfx/shader/varying_contract.h"

namespace plat::gl {
namespace {

std::string N(uint32_t u) {
    return std::to_string(u);
}

// Input set n as the vector a texture matrix multiplies: a 1 after the last component, as Direct3D does.
std::string SetForMatrix(uint32_t uSet, uint8_t bySize) {
    // Two components become (u, v, 1, 0), so the matrix's third row supplies the translation: r.x
    // = u * _11 + v * _21 + _31. Padding with (0, 1) instead would take it from the fourth row.
    // Four components already fill the vector and go in as they are.
    const std::string a = "qel_a_texcoord" + N(uSet);
    switch (bySize) {
    case 1:
        return "vec4(" + a + ".x, 1.0, 0.0, 0.0)";
    case 2:
        return "vec4(" + a + ".xy, 1.0, 0.0)";
    case 3:
        return "vec4(" + a + ".xyz, 1.0)";
    default:
        return a;
    }
}

// Gives the name of a GLSL variable, not a value: vd and vs are the locals that
// GenerateVertexProgram declares at the top of main. Any source other than the two vertex colours
// falls back to the material uniform.
std::string MaterialColor(uint8_t bySource, const char* szMaterial) {
    return bySource == D3DMCS_COLOR1 ? "vd" : bySource == D3DMCS_COLOR2 ? "vs" : szMaterial;
}

// Appends to the body of main, so P, vd and vs must be declared before it. It writes both colour
// varyings. The key fixes only which light slots are on and of what kind; colours, positions and
// attenuation are uniforms and can change without a new program.
void EmitLighting(const FfVertexKey& k, std::string& s) {
    // Without a normal N is zero, every NdotL is zero, and only the ambient and emissive parts
    // remain.
    s += "    vec3 N = qel_ff_normal * " + std::string(k.byNormal ? "qel_a_normal0.xyz" : "vec3(0.0)") + ";\n";
    // Left out, a scaled normal matrix scales the brightness too. The 1e-20 floor keeps a zero
    // normal at zero instead of dividing by zero.
    if (k.byNormalize) {
        s += "    N *= inversesqrt(max(dot(N, N), 1e-20));\n";
    }
    s += "    vec3 V = -P * inversesqrt(max(dot(P, P), 1e-20));\n"; // towards the eye (local viewer)
    s += "    vec3 amb = qel_ff_ambient.rgb;\n    vec3 dif = vec3(0.0);\n    vec3 spe = vec3(0.0);\n";
    for (uint32_t i = 0; i < 8; ++i) {
        if (k.abyLight[i] == 0) {
            continue;
        }
        std::string I = "[";
        I += N(i);
        I += ']';
        s += "    {\n";
        // Kind 1 is a directional light: qel_ff_lpos then holds the direction the light travels,
        // negated so that L points towards the light, and distance plays no part.
        if (k.abyLight[i] == 1) {
            s += "        vec3 L = -qel_ff_lpos" + I + ".xyz;\n        float att = 1.0;\n";
        } else {
            // In c, x, y and z are the constant, linear and quadratic factors and w is the range.
            // With c = (1, 0, 0.01, 50), a distance of 10 gives 1 / (1 + 1) = 0.5, and one of 60
            // gives 0.
            s += "        vec3 d = qel_ff_lpos" + I +
                 ".xyz - P;\n        float dist = length(d);\n"
                 "        vec3 L = d / max(dist, 1e-20);\n"
                 "        vec4 c = qel_ff_latt" +
                 I +
                 ";\n"
                 "        float att = dist > c.w ? 0.0 : 1.0 / max(c.x + c.y * dist + c.z * dist * dist, 1e-20);\n";
        }
        // The ambient part is added before the facing test, so surfaces turned away from the light
        // still get it; diffuse and specular need NdotL above zero.
        s += "        amb += qel_ff_lamb" + I +
             ".rgb * att;\n"
             "        float NdotL = dot(N, L);\n"
             "        if (NdotL > 0.0) {\n"
             "            dif += qel_ff_ldiff" +
             I + ".rgb * (NdotL * att);\n";
        // The test on the power matters: pow with an exponent of 0 gives 1, which would light the
        // whole facing side instead of showing no highlight.
        if (k.bySpecularEnable) {
            s += "            float NdotH = max(dot(N, normalize(L + V)), 0.0);\n"
                 "            if (NdotH > 0.0 && qel_ff_mpower > 0.0) {\n"
                 "                spe += qel_ff_lspec" +
                 I +
                 ".rgb * (pow(NdotH, qel_ff_mpower) * att);\n"
                 "            }\n";
        }
        s += "        }\n    }\n";
    }
    // The order in abyMaterialSource is diffuse, specular, ambient, emissive.
    const std::string md = MaterialColor(k.abyMaterialSource[0], "qel_ff_mdiff");
    const std::string ms = MaterialColor(k.abyMaterialSource[1], "qel_ff_mspec");
    const std::string ma = MaterialColor(k.abyMaterialSource[2], "qel_ff_mamb");
    const std::string me = MaterialColor(k.abyMaterialSource[3], "qel_ff_memis");
    // The sum is clamped once, after all lights, so several weak lights add up correctly. Alpha
    // comes from the diffuse source alone; no light changes it.
    s += "    qel_D0 = vec4(clamp(" + me + ".rgb + " + ma + ".rgb * amb + " + md + ".rgb * dif, 0.0, 1.0), " + md +
         ".a);\n";
    s += k.bySpecularEnable ? "    qel_D1 = vec4(clamp(" + ms + ".rgb * spe, 0.0, 1.0), " + ms + ".a);\n"
                            : "    qel_D1 = vec4(0.0, 0.0, 0.0, " + ms + ".a);\n";
}

// Writes all eight coordinate varyings, (0, 0, 0, 1) for unused stages, so a fragment shader that
// reads any of them finds a defined value. Generation 1 takes the view-space position, 2 the
// reflection vector, otherwise the input set. It needs P in scope and, for reflection, NR, which
// only the untransformed path of GenerateVertexProgram declares.
void EmitTexcoords(const FfVertexKey& k, std::string& s) {
    bool bReflection = false;
    for (uint32_t i = 0; i < 8; ++i) {
        bReflection = bReflection || (k.abyStageSet[i] != 0xFF && k.abyStageGen[i] == 2);
    }
    if (bReflection) {
        // Declared once outside the stage blocks, because several stages may use it. The incident
        // vector runs from the eye to the vertex, the opposite of V in the lighting.
        s += "    vec3 R = reflect(P * inversesqrt(max(dot(P, P), 1e-20)), NR);\n";
    }
    for (uint32_t i = 0; i < 8; ++i) {
        const std::string T = "qel_T" + N(i);
        if (k.abyStageSet[i] == 0xFF) {
            s += "    " + T + " = vec4(0.0, 0.0, 0.0, 1.0);\n";
            continue;
        }
        const uint8_t bySet = k.abyStageSet[i];
        // Read for generated coordinates as well, so any stage set other than 0xFF must be a valid
        // index here.
        const uint8_t bySize = k.abySetSize[bySet];
        std::string strIn;
        if (k.abyStageGen[i] == 1) {
            strIn = "vec4(P, 1.0)";
        } else if (k.abyStageGen[i] == 2) {
            strIn = "vec4(R, 1.0)";
        } else if (k.abyStageCount[i] != 0) {
            strIn = SetForMatrix(bySet, bySize);
        } else {
            // Unchanged coordinates; missing components read as (0, 0, 0, 1).
            const std::string a = "qel_a_texcoord" + N(bySet);
            static const char* const s_aFill[] = {"", ".x, 0.0, 0.0, 1.0)", ".xy, 0.0, 1.0)", ".xyz, 1.0)", ""};
            // The fill differs from SetForMatrix on purpose: with no matrix, two components become
            // (u, v, 0, 1), not (u, v, 1, 0).
            s += "    " + T + " = " + (bySize == 4 ? a : "vec4(" + a + s_aFill[bySize]) + ";\n";
            continue;
        }
        // Only generated coordinates get here; untransformed input sets were finished above.
        if (k.abyStageCount[i] == 0) {
            s += "    " + T + " = " + strIn + ";\n";
            continue;
        }
        // The count says how many components of the product are kept. For a two-component set with
        // count 2, r = M * (u, v, 1, 0) and the varying becomes (r.x, r.y, 0, 1).
        s += "    {\n        vec4 r = qel_ff_texm[" + N(i) + "] * " + strIn + ";\n";
        static const char* const s_aCount[] = {"", "vec4(r.x, 0.0, 0.0, 1.0)", "vec4(r.xy, 0.0, 1.0)",
                                               "vec4(r.xyz, 1.0)", "r"};
        s += "        " + T + " = " + s_aCount[k.abyStageCount[i]] + ";\n    }\n";
    }
}

} // namespace

// The text depends on the key alone, so equal keys give equal programs. The order inside main
// matters: vd and vs first, then position and P, then colours, fog and texture coordinates, which
// read them.
std::string GenerateVertexProgram(const FfVertexKey& k) {
    std::string s = "#version 120\n// fixed-function vertex program\n";
    // Declared whatever the key uses: the linker drops uniforms that are never read, and GL
    // ignores a value set at location -1.
    s +=
        "uniform mat4 qel_ff_wvp;\nuniform mat4 qel_ff_wv;\nuniform mat3 qel_ff_normal;\nuniform mat4 qel_ff_texm[8];\n"
        "uniform vec4 qel_vs_fixup;\nuniform vec4 qel_ff_rhw;\nuniform vec4 qel_ff_rhwz;\n"
        "uniform vec4 qel_ff_lpos[8];\nuniform vec4 qel_ff_ldiff[8];\nuniform vec4 qel_ff_lspec[8];\n"
        "uniform vec4 qel_ff_lamb[8];\nuniform vec4 qel_ff_latt[8];\nuniform vec4 qel_ff_ambient;\n"
        "uniform vec4 qel_ff_mdiff;\nuniform vec4 qel_ff_mamb;\nuniform vec4 qel_ff_mspec;\nuniform vec4 "
        "qel_ff_memis;\n"
        "uniform float qel_ff_mpower;\nuniform vec4 qel_ff_fog;\n";
    s += k.byPretransformed ? "attribute vec4 qel_a_positiont0;\n" : "attribute vec4 qel_a_position0;\n";
    s += k.byNormal ? "attribute vec4 qel_a_normal0;\n" : "";
    s += k.byDiffuse ? "attribute vec4 qel_a_color0;\n" : "";
    s += k.bySpecular ? "attribute vec4 qel_a_color1;\n" : "";
    // A set is declared once however many stages share it, and not at all when its stages only
    // generate coordinates.
    for (uint32_t i = 0; i < 8; ++i) {
        bool bUsed = false;
        for (uint32_t j = 0; j < 8; ++j) {
            bUsed = bUsed || (k.abyStageSet[j] == i && k.abyStageGen[j] == 0);
        }
        if (bUsed) {
            s += "attribute vec4 qel_a_texcoord" + N(i) + ";\n";
        }
    }
    s += shader::kVaryingDeclarations;
    s += "void main() {\n";
    // A missing diffuse colour reads as white, so modulating by it changes nothing; a missing
    // specular colour reads as zero, so adding it changes nothing.
    s += k.byDiffuse ? "    vec4 vd = qel_a_color0;\n" : "    vec4 vd = vec4(1.0);\n";
    s += k.bySpecular ? "    vec4 vs = qel_a_color1;\n" : "    vec4 vs = vec4(0.0);\n";
    // With qel_ff_rhw.x = 0 and .z = 2 / 640, x = 319.5 gives 320 * 2 / 640 - 1 = 0, the middle.
    // Multiplying by w undoes the divide GL does later. P is set to zero only so that the fog and
    // coordinate code below has it to read.
    if (k.byPretransformed) {
        // Screen pixels to the viewport's clip space: Direct3D's pixel centres sit on integers, GL's on
        // halves, and 1 / rhw restores w for perspective-correct interpolation.
        s += "    vec4 p = qel_a_positiont0;\n"
             "    float w = p.w != 0.0 ? 1.0 / p.w : 1.0;\n"
             "    vec2 ndc = (p.xy + 0.5 - qel_ff_rhw.xy) * qel_ff_rhw.zw - 1.0;\n"
             "    float z = (p.z - qel_ff_rhwz.x) * qel_ff_rhwz.y * 2.0 - 1.0;\n"
             "    gl_Position = vec4(ndc * w, z * w, w);\n"
             "    vec3 P = vec3(0.0);\n"
             "    qel_D0 = clamp(vd, 0.0, 1.0);\n    qel_D1 = clamp(vs, 0.0, 1.0);\n";
    } else {
        // The offset is added after the y scale, so it is not flipped with it, and is multiplied
        // by w so that it is a constant shift after the divide. Depth goes from 0..w to -w..w: z =
        // 1 with w = 4 becomes -2, that is 0.25 becomes -0.5.
        s += "    vec4 pos = vec4(qel_a_position0.xyz, 1.0);\n"
             "    gl_Position = qel_ff_wvp * pos;\n"
             "    gl_Position.y *= qel_vs_fixup.y;\n"
             "    gl_Position.xy += qel_vs_fixup.zw * gl_Position.w;\n"
             "    gl_Position.z = gl_Position.z * 2.0 - gl_Position.w;\n"
             "    vec3 P = (qel_ff_wv * pos).xyz;\n";
        // This condition must match the one in EmitTexcoords, whose R reads NR. NR is kept apart
        // from the lighting's N because it is needed with lighting off and is normalised whatever
        // byNormalize says.
        bool bReflection = false;
        for (uint32_t i = 0; i < 8; ++i) {
            bReflection = bReflection || (k.abyStageSet[i] != 0xFF && k.abyStageGen[i] == 2);
        }
        if (bReflection) {
            s += "    vec3 NR = normalize(qel_ff_normal * " +
                 std::string(k.byNormal ? "qel_a_normal0.xyz" : "vec3(0.0, 0.0, -1.0)") + ");\n";
        }
        if (k.byLighting) {
            EmitLighting(k, s);
        } else {
            s += "    qel_D0 = clamp(vd, 0.0, 1.0);\n    qel_D1 = clamp(vs, 0.0, 1.0);\n";
        }
    }
    // The factor is 1 for no fog and 0 for full fog. Kind 1 measures view depth, kind 2 the true
    // distance from the eye. With qel_ff_fog.y = 100 and .z = 0.02, a depth of 75 gives 25 * 0.02
    // = 0.5.
    switch (k.byFog) {
    case 1:
        s += "    qel_Fog = clamp((qel_ff_fog.y - P.z) * qel_ff_fog.z, 0.0, 1.0);\n";
        break;
    case 2:
        s += "    qel_Fog = clamp((qel_ff_fog.y - length(P)) * qel_ff_fog.z, 0.0, 1.0);\n";
        break;
    case 3:
        // Reads the vertex's own specular alpha, not qel_D1, whose alpha lighting may have taken
        // from another source.
        s += k.bySpecular ? "    qel_Fog = clamp(vs.a, 0.0, 1.0);\n" : "    qel_Fog = 1.0;\n";
        break;
    default:
        s += "    qel_Fog = 1.0;\n";
        break;
    }
    EmitTexcoords(k, s);
    // The fragment program reads these built-ins only when its own key has byFlat, so the two keys
    // must agree. The ordinary varyings are written either way.
    if (k.byFlat) {
        // Flat shading works on GL's built-in colours only.
        s += "    gl_FrontColor = qel_D0;\n    gl_FrontSecondaryColor = qel_D1;\n";
    }
    s += "}\n";
    return s;
}

namespace {

// The tex variable exists only in a stage with a texture bound, so the caller must check that
// before using the text. Any other argument reads current, the result of the stage before.
std::string Argument(uint8_t byArg, uint32_t uStage, const char* szSwizzle) {
    switch (byArg) {
    case D3DTA_DIFFUSE:
        return std::string("diffuse") + szSwizzle;
    case D3DTA_TEXTURE:
        return "tex" + N(uStage) + szSwizzle;
    case D3DTA_TFACTOR:
        return std::string("qel_ff_tfactor") + szSwizzle;
    default:
        return std::string("current") + szSwizzle;
    }
}

// One operation over two arguments of the given swizzle (".rgb" or ".a").
std::string Operation(uint8_t byOp, const std::string& a1, const std::string& a2, const char* szSwizzle) {
    // The arguments are plain names with a swizzle, which is why they are joined without brackets.
    // Results may leave 0..1; the caller clamps them.
    switch (byOp) {
    case D3DTOP_SELECTARG1:
        return a1;
    case D3DTOP_MODULATE:
        return a1 + " * " + a2;
    case D3DTOP_MODULATE2X:
        return a1 + " * " + a2 + " * 2.0";
    case D3DTOP_MODULATE4X:
        return a1 + " * " + a2 + " * 4.0";
    case D3DTOP_ADD:
        return a1 + " + " + a2;
    case D3DTOP_ADDSIGNED:
        return a1 + " + " + a2 + " - 0.5";
    case D3DTOP_ADDSIGNED2X:
        return "(" + a1 + " + " + a2 + " - 0.5) * 2.0";
    case D3DTOP_ADDSMOOTH:
        return a1 + " + " + a2 + " * (1.0 - " + a1 + ")";
    case D3DTOP_BLENDDIFFUSEALPHA:
        return "mix(" + a2 + ", " + a1 + ", diffuse.a)";
    case D3DTOP_MODULATEALPHA_ADDCOLOR:
        // Cuts the swizzle off the first argument to reach its alpha: "tex0.rgb" becomes "tex0.a".
        // The argument must therefore end in szSwizzle.
        return a1 + " + " + a2 + " * " + a1.substr(0, a1.size() - std::string(szSwizzle).size()) + ".a";
    default:
        return a1;
    }
}

} // namespace

std::string GenerateFragmentProgram(const FfFragmentKey& k) {
    std::string s = "#version 120\n// fixed-function fragment program\n";
    for (uint32_t i = 0; i < k.byStages; ++i) {
        if (k.aStage[i].byTexture) {
            s += "uniform sampler2D qel_s" + N(i) + ";\n";
        }
    }
    s += "uniform vec4 qel_ff_tfactor;\nuniform vec4 qel_ff_fogcolor;\nuniform float qel_ff_alpharef;\n";
    s += shader::kVaryingDeclarations;
    s += "void main() {\n";
    s += k.byFlat ? "    vec4 diffuse = gl_Color;\n    vec4 specular = gl_SecondaryColor;\n"
                  : "    vec4 diffuse = qel_D0;\n    vec4 specular = qel_D1;\n";
    // Starting from diffuse makes the current argument of the first stage mean the vertex colour.
    s += "    vec4 current = diffuse;\n";
    for (uint32_t i = 0; i < k.byStages; ++i) {
        const FfStageKey& st = k.aStage[i];
        // Both arguments count, even one the operation does not read.
        const bool bColorTex = st.byColorArg1 == D3DTA_TEXTURE || st.byColorArg2 == D3DTA_TEXTURE;
        const bool bAlphaTex =
            st.byAlphaOp != D3DTOP_DISABLE && (st.byAlphaArg1 == D3DTA_TEXTURE || st.byAlphaArg2 == D3DTA_TEXTURE);
        s += "    {\n";
        if (st.byTexture) {
            // The sampler goes by stage but the varying by byCoord, so stages can share
            // coordinates. Only .xy is used, with no projective divide.
            s += "        vec4 tex" + N(i) + " = texture2D(qel_s" + N(i) + ", qel_T" + N(st.byCoord) + ".xy);\n";
        }
        // The result is built in next so that the alpha operation still sees the stage's input in
        // current, not the colour just computed.
        s += "        vec4 next = current;\n";
        // A stage that reads a texture when none is bound passes the current colour on.
        const bool bColor = !bColorTex || st.byTexture;
        const bool bAlpha = st.byAlphaOp != D3DTOP_DISABLE && (!bAlphaTex || st.byTexture);
        // Handled apart because it also replaces alpha, so the stage's alpha operation is skipped.
        // Components map from 0..1 to -1..1: two inputs of (1, 0.5, 0.5) give 1.
        if (st.byColorOp == D3DTOP_DOTPRODUCT3 && bColor) {
            // Signed dot product, replicated to all four channels, alpha included.
            s += "        next = vec4(clamp(dot(" + Argument(st.byColorArg1, i, ".rgb") + " * 2.0 - 1.0, " +
                 Argument(st.byColorArg2, i, ".rgb") + " * 2.0 - 1.0), 0.0, 1.0));\n";
        } else {
            if (bColor) {
                // Each stage saturates before the next reads it: MODULATE4X of 0.5 and 0.6 gives
                // 1.2 and passes on 1.
                s += "        next.rgb = clamp(" +
                     Operation(st.byColorOp, Argument(st.byColorArg1, i, ".rgb"), Argument(st.byColorArg2, i, ".rgb"),
                               ".rgb") +
                     ", 0.0, 1.0);\n";
            }
            if (bAlpha) {
                if (st.byAlphaOp == D3DTOP_DOTPRODUCT3) {
                    // Even for alpha the dot product runs over the .rgb of its arguments.
                    s += "        next.a = clamp(dot(" + Argument(st.byAlphaArg1, i, ".rgb") + " * 2.0 - 1.0, " +
                         Argument(st.byAlphaArg2, i, ".rgb") + " * 2.0 - 1.0), 0.0, 1.0);\n";
                } else {
                    s += "        next.a = clamp(" +
                         Operation(st.byAlphaOp, Argument(st.byAlphaArg1, i, ".a"), Argument(st.byAlphaArg2, i, ".a"),
                                   ".a") +
                         ", 0.0, 1.0);\n";
                }
            }
        }
        s += "        current = next;\n    }\n";
    }
    // Specular, then fog, then the tests: fog must cover the highlight too, and since both change
    // only rgb, the tests below see the alpha the stages produced.
    if (k.bySpecular) {
        s += "    current.rgb = clamp(current.rgb + specular.rgb, 0.0, 1.0);\n";
    }
    if (k.byFog) {
        s += "    current.rgb = mix(qel_ff_fogcolor.rgb, current.rgb, qel_Fog);\n";
    }
    if (k.byDiscardClear != 0) {
        s += "    if (current.a == 0.0) {\n        discard;\n    }\n";
    }
    // 0 means no test; 1 to 8 index the table. Alpha is rounded to a whole number of 0..255 so
    // that equality works, and the reference must be on that scale: 0.05 gives floor(12.75 + 0.5)
    // = 13, which passes a >= 13.
    if (k.byAlphaFunc != 0) {
        static const char* const s_aCompare[] = {"",      "false",  "a < r",  "a == r", "a <= r",
                                                 "a > r", "a != r", "a >= r", "true"};
        s += "    float a = floor(clamp(current.a, 0.0, 1.0) * 255.0 + 0.5);\n    float r = qel_ff_alpharef;\n";
        // The condition is the one for keeping the pixel, hence the negation. Values above 8 count
        // as always passing.
        s += std::string("    if (!(") + s_aCompare[k.byAlphaFunc < 9 ? k.byAlphaFunc : 8] +
             ")) {\n        discard;\n    }\n";
    }
    s += "    gl_FragColor = current;\n}\n";
    return s;
}

} // namespace plat::gl
