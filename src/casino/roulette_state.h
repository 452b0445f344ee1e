// The roulette table's record, members of the field scene: its controls (owned by the scene's control
// container; the root is the scene's m_pRouletteWindow), the kept table settings, the board and the spin.
#pragma once
#include <cstddef>
#include <cstdint>

class SButton;
class SFlatButton;
class SPanel;
class SText;

constexpr int kRouletteSpots = 46;
constexpr int kRouletteHistorySize = 10;

struct RouletteWindowState {
    SPanel* wheel = nullptr;
    SPanel* ball = nullptr; // child of the wheel
    SPanel* chipIcons[kRouletteSpots] = {};
    SButton* spotButtons[kRouletteSpots] = {};
    SFlatButton* currencyButtons[3] = {};
    SFlatButton* stepButtons[6] = {};
    SFlatButton* spinButton = nullptr;
    SFlatButton* clearButton = nullptr;
    SFlatButton* closeButton = nullptr;
    SText* chipText = nullptr;
    SText* infoTexts[6] = {};
    SText* numberText = nullptr;
    SText* resultText = nullptr;
    SText* historyText = nullptr;
    int32_t currency = 0;
    int32_t chip = 0;
    int32_t bets[kRouletteSpots] = {};
    int32_t enabled[3] = {};
    int32_t minPerSpot[3] = {};
    int32_t maxPerRound[3] = {};
    // Outside bets, dozens, numbers: hundredths of the stake, stake included.
    int32_t pays[3] = {};
    // The same three kinds in tenths of a percent.
    int32_t returns[3] = {};
    // Negative: no daily limit.
    int32_t roundsLeft = -1;
    int32_t winningNumber = 0;
    int32_t paid = 0;
    int32_t stake = 0;
    // Newest first.
    int32_t history[kRouletteHistorySize] = {};
    int32_t historyCount = 0;
    bool spinPending = false;
    uint32_t spinSentAt = 0;
    bool spinning = false;
    bool resultReceived = false;
    uint32_t spinStartedAt = 0;
    float startAngle = 0.0f;
    uint32_t settleStartedAt = 0;
    int32_t settleDuration = 0;
    float settleFromAngle = 0.0f;
    float settleTravel = 0.0f;
    // Texts 2089..2091, read on the first refresh.
    bool currencyNamesRead = false;
    char currencyNames[3][32] = {};
};

// 2 numbers (spots 0..36), 0 outside bets (37..42), 1 dozens (43..45); -1 for any other spot.
int32_t GetRouletteSpotKind(int32_t nSpot);
// The spot's label ("%d" for 0..36); empty for any other spot.
void GetRouletteSpotLabel(int32_t nSpot, char* szOut, size_t uSize);
bool IsRedNumber(int32_t n);
// The pocket's angle in degrees clockwise from the top of the wheel; 0 for a number not on it.
float GetPocketAngle(int32_t n);
// A pay in hundredths, stake included, as "%d:1" or "%d.%d:1" (200 gives 1:1).
void FormatRouletteOdds(char* szOut, size_t uSize, int32_t nPay);
// The bets text split for the two info lines: at the last double space starting at 1..70 when the text has
// 71 characters or more (line 2 cut to 73 plus "..." beyond 76); otherwise line 1 is the whole text.
void SplitRouletteBetsText(const char* szText, char* szLine1, size_t uSize1, char* szLine2, size_t uSize2);
