// The shared list window's multi-column row, its column layout, the portal position file
// "UI\PotalPos.txt", and the server teleport list (MSG_TeleportList 3986, MSG_TeleportRequest 3987).
#pragma once
#include <cstddef>
#include <cstdint>

#include "ui/s_list_box.h"

class KXFieldScene;
class SControl;
class SText;

constexpr uint16_t kMsgTeleportList = 3986;
constexpr size_t kTeleportListSize = 492;
constexpr uint16_t kMsgTeleportRequest = 3987;
constexpr size_t kTeleportRequestSize = 20;
constexpr int32_t kTeleportTitleId = 12549;
constexpr int32_t kTeleportHeaderIds[3] = {12550, 12551, 12552};
constexpr int kTeleportMaxDestinations = 10;
constexpr int kPortalFileMaxLines = 560;
constexpr const char* kPortalFileName = "UI\\PotalPos.txt";

// Four fractions of the row width; column i spans fraction i to i + 1.
constexpr float kPortalColumnFractions[4] = {0.0f, 0.25f, 0.70f, 1.0f};
constexpr float kTeleportColumnFractions[4] = {0.0f, 0.46f, 0.70f, 1.0f};

// A row whose own text is empty and that draws three column texts it owns. Positions and sizes in design
// units; without column colours every column takes the row colour.
class SListBoxColItem : public SListBoxItem {
public:
    SListBoxColItem(const char* const aszColumns[3], const float afColumnX[3], const float afColumnWidth[3],
                    uint32_t dwRowColour, float fRowX, float fRowWidth, const uint32_t* pColumnColours = nullptr);
    ~SListBoxColItem() override;
    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override;

    SText* m_apColumns[3] = {};
};

// Column positions and widths and the row position and width over the window (or, without it, the list),
// in the controls' current units (render pixels); one line to the client log.
void LayoutListWindowColumns(SControl* pPanel, SControl* pList, const float afFractions[4], float afColumnX[3],
                             float afColumnWidth[3], float* pfRowX, float* pfRowWidth);
// Leading spaces and tabs and trailing spaces, tabs and carriage returns off, in place.
void TrimSpaces(char* szText);
// Trims the text in place and splits it into an optional "[tag]", a name and a "first second" position
// when the last two words are numbers; each output takes at most uSize - 1 bytes.
void SplitPortalLine(char* szText, char* szTag, char* szName, char* szPosition, size_t uSize);
// Sends the teleport request for the selected row; 1 always.
int32_t RequestTeleport(KXFieldScene* pScene);
