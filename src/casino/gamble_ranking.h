// The gambling ranking window: ten players a page with the highest or lowest net gambling result in one
// currency, and the viewer's own place; asked with 3936, opened and redrawn by each 3937 reply.
#pragma once
#include <cstdint>

#include "casino/casino_rules.h"

class SControlContainer;
class SFlatButton;
class SPanel;
class SText;

constexpr int32_t kGambleRankingWindowId = 61250;
constexpr int32_t kGambleRankingFirstCurrencyId = 61251;
constexpr int32_t kGambleRankingFirstBoardId = 61256;
constexpr int32_t kGambleRankingPrevId = 61260;
constexpr int32_t kGambleRankingNextId = 61261;
constexpr int32_t kGambleRankingCloseId = 61262;
constexpr uint32_t kGambleRankingHoldMs = 3000;
constexpr int kGambleRankingLines = 10;
constexpr uint32_t kRankingWinnersColour = 0xFF7CFF7C;
constexpr uint32_t kRankingLosersColour = 0xFFFF7C7C;
constexpr uint32_t kRankingFirstColour = 0xFFFFD700;
constexpr uint32_t kRankingSecondColour = 0xFFE0E0E0;
constexpr uint32_t kRankingThirdColour = 0xFFE0A060;
constexpr uint32_t kRankingOtherColour = 0xFFFFFFFF;
constexpr uint32_t kRankingOwnColour = 0xFF9CD8FF;
constexpr uint32_t kRankingPeriodColour = 0xFFB0B0B0;

struct GambleRankingStateFields {
    // Children of root, read only while root lives.
    SFlatButton* currencyButtons[3] = {};
    SFlatButton* boardButtons[2] = {};
    SFlatButton* prevButton = nullptr;
    SFlatButton* nextButton = nullptr;
    SFlatButton* closeButton = nullptr;
    SText* periodLabel = nullptr;
    SText* ownLabel = nullptr;
    SText* pageLabel = nullptr;
    SPanel* rowBackgrounds[kGambleRankingLines] = {};
    SText* rankLabels[kGambleRankingLines] = {};
    SText* nameLabels[kGambleRankingLines] = {};
    SText* netLabels[kGambleRankingLines] = {};
    SText* roundsLabels[kGambleRankingLines] = {};
    int32_t currency = 0;
    int32_t board = 0;
    int32_t page = 0;
    int32_t pageCount = 0;
    bool pending = false;
    uint32_t sentAt = 0;
};
struct GambleRankingState : GambleRankingStateFields {
    NodeRef<CasinoSharedWindow> root;
    // Forgets the window and every field.
    void Reset() {
        root.Reset();
        static_cast<GambleRankingStateFields&>(*this) = GambleRankingStateFields{};
    }
};
extern GambleRankingState g_GambleRankingState;

// Builds the ranking window hidden, with the shown currency, board, page and hold of a new field scene.
void BuildGambleRanking(SControlContainer* pContainer);
