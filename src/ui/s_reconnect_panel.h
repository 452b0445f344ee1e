// SReconnectPanel: keeper of the auto-reconnect settings (g_AutoReconnect, g_MacroCc, g_nReconnectStep)
// and performer of the restoration steps the scenes hand it; also a settings dialog that is drawn for one
// frame only when shown.
#pragma once
#include <cstdint>

#include "ui/s_button.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

// The auto-reconnect settings and what the client restores after it logged in again.
struct AutoReconnectState {
    uint8_t m_bEnabled = 0;
    int16_t m_nCharacterSlot = 0; // 0..3
    char m_szNumericPassword[16] = {};
    uint8_t m_byNumericPasswordLength = 0;
    // Set by the server select's start: the settings' status, and a numeric password of 1..14 characters kept.
    uint8_t m_bSettingsStatus = 0;
    uint8_t m_bNumericPasswordSaved = 0;
    int16_t m_nSavedX = 0; // world position, valid when 1..4095
    int16_t m_nSavedY = 0;
    uint8_t m_bPositionRecovery = 0;
    uint8_t m_bPartyRecovery = 0;
    char m_szPartyPassword[6] = {};
    char m_szLeaderName[16] = {}; // empty: none
    // First percentage, second percentage, mode, option.
    int32_t m_anSavedMacro[4] = {};
    uint8_t m_bDisabledCopy = 0;
    uint8_t m_abEnabledCopies[2] = {};
};

// The field scene's current CC-macro settings.
struct MacroCcSettings {
    int32_t m_nMode = 0;
    int32_t m_nFirstPercent = 30;
    int32_t m_nSecondPercent = 30;
    int32_t m_nOption = 0; // state of a three-state button
};

extern AutoReconnectState g_AutoReconnect;
extern MacroCcSettings g_MacroCc;
// The restoration step: 1 after auto reconnect is switched on, -1 when a position recovery is cancelled.
extern int32_t g_nReconnectStep;

// Control ids of the panel, its parts and the step events the scenes send it.
constexpr int32_t kReconnectPanelId = 265537;
constexpr int32_t kReconnectDialogId = 2299925;
constexpr int32_t kReconnectSparesTextId = 2299930;
constexpr int32_t kReconnectSavePartyId = 2299931;
constexpr int32_t kReconnectSaveCcId = 2299932;
constexpr int32_t kReconnectSavePasswordId = 2299933;
constexpr int32_t kReconnectSavePositionId = 2299934;
constexpr int32_t kReconnectLeaderTextId = 2299935;
constexpr int32_t kReconnectSaveStatusTextId = 2299936;
constexpr int32_t kReconnectPasswordTextId = 2299937;
constexpr int32_t kReconnectPositionTextId = 2299938;
constexpr int32_t kReconnectExitId = 2299939;
constexpr int32_t kReconnectStatusLabelId = 2299940;
constexpr int32_t kReconnectPingTextId = 2299941;
constexpr int32_t kReconnectToggleId = 2299942;
constexpr int32_t kReconnectStatusTextId = 2299943;
constexpr int32_t kReconnectStepSelectCharacter = 544612;
constexpr int32_t kReconnectStepPosition = 350000;
constexpr int32_t kReconnectStepSavePosition = 360000;
constexpr int32_t kReconnectStepParty = 22999313;

// The connect-time probe the ping uses (MeasureConnectTime unless a test replaces it); ms or -1. The ping
// measures the application's game server address, with port 8281 when it has no port.
using ConnectTimeProbe = int (*)(const char* szHost, int nPort);
// test seam: tests put their own in place
ConnectTimeProbe SetConnectTimeProbe(ConnectTimeProbe pProbe);

struct PingQuality {
    int m_nTextId;
    const char* m_szDefault;
    uint32_t m_dwColor;
};
// The quality word and colour of a ping in ms.
PingQuality ClassifyPing(int nPingMs);

// Party recovery in the field scene: 1 asks for the party password ("partypass") and a page of party
// leaders; 2 joins the saved leader's party ("mgetin").
void SendPartyRecoveryCommand(int32_t nMode);

class SReconnectPanel : public SPanel, public IEventListener {
public:
    // x, y, width, height in design units; the text starts in every text part.
    SReconnectPanel(const char* szText, float fX, float fY, float fWidth, float fHeight);
    ~SReconnectPanel() override;

    // Clears the visible flag first, so a shown panel is drawn for this one frame; lays out the parts for
    // the display mode.
    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override;
    // The step events of the scenes and the panel's own buttons.
    int32_t OnControlEvent(int32_t nControlId, int32_t nValue) override;

    using SPanel::Refresh;
    // Fills the texts and the field scene's CC controls from the settings (the argument is ignored).
    void Refresh(int32_t nIgnored);
    // 0: keep the current CC-macro settings; 1: put the kept ones back and apply them.
    void KeepSettings(int32_t nMode);
    // Hides the panel, refreshing the status text first when asked.
    void Hide(int32_t bRefreshStatus);
    void UpdateStatusText();
    void UpdateLeaderText();
    void SetSaveStatus(const char* szText);
    // At most once a second of game clock: the connect time to the game server as a ping text.
    void MeasurePing();

    uint32_t m_dwFirstRenderTime = 0;
    // Children (owned through the tree).
    SPanel* m_pDialogPanel = nullptr;
    SText* m_pStatusLabel = nullptr;
    SText* m_pPingText = nullptr;
    SText* m_pSpareText = nullptr;
    SText* m_pLeaderText = nullptr;
    SText* m_pSaveStatusText = nullptr;
    SText* m_pPasswordText = nullptr;
    SText* m_pPositionText = nullptr;
    SText* m_pStatusText = nullptr;
    SButton* m_pSavePartyButton = nullptr;
    SButton* m_pSaveCcButton = nullptr;
    SButton* m_pSavePasswordButton = nullptr;
    SButton* m_pSavePositionButton = nullptr;
    SButton* m_pExitButton = nullptr;
    SButton* m_pToggleButton = nullptr;

private:
    void LayOutParts();
    void ShowPositionText();
    // The own character's present position (world x and y, truncated) becomes the saved position.
    void SaveOwnPosition();
    void SelectCharacterStep();
};
