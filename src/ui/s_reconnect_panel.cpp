// SReconnectPanel: construction, layout by display mode, the texts of the settings and the ping.
// The step events and buttons are in s_reconnect_steps.cpp.
#include "ui/s_reconnect_panel.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/game_clock.h"
#include "core/game_socket.h"
#include "core/new_app.h"
#include "core/object_manager.h"
#include "field/field_reconnect_fields.h"
#include "render/render_device.h"
#include "rules/safe_format.h"
#include "rules/screen_projection.h"
#include "rules/string_table.h"
#include "core/scene_interface.h"
#include "ui/s_reconnect_internal.h"

// Holds the settings shared by the panel and the scenes, and keeps the panel's parts in step with
// them. The constructor builds the texts and buttons once, names this panel as the buttons'
// listener and ends in Refresh, which copies the saved CC values into g_MacroCc and rewrites the
// texts. Each render clears the visible flag and places the parts for the current display mode
// before drawing. KeepSettings moves the CC values between the live and the saved set, and
// MeasurePing turns a connect time into a coloured text. The text methods use their parts without
// a null check, so they need a fully built panel.
AutoReconnectState g_AutoReconnect;
MacroCcSettings g_MacroCc;
int32_t g_nReconnectStep = 0;

namespace {

constexpr int kDefaultServerPort = 8281;
constexpr uint32_t kPingIntervalMs = 1000;
constexpr uint32_t kTextColor = 0xffffffff;

// Never null: it starts with the real probe and SetConnectTimeProbe replaces a null, which lets
// MeasurePing call it unchecked.
ConnectTimeProbe g_pfnConnectTimeProbe = MeasureConnectTime;

// One part's place for display modes 1 to 4; a part without a value for a mode keeps its place.
struct PartPlace {
    // Index 0 is display mode 1. The flag is needed because 0 is a valid coordinate and cannot
    // mean "no place".
    bool m_abPlaced[4];
    float m_afX[4];
    float m_afY[4];
};

// The starting place (30, -100) only lasts until LayOutParts finds a place for the text in the
// current display mode.
SText* MakeText(const char* szText, float fWidth, float fHeight) {
    return new SText(-2, szText, kTextColor, 30.0f, -100.0f, fWidth - 52.0f, fHeight - 2.0f, 1, 0, 1, kTextAlignCentre);
}

SButton* MakeButton(int nCaptionId, const char* szDefault) {
    return new SButton(-2, 0.0f, 0.0f, 50.0f, 25.0f, 0, 1, GetStringById(nCaptionId, szDefault));
}

} // namespace

// Returns the probe that was in use, so a caller can put it back afterwards; null selects
// MeasureConnectTime again.
ConnectTimeProbe SetConnectTimeProbe(ConnectTimeProbe pProbe) {
    ConnectTimeProbe pOld = g_pfnConnectTimeProbe;
    g_pfnConnectTimeProbe = pProbe != nullptr ? pProbe : MeasureConnectTime;
    return pOld;
}

// The upper bounds are exclusive: 24 is still the first class, 25 already the second, and 75 or
// more falls through to the last. The result carries a string id and a default text, and the
// caller does the lookup.
PingQuality ClassifyPing(int nPingMs) {
    if (nPingMs < 25) {
        return {1770, "excelente", 0xff00ff00};
    }
    if (nPingMs < 50) {
        return {1771, "otima", 0xff0000ff};
    }
    if (nPingMs < 75) {
        return {1772, "boa", 0xff00ffff};
    }
    return {1773, "ruim", 0xffff0000};
}

// All parts must exist before the closing Refresh(0), which writes to several of the texts at
// once. The parts are created without useful positions; those come with the first render.
SReconnectPanel::SReconnectPanel(const char* szText, float fX, float fY, float fWidth, float fHeight)
    : SPanel(-2, fX, fY, fWidth, fHeight, 0xaaffffff, 4) {
    m_nKind = kControlKindMessagePanel;
    m_Sprite.m_nPicture = -2;
    m_Sprite.m_dwColor = 0x00ffffff;
    m_nControlId = kReconnectPanelId;
    m_pDialogPanel = new SPanel(-2, fWidth / 2.0f, fHeight / 2.0f, 500.0f, 150.0f, 0xa1000000, 4);
    m_pSavePartyButton = MakeButton(1748, "Salvar Grupo");
    m_pSaveCcButton = MakeButton(1750, "Salvar C.C");
    m_pSavePasswordButton = MakeButton(1751, "Salvar Senha Numerica");
    m_pSavePositionButton = MakeButton(1749, "Salvar Posicao");
    m_pExitButton = MakeButton(1753, "Sair");
    m_pToggleButton = MakeButton(1752, "Auto reconexao:");
    m_pStatusLabel = MakeText(szText, fWidth, fHeight);
    m_pPingText = MakeText(szText, fWidth, fHeight);
    m_pSpareText = MakeText(szText, fWidth, fHeight);
    m_pLeaderText = MakeText(szText, fWidth, fHeight);
    m_pSaveStatusText = MakeText(szText, fWidth, fHeight);
    m_pPasswordText = MakeText(szText, fWidth, fHeight);
    m_pPositionText = MakeText(szText, fWidth, fHeight);
    m_pStatusText = MakeText(szText, fWidth, fHeight);
    for (SText* pText : {m_pSpareText, m_pPingText, m_pStatusLabel, m_pLeaderText, m_pSaveStatusText, m_pPasswordText,
                         m_pPositionText, m_pStatusText}) {
        AddChild(pText);
    }
    // OnControlEvent tells the buttons apart by these ids alone, so an id changed here must stay
    // equal to its case label there.
    const std::pair<SButton*, int32_t> aButtons[] = {{m_pSavePartyButton, kReconnectSavePartyId},
                                                     {m_pSaveCcButton, kReconnectSaveCcId},
                                                     {m_pSavePositionButton, kReconnectSavePositionId},
                                                     {m_pSavePasswordButton, kReconnectSavePasswordId},
                                                     {m_pExitButton, kReconnectExitId},
                                                     {m_pToggleButton, kReconnectToggleId}};
    for (const auto& [pButton, nId] : aButtons) {
        pButton->SetControlId(nId);
        pButton->SetEventListener(this);
        AddChild(pButton);
    }
    m_pStatusLabel->SetControlId(kReconnectStatusLabelId);
    m_pPingText->SetControlId(kReconnectPingTextId);
    m_pSpareText->SetControlId(kReconnectSparesTextId);
    m_pLeaderText->SetControlId(kReconnectLeaderTextId);
    m_pSaveStatusText->SetControlId(kReconnectSaveStatusTextId);
    m_pPasswordText->SetControlId(kReconnectPasswordTextId);
    m_pPositionText->SetControlId(kReconnectPositionTextId);
    m_pStatusText->SetControlId(kReconnectStatusTextId);
    m_pDialogPanel->SetControlId(kReconnectDialogId);
    AddChild(m_pDialogPanel);
    Refresh(0);
}

// The texts and buttons are children: they go with the tree.
SReconnectPanel::~SReconnectPanel() = default;

void SReconnectPanel::Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex,
                             int32_t nExtra) {
    m_bVisible = 0;
    // Zero means "not stamped yet", so only the first render sets the time. MeasurePing later
    // moves the same field forward and uses it as the time of its last measurement.
    if (m_dwFirstRenderTime == 0) {
        m_dwFirstRenderTime = StampNotZero(GetUIGameTime());
    }
    LayOutParts();
    SPanel::Render(pLists, fParentX, fParentY, nListIndex, nExtra);
}

// Places the parts from a table with one row per part and one column per display mode. It runs on
// every render, so a position set elsewhere on a part that has a place lasts only until the next
// frame. A display mode outside 1..4 leaves everything where it is.
void SReconnectPanel::LayOutParts() {
    // In the order of the parts below.
    static const PartPlace s_aPlaces[] = {
        {{true, false, false, false}, {30, 0, 0, 0}, {-250, 0, 0, 0}},
        {{true, true, true, true}, {-135, -150, -120, -150}, {-200, -260, -180, -265}},
        {{true, true, true, true}, {-35, -50, -35, -25}, {-200, -260, -180, -265}},
        {{true, true, true, true}, {55, 50, 60, 75}, {-200, -260, -180, -265}},
        {{true, true, true, true}, {170, 150, 145, 175}, {-200, -260, -180, -265}},
        {{true, true, true, true}, {220, 320, 480, 500}, {100, 120, 150, 120}},
        {{true, true, true, true}, {320, 420, 570, 620}, {100, 120, 150, 120}},
        {{true, true, true, true}, {420, 520, 660, 720}, {100, 120, 150, 120}},
        {{true, true, true, true}, {520, 620, 750, 820}, {100, 120, 150, 120}},
        {{true, true, true, true}, {520, 680, 770, 840}, {15, 35, 70, 35}},
        {{true, true, true, true}, {150, 300, 455, 480}, {15, 35, 70, 35}},
        {{true, true, true, true}, {-170, -135, -125, -135}, {-270, -335, -240, -335}},
        {{true, true, true, true}, {-75, -55, -50, -55}, {-270, -335, -240, -335}},
        {{true, true, true, true}, {-90, -80, -70, -80}, {-250, -315, -230, -322}},
        {{true, true, true, true}, {175, 320, 465, 495}, {35, 53, 80, 53}},
    };
    // Row i of the table belongs to entry i here, so a part added, removed or moved must change in
    // both lists. The assertion below counts only the table's rows and does not notice a different
    // order.
    SControl* const apParts[] = {m_pSpareText,          m_pLeaderText,      m_pSaveStatusText, m_pPasswordText,
                                 m_pPositionText,       m_pSavePartyButton, m_pSaveCcButton,   m_pSavePasswordButton,
                                 m_pSavePositionButton, m_pExitButton,      m_pDialogPanel,    m_pStatusLabel,
                                 m_pPingText,           m_pStatusText,      m_pToggleButton};
    static_assert(sizeof(s_aPlaces) / sizeof(s_aPlaces[0]) == 15);
    if (g_nDisplayMode < 1 || g_nDisplayMode > 4) {
        return;
    }
    // Modes count from 1 and columns from 0: mode 2 reads column 1, so the leader text (row 1)
    // gets -150 and -260 before scaling.
    const int nMode = g_nDisplayMode - 1;
    for (size_t i = 0; i < sizeof(apParts) / sizeof(apParts[0]); ++i) {
        const PartPlace& rPlace = s_aPlaces[i];
        // Only the spare text lacks places: it has one for mode 1 and keeps its previous position
        // in modes 2 to 4.
        if (!rPlace.m_abPlaced[nMode] || apParts[i] == nullptr) {
            continue;
        }
        apParts[i]->SetPosition(ScaleToScreenWidth(rPlace.m_afX[nMode] * g_fRenderScaleX),
                                ScaleToScreenWidth(rPlace.m_afY[nMode] * g_fRenderScaleY));
    }
    // Mode 3 also moves the panel itself. Because this is repeated before each draw, another Y
    // given to the panel does not survive in that mode.
    if (g_nDisplayMode == 3) {
        m_fY = -105.0f;
    }
}

// Hides the panel as well as refilling it, so a caller that wants it shown must show it after this
// call. The saved CC values replace the live ones, and changes not yet saved are lost.
void SReconnectPanel::Refresh(int32_t) {
    Hide(g_AutoReconnect.m_bEnabled);
    UpdateStatusText();
    // Copied even when nothing was saved. With four zeros in the field scene, ShowMacroCcControls
    // then raises both percentages to 30, and they stay at 30 because the second copy below is
    // skipped.
    g_MacroCc.m_nFirstPercent = g_AutoReconnect.m_anSavedMacro[0];
    g_MacroCc.m_nSecondPercent = g_AutoReconnect.m_anSavedMacro[1];
    g_MacroCc.m_nMode = g_AutoReconnect.m_anSavedMacro[2];
    g_MacroCc.m_nOption = g_AutoReconnect.m_anSavedMacro[3];
    if (IsFieldSceneCurrent()) {
        ShowMacroCcControls(g_pCurrentScene);
    }
    // The mask has six characters whatever the real length, so the text tells only whether at
    // least 4 characters are stored.
    m_pPasswordText->SetText(g_AutoReconnect.m_byNumericPasswordLength < 4 ? "??????" : "******", 0);
    m_pStatusLabel->SetText(GetStringById(1754, "Estatus da conexao:"), 0);
    UpdateLeaderText();
    const int32_t* pSaved = g_AutoReconnect.m_anSavedMacro;
    // One nonzero value is enough to count as saved; a set of four zeros cannot be told from no
    // set at all.
    if (pSaved[0] != 0 || pSaved[1] != 0 || pSaved[2] != 0 || pSaved[3] != 0) {
        g_MacroCc.m_nFirstPercent = pSaved[0];
        g_MacroCc.m_nSecondPercent = pSaved[1];
        g_MacroCc.m_nMode = pSaved[2];
        g_MacroCc.m_nOption = pSaved[3];
        SetSaveStatus(GetStringById(1755, "Salvo"));
    } else {
        SetSaveStatus(GetStringById(1756, "Nao salvo"));
    }
    ShowPositionText();
}

void SReconnectPanel::ShowPositionText() {
    const int16_t nX = g_AutoReconnect.m_nSavedX;
    const int16_t nY = g_AutoReconnect.m_nSavedY;
    // Both coordinates must lie in 1..4095. (2100, 0) and (4096, 50) both show the "not saved"
    // text, although one half of each is in range.
    if (nX >= 1 && nX <= 4095 && nY >= 1 && nY <= 4095) {
        char szText[64];
        std::snprintf(szText, sizeof(szText), "X: %d - Y:%d", nX, nY);
        m_pPositionText->SetText(szText, 0);
    } else {
        m_pPositionText->SetText(GetStringById(1756, "Nao salvo"), 0);
    }
}

// Without a current scene nothing happens at all: the panel is not hidden and the status text
// stays as it was.
void SReconnectPanel::Hide(int32_t bRefreshStatus) {
    if (g_pCurrentScene == nullptr) {
        return;
    }
    if (bRefreshStatus != 0) {
        UpdateStatusText();
    }
    SPanel::SetVisible(0);
}

void SReconnectPanel::UpdateStatusText() {
    if (g_AutoReconnect.m_bEnabled != 0) {
        m_pStatusText->SetText(GetStringById(1757, "Ativado"), 0);
        m_pStatusText->SetTextColor(0xff00ff00);
    } else {
        m_pStatusText->SetText(GetStringById(1758, "Desativado"), 0);
        m_pStatusText->SetTextColor(0xffff0000);
    }
}

void SReconnectPanel::UpdateLeaderText() {
    if (g_pCurrentScene == nullptr) {
        return;
    }
    if (g_AutoReconnect.m_szLeaderName[0] == '\0') {
        m_pLeaderText->SetText(GetStringById(1993, "Not saved"), 0);
        return;
    }
    char szText[128];
    // The stored name may fill all 16 bytes without a terminator, so a copy is cut to 15
    // characters before it is formatted.
    char szLeader[sizeof(g_AutoReconnect.m_szLeaderName)];
    std::memcpy(szLeader, g_AutoReconnect.m_szLeaderName, sizeof(szLeader));
    szLeader[sizeof(szLeader) - 1] = '\0';
    FormatStringById(szText, sizeof(szText), 1910, "Lider:%s", szLeader);
    m_pLeaderText->SetText(szText, 0);
}

void SReconnectPanel::SetSaveStatus(const char* szText) {
    m_pSaveStatusText->SetText(szText, 0);
}

// Does nothing while auto reconnect is off, in either direction. The saved order is first
// percentage, second percentage, mode, option, and Refresh and the save button rely on the same
// order.
void SReconnectPanel::KeepSettings(int32_t nMode) {
    if (g_pCurrentScene == nullptr || g_AutoReconnect.m_bEnabled == 0) {
        return;
    }
    int32_t* pSaved = g_AutoReconnect.m_anSavedMacro;
    if (nMode == 0) {
        pSaved[0] = g_MacroCc.m_nFirstPercent;
        pSaved[1] = g_MacroCc.m_nSecondPercent;
        pSaved[2] = g_MacroCc.m_nMode;
        pSaved[3] = g_MacroCc.m_nOption;
        return;
    }
    if (nMode != 1) {
        return;
    }
    int32_t* apCurrent[] = {&g_MacroCc.m_nFirstPercent, &g_MacroCc.m_nSecondPercent, &g_MacroCc.m_nMode,
                            &g_MacroCc.m_nOption};
    // A saved zero means "leave the current value". Saved 50, 0, 2, 0 over current 30, 40, 1, 1
    // gives 50, 40, 2, 1. A mode or option saved as 0 is therefore not put back here.
    for (int i = 0; i < 4; ++i) {
        if (pSaved[i] != 0) {
            *apCurrent[i] = pSaved[i];
        }
    }
    if (g_MacroCc.m_nMode != 0) {
        ApplyKeptMacroToField(g_pCurrentScene);
    }
}

// The connect probe is called in line, so the caller waits for its result. With a stamp of 5000
// the next measurement happens at 6000 or later.
void SReconnectPanel::MeasurePing() {
    if (g_pCurrentScene == nullptr || m_dwFirstRenderTime + kPingIntervalMs > g_nGameTime) {
        return;
    }
    // Stamped before the probe runs, so a failed attempt also waits the full interval before the
    // next one.
    m_dwFirstRenderTime = g_nGameTime;
    const char* szHost = g_pApp != nullptr ? g_pApp->m_szServerHost : "";
    const int nPort = g_pApp != nullptr && g_pApp->m_nServerPort > 0 ? g_pApp->m_nServerPort : kDefaultServerPort;
    const int nConnectMs = g_pfnConnectTimeProbe(szHost, nPort);
    if (nConnectMs == -1) {
        std::printf("Erro ao medir o ping.\n");
        m_pPingText->SetText(GetStringById(1769, "Falha na conexao"), 0);
        m_pPingText->SetTextColor(0xffff0000);
        return;
    }
    // A quarter of the connect time is shown, in whole milliseconds: 99 gives 24 and the first
    // class, 100 gives 25 and the second, 120 gives 30.
    const int nPing = nConnectMs / 4;
    const PingQuality quality = ClassifyPing(nPing);
    char szText[128];
    std::snprintf(szText, sizeof(szText), "%s (%d ms)", GetStringById(quality.m_nTextId, quality.m_szDefault), nPing);
    m_pPingText->SetText(szText, 0);
    m_pPingText->SetTextColor(quality.m_dwColor);
}
