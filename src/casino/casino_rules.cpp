// The rules window: built hidden once per field scene, filled for one game and shown by the Rules
// buttons, hidden by Close; and the builder of the casino's shared windows.
#include "casino/casino_rules.h"

#include <cstdio>

#include "casino/casino_controls.h"
#include "casino/casino_format.h"
#include "casino/casino_history.h"
#include "casino/casino_result_banner.h"
#include "field/field_scene.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "ui/sprite_queue.h"

// Builds the casino's shared windows hidden and fills the rules window when a game's rules are
// asked for. KXFieldScene::BuildCasinoRulesWindow creates the rules, history and banner windows in
// one container. OnCasinoRulesControl turns a button id into a game index, ShowCasinoRules gathers
// that game's lines, and ShowCasinoRulesText copies them into the labels. They share
// g_CasinoRulesState, whose root tells whether the labels may be used.
CasinoRulesState g_CasinoRulesState;

namespace {
constexpr float kRulesWidth = 560.0f;
constexpr float kRulesHeight = 396.0f;
constexpr float kSharedWindowTitle = 30.0f;
} // namespace

CasinoSharedWindow::CasinoSharedWindow(float fWidth, float fHeight)
    : SFlatWindow(0, 0, fWidth, fHeight, kSharedWindowTitle, kCasinoBody) {}

CasinoSharedWindow::~CasinoSharedWindow() = default;

CasinoSharedWindow* NewCasinoSharedWindow(SControlContainer* pContainer, int32_t nControlId, float fWidth,
                                          float fHeight, float fX, float fY) {
    if (pContainer == nullptr) {
        return nullptr;
    }
    auto* pWindow = new CasinoSharedWindow(fWidth, fHeight);
    pWindow->SetControlId(nControlId);
    MakePanelFixed(pWindow);
    // The container owns the window from here on; the returned pointer is only for filling it and
    // for setting a reference.
    pContainer->AddControl(pWindow);
    RegisterTopWindow(pWindow);
    pWindow->SetPosition(fX, fY);
    pWindow->SetVisible(0);
    return pWindow;
}

SText* NewCasinoText(SControl* pParent, float fX, float fY, float fWidth, float fHeight, uint32_t dwColour,
                     int32_t nAlignment) {
    auto* pText = new SText(-2, "", dwColour, fX, fY, fWidth, fHeight, 0, kCasinoNoBackground, 1, nAlignment);
    pText->m_bTakesMouse = 0;
    pParent->AddChild(pText);
    return pText;
}

void BuildCasinoRules(SControlContainer* pContainer) {
    CasinoRulesState& s = g_CasinoRulesState;
    // Done before the window is made, so a build without a container leaves no pointers to earlier
    // labels.
    s.Reset();
    // Centred across the screen with its top at 12 percent of the height: on 1024 x 768 the left
    // edge is (1024 - 560) / 2 = 232 and the top about 92.
    CasinoSharedWindow* pWindow =
        NewCasinoSharedWindow(pContainer, kCasinoRulesWindowId, kRulesWidth, kRulesHeight,
                              (GetRenderWidth() - kRulesWidth) / 2.0f, GetRenderHeight() * 0.12f);
    if (pWindow == nullptr) {
        return;
    }
    s.title = NewCasinoText(pWindow, 12, 9, 420, 18, kCasinoGold, kTextAlignLeft);
    for (int i = 0; i < kCasinoRulesLineCount; ++i) {
        // Lines are 20 apart, so the last of the 16 starts at 336 and ends at 352, above the Close
        // button at 364. More lines would need a taller window.
        s.lines[i] = NewCasinoText(pWindow, 14, 36.0f + 20.0f * float(i), 532, 16, kCasinoValue, kTextAlignLeft);
    }
    SFlatButton* pClose = NewFlatButton(450, 364, 100, 24, GetStringById(2093, "Close"));
    pClose->SetControlId(kCasinoRulesCloseId);
    pClose->SetEventListener(pContainer);
    pWindow->AddChild(pClose);
    // Set only after the title and all lines exist, so a live root means that these pointers are
    // filled.
    s.root.Set(pWindow);
}

void ShowCasinoRulesText(const char* szTitle, const CasinoRulesText& text) {
    CasinoRulesState& s = g_CasinoRulesState;
    if (!s.root) {
        return;
    }
    SetLabelText(s.title, szTitle, kCasinoGold);
    // All 16 labels are written, the unused ones with empty text; otherwise a short text would
    // leave lines of the game shown before.
    for (int i = 0; i < kCasinoRulesLineCount; ++i) {
        // Set whole: a rules line may be longer than the shell's label helper keeps.
        s.lines[i]->SetText(i < text.count ? text.lines[i] : "", 0);
    }
    s.root->SetVisible(1);
}

void KXFieldScene::BuildCasinoRulesWindow() {
    BuildCasinoRules(m_pControlContainer.get());
    BuildCasinoHistory(m_pControlContainer.get());
    BuildCasinoResultBanner(m_pControlContainer.get());
}

void KXFieldScene::ShowCasinoRules(int32_t nGame) {
    if (nGame < 0 || nGame >= kCasinoGameCount || !g_CasinoRulesState.root) {
        return;
    }
    CasinoRulesText text;
    // Games 5 to 7 have line builders that take no table settings; games 0 to 4 share one that is
    // given the settings read from this scene.
    switch (nGame) {
    case 5:
        AddBaccaratRules(text);
        break;
    case 6:
        AddHiLoRules(text);
        break;
    case 7:
        AddHorseRaceRules(text);
        break;
    default:
        AddCasinoTableRules(nGame, ReadCasinoRulesSettings(*this, nGame), text);
        break;
    }
    // Added after the switch so that it follows the game's own lines, whichever builder ran.
    text.AddPlainLine(2428, "All results are decided by the server.");
    char szTitle[128];
    FormatStringById(szTitle, sizeof(szTitle), 2420, "%s - Rules", GetCasinoGameTitle(nGame));
    ShowCasinoRulesText(szTitle, text);
}

int32_t KXFieldScene::OnCasinoRulesControl(int32_t nControlId) {
    if (!g_CasinoRulesState.root) {
        return 1;
    }
    if (nControlId == kCasinoRulesCloseId) {
        g_CasinoRulesState.root->SetVisible(0);
    } else if (nControlId >= kCasinoRulesButtonFirstId && nControlId < kCasinoRulesButtonFirstId + kCasinoGameCount) {
        ShowCasinoRules(nControlId - kCasinoRulesButtonFirstId);
    }
    // The result is 1 for every id, including unknown ones and calls without a window.
    return 1;
}
