// The list window's column rows and the two lists that fill them from the server and from the portal file.
#include "field/field_teleport_list.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/game_send.h"
#include "core/message_check.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "field/field_text_tables.h"
#include "packs/game_file.h"
#include "render/render_device.h"
#include "render/ui_font.h"
#include "rules/character_record.h"
#include "rules/client_log.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "social/text_font.h"
#include "ui/s_control_container.h"
#include "ui/s_list_box.h"
#include "ui/s_scroll_bar.h"
#include "ui/s_text.h"

namespace {

constexpr uint32_t kNoBackground = 0x77777777;
// The windows a teleport list closes.
constexpr int32_t kSkillWindowId = 65567;
constexpr int32_t kCharacterWindowId = 65696;
constexpr int32_t kCargoWindowId = 65686;
constexpr int32_t kInventoryWindowId = 589832;
constexpr int32_t kNpcShopWindowId = 65692;
// In design units, like the values LayoutInDesignUnits returns.
constexpr float kRowHeight = 16.0f;
// Byte layout of the server's list: a 32-byte title at 20, then entries of 44 bytes from 52 (20 +
// 32). Entry 2 therefore starts at 52 + 2 * 44 = 140. Within an entry the name takes 32 bytes,
// followed by the cost at 32, the lowest level at 36 and the highest at 40.
constexpr size_t kTitleOffset = 20;
constexpr size_t kTitleBytes = 32;
constexpr size_t kDestinationOffset = 52;
constexpr size_t kDestinationBytes = 44;
constexpr size_t kDestinationNameBytes = 32;
constexpr size_t kPortalColumnBytes = 128;
// One read takes at most 255 characters, and each read counts as one line index, so the lines of
// the portal file have to stay shorter than that.
constexpr size_t kPortalLineBytes = 256;
constexpr int32_t kPlayerShopWindowId = 6000011;
// The quest subject files are the first four of the quest files; the quest list reader takes at most 100
// rows of each.
constexpr int kQuestSubjectFiles = 4;
constexpr int32_t kQuestSubjectRowsMax = 100;

// Line ends are not blanks here; TrimSpaces handles a trailing carriage return itself.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// An empty string is not a number, and neither is one with a sign or a decimal point, so "-5"
// makes SplitPortalLine treat the words as part of a name.
bool IsDigits(const std::string& str) {
    if (str.empty()) {
        return false;
    }
    for (char c : str) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// TrimSpaces moves the text inside the copy without changing the string's length, so the string is
// cut to the new terminator afterwards. Without that, comparisons and appends would include the
// leftover bytes.
std::string Trimmed(const std::string& str) {
    std::string strOut = str;
    TrimSpaces(strOut.data());
    strOut.resize(std::strlen(strOut.c_str()));
    return strOut;
}

// Text that doesn't fit is cut to uSize - 1 characters and still terminated. A null buffer or a
// size of 0 is ignored.
void Put(char* szOut, size_t uSize, const std::string& str) {
    if (szOut != nullptr && uSize > 0) {
        std::snprintf(szOut, uSize, "%s", str.c_str());
    }
}

// The layout's render-pixel values in the design units the constructors scale from.
void ToDesignUnits(float afColumnX[3], float afColumnWidth[3], float& rRowX, float& rRowWidth) {
    // With a scale of 1.25, 100 pixels become 80 units. A scale that is not yet positive counts as
    // 1, which avoids a division by zero.
    const float fScale = g_fRenderScaleX > 0.0f ? g_fRenderScaleX : 1.0f;
    for (int i = 0; i < 3; ++i) {
        afColumnX[i] /= fScale;
        afColumnWidth[i] /= fScale;
    }
    rRowX /= fScale;
    rRowWidth /= fScale;
}

// Positions and widths of the three columns and of the row behind them, measured from the same
// left origin.
struct ColumnLayout {
    float afX[3] = {};
    float afWidth[3] = {};
    float fRowX = 0.0f;
    float fRowWidth = 0.0f;
};

// The four fractions are the column borders: column i runs from afFractions[i] to afFractions[i +
// 1].
ColumnLayout LayoutInDesignUnits(SControl* pPanel, SControl* pList, const float afFractions[4]) {
    ColumnLayout layout;
    LayoutListWindowColumns(pPanel, pList, afFractions, layout.afX, layout.afWidth, &layout.fRowX, &layout.fRowWidth);
    ToDesignUnits(layout.afX, layout.afWidth, layout.fRowX, layout.fRowWidth);
    return layout;
}

// Names that begin with the byte pair A1 EF or with '<' get one colour, and names containing "PK"
// anywhere another. The first test wins when both apply. An empty name is fine: the second byte is
// read only when the first one matched.
uint32_t NameColour(const char* szName) {
    const auto* p = reinterpret_cast<const unsigned char*>(szName);
    if ((p[0] == 0xA1 && p[1] == 0xEF) || p[0] == '<') {
        return 0xFF96DCFF;
    }
    if (std::strstr(szName, "PK") != nullptr) {
        return 0xFFFF8C8C;
    }
    return 0xFFFFFFFF;
}

// A limit of 0 or less means there is none: 10 and 50 give "Lv.10~50", 10 and 0 give "Lv.10+", 0
// and 50 give "Lv.1~50", and two zeroes give an empty text.
void FormatLevels(char* szOut, size_t uSize, int32_t nMin, int32_t nMax) {
    if (nMin >= 1 && nMax >= 1) {
        std::snprintf(szOut, uSize, "Lv.%d~%d", nMin, nMax);
    } else if (nMin > 0) {
        std::snprintf(szOut, uSize, "Lv.%d+", nMin);
    } else if (nMax > 0) {
        std::snprintf(szOut, uSize, "Lv.1~%d", nMax);
    } else {
        szOut[0] = '\0';
    }
}

// The visibility test matters because two of the callbacks passed here are toggles: called on a
// hidden character or inventory window, they would open it. The callbacks capture nothing, which
// lets them convert to a plain function pointer.
void HideIfShown(SControlContainer& rControls, int32_t nId, void (*pfnHide)(KXFieldScene&), KXFieldScene& rScene) {
    SControl* p = rControls.FindControl(nId);
    if (p != nullptr && p->IsVisible() != 0) {
        pfnHide(rScene);
    }
}

} // namespace

// The base row gets an empty text, so the visible words come only from the three column texts.
// Without a colour array all columns use the row's colour, and a null column text becomes an empty
// one.
SListBoxColItem::SListBoxColItem(const char* const aszColumns[3], const float afColumnX[3],
                                 const float afColumnWidth[3], uint32_t dwRowColour, float fRowX, float fRowWidth,
                                 const uint32_t* pColumnColours)
    : SListBoxItem("", dwRowColour, fRowX, 0, fRowWidth, kRowHeight, 0, kNoBackground, 1, 0) {
    for (int i = 0; i < 3; ++i) {
        const uint32_t dwColour = pColumnColours != nullptr ? pColumnColours[i] : dwRowColour;
        // The row owns these texts and frees them in its destructor. Only the first column differs
        // in the last argument (0 instead of 1).
        m_apColumns[i] = new SText(-2, aszColumns[i] != nullptr ? aszColumns[i] : "", dwColour, afColumnX[i], 0,
                                   afColumnWidth[i], kRowHeight, 0, kNoBackground, 1, i == 0 ? 0 : 1);
        SetTextFont(m_apColumns[i], 0, g_nUIFontHeight + 2);
    }
}

SListBoxColItem::~SListBoxColItem() {
    for (SText*& pColumn : m_apColumns) {
        delete pColumn;
        pColumn = nullptr;
    }
}

// The columns are not registered as children here, so the row must draw them itself. They get the
// same parent offset as the row because their positions already include the row's left margin.
void SListBoxColItem::Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex,
                             int32_t nExtra) {
    for (SText* pColumn : m_apColumns) {
        if (pColumn != nullptr) {
            pColumn->Render(pLists, fParentX, fParentY, nListIndex, nExtra);
        }
    }
    SListBoxItem::Render(pLists, fParentX, fParentY, nListIndex, nExtra);
}

// Splits the usable width into three columns, in render pixels. With a panel width of 400 the row
// is 304 wide and the margin is 5.6; borders 0, 0.5, 0.75 and 1 then put column 1 at 157.6 with a
// width of 76.
void LayoutListWindowColumns(SControl* pPanel, SControl* pList, const float afFractions[4], float afColumnX[3],
                             float afColumnWidth[3], float* pfRowX, float* pfRowWidth) {
    // The panel's width is preferred, and the list's width serves only when the panel is missing
    // or has no width yet. With neither, the width is 0 and the minimum below applies.
    float w = 0.0f;
    if (pPanel != nullptr && pPanel->m_fWidth > 0.0f) {
        w = pPanel->m_fWidth;
    } else if (pList != nullptr) {
        w = pList->m_fWidth;
    }
    float r = w * 0.76f;
    // Keeps the columns from collapsing in a narrow window; it takes effect for widths below about
    // 132.
    if (r < 100.0f) {
        r = 100.0f;
    }
    const float m = w * 0.014f;
    for (int i = 0; i < 3; ++i) {
        afColumnX[i] = afFractions[i] * r + m;
        afColumnWidth[i] = (afFractions[i + 1] - afFractions[i]) * r;
    }
    // The first column is inset by 4, and its width shrinks by the same amount so that its right
    // border stays where the second column begins.
    afColumnX[0] += 4.0f;
    afColumnWidth[0] -= 4.0f;
    if (pfRowX != nullptr) {
        *pfRowX = m;
    }
    if (pfRowWidth != nullptr) {
        *pfRowWidth = r;
    }
    // Reads a field for the log line and yields -1 for a missing control, so both pointers may be
    // null here.
    auto value = [](SControl* p, float SControl::*pField) { return p != nullptr ? double(p->*pField) : -1.0; };
    WriteLogLine("v284 portal window: screen %u x %u, font %d, ratio %.3f x %.3f, panel pos %.1f,%.1f size %.1f x "
                 "%.1f, list pos %.1f,%.1f size %.1f x %.1f, row %.1f\r\n",
                 unsigned(GetRenderWidth()), unsigned(GetRenderHeight()), g_nUIFontHeight, double(g_fRenderScaleX),
                 double(g_fRenderScaleY), value(pPanel, &SControl::m_fX), value(pPanel, &SControl::m_fY),
                 value(pPanel, &SControl::m_fWidth), value(pPanel, &SControl::m_fHeight), value(pList, &SControl::m_fX),
                 value(pList, &SControl::m_fY), value(pList, &SControl::m_fWidth), value(pList, &SControl::m_fHeight),
                 double(r));
}

// Trims in place and never lengthens the text. A text of blanks only ends up empty, since the
// first loop stops at the terminator.
void TrimSpaces(char* szText) {
    if (szText == nullptr) {
        return;
    }
    size_t uStart = 0;
    while (IsBlank(szText[uStart])) {
        ++uStart;
    }
    size_t uLength = std::strlen(szText + uStart);
    // The two ranges overlap, which is why this is memmove; the extra byte carries the terminator
    // along.
    std::memmove(szText, szText + uStart, uLength + 1);
    while (uLength > 0 && (IsBlank(szText[uLength - 1]) || szText[uLength - 1] == '\r')) {
        szText[--uLength] = '\0';
    }
}

// Splits from both ends: a bracketed tag at the front, two numbers at the back, and the name
// between them. "[Town] East Gate 2100 2050" gives "[Town]", "East Gate" and "2100 2050". The
// input is trimmed in place, and the outputs must not overlap it because they are emptied first.
void SplitPortalLine(char* szText, char* szTag, char* szName, char* szPosition, size_t uSize) {
    Put(szTag, uSize, "");
    Put(szName, uSize, "");
    Put(szPosition, uSize, "");
    if (szText == nullptr) {
        return;
    }
    TrimSpaces(szText);
    std::string strRest = szText;
    bool bTag = false;
    if (!strRest.empty() && strRest[0] == '[') {
        // An opening bracket without a closing one is left in the text, and the line counts as
        // having no tag.
        const size_t uClose = strRest.find(']');
        if (uClose != std::string::npos) {
            Put(szTag, uSize, strRest.substr(0, uClose + 1));
            strRest = Trimmed(strRest.substr(uClose + 1));
            bTag = true;
        }
    }
    // Looks at the last two words. For "East Gate 2100 2050" strSecond is "2050", strFront is
    // "East Gate 2100" and strFirst is "2100". If the numbers are all there is, strFirst is the
    // whole front and the name stays empty.
    const size_t uLastSpace = strRest.rfind(' ');
    if (uLastSpace != std::string::npos) {
        const std::string strSecond = strRest.substr(uLastSpace + 1);
        const std::string strFront = Trimmed(strRest.substr(0, uLastSpace));
        const size_t uFrontSpace = strFront.rfind(' ');
        const std::string strFirst = uFrontSpace != std::string::npos ? strFront.substr(uFrontSpace + 1) : strFront;
        if (IsDigits(strFirst) && IsDigits(strSecond)) {
            Put(szPosition, uSize, strFirst + " " + strSecond);
            if (uFrontSpace != std::string::npos) {
                Put(szName, uSize, Trimmed(strFront.substr(0, uFrontSpace)));
            }
            return;
        }
    }
    // Without two trailing numbers the whole rest is one text. It goes to the name column after a
    // tag, otherwise to the first column, so a plain heading such as "Arena" starts at the left.
    Put(bTag ? szName : szTag, uSize, strRest);
}

// Opens the subject list for a non-zero nShow and closes it for 0. Either way the teleport value
// and the shown flag are dropped first, so an early return leaves the flag at 0.
void KXFieldScene::LoadQuestSubjects(int32_t nShow) {
    ClearTeleportListValue();
    m_bQuestSubjectListShown = 0;
    if (m_pControlContainer == nullptr) {
        return;
    }
    SControlContainer& rControls = *m_pControlContainer;
    SControl* pWindow = rControls.FindControl(kTeleportWindowId);
    auto* pList = dynamic_cast<SListBox*>(rControls.FindControl(kTeleportListId));
    if (nShow == 0 || pWindow == nullptr || pList == nullptr) {
        if (pWindow != nullptr) {
            pWindow->SetVisible(0);
        }
        return;
    }
    // The quest subjects take the shared window from the fixed list and close what shares its place.
    if (m_bFixedTeleportListOpen == 1) {
        ShowFixedTeleportList(0);
    }
    if (SControl* pShop = rControls.FindControl(kPlayerShopWindowId); pShop != nullptr && pShop->IsVisible() != 0) {
        ShowPlayerShop(0, 0);
    }
    HideIfShown(
        rControls, kSkillWindowId, [](KXFieldScene& s) { s.ShowSkillWindow(0); }, *this);
    HideIfShown(
        rControls, kCharacterWindowId, [](KXFieldScene& s) { s.ToggleCharacterWindow(); }, *this);
    HideIfShown(
        rControls, kCargoWindowId, [](KXFieldScene& s) { s.ShowCargoWindow(0); }, *this);
    HideIfShown(
        rControls, kInventoryWindowId, [](KXFieldScene& s) { s.ToggleInventory(); }, *this);
    HideIfShown(
        rControls, kNpcShopWindowId, [](KXFieldScene& s) { s.ShowNpcShopWindow(0); }, *this);

    // The four subject files are read with the quest window's level rule (the next level is reached).
    const CharacterRecord* pRecord = g_pObjectManager != nullptr ? &g_pObjectManager->m_OwnCharacter : nullptr;
    // A character of level 50 reads the files with limit 51. Without an object manager the limit
    // is 1 and the stage 0.
    const int32_t nLevelLimit = pRecord != nullptr ? pRecord->m_nLevel + 1 : 1;
    // The stage is the last decimal digit of the item code in slot 0: code 27 gives 7.
    const int32_t nStage = pRecord != nullptr ? pRecord->m_aEquipment[0].m_nItemCode % 10 : 0;
    pList->ClearItems();
    const ColumnLayout layout = LayoutInDesignUnits(pWindow, pList, kTeleportColumnFractions);
    for (int k = 0; k < kQuestSubjectFiles; ++k) {
        // A temporary list outside the window takes the rows of one file; each row is then rebuilt
        // as a column row. It is destroyed at the end of each pass, so no row pointer may be kept
        // beyond it.
        SListBox file(-1, kQuestSubjectRowsMax, 1, 0.0f, 0.0f, pList->m_fWidth, kRowHeight, 0, 0, 0, 0, 0);
        FillQuestList(&file, kQuestFiles[k].szFileName, nLevelLimit, nStage);
        for (int32_t i = 0; i < file.GetItemCount(); ++i) {
            SListBoxItem* pRow = file.GetItem(i);
            const char* const apszColumns[3] = {pRow->GetText(), "", ""};
            // The subject fills the first column and keeps the colour FillQuestList gave the first
            // line of its row.
            pList->AddItem(new SListBoxColItem(apszColumns, layout.afX, layout.afWidth,
                                               pRow->m_aLineSprites[0].m_dwColor, layout.fRowX, layout.fRowWidth));
        }
    }
    if (pList->m_pScrollBar != nullptr) {
        pList->m_pScrollBar->SetValue(0);
    }
    // Set only once the rows are in place. OnReceiveTeleportList reads it to decide whether this
    // list must be closed first.
    m_bQuestSubjectListShown = 1;
    pWindow->SetVisible(1);
}

// The window is shared, so being visible is not enough: a non-zero list value is also required.
// OnReceiveTeleportList stores that value and RequestTeleport clears it.
int32_t KXFieldScene::IsTeleportWindowOpen() {
    if (m_nTeleportListValue == 0 || m_pControlContainer == nullptr) {
        return 0;
    }
    SControl* pWindow = m_pControlContainer->FindControl(kTeleportWindowId);
    SControl* pList = m_pControlContainer->FindControl(kTeleportListId);
    return pWindow != nullptr && pList != nullptr && pWindow->IsVisible() != 0 ? 1 : 0;
}

// Shows the file lines nFirst to nLast, both included and counted from 0. The old rows are removed
// before the file is opened, so a missing file leaves the list empty.
void KXFieldScene::LoadPortalPositions(int32_t nFirst, int32_t nLast) {
    if (m_pControlContainer == nullptr) {
        return;
    }
    auto* pList = dynamic_cast<SListBox*>(m_pControlContainer->FindControl(kTeleportListId));
    if (pList == nullptr) {
        return;
    }
    pList->ClearItems();
    FILE* pFile = nullptr;
    if (OpenGameFileS(&pFile, kPortalFileName, "rt") != 0 || pFile == nullptr) {
        return;
    }
    const ColumnLayout layout =
        LayoutInDesignUnits(m_pControlContainer->FindControl(kTeleportWindowId), pList, kPortalColumnFractions);
    char szLine[kPortalLineBytes];
    // The index also advances for skipped lines, so nFirst and nLast stay true line positions in
    // the file.
    for (int32_t nIndex = 0; nIndex < kPortalFileMaxLines && std::fgets(szLine, sizeof(szLine), pFile) != nullptr;
         ++nIndex) {
        if (char* pFeed = std::strchr(szLine, '\n')) {
            *pFeed = '\0';
        }
        // A usable line has six characters of colour, a space, and then the text. The length is
        // tested before the seventh character is read.
        if (nIndex < nFirst || nIndex > nLast || std::strlen(szLine) < 7 || szLine[6] != ' ') {
            continue;
        }
        char szColour[7] = {};
        std::memcpy(szColour, szLine, 6);
        // The colour is hexadecimal without alpha; the alpha byte is added when the row is made,
        // so "FF8000" becomes 0xFFFF8000.
        const uint32_t dwColour = uint32_t(std::strtoul(szColour, nullptr, 16));
        char aszColumns[3][kPortalColumnBytes];
        SplitPortalLine(szLine + 6, aszColumns[0], aszColumns[1], aszColumns[2], kPortalColumnBytes);
        const char* const apszColumns[3] = {aszColumns[0], aszColumns[1], aszColumns[2]};
        pList->AddItem(new SListBoxColItem(apszColumns, layout.afX, layout.afWidth, dwColour | 0xFF000000, layout.fRowX,
                                           layout.fRowWidth));
    }
    std::fclose(pFile);
}

// Fills the shared window with the server's destinations. The checks come before any change, so a
// refused message leaves the open windows and the present list alone. The result is 1 on every
// path.
int32_t KXFieldScene::OnReceiveTeleportList(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kTeleportListSize) || m_pControlContainer == nullptr) {
        return 1;
    }
    SControlContainer& rControls = *m_pControlContainer;
    SControl* pWindow = rControls.FindControl(kTeleportWindowId);
    auto* pList = dynamic_cast<SListBox*>(rControls.FindControl(kTeleportListId));
    const int32_t nValue = int32_t(GetMsgU32(pMessage, 12));
    const int32_t nCount = int32_t(GetMsgU32(pMessage, 16));
    // The count is read as signed, so a value with its top bit set turns negative and is refused
    // here. The upper limit bounds the entry reads below.
    if (pWindow == nullptr || pList == nullptr || nCount < 1 || nCount > kTeleportMaxDestinations) {
        return 1;
    }
    // The server's list takes the window from the fixed one, closing it as its own closing does.
    if (m_bFixedTeleportListOpen == 1) {
        ShowFixedTeleportList(0);
    }
    if (m_bQuestSubjectListShown == 1) {
        LoadQuestSubjects(0);
    }
    HideIfShown(
        rControls, kSkillWindowId, [](KXFieldScene& s) { s.ShowSkillWindow(0); }, *this);
    HideIfShown(
        rControls, kCharacterWindowId, [](KXFieldScene& s) { s.ToggleCharacterWindow(); }, *this);
    HideIfShown(
        rControls, kCargoWindowId, [](KXFieldScene& s) { s.ShowCargoWindow(0); }, *this);
    HideIfShown(
        rControls, kInventoryWindowId, [](KXFieldScene& s) { s.ToggleInventory(); }, *this);
    HideIfShown(
        rControls, kNpcShopWindowId, [](KXFieldScene& s) { s.ShowNpcShopWindow(0); }, *this);
    std::memset(m_PendingUseItemMsg, 0, sizeof(m_PendingUseItemMsg));

    char szTitle[kTitleBytes] = {};
    // At most 31 bytes are copied into a zeroed buffer, so the title is terminated even if the
    // message fills all 32. The destination names below follow the same rule.
    std::memcpy(szTitle, pMessage + kTitleOffset, kTitleBytes - 1);
    if (auto* pTitle = dynamic_cast<SText*>(rControls.FindControl(kTeleportTitleId))) {
        pTitle->SetText(szTitle[0] != '\0' ? szTitle : GetStringById(2622, "Teleport"), 0);
        pTitle->SetTextColor(0xFFFFFFFF);
    }
    // The header texts are blanked so that none set earlier stands above these columns.
    for (int32_t nId : kTeleportHeaderIds) {
        if (auto* pHeader = dynamic_cast<SText*>(rControls.FindControl(nId))) {
            pHeader->SetText("", 0);
        }
    }
    pList->ClearItems();
    const ColumnLayout layout = LayoutInDesignUnits(pWindow, pList, kTeleportColumnFractions);
    for (int i = 0; i < nCount; ++i) {
        const uint8_t* pEntry = pMessage + kDestinationOffset + size_t(i) * kDestinationBytes;
        char szName[kDestinationNameBytes] = {};
        std::memcpy(szName, pEntry, kDestinationNameBytes - 1);
        const int32_t nCost = int32_t(GetMsgU32(pEntry, 32));
        char szLevels[48];
        FormatLevels(szLevels, sizeof(szLevels), int32_t(GetMsgU32(pEntry, 36)), int32_t(GetMsgU32(pEntry, 40)));
        char szCost[64] = {};
        // A cost of 0 or less leaves the column empty. The fallback format starts with two spaces,
        // which are trimmed so that 500 reads "500 gold".
        if (nCost > 0) {
            FormatStringById(szCost, sizeof(szCost), 2621, "  %d gold", nCost);
            TrimSpaces(szCost);
        }
        const char* const apszColumns[3] = {szName, szLevels, szCost};
        const uint32_t adwColours[3] = {NameColour(szName), 0xFFFFFFFF, 0xFFFFE678};
        pList->AddItem(new SListBoxColItem(apszColumns, layout.afX, layout.afWidth, 0xFFFFFFFF, layout.fRowX,
                                           layout.fRowWidth, adwColours));
    }
    if (pList->m_pScrollBar != nullptr) {
        pList->m_pScrollBar->SetValue(0);
    }
    // Stored after the closing calls above, because LoadQuestSubjects calls ClearTeleportListValue
    // even when it only closes. The value goes back to the server with the request, and the count
    // limits the row that may be chosen.
    m_nTeleportListValue = nValue;
    m_nTeleportListCount = nCount;
    pWindow->SetVisible(1);
    return 1;
}

// Sends the chosen row of the server's list. Rows were added in message order, so the row index is
// also the index of the entry in that message.
int32_t RequestTeleport(KXFieldScene* pScene) {
    if (pScene == nullptr || pScene->m_pControlContainer == nullptr) {
        return 1;
    }
    auto* pList = dynamic_cast<SListBox*>(pScene->m_pControlContainer->FindControl(kTeleportListId));
    // A missing list counts as no selection (-1), and the range test then ends the call without
    // sending.
    const int32_t nIndex = pList != nullptr ? pList->GetSelectedIndex() : -1;
    if (nIndex < 0 || nIndex >= pScene->m_nTeleportListCount) {
        return 1;
    }
    uint8_t abyMessage[kTeleportRequestSize] = {};
    MsgHeader header{};
    header.m_wSize = uint16_t(kTeleportRequestSize);
    header.m_wType = kMsgTeleportRequest;
    header.m_wId = g_pObjectManager != nullptr ? static_cast<uint16_t>(g_pObjectManager->m_nOwnClientId) : 0;
    std::memcpy(abyMessage, &header, sizeof(header));
    // Both fields are written after the header copy, which fills the start of the buffer. The list
    // value identifies the list the index refers to.
    SetMsgU32(abyMessage, 12, uint32_t(pScene->m_nTeleportListValue));
    SetMsgU32(abyMessage, 16, uint32_t(nIndex));
    SendGameMessage(abyMessage, int(kTeleportRequestSize));
    // Clearing the value makes IsTeleportWindowOpen answer 0 from here on, even if the window
    // control can't be found to hide it.
    pScene->m_nTeleportListValue = 0;
    if (SControl* pWindow = pScene->m_pControlContainer->FindControl(kTeleportWindowId)) {
        pWindow->SetVisible(0);
    }
    return 1;
}
