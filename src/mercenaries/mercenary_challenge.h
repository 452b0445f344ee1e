// The mercenary challenge: the state kept from MSG_MercenaryUpdate4090, the choice of level and mercenaries,
// the information, start and leave requests with their replies, and the in-room and result windows.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int kChallengeLevels = 3;
constexpr int kChallengeRequestQueue = 8;
constexpr int32_t kChallengeRoomWindowId = 63104;
constexpr int32_t kChallengeLeaveButtonId = 63105;
constexpr int32_t kChallengeLeaveConfirmButtonId = 63106;
constexpr int32_t kChallengeLeaveCancelButtonId = 63107;
constexpr int32_t kChallengeResultWindowId = 63108;
constexpr int32_t kChallengeResultCloseButtonId = 63109;
constexpr uint32_t kChallengeStateLifeMs = 12000;
constexpr uint32_t kChallengeWaveStateLifeMs = 6000;
constexpr uint32_t kChallengeStartPendingMs = 12000;
constexpr uint32_t kChallengeRequestSpacingMs = 250;
constexpr uint32_t kChallengeUnansweredMs = 3000;
constexpr uint32_t kChallengeAnsweredMs = 20000;

// Kinds of MSG_MercenaryUpdate4090.
constexpr int32_t kChallengeKindLevelInfo = 0;
constexpr int32_t kChallengeKindPreparing = 1;
constexpr int32_t kChallengeKindWave = 2;
constexpr int32_t kChallengeKindBetweenWaves = 3;
constexpr int32_t kChallengeKindResult = 4;

#pragma pack(push, 1)
// MSG_MercenaryUpdate4090 (92 bytes); read only with sub-code 1.
struct MSG_MercenaryUpdate4090Record {
    uint8_t m_abyHeader[12];
    int32_t m_nSubCode;         // 12
    int32_t m_nKind;            // 16: 0 level information or reset, 1 preparing, 2 wave, 3 between waves, 4 result
    int32_t m_nLevel;           // 20
    int32_t m_nWave;            // 24
    int32_t m_nWaves;           // 28
    int32_t m_nKilled;          // 32
    int32_t m_nMonsters;        // 36
    int32_t m_nSecondsLeft;     // 40: kind 0 the level's time limit
    int32_t m_nNextWaveSeconds; // 44
    int32_t m_nOutcome;         // 48
    int32_t m_nExp;             // 52
    int32_t m_nFirstClearExp;   // 56
    int32_t m_nCoins;           // 60
    int32_t m_nMercenaryBits;   // 64
    int32_t m_nBossHealth;      // 68
    int32_t m_nReturnSeconds;   // 72
    uint8_t m_abyUnread[16];    // 76
};
#pragma pack(pop)
static_assert(sizeof(MSG_MercenaryUpdate4090Record) == 92);
static_assert(offsetof(MSG_MercenaryUpdate4090Record, m_nMercenaryBits) == 64);

struct ChallengeLevelRecord {
    bool m_bValid = false;
    int32_t m_nWaves = 0;
    int32_t m_nMonsters = 0;
    int32_t m_nTimeLimitSeconds = 0;
};

// Reset by the window build; the initialisers are a fresh build's values.
// The kept messages are aligned so their fields can be read in place.
struct ChallengeState {
    bool m_bInRoom = false;
    alignas(4) MSG_MercenaryUpdate4090Record m_RoomState{};
    uint32_t m_dwRoomStateMs = 0;
    bool m_bResultShown = false;
    bool m_bResultClosed = false;
    alignas(4) MSG_MercenaryUpdate4090Record m_Result{};
    uint32_t m_dwResultMs = 0;
    ChallengeLevelRecord m_aLevels[kChallengeLevels];
    int32_t m_nChosenLevel = 1;
    int32_t m_nChosenBits = 0;
    bool m_bChoiceChanged = false;
    int32_t m_anRequestKeys[kChallengeRequestQueue] = {};
    int32_t m_nRequestCount = 0;
    int32_t m_nLastRequestedKey = -1;
    int32_t m_nAnsweredKey = -1;
    int32_t m_nAnsweredCode = 0;
    int32_t m_nAnsweredDetail = 0;
    bool m_bInfoReceived = false;
    uint32_t m_dwLastRequestMs = 0;
    // A clock of 0 is a time like any other: whether a request has gone out is kept on its own.
    bool m_bRequestSent = false;
    bool m_bStartPending = false;
    uint32_t m_dwStartMs = 0;
    bool m_bLeaveArmed = false;
};
extern ChallengeState g_ChallengeState;

// In the room: the in-room flag, a kept kind other than 0 and a state younger than 12000 ms.
bool IsInChallenge();
// Chosen level x 64 + chosen bits.
int32_t GetChallengeKey();
// T[15] of the kept state when above 0 (at most 6), else 3.
int32_t GetMaxChallengeMercenaries();
// Hired and not fallen.
bool CanFightInChallenge(int32_t nMercenary);
// Drops who cannot fight, trims from the highest bit, and pre-chooses when nothing is chosen.
void PickDefaultChallengeMercenaries();
// Listed text 4738 + level ("Normal", "Advanced", "Elite"); "" outside 0..2.
const char* GetChallengeLevelName(int32_t nLevel);

// Queues the choice's key (emptying a full queue first) and sends action 24.
void RequestChallengeInfo(uint32_t now);
// The window's commands, per-frame updates and build are declared with the window's seams
// (mercenary_window_seams.h); the receiver's entry and the reply hook with the stores' (mercenary_seams.h).

// The in-room window's colours (the result window shares the title and outcome ones).
constexpr uint32_t kChallengeTitleColour = 0xFFF0C878;
constexpr uint32_t kChallengeTextColour = 0xFFF2EEE6;
constexpr uint32_t kChallengeTimeColour = 0xFF9CD8FF;
constexpr uint32_t kChallengeAlertColour = 0xFFFF8A7A;
constexpr uint32_t kChallengeGoodColour = 0xFF8CD46A;
constexpr uint32_t kChallengeHintColour = 0xFFA89F92;
