// The Friends window: the server's friend list ten to a page, add by name through the shared text-entry
// box, remove, refresh and whisper; MSG_FriendRequest (3996) and MSG_FriendList (3997).
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/msg_header.h"

class KXFieldScene;
class SControl;
class SFlatButton;
class SPanel;
class SText;

constexpr uint16_t MSG_FriendRequest = 3996;
constexpr uint16_t MSG_FriendList = 3997;
constexpr int32_t kFriendListMaximum = 30;
constexpr int32_t kFriendRows = 10;
constexpr int32_t kFriendInputCode = 7100;
// Requests (and the page buttons) closer than this to the previous request are dropped.
constexpr uint32_t kFriendRequestGapMs = 400;

enum FriendOperation : int32_t { kFriendSendList = 1, kFriendAdd = 2, kFriendRemove = 3 };

#pragma pack(push, 1)
struct MsgFriendRequest {
    MsgHeader m_header;
    int32_t m_nOperation;
    char m_szName[16]; // at most 15 bytes and a NUL
};
struct FriendEntry {
    char m_acName[16];  // NUL-padded; all 16 bytes may be used
    int32_t m_nChannel; // 0 or less: offline
    int16_t m_nLevel;
    uint8_t m_byClass;
    uint8_t m_byUnused;
};
struct MsgFriendList {
    MsgHeader m_header;
    int32_t m_nOpen;
    int32_t m_nCount;
    int32_t m_nOwnChannel;
    FriendEntry m_aFriends[kFriendListMaximum];
};
#pragma pack(pop)
static_assert(sizeof(MsgFriendRequest) == 32);
static_assert(sizeof(FriendEntry) == 24);
static_assert(sizeof(MsgFriendList) == 744);
static_assert(offsetof(MsgFriendList, m_aFriends) == 24);

struct FriendsWindowState {
    int32_t page = 0;
    bool hasList = false;
    uint8_t list[sizeof(MsgFriendList)] = {};
    uint32_t lastRequestTime = 0;

    SControl* pWindow = nullptr;
    SText* pTitle = nullptr;
    SText* pCountLine = nullptr;
    SText* pPageLine = nullptr;
    SText* apNames[kFriendRows] = {};
    SText* apStatus[kFriendRows] = {};
    SFlatButton* apWhisper[kFriendRows] = {};
    SFlatButton* apRemove[kFriendRows] = {};
    SPanel* apRowBackgrounds[kFriendRows] = {};
};
extern FriendsWindowState g_FriendsWindowState;

// The list kept from the last accepted MSG_FriendList (valid while hasList).
const MsgFriendList& KeptFriendList();
// The 16 name bytes of a friend entry as a terminated text (a full field is kept whole).
void FriendName(const FriendEntry& rEntry, char (&szOut)[17]);

// MSG_FriendRequest with the operation and the name (null: none) cut to 15 bytes; records the time.
void SendFriendRequest(int32_t nOperation, const char* szName);
// The window's rows, count and page lines from the kept list (nothing without a window).
void RefreshFriendsWindow();
// Hides the window and drops a half-typed friend name.
void CloseFriendsWindow(KXFieldScene& rScene);
