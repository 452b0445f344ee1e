// The Tui Tong Zi window's record: its controls (owned by the field scene's control container) and the
// table's settings, the chosen currency and bet and the round in flight.
#pragma once
#include <cstdint>

class SFlatButton;
class SPanel;
class SText;

struct TuiTongZiState {
    // The root panel 61100 is the scene's m_pTuiTongZiWindow.
    SFlatButton* currencyButtons[3] = {};
    SFlatButton* stepButtons[6] = {};
    SFlatButton* dealButton = nullptr;
    SFlatButton* closeButton = nullptr;
    SText* betLabel = nullptr;
    SText* statusLabel = nullptr;
    SText* feeLabel = nullptr;
    SText* pointsLabels[2] = {};
    SPanel* tilePanels[4] = {};
    SText* tileTexts[4] = {};
    int32_t currency = 0;
    int32_t bet = 0;
    int32_t offered[3] = {};
    int32_t minBet[3] = {};
    int32_t maxBet[3] = {};
    int32_t feePercent = 0;
    // In half points.
    int32_t feeThreshold = 0;
    bool roundOpen = false;
    uint32_t sentAt = 0;
    // Texts 2089..2091, read on the first refresh.
    bool currencyNamesRead = false;
    char currencyNames[3][32] = {};
};
