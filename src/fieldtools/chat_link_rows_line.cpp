// SChatLinkLine: a chat row whose labels are drawn as separate pieces in their own colours.
#include <algorithm>
#include <cstring>

#include "fieldtools/chat_link_rows.h"
#include "packs/language.h"
#include "render/render_device.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "ui/sprite_queue.h"

// The pointers are not owned. Through this list a new snapshot reaches the rows that show its link
// without a search through any list box.
std::vector<SChatLinkLine*> g_apChatLinkLines;

namespace {

constexpr float kRowWidth = 280.0f;
constexpr float kRowHeight = 16.0f;
constexpr uint32_t kRowBackground = 0x77777777;
constexpr size_t kSegmentTextBytes = 255;

} // namespace

// Measures from the start of the text, with nBytes clamped to its length: 80 bytes of a 56 byte
// text measure 56. A width of 0 for every offset makes labels empty ranges that no press can hit.
int32_t GetChatLinkTextWidth(const std::string& strText, int32_t nBytes) {
    const RenderDevice* pDevice = g_pRenderDevice;
    if (pDevice == nullptr || pDevice->m_hLabelDC == nullptr || nBytes <= 0) {
        return 0;
    }
    plat::SIZE size{};
    const int nLength = int(std::min<size_t>(size_t(nBytes), strText.size()));
    if (GetTextExtent(pDevice->m_hLabelDC, strText.c_str(), nLength, &size) == 0) {
        return 0;
    }
    return int32_t(size.cx);
}

// The base row draws only the text before the first link; the segments draw the rest. The base is
// built before the members, so its prefix has to come from the argument and not from
// m_strFullText.
SChatLinkLine::SChatLinkLine(const char* szDisplayText, const std::vector<ChatLinkRef>& vLinks, uint32_t dwColor)
    : SListBoxItem(GetChatLinkLinePrefix(szDisplayText != nullptr ? szDisplayText : "", vLinks).c_str(), dwColor, 0.0f,
                   0.0f, kRowWidth, kRowHeight, 0, kRowBackground, 1, 0),
      m_strFullText(szDisplayText != nullptr ? szDisplayText : ""), m_dwColor(dwColor) {
    // Each link makes at most two segments, its label and the text after it, so four links fit the
    // eight slots. The text of a link past the fourth falls into the last plain segment and is
    // drawn in the row's colour.
    m_nLinkCount = int32_t(std::min<size_t>(vLinks.size(), kChatLinkRowLinks));
    // All links are copied before the first AddSegment, which reads m_aLinks for the label's
    // colour.
    for (int32_t h = 0; h < m_nLinkCount; ++h) {
        m_aLinks[h] = vLinks[size_t(h)];
    }
    const int32_t nTextLength = int32_t(m_strFullText.size());
    for (int32_t h = 0; h < m_nLinkCount; ++h) {
        const ChatLinkRef& rLink = m_aLinks[h];
        AddSegment(rLink.start, rLink.length, h);
        const int32_t nEnd = rLink.start + rLink.length;
        // In a 30 byte text with labels at 5 to 15 and 20 to 28, the segments are 5-15, 15-20,
        // 20-28 and 28-30, and the base draws 0-5. Touching labels give a length of 0, which
        // AddSegment skips.
        const int32_t nNext = h + 1 < m_nLinkCount ? m_aLinks[h + 1].start : nTextLength;
        AddSegment(nEnd, nNext - nEnd, -1);
    }
    g_apChatLinkLines.push_back(this);
}

SChatLinkLine::~SChatLinkLine() {
    // The row must leave the list before its memory goes, or the next colour refresh would call
    // through a dead pointer.
    g_apChatLinkLines.erase(std::remove(g_apChatLinkLines.begin(), g_apChatLinkLines.end(), this),
                            g_apChatLinkLines.end());
    for (ChatLinkSegment& rSegment : m_aSegments) {
        // The segment sprites live inside the row and Render queues their addresses, so they have
        // to be withdrawn before the row is gone.
        UnqueueFromLiveContainers(&rSegment.sprite);
    }
}

void SChatLinkLine::AddSegment(int32_t nStart, int32_t nLength, int32_t nLinkIndex) {
    if (nLength <= 0 || m_nSegmentCount >= kChatLinkRowSegments || nStart < 0 ||
        size_t(nStart) >= m_strFullText.size()) {
        return;
    }
    ChatLinkSegment& rSegment = m_aSegments[m_nSegmentCount++];
    rSegment.textStart = nStart;
    rSegment.linkIndex = nLinkIndex;
    const uint32_t dwColor =
        nLinkIndex < 0 ? m_dwColor : GetChatLinkColor(m_aLinks[nLinkIndex].linkId, m_aLinks[nLinkIndex].itemCode);
    rSegment.sprite.Reset();
    rSegment.sprite.Init(kSpriteKindText, -1, 0.0f, 0.0f, 0.0f, 0.0f, 0, dwColor);
    // The sprite points at the label in its own segment; a copied row would point into the row it
    // came from, which is why copying is deleted.
    rSegment.sprite.m_pLabel = &rSegment.label;
    // The cut to 255 bytes keeps the copy below, with its closing zero, at 256 bytes or fewer.
    const std::string strPiece =
        m_strFullText.substr(size_t(nStart), std::min<size_t>(size_t(nLength), kSegmentTextBytes));
    std::memcpy(rSegment.sprite.m_szText, strPiece.c_str(), strPiece.size() + 1);
    rSegment.label.SetText(rSegment.sprite.m_szText, dwColor, 0);
}

// The segments take their place, size and visibility from the row's first line sprite on every
// call, so they follow the row without any position of their own.
void SChatLinkLine::Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex,
                           int32_t nExtra) {
    SListBoxItem::Render(pLists, fParentX, fParentY, nListIndex, nExtra);
    if (g_pRenderDevice == nullptr) {
        return;
    }
    const SpriteDesc& rRow = m_aLineSprites[0];
    for (int32_t i = 0; i < m_nSegmentCount; ++i) {
        SpriteDesc& rSprite = m_aSegments[i].sprite;
        // The offset is the width of all text before the piece, including the prefix that the base
        // draws.
        const int32_t nWidth = GetChatLinkTextWidth(m_strFullText, m_aSegments[i].textStart);
        rSprite.m_nKind = rRow.m_nKind;
        rSprite.m_fX = rRow.m_fX + float(nWidth);
        rSprite.m_fY = rRow.m_fY;
        rSprite.m_fWidth = rRow.m_fWidth;
        rSprite.m_fHeight = rRow.m_fHeight;
        rSprite.m_nVisible = rRow.m_nVisible;
        rSprite.m_nListIndex = nListIndex;
        // A piece carries the whole row's width, so the test uses a row-sized box starting at the
        // piece, not the piece's real extent.
        if (rSprite.m_fX + rSprite.m_fWidth >= 0.0f && rSprite.m_fY + rSprite.m_fHeight >= 0.0f &&
            rSprite.m_fX <= g_fDesignWidth * g_fUIScaleX && rSprite.m_fY <= g_fDesignHeight * g_fUIScaleY) {
            QueueSpriteDesc(pLists, &rSprite, nListIndex);
        }
    }
}

void SChatLinkLine::RefreshLinkColors(int32_t nLinkId) {
    for (int32_t i = 0; i < m_nSegmentCount; ++i) {
        ChatLinkSegment& rSegment = m_aSegments[i];
        // The sign is tested first because plain text has index -1, which must not reach m_aLinks.
        if (rSegment.linkIndex < 0 || m_aLinks[rSegment.linkIndex].linkId != nLinkId) {
            continue;
        }
        const uint32_t dwColor = GetChatLinkColor(nLinkId, m_aLinks[rSegment.linkIndex].itemCode);
        // The colour is held by both the sprite and its label, so both are set; the text stays as
        // it was.
        rSegment.sprite.m_dwColor = dwColor;
        rSegment.label.SetText(rSegment.sprite.m_szText, dwColor, 0);
    }
}
