// The casino history window: the player's recent rounds of one game or of all games, ten a page, and
// the recent horse races, asked with 3964 and shown from 3965.
#pragma once
#include <cstddef>
#include <cstdint>

#include "casino/casino_rules.h"

class SControlContainer;
class SFlatButton;
class SPanel;
class SText;

constexpr int32_t kCasinoHistoryWindowId = 61560;
constexpr int32_t kCasinoHistoryCloseId = 61561;
constexpr int32_t kCasinoHistoryFirstTabId = 61562;
constexpr int32_t kCasinoHistoryPrevId = 61565;
constexpr int32_t kCasinoHistoryNextId = 61566;
constexpr int kCasinoHistoryColumns = 5;
constexpr int kCasinoHistoryTabs = 3;
constexpr int kCasinoHistoryLines = 10;
// The history index of the horse race, the one game with a race view.
constexpr int32_t kHorseRaceHistoryIndex = 5;
constexpr uint32_t kCasinoGameNameColour = 0xFFBFB5A5;

struct CasinoHistoryStateFields {
    // Children of root, read only while root lives.
    SText* title = nullptr;
    SFlatButton* tabs[kCasinoHistoryTabs] = {};
    SText* headers[kCasinoHistoryColumns] = {};
    SPanel* rowBackgrounds[kCasinoHistoryLines] = {};
    SText* cells[kCasinoHistoryLines][kCasinoHistoryColumns] = {};
    SText* status = nullptr;
    SText* net = nullptr;
    SText* pageLabel = nullptr;
    SFlatButton* prevButton = nullptr;
    SFlatButton* nextButton = nullptr;
    int32_t game = 0;
    int32_t filter = 0;
    int32_t page = 0;
    int32_t pageCount = 1;
};
struct CasinoHistoryState : CasinoHistoryStateFields {
    NodeRef<CasinoSharedWindow> root;
    // Forgets the window and every field.
    void Reset() {
        root.Reset();
        static_cast<CasinoHistoryStateFields&>(*this) = CasinoHistoryStateFields{};
    }
};
extern CasinoHistoryState g_CasinoHistoryState;

// The history index (server order) of game index 0..7; -1 otherwise.
int32_t GetCasinoHistoryIndex(int32_t nGame);
// The result cell of a 64-byte round row by its game's details; empty for a game outside 0..7.
void FormatCasinoHistoryResult(const uint8_t* pRow, char* szOut, size_t uSize);
// Builds the history window hidden (forgets an earlier one).
void BuildCasinoHistory(SControlContainer* pContainer);
// Shows a whole 684-byte 3965 reply; a hidden or missing window or a reply of the other view is ignored.
void ShowCasinoHistoryReply(const uint8_t* pMessage);
