// CapeRankingSexy: the HUD's ranking panel (the scene base's m_pRankingPanel), a zero-sized holder whose
// window (62800) of ten rows, board and filter tabs and paging lives in the field scene's control tree and
// reports to the panel; RankingWindowState is that window's one record.
#pragma once
#include <cstddef>
#include <cstdint>

#include "field/guild_emblem.h"
#include "ui/s_button.h"
#include "ui/s_panel.h"

class SText;

constexpr int32_t kRankPanelPanelControlId = 8500001;
constexpr int32_t kRankPanelWindowId = 62800;
constexpr int32_t kRankPanelFirstBoardId = 62801; // Top Kill, Top Power, Top Level, Gambling
constexpr int32_t kRankPanelGamblingId = 62804;
constexpr int32_t kRankPanelFirstFilterId = 62805;
constexpr int32_t kRankPanelPrevId = 62810;
constexpr int32_t kRankPanelNextId = 62811;
constexpr int32_t kRankPanelCloseId = 62812;
constexpr int32_t kRankPanelFirstRowId = 62820;
constexpr int32_t kRankPanelLastId = 62839;
constexpr int kRankPanelRows = 10;
constexpr int kRankPanelHeaders = 7;
constexpr int32_t kRankPanelOpenSound = 51;

// The reply record (the first 1784 bytes of a 1320, 1321 or 1328 message).
constexpr size_t kRankPanelReplyPage = 12;
constexpr size_t kRankPanelReplyRefresh = 16;
constexpr size_t kRankPanelReplyFilter = 17;
constexpr size_t kRankPanelReplyFlags = 18;
constexpr size_t kRankPanelReplyRows = 24;
constexpr size_t kRankPanelReplyRowBytes = 88;
constexpr size_t kRankPanelReplyPageCount = 104;
constexpr size_t kRankPanelReplyOwnSecond = 920;
constexpr size_t kRankPanelReplyOwnPosition = 968;
constexpr size_t kRankPanelRowName = 0, kRankPanelRowLevel = 16, kRankPanelRowClass = 20, kRankPanelRowEvolution = 24,
                 kRankPanelRowGuild = 28, kRankPanelRowCape = 36, kRankPanelRowKills = 40, kRankPanelRowGuildName = 44,
                 kRankPanelRowPower = 72, kRankPanelRowLevelBonus = 76;
constexpr size_t kRankPanelNameBytes = 16;
constexpr size_t kRankPanelGuildNameBytes = 20;
constexpr uint8_t kRankPanelFlagPageCount = 0x01;
constexpr uint8_t kRankPanelFlagFilters = 0x02;
constexpr uint8_t kRankPanelFlagLevelBonus = 0x04;
constexpr uint8_t kRankPanelFlagOwnLine = 0x08;
constexpr uint16_t MSG_Ranking1321 = 1321;
constexpr uint16_t MSG_Ranking1328 = 1328;
constexpr int kRankPanelPageRequestBytes = 20;

// An invisible button over a ranking row: it catches the clicks and never draws.
class RankHitButton : public SButton {
public:
    RankHitButton(float fX, float fY, float fWidth, float fHeight);
    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override;
};

struct RankingRow {
    SPanel* background = nullptr;
    SPanel* accent = nullptr;
    SPanel* medal = nullptr;
    SText* position = nullptr;
    SText* name = nullptr;
    SText* guild = nullptr;
    SText* value = nullptr;
    SPanel* classIcon = nullptr;
    SPanel* evolutionIcon = nullptr;
    SPanel* capeIcon = nullptr;
    SPanel* emblem = nullptr;
    RankHitButton* hit = nullptr;
    GuildEmblemRequest emblemRequest;
    int32_t emblemKey = 0;
};

class CapeRankingSexy;

struct RankingWindowState {
    SControl* root = nullptr;
    SText* title = nullptr;
    SFlatButton* boards[4] = {};
    SFlatButton* filters[5] = {};
    SFlatButton* prev = nullptr;
    SFlatButton* next = nullptr;
    SFlatButton* close = nullptr;
    SText* headers[kRankPanelHeaders] = {};
    SText* pageText = nullptr;
    SText* ownLine = nullptr;
    RankingRow rows[kRankPanelRows];
    int32_t rowEvolution[kRankPanelRows] = {};
    char rowNames[kRankPanelRows][17] = {};
    CapeRankingSexy* owner = nullptr;
    uint8_t movedInTree = 0;
};
extern RankingWindowState g_RankingWindowState;

class CapeRankingSexy : public SPanel, public IEventListener {
public:
    CapeRankingSexy(const char* szCaption, float fX, float fY, float fWidth, float fHeight);
    ~CapeRankingSexy() override;

    int OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) override;
    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override;
    virtual void ShowPanel(bool bShow, bool bPlaySound);
    int32_t OnControlEvent(int32_t nControlId, int32_t nValue) override;

    // Back to the level board, first page, no filter, with empty rows.
    void Reset();
    void RefreshTabs();
    // The rows from the reply record.
    void FillRows();
    void ClearRow(int nRow);
    void SendRankingRequest(int32_t nPage);

    int32_t requestType = 1320;
    int32_t board = 0;
    int32_t page = 1;
    int32_t pageCount = 1;
    int32_t classFilter = 0;
    int32_t flags = 0;
    int32_t pickedValue = 0;
    char pickedName[16] = {};

private:
    void BuildWindow();
};

// Places the panel's window on the screen (pixels); nothing without a window.
void PlaceRankingPanel(CapeRankingSexy* pPanel);

// Icon entries: -1 leaves the icon hidden.
int32_t GetRankingClassEntry(int32_t nClass);
int32_t GetRankingEvolutionEntry(int32_t nEvolution);
int32_t GetRankingCapeEntry(int32_t nEvolution, int32_t nCapeValue);

struct RankingRowColours {
    uint32_t background;
    uint32_t accent;
    uint32_t text;
    uint32_t medal;
};
RankingRowColours GetRankingRowColours(int32_t nPosition, bool bOwn);
