// The player's affect row (icons, time labels, blinking, tooltip), the affect icons over the player's name
// label and beside the party rows, and the two lookups by affect type.
#include "field/field_affect_icons.h"

#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "rules/data_files.h"
#include "rules/safe_format.h"
#include "rules/screen_projection.h"
#include "rules/string_table.h"
#include "ui/s_list_box.h"
#include "ui/s_panel.h"
#include "ui/s_scroll_bar.h"
#include "ui/s_text.h"

// Lays out affect icons in three places on each update: the player's own row, the player's name
// label and the party list. The own row works from timers, turning each into seconds left, a text
// and a blink state; the other two read only the packed affect types. All take their places from a
// count of icons used so far, so empty slots leave no gaps. One tooltip serves the own row and the
// party rows: it is hidden first, and the last hovered icon handled sets it.
static_assert(KXFieldScene::kAffectSlots == kHumanAffects);

namespace {

// Indexed by affect type; the value becomes the icon's frame, so type 2 shows frame 41.
// GetAffectSkill turns away type 0 before it gets here.
constexpr int32_t kAffectSkillTable[63] = {
    -1,  1,   41, 16,  165, 119, 105, 19,  161, 44,  51,  43,  84,  11,  3,   45,  71,  5,   46,  76,  40,
    77,  37,  54, 13,  53,  89,  75,  95,  102, 163, 85,  47,  96,  164, 125, 92,  81,  87,  162, 96,  26,
    121, 129, 99, 114, 130, 147, 140, 165, 103, 103, 104, 169, 170, 31,  171, 172, 173, 174, 175, 176, 177,
};

constexpr int32_t kPartyShownId = 475139;
constexpr int32_t kPartyEmptyId = 7602196;
constexpr int kNameIconsPerRow = 9;
constexpr int kPartyIconsPerRow = 10;
constexpr int kAffectSubNames = 10;
constexpr int32_t kAffectSubMaskType = 8;
// Limits the own row only; the name and party icons also take higher types.
constexpr int32_t kHighestRowType = 50;

// Appends szPart to the text, keeping it inside its field.
void AppendBounded(char* szText, size_t uCapacity, const char* szPart) {
    // The bounded length makes a text with no end inside its field count as full, so nothing is
    // written past it.
    const size_t uUsed = strnlen(szText, uCapacity);
    if (uUsed + 1 >= uCapacity) {
        return;
    }
    std::snprintf(szText + uUsed, uCapacity - uUsed, "%s", szPart);
}

// True for plain seconds such as "   42" and for an empty text, false once a letter such as D
// follows the number.
bool IsDigitsAndSpaces(const char* szText) {
    for (const char* p = szText; *p != '\0'; ++p) {
        if ((*p < '0' || *p > '9') && *p != ' ') {
            return false;
        }
    }
    return true;
}

// The callers use frame -1 to blank an icon without changing its visibility.
void SetIconFrame(SPanel* pIcon, int32_t nFrame) {
    pIcon->m_Sprite.m_nFrame = nFrame;
    pIcon->m_Sprite.m_nPicture = kAffectIconPictureSet;
}

} // namespace

const char* GetEffectName(int32_t nType) {
    if (nType < 0 || nType >= kEffectStringCount) {
        return " ";
    }
    return g_aEffectStrings[nType];
}

// Gives -1 where there is no icon to show; a valid type beyond the table gives 0.
int32_t GetAffectSkill(int32_t nType) {
    if (nType <= 0 || nType >= kAffectIconTypes) {
        return -1;
    }
    return nType < int32_t(std::size(kAffectSkillTable)) ? kAffectSkillTable[nType] : 0;
}

// Unpacks a value made of a code, a year and a day of the year, and counts the days left from the
// server's date. Code 5 with year 23 and day 360, read on day 5 of year 24, gives 15 + 355 - 365 =
// 5. The server's year must be counted the same way as the packed one. The result may be negative.
bool GetDatedAffectDays(int32_t nValue, int32_t nServerYear, int32_t nServerDayOfYear, int32_t* pnDays) {
    const int32_t nCode = nValue / kAffectDateCodeBase;
    // Code 0 means the value is no date; *pnDays is then left untouched.
    if (nCode == 0) {
        return false;
    }
    // Codes 4, 5 and 6 add 7, 15 and 30 days to the packed date; with other codes the date itself
    // is the end.
    const int32_t nSpan = nCode == 4 ? 7 : nCode == 5 ? 15 : nCode == 6 ? 30 : 0;
    const int32_t nYear = nValue % kAffectDateCodeBase / 10000;
    // The length is that of the packed year, which is the one being crossed into the next.
    const int32_t nYearDays = nYear % 4 == 0 ? 366 : 365;
    *pnDays = nSpan + (nValue % 10000 - nServerDayOfYear) - (nServerYear - nYear) * nYearDays;
    return true;
}

// The text field must hold kAffectTimeBytes. It is emptied first, so it is valid on each way out.
void KXFieldScene::FormatAffectTime(char* text, int32_t seconds, int32_t value, int32_t) {
    text[0] = '\0';
    // Values from the base upwards are dates, so the seconds worked out from them mean nothing and
    // are not used.
    if (value >= kAffectDateCodeBase) {
        int32_t nDays = 0;
        if (GetDatedAffectDays(value, m_nServerYear, m_nServerDayOfYear, &nDays)) {
            FormatDataText(text, kAffectTimeBytes, GetStringById(291, nullptr), "%dD", nDays);
        }
        return;
    }
    // The limits belong to the smaller unit: 86400 seconds show as 24 hours and 86401 as 1 day,
    // 3600 as 60 minutes, and 600 still as plain seconds.
    if (seconds >= 86401) {
        FormatDataText(text, kAffectTimeBytes, GetStringById(291, nullptr), "%dD", seconds / 86400);
    } else if (seconds > 3600) {
        FormatDataText(text, kAffectTimeBytes, GetStringById(292, nullptr), "%dH", seconds / 3600);
    } else if (seconds > 600) {
        FormatDataText(text, kAffectTimeBytes, GetStringById(293, nullptr), "%dM", seconds / 60);
    } else {
        std::snprintf(text, kAffectTimeBytes, "%5d", seconds);
    }
}

void KXFieldScene::UpdateAffectIcons(uint32_t now) {
    KXHuman* pPlayer = m_pMyHuman;
    if (pPlayer == nullptr || m_pAffectWindow == nullptr) {
        return;
    }
    SText* pTooltip = m_pAffectTooltip;
    // Hidden before any hover check, so the tooltip goes away on the first frame with no icon
    // under the pointer.
    if (pTooltip != nullptr) {
        pTooltip->SetVisible(0);
        pTooltip->SetText("", 0);
        pTooltip->m_nValue = 0;
    }
    const float fScreenWidth = GetRenderWidth();
    const float fGap = ScaleToScreenWidth(1.0f);

    // The own row.
    int k = 0;
    for (int i = 0; i < kAffectSlots; ++i) {
        const HumanAffectTimer& rEntry = pPlayer->m_aAffectTime[i];
        const int32_t nType = rEntry.m_nType;
        if (nType < 1 || nType > kHighestRowType) {
            continue;
        }
        SPanel* pIcon = m_apAffectIcon[i];
        SText* pLabel = m_apAffectTimeText[i];
        if (pIcon != nullptr && pIcon->IsVisible() == 0 && pLabel != nullptr) {
            pLabel->SetVisible(0);
        }
        const int32_t nValue = rEntry.m_nTime;
        // The stored time counts units of 8 seconds: a value of 10 with 25 seconds gone leaves 80
        // - 25 = 55. The product is taken in 64 bits because dated values are large.
        const int32_t nSeconds = int32_t(int64_t(nValue) * 8 - int64_t((now - m_aAffectStartTime[i]) / 1000));
        char szTime[kAffectTimeBytes] = {};
        FormatAffectTime(szTime, nSeconds, nValue, i);
        // Skipped slots do not raise k, so the next icon moves up into their place.
        if (pIcon == nullptr || (i == 0 && nValue <= 0)) {
            continue;
        }

        // With a width of 30 and a gap of 1 on an unscaled screen, the first icon lies at 16 and
        // the second at 47.
        const float fIconX = ScaleToScreenWidth(-15.0f) + (fGap + pIcon->m_fWidth) * float(k + 1);
        const float fIconY = ScaleToScreenWidth(-20.0f);
        pIcon->SetPosition(fIconX, fIconY);
        if (pIcon->IsHovered() != 0) {
            if (pLabel != nullptr) {
                pLabel->SetVisible(0);
            }
            if (m_apAffectBox[i] != nullptr) {
                m_apAffectBox[i]->SetVisible(0);
            }
            if (pTooltip != nullptr) {
                char szTip[kAffectTimeBytes] = {};
                // This type stands for several effects at once: flags of 5 have bits 0 and 2 set,
                // so names 0 and 2 are listed before the time.
                if (nType == kAffectSubMaskType) {
                    for (int b = 0; b < kAffectSubNames; ++b) {
                        if ((rEntry.m_wFlags >> b & 1) != 0) {
                            AppendBounded(szTip, sizeof(szTip), " ");
                            AppendBounded(szTip, sizeof(szTip), g_aEffectSubStrings[b]);
                        }
                    }
                    AppendBounded(szTip, sizeof(szTip), " : ");
                    AppendBounded(szTip, sizeof(szTip), szTime);
                } else {
                    std::snprintf(szTip, sizeof(szTip), "%s : %s", GetEffectName(nType), szTime);
                }
                pTooltip->SetText(szTip, 0);
                float fX = fIconX;
                // Keeps 60 units free at the right edge: on a screen 800 wide, a tooltip of 100
                // starts no further right than 640.
                if (fX + pTooltip->m_fWidth + 60.0f > fScreenWidth) {
                    fX = fScreenWidth - pTooltip->m_fWidth - 60.0f;
                }
                pTooltip->SetPosition(fX, fIconY + 50.0f);
                pTooltip->SetVisible(1);
            }
        } else if (pLabel != nullptr) {
            // Plain numbers are moved further left than texts with a unit. The label is then held
            // inside the right edge like the tooltip.
            float fX = fIconX - (IsDigitsAndSpaces(pLabel->GetText()) ? 10.0f : 5.0f);
            if (fX + pLabel->m_fWidth + 60.0f > fScreenWidth) {
                fX = fScreenWidth - pLabel->m_fWidth - 60.0f;
            }
            pLabel->SetPosition(fX, fIconY + 37.0f);
            pLabel->SetVisible(1);
        }
        ++k;

        // An icon blinks through its last ten seconds and is shown again for the last two.
        uint32_t& rBlink = m_aAffectBlinkStart[i];
        // Above 9 units, which is more than 72 seconds at the start, the icon stays shown and an
        // earlier blink is forgotten.
        if (nValue > 9) {
            pIcon->SetVisible(1);
            rBlink = 0;
        } else if (rBlink != 0 && nSeconds < 10 && nSeconds >= 2) {
            // The period shrinks with the stored value: 9 gives 443 ms, 1 gives 203 ms.
            const uint32_t uPeriod = uint32_t(nValue * 3 * nValue + 200);
            if (now - rBlink >= uPeriod) {
                pIcon->SetVisible(pIcon->IsVisible() != 0 ? 0 : 1);
                rBlink = now;
            }
        } else if (rBlink == 0 && nSeconds >= 2 && nSeconds <= 10) {
            // This only starts the clock; the icon first changes one period later.
            rBlink = now;
        } else {
            // Needed because the blink may have stopped in its hidden half; this also covers time
            // that has run out.
            pIcon->SetVisible(1);
        }
    }

    // The icons over the player's name label.
    if (SMobNameText* pName = pPlayer->m_pNameLabel.Get()) {
        int n = 0;
        static_assert(kAffectSlots == kHumanAffects);
        for (int j = 0; j < kAffectSlots; ++j) {
            SPanel* pIcon = m_apNameAffectIcon[j];
            if (pIcon == nullptr) {
                continue;
            }
            // The type sits in the high byte: 0x0205 is type 2.
            const int32_t nType = pPlayer->m_asAffect[j] >> 8;
            if (nType == 0) {
                // The panel stays in place but blank, and n does not advance, so later icons close
                // up.
                SetIconFrame(pIcon, -1);
                continue;
            }
            SetIconFrame(pIcon, GetAffectSkill(nType));
            ++n;
            // The tenth icon becomes the first of the second row, one icon height lower.
            const int nInRow = n > kNameIconsPerRow ? n - kNameIconsPerRow : n;
            float fY = pName->m_fY + pName->m_fHeight * 2.0f / 3.0f;
            if (n > kNameIconsPerRow) {
                fY += pIcon->m_fHeight;
            }
            // The first icon starts about one icon width left of the label.
            pIcon->SetPosition(pName->m_fX - 2.0f * pIcon->m_fWidth + (fGap + pIcon->m_fWidth) * float(nInRow), fY);
        }
    }

    // The party window: its two controls follow the list, then the members' icons.
    SListBox* pList = m_pPartyList;
    if (pList == nullptr || m_pControlContainer == nullptr) {
        return;
    }
    const int32_t nRows = pList->GetItemCount();
    // At least 1, as the row height below is divided by it.
    const int32_t nPerPage = pList->m_nVisibleRows > 0 ? pList->m_nVisibleRows : 1;
    const float fRowHeight = pList->m_fHeight / float(nPerPage);
    SControl* pShown = m_pControlContainer->FindControl(kPartyShownId);
    SControl* pEmpty = m_pControlContainer->FindControl(kPartyEmptyId);
    if (nRows == 0) {
        if (pShown != nullptr) {
            pShown->SetVisible(0);
        }
        if (pEmpty != nullptr) {
            pEmpty->SetVisible(1);
        }
    } else {
        if (pShown != nullptr) {
            pShown->SetVisible(1);
            // Follows the last row as the list scrolls: 5 rows with top row 2 and height 20 give 3
            // * 20 + 30 = 90.
            pShown->SetPosition(pShown->m_fX, float(nRows - pList->m_nTopIndex) * fRowHeight + 30.0f);
        }
        if (pEmpty != nullptr) {
            pEmpty->SetVisible(0);
        }
    }
    if (m_pPartyScrollBar != nullptr) {
        m_pPartyScrollBar->SetMaximum(nRows == 0 ? 50 : nRows * 20);
    }

    // All party icons are blanked first, because the loop below touches only slots in use;
    // otherwise a member who left would leave icons behind.
    for (auto& rRow : m_apPartyAffectIcon) {
        for (SPanel* pIcon : rRow) {
            if (pIcon != nullptr) {
                SetIconFrame(pIcon, -1);
            }
        }
    }
    // Bounded by the icon rows as well as by the list, since either may be the shorter.
    for (int r = 0; r < kPartyAffectRows && r < nRows; ++r) {
        SListBoxItem* pRow = pList->GetItem(r);
        KXHuman* pMember = nullptr;
        if (pRow != nullptr && g_pObjectManager != nullptr) {
            // The cast gives null when the object is not found or is no human; that row then stays
            // blank.
            pMember = dynamic_cast<KXHuman*>(g_pObjectManager->FindObjectByValue(pRow->m_nValue));
        }
        if (pMember == nullptr) {
            continue;
        }
        int n = 0;
        for (int j = 0; j < kAffectSlots; ++j) {
            const int32_t nType = pMember->m_asAffect[j] >> 8;
            SPanel* pIcon = m_apPartyAffectIcon[r][j];
            if (nType == 0 || pIcon == nullptr) {
                continue;
            }
            ++n;
            // Ten icons fit on a line, so the eleventh starts the second line, 10 units below the
            // first.
            const int nInRow = n > kPartyIconsPerRow ? n - kPartyIconsPerRow : n;
            const float fLine = n > kPartyIconsPerRow ? 22.0f : 12.0f;
            SetIconFrame(pIcon, GetAffectSkill(nType));
            const float fX = pList->m_fX + pList->m_fWidth - 20.0f + (fGap + pIcon->m_fWidth) * float(nInRow);
            // Rows scrolled off the top get a negative height: row 0 with top row 2 and height 20
            // gives -40 + 12 = -28.
            const float fY = float(r - pList->m_nTopIndex) * fRowHeight + fLine;
            pIcon->SetPosition(fX, fY);
            // Replaces whatever the own row put into the shared tooltip; only the name is shown,
            // as no time is read for members.
            if (pIcon->IsHovered() != 0 && pTooltip != nullptr) {
                pTooltip->SetText(GetEffectName(nType), 0);
                pTooltip->SetPosition(fX - pIcon->m_fWidth, fY - 1.5f * pIcon->m_fHeight);
                pTooltip->SetVisible(1);
            }
        }
    }
}
