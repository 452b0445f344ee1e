// The Guild Panel's one record (the server's kept messages, the lists and their page gathering, the
// pending values of prompts and confirm boxes, the browse page and the emblem picture), the emblem picker's
// shared state, and the small routines the panel's files share.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "social/guild_messages.h"

class SButton;
class SControl;
class SFlatButton;
class SFlatWindow;
class SPanel;
class SText;
class IEventListener;
class KXFieldScene;

constexpr int32_t kGuildRows = 12;
constexpr int32_t kGuildMostPages = 64;
constexpr int32_t kGuildMostEmblemFiles = 120;
constexpr size_t kGuildPickedPathBytes = 1040; // 260 wide characters as UTF-8

// Browse modes.
constexpr int32_t kGuildPageMembers = 0, kGuildPageList = 2, kGuildPageApplications = 3, kGuildPageEmblems = 4;
// Pending input codes of the shared text-entry box.
constexpr int32_t kGuildInputInvite = 7200, kGuildInputNotice = 7201, kGuildInputDonate = 7202, kGuildInputNote = 7203,
                  kGuildInputDonateFame = 7204;

// A list sent in pages: the shown list is replaced only by a complete, strictly rising run of pages.
template <typename T> struct GuildPagedList {
    std::vector<T> vShown;
    std::vector<T> vGathering;
    int32_t nLastPage = -1; // -1: no gathering under way
};

struct GuildPanelState {
    uint8_t abyInfo[kGuildInfoBytes] = {};
    GuildPagedList<GuildMemberEntry> members;
    char szPendingKick[17] = {};
    uint8_t abyRecord[kGuildRecordBytes] = {};
    uint8_t bSkillsView = 0;
    int64_t nPendingDonation = 0;
    uint8_t bDonateFame = 0;
    SFlatButton* pDonateFameButton = nullptr;
    SText* pLevelLine = nullptr;
    SText* pSkillsHeader = nullptr;
    SText* apRowTexts[kGuildRows] = {};
    SFlatButton* pDonateButton = nullptr;
    SFlatButton* pSkillsButton = nullptr;
    int32_t nBrowseMode = kGuildPageMembers;
    uint8_t bPanelWasHidden = 0;
    uint8_t abyStatus[kGuildStatusBytes] = {};
    uint8_t abyValues[kGuildValuesBytes] = {};
    GuildPagedList<GuildListEntry> guilds;
    int32_t nAppliedCount = 0;
    int32_t nApprovingGuildId = 0;
    GuildPagedList<GuildApplicationEntry> applications;
    std::vector<std::string> vEmblemPaths;
    std::vector<std::string> vEmblemNames;
    char szPendingApprove[17] = {};
    int32_t nPendingApplyGuildId = 0;
    char szPendingApplyName[17] = {};
    SFlatButton* apTabs[4] = {}; // 62300, 62301, 62302, 62303
    SFlatButton* pCancelAllButton = nullptr;
    SFlatButton* pRejectAllButton = nullptr;
    SFlatButton* pOpenFolderButton = nullptr;
    SFlatButton* apApproveButtons[kGuildRows] = {};
    SText* apRowNotes[kGuildRows] = {};
    uint32_t dwLastBrowseRequestTime = 0;
    SFlatWindow* pPreviewWindow = nullptr;
    SPanel* apPreviewPictures[3] = {}; // full size, zoomed, actual
    SText* apPreviewTexts[5] = {};     // title, full-size label, in-game size, actual-size label, notice
    uint8_t abyEmblem[kGuildEmblemPictureBytes] = {};
    uint8_t bEmblemReady = 0;
};

extern GuildPanelState g_GuildPanelState;
// 0 idle, 1 dialog open, 2 picked, 3 cancelled; lives for the whole run.
extern std::atomic<int32_t> g_nGuildEmblemPickState;
// Written by the picker thread before it stores 2.
extern char g_szGuildEmblemPickedPath[kGuildPickedPathBytes];

void ResetGuildPanelState();

// Little-endian fields of the kept messages.
int32_t GuildInfoI32(size_t uOffset);
int32_t GuildRecordI32(size_t uOffset);
int32_t GuildStatusI32(size_t uOffset);
int32_t GuildValuesI32(size_t uOffset);
int32_t GuildOwnGuildId();
int32_t GetGuildRankGroup(int32_t nRank); // 2 leader, 1 sub-leader, 0 member
bool IsGuildLeader();
bool IsGuildOfficer();
bool HasGuildLevelInfo();

// The small routines.
void CopyGuildName(char* szDestination, const char* szSource);
void CopyTextClipped(char* szDestination, size_t uSize, const char* szSource, size_t uMaximum);
void GetGuildListItem(const char* szList, int32_t nIndex, char* szOut, size_t uSize);
int64_t ParseGoldAmount(const char* szText);
struct GuildGoldText {
    char sz[48];
    operator const char*() const { return sz; }
};
GuildGoldText FormatGoldText(int64_t nAmount);
void PlaceGuildWindow(SControl* pWindow);
SButton* MakeGuildButton(SControl* pParent, IEventListener* pListener, int32_t nId, float fX, float fY, float fWidth,
                         float fHeight, const char* szCaption, bool bFlat, int32_t nStyle = 0);
SText* MakeGuildText(SControl* pParent, float fX, float fY, float fWidth, uint32_t dwColour, int32_t nAlignment);
void SetGuildText(SText* pControl, const char* szText, uint32_t dwColour);

// 4037; every caller clears the last time first, so nothing of the panel is dropped.
void SendGuildRequest(int32_t nOp, int32_t nValue, const char* szName, const char* szText);
// 820 with the command word and the argument at +28 (null: none).
void SendGuildChatCommand(const char* szWord, const char* szArgument);

// Sends 4041 only for a picture with the fixed header; false when nothing went out.
bool SendGuildEmblemUpload(const uint8_t* pPicture);

// Orders and rules of the pages.
bool CompareGuildMembers(const GuildMemberEntry& a, const GuildMemberEntry& b);
bool CompareGuildListEntries(const GuildListEntry& a, const GuildListEntry& b);
bool CanKickGuildMember(const GuildMemberEntry& rMember, const char* szOwnName);
void FormatGuildTimeAgoAt(char* szOut, size_t uSize, int64_t nTime, int64_t nNow);
void FormatGuildTimeAgo(char* szOut, size_t uSize, int64_t nTime);
// The class name of entry 121 + class (a class outside 0..3 counts as 0).
const char* GetGuildClassName(int32_t nClass);
// Item n of "No kingdom|Blue|Red" for the kingdom code.
void GetGuildKingdomName(int32_t nKingdom, char* szOut, size_t uSize);

// Emblem upload.
// The emblem picture of 630 bytes from a 16 x 12 A8R8G8B8 pixel buffer (pitch in bytes).
void WriteGuildEmblemPicture(uint8_t* pOut, const uint8_t* pBits, int32_t nPitch);
// True when the 54 bytes of the fixed header are the ones every emblem carries.
bool HasGuildEmblemHeader(const uint8_t* pPicture);
bool ConvertGuildEmblemPicture(const char* szPath);
void ListGuildEmblemFolder();
// True when the path resolves (links followed) to a file inside the game folder.
bool IsInsideGameFolder(const char* szPath);
uint32_t GuildEmblemPickerThread(void* pArgument);
// "You can change the emblem in %d h %d min." with the hours and the rounded-up minutes.
void FormatGuildEmblemWait(char* szOut, size_t uSize, int32_t nSeconds);
// The emblem cache drop is the field's InvalidateGuildEmblem under the panel's name: the guild's slots
// are released and its characters fetch their emblem anew. Returns the pictures released.
int32_t InvalidateGuildEmblem(class SceneInterface* pScene, int32_t nGuild);
inline int32_t DropGuildEmblemCache(int32_t nGuildId, class SceneInterface* pScene) {
    return InvalidateGuildEmblem(pScene, nGuildId);
}
