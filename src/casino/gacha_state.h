// The prize machine window's record: the kept machine state and last results, the play cycle and the
// window's controls (owned by the field scene's control container).
#pragma once
#include <cstdint>

#include "casino/gacha_messages.h"

class SFlatButton;
class SFlatWindow;
class SGridControl;
class SPanel;
class SText;

constexpr int32_t kGachaWindowId = 62251;
constexpr int32_t kGachaCloseId = 62252;
constexpr int32_t kGachaPlayId = 62253;
constexpr int32_t kGachaSingleCellId = 62254;
constexpr int32_t kGachaPrizeCellFirstId = 62260;
constexpr int32_t kGachaMultiPlayId = 62390;
constexpr int32_t kGachaMultiCellFirstId = 62391;
constexpr int32_t kGachaAnimSteps = 36;
constexpr uint32_t kGachaAnimStepMs = 85;
constexpr uint32_t kGachaPlayHoldMs = 500;
constexpr uint32_t kGachaGiveUpMs = 5000;

struct GachaWindowState {
    bool hasState = false;
    MsgGachaState state{};
    int32_t lastResult = 0;
    int32_t playPending = 0;
    uint32_t lastPlayTime = 0;
    bool animating = false;
    int32_t animStep = 0;
    uint32_t nextStepTime = 0;
    bool resultShown = false;
    MsgGachaResult singleResult{};
    bool lastWasMulti = false;
    MsgGachaMultiResult multiResult{};

    SFlatWindow* window = nullptr;
    SText* title = nullptr;
    SFlatButton* closeButton = nullptr;
    SText* resultLine = nullptr;
    SPanel* bars[4] = {};
    SGridControl* singleCell = nullptr;
    SGridControl* multiCells[kGachaMultiShown] = {};
    SPanel* multiFrames[kGachaMultiShown] = {};
    SPanel* backdrop = nullptr;
    SFlatButton* playWide = nullptr;
    SFlatButton* playNarrow = nullptr;
    SFlatButton* multiPlay = nullptr;
    SText* infoLines[4] = {};
    SText* statusLine = nullptr;
    SText* heading = nullptr;
    SText* prizeLabels[kGachaPrizeSlots] = {};
    SGridControl* prizeCells[kGachaPrizeSlots] = {};
    SPanel* prizeFrames[kGachaPrizeSlots] = {};
    SPanel* machinePicture = nullptr;
};

// The status text of a refusal code (negative); other codes give an empty text. Refusal -10 names the
// bag slots needed.
void GetGachaErrorText(char* szOut, size_t uSize, int32_t nCode, int32_t nBagSlots);
