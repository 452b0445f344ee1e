// SpriteDesc initialisation, colour packing and the object manager's hooks for drawing the records.
#include "render/sprite_desc.h"

#include "core/render_hooks.h"
#include "render/render_device.h"
#include "render/sprite_drawing.h"

// Sets up the interface records, packs their colours and gives the object manager two hooks for a
// frame's records. Reset and Init prepare a record before it is queued; later the draw hook sends
// it to DrawSpriteDesc, and the link hook detaches it from its list while returning the one behind
// it.
void SpriteDesc::Reset() {
    m_nKind = kSpriteKindPicture;
    m_fX = m_fY = m_fWidth = m_fHeight = 0.0f;
    m_fAngle = 0.0f;
    m_fScale = 1.0f;
    m_dwColor = kSpriteDefaultColor;
    m_nVisible = 1;
    m_nModel = 0;
    m_nPicture = -1;
    m_nFrame = 0;
    m_nOverlayCode = 0;
    m_nOverlayNumber = 0;
    m_szText[0] = 0;
    m_nListIndex = -1;
    m_pLabel = nullptr;
    m_pNext = nullptr;
    m_fGlowWidth = m_fGlowHeight = 0.0f;
    m_dwHighlightColor = 0;
    m_nGuildMark = kNoGuildMark;
    m_nMarkFrameStyle = kNoMarkFrame;
    m_fBandTop = m_fBandBottom = 0.0f;
    m_nBandFlag = 0;
    m_nGuildListId = 0;
}

// m_nGuildListId survives this call, and DrawPicture tests it before the picture code. A record
// that last showed a guild-list mark needs Reset first, or the new picture is ignored.
void SpriteDesc::Init(int32_t nKind, int32_t nPicture, float fX, float fY, float fWidth, float fHeight, int32_t,
                      uint32_t dwColor) {
    m_nKind = nKind;
    m_nPicture = nPicture;
    m_fX = fX;
    m_fY = fY;
    m_fWidth = fWidth;
    m_fHeight = fHeight;
    m_dwColor = dwColor;
    m_fAngle = 0.0f;
    m_fScale = 1.0f;
    m_nVisible = 1;
    m_nModel = 0;
    m_nFrame = 0;
    m_nOverlayCode = 0;
    m_nOverlayNumber = 0;
    m_nListIndex = -1;
    m_pLabel = nullptr;
    m_pNext = nullptr;
    m_dwHighlightColor = 0;
    m_szText[0] = 0;
    m_nGuildMark = kNoGuildMark;
    m_nMarkFrameStyle = kNoMarkFrame;
    m_nBandFlag = 0;
    m_fBandTop = m_fBandBottom = 0.0f;
    m_fGlowWidth = m_fGlowHeight = 0.0f;
}

uint32_t PackColorArgb(int32_t nRed, int32_t nGreen, int32_t nBlue, int32_t nAlpha) {
    uint32_t uAlpha = static_cast<uint32_t>(nAlpha);
    // Examples: 300 becomes 255, and 0x80000000 becomes 0x80. A negative alpha such as -1 also
    // gives 255. The colour channels are masked instead, so a red of 256 wraps to 0.
    if (uAlpha >= 256) {
        uAlpha = (uAlpha & 0x00FFFFFFu) == 0 ? uAlpha >> 24 : 255;
    }
    return (uAlpha << 24) | ((static_cast<uint32_t>(nRed) & 0xFF) << 16) |
           ((static_cast<uint32_t>(nGreen) & 0xFF) << 8) | (static_cast<uint32_t>(nBlue) & 0xFF);
}

namespace {

void DrawSpriteDescHook(SpriteDesc* pRecord) {
    if (g_pRenderDevice == nullptr) {
        return;
    }
    // Needed before every record, because a kind-5 record puts the device's own fog setting back
    // when it ends.
    g_pRenderDevice->SetRenderState(plat::D3DRS_FOGENABLE, 0);
    DrawSpriteDesc(*g_pRenderDevice, pRecord);
}

SpriteDesc* TakeNextLinkHook(SpriteDesc* pRecord) {
    if (pRecord == nullptr) {
        return nullptr;
    }
    // The link is read before it is cleared, so the caller can walk on while this record leaves
    // the list unlinked.
    SpriteDesc* pNext = pRecord->m_pNext;
    pRecord->m_pNext = nullptr;
    return pNext;
}

} // namespace

void InstallSpriteDescHooks(bool bInstall) {
    g_SceneRenderHooks.pfnDrawSpriteDesc = bInstall ? DrawSpriteDescHook : nullptr;
    g_SceneRenderHooks.pfnTakeNextLink = bInstall ? TakeNextLinkHook : nullptr;
}
