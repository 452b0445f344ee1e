// Normal maps of skinned parts: a "_n.dds" file beside a picture, drawn with the normal-map vertex shaders
// (one per number of bones per vertex), one pixel shader and a computed lit-sphere texture.
#pragma once
#include <cstdint>
#include <map>

#include "platform/gfx/d3d9.h"

class KXMesh;

extern int32_t g_nBumpMapState; // 0 not tried, 1 ready, -1 off
// [layout][bones - 1]; layout 0 reads the tangent as four floats, layout 1 as three (w defaults to 1).
extern plat::IDirect3DVertexDeclaration9* g_apBumpDeclarations[2][4];
extern plat::IDirect3DVertexShader9* g_apBumpVertexShaders[4];
extern plat::IDirect3DPixelShader9* g_pBumpPixelShader;
extern plat::IDirect3DTexture9* g_pLitSphereTexture;
extern std::map<int32_t, plat::IDirect3DTexture9*> g_mapNormalMaps;

bool NormalMapUsable(const KXMesh* pMesh, int32_t nTextureIndex, uint32_t uInfluences, int32_t nModelType);
// dwVertexSize chooses the declaration that matches the mesh's vertices.
void BeginNormalMap(uint32_t uInfluences, int32_t nTextureIndex, const float* pDiffuse, const float* pAmbient,
                    uint32_t dwVertexSize);
void EndNormalMap();
bool InitBumpMap();
plat::IDirect3DTexture9* GetNormalMap(int32_t nTextureIndex);
plat::IDirect3DTexture9* CreateLitSphereTexture(plat::Device9* pDevice);
void ReleaseBumpMapResources();
// The lit-sphere value of texel (row, column), 0..1.
float LitSphereValue(int nRow, int nColumn);
// The vertex layout the declarations expect: 0 tangent of four floats, 1 of three, -1 neither fits.
int BumpLayoutOf(uint32_t uInfluences, uint32_t dwVertexSize);
// The shader code of the path: vertex shader n (1..4) and the pixel shader (0); null when not built in.
const uint32_t* BumpShaderTokens(int nShader);
