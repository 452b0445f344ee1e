// The sparring window: built hidden at the field start, refilled and shown by each running or final
// report, hidden by a report of mode 0.
#include "field/field_sparring.h"

#include <cstdio>

#include "core/message_check.h"
#include "field/field_scene.h"
#include "packs/settings.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/s_control.h"
#include "ui/s_control_container.h"
#include "ui/s_flat_window.h"
#include "ui/s_text.h"

namespace {

// Shows the figures of a sparring bout in a window that takes no mouse input, and supplies the
// arena test and model scale for bots. BuildSparringWindow keeps pointers to the window, its title
// and its eight lines in the scene; OnReceiveSparringResult reads a report into a struct, rewrites
// the lines and then shows the window. Reports that come before the build are dropped.
constexpr uint32_t kNoBackground = 0x77777777;
constexpr uint32_t kWindowColour = 0xC01E1A16;
constexpr uint32_t kTitleColour = 0xFFF0C878;
constexpr uint32_t kLineColour = 0xFFE0E0E0;
constexpr size_t kLineBytes = 96;
constexpr int32_t kModeHidden = 0;
constexpr int32_t kModeFinal = 2;

struct SparringReport {
    int32_t nMode, nSeconds, nDealt, nDps, nRecentDps, nHits, nDodged, nBestHit, nTaken, nHitsTaken, nBotHp, nBotMaxHp;
};

// The values fill the struct in declaration order, so the offsets and the fields must change
// together. The last read, at 56, ends at byte 60, the size OnReceiveSparringResult checks for
// first.
SparringReport ReadReport(const uint8_t* p) {
    auto at = [p](size_t uOffset) { return int32_t(GetMsgU32(p, uOffset)); };
    return {at(12), at(16), at(20), at(24), at(28), at(32), at(36), at(40), at(44), at(48), at(52), at(56)};
}

} // namespace

bool IsInSparringArena(float fX, float fZ) {
    return fX > 1927.0f && fX <= 2035.0f && fZ > 3977.0f && fZ <= 4085.0f;
}

// Speed 400 with the defaults gives (400 / 4000 + 1) * 0.9 * 200 / 100 = 1.98; speeds above the
// cap of 500 stay at 2.025. With the flag off the speed counts as 0, giving 1.8.
float GetSparringBotScale(int16_t nSpeed) {
    const ClientSettings& rSettings = GetSettings();
    const int32_t nCap = rSettings.m_nConScaleMax > 0 ? rSettings.m_nConScaleMax : 500;
    // The settings keep "ConScale" 0 as the off flag 1.
    int32_t c = 0;
    if (rSettings.m_nConScale == 0) {
        c = nSpeed > nCap ? nCap : nSpeed;
    }
    const int32_t p = rSettings.m_nSparBotScale > 0 ? rSettings.m_nSparBotScale : 200;
    return float((double(c) / 4000.0 + 1.0) * 0.9 * double(p) / 100.0);
}

void KXFieldScene::PlaceSparringWindow() {
    if (m_pSparringWindow != nullptr) {
        // 86 is half the window's height of 172, which centres it vertically; a render width of
        // 800 puts its left edge at 558.
        m_pSparringWindow->SetPosition(GetRenderWidth() - kSparringWindowWidth - 12.0f,
                                       GetRenderHeight() * 0.5f - 86.0f);
    }
}

void KXFieldScene::BuildSparringWindow() {
    m_pSparringWindow = nullptr;
    m_pSparringTitle = nullptr;
    for (SText*& pLine : m_apSparringLines) {
        pLine = nullptr;
    }
    if (m_pControlContainer == nullptr) {
        return;
    }
    m_pSparringWindow = new SFlatWindow(0, 0, kSparringWindowWidth, kSparringWindowHeight, 0, kWindowColour);
    m_pSparringWindow->SetControlId(kSparringWindowId);
    m_pSparringWindow->m_bTakesMouse = 0;
    m_pControlContainer->AddControl(m_pSparringWindow);
    PlaceSparringWindow();
    m_pSparringTitle = new SText(-2, "", kTitleColour, 10, 7, 210, 18, 0, kNoBackground, 1, 0);
    m_pSparringTitle->SetControlId(kSparringTitleId);
    m_pSparringWindow->AddChild(m_pSparringTitle);
    for (int i = 0; i < kSparringLines; ++i) {
        // Lines are 17 apart from y 28, so the eighth starts at 147 and ends at 163, inside the
        // height of 172.
        auto* pLine = new SText(-2, "", kLineColour, 10, 17.0f * float(i) + 28.0f, 210, 16, 0, kNoBackground, 1, 0);
        pLine->SetControlId(kSparringFirstLineId + i);
        m_pSparringWindow->AddChild(pLine);
        m_apSparringLines[i] = pLine;
    }
    m_pSparringWindow->SetVisible(0);
}

int32_t KXFieldScene::OnReceiveSparringResult(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kSparringResultSize) || m_pSparringWindow == nullptr) {
        return 1;
    }
    const SparringReport r = ReadReport(pMessage);
    if (r.nMode == kModeHidden) {
        m_pSparringWindow->SetVisible(0);
        return 1;
    }
    // Placed again for each shown report, so the window follows a changed render size.
    PlaceSparringWindow();
    // Any mode other than 0 and 2 counts as a running report.
    const bool bFinal = r.nMode == kModeFinal;
    if (m_pSparringTitle != nullptr) {
        m_pSparringTitle->SetText(bFinal ? GetStringById(2651, "Sparring result") : GetStringById(2650, "Sparring"), 0);
    }
    // Starts empty so that a line skipped below erases its old text: recent DPS in a final report,
    // bot HP when the maximum is not positive.
    char aszLines[kSparringLines][kLineBytes] = {};
    FormatStringById(aszLines[0], kLineBytes, 2652, "Time: %d s", r.nSeconds);
    FormatStringById(aszLines[1], kLineBytes, 2653, "Damage dealt: %d", r.nDealt);
    FormatStringById(aszLines[2], kLineBytes, 2654, "DPS: %d", r.nDps);
    if (!bFinal) {
        FormatStringById(aszLines[3], kLineBytes, 2655, "Recent DPS: %d", r.nRecentDps);
    }
    FormatStringById(aszLines[4], kLineBytes, 2656, "Hits: %d  Dodged: %d", r.nHits, r.nDodged);
    FormatStringById(aszLines[5], kLineBytes, 2657, "Best hit: %d", r.nBestHit);
    FormatStringById(aszLines[6], kLineBytes, 2658, "Damage taken: %d (%d hits)", r.nTaken, r.nHitsTaken);
    if (r.nBotMaxHp > 0) {
        FormatStringById(aszLines[7], kLineBytes, 2659, "Bot HP: %d / %d", r.nBotHp, r.nBotMaxHp);
    }
    for (int i = 0; i < kSparringLines; ++i) {
        if (m_apSparringLines[i] != nullptr) {
            m_apSparringLines[i]->SetText(aszLines[i], 0);
        }
    }
    m_pSparringWindow->SetVisible(1);
    return 1;
}
