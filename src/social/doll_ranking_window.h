// The doll collection ranking window: the twenty best doll collectors and the player's own place, asked
// with 4089 from the mercenary window's button and shown when the answer comes.
#pragma once
#include <cstddef>
#include <cstdint>

class SFlatButton;
class SFlatWindow;
class SText;

constexpr uint16_t MSG_DollRanking = 4089;
constexpr int kDollRankingRequestBytes = 12;
constexpr uint16_t kDollRankingReplyBytes = 444;
constexpr int32_t kDollRankingWindowId = 63190;
constexpr int32_t kDollRankingCloseId = 63191;
constexpr int kDollRankingRows = 20;
constexpr int kDollRankingColumns = 5;
// The reply's fields.
constexpr size_t kDollRankingFlags = 12, kDollRankingRanked = 16, kDollRankingOwnPlace = 20, kDollRankingOwnScore = 24,
                 kDollRankingOwnShiny = 28, kDollRankingOwnLines = 32, kDollRankingEntryCount = 36,
                 kDollRankingEntries = 44, kDollRankingEntryBytes = 20;
constexpr size_t kDollRankingNameBytes = 16;

struct DollRankingWindowState {
    SFlatWindow* window = nullptr;
    SText* title = nullptr;
    SFlatButton* closeButton = nullptr;
    SText* headers[kDollRankingColumns] = {};
    SText* cells[kDollRankingRows][kDollRankingColumns] = {};
    SText* ownLine = nullptr;
    SText* noteLine = nullptr;
    bool awaitingReply = false;
};
extern DollRankingWindowState g_DollRankingWindowState;

// Hides the doll ranking window when it is shown, else asks for the ranking; nothing before it is built.
void ToggleDollRankingWindow();
// The 12-byte request; the reply is then awaited.
void SendDollRankingRequest();
// The caption of the mercenary window's doll ranking button.
const char* GetRankingLabel();
uint32_t GetDollRankColour(int32_t nPlace);
