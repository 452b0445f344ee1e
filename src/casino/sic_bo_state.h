// The Sic Bo window's record: its controls (owned by the field scene's control container; the root window
// 61410 is the scene's m_pSicBoWindow), the table's kept settings, which the rules window reads, and the
// roll in flight.
#pragma once
#include <cstdint>

class SFlatButton;
class SPanel;
class SText;

struct SicBoWindowState {
    SPanel* diceTray = nullptr;
    SPanel* dice[3] = {};
    SText* diceLabels[3] = {};
    SText* diceText = nullptr;
    SText* resultText = nullptr;
    SText* betText = nullptr;
    SText* infoTexts[2] = {};
    SFlatButton* betButtons[29] = {};
    SFlatButton* currencyButtons[3] = {};
    SFlatButton* stepButtons[6] = {};
    SFlatButton* rollButton = nullptr;
    SFlatButton* closeButton = nullptr;
    int32_t currency = 0;
    int32_t betAmount = 0;
    // Starts as Big.
    int32_t betKind = 0;
    int32_t betValue = 0;
    int32_t enabled[3] = {};
    int32_t minBet[3] = {};
    int32_t maxBet[3] = {};
    // Hundredths of the stake, stake included, by pay index (totals 4..17 at 6..19).
    int32_t pays[20] = {};
    // Tenths of a percent, by return index.
    int32_t returns[18] = {};
    int32_t tripleLoses = 0;
    // Negative: no daily limit.
    int32_t roundsLeft = -1;
    int32_t lastDice[3] = {4, 5, 6};
    int32_t paid = 0;
    int32_t stake = 0;
    bool rollPending = false;
    uint32_t rollSentAt = 0;
    bool rolling = false;
    bool resultReceived = false;
    uint32_t rollStartedAt = 0;
    uint32_t revealAt = 0;
};
