// The GL back end's programs: the vertex and fragment halves (a translated shader, or a generated
// fixed-function one cached by its packed key), linked pairs cached by their halves, attribute and
// uniform locations, and the uniform upload that sends each group only when it changed.
#include <cmath>
#include <cstring>

#include "platform/gfx/device_gl_internal.h"
#include "platform/gfx/gfx_log.h"
#include "platform/gfx/shader/varying_contract.h"

namespace plat::gl {
namespace {

// Turns the current Direct3D state into a linked GL program and keeps its uniforms in step.
// SelectProgram gives each half a number, either a shader handle with kTranslatedBit set or an
// index into the generated objects, and looks the pair up in m_mapPrograms, calling LinkProgram on
// a miss. UploadUniforms compares the program's epochs with the back end's and sends the groups
// that differ, leaving vertex-side fixed-function values to UploadFixedUniforms. The program must
// be current by then, because glUniform calls write to the bound program. ForgetPrograms has to
// run before a shader goes away, so that no cached pair keeps its number.
constexpr uint32_t kTranslatedBit = 0x80000000u; // a half that is a translated shader (low bits: handle)

// Buckets that change which program a draw needs (depth writes decide whether zero alpha may be discarded).
constexpr uint32_t kProgramBuckets = kDirtyStages | kDirtyTextures | kDirtyLighting | kDirtyFog | kDirtyBlend |
                                     kDirtyRaster | kDirtyShaders | kDirtyVertexInput | kDirtyDepthStencil;

// The inverse of the upper 3 x 3 (row-major); the identity when it is singular.
void Inverse3(const D3DMATRIX& m, float aOut[9]) {
    const float a = m._11, b = m._12, c = m._13, d = m._21, e = m._22, f = m._23, g = m._31, h = m._32, i = m._33;
    const float fDet = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // A matrix that flattens an axis has determinant 0, and dividing by it would fill the normals
    // with infinities.
    if (std::fabs(fDet) < 1e-30f) {
        const float aId[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        std::memcpy(aOut, aId, sizeof(aId));
        return;
    }
    const float k = 1.0f / fDet;
    // The transposed cofactors over the determinant: a scale of (2, 4, 5) has determinant 40, so
    // the first entry is 20 / 40 = 0.5.
    const float aInv[9] = {(e * i - f * h) * k, (c * h - b * i) * k, (b * f - c * e) * k,
                           (f * g - d * i) * k, (a * i - c * g) * k, (c * d - a * f) * k,
                           (d * h - e * g) * k, (b * g - a * h) * k, (a * e - b * d) * k};
    std::memcpy(aOut, aInv, sizeof(aInv));
}

// Unpacks alpha, red, green and blue from the high byte down into RGBA floats: 0xFF8040C0 gives
// about (0.50, 0.25, 0.75, 1.0).
void ColorOf(D3DCOLOR c, float a[4]) {
    a[0] = ((c >> 16) & 0xFF) / 255.0f;
    a[1] = ((c >> 8) & 0xFF) / 255.0f;
    a[2] = (c & 0xFF) / 255.0f;
    a[3] = (c >> 24) / 255.0f;
}

// Float render states carry the bits of a float in a DWORD: 0x3F800000 is 1.0. Copying the bytes
// keeps them, where a cast would convert the integer.
float FloatOf(DWORD dw) {
    float f = 0.0f;
    std::memcpy(&f, &dw, sizeof(f));
    return f;
}

// Gives -1 when the linked program has no such active uniform. glUniform calls ignore -1, which is
// why uploads below can go unchecked.
GLint Uniform(GLuint uProgram, const char* szName) {
    return glGetUniformLocation(uProgram, szName);
}

} // namespace

// Row-vector product: Multiply(world, view) transforms by world first, then by view.
D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b) {
    D3DMATRIX r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
        }
    }
    return r;
}

// Resolves a half's number to its GL shader object. Bit 31 tells the two numberings apart:
// 0x80000005 is the shader with handle 5, plain 5 is the sixth generated vertex program. A handle
// that is not found or an index past the end gives 0.
GLuint GlBackend::VertexObject(uint64_t uId) {
    if ((uId & kTranslatedBit) != 0) {
        const Shader* p = FindShader(static_cast<GfxHandle>(uId & ~kTranslatedBit));
        return p != nullptr ? p->uObject : 0;
    }
    return uId < m_vFfVertexObjects.size() ? m_vFfVertexObjects[uId] : 0;
}

// Indexes its own vector, so the same plain number means a different object here than in
// VertexObject.
GLuint GlBackend::FragmentObject(uint64_t uId) {
    if ((uId & kTranslatedBit) != 0) {
        const Shader* p = FindShader(static_cast<GfxHandle>(uId & ~kTranslatedBit));
        return p != nullptr ? p->uObject : 0;
    }
    return uId < m_vFfFragmentObjects.size() ? m_vFfFragmentObjects[uId] : 0;
}

// Links the pair, reads the locations later draws need from the result, and stores it in
// m_mapPrograms, which owns it. Returns null, with nothing cached, when a half is missing or the
// link fails.
Program* GlBackend::LinkProgram(uint64_t uVertexId, uint64_t uFragmentId) {
    const GLuint uVs = VertexObject(uVertexId), uFs = FragmentObject(uFragmentId);
    if (uVs == 0 || uFs == 0) {
        return nullptr;
    }
    auto p = std::make_unique<Program>();
    p->uVertexId = uVertexId;
    p->uFragmentId = uFragmentId;
    p->uName = glCreateProgram();
    glAttachShader(p->uName, uVs);
    glAttachShader(p->uName, uFs);
    // One location per usage for every program, so switching programs keeps the vertex layout the
    // driver has; and the compatibility profile draws only with attribute 0 enabled: the position.
    struct Fixed {
        const char* szName;
        GLuint uLocation;
    };
    static const Fixed s_aFixed[] = {{"qel_a_position0", 0},     {"qel_a_positiont0", 0}, {"qel_a_blendweight0", 1},
                                     {"qel_a_blendindices0", 2}, {"qel_a_normal0", 3},    {"qel_a_color0", 4},
                                     {"qel_a_color1", 5},        {"qel_a_texcoord0", 6},  {"qel_a_texcoord1", 7},
                                     {"qel_a_texcoord2", 8},     {"qel_a_texcoord3", 9},  {"qel_a_texcoord4", 10},
                                     {"qel_a_texcoord5", 11},    {"qel_a_texcoord6", 12}, {"qel_a_texcoord7", 13},
                                     {"qel_a_tangent0", 14},     {"qel_a_binormal0", 15}};
    // Bindings take effect at the next link, so they must come before glLinkProgram. Names the
    // program lacks do no harm, and the two position names can share location 0 as long as one
    // program does not use both.
    for (const Fixed& f : s_aFixed) {
        glBindAttribLocation(p->uName, f.uLocation, f.szName);
    }
    glLinkProgram(p->uName);
    GLint nOk = 0;
    glGetProgramiv(p->uName, GL_LINK_STATUS, &nOk);
    if (nOk == 0) {
        char szLog[512] = {};
        glGetProgramInfoLog(p->uName, sizeof(szLog) - 1, nullptr, szLog);
        for (char& c : szLog) {
            c = c == '\n' ? ' ' : c;
        }
        GfxLog("gfx: GL: program does not link: %s", szLog);
        glDeleteProgram(p->uName);
        return nullptr;
    }
    ++m_Stats.uProgramsLinked;
    // -1 marks a usage and index that the program does not read.
    for (auto& a : p->aAttrib) {
        a.fill(-1);
    }
    GLint nAttributes = 0;
    // Reads the locations back by usage and index: qel_a_texcoord3, if the program uses it, is
    // recorded under texcoord at index 3 with location 9.
    glGetProgramiv(p->uName, GL_ACTIVE_ATTRIBUTES, &nAttributes);
    for (GLint i = 0; i < nAttributes; ++i) {
        char szName[64] = {};
        GLint nSize = 0;
        GLenum eType = 0;
        glGetActiveAttrib(p->uName, static_cast<GLuint>(i), sizeof(szName) - 1, nullptr, &nSize, &eType, szName);
        for (uint8_t u = 0; u < 14; ++u) {
            const std::string strPrefix = std::string("qel_a_") + shader::UsageName(u);
            if (std::strncmp(szName, strPrefix.c_str(), strPrefix.size()) == 0) {
                const int nIndex = std::atoi(szName + strPrefix.size());
                const char cNext = szName[strPrefix.size()];
                // The digit test separates usages where one name is the start of another:
                // qel_a_positiont0 also begins with qel_a_position, but a 't' follows instead of a
                // number.
                if (cNext >= '0' && cNext <= '9' && nIndex >= 0 && nIndex < 16) {
                    p->aAttrib[u][static_cast<size_t>(nIndex)] =
                        static_cast<int8_t>(glGetAttribLocation(p->uName, szName));
                }
            }
        }
    }
    const GLuint u = p->uName;
    // glUniform1i writes to the current program, so it has to be bound before the sampler units
    // are set.
    UseProgram(u);
    for (uint32_t s = 0; s < 16; ++s) {
        const GLint n = Uniform(u, ("qel_s" + std::to_string(s)).c_str());
        // Sampler s reads texture unit s, and the value stays in the program, so setting it once
        // at link time is enough. Samplers 0 and 2 give dwSamplers = 1 | 4 = 5.
        if (n >= 0) {
            glUniform1i(n, static_cast<GLint>(s));
            p->dwSamplers |= 1u << s;
        }
    }
    p->nVc = Uniform(u, "qel_vc");
    p->nVi = Uniform(u, "qel_vi");
    p->nVb = Uniform(u, "qel_vb");
    p->nPc = Uniform(u, "qel_pc");
    p->nPi = Uniform(u, "qel_pi");
    p->nPb = Uniform(u, "qel_pb");
    // Constant counts exist only for translated halves. FindShader finds the shader here, since
    // the same handle yielded its object at the top of the method.
    if ((uVertexId & kTranslatedBit) != 0) {
        const Shader* pShader = FindShader(static_cast<GfxHandle>(uVertexId & ~kTranslatedBit));
        p->uVcCount = pShader->tr.uFloatConstants;
        p->bPointSize = (pShader->tr.dwOutputs & shader::kOutPointSize) != 0;
    }
    if ((uFragmentId & kTranslatedBit) != 0) {
        p->uPcCount = FindShader(static_cast<GfxHandle>(uFragmentId & ~kTranslatedBit))->tr.uFloatConstants;
    }
    p->nVsFixup = Uniform(u, shader::kUniformVsFixup);
    p->nPsFog = Uniform(u, shader::kUniformPsFog);
    p->nPsFogColor = Uniform(u, shader::kUniformPsFogColor);
    p->nPsAlphaTest = Uniform(u, shader::kUniformPsAlphaTest);
    // Names of the generated halves; where the linked pair does not use one, its location is -1
    // and uploads to it do nothing.
    p->nWvp = Uniform(u, "qel_ff_wvp");
    p->nWv = Uniform(u, "qel_ff_wv");
    p->nNormal = Uniform(u, "qel_ff_normal");
    p->nTexMatrix = Uniform(u, "qel_ff_texm");
    p->nRhw = Uniform(u, "qel_ff_rhw");
    p->nLightPos = Uniform(u, "qel_ff_lpos");
    p->nLightDiffuse = Uniform(u, "qel_ff_ldiff");
    p->nLightSpecular = Uniform(u, "qel_ff_lspec");
    p->nLightAmbient = Uniform(u, "qel_ff_lamb");
    p->nLightAtten = Uniform(u, "qel_ff_latt");
    p->nAmbient = Uniform(u, "qel_ff_ambient");
    p->nMatDiffuse = Uniform(u, "qel_ff_mdiff");
    p->nMatAmbient = Uniform(u, "qel_ff_mamb");
    p->nMatSpecular = Uniform(u, "qel_ff_mspec");
    p->nMatEmissive = Uniform(u, "qel_ff_memis");
    p->nMatPower = Uniform(u, "qel_ff_mpower");
    p->nFog = Uniform(u, "qel_ff_fog");
    p->nFogColor = Uniform(u, "qel_ff_fogcolor");
    p->nTFactor = Uniform(u, "qel_ff_tfactor");
    p->nAlphaRef = Uniform(u, "qel_ff_alpharef");
    // The map holds unique_ptrs, so this address stays good while other programs are added, until
    // ForgetPrograms erases the entry.
    Program* pRaw = p.get();
    // Vertex number in the high half, fragment number in the low: handles 3 and 7 make
    // 0x8000000380000007.
    m_mapPrograms[(uVertexId << 32) | uFragmentId] = std::move(p);
    return pRaw;
}

// Settles the fragment half, then the vertex half, then the pair. The fragment half comes first
// because its key tells which texture coordinates a generated vertex half has to produce.
// ppProgram is written only on success; after a failure m_pProgram stays null, so the next call
// tries again even with no bucket dirty.
HRESULT GlBackend::SelectProgram(const DeviceState& s, uint32_t dwDirty, Program** ppProgram) {
    if (m_pProgram != nullptr && (dwDirty & kProgramBuckets) == 0) {
        *ppProgram = m_pProgram;
        return m_hrProgram;
    }
    m_pProgram = nullptr;
    m_hrProgram = D3DERR_INVALIDCALL;
    uint64_t uFragmentId = 0, uVertexId = 0;
    // What a pixel shader reads is not examined here, so with one set all eight coordinate sets
    // stay requested.
    uint32_t uTexcoordMask = 0xFF;
    // Pretransformed vertices skip the vertex shader even if one is set; a generated vertex half
    // handles them.
    const bool bVertexShader = s.hVertexShader != 0 && !s.layout.bPretransformed;
    if (s.hPixelShader != 0) {
        if (FindShader(s.hPixelShader) == nullptr) {
            return D3DERR_INVALIDCALL;
        }
        uFragmentId = kTranslatedBit | s.hPixelShader;
    } else {
        FfFragmentKey key;
        uint32_t dwOpaqueTextures = 0;
        // Stages end at the first one whose colour operation is DISABLE, so textures on later
        // stages are not looked at.
        for (uint32_t i = 0; i < kMaxBoundStages && s.aStage[i][D3DTSS_COLOROP] != D3DTOP_DISABLE; ++i) {
            const Image* pImage = s.aTexture[i] != 0 ? FindImage(s.aTexture[i]) : nullptr;
            if (pImage != nullptr && pImage->uTexture != 0 && SamplesOpaqueAlpha(pImage->format.nInternal)) {
                dwOpaqueTextures |= 1u << i;
            }
        }
        m_hrProgram = BuildFragmentKey(s, bVertexShader, dwOpaqueTextures, key);
        if (FAILED(m_hrProgram)) {
            return m_hrProgram;
        }
        // Narrowed to the stages that sample: if stages 0 and 2 of three have a texture, the mask
        // is 1 | 4 = 5.
        uTexcoordMask = 0;
        for (uint32_t i = 0; i < key.byStages; ++i) {
            uTexcoordMask |= key.aStage[i].byTexture ? 1u << i : 0u;
        }
        // The previous key is compared before the map is searched, which spares the lookup when it
        // repeats; ~0u means there is no previous key.
        if (m_uLastFragmentKeyId == ~0u || !(key == m_LastFragmentKey)) {
            auto it = m_mapFragmentKeys.find(key);
            if (it == m_mapFragmentKeys.end()) {
                const GLuint uObject = CompileGlStage(GL_FRAGMENT_SHADER, GenerateFragmentProgram(key));
                if (uObject == 0) {
                    return m_hrProgram = D3DERR_INVALIDCALL;
                }
                // The object goes in first because its index, size - 1, is the number stored under
                // the key. Entries must keep their places, since linked programs refer to them by
                // index.
                m_vFfFragmentObjects.push_back(uObject);
                it = m_mapFragmentKeys.emplace(key, static_cast<uint32_t>(m_vFfFragmentObjects.size() - 1)).first;
            }
            m_LastFragmentKey = key;
            m_uLastFragmentKeyId = it->second;
        }
        uFragmentId = m_uLastFragmentKeyId;
    }
    if (bVertexShader) {
        if (FindShader(s.hVertexShader) == nullptr) {
            return m_hrProgram = D3DERR_INVALIDCALL;
        }
        uVertexId = kTranslatedBit | s.hVertexShader;
    } else {
        FfVertexKey key;
        m_hrProgram = BuildVertexKey(s, uTexcoordMask, key);
        if (FAILED(m_hrProgram)) {
            return m_hrProgram;
        }
        if (m_uLastVertexKeyId == ~0u || !(key == m_LastVertexKey)) {
            auto it = m_mapVertexKeys.find(key);
            if (it == m_mapVertexKeys.end()) {
                const GLuint uObject = CompileGlStage(GL_VERTEX_SHADER, GenerateVertexProgram(key));
                if (uObject == 0) {
                    return m_hrProgram = D3DERR_INVALIDCALL;
                }
                m_vFfVertexObjects.push_back(uObject);
                it = m_mapVertexKeys.emplace(key, static_cast<uint32_t>(m_vFfVertexObjects.size() - 1)).first;
            }
            m_LastVertexKey = key;
            m_uLastVertexKeyId = it->second;
        }
        uVertexId = m_uLastVertexKeyId;
    }
    Program* p = nullptr;
    // A state change can end at the same pair as before; then the map lookup is skipped.
    if (m_pLastProgram != nullptr && m_pLastProgram->uVertexId == uVertexId &&
        m_pLastProgram->uFragmentId == uFragmentId) {
        p = m_pLastProgram;
    } else {
        auto it = m_mapPrograms.find((uVertexId << 32) | uFragmentId);
        p = it != m_mapPrograms.end() ? it->second.get() : LinkProgram(uVertexId, uFragmentId);
    }
    if (p == nullptr) {
        return m_hrProgram = D3DERR_INVALIDCALL;
    }
    m_pProgram = p;
    m_pLastProgram = p;
    *ppProgram = p;
    return m_hrProgram = D3D_OK;
}

// Drops each linked program that uses the shader as either half. Destroy calls it while the shader
// is still in its map.
void GlBackend::ForgetPrograms(GfxHandle hShader) {
    const uint64_t uId = kTranslatedBit | hShader;
    for (auto it = m_mapPrograms.begin(); it != m_mapPrograms.end();) {
        if (it->second->uVertexId == uId || it->second->uFragmentId == uId) {
            if (m_pProgram == it->second.get()) {
                m_pProgram = nullptr;
            }
            if (m_pLastProgram == it->second.get()) {
                m_pLastProgram = nullptr;
            }
            // GL only marks the current program for deletion, so it is unbound first; this also
            // keeps the cached binding from naming a dead program.
            if (m_Gl.uProgram == it->second->uName) {
                UseProgram(0);
            }
            glDeleteProgram(it->second->uName);
            it = m_mapPrograms.erase(it);
        } else {
            ++it;
        }
    }
    // kDirtyShaders is one of kProgramBuckets, so a SelectProgram call that is passed this bit
    // picks its program anew.
    m_dwPending |= kDirtyShaders;
}

// Uniform values live in each program, so each keeps its own epoch per group. A program that sat
// out five constant changes gets one upload of the latest values when it is used again.
void GlBackend::UploadUniforms(const DeviceState& s, Program& p) {
    uint32_t dwGroups = 0;
    for (uint32_t g = 0; g < kGroupCount; ++g) {
        if (p.aEpoch[g] != m_aEpoch[g]) {
            dwGroups |= 1u << g;
            p.aEpoch[g] = m_aEpoch[g];
        }
    }
    if (dwGroups == 0) {
        return;
    }
    if ((dwGroups & (1u << kGroupViewport)) != 0) {
        const float fW = static_cast<float>(m_Viewport.Width), fH = static_cast<float>(m_Viewport.Height);
        // Every target is drawn upside down (y = -1); the half-pixel offset moves by half a pixel of the
        // viewport, which is 1 / size in clip space.
        glUniform4f(p.nVsFixup, 1.0f, -1.0f, 1.0f / fW, 1.0f / fH);
        // Scales pixels to clip units for pretransformed vertices: with a width of 640 the factor
        // is 2 / 640, so 320 pixels become 1, half of the clip range.
        glUniform4f(p.nRhw, static_cast<float>(m_Viewport.X), static_cast<float>(m_Viewport.Y), 2.0f / fW, 2.0f / fH);
        const float fRange = m_Viewport.MaxZ - m_Viewport.MinZ;
        // MinZ 0.5 and MaxZ 1 give a scale of 2; a range of almost no width uses 1 instead of
        // dividing by zero.
        glUniform4f(glGetUniformLocation(p.uName, "qel_ff_rhwz"), m_Viewport.MinZ,
                    fRange > 1e-6f ? 1.0f / fRange : 1.0f, 0.0f, 0.0f);
    }
    // Sends only as many registers as the shader was translated with, starting at c0, not the
    // whole constant file.
    if ((dwGroups & (1u << kGroupVsConstants)) != 0 && p.nVc >= 0) {
        glUniform4fv(p.nVc, static_cast<GLsizei>(p.uVcCount), &s.aVsConstF[0][0]);
    }
    if ((dwGroups & (1u << kGroupVsConstants)) != 0) {
        if (p.nVi >= 0) {
            glUniform4iv(p.nVi, kMaxConstantsI, &s.aVsConstI[0][0]);
        }
        if (p.nVb >= 0) {
            glUniform1iv(p.nVb, kMaxConstantsB, s.aVsConstB);
        }
    }
    if ((dwGroups & (1u << kGroupPsConstants)) != 0) {
        if (p.nPc >= 0) {
            glUniform4fv(p.nPc, static_cast<GLsizei>(p.uPcCount), &s.aPsConstF[0][0]);
        }
        if (p.nPi >= 0) {
            glUniform4iv(p.nPi, kMaxConstantsI, &s.aPsConstI[0][0]);
        }
        if (p.nPb >= 0) {
            glUniform1iv(p.nPb, kMaxConstantsB, s.aPsConstB);
        }
    }
    const DWORD* rs = s.aRender;
    if ((dwGroups & (1u << kGroupFog)) != 0) {
        const float fStart = FloatOf(rs[D3DRS_FOGSTART]), fEnd = FloatOf(rs[D3DRS_FOGEND]);
        // Linear fog is (end - distance) * scale: start 100 and end 300 give 0.005, so a distance
        // of 250 yields 0.25. Equal start and end give 0 and no division by zero.
        const float fScale = std::fabs(fEnd - fStart) > 1e-6f ? 1.0f / (fEnd - fStart) : 0.0f;
        float aColor[4];
        ColorOf(rs[D3DRS_FOGCOLOR], aColor);
        // After a pixel shader the vertex fog factor applies (table fog is refused earlier).
        glUniform4f(p.nPsFog, rs[D3DRS_FOGENABLE] != 0 ? 1.0f : 0.0f, fEnd, fScale, FloatOf(rs[D3DRS_FOGDENSITY]));
        glUniform4f(p.nPsFogColor, aColor[0], aColor[1], aColor[2], 0.0f);
        glUniform4f(p.nFog, fStart, fEnd, fScale, 0.0f);
        glUniform4fv(p.nFogColor, 1, aColor);
    }
    if ((dwGroups & (1u << kGroupBlend)) != 0) {
        // Direct3D compares with the reference's low 8 bits only.
        const float fRef = static_cast<float>(rs[D3DRS_ALPHAREF] & 0xFF);
        const bool bTest = rs[D3DRS_ALPHATESTENABLE] != 0;
        // 0 means no test, matching the epilogue, which skips the comparison for 0 and 8. The
        // reference stays on the 0 to 255 scale, because the epilogue scales alpha up to it.
        glUniform4f(p.nPsAlphaTest, bTest ? static_cast<float>(rs[D3DRS_ALPHAFUNC]) : 0.0f, fRef, 0.0f, 0.0f);
        // Fixed-function values of the fragment side are sent here, not in UploadFixedUniforms: a
        // generated fragment half can be paired with a translated vertex shader, for which that
        // method returns at once.
        glUniform1f(p.nAlphaRef, fRef);
        float aFactor[4];
        ColorOf(rs[D3DRS_TEXTUREFACTOR], aFactor);
        glUniform4fv(p.nTFactor, 1, aFactor);
    }
    UploadFixedUniforms(s, p, dwGroups);
}

// Serves the generated vertex half with matrices, lights and material. The caller has already
// marked the epochs of dwGroups, so a group skipped here is not sent again until it changes.
void GlBackend::UploadFixedUniforms(const DeviceState& s, Program& p, uint32_t dwGroups) {
    if ((p.uVertexId & kTranslatedBit) != 0) {
        return;
    }
    if ((dwGroups & (1u << kGroupTransforms)) != 0) {
        // World, then view, then projection. wv is kept apart because the normal matrix and the
        // view-space lights need it without the projection.
        const D3DMATRIX wv = Multiply(s.aWorld[0], s.matView);
        const D3DMATRIX wvp = Multiply(wv, s.matProjection);
        // Uploaded without transposing: GL takes the rows as columns, so matrix * vector in GLSL
        // equals Direct3D's vector * matrix.
        glUniformMatrix4fv(p.nWvp, 1, GL_FALSE, &wvp._11);
        glUniformMatrix4fv(p.nWv, 1, GL_FALSE, &wv._11);
        // Normals go through the inverse transpose; GLSL's matrix-times-vector reads the upload as rows.
        float aInverse[9];
        Inverse3(wv, aInverse);
        // GL_TRUE, unlike the other matrices: the inverse arrives as written, and multiplying it
        // by a column normal equals multiplying a row normal by the inverse transpose.
        glUniformMatrix3fv(p.nNormal, 1, GL_TRUE, aInverse);
        glUniformMatrix4fv(p.nTexMatrix, kMaxTextureStages, GL_FALSE, &s.aTextureMatrix[0]._11);
    }
    if ((dwGroups & (1u << kGroupLighting)) != 0) {
        // Disabled lights keep their slot and stay all zero, so light i is at index i in the
        // uniforms. The arrays have 8 entries, so kMaxLights must not exceed 8.
        float aPos[8][4] = {}, aDiffuse[8][4] = {}, aSpecular[8][4] = {}, aAmbient[8][4] = {}, aAtten[8][4] = {};
        // Lights are taken to view space here, so the values of this group depend on the view
        // matrix as well as on the lights.
        const D3DMATRIX& v = s.matView;
        for (uint32_t i = 0; i < kMaxLights; ++i) {
            const GfxLightSlot& slot = s.aLight[i];
            if (!slot.bEnabled) {
                continue;
            }
            const D3DLIGHT9& l = slot.light;
            if (l.Type == D3DLIGHT_DIRECTIONAL) {
                // A direction uses the 3 x 3 part only, so moving the camera does not change it.
                // It leaves w at 0, which sets it apart from a position with w = 1.
                const float x = l.Direction.x * v._11 + l.Direction.y * v._21 + l.Direction.z * v._31;
                const float y = l.Direction.x * v._12 + l.Direction.y * v._22 + l.Direction.z * v._32;
                const float z = l.Direction.x * v._13 + l.Direction.y * v._23 + l.Direction.z * v._33;
                const float fLen = std::sqrt(x * x + y * y + z * z);
                // A zero direction stays zero instead of becoming NaN.
                const float k = fLen > 0.0f ? 1.0f / fLen : 0.0f;
                aPos[i][0] = x * k;
                aPos[i][1] = y * k;
                aPos[i][2] = z * k;
            } else {
                const D3DVECTOR& q = l.Position;
                // Adds the translation row: with an unrotated view whose row is (0, 0, 5), a light
                // at (1, 2, 3) lands at (1, 2, 8).
                aPos[i][0] = q.x * v._11 + q.y * v._21 + q.z * v._31 + v._41;
                aPos[i][1] = q.x * v._12 + q.y * v._22 + q.z * v._32 + v._42;
                aPos[i][2] = q.x * v._13 + q.y * v._23 + q.z * v._33 + v._43;
                aPos[i][3] = 1.0f;
            }
            // A D3DCOLORVALUE is four floats in r, g, b, a order, so it copies straight into a
            // vec4.
            std::memcpy(aDiffuse[i], &l.Diffuse, sizeof(aDiffuse[i]));
            std::memcpy(aSpecular[i], &l.Specular, sizeof(aSpecular[i]));
            std::memcpy(aAmbient[i], &l.Ambient, sizeof(aAmbient[i]));
            aAtten[i][0] = l.Attenuation0;
            aAtten[i][1] = l.Attenuation1;
            aAtten[i][2] = l.Attenuation2;
            aAtten[i][3] = l.Range;
        }
        glUniform4fv(p.nLightPos, 8, &aPos[0][0]);
        glUniform4fv(p.nLightDiffuse, 8, &aDiffuse[0][0]);
        glUniform4fv(p.nLightSpecular, 8, &aSpecular[0][0]);
        glUniform4fv(p.nLightAmbient, 8, &aAmbient[0][0]);
        glUniform4fv(p.nLightAtten, 8, &aAtten[0][0]);
        float aGlobal[4];
        // The global ambient is a packed colour in a render state, unlike the float colours of the
        // lights and the material, so it is unpacked first.
        ColorOf(s.aRender[D3DRS_AMBIENT], aGlobal);
        glUniform4fv(p.nAmbient, 1, aGlobal);
        const D3DMATERIAL9& m = s.material;
        glUniform4fv(p.nMatDiffuse, 1, &m.Diffuse.r);
        glUniform4fv(p.nMatAmbient, 1, &m.Ambient.r);
        glUniform4fv(p.nMatSpecular, 1, &m.Specular.r);
        glUniform4fv(p.nMatEmissive, 1, &m.Emissive.r);
        glUniform1f(p.nMatPower, m.Power);
    }
}

} // namespace plat::gl
