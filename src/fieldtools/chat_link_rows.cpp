// Decoding the link codes of a chat text into labels and cutting the result into chat rows.
#include "fieldtools/chat_link_rows.h"

#include <cstring>

#include "fieldtools/chat_link_code.h"
#include "fieldtools/chat_link_join.h"
#include "fieldtools/chat_link_state.h"
#include "packs/language.h"

namespace {

// SChatLinkLine hands the same three values to the base constructor from its own file; they must
// change together or plain and link rows will differ.
constexpr float kRowWidth = 280.0f;
constexpr float kRowHeight = 16.0f;
constexpr uint32_t kRowBackground = 0x77777777;

// Bytes of the character at i: a lead byte takes the next byte with it when there is one.
int32_t CharBytes(const std::string& str, size_t i) {
    // A lead byte at the very end counts as one byte, so a caller stepping by this result cannot
    // pass the end of the text.
    return IsLeadByte(uint8_t(str[i])) && i + 1 < str.size() ? 2 : 1;
}

} // namespace

// Takes one code, one double-byte character or one byte per step. Links are appended to pvLinks
// without clearing it, in rising order of start, which the row functions rely on.
std::string DecodeChatLinkText(const char* szText, std::vector<ChatLinkRef>* pvLinks) {
    std::string strOut;
    if (szText == nullptr) {
        return strOut;
    }
    const size_t uLength = std::strlen(szText);
    size_t i = 0;
    while (i < uLength) {
        const char c = szText[i];
        if (c == kChatLinkCodeEscape) {
            int32_t nLinkId = 0;
            int32_t nItemCode = 0;
            if (ReadChatLinkCode(szText + i, uLength - i, &nLinkId, &nItemCode)) {
                char szLabel[kChatLinkLabelBytes];
                MakeChatLinkLabel(nLinkId, nItemCode, szLabel, sizeof(szLabel));
                const std::string strLabel = szLabel;
                if (pvLinks != nullptr) {
                    // The start is the output size before the label is added, so this must come
                    // before the append: after "hi " a 10 byte label is recorded as start 3,
                    // length 10.
                    pvLinks->push_back({int32_t(strOut.size()), int32_t(strLabel.size()), nLinkId, nItemCode});
                }
                strOut += strLabel;
                i += kChatLinkCodeBytes;
            } else {
                ++i;
            }
            continue;
        }
        // Taking both bytes together keeps a trail byte from being read as an escape or as a lead
        // byte.
        const size_t uTake = IsLeadByte(uint8_t(c)) && i + 1 < uLength ? 2 : 1;
        strOut.append(szText + i, uTake);
        i += uTake;
    }
    return strOut;
}

// With a limit of 56, 55 single bytes followed by a double-byte character give 55. A negative
// start, or one at or past the end, gives 0.
int32_t CountFittingBytes(const std::string& strText, int32_t nStart, int32_t nLimit) {
    if (nStart < 0) {
        return 0;
    }
    int32_t nTaken = 0;
    size_t i = size_t(nStart);
    while (i < strText.size()) {
        const int32_t nStep = CharBytes(strText, i);
        if (nTaken + nStep > nLimit) {
            break;
        }
        nTaken += nStep;
        i += size_t(nStep);
    }
    return nTaken;
}

// Expects the first entry to be the leftmost link. Its start must not lie past the end of the
// text, because substr throws then.
std::string GetChatLinkLinePrefix(const std::string& strDisplayText, const std::vector<ChatLinkRef>& vLinks) {
    if (vLinks.empty()) {
        return strDisplayText;
    }
    const size_t uStart = size_t(vLinks.front().start < 0 ? 0 : vLinks.front().start);
    return strDisplayText.substr(0, uStart);
}

bool EndsInUnfinishedChatLinkCode(const std::string& strText) {
    const size_t uLast = strText.rfind(kChatLinkCodeEscape);
    return uLast != std::string::npos && strText.size() - uLast < kChatLinkCodeBytes;
}

void AddChatLinkText(SListBox* pList, const char* szText, uint32_t dwColor) {
    if (pList == nullptr || szText == nullptr) {
        return;
    }
    std::string strText(szText);
    // The cut has to come before decoding, which would drop only the escape byte and leave the
    // rest of the broken code as visible text.
    if (EndsInUnfinishedChatLinkCode(strText)) {
        strText.resize(strText.rfind(kChatLinkCodeEscape));
    }
    std::vector<ChatLinkRef> vLinks;
    const std::string strDisplay = DecodeChatLinkText(strText.c_str(), &vLinks);
    // Rows do not wait for these fetches: labels start with a colour from the item code and are
    // recoloured when StoreLinkSnapshot gets the item.
    for (const ChatLinkRef& rLink : vLinks) {
        QueueLinkSnapshotFetch(rLink.linkId);
    }
    SetChatLinkAdding(1);
    const int32_t nLength = int32_t(strDisplay.size());
    int32_t nPos = 0;
    while (nPos < nLength) {
        int32_t n = CountFittingBytes(strDisplay, nPos, kChatLinkRowBytes);
        // Only a row that stops short of the text's end can cut a label, so the last row needs no
        // adjustment.
        if (nPos + n < nLength) {
            for (const ChatLinkRef& rLink : vLinks) {
                const int32_t s = rLink.start;
                const int32_t e = rLink.start + rLink.length;
                // The label starts inside the row and would be cut, so the row ends before it: for
                // a row at 0 taking 56 bytes and a label at 50 to 70, n becomes 50 and the label
                // opens the next row.
                if (nPos < s && s < nPos + n && nPos + n < e) {
                    n = s - nPos;
                } else if (nPos >= s && nPos + n < e) {
                    // The label begins the row and is longer than the limit, so the row grows: a
                    // 60 byte label makes n 60.
                    n = e - nPos;
                }
            }
        }
        // Guarantees progress; a step of 0 would repeat the loop forever.
        if (n <= 0) {
            n = nLength - nPos;
        }
        std::vector<ChatLinkRef> vRowLinks;
        for (const ChatLinkRef& rLink : vLinks) {
            // Offsets become relative to the row: a label at 60 in a row starting at 56 gets start
            // 4.
            if (rLink.start >= nPos && rLink.start + rLink.length <= nPos + n) {
                vRowLinks.push_back({rLink.start - nPos, rLink.length, rLink.linkId, rLink.itemCode});
            }
        }
        const std::string strRow = strDisplay.substr(size_t(nPos), size_t(n));
        SListBoxItem* pRow = nullptr;
        if (vRowLinks.empty()) {
            pRow =
                new SListBoxItem(strRow.c_str(), dwColor, 0.0f, 0.0f, kRowWidth, kRowHeight, 0, kRowBackground, 1, 0);
        } else {
            pRow = new SChatLinkLine(strRow.c_str(), vRowLinks, dwColor);
        }
        pList->AddItem(pRow);
        nPos += n;
    }
    SetChatLinkAdding(0);
}
