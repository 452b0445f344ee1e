// The mercenary stores: the kept mercenary list (MercenaryState), the server's rule values
// (MercenarySettings), the daily quest rewards (MercenaryQuestTable), the feature flags, and the two
// requests every mercenary button sends through (SendMercenaryAction, SendMercenaryName).
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/msg_header.h"
#include "fieldtools/doll_records.h"
#include "rules/item_slot.h"

#include <string>

constexpr uint16_t MSG_MercenaryFlags = 4079;
constexpr uint16_t MSG_MercenaryList = 4084;
constexpr uint16_t MSG_MercenaryUpdate4086 = 4086;
constexpr uint16_t MSG_MercenaryName = 4087;
constexpr uint16_t MSG_MercenaryUpdate4088 = 4088;
constexpr uint16_t MSG_MercenaryUpdate4090 = 4090;
constexpr uint16_t MSG_MercenaryAction = 4091;

constexpr int kMercenaryFlagsBytes = 16;
constexpr int kMercenaryListBytes = 2216;
constexpr int kMercenaryUpdate4086Bytes = 172;
constexpr int kMercenaryNameBytes = 36;
constexpr int kMercenaryUpdate4088Bytes = 184;
constexpr int kMercenaryUpdate4090Bytes = 92;
constexpr int kMercenaryActionBytes = 40;

constexpr int kMercenaryCount = 6;
constexpr int kMercenaryOutSlots = 3;
constexpr int kMercenarySkillSlots = 4;
constexpr int kMercenaryGearSlots = 4;
constexpr int kDollIndexCount = 50;
constexpr int kDollLineCount = 10;
constexpr int kDollCountSlots = 60; // 50 doll indices, then the shiny doll of each of the 10 lines
constexpr int kValuedDollSlots = 60;
constexpr int kMercenaryRuleCount = 17;
constexpr int kMercenaryQuestCount = 4;
constexpr int kMercenaryQuestSteps = 3;
constexpr int kMercenaryCustomNameBytes = 13; // 12 bytes of name at most, then its NUL
constexpr int kMercenaryNameFieldBytes = 16;  // the name of MSG_MercenaryName
// Where the mercenary block starts in MSG_MercenaryList; readers index from there ("block +n").
constexpr int kMercenaryBlockOffset = 284;

// Action codes of MSG_MercenaryAction that the mercenary stores themselves look at.
constexpr int32_t kMercenaryActionOpen = 1;
constexpr int32_t kMercenaryActionSendOut = 2;
constexpr int32_t kMercenaryActionTactic = 16;
constexpr int32_t kMercenaryActionTalk = 17;
constexpr int32_t kMercenaryActionRename = 18; // the last action code after MSG_MercenaryName
constexpr int32_t kMercenaryActionStartChallenge = 22;
constexpr int32_t kMercenaryActionLeaveChallenge = 23;
constexpr int32_t kMercenaryActionChallengeInfo = 24;

// Result codes of MSG_MercenaryList with a meaning for the stores.
constexpr int32_t kMercenaryResultDone = 1;
constexpr int32_t kMercenaryResultClosed = 2;
constexpr int32_t kMercenaryResultLoading = 17;

// Feature bits of MSG_MercenaryFlags.
constexpr int32_t kMercenaryFlagMercenaryPart = 0x1;
constexpr int32_t kMercenaryFlagDollPart = 0x2;
constexpr int32_t kMercenaryFlagSecondGeneration = 0x4;

// Option bits of MercenarySettings::m_nOptionBits.
constexpr int32_t kMercenaryOptionRecycling = 0x1;
constexpr int32_t kMercenaryOptionRenaming = 0x8;
constexpr int32_t kMercenaryOptionChallenge = 0x10;
constexpr int32_t kMercenaryOptionTactic = 0x20;
constexpr int32_t kMercenaryOptionDollTalk = 0x100;
constexpr int32_t kMercenaryOptionAuraPanel = 0x800;
constexpr int32_t kMercenaryOptionGoldServices = 0x1000;
constexpr int32_t kMercenaryOptionServerLevelCap = 0x2000;

// A valued-doll slot of the second doll generation: the doll records' own layout.
using ValuedDollRecord = DollRecord;

#pragma pack(push, 1)
// One mercenary that is out; the last 16 bytes are carried, not read.
struct MercenaryOutSlot {
    int32_t m_nInUse;         // non-zero: the slot is used
    int32_t m_nMercenary;     // 0..5
    int32_t m_nHealthPercent; // 0..100
    uint8_t m_abyUnread[16];
};

// One mercenary kind's entry (Ironwall, Galewind, Dawn, Blazebanner, Fallstar, Longnight).
struct MercenaryEntry {
    uint8_t m_byContract;                           // 0 none, 1 rented, 2 permanent
    uint8_t m_byTactic;                             // bits 0..1: 0 Follow, 1 Attack, 2 Defend (3 counts as 2)
    uint16_t m_wLevel;                              // 0: no data for this mercenary
    uint8_t m_abySkillLevels[kMercenarySkillSlots]; // 0..5
    uint32_t m_dwExp;
    int32_t m_nContractEnd; // server seconds (rented contracts)
    int32_t m_nFallenUntil; // server seconds: fallen while the server seconds are below it
};

// The mercenary block: MSG_MercenaryList from offset 284 on ("block +n" is n bytes into it).
struct MercenaryBlock {
    int32_t m_nUnread0;                                          // +0
    int32_t m_nCoins;                                            // +4
    MercenaryEntry m_aEntries[kMercenaryCount];                  // +8 + 20m
    uint8_t m_abyUnread128[2];                                   // +128
    uint8_t m_byDollOut;                                         // +130: doll index + 1, 0 none
    uint8_t m_byDollOutShiny;                                    // +131
    uint16_t m_awDollCounts[kDollCountSlots];                    // +132
    uint8_t m_abySeenBits[7];                                    // +252: doll i seen when bit (i & 7) of [i >> 3]
    uint8_t m_abyFailStreak[4];                                  // +259: [t - 1] failures in a row at tier t
    uint8_t m_abyBoughtToday[2];                                 // +263: EXP potion (S), (L)
    uint8_t m_abyShinySeenBits[2];                               // +265: shiny of line j when bit (j & 7) of [j >> 3]
    uint8_t m_abyUnread267[9];                                   // +267
    uint16_t m_awQuestProgress[kMercenaryQuestCount];            // +276
    uint8_t m_abyQuestClaimed[kMercenaryQuestCount];             // +284: 0..3, more counts as 3
    uint8_t m_abyUnread288[8];                                   // +288
    char m_aszNames[kMercenaryCount][kMercenaryCustomNameBytes]; // +296 + 13m; empty: the default name
    uint8_t m_abyUnread374[42];                                  // +374
    uint8_t m_byValuedDollOut;                                   // +416: slot + 1, 0 none
    uint8_t m_byTier5SinceShiny;                                 // +417
    uint8_t m_abyUnread418[2];                                   // +418
    ValuedDollRecord m_aValuedDolls[kValuedDollSlots];           // +420 + 22s
    ItemSlot m_aGear[kMercenaryCount][kMercenaryGearSlots]; // +1740 + 32m + 8s: 0 Helmet, 1 Armor, 2 Weapon, 3 Shield
};

// The whole MSG_MercenaryList, kept byte for byte.
struct MercenaryListMessage {
    MsgHeader m_header;
    int32_t m_nResultCode;                            // 12
    int32_t m_nResultDetail;                          // 16
    int32_t m_nResultFlags;                           // 20: synthesis results: bit 0 guaranteed, bit 1 shiny
    int32_t m_nOpenFlag;                              // 24: non-zero asks the client to show the window
    uint32_t m_dwServerSeconds;                       // 28
    MercenaryOutSlot m_aOutSlots[kMercenaryOutSlots]; // 32
    int32_t m_anStats[kMercenaryCount][3];            // 116 + 12m: health, attack, defence
    int32_t m_anDollBonus[3];                         // 188: health, attack, defence in tenths of a percent
    uint8_t m_abyUnread200[16];                       // 200
    int32_t m_anRules[kMercenaryRuleCount];           // 216 + 4k: T[k]
    MercenaryBlock m_block;                           // 284
};

// MSG_MercenaryAction: every button of the mercenary window asks the server through it.
struct MSG_MercenaryActionRecord {
    MsgHeader m_header;
    int32_t m_nAction;     // 12
    int32_t m_nValue;      // 16
    int32_t m_nValue2;     // 20
    int32_t m_anValues[4]; // 24: zero unless the caller gives four
};

// MSG_MercenaryName: sub-code 18, the mercenary and its new name (empty: the default name).
struct MSG_MercenaryNameRecord {
    MsgHeader m_header;
    int32_t m_nSubCode;                      // 12: 18
    int32_t m_nMercenary;                    // 16
    char m_szName[kMercenaryNameFieldBytes]; // 20: NUL-terminated and NUL-padded
};

#pragma pack(pop)

// One step of a daily quest: the amount to reach, its coins and its experience.
struct MercenaryQuestStep {
    int32_t m_nAmount;
    int32_t m_nCoins;
    int32_t m_nExp;
};

static_assert(sizeof(MercenaryOutSlot) == 28);
static_assert(sizeof(MercenaryEntry) == 20);
static_assert(offsetof(MercenaryEntry, m_dwExp) == 8);
static_assert(offsetof(MercenaryEntry, m_nFallenUntil) == 16);
static_assert(sizeof(ValuedDollRecord) == 22);
static_assert(sizeof(MercenaryBlock) == kMercenaryListBytes - kMercenaryBlockOffset);
static_assert(offsetof(MercenaryBlock, m_aEntries) == 8);
static_assert(offsetof(MercenaryBlock, m_byDollOut) == 130);
static_assert(offsetof(MercenaryBlock, m_awDollCounts) == 132);
static_assert(offsetof(MercenaryBlock, m_abySeenBits) == 252);
static_assert(offsetof(MercenaryBlock, m_abyFailStreak) == 259);
static_assert(offsetof(MercenaryBlock, m_abyBoughtToday) == 263);
static_assert(offsetof(MercenaryBlock, m_abyShinySeenBits) == 265);
static_assert(offsetof(MercenaryBlock, m_awQuestProgress) == 276);
static_assert(offsetof(MercenaryBlock, m_abyQuestClaimed) == 284);
static_assert(offsetof(MercenaryBlock, m_aszNames) == 296);
static_assert(offsetof(MercenaryBlock, m_byValuedDollOut) == 416);
static_assert(offsetof(MercenaryBlock, m_byTier5SinceShiny) == 417);
static_assert(offsetof(MercenaryBlock, m_aValuedDolls) == 420);
static_assert(offsetof(MercenaryBlock, m_aGear) == 1740);
static_assert(sizeof(MercenaryListMessage) == kMercenaryListBytes);
static_assert(offsetof(MercenaryListMessage, m_nResultCode) == 12);
static_assert(offsetof(MercenaryListMessage, m_nOpenFlag) == 24);
static_assert(offsetof(MercenaryListMessage, m_dwServerSeconds) == 28);
static_assert(offsetof(MercenaryListMessage, m_aOutSlots) == 32);
static_assert(offsetof(MercenaryListMessage, m_anStats) == 116);
static_assert(offsetof(MercenaryListMessage, m_anDollBonus) == 188);
static_assert(offsetof(MercenaryListMessage, m_anRules) == 216);
static_assert(offsetof(MercenaryListMessage, m_block) == kMercenaryBlockOffset);
static_assert(sizeof(MSG_MercenaryActionRecord) == kMercenaryActionBytes);
static_assert(offsetof(MSG_MercenaryActionRecord, m_anValues) == 24);
static_assert(sizeof(MSG_MercenaryNameRecord) == kMercenaryNameBytes);
static_assert(offsetof(MSG_MercenaryNameRecord, m_szName) == 20);
static_assert(sizeof(MercenaryQuestStep) == 12);

// The last kept MSG_MercenaryList, its received flag and the game-clock time it was kept.
struct MercenaryState {
    MercenaryListMessage m_Message{};
    bool m_bReceived = false;
    uint32_t m_dwReceiptMs = 0;
};

// The rule values of MSG_MercenaryUpdate4088 (message offsets in the comments); the initialisers are the
// values the client uses until the first message.
struct MercenarySettings {
    bool m_bReceived = false;
    uint32_t m_dwReceiptMs = 0;
    int32_t m_nOptionBits = 0;                        // 20
    int32_t m_nCoinCap = 99999;                       // 24: 0 or less becomes 99999
    int32_t m_anRecycleCoins[5] = {1, 2, 5, 12, 30};  // 36..52: per recycled doll of tier 1..5
    int32_t m_nRecycleDailyCap = 60;                  // 56
    int32_t m_nRecycleToday = 0;                      // 60
    int32_t m_nRecycleComputerLeft = 2147483647;      // 68: 2147483647 no such limit
    bool m_bChainIntervalGiven = false;               // until a message gives 76, chain synthesis waits 450 ms
    int32_t m_nChainIntervalMs = 0;                   // 76
    int32_t m_nRenamePrice = 300;                     // 80
    int32_t m_nRenameCooldownSeconds = 0;             // 84: counted from m_dwReceiptMs
    int32_t m_nDollTalkCooldownMs = 10000;            // no message field sets it
    int32_t m_anChallengeFee[3] = {15, 20, 30};       // 88..96
    int32_t m_nChallengeAttemptsPerDay = 3;           // 100
    int32_t m_anChallengeAttemptsUsed[3] = {0, 0, 0}; // 104..112
    int32_t m_nFirstClearTakenBits = 0;               // 116
    int32_t m_nRecycleGainNow = 0;                    // 120
    int32_t m_anChallengeExp[3] = {0, 0, 0};          // 124..132
    int32_t m_nFirstClearBonusPercent = 50;           // 136
    int32_t m_anBuyOutRule[2] = {0, 0};               // 140 mercenaries 0..2, 144 mercenaries 3..5
    int32_t m_nRevivalBase = 0;                       // 148
    int32_t m_nRevivalPerLevel = 0;                   // 152
    int32_t m_nServerLevelCap = 0;                    // 156
    int32_t m_anExpFactor[kMercenaryCount] = {0, 0, 0, 0, 0, 0}; // 160 + 4m
};

// The daily quest rewards (0 Patrol, 1 Long watch, 2 Teamwork, 3 Boss hunt) of MSG_MercenaryUpdate4086.
struct MercenaryQuestTable {
    bool m_bReceived = false;
    MercenaryQuestStep m_aSteps[kMercenaryQuestCount][kMercenaryQuestSteps] = {
        {{100, 4, 300}, {300, 12, 900}, {800, 24, 2300}},
        {{30, 6, 600}, {90, 18, 1800}, {180, 36, 4000}},
        {{30, 4, 300}, {100, 10, 900}, {250, 16, 2300}},
        {{1, 20, 2000}, {2, 60, 5000}, {3, 130, 12000}},
    };
};
static_assert(sizeof(MercenaryQuestTable::m_aSteps) == 144);

// The feature flags of MSG_MercenaryFlags; all off at the start.
struct MercenaryFeatureFlags {
    bool m_bMercenaryPart = false;    // bit 0: Mercenary, Skills, Quests and Shop pages, the challenge
    bool m_bDollPart = false;         // bit 1: Dolls, Synthesis and Collection pages
    bool m_bSecondGeneration = false; // bit 2: valued dolls and the 30-look model table
};

// The stores, owned by the field scene's lifetime (reset by ResetMercenaryStores when the window is built).
extern MercenaryState g_MercenaryState;
extern MercenarySettings g_MercenarySettings;
extern MercenaryQuestTable g_MercenaryQuestTable;
extern MercenaryFeatureFlags g_MercenaryFlags;
// Set by the window's build; the receivers drop what comes before it.
extern bool g_bMercenaryWindowBuilt;
// The action code of the last request (18 after MSG_MercenaryName), 0 once its reply used it, and the
// game-clock time it was sent.
extern int32_t g_nMercenaryLastAction;
extern uint32_t g_dwMercenaryLastActionMs;

// Flags off, nothing received, settings and quest table at their defaults, last action 0. The window's
// build calls it and then sets g_bMercenaryWindowBuilt.
void ResetMercenaryStores();

// The mercenary block of the kept message (message offset 284); zeros before the first message.
MercenaryBlock* GetMercenaryState();
// The game clock in ms (the timer manager's server time) that every mercenary timer is measured with.
uint32_t GetGameClockMs();
// Offset 28 of the kept state plus the whole seconds of game clock since it was kept.
uint32_t GetServerSeconds();
// The window has been built and the mercenary part or the doll part is on.
bool IsMercenaryFeatureOn();
// The shiny percentage T[14]; 120 when below 1.
int32_t GetMercenaryShinyPercent();
// Actions whose "closed" reply closes only their part: 16, 17, 22, 23, 24.
bool IsPartialFeatureAction(int32_t nAction);
// The reply text of a result code and detail (challenge replies and page); "That cannot be done." else.
std::string GetMercenaryResultText(int32_t nCode, int32_t nDetail);
// Whether code 0..31 has a text of its own in the result table (15, 16, 21, 29 and 30 have none).
bool HasMercenaryResultText(int32_t nCode);

// Sends MSG_MercenaryAction; pValues, when given, holds the four further values. Records the last action.
void SendMercenaryAction(int32_t nAction, int32_t nValue, int32_t nValue2, const int32_t* pValues = nullptr);
// Sends MSG_MercenaryName for a mercenary; null or empty asks for the default name. Last action 18.
void SendMercenaryName(int32_t nMercenary, const char* szName);
