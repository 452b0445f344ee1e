// The hunting statistics panel 62240: it counts while the auto-reconnect panel is shown and switched on,
// and sits just above the system list, refreshed at most once a second.
#include <cstdio>

#include "field/field_hunt_stats.h"
#include "field/field_scene.h"
#include "platform/base/clock.h"
#include "render/ui_font.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/s_control.h"
#include "ui/s_control_container.h"
#include "ui/s_flat_window.h"
#include "ui/s_list_box.h"
#include "ui/s_reconnect_panel.h"
#include "ui/s_text.h"

namespace {

// Builds, fills and places the small statistics panel over the notice list. BuildHuntStatsWindow
// creates the window and a fixed set of label and value texts, all hidden until needed.
// UpdateHuntStatsWindow then starts or stops the panel's counting, decides whether the window
// shows, and at most once a second has BuildRows turn the counts into text and lays the rows out.
// The counts live in g_HuntStatsPanel, which the kill and loot handlers add to while its active
// byte is set.
constexpr uint32_t kNoBackground = 0x77777777;
constexpr uint32_t kPanelColour = 0xB01E1A16;
constexpr float kPanelTitleHeight = 18.0f;
constexpr uint32_t kTitleColour = 0xFFF0C878;
constexpr uint32_t kLabelColour = 0xFFBFB5A5;
constexpr uint32_t kValueColour = 0xFFF2EEE6;
constexpr uint32_t kRefreshMs = 1000;
constexpr size_t kLabelBytes = 64;
constexpr size_t kValueBytes = 48;

// One line of the panel as text. The colour applies to the value only; labels keep the colour they
// were created with.
struct PanelRow {
    char szLabel[kLabelBytes];
    char szValue[kValueBytes];
    uint32_t dwColour;
};

SText* MakePanelText(uint32_t dwColour, int32_t nAlignment) {
    return new SText(-2, "", dwColour, 0, 0, 100, 16, 0, kNoBackground, 1, nAlignment);
}

// Fills the rows from the top and returns how many are used: seven normally, eight once something
// was lost. That is exactly the array's size, so another row needs a larger kHuntStatsRows.
int BuildRows(PanelRow (&aRows)[kHuntStatsRows], uint32_t uElapsed) {
    const HuntStats& s = g_HuntStatsPanel;
    int n = 0;
    // Claims the next row, writes its label and colour, and returns its value buffer for the
    // caller to fill. Each call advances the row, so the order of the calls below is the order on
    // screen.
    auto label = [&aRows, &n](int nId, const char* szDefault, uint32_t dwColour) -> char* {
        std::snprintf(aRows[n].szLabel, kLabelBytes, "%s", GetStringById(nId, szDefault));
        aRows[n].dwColour = dwColour;
        return aRows[n++].szValue;
    };
    const uint32_t uSeconds = uElapsed / 1000;
    std::snprintf(label(2067, "Time", 0xFFF2EEE6), kValueBytes, "%u:%02u:%02u", uSeconds / 3600, uSeconds / 60 % 60,
                  uSeconds % 60);
    std::snprintf(label(2068, "Kills", 0xFFF2EEE6), kValueBytes, "%d", s.m_nKills);
    FormatGroupedAmount(label(2069, "Exp", 0xFF9CD8FF), kValueBytes, s.m_nExp);
    FormatPerHour(label(2141, "Exp/h", 0xFF9CD8FF), kValueBytes, s.m_nExp, uElapsed);
    FormatGroupedAmount(label(2142, "Gold", 0xFFF0C878), kValueBytes, s.m_nGold);
    FormatPerHour(label(2143, "Gold/h", 0xFFF0C878), kValueBytes, s.m_nGold, uElapsed);
    FormatGroupedAmount(label(2144, "Items", 0xFF8CD46A), kValueBytes, s.m_nItems);
    if (s.m_nLost > 0) {
        FormatGroupedAmount(label(2145, "Lost", 0xFFFF8A7A), kValueBytes, s.m_nLost);
    }
    return n;
}

} // namespace

// The pointers are cleared before the container is tested, so when there is none
// UpdateHuntStatsWindow finds null and not controls of an earlier scene.
void KXFieldScene::BuildHuntStatsWindow() {
    m_pHuntStatsWindow = nullptr;
    m_pHuntStatsTitle = nullptr;
    for (int i = 0; i < kHuntStatsRows; ++i) {
        m_apHuntStatsLabels[i] = nullptr;
        m_apHuntStatsValues[i] = nullptr;
    }
    m_uHuntStatsRefreshTime = 0;
    if (m_pControlContainer == nullptr) {
        return;
    }
    m_pHuntStatsWindow = new SFlatWindow(0, 0, 140, 100, kPanelTitleHeight, kPanelColour);
    m_pHuntStatsWindow->SetControlId(kHuntStatsWindowId);
    m_pHuntStatsWindow->m_bTakesMouse = 0;
    m_pControlContainer->AddControl(m_pHuntStatsWindow);
    m_pHuntStatsTitle = MakePanelText(kTitleColour, 0);
    m_pHuntStatsWindow->AddChild(m_pHuntStatsTitle);
    for (int i = 0; i < kHuntStatsRows; ++i) {
        m_apHuntStatsLabels[i] = MakePanelText(kLabelColour, 0);
        m_pHuntStatsWindow->AddChild(m_apHuntStatsLabels[i]);
        m_apHuntStatsValues[i] = MakePanelText(kValueColour, 1);
        m_pHuntStatsWindow->AddChild(m_apHuntStatsValues[i]);
    }
    // Stays hidden until UpdateHuntStatsWindow has given it a position, a size and texts.
    m_pHuntStatsWindow->SetVisible(0);
}

// Meant to be called repeatedly. The counting state is settled before the window is looked at, so
// the panel's counts start and stop even when no window was built.
void KXFieldScene::UpdateHuntStatsWindow(uint32_t uNow) {
    HuntStats& rPanel = g_HuntStatsPanel;
    const bool bActive = m_pHudButtonBar != nullptr && m_pHudButtonBar->IsVisible() != 0 && g_MacroCc.m_nMode != 0;
    // Runs on a change in either direction: switching on starts from zero with a new tick, and
    // switching off wipes the counts as well. Reset leaves the active byte alone, so it is set
    // here separately.
    if ((bActive ? 1 : 0) != rPanel.m_byActive) {
        rPanel.Reset();
        rPanel.m_byActive = bActive ? 1 : 0;
        rPanel.m_dwStartTick = plat::GetTickCount();
        m_uHuntStatsRefreshTime = 0;
    }
    SFlatWindow* pPanel = m_pHuntStatsWindow;
    if (pPanel == nullptr) {
        return;
    }
    SListBox* pList = m_pNoticeList;
    if (!bActive || pList == nullptr || pList->IsVisible() == 0) {
        if (pPanel->IsVisible() != 0) {
            pPanel->SetVisible(0);
        }
        return;
    }
    // A hidden panel skips the wait, so it is filled at once when it comes back. The unsigned
    // difference also survives a wrap of the clock.
    if (pPanel->IsVisible() != 0 && m_uHuntStatsRefreshTime != 0 && uNow - m_uHuntStatsRefreshTime < kRefreshMs) {
        return;
    }
    // Zero means "not refreshed yet", so a clock reading of exactly 0 is stored as 1.
    m_uHuntStatsRefreshTime = uNow != 0 ? uNow : 1;

    PanelRow aRows[kHuntStatsRows] = {};
    const int nRows = BuildRows(aRows, plat::GetTickCount() - rPanel.m_dwStartTick);

    const float r = float(g_nUIFontHeight + 3);
    const float h = DesignToRenderY(18);
    const float m = DesignToRenderX(6);
    const float w = DesignToRenderX(140);
    // Top margin, title, rows and bottom margin. At a scale of 1 with a font height of 15, a row
    // is 18 high, so seven rows give 2 + 18 + 126 + 3 = 149.
    const float fHeight = DesignToRenderY(2) + h + float(nRows) * r + DesignToRenderY(3);
    // The list's position is relative to its parents, while the panel is placed in screen
    // coordinates, so the ancestors' offsets are added.
    const Vector2 offset = GetAncestorOffset(pList);
    const float fListX = pList->m_fX + offset.x;
    const float fListY = pList->m_fY + offset.y;
    float x = fListX;
    if (x + w > GetRenderWidth()) {
        x = GetRenderWidth() - w;
    }
    // The bottom edge sits 4 design units above the list, so the panel grows upwards when the lost
    // row appears. With the list at 400 and a height of 149 the top is 247; near the screen's top
    // it is held at 0 and may overlap the list.
    float y = fListY - fHeight - DesignToRenderY(4);
    if (y < 0.0f) {
        y = 0.0f;
    }
    pPanel->SetPosition(x, y);
    pPanel->SetSize(w, fHeight);

    if (m_pHuntStatsTitle != nullptr) {
        m_pHuntStatsTitle->SetText(GetStringById(2066, "CC loot"), 0);
        m_pHuntStatsTitle->SetPosition(m - DesignToRenderX(8), (h - 16.0f) * 0.5f);
        m_pHuntStatsTitle->SetSize(w - 2.0f * m, 16);
    }
    for (int i = 0; i < kHuntStatsRows; ++i) {
        SText* pLabel = m_apHuntStatsLabels[i];
        SText* pValue = m_apHuntStatsValues[i];
        if (pLabel == nullptr || pValue == nullptr) {
            continue;
        }
        // Unused rows are hidden rather than removed, as the same texts serve again when the row
        // count rises.
        if (i >= nRows) {
            pLabel->SetVisible(0);
            pValue->SetVisible(0);
            continue;
        }
        const float fRowY = DesignToRenderY(2) + h + float(i) * r + (r - 16.0f) * 0.5f;
        pLabel->SetText(aRows[i].szLabel, 0);
        pLabel->SetPosition(m - DesignToRenderX(8), fRowY);
        pLabel->SetSize(0.6f * w, 16);
        pLabel->SetVisible(1);
        pValue->SetTextColor(aRows[i].dwColour);
        pValue->SetText(aRows[i].szValue, 0);
        // Measured after the new text is known, since the left edge follows from its width: the
        // value ends at the right margin whatever its length.
        const float t = float(MeasureLabelTextWidth(aRows[i].szValue));
        pValue->SetPosition(w - m - t, fRowY);
        pValue->SetSize(t, 16);
        pValue->SetVisible(1);
    }
    pPanel->SetVisible(1);
}
