// D3DX core stand-ins: the buffer object and the early sprite interface (Begin, Draw with source
// rectangle, scaling, rotation centre, rotation, translation and colour, End).
#pragma once
#include <cstdint>
#include <vector>

#include "platform/gfx/d3d9.h"
#include "platform/gfx/d3dx9_math.h"

namespace plat {

class D3DXBuffer9 : public Unknown9 {
public:
    void* GetBufferPointer() { return m_dwSize == 0 ? nullptr : m_vBytes.data(); }
    DWORD GetBufferSize() const { return m_dwSize; }

private:
    friend HRESULT D3DXCreateBuffer(DWORD dwNumBytes, D3DXBuffer9** ppBuffer);
    explicit D3DXBuffer9(DWORD dwSize) : m_dwSize(dwSize) {}
    ~D3DXBuffer9() override;
    DWORD m_dwSize;
    std::vector<uint8_t> m_vBytes; // m_dwSize bytes, then end tokens (see D3DXCreateBuffer)
};

// A zero-filled buffer of dwNumBytes; E_OUTOFMEMORY when it cannot be allocated.
HRESULT D3DXCreateBuffer(DWORD dwNumBytes, D3DXBuffer9** ppBuffer);
// The end of the storage of the live buffer that holds p (its reported size plus end tokens), or null
// when p lies in no buffer.
const void* FindD3DXBufferEnd(const void* p);

// Screen-space textured quads. Begin saves the device state the sprite changes and End puts it back,
// so a caller's own state caches stay true; a Draw outside Begin/End brackets itself.
class D3DXSprite9 : public Unknown9 {
public:
    HRESULT GetDevice(Device9** ppDevice);
    HRESULT Begin();
    // The source rectangle (null: the whole texture) scaled, rotated by fRotation radians about the
    // rotation centre (in scaled sprite pixels), then moved by the translation; texels modulated by
    // the colour.
    HRESULT Draw(Texture9* pSrcTexture, const RECT* pSrcRect, const D3DXVECTOR2* pScaling,
                 const D3DXVECTOR2* pRotationCenter, float fRotation, const D3DXVECTOR2* pTranslation,
                 D3DCOLOR dwColor);
    HRESULT DrawTransform(Texture9* pSrcTexture, const RECT* pSrcRect, const D3DXMATRIX* pTransform, D3DCOLOR dwColor);
    HRESULT End();
    HRESULT OnLostDevice();
    HRESULT OnResetDevice();

private:
    friend HRESULT D3DXCreateSprite(Device9* pDevice, D3DXSprite9** ppSprite);
    explicit D3DXSprite9(Device9* pDevice);
    ~D3DXSprite9() override;
    void SaveState();
    void RestoreState();
    HRESULT DrawQuad(Texture9* pTexture, const RECT* pSrcRect, const D3DXMATRIX& transform, D3DCOLOR dwColor);

    struct SavedState;
    Device9* m_pDevice;
    bool m_bBegun = false;
    SavedState* m_pSaved;
};

HRESULT D3DXCreateSprite(Device9* pDevice, D3DXSprite9** ppSprite);

using ID3DXBuffer = D3DXBuffer9;
using ID3DXSprite = D3DXSprite9;
using LPD3DXBUFFER = D3DXBuffer9*;
using LPD3DXSPRITE = D3DXSprite9*;

} // namespace plat
