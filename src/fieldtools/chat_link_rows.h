// Chat rows with item links: the link codes of a chat text decoded into labels, the text wrapped into rows
// that never cut a label, and SChatLinkLine, the chat row that draws each label in its own colour.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "render/sprite_desc.h"
#include "ui/s_list_box.h"
#include "world/kx_font2.h"

struct ItemSlot;

// One link of a row: its label's byte offset and length in the row's display text.
struct ChatLinkRef {
    int32_t start = 0;
    int32_t length = 0;
    int32_t linkId = 0;
    int32_t itemCode = 0;
};

// One drawn piece of a row: a label or the plain text between labels.
struct ChatLinkSegment {
    KXFont2 label;
    SpriteDesc sprite;
    int32_t textStart = 0;
    int32_t linkIndex = -1; // 0..3 into the row's links; -1 plain text
};

constexpr int kChatLinkRowLinks = 4;
constexpr int kChatLinkRowSegments = 8;
// Rows are cut at this many bytes, except to keep a label whole.
constexpr int32_t kChatLinkRowBytes = 56;

class SChatLinkLine : public SListBoxItem {
public:
    SChatLinkLine(const char* szDisplayText, const std::vector<ChatLinkRef>& vLinks, uint32_t dwColor);
    ~SChatLinkLine() override;
    SChatLinkLine(const SChatLinkLine&) = delete;
    SChatLinkLine& operator=(const SChatLinkLine&) = delete;

    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override;
    // Every label of this link takes its colour again (its snapshot arrived).
    void RefreshLinkColors(int32_t nLinkId);

    std::string m_strFullText;
    int32_t m_nLinkCount = 0;
    ChatLinkRef m_aLinks[kChatLinkRowLinks] = {};
    ChatLinkSegment m_aSegments[kChatLinkRowSegments];
    int32_t m_nSegmentCount = 0;
    uint32_t m_dwColor = 0;

private:
    void AddSegment(int32_t nStart, int32_t nLength, int32_t nLinkIndex);
};

// Every live SChatLinkLine, from its construction to its destruction.
extern std::vector<SChatLinkLine*> g_apChatLinkLines;
// Every live chat link row recolours its labels of this link (its snapshot arrived).
void RefreshChatLinkLineColors(int32_t nLinkId);

// The display text: valid codes become their labels (each recorded in pvLinks when given), invalid codes
// lose their ESC byte, double-byte characters are copied whole.
std::string DecodeChatLinkText(const char* szText, std::vector<ChatLinkRef>* pvLinks);
// A text with codes as one or more rows of the list (an unfinished code at its end dropped).
void AddChatLinkText(SListBox* pList, const char* szText, uint32_t dwColor);
// The most bytes from nStart that fit in nLimit without cutting a double-byte character.
int32_t CountFittingBytes(const std::string& strText, int32_t nStart, int32_t nLimit);
// The display text before the first link (all of it without links).
std::string GetChatLinkLinePrefix(const std::string& strDisplayText, const std::vector<ChatLinkRef>& vLinks);
// True when the text holds an ESC whose code cannot be whole (fewer than 12 bytes from it to the end).
bool EndsInUnfinishedChatLinkCode(const std::string& strText);

// The pixel width of the text's first n bytes on the render device's text surface (0 without one).
int32_t GetChatLinkTextWidth(const std::string& strText, int32_t nBytes);

// Label colours.
uint32_t GetChatLinkColor(int32_t nLinkId, int32_t nItemCode);
uint32_t GetItemLinkColor(const ItemSlot& rItem);
