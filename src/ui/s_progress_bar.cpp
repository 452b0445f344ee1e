// SProgressBar: value and maximum, the bar record and the cropping of its picture.
//
// A cropping bar changes the source rectangle of a texture-set entry at every render, and the record is
// drawn later in the frame. Cropping the shared entry would let the last bar rendered decide the crop of
// every bar showing that picture, so each cropping bar works on a private copy of its picture's texture
// set, held in a free set slot and drawn through its own picture code. Only when no slot is free does a
// bar crop the shared entry.
#include "ui/s_progress_bar.h"

#include <cstdint>

#include <memory>

#include "core/startup_globals.h"
#include "render/texture_manager.h"
#include "rules/client_log.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "world/kx_font2.h"

namespace {

// Private copies never take the lowest slots, so a negative picture code stays below -2.
constexpr int32_t kFirstPrivateSet = 3;

int32_t SetIndexOfPicture(int32_t nPicture) {
    // The lowest code has no positive counterpart; it names no set either way.
    if (nPicture == INT32_MIN) {
        return INT32_MAX;
    }
    return nPicture < -2 ? -nPicture : nPicture;
}

UITextureSet* GetSet(int32_t nSet) {
    return g_pTextureManager != nullptr ? g_pTextureManager->GetUITextureSet(nSet) : nullptr;
}

UITextureSetRow* GetRow(int32_t nSet, int32_t nFrame) {
    UITextureSet* pSet = GetSet(nSet);
    if (pSet == nullptr || pSet->m_pRows == nullptr || nFrame < 0 || nFrame >= pSet->m_nRowCount) {
        return nullptr;
    }
    return &pSet->m_pRows[nFrame];
}

// A copy of the set in a free slot (searched from the top); -1 when no slot is free.
int32_t ClaimPrivateCopy(int32_t nSourceSet) {
    UITextureSet* pSource = GetSet(nSourceSet);
    if (pSource == nullptr || pSource->m_pRows == nullptr || pSource->m_nRowCount <= 0) {
        return -1;
    }
    for (int32_t nSlot = kUITextureSetCount - 1; nSlot >= kFirstPrivateSet; --nSlot) {
        UITextureSet* pSlot = GetSet(nSlot);
        if (nSlot == nSourceSet || pSlot == nullptr || pSlot->m_nRowCount != 0 || pSlot->m_pRows != nullptr) {
            continue;
        }
        pSlot->m_pRows = std::make_unique<UITextureSetRow[]>(static_cast<size_t>(pSource->m_nRowCount));
        for (int32_t i = 0; i < pSource->m_nRowCount; ++i) {
            pSlot->m_pRows[i] = pSource->m_pRows[i];
        }
        pSlot->m_nRowCount = pSource->m_nRowCount;
        return nSlot;
    }
    WriteLogLine("No free texture set for the progress bar picture %d\r\n", nSourceSet);
    return -1;
}

void ReleasePrivateCopy(int32_t nSlot) {
    if (UITextureSet* pSlot = GetSet(nSlot)) {
        pSlot->m_pRows.reset();
        pSlot->m_nRowCount = 0;
    }
}

PictureRect RectOfRow(const UITextureSetRow& rRow) {
    return PictureRect{rRow.m_nSrcX, rRow.m_nSrcY, rRow.m_nWidth, rRow.m_nHeight};
}

void ApplyRect(UITextureSetRow& rRow, const PictureRect& rRect) {
    rRow.m_nSrcX = rRect.m_nX;
    rRow.m_nSrcY = rRect.m_nY;
    rRow.m_nWidth = rRect.m_nWidth;
    rRow.m_nHeight = rRect.m_nHeight;
}

} // namespace

SProgressBar::SProgressBar(int32_t nPicture, int32_t nValue, int32_t nMaximum, float fX, float fY, float fWidth,
                           float fHeight, uint32_t dwBarColor, uint32_t dwPanelColor, int32_t nDirection)
    : SPanel(nPicture, fX, fY, fWidth, fHeight, dwPanelColor, 4), m_nDirection(nDirection), m_nValue(nValue),
      m_nMaximum(nMaximum) {
    m_Sprite.m_nKind = 4;
    m_Sprite.m_nFrame = 1;
    m_BarSprite.Reset();
    m_BarSprite.Init(4, nPicture, fX, fY, 0.0f, fHeight, 0, DimLabelColor(dwBarColor, g_nBrightness));
    m_nKind = kControlKindProgressBar;
    m_nCropSet = SetIndexOfPicture(nPicture);
    if (const UITextureSetRow* pRow = GetRow(m_nCropSet, m_BarSprite.m_nFrame)) {
        m_SavedRect = RectOfRow(*pRow);
        if (IsCropping()) {
            m_nPrivateSet = ClaimPrivateCopy(m_nCropSet);
        }
    }
    if (m_nPrivateSet >= 0) {
        m_nCropSet = m_nPrivateSet;
        m_BarSprite.m_nPicture = nPicture < -2 ? -m_nPrivateSet : m_nPrivateSet;
    }
    m_CropRect = m_SavedRect;
    Refresh();
}

SProgressBar::~SProgressBar() {
    RestorePictureEntry();
    if (m_nPrivateSet >= 0) {
        ReleasePrivateCopy(m_nPrivateSet);
    }
    UnqueueFromCurrentContainer(&m_BarSprite);
}

void SProgressBar::SetValue(int32_t nValue) {
    if (nValue == m_nValue) {
        return;
    }
    m_nValue = nValue < 0 ? 0 : nValue;
    Refresh();
}

void SProgressBar::SetMaximum(int32_t nMaximum) {
    if (nMaximum == m_nMaximum) {
        return;
    }
    m_nMaximum = nMaximum;
    Refresh();
}

int32_t SProgressBar::GetValue() {
    return m_nValue;
}

int32_t SProgressBar::GetMaximum() {
    return m_nMaximum;
}

UITextureSetRow* SProgressBar::FindPictureEntry() const {
    return GetRow(m_nCropSet, m_BarSprite.m_nFrame);
}

void SProgressBar::RestorePictureEntry() {
    if (m_nDirection == kProgressHorizontal || m_SavedRect.m_nWidth <= 0 || m_SavedRect.m_nHeight <= 0) {
        return;
    }
    if (UITextureSetRow* pRow = FindPictureEntry()) {
        ApplyRect(*pRow, m_SavedRect);
    }
}

void SProgressBar::Refresh() {
    const ProgressValues values = NormaliseProgress(m_nValue, m_nMaximum);
    m_nValue = values.m_nValue;
    m_nMaximum = values.m_nMaximum;
    if (m_nDirection == kProgressHorizontal || m_nDirection == kProgressHorizontalCropped) {
        m_fBarWidth = ComputeProgressLength(m_nValue, m_nMaximum, m_fWidth);
    } else {
        m_fBarHeight = ComputeProgressLength(m_nValue, m_nMaximum, m_fHeight);
    }
}

void SProgressBar::Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex,
                          int32_t nExtra) {
    SPanel::Render(pLists, fParentX, fParentY, nListIndex, nExtra);
    UITextureSetRow* pRow = FindPictureEntry();
    if (m_nDirection != kProgressHorizontal && m_nDirection != kProgressHorizontalCropped) {
        const float fVerticalFactor = GetRenderHeight() / g_fDesignHeight;
        if (pRow != nullptr) {
            m_CropRect = ComputeVerticalCrop(m_SavedRect, m_fHeight, m_fBarHeight, fVerticalFactor);
            pRow->m_nHeight = m_CropRect.m_nHeight;
            pRow->m_nSrcY = m_CropRect.m_nY;
        }
        m_BarSprite.m_fX = fParentX + m_fX;
        m_BarSprite.m_fY = fParentY + m_fY + m_fHeight - m_fBarHeight;
        m_BarSprite.m_fWidth = m_fWidth;
        m_BarSprite.m_fHeight = m_fBarHeight;
        QueueSpriteDesc(pLists, &m_BarSprite, nListIndex);
        return;
    }
    if (m_nDirection == kProgressHorizontalCropped && pRow != nullptr) {
        const float fHorizontalFactor = GetRenderWidth() / g_fDesignWidth;
        m_CropRect = ComputeHorizontalCrop(m_SavedRect, m_fBarWidth, fHorizontalFactor);
        pRow->m_nWidth = m_CropRect.m_nWidth;
    }
    m_BarSprite.m_fX = fParentX + m_fX + 2.0f;
    m_BarSprite.m_fY = fParentY + m_fY + 2.0f;
    m_BarSprite.m_fWidth = m_fBarWidth;
    m_BarSprite.m_fHeight = m_fHeight - 4.0f;
    QueueSpriteDesc(pLists, &m_BarSprite, nListIndex);
}
