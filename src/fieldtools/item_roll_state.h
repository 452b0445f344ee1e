// The premium box window's record (the state of the ItemRollWindow embedded in the field scene), its
// control ids and the anchor control that tells it when its controls are gone.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/node_ref.h"
#include "fieldtools/item_roll_messages.h"
#include "ui/s_control.h"

class KXFieldScene;
class SControlContainer;
class SGridControl;
class SPanel;
class SProgressBar;
class SText;

constexpr int kItemRollReelCells = 11;
constexpr uint32_t kItemRollDurationMs = 8000;
constexpr int32_t kItemRollWindowId = 82443;
constexpr int32_t kItemRollButtonId = 82447;
constexpr int32_t kItemRollCloseButtonId = 82448;
constexpr int32_t kItemRollBoxGridId = 82449;
constexpr int32_t kItemRollResultGridId = 82450;
constexpr int32_t kItemRollKeyGridId = 82477;
constexpr int32_t kItemRollBoxNameId = 82464;
constexpr int32_t kItemRollStatusId = 82476;
constexpr int32_t kItemRollLuckBarId = 82446;
constexpr int32_t kItemRollLuckTextId = 82478;
constexpr int32_t kItemRollPrizeGridFirst = 84030;
constexpr int32_t kItemRollReelCellFirst = 82480;
constexpr int32_t kItemRollCellIconFirst = 82451;
constexpr int32_t kItemRollCellFrameFirst = 82465;
constexpr int32_t kItemRollWinnerCell = 8;
constexpr int kItemRollWinnerWraps = 75;
constexpr int32_t kItemRollEndSound = 43;

// The result text colour by grade 1..5.
extern const uint32_t g_aItemRollGradeColors[5];

// Lives among the window's controls so that the record knows when they are gone with the scene.
class ItemRollAnchor : public SControl, public RefTarget {
public:
    ItemRollAnchor();
    ~ItemRollAnchor() override;
};

struct ItemRollRecord {
    // Controls (found by id at the build; null when missing or gone with their scene).
    SControlContainer* m_pControls = nullptr;
    SPanel* m_pWindow = nullptr;
    SGridControl* m_pBoxGrid = nullptr;
    SGridControl* m_pResultGrid = nullptr;
    SGridControl* m_pKeyGrid = nullptr;
    SText* m_pBoxName = nullptr;
    SText* m_pStatus = nullptr;
    SText* m_pLuckText = nullptr;
    SProgressBar* m_pLuckBar = nullptr;
    SGridControl* m_apPrizeGrids[kItemRollReelCells] = {};
    SPanel* m_apReelCells[kItemRollReelCells] = {};
    SPanel* m_apCellIcons[kItemRollReelCells] = {};
    SPanel* m_apCellFrames[kItemRollReelCells] = {};
    uint32_t m_dwRollDuration = 0;
    uint32_t m_dwRollStart = 0; // timeGetTime ms; 0 when no roll runs
    ItemSlot m_aPrizes[kItemRollReelPrizes] = {};
    int32_t m_anGrades[kItemRollReelPrizes] = {};
    int32_t m_anWraps[kItemRollReelPrizes] = {};
    int32_t m_anIcons[kItemRollReelPrizes] = {};
    int32_t m_anGradeFrames[kItemRollReelPrizes] = {};
    uint8_t m_bRolling = 0;
    int32_t m_nWinner = 0;
    int32_t m_nReelWinner = 0;
    int32_t m_nWrapTotal = 0;
};
