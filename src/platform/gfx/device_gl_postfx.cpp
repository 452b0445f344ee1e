// Built-in GLSL for the post-processing pixel shaders (composite, FXAA, bright pass, blur), chosen by
// the names in the shader's constant table. Each follows the translated pixel shaders' contract
// (qel_pc constants, qel_s<n> samplers, qel_T0, the fog and alpha-test epilogue), so the rest of the
// back end treats them as translated shaders.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "platform/gfx/device_gl_internal.h"
#include "platform/gfx/shader/varying_contract.h"

namespace plat::gl {
namespace {

// Recognises a few known post-processing pixel shaders by the constant and sampler names in their
// bytecode and substitutes hand-written GLSL for them. ConstantNames reads the names from the
// constant table comment, BuiltinPixelProgram picks a body that fits the set, and Frame wraps that
// body in the shared declarations and epilogue. The filled TranslatedShader then carries the
// source and the counts that linking and constant upload go by. A shader that matches no set
// yields an empty string, which tells AddShader to use a translation instead.
constexpr DWORD kCommentOpcode = 0xFFFE;
constexpr DWORD kFourCcCtab = 0x42415443; // 'C' 'T' 'A' 'B'

// The constant and sampler names of a constant table comment; empty when there is none or it is
// malformed. Every offset is checked against the comment's size.
std::set<std::string> ConstantNames(const DWORD* pTokens, UINT uTokenCount) {
    std::set<std::string> setNames;
    // Token 0 is the shader's version, so the scan starts after it.
    UINT i = 1;
    while (i < uTokenCount) {
        const DWORD dw = pTokens[i];
        if ((dw & 0xFFFF) != kCommentOpcode) {
            return setNames; // the table comes first, before any instruction
        }
        // The upper half of a comment token holds its length in DWORDs, not counting the token
        // itself: 0x0020FFFE is a comment of 32 DWORDs.
        const UINT uLength = (dw >> 16) & 0x7FFF;
        // i is below uTokenCount here, so the subtraction cannot wrap, and a length that runs past
        // the end stops the scan.
        if (uLength > uTokenCount - i - 1) {
            return setNames;
        }
        if (uLength >= 8 && pTokens[i + 1] == kFourCcCtab) {
            const auto* pData = reinterpret_cast<const uint8_t*>(&pTokens[i + 2]);
            // The FourCC is one of the uLength DWORDs, and the table's own offsets count from just
            // after it, hence uLength - 1.
            const size_t uSize = static_cast<size_t>(uLength - 1) * sizeof(DWORD);
            auto Read32 = [&](size_t uAt, DWORD& out) {
                if (uAt + 4 > uSize) {
                    return false;
                }
                std::memcpy(&out, pData + uAt, 4);
                return true;
            };
            DWORD dwCount = 0, dwInfo = 0;
            // Bytes 12 and 16 of the table header hold the number of constants and the offset of
            // the first record.
            if (!Read32(12, dwCount) || !Read32(16, dwInfo) || dwCount > 64) {
                return setNames;
            }
            for (DWORD c = 0; c < dwCount; ++c) {
                DWORD dwName = 0;
                // Records are 20 bytes apart and begin with the offset of their name: with dwInfo
                // = 28, record 2 is read at 28 + 40 = 68.
                if (!Read32(static_cast<size_t>(dwInfo) + c * 20, dwName) || dwName >= uSize) {
                    return {};
                }
                const char* sz = reinterpret_cast<const char*>(pData + dwName);
                const size_t uMax = uSize - dwName;
                const size_t uLen = strnlen(sz, uMax);
                // No terminator before the table ends. The whole set is dropped, because a partial
                // one could pass the FXAA test, which wants exactly two names.
                if (uLen == uMax) {
                    return {};
                }
                setNames.emplace(sz, uLen);
            }
            return setNames;
        }
        i += 1 + uLength;
    }
    return setNames;
}

// Direct3D's fog and alpha test after a pixel shader, as the translated shaders end.
const char* const kEpilogue =
    "    if (qel_ps_fog.x > 0.5) {\n"
    "        color.rgb = mix(qel_ps_fogcolor.rgb, color.rgb, clamp(qel_Fog, 0.0, 1.0));\n"
    "    }\n"
    "    int cmp = int(qel_ps_alphatest.x + 0.5);\n"
    "    if (cmp != 0 && cmp != 8) {\n"
    "        float a = floor(clamp(color.a, 0.0, 1.0) * 255.0 + 0.5);\n"
    "        float r = qel_ps_alphatest.y;\n"
    "        bool pass = (cmp == 2 && a < r) || (cmp == 3 && a == r) || (cmp == 4 && a <= r) ||\n"
    "                    (cmp == 5 && a > r) || (cmp == 6 && a != r) || (cmp == 7 && a >= r);\n"
    "        if (!pass) {\n            discard;\n        }\n"
    "    }\n"
    "    gl_FragData[0] = color;\n}\n";

// Builds the complete fragment source. The body runs inside main(), may use t and luma(), and must
// declare a vec4 named color without closing main(), because kEpilogue reads color and supplies
// the closing brace. The epilogue compares alpha on a 0 to 255 scale: 0.5 becomes 128, which
// passes "greater or equal" against a reference of 128.
std::string Frame(uint32_t uConstants, uint32_t uSamplers, const char* szBody) {
    std::string s = "#version 120\n// built-in post-processing pass\n";
    s += "uniform vec4 qel_pc[" + std::to_string(uConstants) + "];\n";
    for (uint32_t i = 0; i < uSamplers; ++i) {
        s += "uniform sampler2D qel_s" + std::to_string(i) + ";\n";
    }
    s += "uniform vec4 qel_ps_fog;\nuniform vec4 qel_ps_fogcolor;\nuniform vec4 qel_ps_alphatest;\n";
    s += shader::kVaryingDeclarations;
    s += "float luma(vec3 c) {\n    return dot(c, vec3(0.299, 0.587, 0.114));\n}\n";
    s += "void main() {\n    vec2 t = qel_T0.xy;\n";
    s += szBody;
    s += kEpilogue;
    return s;
}

// c0 = texel size, c1 = (brightness, contrast, saturation, sharpen), c2.x = bloom strength.
const char* const kComposite =
    "    vec2 dx = vec2(qel_pc[0].x, 0.0);\n    vec2 dy = vec2(0.0, qel_pc[0].y);\n"
    "    vec3 c = texture2D(qel_s0, t).rgb;\n"
    "    vec3 n = (texture2D(qel_s0, t - dx).rgb + texture2D(qel_s0, t + dx).rgb + texture2D(qel_s0, t + dy).rgb +\n"
    "              texture2D(qel_s0, t - dy).rgb) * 0.25;\n"
    "    vec3 x = c + qel_pc[1].w * (c - n) + qel_pc[2].x * texture2D(qel_s1, t).rgb;\n"
    "    x = (x - 0.5) * qel_pc[1].y + qel_pc[1].x + 0.5;\n"
    "    float l = luma(x);\n"
    "    vec4 color = vec4(clamp(l + qel_pc[1].z * (x - l), 0.0, 1.0), 1.0);\n";

// c0 = texel size, c1 = (threshold, scale).
const char* const kBright =
    "    vec2 d = qel_pc[0].xy;\n"
    "    vec3 m = (texture2D(qel_s0, t + vec2(d.x, -d.y)).rgb + texture2D(qel_s0, t - d).rgb +\n"
    "              texture2D(qel_s0, t + vec2(-d.x, d.y)).rgb + texture2D(qel_s0, t + d).rgb) * 0.25;\n"
    "    vec4 color = vec4(max(m - qel_pc[1].x, 0.0) * qel_pc[1].y, 1.0);\n";

// c0.xy = the step: a 9-tap Gaussian folded into 5 bilinear samples.
const char* const kBlur =
    "    vec2 d = qel_pc[0].xy;\n"
    "    vec3 s = 0.2270270 * texture2D(qel_s0, t).rgb +\n"
    "             0.3162162 * (texture2D(qel_s0, t + 1.3846154 * d).rgb + texture2D(qel_s0, t - 1.3846154 * d).rgb) +\n"
    "             0.0702703 * (texture2D(qel_s0, t + 3.2307692 * d).rgb + texture2D(qel_s0, t - 3.2307692 * d).rgb);\n"
    "    vec4 color = vec4(s, 1.0);\n";

// c0 = texel size.
const char* const kFxaa =
    "    vec2 d = qel_pc[0].xy;\n"
    "    float lNW = luma(texture2D(qel_s0, t - d).rgb);\n"
    "    float lNE = luma(texture2D(qel_s0, t + vec2(d.x, -d.y)).rgb);\n"
    "    float lSW = luma(texture2D(qel_s0, t + vec2(-d.x, d.y)).rgb);\n"
    "    float lSE = luma(texture2D(qel_s0, t + d).rgb);\n"
    "    float lM = luma(texture2D(qel_s0, t).rgb);\n"
    "    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));\n"
    "    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));\n"
    "    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));\n"
    "    float reduce = max((lNW + lNE + lSW + lSE) * 0.25 * 0.125, 1.0 / 128.0);\n"
    "    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * d;\n"
    "    vec3 a = 0.5 * (texture2D(qel_s0, t - dir / 6.0).rgb + texture2D(qel_s0, t + dir / 6.0).rgb);\n"
    "    vec3 b = a * 0.5 + 0.25 * (texture2D(qel_s0, t - dir * 0.5).rgb + texture2D(qel_s0, t + dir * 0.5).rgb);\n"
    "    float lB = luma(b);\n"
    "    vec4 color = vec4((lB < lMin || lB > lMax) ? a : b, 1.0);\n";

} // namespace

// Fills out and returns its GLSL when a set of names matches; otherwise returns an empty string
// and leaves out untouched. Only names are compared, so the numbered constants and samplers in the
// bodies rely on the shader using the same registers.
std::string BuiltinPixelProgram(const DWORD* pTokens, UINT uTokenCount, shader::TranslatedShader& out) {
    const std::set<std::string> setNames = ConstantNames(pTokens, uTokenCount);
    auto Has = [&](const char* sz) { return setNames.count(sz) != 0; };
    uint32_t uConstants = 0, uSamplers = 0;
    const char* szBody = nullptr;
    if (Has("cTexel") && Has("cColor") && Has("cBloom") && Has("sScene") && Has("sBloom")) {
        // With contrast and saturation 1 and brightness, sharpen and bloom 0, the scene colour
        // comes through unchanged. A contrast of 1.2 takes 0.75 to 0.25 * 1.2 + 0.5 = 0.8.
        szBody = kComposite;
        uConstants = 3;
        uSamplers = 2;
    } else if (Has("cTexel") && Has("cBright") && Has("sScene")) {
        // A four-sample mean of 0.8 with threshold 0.7 and scale 2 gives 0.2; anything under the
        // threshold becomes 0.
        szBody = kBright;
        uConstants = 2;
        uSamplers = 1;
    } else if (Has("cDir") && Has("sSrc")) {
        // The weights sum to 1 (0.2270270 + 2 * 0.3162162 + 2 * 0.0702703), so blurring keeps the
        // brightness.
        szBody = kBlur;
        uConstants = 1;
        uSamplers = 1;
    } else if (Has("cTexel") && Has("sScene") && setNames.size() == 2) {
        // The size test matters because richer shaders also contain cTexel and sScene. In the
        // body, the 1/128 floor on reduce keeps the division away from zero in flat areas.
        szBody = kFxaa;
        uConstants = 1;
        uSamplers = 1;
    }
    if (szBody == nullptr) {
        return std::string();
    }
    out = shader::TranslatedShader{};
    out.eStage = shader::ShaderStage::Pixel;
    out.byMajor = 2;
    out.byMinor = 0;
    // LinkProgram copies this count and UploadUniforms sends that many vec4s, so it has to equal
    // the array size given to Frame.
    out.uFloatConstants = uConstants;
    out.dwOutputs = shader::kOutColor0;
    for (uint32_t i = 0; i < uSamplers; ++i) {
        out.vSamplers.push_back(
            shader::ShaderSampler{static_cast<uint8_t>(i), shader::SamplerKind::Tex2D, "qel_s" + std::to_string(i)});
    }
    out.strGlsl = Frame(uConstants, uSamplers, szBody);
    return out.strGlsl;
}

} // namespace plat::gl
