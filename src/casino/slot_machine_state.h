// The slot machine window's record: its controls (owned by the field scene's control container), the
// machine's settings and the spin in flight.
#pragma once
#include <cstdint>

class SButton;
class SFlatButton;
class SPanel;
class SText;

struct SlotMachineWindowState {
    // The root panel 61150 is the scene's m_pSlotMachineWindow; the spins left today and the three reel
    // symbols of the last result are the scene's m_nSlotMachineSetting (-1) and m_anSlotMachineReels (4, 4, 4).
    SFlatButton* currencyButtons[3] = {};
    SFlatButton* stepButtons[6] = {};
    SButton* spinButton = nullptr;
    SFlatButton* closeButton = nullptr;
    SText* betLine = nullptr;
    SText* resultLine = nullptr;
    // Payout entries 0..7, then the return rate and the spins left.
    SText* tableLines[10] = {};
    SText* currencyText = nullptr;
    SText* betText = nullptr;
    SPanel* reelPanels[3] = {};
    SText* reelTexts[3] = {};
    int32_t currency = 0;
    int32_t bet = 0;
    int32_t open[3] = {};
    int32_t minBet[3] = {};
    int32_t maxBet[3] = {};
    // Hundredths of the stake, stake included; 0 or less is not paid.
    int32_t payout[8] = {};
    // Tenths of a percent.
    int32_t returnRate = 0;
    int32_t lastPayout = 0;
    int32_t lastStake = 0;
    bool awaitingResult = false;
    bool spinning = false;
    bool resultReceived = false;
    uint32_t spinSentAt = 0;
    uint32_t spinStartedAt = 0;
    uint32_t firstStopAt = 0;
    // Texts 2089..2091, read on the first refresh.
    bool currencyNamesRead = false;
    char currencyNames[3][32] = {};
};
