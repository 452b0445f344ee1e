// The fixed-function scenes about blending, the alpha test, the untextured colour quads, pre-transformed
// quads, depth and culling, texture-coordinate generation and transforms, and the mixed pipelines.
#include <cstring>

#include "gl_scenes.h"
#include "platform/gfx/d3dx9.h"
#include "shaderasm/shader_asm.h"

using namespace plat;

namespace gltest {
namespace {

// ---- Blending ------------------------------------------------------------------------------------

// An orange left half and a blue right half, then a half-transparent green band over both.
void BlendScene(SceneContext& c, DWORD dwSrc, DWORD dwDest, bool bBlend = true) {
    Begin(c);
    Ts(c, 0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    Ts(c, 0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    DrawScreenQuad(c, 0, 0, 32, 64, 0xFFFF8000);
    DrawScreenQuad(c, 32, 0, 64, 64, 0x400040FF);
    Rs(c, D3DRS_ALPHABLENDENABLE, bBlend ? TRUE : FALSE);
    Rs(c, D3DRS_SRCBLEND, dwSrc);
    Rs(c, D3DRS_DESTBLEND, dwDest);
    DrawScreenQuad(c, 8, 16, 56, 48, 0x8000FF60);
    End(c);
}

void BlendSrcAlphaInvSrcAlpha(SceneContext& c) {
    BlendScene(c, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
}
void BlendSrcAlphaOne(SceneContext& c) {
    BlendScene(c, D3DBLEND_SRCALPHA, D3DBLEND_ONE);
}
void BlendOneInvSrcAlpha(SceneContext& c) {
    BlendScene(c, D3DBLEND_ONE, D3DBLEND_INVSRCALPHA);
}
void BlendSrcAlphaDestAlpha(SceneContext& c) {
    BlendScene(c, D3DBLEND_SRCALPHA, D3DBLEND_DESTALPHA);
}
void BlendSrcColorDestAlpha(SceneContext& c) {
    BlendScene(c, D3DBLEND_SRCCOLOR, D3DBLEND_DESTALPHA);
}
void BlendInvSrcColorSrcColor(SceneContext& c) {
    BlendScene(c, D3DBLEND_INVSRCCOLOR, D3DBLEND_SRCCOLOR);
}
void BlendSrcAlphaDestColor(SceneContext& c) {
    BlendScene(c, D3DBLEND_SRCALPHA, D3DBLEND_DESTCOLOR);
}
void BlendOff(SceneContext& c) {
    BlendScene(c, D3DBLEND_ONE, D3DBLEND_ZERO, false);
}

// ---- Alpha test ----------------------------------------------------------------------------------

// Columns of rising alpha (0 at the left to 255 at the right) over blue; only those at or above the
// reference's low 8 bits are drawn.
void AlphaTestScene(SceneContext& c, DWORD dwRef) {
    Begin(c, 0xFF0000A0);
    c.Check(c->SetTexture(
                0, c.Texture(16, 1, 1, D3DFMT_A8R8G8B8,
                             [](uint32_t x, uint32_t, uint32_t) { return D3DCOLOR_ARGB(x * 17, 255, 255, 255); })),
            "SetTexture");
    Ts(c, 0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    Rs(c, D3DRS_ALPHATESTENABLE, TRUE);
    Rs(c, D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    Rs(c, D3DRS_ALPHAREF, dwRef);
    DrawScreenQuad(c, 0, 0, 64, 64, 0xFFFFFFFF);
    End(c);
}

void AlphaRefFF000000(SceneContext& c) {
    AlphaTestScene(c, 0xFF000000u);
}
void AlphaRefF000(SceneContext& c) {
    AlphaTestScene(c, 0xF000u);
}
void AlphaRef221(SceneContext& c) {
    AlphaTestScene(c, 221);
}
void AlphaRef13(SceneContext& c) {
    AlphaTestScene(c, 13);
}
void AlphaRef170(SceneContext& c) {
    AlphaTestScene(c, 170);
}
void AlphaRef8(SceneContext& c) {
    AlphaTestScene(c, 8);
}

// ---- Untextured quads ----------------------------------------------------------------------------

// The interface's colour and gradient quads: stage 0 reads the texture, none is bound, and the vertex
// colours come through; SPECULARENABLE adds nothing without specular colours.
void ColorQuadNoTexture(SceneContext& c) {
    Begin(c);
    Rs(c, D3DRS_LIGHTING, FALSE);
    Rs(c, D3DRS_SPECULARENABLE, TRUE);
    Ts(c, 0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    Ts(c, 0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    c.Check(c->SetTexture(0, nullptr), "SetTexture");
    DrawScreenQuad(c, 4, 4, 28, 28, 0xFF30C0F0);
    // Blend flag 1: the alpha of the colour is modulated in and blended.
    Ts(c, 0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    Rs(c, D3DRS_ALPHABLENDENABLE, TRUE);
    Rs(c, D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    Rs(c, D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    DrawScreenQuad(c, 16, 16, 60, 40, 0x80FF0000);
    // The gradient quad, additive.
    Rs(c, D3DRS_DESTBLEND, D3DBLEND_ONE);
    ScreenVertex a[4];
    ScreenQuad(a, 4, 44, 60, 60, 0xFFFF0000);
    a[1].dwColor = 0xFF00FF00;
    a[2].dwColor = 0x800000FF;
    a[3].dwColor = 0x00FFFFFF;
    c.DrawUp(D3DPT_TRIANGLEFAN, 2, a, sizeof(ScreenVertex));
    End(c);
}

// Flat shading takes the first vertex's colour.
void FlatShading(SceneContext& c) {
    Begin(c);
    Ts(c, 0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    Rs(c, D3DRS_SHADEMODE, D3DSHADE_FLAT);
    ScreenVertex a[3] = {
        {4, 4, 0.5f, 1, 0xFFFF0000, 0, 0}, {60, 10, 0.5f, 1, 0xFF00FF00, 0, 0}, {20, 60, 0.5f, 1, 0xFF0000FF, 0, 0}};
    c.Check(c->SetFVF(kScreenFvf), "SetFVF");
    c.DrawUp(D3DPT_TRIANGLELIST, 1, a, sizeof(ScreenVertex));
    End(c);
}

// ---- Pre-transformed quads -----------------------------------------------------------------------

void PretransformedQuads(SceneContext& c) {
    Begin(c);
    Ts(c, 0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    DrawScreenQuad(c, 4, 4, 12, 12, 0xFFFF0000);  // an 8 x 8 square
    DrawScreenQuad(c, 20, 0, 21, 64, 0xFF00FF00); // a one-pixel column
    DrawScreenQuad(c, 0, 30, 64, 31, 0xFFFFFF00); // a one-pixel row
    // A 4 x 4 texture mapped texel-exact on 20 x 20 pixels: five pixels a texel.
    c.Check(c->SetTexture(
                0, c.Texture(4, 4, 1, D3DFMT_X8R8G8B8,
                             [](uint32_t x, uint32_t y, uint32_t) { return Checker(x, y, 0xFFFFFFFF, 0xFF000080); })),
            "SetTexture");
    Ts(c, 0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    DrawScreenQuad(c, 40, 40, 60, 60, 0xFFFFFFFF);
    End(c);
}

// ---- Depth and culling ---------------------------------------------------------------------------

void DepthAndCull(SceneContext& c) {
    Begin(c);
    Ts(c, 0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    c.Check(c->SetFVF(kScreenFvf), "SetFVF");
    auto Tri = [&](float x0, float y0, float x1, float y1, float x2, float y2, float z, uint32_t dw) {
        const ScreenVertex a[3] = {{x0, y0, z, 1, dw, 0, 0}, {x1, y1, z, 1, dw, 0, 0}, {x2, y2, z, 1, dw, 0, 0}};
        c.DrawUp(D3DPT_TRIANGLELIST, 1, a, sizeof(ScreenVertex));
    };
    Tri(2, 2, 40, 2, 2, 40, 0.5f, 0xFFFF0000);     // red, clockwise on screen: drawn
    Tri(10, 10, 50, 10, 10, 50, 0.3f, 0xFF00FF00); // green, nearer: covers red
    Tri(20, 20, 60, 20, 20, 60, 0.7f, 0xFF0000FF); // blue, farther: behind both
    Tri(44, 60, 62, 60, 62, 44, 0.5f, 0xFFFFFF00); // yellow, counter-clockwise on screen: culled by D3DCULL_CCW
    Rs(c, D3DRS_CULLMODE, D3DCULL_CW);
    Tri(2, 62, 2, 44, 20, 44, 0.5f, 0xFFFF00FF);   // magenta, clockwise: culled by D3DCULL_CW
    Tri(40, 44, 40, 62, 56, 44, 0.5f, 0xFF00FFFF); // cyan, counter-clockwise: drawn under D3DCULL_CW
    End(c);
}

// The same winding rules through the 3D transforms.
void Cull3D(SceneContext& c) {
    Begin(c);
    SetProjection3D(c);
    Rs(c, D3DRS_LIGHTING, FALSE);
    Ts(c, 0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    struct V {
        float x, y, z;
        uint32_t c;
    };
    const V aFront[3] = {{-2.5f, 0.2f, 0, 0xFF00FFFF}, {-0.2f, 2.5f, 0, 0xFF00FFFF}, {-0.2f, 0.2f, 0, 0xFF00FFFF}};
    const V aBack[3] = {{0.2f, -0.2f, 0, 0xFFFF00FF}, {0.2f, -2.5f, 0, 0xFFFF00FF}, {2.5f, -0.2f, 0, 0xFFFF00FF}};
    c.Check(c->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE), "SetFVF");
    c.DrawUp(D3DPT_TRIANGLELIST, 1, aFront, sizeof(V)); // clockwise: drawn
    c.DrawUp(D3DPT_TRIANGLELIST, 1, aBack, sizeof(V));  // counter-clockwise: culled
    End(c);
}

// ---- Texture coordinates -------------------------------------------------------------------------

// The terrain's detail pass: coordinates from the camera-space position, turned back into world x and z
// by the texture matrix (inverse view x M), two components.
void TexgenCameraPosition(SceneContext& c) {
    Begin(c);
    D3DXMATRIX view, proj;
    const D3DXVECTOR3 eye(0.0f, 3.0f, -4.0f), at(0.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&proj, 3.14159265f / 3.0f, 1.0f, 1.0f, 100.0f);
    c.Check(c->SetTransform(D3DTS_VIEW, &view), "SetTransform");
    c.Check(c->SetTransform(D3DTS_PROJECTION, &proj), "SetTransform");
    D3DXMATRIX inv, m, t;
    D3DXMatrixInverse(&inv, nullptr, &view);
    D3DXMatrixIdentity(&m);
    m._22 = 0.0f;
    m._32 = 1.0f;
    m._33 = 0.0f;
    m._11 = 0.5f;
    m._32 = 0.5f;
    D3DXMatrixMultiply(&t, &inv, &m);
    c.Check(c->SetTransform(D3DTS_TEXTURE0, &t), "SetTransform");
    Rs(c, D3DRS_LIGHTING, FALSE);
    c.Check(c->SetTexture(
                0, c.Texture(8, 8, 1, D3DFMT_X8R8G8B8,
                             [](uint32_t x, uint32_t y, uint32_t) { return Checker(x, y, 0xFFE0E0E0, 0xFF208020); })),
            "SetTexture");
    Ts(c, 0, D3DTSS_COLOROP, D3DTOP_MODULATE2X);
    Ts(c, 0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    Ts(c, 0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEPOSITION | 0);
    Ts(c, 0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    Rs(c, D3DRS_CULLMODE, D3DCULL_NONE);
    struct V {
        float x, y, z;
        uint32_t c;
    };
    const V a[4] = {{-4, 0, -2, 0xFF808080}, {4, 0, -2, 0xFF808080}, {4, 0, 8, 0xFF808080}, {-4, 0, 8, 0xFF808080}};
    c.Check(c->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE), "SetFVF");
    c.DrawUp(D3DPT_TRIANGLEFAN, 2, a, sizeof(V));
    End(c);
}

// Reflective objects: the camera-space reflection vector, two components through a texture matrix.
void TexgenReflection(SceneContext& c) {
    Begin(c);
    SetProjection3D(c);
    D3DXMATRIX t;
    D3DXMatrixIdentity(&t);
    t._11 = 0.5f;
    t._22 = -0.5f;
    t._41 = 0.5f;
    t._42 = 0.5f;
    c.Check(c->SetTransform(D3DTS_TEXTURE0, &t), "SetTransform");
    Rs(c, D3DRS_LIGHTING, FALSE);
    c.Check(c->SetTexture(0, RampTexture(c)), "SetTexture");
    Ts(c, 0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR);
    Ts(c, 0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    Ss(c, 0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    Ss(c, 0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    Ss(c, 0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    Ss(c, 0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    // A wall whose normals lean outwards like a bulge.
    const LitVertex a[4] = {{-2, 2, 0, -0.6f, 0.6f, -1, 0, 0},
                            {2, 2, 0, 0.6f, 0.6f, -1, 0, 0},
                            {2, -2, 0, 0.6f, -0.6f, -1, 0, 0},
                            {-2, -2, 0, -0.6f, -0.6f, -1, 0, 0}};
    c.Check(c->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1), "SetFVF");
    c.DrawUp(D3DPT_TRIANGLEFAN, 2, a, sizeof(LitVertex));
    End(c);
}

// A texture transform on two-component coordinates translates through its third row, as in Direct3D.
void TextureTransformScroll(SceneContext& c) {
    Begin(c);
    D3DXMATRIX t;
    D3DXMatrixIdentity(&t);
    t._31 = 0.5f;
    t._32 = 0.25f;
    c.Check(c->SetTransform(D3DTS_TEXTURE0, &t), "SetTransform");
    Rs(c, D3DRS_LIGHTING, FALSE);
    c.Check(c->SetTexture(0, RampTexture(c)), "SetTexture");
    Ts(c, 0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    Ts(c, 0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    struct V {
        float x, y, z;
        uint32_t c;
        float u, v;
    };
    // No view or projection: the quad covers clip space.
    const V a[4] = {{-1, 1, 0.5f, 0xFFFFFFFF, 0, 0},
                    {1, 1, 0.5f, 0xFFFFFFFF, 1, 0},
                    {1, -1, 0.5f, 0xFFFFFFFF, 1, 1},
                    {-1, -1, 0.5f, 0xFFFFFFFF, 0, 1}};
    c.Check(c->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1), "SetFVF");
    c.DrawUp(D3DPT_TRIANGLEFAN, 2, a, sizeof(V));
    End(c);
}

// ---- Mixed pipelines -----------------------------------------------------------------------------

VertexShader9* AssembleVertexShader(SceneContext& c, const char* szSource) {
    std::vector<uint32_t> vTokens;
    std::string strError;
    if (!shaderasm::AssembleShader(szSource, vTokens, strError)) {
        c.Check(E_FAIL, ("assemble: " + strError).c_str());
        return nullptr;
    }
    VertexShader9* p = nullptr;
    c.Check(c->CreateVertexShader(vTokens.data(), &p), "CreateVertexShader");
    return c.Keep(p);
}

PixelShader9* AssemblePixelShader(SceneContext& c, const char* szSource) {
    std::vector<uint32_t> vTokens;
    std::string strError;
    if (!shaderasm::AssembleShader(szSource, vTokens, strError)) {
        c.Check(E_FAIL, ("assemble: " + strError).c_str());
        return nullptr;
    }
    PixelShader9* p = nullptr;
    c.Check(c->CreatePixelShader(vTokens.data(), &p), "CreatePixelShader");
    return c.Keep(p);
}

// A translated vertex shader feeds the fixed-function stages, and its oFog (with FOGVERTEXMODE NONE)
// the fog; the colour element is a D3DCOLOR, red at the left and blue at the right.
void VertexShaderFixedStages(SceneContext& c) {
    Begin(c);
    VertexShader9* pShader =
        AssembleVertexShader(c, "vs_1_1\n"
                                "dcl_position v0\ndcl_color v1\ndcl_texcoord v2\n"
                                "m4x4 oPos, v0, c0\nmov oD0, v1\nmov oT0.xy, v2\nmov oFog, v2.x\n");
    const D3DVERTEXELEMENT9 aElements[] = {{0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
                                           {0, 12, D3DDECLTYPE_D3DCOLOR, 0, D3DDECLUSAGE_COLOR, 0},
                                           {0, 16, D3DDECLTYPE_FLOAT2, 0, D3DDECLUSAGE_TEXCOORD, 0},
                                           D3DDECL_END()};
    VertexDeclaration9* pDecl = nullptr;
    c.Check(c->CreateVertexDeclaration(aElements, &pDecl), "CreateVertexDeclaration");
    c.Keep(pDecl);
    c.Check(c->SetVertexDeclaration(pDecl), "SetVertexDeclaration");
    c.Check(c->SetVertexShader(pShader), "SetVertexShader");
    const float aIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    c.Check(c->SetVertexShaderConstantF(0, aIdentity, 4), "SetVertexShaderConstantF");
    c.Check(c->SetTexture(
                0, c.Texture(8, 8, 1, D3DFMT_X8R8G8B8,
                             [](uint32_t x, uint32_t y, uint32_t) { return Checker(x, y, 0xFFFFFFFF, 0xFF808080); })),
            "SetTexture");
    Ts(c, 0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    Ts(c, 0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    Rs(c, D3DRS_FOGENABLE, TRUE);
    Rs(c, D3DRS_FOGVERTEXMODE, D3DFOG_NONE);
    Rs(c, D3DRS_FOGCOLOR, 0xFFFFFFFF);
    struct V {
        float x, y, z;
        uint32_t c;
        float u, v;
    };
    // The fog factor is u: fully fogged (white) at the left edge, clear at the right.
    const V a[4] = {{-1, 1, 0.5f, 0xFFFF0000, 0, 0},
                    {1, 1, 0.5f, 0xFF0000FF, 1, 0},
                    {1, -1, 0.5f, 0xFF0000FF, 1, 1},
                    {-1, -1, 0.5f, 0xFFFF0000, 0, 1}};
    c.DrawUp(D3DPT_TRIANGLEFAN, 2, a, sizeof(V));
    c.Check(c->SetVertexShader(nullptr), "SetVertexShader");
    End(c);
}

// Fixed-function pre-transformed vertices feed a ps_1_1 shader (texture times diffuse).
void FixedVerticesPixelShader(SceneContext& c) {
    Begin(c);
    PixelShader9* pShader = AssemblePixelShader(c, "ps_1_1\ntex t0\nmul r0, t0, v0\n");
    c.Check(c->SetPixelShader(pShader), "SetPixelShader");
    c.Check(c->SetTexture(0, RampTexture(c)), "SetTexture");
    ScreenVertex a[4];
    ScreenQuad(a, 0, 0, 64, 64, 0xFFFFFFFF);
    a[1].dwColor = 0xFF00FFFF;
    a[2].dwColor = 0xFF808080;
    c.Check(c->SetFVF(kScreenFvf), "SetFVF");
    c.DrawUp(D3DPT_TRIANGLEFAN, 2, a, sizeof(ScreenVertex));
    c.Check(c->SetPixelShader(nullptr), "SetPixelShader");
    End(c);
}

} // namespace

void AddPipelineScenes(std::vector<Scene>& v) {
    const DeviceOptions x8{};
    const Scene aScenes[] = {
        {"blend_srcalpha_invsrcalpha", BlendSrcAlphaInvSrcAlpha, x8, 4},
        {"blend_srcalpha_one", BlendSrcAlphaOne, x8, 4},
        {"blend_one_invsrcalpha", BlendOneInvSrcAlpha, x8, 4},
        {"blend_srcalpha_destalpha", BlendSrcAlphaDestAlpha, x8, 4},
        {"blend_srccolor_destalpha", BlendSrcColorDestAlpha, x8, 4},
        {"blend_invsrccolor_srccolor", BlendInvSrcColorSrcColor, x8, 4},
        {"blend_srcalpha_destcolor", BlendSrcAlphaDestColor, x8, 4},
        {"blend_off", BlendOff, x8, 4},
        {"alpharef_ff000000", AlphaRefFF000000, x8, 2},
        {"alpharef_f000", AlphaRefF000, x8, 2},
        {"alpharef_221", AlphaRef221, x8, 2},
        {"alpharef_13", AlphaRef13, x8, 2},
        {"alpharef_170", AlphaRef170, x8, 2},
        {"alpharef_8", AlphaRef8, x8, 2},
        {"color_quad_no_texture", ColorQuadNoTexture, x8, 4},
        {"flat_shading", FlatShading, x8, 4},
        {"pretransformed_quads", PretransformedQuads, x8, 0},
        {"depth_and_cull", DepthAndCull, x8, 0},
        {"cull_3d", Cull3D, x8, 4},
        {"texgen_camera_position", TexgenCameraPosition, x8, 8},
        {"texgen_reflection", TexgenReflection, x8, 8},
        {"texture_transform_scroll", TextureTransformScroll, x8, 4},
        {"vertex_shader_fixed_stages_fog", VertexShaderFixedStages, x8, 6},
        {"fixed_vertices_pixel_shader", FixedVerticesPixelShader, x8, 4},
    };
    v.insert(v.end(), std::begin(aScenes), std::end(aScenes));
}

} // namespace gltest
