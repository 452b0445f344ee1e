// The board, party, server and ranking rows of the list box.
#include "ui/s_list_box_rows.h"

#include <cstdio>
#include <cstring>

#include "render/render_device.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "ui/s_control.h"

namespace {

// Builds list rows out of several small controls that each row owns and draws itself. The
// constructors create the parts at fixed offsets and turn numbers, kinds and states into text,
// frames and colours. Render then passes the list's position to the parts and draws the row's own
// text last through SListBoxItem. The parts are not children of the row, so a part left out of
// Render would not appear. Party and ranking rows first shorten their text with CutRowTextAtCaret.
constexpr uint32_t kRowBackground = 0x77777777;
constexpr uint32_t kWhite = 0xffffffff;
constexpr uint32_t kBoardOtherColumns = 0xffaaffaa;
constexpr uint32_t kPaleYellow = 0xffffffaa;
constexpr int kBoardKeyTextId = 176;
constexpr int32_t kBadgePicture = 167;

// Cut to at most nMax bytes, never inside a double-byte character.
std::string CutText(const char* szText, size_t uLength, size_t uMax) {
    // Only a text that is too long is checked for a split character. With a limit of 5 and a
    // double-byte character starting at byte 4, the last kept byte would be half a character, so 4
    // bytes remain.
    if (uLength > uMax) {
        uLength = uMax;
        if (uLength > 0 && CanCutTextAt(szText, static_cast<int>(uLength) - 1) == 0) {
            --uLength;
        }
    }
    return std::string(szText, uLength);
}

std::unique_ptr<SText> MakePartText(const char* szText, uint32_t dwColor, float fX) {
    return std::make_unique<SText>(-1, szText, dwColor, fX, 6.0f, 8.0f, 12.0f, 0, 0, 1, kTextAlignLeft);
}

// A badge of picture 167 shows the frame of its kind; -1 shows picture -2; other kinds keep picture -1.
std::unique_ptr<SPanel> MakeBadge(float fX, int32_t nKind, const int32_t (&anKinds)[4], const int32_t (&anFrames)[4]) {
    auto pBadge = std::make_unique<SPanel>(-1, fX, 6.0f, 16.0f, 16.0f, 0, 4);
    // Kind -1 returns before the table search, so it cannot be matched by an entry there.
    if (nKind == -1) {
        pBadge->SetPicture(-2);
        return pBadge;
    }
    // The first match wins, and a kind absent from the table leaves the badge with picture -1 as
    // it was created.
    for (int i = 0; i < 4; ++i) {
        if (anKinds[i] == nKind) {
            pBadge->SetPicture(kBadgePicture);
            pBadge->m_Sprite.m_nFrame = anFrames[i];
            break;
        }
    }
    return pBadge;
}

} // namespace

std::string CutRowTextAtCaret(const char* szText) {
    if (szText == nullptr) {
        return std::string();
    }
    const size_t uLength = std::strlen(szText);
    for (size_t i = 0; i < uLength; ++i) {
        // The second byte of a double-byte character can have the caret's value, so the match
        // counts only on a character boundary. "abc^def" gives "abc", and a text that starts with
        // a caret gives an empty string.
        if (szText[i] == '^' && IsCharBoundary(szText, static_cast<int>(i)) != 0) {
            return CutText(szText, i, kRowTextMax);
        }
    }
    return CutText(szText, uLength, kRowTextMax);
}

SListBoxBoardItem::SListBoxBoardItem(const char* szKey, const char* szRowText, const char* szColumn1,
                                     const char* szColumn2, const char* szColumn3, const char* szColumn4,
                                     uint32_t dwColumnBackground, int32_t bFirstColumnCentred)
    : SListBoxItem(szRowText, kWhite, 0.0f, 0.0f, 500.0f, 12.0f, 0, kRowBackground, 1, kTextAlignLeft) {
    const char* szKeyText = GetStringById(kBoardKeyTextId, nullptr);
    // Rows whose text equals string 176 or starts with a digit get white columns, all others the
    // green tint. A null or empty row text is never plain, and a missing string 176 merely skips
    // the comparison.
    const bool bPlain = szRowText != nullptr && ((szKeyText != nullptr && std::strcmp(szRowText, szKeyText) == 0) ||
                                                 (szRowText[0] >= '0' && szRowText[0] <= '9'));
    const uint32_t dwColor = bPlain ? kWhite : kBoardOtherColumns;
    struct Column {
        const char* szText;
        float fX;
        float fWidth;
        int32_t nAlignment;
    };
    const Column aColumns[4] = {{szColumn1, 44.0f, 260.0f, bFirstColumnCentred == 1 ? kTextAlignCentre : 0},
                                {szColumn2, 305.0f, 79.0f, kTextAlignCentre},
                                {szColumn3, 385.0f, 34.0f, kTextAlignCentre},
                                {szColumn4, 420.0f, 80.0f, kTextAlignCentre}};
    for (int i = 0; i < 4; ++i) {
        m_apColumns[i] =
            std::make_unique<SText>(-2, aColumns[i].szText, dwColor, aColumns[i].fX, 0.0f, aColumns[i].fWidth, 16.0f, 1,
                                    dwColumnBackground, 1, aColumns[i].nAlignment);
    }
    // A key longer than the buffer is cut and still terminated, and a null key is stored as an
    // empty string.
    std::snprintf(m_szKey, sizeof(m_szKey), "%s", szKey != nullptr ? szKey : "");
}

SListBoxBoardItem::~SListBoxBoardItem() = default;

void SListBoxBoardItem::SetPosition(float fX, float fY) {
    SListBoxItem::SetPosition(fX, fY);
    // These must equal the x values in the constructor's column table. If only one of the two
    // changes, the columns jump the first time the row is moved.
    const float afOffsets[4] = {44.0f, 305.0f, 385.0f, 420.0f};
    for (int i = 0; i < 4; ++i) {
        // The columns are drawn relative to the list and not to the row, so moving the row means
        // moving each of them too.
        m_apColumns[i]->SetPosition(fX + afOffsets[i], fY);
    }
}

void SListBoxBoardItem::Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex,
                               int32_t nExtra) {
    for (auto& pColumn : m_apColumns) {
        pColumn->Render(pLists, fParentX, fParentY, nListIndex, nExtra);
    }
    SListBoxItem::Render(pLists, fParentX, fParentY, nListIndex, nExtra);
}

// The shortened text is a temporary string that lives only until the base constructor returns, so
// its pointer must not be kept.
SListBoxPartyItem::SListBoxPartyItem(const char* szRowText, uint32_t dwColor, float fX, float fY, float fWidth,
                                     float fHeight, int32_t nOwnerValue1, int32_t nOwnerValue2, int32_t nPosition,
                                     int32_t nBarValue, int32_t nBarMaximum)
    : SListBoxItem(CutRowTextAtCaret(szRowText).c_str(), dwColor, fX, fY, fWidth, fHeight, 0, kRowBackground, 1,
                   kTextAlignLeft),
      m_nOwnerValue1(nOwnerValue1), m_nOwnerValue2(nOwnerValue2), m_nPosition(nPosition) {
    char szNumber[16];
    // Positions count from 0 but are shown from 1, so position 0 reads "1".
    std::snprintf(szNumber, sizeof(szNumber), "%d", nPosition + 1);
    m_pNumber = std::make_unique<SText>(-1, szNumber, kPaleYellow, 74.0f, 3.0f, 8.0f, 12.0f, 0, 0, 1, kTextAlignLeft);
    m_pBar = std::make_unique<SProgressBar>(7, nBarValue, nBarMaximum, 0.0f, 15.0f, 110.0f, 8.0f, kWhite, kWhite,
                                            kProgressHorizontal);
}

SListBoxPartyItem::~SListBoxPartyItem() = default;

void SListBoxPartyItem::Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex,
                               int32_t nExtra) {
    m_pNumber->Render(pLists, fParentX, fParentY, nListIndex, nExtra);
    m_pBar->Render(pLists, fParentX, fParentY, nListIndex, nExtra);
    if (m_nBlinkState == 1) {
        // Alternates every half second: at 1250 the remainder 250 gives white, at 1700 the
        // remainder 700 gives red.
        const uint32_t dwColor = (GetUIGameTime() % 1000) / 500 == 1 ? 0xffff0000 : kWhite;
        m_aLineSprites[0].m_dwColor = dwColor;
        // The label is given its text again along with the new colour, so the label and the line
        // sprite change together.
        m_aLabels[0].SetText(m_aLineSprites[0].m_szText, dwColor, 0);
    }
    // Only the row's own text is shifted, 4 to the left and 1 up. The number and the bar were
    // drawn at the unshifted position.
    SListBoxItem::Render(pLists, fParentX - 4.0f, fParentY - 1.0f, nListIndex, nExtra);
}

SListBoxServerItem::SListBoxServerItem(int32_t nState, const char* szRowText, uint32_t dwColor, float fX, float fY,
                                       float fWidth, float fHeight, int32_t nUserCount, uint8_t byFirstIcon,
                                       uint8_t bySecondIcon, int32_t)
    : SListBoxItem(szRowText, dwColor, fX, fY, fWidth, fHeight, 0, kRowBackground, 1, kTextAlignLeft),
      m_nUserCount(nUserCount), m_byFirstIcon(byFirstIcon), m_bySecondIcon(bySecondIcon) {
    const float fSx = g_fRenderScaleX;
    const float fSy = g_fRenderScaleY;
    // Each icon exists only if its flag is exactly 1. Otherwise the pointer stays null, which is
    // why Render tests both icons but not the load bar.
    if (byFirstIcon == 1) {
        m_pFirstIcon = std::make_unique<SPanel>(151, 100.0f * fSx, 0.1f * fSy, 16.0f * fSx, 16.0f * fSy, kWhite, 4);
    }
    if (bySecondIcon == 1) {
        m_pSecondIcon = std::make_unique<SPanel>(316, 120.0f * fSx, 1.0f * fSy, 16.0f * fSx, 16.0f * fSy, kWhite, 4);
    }
    uint32_t dwBar = kWhite;
    uint32_t dwPanel = kWhite;
    // States of -2 and below share one pair of colours and -1 has its own, both with a dark panel.
    // From 0 upwards the bar and the panel stay white.
    if (nState <= -2) {
        dwBar = 0xff00ff99;
        dwPanel = 0xff222222;
    } else if (nState == -1) {
        dwBar = 0x2fff0000;
        dwPanel = 0xff222222;
    }
    // The user count is measured against a fixed 600, so 150 users are a quarter of the range. The
    // bar is placed from the right edge: a row 200 wide has it at 142.
    m_pLoadBar = std::make_unique<SProgressBar>(nState, nUserCount, 600, fWidth - 58.0f, 6.0f, 20.0f, 6.0f, dwBar,
                                                dwPanel, kProgressHorizontal);
}

SListBoxServerItem::~SListBoxServerItem() = default;

void SListBoxServerItem::Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex,
                                int32_t nExtra) {
    if (m_pFirstIcon != nullptr) {
        m_pFirstIcon->Render(pLists, fParentX, fParentY, nListIndex, nExtra);
    }
    if (m_pSecondIcon != nullptr) {
        m_pSecondIcon->Render(pLists, fParentX, fParentY, nListIndex, nExtra);
    }
    m_pLoadBar->Render(pLists, fParentX, fParentY, nListIndex, nExtra);
    SListBoxItem::Render(pLists, fParentX, fParentY, nListIndex, nExtra);
}

// The width argument is ignored and the row is always 370 wide, because the parts below stand at
// fixed x positions.
SListBoxRankingItem::SListBoxRankingItem(const char* szRowText, uint32_t dwColor, float fX, float fY, float,
                                         float fHeight, int32_t nSecondBadgeKind, int32_t nFirstNumber,
                                         int32_t nFirstBadgeKind, int32_t nLetterIndex, int32_t, int32_t nSecondNumber,
                                         const char* szName)
    : SListBoxItem(CutRowTextAtCaret(szRowText).c_str(), dwColor, fX, fY, 370.0f, fHeight, 0, kRowBackground, 1,
                   kTextAlignLeft) {
    char szNumber[16] = {};
    // Zero and negative values leave the buffer empty, so the column is blank. The second number
    // differs: it shows 0 and is blank only when negative.
    if (nFirstNumber > 0) {
        std::snprintf(szNumber, sizeof(szNumber), "%d", nFirstNumber);
    }
    m_pFirstNumber = MakePartText(szNumber, 0xffffff00, 163.0f);
    static const int32_t s_anFirstKinds[4] = {0, 1, 2, 3};
    static const int32_t s_anFirstFrames[4] = {3, 1, 2, 0};
    // Kinds 0, 7 and 8 map to frames 4, 5 and 6. The fourth entry repeats the first to fill the
    // four places MakeBadge expects, and the search never gets to it.
    static const int32_t s_anSecondKinds[4] = {0, 7, 8, 0};
    static const int32_t s_anSecondFrames[4] = {4, 5, 6, 4};
    m_pFirstBadge = MakeBadge(200.0f, nFirstBadgeKind, s_anFirstKinds, s_anFirstFrames);
    m_pSecondBadge = MakeBadge(226.0f, nSecondBadgeKind, s_anSecondKinds, s_anSecondFrames);
    // The null test comes first because strlen needs a real string; without a name the column is
    // simply empty.
    const std::string strName = szName != nullptr ? CutText(szName, std::strlen(szName), kRankingNameMax) : "";
    m_pName = MakePartText(strName.c_str(), kPaleYellow, 250.0f);
    static const char* const s_aszLetters[] = {"", "M", "A", "C", "SC"};
    // The range test keeps the index inside the five tags: 2 gives "A", while 0, -1 and 5 all give
    // a blank.
    m_pLetterTag =
        MakePartText(nLetterIndex >= 0 && nLetterIndex <= 4 ? s_aszLetters[nLetterIndex] : "", kPaleYellow, 318.0f);
    // The buffer still holds the first number. Without this reset a negative second number would
    // show the first one again.
    szNumber[0] = '\0';
    if (nSecondNumber >= 0) {
        std::snprintf(szNumber, sizeof(szNumber), "%d", nSecondNumber);
    }
    m_pSecondNumber = MakePartText(szNumber, kPaleYellow, 365.0f);
}

SListBoxRankingItem::~SListBoxRankingItem() = default;

void SListBoxRankingItem::Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex,
                                 int32_t nExtra) {
    // The constructor creates all six parts unconditionally, so none is tested for null here. A
    // part that becomes optional would need such a test.
    for (SControl* pPart :
         {static_cast<SControl*>(m_pFirstNumber.get()), static_cast<SControl*>(m_pLetterTag.get()),
          static_cast<SControl*>(m_pSecondNumber.get()), static_cast<SControl*>(m_pName.get()),
          static_cast<SControl*>(m_pFirstBadge.get()), static_cast<SControl*>(m_pSecondBadge.get())}) {
        pPart->Render(pLists, fParentX, fParentY, nListIndex, nExtra);
    }
    // The row's own text is moved 16 right and 4 down, while the parts keep the list's position.
    SListBoxItem::Render(pLists, fParentX + 16.0f, fParentY + 4.0f, nListIndex, nExtra);
}
