// SText: construction, the text and colour rules, styles, the alignment placement and the render queue.
#include "ui/s_text.h"

#include <algorithm>
#include <cstring>

#include "core/startup_globals.h"
#include "packs/language.h"
#include "render/render_device.h"
#include "rules/small_rules.h"
#include "ui/s_panel.h"

namespace {

// Shows text through up to four line sprites, each paired with a label. Text given to the
// constructor or SetText has its underscores replaced, is cut to length and ends in SetLineText,
// which fills sprite and label together; ApplyText adds the number grouping. Render then places
// the sprites and links them into a render list. The lists hold pointers into this object, so the
// destructor has to take them out again.
constexpr int32_t kPicturePlainBlend = -2;
// The colours of the four groups of number mode 2 (line 1 to line 4).
constexpr uint32_t kGroupColors[kTextLineCount] = {0xFFDDFFDD, 0xFF88FF88, 0xFFFFFF66, 0xFFFFFFFF};

// Cuts a text to at most kTextMaxLength bytes without leaving half a double-byte character.
void CutToLineLength(std::string& str) {
    if (str.size() <= size_t(kTextMaxLength)) {
        return;
    }
    size_t uCut = size_t(kTextMaxLength);
    // If a double-byte character fills bytes 254 and 255, counted from 0, a cut at 255 would keep
    // only its first half, so the cut moves to 254. One step back is enough for characters of at
    // most two bytes.
    if (IsCharBoundary(str.c_str(), int(uCut)) == 0) {
        --uCut;
    }
    str.resize(uCut);
}

// szText must not be null and must not point into the same sprite's m_szText, because the field is
// cleared before the copy and the source would be lost. Callers here pass separate strings or
// buffers.
void CopyToSpriteText(SpriteDesc& rSprite, const char* szText) {
    std::memset(rSprite.m_szText, 0, sizeof(rSprite.m_szText));
    // Cut to the field, which always keeps its terminator.
    std::memcpy(rSprite.m_szText, szText, strnlen(szText, sizeof(rSprite.m_szText) - 1));
}

} // namespace

SText::SText(int32_t nPicture, const char* szText, uint32_t dwTextColor, float fX, float fY, float fWidth,
             float fHeight, uint8_t byBackground, uint32_t dwBackgroundColor, int32_t nStyle, int32_t nAlignment)
    : SControl(fX, fY, fWidth, fHeight) {
    for (SpriteDesc& rLine : m_aLineSprites) {
        rLine.Reset();
        rLine.Init(0, nPicture, 0.0f, 0.0f, 0.0f, 0.0f, 0, dwTextColor);
    }
    m_BackgroundSprite.Reset();
    m_BackgroundSprite.Init(kSpriteKindStretched, nPicture, 0.0f, 0.0f, 0.0f, 0.0f, 0, dwBackgroundColor);
    m_nAlignment = nAlignment;
    m_nStyle = nStyle;
    m_byBackground = byBackground;
    m_byNumberMode = kNumberModeNone;
    m_nKind = kControlKindText;
    // Has to follow the Init calls, which set a kind of their own that the style then replaces.
    SetTextStyle(nStyle);
    for (int nLine = 0; nLine < kTextLineCount; ++nLine) {
        CopyToSpriteText(m_aLineSprites[nLine], "");
        // The sprite points at a label inside this same object, so a plain member copy of an SText
        // would leave its sprites using the source's labels.
        m_aLineSprites[nLine].m_pLabel = &m_aLabels[nLine];
    }
    if (szText == nullptr) {
        return;
    }
    std::string strText(szText);
    UnderscoresToSpaces(strText.data());
    // A lone space counts as no text, and so does a lone underscore, which has just become one.
    // The lines then stay empty but are already tied to their labels.
    if (strText.empty() || strText == " ") {
        return;
    }
    CutToLineLength(strText);
    SetLineText(0, strText.c_str(), m_aLineSprites[0].m_dwColor, 0);
}

SText::~SText() {
    // A render list may still link these records from an earlier Render, and would be left
    // pointing at freed memory.
    UnqueueFromLiveContainers(&m_BackgroundSprite);
    // Every line, whatever the number mode is now: lines 2 to 4 may be queued from an earlier mode.
    for (SpriteDesc& rLine : m_aLineSprites) {
        UnqueueFromLiveContainers(&rLine);
    }
}

// The label is fed from the sprite's field after the copy, so both hold the same, possibly
// shortened, text. dwColor reaches the label only; the sprite's own m_dwColor stays as it was and
// serves as the base colour for later texts.
void SText::SetLineText(int nLine, const char* szText, uint32_t dwColor, int32_t nSlashedZero) {
    CopyToSpriteText(m_aLineSprites[nLine], szText);
    m_aLabels[nLine].SetText(m_aLineSprites[nLine].m_szText, dwColor, nSlashedZero);
}

void SText::ApplyText(std::string& strWork, bool bGiven, int32_t nSlashedZero) {
    if (bGiven) {
        UnderscoresToSpaces(strWork.data());
        if (strWork == " ") {
            bGiven = false;
        }
    }
    if (!bGiven) {
        SetLineText(0, "", m_aLineSprites[0].m_dwColor, nSlashedZero);
        return;
    }
    if (m_byNumberMode == kNumberModeNone && strWork == m_aLineSprites[0].m_szText) {
        return;
    }
    // "1234567" becomes "1,234,567". The result is not checked, because a refused text is left
    // unchanged and simply shown as it came.
    if ((m_byNumberMode == kNumberModeGrouped || m_byNumberMode == kNumberModeColoured) && !strWork.empty()) {
        GroupNumberText(strWork);
    }
    // Comes after grouping, which lengthens the text, and before the split, whose buffers hold
    // kTextMaxLength bytes and a terminator.
    CutToLineLength(strWork);
    SetLineText(0, strWork.c_str(), m_aLineSprites[0].m_dwColor, nSlashedZero);
    if (m_byNumberMode != kNumberModeColoured) {
        return;
    }
    char aszLines[kTextLineCount][kTextMaxLength + 1];
    SplitNumberGroups(strWork.c_str(), aszLines);
    for (int nLine = 0; nLine < kTextLineCount; ++nLine) {
        SetLineText(nLine, aszLines[nLine], kGroupColors[nLine], nSlashedZero);
    }
}

void SText::SetText(const char* szText, int32_t nSlashedZero) {
    std::string strWork(szText != nullptr ? szText : "");
    ApplyText(strWork, szText != nullptr, nSlashedZero);
}

void SText::SetText(char* pBuffer, size_t uCapacity, int32_t nSlashedZero) {
    if (pBuffer == nullptr || uCapacity == 0) {
        SetText(static_cast<const char*>(nullptr), nSlashedZero);
        return;
    }
    // Reads no further than uCapacity, so the buffer need not be terminated.
    std::string strWork(pBuffer, strnlen(pBuffer, uCapacity));
    ApplyText(strWork, true, nSlashedZero);
    // Strictly less, to leave room for the terminator: "1,234,567" has 9 characters and needs a
    // buffer of 10.
    if (strWork.size() < uCapacity) {
        std::memcpy(pBuffer, strWork.c_str(), strWork.size() + 1);
    }
}

void SText::SetTextColor(uint32_t dwColor) {
    const uint32_t dwDimmed = DimLabelColor(dwColor, g_nBrightness);
    m_aLineSprites[0].m_dwColor = dwDimmed;
    m_aLabels[0].m_dwTextColor = dwDimmed;
}

const char* SText::GetText() {
    return m_aLineSprites[0].m_szText;
}

void SText::SetTextStyle(int32_t nStyle) {
    m_nStyle = nStyle;
    if (nStyle == 0 || nStyle == 1) {
        for (SpriteDesc& rLine : m_aLineSprites) {
            rLine.m_nKind = nStyle;
        }
    } else if (nStyle == 2) {
        for (SpriteDesc& rLine : m_aLineSprites) {
            rLine.m_nKind = 1;
        }
        m_BackgroundSprite.m_nPicture = kPicturePlainBlend;
        for (int nLine = 1; nLine < kTextLineCount; ++nLine) {
            m_aLineSprites[nLine].m_nPicture = kPicturePlainBlend;
        }
    }
}

int SText::OnMouseEvent(uint32_t, uint32_t, int32_t nX, int32_t nY) {
    m_bHovered = IsPointInRect(nX, nY, m_fX, m_fY, m_fWidth, m_fHeight);
    if (m_bHovered != 0) {
        DebugPrintLayout(2);
    }
    Refresh();
    return 0;
}

int SText::MeasureLine(int nLine) const {
    const RenderDevice* pDevice = g_pRenderDevice;
    const char* szText = m_aLineSprites[nLine].m_szText;
    const int nLength = int(strnlen(szText, sizeof(m_aLineSprites[nLine].m_szText)));
    if (pDevice == nullptr || pDevice->m_hLabelDC == nullptr || nLength == 0) {
        return 0;
    }
    plat::SIZE size{};
    if (GetTextExtent(pDevice->m_hLabelDC, szText, nLength, &size) == 0) {
        return 0;
    }
    return int(size.cx);
}

void SText::Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t) {
    // Reapplied on each call, so a line kind changed from outside returns to the stored style
    // before drawing.
    SetTextStyle(m_nStyle);
    if (m_byBackground == 1) {
        m_BackgroundSprite.m_fX = fParentX + m_fX;
        m_BackgroundSprite.m_fY = fParentY + m_fY;
        m_BackgroundSprite.m_fWidth = m_fWidth;
        m_BackgroundSprite.m_fHeight = m_fHeight;
        m_BackgroundSprite.m_nListIndex = nListIndex;
        // A background off screen ends the call, so the text is not queued either.
        if (IsSpriteOffScreen(m_BackgroundSprite)) {
            return;
        }
        QueueSpriteDesc(pLists, &m_BackgroundSprite, nListIndex);
    }
    const float fScaleX = g_fRenderScaleX;
    const float fScaleY = g_fRenderScaleY;
    const float fLeft = fParentX + m_fX;
    const bool bColoured = m_byNumberMode == kNumberModeColoured;
    const int nUsedLines = bColoured ? kTextLineCount : 1;
    SpriteDesc& rFirst = m_aLineSprites[0];
    const float fLength = float(strnlen(rFirst.m_szText, sizeof(rFirst.m_szText)));
    switch (m_nAlignment) {
    case kTextAlignLeft:
        rFirst.m_fX = fLeft + 8.0f * fScaleX;
        break;
    case kTextAlignCentre:
        if (bColoured) {
            const int nWidth2 = MeasureLine(1);
            const int nWidth3 = MeasureLine(2);
            const int nWidth4 = MeasureLine(3);
            rFirst.m_fX = fLeft + (m_fWidth - float(nWidth2 + nWidth3 + nWidth4)) / 2.0f;
            m_aLineSprites[1].m_fX = rFirst.m_fX + float(nWidth2 / 2);
            m_aLineSprites[2].m_fX = m_aLineSprites[1].m_fX + float(nWidth3 / 2);
            m_aLineSprites[3].m_fX = m_aLineSprites[2].m_fX + float(nWidth4 / 2);
        } else {
            // A text 60 wide in a box of 200 starts 70 from the left. When MeasureLine answers 0,
            // the text starts at the middle of the box.
            rFirst.m_fX = fLeft + (m_fWidth - float(MeasureLine(0))) / 2.0f;
        }
        break;
    case kTextAlignRight:
        // Estimates the width at 8 units per byte plus a margin of 8 instead of measuring: 5 bytes
        // at scale 1 start 48 before the right edge.
        rFirst.m_fX = fLeft + m_fWidth - (fLength * 8.0f + 8.0f) * fScaleX;
        break;
    case kTextAlignNarrowLeft:
        rFirst.m_fX = fLeft + 2.0f * fScaleX;
        break;
    case kTextAlignIndented:
        // Only the 8 is scaled; at scale 2 the indent is 16 + 104 = 120.
        rFirst.m_fX = fLeft + 8.0f * fScaleX + 104.0f;
        break;
    default:
        break;
    }
    const bool bKnownAlignment = m_nAlignment >= kTextAlignLeft && m_nAlignment <= kTextAlignIndented;
    // The lines can share one x because the padding spaces already move each group to its own
    // column.
    if (bColoured && bKnownAlignment && m_nAlignment != kTextAlignCentre) {
        for (int nLine = 1; nLine < kTextLineCount; ++nLine) {
            m_aLineSprites[nLine].m_fX = rFirst.m_fX;
        }
    }
    // Centres a 16-unit line and lowers it by 2: a height of 30 at scale 1 gives 7 + 2 = 9.
    const float fTop = fParentY + m_fY + (m_fHeight - 16.0f * fScaleY) / 2.0f + 2.0f;
    for (int nLine = 0; nLine < nUsedLines; ++nLine) {
        SpriteDesc& rLine = m_aLineSprites[nLine];
        rLine.m_fY = fTop;
        rLine.m_fWidth = m_fWidth;
        rLine.m_fHeight = m_fHeight;
        rLine.m_nListIndex = nListIndex;
    }
    if (IsSpriteOffScreen(rFirst)) {
        return;
    }
    QueueSpriteDesc(pLists, &rFirst, nListIndex);
    for (int nLine = 1; nLine < nUsedLines; ++nLine) {
        QueueSpriteDesc(pLists, &m_aLineSprites[nLine], nListIndex);
    }
}
