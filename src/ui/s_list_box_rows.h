// The row kinds of the list box besides plain text rows: board lines with four columns, party members
// with a number and a bar, servers with a load bar and icons, and ranking lines with badges.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ui/s_list_box.h"
#include "ui/s_panel.h"
#include "ui/s_progress_bar.h"

constexpr int kBoardKeyBytes = 256;
constexpr int kRowTextMax = 63;
constexpr int kRankingNameMax = 15;

// The part of a row text before the first '^' that is not inside a double-byte character, at most 63
// bytes; the whole text (cut to 63 bytes) without such a '^'.
std::string CutRowTextAtCaret(const char* szText);

class SListBoxBoardItem : public SListBoxItem {
public:
    // bFirstColumnCentred 1 centres the first column.
    SListBoxBoardItem(const char* szKey, const char* szRowText, const char* szColumn1, const char* szColumn2,
                      const char* szColumn3, const char* szColumn4, uint32_t dwColumnBackground,
                      int32_t bFirstColumnCentred);
    ~SListBoxBoardItem() override;

    // Moves the row and its columns (at x + 44, x + 305, x + 385 and x + 420).
    void SetPosition(float fX, float fY) override;
    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override;

    std::unique_ptr<SText> m_apColumns[4];
    char m_szKey[kBoardKeyBytes] = {};
};

class SListBoxPartyItem : public SListBoxItem {
public:
    SListBoxPartyItem(const char* szRowText, uint32_t dwColor, float fX, float fY, float fWidth, float fHeight,
                      int32_t nOwnerValue1, int32_t nOwnerValue2, int32_t nPosition, int32_t nBarValue,
                      int32_t nBarMaximum);
    ~SListBoxPartyItem() override;

    // The number and the bar, the blinking of a blinking row, then the row 4 pixels left and 1 up.
    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override;

    int32_t m_nOwnerValue1 = 0;
    int32_t m_nOwnerValue2 = 0;
    int32_t m_nPosition = 0;
    // Set by the windows; only 1 blinks.
    int32_t m_nBlinkState = 0;
    // A member invited and not yet answered (a click confirms the invitation), and whether the row may be
    // picked for the member's confirm box; the party messages set them.
    int32_t m_bPendingInvite = 0;
    int32_t m_bSelectable = 1;
    std::unique_ptr<SText> m_pNumber;
    std::unique_ptr<SProgressBar> m_pBar;
};

class SListBoxServerItem : public SListBoxItem {
public:
    // nState -2 or below, -1, or 0 and above chooses the load bar's colours and is its picture.
    SListBoxServerItem(int32_t nState, const char* szRowText, uint32_t dwColor, float fX, float fY, float fWidth,
                       float fHeight, int32_t nUserCount, uint8_t byFirstIcon, uint8_t bySecondIcon, int32_t nIgnored);
    ~SListBoxServerItem() override;

    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override;

    std::unique_ptr<SProgressBar> m_pLoadBar;
    std::unique_ptr<SPanel> m_pFirstIcon;
    std::unique_ptr<SPanel> m_pSecondIcon;
    int32_t m_nUserCount = 0;
    uint8_t m_byFirstIcon = 0;
    uint8_t m_bySecondIcon = 0;
};

class SListBoxRankingItem : public SListBoxItem {
public:
    SListBoxRankingItem(const char* szRowText, uint32_t dwColor, float fX, float fY, float fIgnoredWidth, float fHeight,
                        int32_t nSecondBadgeKind, int32_t nFirstNumber, int32_t nFirstBadgeKind, int32_t nLetterIndex,
                        int32_t nIgnored, int32_t nSecondNumber, const char* szName);
    ~SListBoxRankingItem() override;

    // The parts, then the row 16 pixels right and 4 down.
    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override;

    std::unique_ptr<SText> m_pFirstNumber;
    std::unique_ptr<SPanel> m_pFirstBadge;
    std::unique_ptr<SPanel> m_pSecondBadge;
    std::unique_ptr<SText> m_pName;
    std::unique_ptr<SText> m_pLetterTag;
    std::unique_ptr<SText> m_pSecondNumber;
};
