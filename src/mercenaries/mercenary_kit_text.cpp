// The drawing kit's texts: pooled labels with their cache, fitting with dots, wrapping, measuring in the
// interface font, character-safe cuts and the window's small formats.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "casino/casino_format.h"
#include "mercenaries/mercenary_kit.h"
#include "packs/language.h"
#include "render/render_device.h"
#include "rules/safe_format.h"
#include "ui/s_text.h"

namespace {

// Places text in pooled labels and makes it fit, by bytes and by measured pixels. AddLabel is
// where the drawing calls meet: fitted labels reach it through a one-shot flag, and wrapped text
// sends it one call per line. Text is cut between whole characters of one or two bytes, then
// compared with a cache so that an unchanged label is not set again. Measuring goes through one
// function, which uses the replacement measurer when one is set and the interface font otherwise.
constexpr int kFitCharacters = 95;
constexpr int32_t kLabelTextLimit = kMercenaryLabelBytes - 1;
// With its terminator this makes 91 bytes, which must stay within the 96 of a LabelCacheEntry's
// text.
constexpr int kCachedFixedTextBytes = 90;
constexpr float kMostFitWidth = 500.0f;

MercenaryTextMeasurer g_pfnMeasurer = nullptr;

// The byte length of the character at p (two for a lead byte followed by a non-zero byte).
size_t CharBytes(const char* p) {
    const auto by = static_cast<uint8_t>(p[0]);
    // A lead byte right before the terminator counts as one, so a walk by characters cannot step
    // over the end of the text.
    return by > 0x80 && p[1] != '\0' ? 2 : 1;
}

// The 0 returned without a device or font counts as fitting any width, so text is then neither
// shortened with dots nor wrapped by pixels.
int32_t MeasureWithFont(const char* szText, int32_t nByteCount) {
    const RenderDevice* pDevice = g_pRenderDevice;
    plat::SIZE size{};
    if (pDevice == nullptr || pDevice->m_hLabelDC == nullptr ||
        GetTextExtent(pDevice->m_hLabelDC, szText, nByteCount, &size) == 0) {
        return 0;
    }
    return size.cx;
}

// In render pixels: at a scale of 1, a left-aligned width of 70 leaves 70 - 8 - 2 = 60, and a
// centred 600 is held to 500.
float LabelFitWidth(float fWidth, int32_t nAlignment) {
    const float fMargin = nAlignment == kTextAlignLeft ? ScaleMercenaryX(8) : 0.0f;
    return std::min(ScaleMercenaryX(fWidth) - fMargin - 2.0f, kMostFitWidth);
}

} // namespace

void SetMercenaryTextMeasurer(MercenaryTextMeasurer pfnMeasurer) {
    g_pfnMeasurer = pfnMeasurer;
}

int32_t MeasureUiTextWidth(const char* szText, int32_t nByteCount) {
    if (szText == nullptr || nByteCount <= 0) {
        return 0;
    }
    return g_pfnMeasurer != nullptr ? g_pfnMeasurer(szText, nByteCount) : MeasureWithFont(szText, nByteCount);
}

// With a limit of 4, a one-byte character followed by two of two bytes keeps 3 bytes, as the last
// would end at 5. The output must not be the input buffer, since it is emptied before the text is
// read.
void CutTextAtCharacter(char* szOut, size_t uSize, const char* szText, int32_t nMaxBytes) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    szOut[0] = '\0';
    if (szText == nullptr || nMaxBytes <= 0) {
        return;
    }
    const size_t uLimit = std::min(uSize - 1, size_t(nMaxBytes));
    size_t n = 0;
    while (szText[n] != '\0') {
        const size_t uChar = CharBytes(szText + n);
        if (n + uChar > uLimit) {
            break;
        }
        n += uChar;
    }
    std::memcpy(szOut, szText, n);
    szOut[n] = '\0';
}

void FitTextWithDots(char* szText, size_t uSize, int32_t nWidth) {
    if (szText == nullptr || szText[0] == '\0' || nWidth < 8) {
        return;
    }
    const size_t uLength = strnlen(szText, uSize);
    // Text without a terminator inside uSize is left as it is, as is text that already fits.
    if (uLength >= uSize || MeasureUiTextWidth(szText, int32_t(uLength)) <= nWidth) {
        return;
    }
    size_t auStarts[kFitCharacters];
    int nListed = 0;
    for (size_t n = 0; n < uLength && nListed < kFitCharacters; n += CharBytes(szText + n)) {
        auStarts[nListed++] = n;
    }
    char szCandidate[kMercenaryFormatBytes];
    // Each start doubles as the length of the prefix before that character, tried from the longest
    // down. For "Shield" the first candidate is "Shiel..", then "Shie..", until one fits.
    for (int k = nListed - 1; k >= 1; --k) {
        const size_t uPrefix = auStarts[k];
        // The dots must fit the caller's buffer as well as the width.
        if (uPrefix + 3 > uSize || uPrefix + 3 > sizeof(szCandidate)) {
            continue;
        }
        std::memcpy(szCandidate, szText, uPrefix);
        std::memcpy(szCandidate + uPrefix, "..", 3);
        if (MeasureUiTextWidth(szCandidate, int32_t(uPrefix + 2)) <= nWidth) {
            std::memcpy(szText, szCandidate, uPrefix + 3);
            return;
        }
    }
    szText[CharBytes(szText)] = '\0';
}

void AddLabel(float fX, float fY, float fWidth, const char* szText, uint32_t dwColour, int32_t nAlignment,
              int32_t nByteLimit) {
    MercenaryKit& k = g_MercenaryKit;
    const bool bFit = k.m_bFitNextLabel;
    // Cleared before any early return, so that a label which is not drawn cannot pass its fitting
    // on to the next one.
    k.m_bFitNextLabel = false;
    if (k.m_Window.Get() == nullptr || k.m_nLabelsUsed >= kMercenaryLabelPool) {
        return;
    }
    const int i = k.m_nLabelsUsed++;
    char szCopy[kMercenaryLabelBytes];
    CutTextAtCharacter(szCopy, sizeof(szCopy), szText, std::min(nByteLimit, kLabelTextLimit));
    if (bFit) {
        FitTextWithDots(szCopy, sizeof(szCopy), int32_t(LabelFitWidth(fWidth, nAlignment)));
    }
    SText* pLabel = k.m_apLabels[i];
    if (pLabel == nullptr) {
        return;
    }
    pLabel->SetPosition(ScaleMercenaryX(fX), ScaleMercenaryY(fY));
    // The height stays the label's own; only the width follows the scale.
    pLabel->SetSize(ScaleMercenaryX(fWidth), pLabel->m_fHeight);
    // The cache goes by the order of calls, not by meaning: when a redraw adds a label earlier on,
    // the ones after it move to other entries and their differing texts are set again. Position
    // and size are outside the cache and are set every time.
    LabelCacheEntry& rCache = k.m_aLabelCache[i];
    if (std::strcmp(rCache.m_szText, szCopy) != 0 || rCache.m_dwColour != dwColour ||
        rCache.m_nAlignment != nAlignment) {
        std::memcpy(rCache.m_szText, szCopy, sizeof(szCopy));
        rCache.m_dwColour = dwColour;
        rCache.m_nAlignment = nAlignment;
        pLabel->m_nAlignment = nAlignment;
        pLabel->SetTextColor(dwColour);
        pLabel->SetText(szCopy, 0);
    }
    if (pLabel->IsVisible() == 0) {
        pLabel->SetVisible(1);
    }
}

void AddLabel(float fX, float fY, float fWidth, const std::string& strText, uint32_t dwColour, int32_t nAlignment,
              int32_t nByteLimit) {
    AddLabel(fX, fY, fWidth, strText.c_str(), dwColour, nAlignment, nByteLimit);
}

void AddFittedLabel(float fX, float fY, float fWidth, const char* szText, uint32_t dwColour, int32_t nAlignment,
                    int32_t nByteLimit) {
    g_MercenaryKit.m_bFitNextLabel = true;
    AddLabel(fX, fY, fWidth, szText, dwColour, nAlignment, nByteLimit);
}

void AddFittedLabel(float fX, float fY, float fWidth, const std::string& strText, uint32_t dwColour, int32_t nAlignment,
                    int32_t nByteLimit) {
    AddFittedLabel(fX, fY, fWidth, strText.c_str(), dwColour, nAlignment, nByteLimit);
}

void AddWrappedText(float fX, float fY, float fWidth, const char* szText, uint32_t dwColour, int32_t nBytesPerLine,
                    int32_t nLineLimit, float fLineHeight) {
    if (szText == nullptr) {
        return;
    }
    // A line and its terminator fit the line buffer.
    const size_t uBytesPerLine = size_t(std::clamp(nBytesPerLine, 0, kMercenaryWrappedLineBytes - 1));
    // The 8 units are the left margin, as every wrapped line is drawn left-aligned.
    const float fMostWidth = std::min(ScaleMercenaryX(fWidth) - ScaleMercenaryX(8) - 2.0f, kMostFitWidth);
    const char* p = szText;
    for (int32_t nLine = 0; nLine < nLineLimit && *p != '\0'; ++nLine) {
        size_t uLength = 0;
        size_t uLastSpace = 0;
        bool bSpaceSeen = false;
        while (p[uLength] != '\0') {
            const size_t uChar = CharBytes(p + uLength);
            if (uLength + uChar > uBytesPerLine) {
                break;
            }
            // The first character is taken even when it is too wide, so each line moves forward.
            if (uLength > 0 && float(MeasureUiTextWidth(p, int32_t(uLength + uChar))) > fMostWidth) {
                break;
            }
            if (p[uLength] == ' ') {
                uLastSpace = uLength;
                bSpaceSeen = true;
            }
            uLength += uChar;
        }
        // Reached when the byte limit is 0, or is 1 with a two-byte character next; going on would
        // only use up labels on empty lines.
        if (uLength == 0) {
            return;
        }
        size_t uShown = uLength;
        // Steps back to the last space only if it lies in the second half. For a line stopped at
        // 20 bytes, a space at 12 ends it there, while one at 8 is passed over and the word is
        // split at 20. The text's last line is never pulled back.
        if (p[uLength] != '\0' && bSpaceSeen && uLastSpace * 2 > uLength) {
            uShown = uLastSpace;
            uLength = uLastSpace;
        }
        char szLine[kMercenaryWrappedLineBytes];
        std::memcpy(szLine, p, uShown);
        szLine[uShown] = '\0';
        AddLabel(fX, fY + float(nLine) * fLineHeight, fWidth, szLine, dwColour, kTextAlignLeft,
                 int32_t(uBytesPerLine) + 4);
        p += uLength;
        // Spaces at the break are dropped, so the next line does not begin with a gap.
        while (*p == ' ') {
            ++p;
        }
    }
}

// The compiler checks the arguments against szDefault, not szFormat, so the default must name the
// same arguments in the same order as the call.
std::string FormatMercenaryText(const char* szFormat, const char* szDefault, ...) {
    char szOut[kMercenaryFormatBytes];
    va_list args;
    va_start(args, szDefault);
    VFormatDataText(szOut, sizeof(szOut), szFormat, szDefault, args);
    va_end(args);
    return szOut;
}

// The remainder is padded to two digits: 1234 gives 12.34% and 5 gives 0.05%.
std::string FormatHundredthsPercent(int32_t nValue) {
    char szOut[32];
    std::snprintf(szOut, sizeof(szOut), "%d.%02d%%", nValue / 100, nValue % 100);
    return szOut;
}

std::string FormatTenths(int32_t nValue) {
    char szOut[32];
    std::snprintf(szOut, sizeof(szOut), "%d.%d", nValue / 10, nValue % 10);
    return szOut;
}

std::string FormatGroupedAmount(int64_t nAmount) {
    char szOut[48];
    FormatGroupedNumber(szOut, sizeof(szOut), nAmount);
    return szOut;
}

// The cut copy is what gets compared, so a change beyond byte 90 sets nothing. Each text needs a
// cache of its own; a shared one would describe whichever was set last.
void SetLabelTextIfChanged(SText* pText, LabelCacheEntry* pCache, const char* szText, uint32_t dwColour) {
    if (pText == nullptr || pCache == nullptr) {
        return;
    }
    char szCopy[kCachedFixedTextBytes + 1];
    CutTextAtCharacter(szCopy, sizeof(szCopy), szText, kCachedFixedTextBytes);
    if (std::strcmp(szCopy, pCache->m_szText) == 0 && pCache->m_dwColour == dwColour) {
        return;
    }
    std::memcpy(pCache->m_szText, szCopy, sizeof(szCopy));
    pCache->m_dwColour = dwColour;
    pText->SetTextColor(dwColour);
    pText->SetText(szCopy, 0);
}
