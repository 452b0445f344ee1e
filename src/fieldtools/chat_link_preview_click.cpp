// Presses on chat link labels: the press cache that keeps a double click from toggling twice, the row and
// label hit test in screen pixels, and what a press on a label does.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/game_clock.h"
#include "field/field_scene.h"
#include "fieldtools/chat_link_preview.h"
#include "fieldtools/chat_link_rows.h"
#include "fieldtools/chat_link_state.h"
#include "render/render_device.h"
#include "ui/s_control.h"

namespace {

// A press repeats the last one only when it comes less than 250 ms later and lies at most 2 pixels
// away on both axes: 249 ms later at (+2, -2) is a repeat, 250 ms later is a new press.
constexpr uint32_t kDoublePressMs = 250;
constexpr int32_t kDoublePressPixels = 2;
constexpr uint32_t kRepeatFetchMs = 1000;

// linkPressHit waits for the release that belongs to a hit; the other four fields describe the
// last press that was really handled, since a repeat leaves them as they are.
struct PressState {
    uint8_t linkPressHit = 0;
    uint32_t lastPressTime = 0;
    int32_t lastPressX = 0;
    int32_t lastPressY = 0;
    int32_t lastPressResult = 0;
};
PressState g_Press;

SListBox* ShownChatList() {
    KXFieldScene* pField = GetFieldScene();
    if (pField == nullptr || pField->m_pChatList == nullptr || pField->m_pChatList->IsVisible() == 0) {
        return nullptr;
    }
    return pField->m_pChatList;
}

} // namespace

int32_t OnChatLinkMouse(uint32_t uMessage, int32_t nX, int32_t nY) {
    // The release after a hit is taken as well, and clearing the flag makes one hit take one
    // release.
    if (uMessage == kMouseLeftUp && g_Press.linkPressHit != 0) {
        g_Press.linkPressHit = 0;
        return 1;
    }
    if (uMessage != kMouseLeftDown) {
        return 0;
    }
    const uint32_t now = GetGameTimeNow();
    // The unsigned subtraction stays right when the clock wraps: 5 minus 0xFFFFFFF6 is 15. A
    // repeat gets the stored answer without reaching HandleChatLinkClick, which would find the
    // preview open and close it again. The window is not renewed: of presses at 1000, 1200 and
    // 1400 ms the second is a repeat and the third is handled.
    if (now - g_Press.lastPressTime < kDoublePressMs && std::abs(nX - g_Press.lastPressX) <= kDoublePressPixels &&
        std::abs(nY - g_Press.lastPressY) <= kDoublePressPixels) {
        return g_Press.lastPressResult;
    }
    g_Press.lastPressTime = now;
    g_Press.lastPressX = nX;
    g_Press.lastPressY = nY;
    g_Press.lastPressResult = HandleChatLinkClick(nX, nY);
    return g_Press.lastPressResult;
}

// A miss closes an open preview but returns 0, so the press stays free for other controls. A hit
// returns 1 whatever follows: close, open from a held snapshot, or fetch.
int32_t HandleChatLinkClick(int32_t nX, int32_t nY) {
    // Cleared before the hit test so that a press that misses cannot take its release on account
    // of an earlier hit.
    g_Press.linkPressHit = 0;
    ChatLinkRef link;
    if (!HitTestChatLink(nX, nY, &link)) {
        if (IsChatLinkPreviewOpen()) {
            HideChatLinkPreview();
        }
        return 0;
    }
    g_Press.linkPressHit = 1;
    // Only the link already shown toggles its preview off; a press on another label goes on and
    // replaces it.
    if (IsChatLinkPreviewOpen() && GetChatLinkPreviewLinkId() == link.linkId) {
        HideChatLinkPreview();
        return 1;
    }
    if (const LinkSnapshot* pSnapshot = FindLinkSnapshot(link.linkId)) {
        OpenChatLinkPreview(link.linkId, pSnapshot->item);
        return 1;
    }
    const ChatLinkState& s = GetChatLinkState();
    const uint32_t now = GetGameTimeNow();
    // A second press on a link still being waited for is taken but sends nothing new for 1000 ms,
    // and it leaves lastClickTime alone, so the wait counts from the first press.
    if (s.lastClickedLink == link.linkId && now - s.lastClickTime < kRepeatFetchMs) {
        return 1;
    }
    // The noted id is what lets OnFetchReply open the preview when the answer comes; ids fetched
    // only because a chat row arrived open nothing.
    SetLastClickedLink(link.linkId, now);
    FetchLinkSnapshotFirst(link.linkId);
    return 1;
}

// Works in two steps: the row nearest to nY is chosen first, then nX is tested against that row's
// labels. pLink is written only when the result is true.
bool HitTestChatLink(int32_t nX, int32_t nY, ChatLinkRef* pLink) {
    SListBox* pList = ShownChatList();
    if (pList == nullptr || g_pRenderDevice == nullptr) {
        return false;
    }
    const int32_t nFirst = std::max(0, pList->m_nTopIndex);
    // The end is clamped to the item count: top index 5 with 8 visible rows and 10 items tests
    // rows 5 to 9.
    const int32_t nEnd = std::min(pList->m_nTopIndex + pList->m_nVisibleRows, pList->GetItemCount());
    SListBoxItem* pNearest = nullptr;
    int32_t nBest = 0;
    for (int32_t i = nFirst; i < nEnd; ++i) {
        SListBoxItem* pRow = pList->GetItem(i);
        if (pRow == nullptr) {
            continue;
        }
        const float fHeight = pRow->m_fHeight > 0.0f ? pRow->m_fHeight : 16.0f * g_fUIScaleY;
        const float fCentre = pRow->m_aLineSprites[0].m_fY + fHeight / 2.0f;
        const int32_t nDistance = int32_t(std::fabs(float(nY) - fCentre));
        // Each row reaches 2 pixels beyond its edges, so a 16 pixel row takes whole distances up
        // to 10 from its centre. Neighbours can therefore overlap; the nearer centre wins, and a
        // tie stays with the earlier row.
        if (float(nDistance) > fHeight / 2.0f + 2.0f) {
            continue;
        }
        if (pNearest == nullptr || nDistance < nBest) {
            pNearest = pRow;
            nBest = nDistance;
        }
    }
    // A null pNearest casts to null too, so this covers both no row near the point and a plain row
    // without links.
    auto* pLine = dynamic_cast<SChatLinkLine*>(pNearest);
    if (pLine == nullptr) {
        return false;
    }
    const SpriteDesc& rRow = pLine->m_aLineSprites[0];
    if (pList->m_dwFadeTime != 0 && rRow.m_nVisible == 0) {
        return false;
    }
    const int32_t nTextLength = int32_t(pLine->m_strFullText.size());
    for (int32_t h = 0; h < pLine->m_nLinkCount; ++h) {
        const ChatLinkRef& rLink = pLine->m_aLinks[h];
        // Text widths are clamped to the text's length, so a range running past the end would get
        // a false right edge.
        if (rLink.start + rLink.length > nTextLength) {
            continue;
        }
        // The same measure places the pieces in SChatLinkLine::Render, which keeps the pressed
        // area on the drawn label. The right edge is excluded, so touching labels do not share a
        // pixel column.
        const int32_t x0 = int32_t(rRow.m_fX + float(GetChatLinkTextWidth(pLine->m_strFullText, rLink.start)));
        const int32_t x1 =
            int32_t(rRow.m_fX + float(GetChatLinkTextWidth(pLine->m_strFullText, rLink.start + rLink.length)));
        if (x0 <= nX && nX < x1) {
            if (pLink != nullptr) {
                *pLink = rLink;
            }
            return true;
        }
    }
    return false;
}

bool GetChatListRect(float* pLeft, float* pTop, float* pRight, float* pBottom) {
    SListBox* pList = ShownChatList();
    if (pList == nullptr) {
        return false;
    }
    SListBoxItem* pFirst = pList->GetItem(std::max(0, pList->m_nTopIndex));
    if (pFirst == nullptr) {
        return false;
    }
    // The corner is derived from the first visible row's sprite, not from the list itself: at
    // scale 1 a row at (20, 300) gives (12, 296). Only the horizontal margin follows the UI scale.
    const float fLeft = pFirst->m_aLineSprites[0].m_fX - 8.0f * g_fUIScaleX;
    const float fTop = pFirst->m_aLineSprites[0].m_fY - 4.0f;
    if (pLeft != nullptr) {
        *pLeft = fLeft;
    }
    if (pTop != nullptr) {
        *pTop = fTop;
    }
    if (pRight != nullptr) {
        *pRight = fLeft + pList->m_fWidth;
    }
    if (pBottom != nullptr) {
        *pBottom = fTop + pList->m_fHeight;
    }
    return true;
}
