// The help desk window: the player's last five messages to the support staff with their state and
// replies, a message written in the shared text-entry box; MSG_HelpDeskRequest (4077) and
// MSG_HelpDeskMessages (4078).
#pragma once
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "core/msg_header.h"

class KXFieldScene;
class SControl;
class SFlatButton;
class SPanel;
class SText;

constexpr uint16_t MSG_HelpDeskRequest = 4077;
constexpr uint16_t MSG_HelpDeskMessages = 4078;
constexpr int32_t kHelpDeskTickets = 5;
constexpr int32_t kHelpDeskCategories = 5;
constexpr int32_t kHelpDeskViewLines = 11;
constexpr int32_t kHelpDeskDraftBytes = 200;
constexpr int32_t kHelpDeskDraftMax = 198;
constexpr int32_t kHelpDeskInputMax = 190;
constexpr int32_t kHelpDeskInputCode = 7400;
constexpr int32_t kHelpDeskLineBytes = 40;

enum HelpDeskOperation : int32_t { kHelpDeskSendList = 1, kHelpDeskSendMessage = 2, kHelpDeskAcknowledge = 3 };

#pragma pack(push, 1)
struct MsgHelpDeskRequest {
    MsgHeader m_header;
    int32_t m_nOperation;
    int32_t m_nCategory;
    int32_t m_nTicketId;
    char m_szText[200]; // at most 199 bytes and a NUL
};
struct HelpDeskTicket {
    int32_t m_nId;
    int32_t m_nCategory; // 1..5
    int32_t m_nState;    // 0 waiting, 1 replied, 2 closed
    int32_t m_nNewReply;
    uint8_t m_abyUnused[4];
    char m_szMessage[80];
    char m_szReply[240];
};
struct MsgHelpDeskMessages {
    MsgHeader m_header;
    int32_t m_nOpen;
    int32_t m_nResult;
    uint8_t m_abyUnused[4];
    int32_t m_nCount;
    HelpDeskTicket m_aTickets[kHelpDeskTickets];
};
#pragma pack(pop)
static_assert(sizeof(MsgHelpDeskRequest) == 224);
static_assert(sizeof(HelpDeskTicket) == 340);
static_assert(offsetof(HelpDeskTicket, m_szReply) == 100);
static_assert(sizeof(MsgHelpDeskMessages) == 1728);
static_assert(offsetof(MsgHelpDeskMessages, m_aTickets) == 28);

struct HelpDeskWindowState {
    bool serviceAvailable = false;
    int32_t category = 5;
    char draft[kHelpDeskDraftBytes] = {};
    int32_t selectedRow = 0;
    uint8_t tickets[sizeof(MsgHelpDeskMessages)] = {};
    bool hasList = false;
    std::set<int32_t> acknowledged;

    SControl* pWindow = nullptr;
    SText* pTitle = nullptr;
    SText* pHint = nullptr;
    SText* pStatus = nullptr;
    SText* pListHeading = nullptr;
    SText* pEmptyLine = nullptr;
    SText* apRowTexts[kHelpDeskTickets][4] = {};
    SText* apViewLines[kHelpDeskViewLines] = {};
    SFlatButton* apCategories[kHelpDeskCategories] = {};
    SFlatButton* pWrite = nullptr;
    SFlatButton* pSend = nullptr;
    SFlatButton* pRefresh = nullptr;
    SFlatButton* apView[kHelpDeskTickets] = {};
    SPanel* apRowBackgrounds[kHelpDeskTickets] = {};
};
extern HelpDeskWindowState g_HelpDeskWindowState;

// Window word n (0..12) of texts 3202 and 3211.
std::string HelpDeskWord(int32_t n);
// The list kept from the last accepted MSG_HelpDeskMessages (valid while hasList; its texts terminated).
const MsgHelpDeskMessages& KeptHelpDeskMessages();

// Copies whole code page 936 characters of szSource while the bytes copied stay at most nLimit and below
// uSize; always terminated. Returns the bytes copied.
size_t CopyDbcsText(char* szDestination, size_t uSize, const char* szSource, size_t nLimit);
// Cuts the text into lines of at most 40 bytes without splitting a double-byte character; a line break
// ends a line and is dropped. Returns the lines written (at most nMaxLines).
int32_t WrapHelpDeskText(const char* szText, char (*aszLines)[kHelpDeskLineBytes + 1], int32_t nMaxLines);

// MSG_HelpDeskRequest with the operation, category, ticket id and text (null: none) cut to 199 bytes.
void SendHelpDeskRequest(int32_t nOperation, int32_t nCategory, int32_t nTicketId, const char* szText);
// The window's lines from the kept list, draft and selection (nothing without a window).
void RefreshHelpDeskWindow();
// Hides the window and drops a half-typed message prompt.
void CloseHelpDeskWindow(KXFieldScene& rScene);
