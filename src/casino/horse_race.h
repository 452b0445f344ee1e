// The horse race window: its record (one for the program; the controls belong to the field scene's
// control container), the race's pure helpers and the program-wide banner memory.
#pragma once
#include <cstddef>
#include <cstdint>

#include "casino/horse_race_messages.h"
#include "core/node_ref.h"
#include "ui/s_flat_window.h"

class SFlatButton;
class SPanel;
class SText;

constexpr int32_t kHorseRaceWindowId = 61710;
constexpr int32_t kHorseRaceGameIndex = 7;
constexpr uint32_t kHorseRaceBetHoldMs = 3000;
constexpr uint32_t kHorseRaceNoticeColour = 0xFFFF7C7C;

// The root window; deleting it (with its container) clears the record's reference, so a later field scene
// never reaches the controls of an earlier one.
class HorseRaceWindow : public SFlatWindow, public RefTarget {
public:
    HorseRaceWindow();
    ~HorseRaceWindow() override;
};

// The children of the root window: read only while the window lives.
struct HorseRaceControls {
    SPanel* horses[kHorseCount] = {};
    SText* horseLabels[kHorseCount] = {};
    SText* statusText = nullptr;
    SText* rowTexts[kHorseCount] = {};
    SFlatButton* betButtons[kHorseCount] = {};
    SText* poolText = nullptr;
    SText* resultText = nullptr;
    SText* lastWinnersText = nullptr;
    SText* betAmountText = nullptr;
    SFlatButton* currencyButtons[3] = {};
    SFlatButton* stepButtons[6] = {};
};

struct HorseRaceWindowState : HorseRaceControls {
    NodeRef<HorseRaceWindow> window;
    int32_t currency = 0;
    int32_t betAmount = 0;
    // The last state message, all 360 bytes.
    MsgHorseRaceState state{};
    bool stateReceived = false;
    uint32_t stateReceivedAt = 0;
    uint32_t lastRefreshSecond = 0;
    bool betPending = false;
    uint32_t betSentAt = 0;
    // The error text of the last reply, shown in the result line while hasNotice is set.
    bool hasNotice = false;
    char notice[128] = {};
    uint32_t noticeColour = kHorseRaceNoticeColour;
    // Texts 2089..2091, read on the first refresh.
    bool currencyNamesRead = false;
    char currencyNames[3][32] = {};
};

extern HorseRaceWindowState g_HorseRaceWindowState;
// The race whose result banner was shown last (-1 none); kept for the whole program.
extern int32_t g_nHorseRaceLastBannerRace;

// Forgets the window, the kept race and the banner memory (as at program start).
// test seam: tests go back to the program's start state
void ResetHorseRaceWindowState();

// The race's generator: s = s x 1103515245 + 12345 (mod 2^32), then bits 16..30 of s.
int32_t NextHorseRandom(uint32_t& s);
// Horse h's share of the track (0..0.995) at place k (negative: not placed) in a race of nDuration ms,
// nRaceTime ms after the start, from the race's seed.
float HorseProgress(int32_t h, int32_t k, int32_t nDuration, int64_t nRaceTime, uint32_t dwSeed);
// The estimated odds of a pool: "-" for a pool of 0 or less, else "x%lld.%02lld".
void FormatHorseOdds(char* szOut, size_t uSize, int64_t nTotal, int64_t nPool, int32_t nTakeout);
// Horse 0..5's name (texts 2401..2406); "?" for any other index.
const char* GetHorseName(int32_t h);
// The colour of horse 0..5 (its row tag and its plain panel); 0 for any other index.
uint32_t GetHorseColour(int32_t h);
