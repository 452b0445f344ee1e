// The party board: posts of parties looking for members ten to a page, the post form, the field scene's
// party list with joins and party commands, and the window of applications to the player's own post;
// MSG_PartyBoardPage (4064), MSG_PartyBoardPost (4065), MSG_PartyBoardApplyToPost (4066) and
// MSG_PartyBoardApplication (4067).
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>

#include "core/msg_header.h"

class KXFieldScene;
class SControl;
class SFlatButton;
class SPanel;
class SText;

constexpr uint16_t MSG_PartyBoardPage = 4064;
constexpr uint16_t MSG_PartyBoardPost = 4065;
constexpr uint16_t MSG_PartyBoardApplyToPost = 4066;
constexpr uint16_t MSG_PartyBoardApplication = 4067;

constexpr int32_t kPartyBoardRows = 10;
constexpr int32_t kPartyBoardColumns = 5;
constexpr int32_t kPartyBoardActivities = 6;
constexpr int32_t kPartyBoardClasses = 4;
constexpr int32_t kPartyBoardApplicationsMax = 8;
constexpr int32_t kPartyBoardLevelMin = 1;
constexpr int32_t kPartyBoardLevelMax = 500;
constexpr int32_t kPartyBoardAutoAcceptBit = 0x10;
constexpr int32_t kPartyBoardMinLevelInput = 7300;
constexpr int32_t kPartyBoardMaxLevelInput = 7301;
constexpr int32_t kPartyBoardPasswordInput = 7302;

enum PartyBoardPostSubCode : int32_t { kPartyBoardPostIt = 1, kPartyBoardRemovePost = 2, kPartyBoardEnabled = 3 };
enum PartyBoardAnswer : int32_t { kPartyBoardAcceptInvite = 2, kPartyBoardDecline = 3 };

#pragma pack(push, 1)
struct MsgPartyBoardPageRequest {
    MsgHeader m_header;
    int32_t m_nActivityFilter; // -1 all
    int32_t m_nFilterFlags;
    int32_t m_nPage;
};
struct PartyBoardPost {
    char m_acPoster[16]; // NUL-padded; all 16 bytes may be used
    int32_t m_nPostId;
    int32_t m_nActivity;
    int32_t m_nClassMask; // bits 0..3 missing classes, bit 4 accepted automatically
    int32_t m_nMinLevel;
    int32_t m_nMaxLevel;
    int32_t m_nMembers;
    int32_t m_nPartySize;
    uint8_t m_abyUnused[4];
};
struct MsgPartyBoardPage {
    MsgHeader m_header;
    int32_t m_nPostCount; // posts matching the filters
    int32_t m_nPageIndex;
    int32_t m_nPagePosts; // posts on this page, 0..10
    int32_t m_nHasOwnPost;
    int32_t m_nOwnActivity;
    int32_t m_nOwnClassMask;
    int32_t m_nOwnMinLevel;
    int32_t m_nOwnMaxLevel;
    int32_t m_nReferenceLevel;
    uint8_t m_abyUnused[4];
    PartyBoardPost m_aPosts[kPartyBoardRows];
};
struct MsgPartyBoardPost {
    MsgHeader m_header;
    int32_t m_nSubCode;
    int32_t m_nActivity; // sub-code 3 from the server: non-zero when the board is available
    int32_t m_nClassMask;
    int32_t m_nMinLevel;
    int32_t m_nMaxLevel;
};
struct MsgPartyBoardApplyToPost {
    MsgHeader m_header;
    int32_t m_nPostId;
    char m_szPoster[16];
};
struct MsgPartyBoardApplication {
    MsgHeader m_header;
    int32_t m_nSubCode; // the answer in the client's message
    char m_acName[16];
    int32_t m_nClass;
    int32_t m_nLevel;
    int32_t m_nActivity;
};
#pragma pack(pop)
static_assert(sizeof(MsgPartyBoardPageRequest) == 24);
static_assert(sizeof(PartyBoardPost) == 48);
static_assert(sizeof(MsgPartyBoardPage) == 532);
static_assert(offsetof(MsgPartyBoardPage, m_nReferenceLevel) == 44);
static_assert(offsetof(MsgPartyBoardPage, m_aPosts) == 52);
static_assert(sizeof(MsgPartyBoardPost) == 32);
static_assert(sizeof(MsgPartyBoardApplyToPost) == 32);
static_assert(sizeof(MsgPartyBoardApplication) == 44);
static_assert(offsetof(MsgPartyBoardApplication, m_nClass) == 32);

struct PartyBoardApplication {
    char name[16]; // its 16th byte is always NUL
    int32_t classIndex;
    int32_t level;
    int32_t activity;
};
static_assert(sizeof(PartyBoardApplication) == 28);

struct PartyBoardState {
    int32_t mode = 0; // 0 list of posts, 1 post form, 2 party list
    int32_t activityFilter = -1;
    int32_t filterFlags = 3;
    int32_t page = 0;
    uint8_t lastPage[sizeof(MsgPartyBoardPage)] = {};
    bool pageReceived = false;
    int32_t postActivity = 0;
    int32_t postClassMask = 0;
    int32_t postMinLevel = 1;
    int32_t postMaxLevel = 400;
    bool postAutoAccept = false;
    std::deque<PartyBoardApplication> applications;
    bool available = false;
    char pendingLeader[17] = {};

    SControl* pWindow = nullptr;
    SText* pTitle = nullptr;
    SText* apHeaders[kPartyBoardColumns] = {};
    SText* apCells[kPartyBoardRows][kPartyBoardColumns] = {};
    SText* pPageText = nullptr;
    SText* pEmptyText = nullptr;
    SText* apFormLabels[3] = {};
    SText* pRangeSign = nullptr;
    SFlatButton* apActivity[kPartyBoardActivities + 1] = {};
    SFlatButton* pLacksClass = nullptr;
    SFlatButton* pLevelFits = nullptr;
    SFlatButton* pRefresh = nullptr;
    SFlatButton* pPrevious = nullptr;
    SFlatButton* pNext = nullptr;
    SFlatButton* pPost = nullptr;
    SFlatButton* pRemoveMine = nullptr;
    SFlatButton* apRowButtons[kPartyBoardRows] = {};
    SFlatButton* apClasses[kPartyBoardClasses] = {};
    SFlatButton* apLevelSteps[4] = {};
    SFlatButton* apLevelValues[2] = {};
    SFlatButton* pParties = nullptr;
    SFlatButton* pBackToBoard = nullptr;
    SFlatButton* apPartyCommands[4] = {};
    SFlatButton* pAutoAccept = nullptr;
    SFlatButton* pPostIt = nullptr;
    SFlatButton* pBack = nullptr;
    SPanel* apRowBackgrounds[kPartyBoardRows] = {};

    SControl* pApplicationWindow = nullptr;
    SText* pApplicantName = nullptr;
    SText* pApplicantText = nullptr;
};
extern PartyBoardState g_PartyBoardState;

// The page kept from the last accepted MSG_PartyBoardPage (its posts valid while pageReceived).
const MsgPartyBoardPage& KeptPartyBoardPage();
// Pages of the kept page's post count: 1 below one post, else ten to a page.
int32_t PartyBoardPages();
// The names of the classes of mask bits 0..3, one space apart, or "Any class" (48 bytes).
void FormatPartyNeeds(int32_t nClassMask, char* szOut, size_t uSize);
// The activity name of 0..5 (any other value as 5) and the class name of 0..3 (any other as 0).
void GetPartyBoardActivityName(int32_t nActivity, char* szOut, size_t uSize);
void GetPartyBoardClassName(int32_t nClass, char* szOut, size_t uSize);

// MSG_PartyBoardPage with the filters and page of the record.
void RequestPartyBoardPage();
// MSG_ChatCommand "join" with "leader password" in its text; the word alone for the others.
void SendPartyJoinCommand(const char* szLeader, const char* szPassword);
void SendPartyChatCommand(const char* szWord);
// The board's controls for its mode (nothing without the board).
void RefreshPartyBoard();
// The oldest queued application, or hides the window when none waits.
void RefreshPartyApplicationWindow();
// Clamps a typed level: not a number reads as 0, then 1..500.
int32_t ParsePartyBoardLevel(const char* szText);
