// The casino windows' control helpers and the Rules, History and Ranking buttons every table carries.
#include "casino/casino_controls.h"

#include <cstdio>

#include "casino/casino_format.h"
#include "casino/extra_picture_load.h"
#include "field/field_scene.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

// Builds the flat buttons and fills the labels and card panels that the casino windows share. The
// Rules, History and Ranking methods work out a control id and a caption, then go through
// AddCasinoButton to AddCasinoFlatButton, which sets id and listener before attaching the button
// to its panel. For Rules and History the id carries the game number as an offset, so ids must
// stay inside the ranges the field scene tests. Null panels are ignored and null captions become
// empty text.
constexpr float kCasinoButtonWidth = 80.0f;
constexpr float kCasinoButtonHeight = 22.0f;

void AddCasinoButton(SControl* pPanel, IEventListener* pListener, int32_t nControlId, const char* szCaption, float fX,
                     float fY) {
    AddCasinoFlatButton(pPanel, pListener, nControlId, fX, fY, kCasinoButtonWidth, kCasinoButtonHeight, szCaption);
}

} // namespace

void SetLabelText(SText* pText, const char* szText, uint32_t dwColour) {
    if (pText == nullptr) {
        return;
    }
    char szLabel[96];
    // Copying through "%s" keeps percent signs in the text from being read as a format, and null
    // becomes an empty label.
    std::snprintf(szLabel, sizeof(szLabel), "%s", szText != nullptr ? szText : "");
    pText->SetTextColor(dwColour);
    pText->SetText(szLabel, 0);
}

SFlatButton* NewFlatButton(float fX, float fY, float fWidth, float fHeight, const char* szCaption) {
    return new SFlatButton(fX, fY, fWidth, fHeight, szCaption != nullptr ? szCaption : "", 0);
}

SFlatButton* AddCasinoFlatButton(SControl* pParent, IEventListener* pListener, int32_t nId, float fX, float fY,
                                 float fWidth, float fHeight, const char* szCaption, int32_t nStyle) {
    auto* pButton = new SFlatButton(fX, fY, fWidth, fHeight, szCaption != nullptr ? szCaption : "", nStyle);
    pButton->SetControlId(nId);
    pButton->SetEventListener(pListener);
    // Without a parent the button is still returned, unattached, and the caller has to attach or
    // delete it.
    if (pParent != nullptr) {
        pParent->AddChild(pButton);
    }
    return pButton;
}

void PlaceControlScaled(SControl* pControl, float fX, float fY) {
    if (pControl == nullptr) {
        return;
    }
    // A design size of zero would be a divisor below, so 1024 by 768 stands in. With a design
    // width of 1024 and a render width of 1280, x 512 lands at 640.
    const float fDesignWidth = g_fDesignWidth > 0.0f ? g_fDesignWidth : 1024.0f;
    const float fDesignHeight = g_fDesignHeight > 0.0f ? g_fDesignHeight : 768.0f;
    pControl->SetPosition(fX * GetRenderWidth() / fDesignWidth, fY * GetRenderHeight() / fDesignHeight);
}

void KXFieldScene::AddCasinoRulesButton(SControl* pPanel, int32_t nGame, float fX, float fY) {
    // The bounds keep the id in its block: games 0 to 7 give 61762 to 61769, inside the range
    // IsCasinoRulesControl accepts.
    if (pPanel == nullptr || nGame < 0 || nGame >= kCasinoGameCount) {
        return;
    }
    AddCasinoButton(pPanel, m_pControlContainer.get(), kCasinoRulesButtonFirstId + nGame, GetStringById(2421, "Rules"),
                    fX, fY);
}

void KXFieldScene::AddCasinoHistoryButton(SControl* pPanel, int32_t nGame, float fX, float fY) {
    // Games 0 to 7 give ids 61570 to 61577; OnCasinoHistoryControl subtracts the first id again to
    // recover the game.
    if (pPanel == nullptr || nGame < 0 || nGame >= kCasinoGameCount) {
        return;
    }
    AddCasinoButton(pPanel, m_pControlContainer.get(), kCasinoHistoryButtonFirstId + nGame,
                    GetStringById(2509, "History"), fX, fY);
}

void KXFieldScene::AddGambleRankingButton(SControl* pPanel, int32_t nSecond, float fX, float fY) {
    if (pPanel == nullptr) {
        return;
    }
    AddCasinoButton(pPanel, m_pControlContainer.get(),
                    nSecond != 0 ? kGambleRankingSecondButtonId : kGambleRankingButtonId,
                    GetStringById(2175, "Ranking"), fX, fY);
}

void ShowCasinoCard(SPanel* pPanel, SText* pText, int32_t nPicture, const char* szName) {
    if (pPanel == nullptr || pText == nullptr) {
        return;
    }
    if (nPicture >= 0 && LoadExtraPicture(nPicture)) {
        // Extra pictures are addressed by codes that count down from the base, so picture 3 is the
        // base minus 3. The name is blanked because the picture replaces it.
        pPanel->SetPicture(kExtraPictureCodeBase - nPicture);
        pText->SetText("", 0);
    } else {
        pPanel->SetPicture(-2);
        pText->SetText(szName != nullptr ? szName : "", 0);
    }
    pText->SetVisible(1);
    pPanel->SetVisible(1);
}

const char* GetCasinoTableCodeText(int32_t nCode, std::initializer_list<CasinoCodeText> own, int nFallbackId,
                                   const char* szFallback) {
    static constexpr CasinoCodeText kShared[] = {
        {2, 2132, "This currency is not available"},
        {3, 2133, "Bet out of range"},
        {4, 2134, "Not enough funds"},
        {5, 2309, "Please wait a moment"},
        {6, 2262, "Go back to the table and try again"},
        {7, 2137, "Balance would exceed the limit"},
        {8, 2264, "No rounds left today"},
    };
    // The table's own list is searched first so that it can replace a shared meaning: an own entry
    // for code 3 hides "Bet out of range".
    for (const CasinoCodeText& c : own) {
        if (c.nCode == nCode) {
            return GetStringById(c.nTextId, c.szDefault);
        }
    }
    for (const CasinoCodeText& c : kShared) {
        if (c.nCode == nCode) {
            return GetStringById(c.nTextId, c.szDefault);
        }
    }
    return GetStringById(nFallbackId, szFallback);
}
