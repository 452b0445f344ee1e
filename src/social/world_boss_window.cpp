// The world boss window's Ranking tab, its announcement panel, its requests and the boss status message;
// the shared text and panel helpers of the window's parts.
#include <cstdio>
#include <cstring>

#include "casino/casino_format.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "packs/settings.h"
#include "render/ui_font.h"
#include "rules/safe_format.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "social/world_boss.h"
#include "trade/trade_services.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_flat_window.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "ui/sprite_queue.h"
#include "ui/ui_messages.h"

// Shows the state of a world boss fight from the last status message the server sent.
// OnReceiveWorldBossRanking keeps a raw copy of that message, and the refresh functions read its
// fields by offset and write them into controls that BuildWorldBossWindow made earlier. The build
// has to run first, since a message that arrives without a window is dropped.
// UpdateWorldBossWindow polls for new data, redraws the countdown between messages and hides the
// appearance notice when its time is up. OnWorldBossControl handles the buttons. The two globals
// below are shared by all of these steps.
WorldBossStatus g_WorldBossStatus;
WorldBossWindowState g_WorldBossWindowState;

namespace {

constexpr int32_t kWindowId = 62150, kCloseId = 62151, kRankingTabId = 62152, kRewardsTabId = 62153;
constexpr int32_t kAnnouncementId = 62606, kViewRankingId = 62601, kAnnouncementCloseId = 62602;
constexpr int32_t kWindowAnchorId = 6000011;
constexpr uint32_t kBody = 0xFF1E1A16, kGold = 0xFFF0C878, kLight = 0xFFF2EEE6, kPale = 0xFFE0E0E0, kGrey = 0xFFA89F92,
                   kGreen = 0xFF8CD46A, kRed = 0xFFFF8A7A, kOwn = 0xFF5CE1FF, kSilver = 0xFFD8D8E0,
                   kBronze = 0xFFD09660, kHpRed = 0xFFB83A2E, kTrack = 0xFF2E2822, kFrame = 0xFF3A322A,
                   kOddRow = 0xFF2A241D, kEvenRow = 0xFF25201A, kOwnRow = 0xFF4A3B24;
// Each column starts at the left margin of 14 plus a fraction of the 492 wide content area, in
// design units. The reward column, for instance, starts at 14 + 492 * 0.6 = 309.2.
constexpr float kColumnX[5] = {14 + 492 * 0.016f, 14 + 492 * 0.081f, 14 + 492 * 0.31f, 14 + 492 * 0.5f,
                               14 + 492 * 0.6f};
// In milliseconds: the gap between ranking polls, the least gap between detail requests, the gap
// between redraws without a new message, and how long the appearance notice stays up.
constexpr uint32_t kRequestGapMs = 3000, kDetailGapMs = 1000, kRedrawGapMs = 1000, kAppearanceMs = 10000;

// The records point into the window: they are cleared when the window goes with its scene.
class WorldBossWindowFrame : public SFlatWindow {
public:
    using SFlatWindow::SFlatWindow;
    ~WorldBossWindowFrame() override {
        // The check matters when a newer window has already been recorded: destroying the older
        // one must not wipe the pointers of its successor.
        if (g_WorldBossWindowState.window == this) {
            // The announcement and the banner live as long as the window: they go with the same scene.
            g_WorldBossWindowState = WorldBossWindowState{};
        }
    }
};

SFlatButton* NewButton(KXFieldScene& r, SControl* pParent, int32_t nId, float fX, float fY, float fWidth, float fHeight,
                       const char* szCaption, int32_t nStyle) {
    auto* p = new SFlatButton(fX, fY, fWidth, fHeight, szCaption, nStyle);
    p->SetControlId(nId);
    p->SetEventListener(r.m_pControlContainer.get());
    pParent->AddChild(p);
    return p;
}

const uint8_t* Kept() {
    return g_WorldBossStatus.message;
}

// The name field in the message holds at most 16 bytes, so the copy is bounded by that and not by
// the next zero byte in the message.
void BossName(char (&szOut)[40]) {
    CopyFixedText(szOut, sizeof(szOut), reinterpret_cast<const char*>(Kept() + wbrank::kName), 16);
}

// HP is carried in tenths of a percent, so 1000 is a full bar. The clamp keeps a bar's width
// between zero and its track's width.
int32_t ClampHp(int32_t n) {
    return n < 0 ? 0 : n > 1000 ? 1000 : n;
}

void Grouped(char* szOut, size_t uSize, int64_t n) {
    FormatGroupedNumber(szOut, uSize, n);
}

void SetWidth(SPanel* p, float fWidth) {
    if (p != nullptr) {
        p->SetSize(fWidth, p->m_fHeight);
    }
}

void SetSelected(SButton* p, bool b) {
    if (p != nullptr) {
        p->SetSelected(b ? 1 : 0);
    }
}

bool Visible(const SControl* p) {
    return p != nullptr && p->IsVisible() != 0;
}

} // namespace

// Copies the piece with the given zero-based index out of a list separated by '|'. With
// "Rank|Name|Damage" and index 1 the result is "Name". A null text, a negative index or an index
// past the last piece gives an empty string, so callers can use the buffer without a check.
void GetTextPiece(const char* szText, int32_t nIndex, char* szOut, size_t uOutSize) {
    if (szOut == nullptr || uOutSize == 0) {
        return;
    }
    szOut[0] = '\0';
    if (szText == nullptr || nIndex < 0) {
        return;
    }
    const char* p = szText;
    for (int32_t i = 0; i < nIndex; ++i) {
        p = std::strchr(p, '|');
        if (p == nullptr) {
            return;
        }
        ++p;
    }
    const char* pEnd = std::strchr(p, '|');
    size_t uLength = pEnd != nullptr ? size_t(pEnd - p) : std::strlen(p);
    // One byte is kept for the terminator: a 32 byte buffer takes at most 31 bytes of the piece,
    // and the rest is cut off.
    if (uLength > uOutSize - 1) {
        uLength = uOutSize - 1;
    }
    std::memcpy(szOut, p, uLength);
    szOut[uLength] = '\0';
}

// Turns a length in design units into screen pixels. If the render width is twice the design
// width, 10 becomes 20.
float ScaleDesignX(float fValue) {
    return GetRenderWidth() * fValue / g_fDesignWidth;
}

float ScaleDesignY(float fValue) {
    return GetRenderHeight() * fValue / g_fDesignHeight;
}

// A colour of 0 means keep the control's current colour, which is how fixed-colour texts such as
// the title and footer are updated. A null control is ignored and a null text is shown as empty.
void SetWorldBossText(SText* pControl, const char* szText, uint32_t dwColour) {
    if (pControl == nullptr) {
        return;
    }
    char szBuffer[256];
    CopyFixedText(szBuffer, sizeof(szBuffer), szText != nullptr ? szText : "", int(sizeof(szBuffer)));
    if (dwColour != 0) {
        pControl->SetTextColor(dwColour);
    }
    pControl->SetText(szBuffer, 0);
}

// Every text made here has the same id, -2, so it can't be told apart by id. A caller that wants
// to change it later has to keep the returned pointer.
SText* AddWorldBossText(SControl* pParent, float fX, float fY, float fWidth, uint32_t dwColour, int32_t nAlignment) {
    auto* p = new SText(-2, "", dwColour, fX, fY, fWidth, 16, 0, 0x77777777, 1, nAlignment);
    pParent->AddChild(p);
    return p;
}

SPanel* AddWorldBossPanel(SControl* pParent, float fX, float fY, float fWidth, float fHeight, uint32_t dwColour) {
    auto* p = new SPanel(-2, fX, fY, fWidth, fHeight, dwColour, 4);
    p->m_bTakesMouse = 0;
    pParent->AddChild(p);
    return p;
}

// Rows grow with the UI font: a font height of 12 gives rows of 22. The table's vertical layout is
// built from this value.
float GetWorldBossRowHeight() {
    return float(g_nUIFontHeight + 10);
}

void ShowWorldBossControl(SControl* p, bool bShow) {
    if (p != nullptr) {
        p->SetVisible(bShow ? 1 : 0);
    }
}

// Reads a 32-bit field of the stored message as signed, so that negative counts and ranks can be
// recognised. Flags are cast back to unsigned by the caller.
int32_t WorldBossField(size_t uOffset) {
    return int32_t(GetMsgU32(Kept(), uOffset));
}

bool IsWorldBossWindowVisible() {
    return Visible(g_WorldBossWindowState.window);
}

// Counts down locally from the value in the last message. If that said 125 seconds and arrived
// 3500 ms ago, 3 whole seconds have gone and 122 are left. The unsigned subtraction of times stays
// right when the clock wraps, and the result stops at 0.
int32_t WorldBossSecondsLeft(uint32_t now) {
    const int64_t n =
        int64_t(WorldBossField(wbrank::kSecondsLeft)) - int64_t((now - g_WorldBossStatus.receivedAt) / 1000);
    return n < 0 ? 0 : int32_t(n);
}

namespace {

// Builds the request in a zeroed buffer: size at offset 0, message type at 4, own client id at 6
// (0 without an object manager) and the detail flag at 12. A flag of 0 asks for the ranking, 1 for
// the details.
void SendRequest(uint32_t uDetail) {
    uint8_t ab[kWorldBossRequestSize] = {};
    SetMsgU16(ab, 0, uint16_t(sizeof(ab)));
    SetMsgU16(ab, 4, MSG_WorldBossRanking);
    SetMsgU16(ab, 6, g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0);
    SetMsgU32(ab, 12, uDetail);
    SendGameMessage(ab, int(sizeof(ab)));
}

} // namespace

// Sends at once without testing the gap. The time is stamped here, whoever calls, because both
// polls in UpdateWorldBossWindow measure their 3000 ms from it.
void SendWorldBossRankingRequest() {
    g_WorldBossStatus.lastRequestAt = GetGameTimeNow();
    SendRequest(0);
}

void SendWorldBossDetailRequest() {
    WorldBossWindowState& st = g_WorldBossWindowState;
    const uint32_t now = GetGameTimeNow();
    // A stamp of 0 means no request has been made yet, so the first one always passes. Later calls
    // within 1000 ms are dropped, not queued.
    if (st.detailRequestAt != 0 && now - st.detailRequestAt < kDetailGapMs) {
        return;
    }
    // StampNotZero keeps a clock value of 0 from being stored, since that would read as "never
    // sent".
    st.detailRequestAt = StampNotZero(now);
    SendRequest(1);
}

void PlaceWorldBossWindow() {
    SControl* p = g_WorldBossWindowState.window;
    if (p == nullptr) {
        return;
    }
    // The top edge starts at 12% of the screen height and moves up if fewer than 70 pixels would
    // remain below the window. With a height of 720 and no scaling, 86.4 becomes 720 - 598 - 70 =
    // 52.
    float fY = GetRenderHeight() * 0.12f;
    const float fMost = GetRenderHeight() - ScaleDesignY(598) - 70;
    if (fY > fMost) {
        fY = fMost;
    }
    // This check comes last so that it wins on a short screen: at a height of 600 without scaling
    // the limit above would be -68, and the title bar with its buttons would leave the screen.
    if (fY < 0) {
        fY = 0;
    }
    p->SetPosition(GetRenderWidth() * 0.5f - ScaleDesignX(520) * 0.5f, fY);
}

// Only hides the window. Its controls and the stored message stay, so it can be shown again
// without a build.
void CloseWorldBossWindow() {
    ShowWorldBossControl(g_WorldBossWindowState.window, false);
    ShowWorldBossRewardTooltip(-1, 0, 0);
    g_WorldBossWindowState.hoveredRow = -1;
}

// Redraws the whole window from the stored message, for either tab. State 0 means no boss, 1 a
// running fight, 2 a defeated boss, and other values are shown as a boss that left. Controls that
// don't belong to the current state or tab are hidden here, so this has to run after a change to
// either.
void RefreshWorldBossRanking() {
    WorldBossWindowState& st = g_WorldBossWindowState;
    const uint32_t now = GetGameTimeNow();
    const int32_t nState = WorldBossField(wbrank::kState);
    const bool bData = g_WorldBossStatus.received && nState != 0;
    const bool bRanking = st.currentTab == 0;
    for (SText* p : st.statusTexts) {
        ShowWorldBossControl(p, bData);
    }
    ShowWorldBossControl(st.hpFill, bData && nState == 1);
    ShowWorldBossControl(st.noBossText, !bData);
    char sz[256];
    if (!bData) {
        SetWorldBossText(st.noBossText, GetStringById(2691, "No world boss right now."), kGrey);
    } else {
        char szName[40];
        BossName(szName);
        SetWorldBossText(st.statusTexts[0], szName, kGold);
        const int32_t nHp = WorldBossField(wbrank::kHp);
        if (nState == 1) {
            // Tenths of a percent are split into whole and fraction: 734 gives "HP 73.4%".
            FormatDataText(sz, sizeof(sz), GetStringById(2683, "HP %d.%d%%"), "HP %d.%d%%", nHp / 10, nHp % 10);
            SetWorldBossText(st.statusTexts[1], sz, kLight);
            const int32_t s = WorldBossSecondsLeft(now);
            FormatDataText(sz, sizeof(sz), GetStringById(2684, "%d:%02d left"), "%d:%02d left", s / 60, s % 60);
            SetWorldBossText(st.statusTexts[2], sz, kLight);
        } else {
            // Clears the HP text, which would otherwise still show the value from the fight.
            SetWorldBossText(st.statusTexts[1], "", 0);
            SetWorldBossText(st.statusTexts[2], nState == 2 ? GetStringById(2693, "Final result") : "", kGold);
        }
        FormatDataText(sz, sizeof(sz), GetStringById(2685, "%d players"), "%d players",
                       WorldBossField(wbrank::kPlayers));
        SetWorldBossText(st.statusTexts[3], sz, kGrey);
        if (nState == 1) {
            SetWorldBossText(st.statusTexts[4], GetStringById(2686, "Fighting"), kGreen);
            // At 734 the bar is 492 * 0.734, about 361 design units wide.
            SetWidth(st.hpFill, ScaleDesignX(492) * float(ClampHp(nHp)) / 1000.0f);
        } else if (nState == 2) {
            SetWorldBossText(st.statusTexts[4], GetStringById(2687, "Defeated"), kGold);
        } else {
            SetWorldBossText(st.statusTexts[4], GetStringById(2688, "Left (not defeated)"), kRed);
        }
    }
    SetSelected(st.tabs[0], st.currentTab == 0);
    SetSelected(st.tabs[1], st.currentTab == 1);
    SetWorldBossText(st.footer,
                     bRanking ? GetStringById(3252, "Refreshed every 3 s. Full rewards: see the Rewards tab.")
                              : GetStringById(3250, "Green: sure, blue: chance. Mailed (/mail) after the kill; "
                                                    "rewards for all included."),
                     0);
    // The space left for reward text: the reward column starts at 309.2 and 18 units are kept free
    // on the right, which makes 327.2. A 520 wide window leaves 192.8 design units.
    const float fRewardWidth = (st.window != nullptr ? st.window->m_fWidth : 0) - ScaleDesignX(327.2f);
    const char* szHeaders = GetStringById(2682, "Rank|Name|Damage|Share|Reward");
    for (int32_t c = 0; c < 5; ++c) {
        char szPiece[128];
        GetTextPiece(szHeaders, c, szPiece, sizeof(szPiece));
        SetWorldBossText(st.headers[c], szPiece, kGold);
        ShowWorldBossControl(st.headers[c], bData && bRanking);
    }
    const int32_t nRows = WorldBossField(wbrank::kRowCount);
    const int32_t nOwnRank = WorldBossField(wbrank::kOwnRank);
    for (int32_t i = 0; i < kWorldBossRows; ++i) {
        // The row count was limited when the message was stored, so rows past it are only hidden
        // and their bytes are not read.
        const bool bShow = bData && bRanking && i < nRows;
        for (SText* p : st.cells[i]) {
            ShowWorldBossControl(p, bShow);
        }
        ShowWorldBossControl(st.rowBackgrounds[i], bShow);
        if (!bShow) {
            continue;
        }
        const uint8_t* pRow = Kept() + wbrank::kRows + wbrank::kRowSize * size_t(i);
        // Ranks count from 1 and rows from 0. A player without a rank has 0 or less, which matches
        // no row.
        const bool bOwn = nOwnRank == i + 1;
        std::snprintf(sz, sizeof(sz), "%d", i + 1);
        // The player's own colour comes before the medal colours, so a player in first place sees
        // that row in the own colour and not in gold.
        const uint32_t dwRank = bOwn ? kOwn : i == 0 ? kGold : i == 1 ? kSilver : i == 2 ? kBronze : kLight;
        SetWorldBossText(st.cells[i][0], sz, dwRank);
        char szName[40];
        CopyFixedText(szName, sizeof(szName), reinterpret_cast<const char*>(pRow + wbrank::kRowName), 16);
        SetWorldBossText(st.cells[i][1], szName, bOwn ? kOwn : kLight);
        Grouped(sz, sizeof(sz), int32_t(GetMsgU32(pRow, wbrank::kRowDamage)));
        SetWorldBossText(st.cells[i][2], sz, bOwn ? kOwn : kPale);
        const int32_t nShare = int32_t(GetMsgU32(pRow, wbrank::kRowShare));
        std::snprintf(sz, sizeof(sz), "%d.%d%%", nShare / 10, nShare % 10);
        SetWorldBossText(st.cells[i][3], sz, bOwn ? kOwn : kPale);
        const std::string strReward =
            GetRewardCellText(i + 1, szName, reinterpret_cast<const char*>(pRow + wbrank::kRowReward), fRewardWidth);
        SetWorldBossText(st.cells[i][4], strReward.c_str(), kGreen);
    }
    ShowWorldBossControl(st.ownBackground, bData && bRanking);
    for (SText* p : st.ownTexts) {
        ShowWorldBossControl(p, bData && bRanking);
    }
    if (nOwnRank > 0) {
        FormatDataText(sz, sizeof(sz), GetStringById(2689, "You: rank %d"), "You: rank %d", nOwnRank);
    } else {
        FormatDataText(sz, sizeof(sz), GetStringById(2690, "You: not ranked"), "You: not ranked");
    }
    SetWorldBossText(st.ownTexts[0], sz, kGold);
    // Emptied first so that an unranked player gets a blank damage text and not the rank line
    // still in the buffer. The share below works the same way.
    sz[0] = '\0';
    if (nOwnRank > 0) {
        Grouped(sz, sizeof(sz), WorldBossField(wbrank::kOwnDamage));
    }
    SetWorldBossText(st.ownTexts[1], sz, kLight);
    sz[0] = '\0';
    if (nOwnRank > 0) {
        const int32_t nShare = WorldBossField(wbrank::kOwnShare);
        std::snprintf(sz, sizeof(sz), "%d.%d%%", nShare / 10, nShare % 10);
    }
    SetWorldBossText(st.ownTexts[2], sz, kLight);
    const char* szOwnName = g_pObjectManager != nullptr ? g_pObjectManager->m_OwnCharacter.m_szName : "";
    const std::string strOwn = GetRewardCellText(
        nOwnRank, szOwnName, reinterpret_cast<const char*>(Kept() + wbrank::kOwnReward), fRewardWidth);
    SetWorldBossText(st.ownTexts[3], strOwn.c_str(), kGreen);
    LayoutWorldBossRewardsTab(st.currentTab == 1);
    // Here -2 is neither a row index nor the -1 set on closing, so the remembered hover no longer
    // stands for a row whose contents may just have changed.
    st.hoveredRow = -2;
}

void RefreshWorldBossAnnouncement() {
    WorldBossWindowState& st = g_WorldBossWindowState;
    if (st.announcement == nullptr) {
        return;
    }
    char szName[40];
    BossName(szName);
    SetWorldBossText(st.annName, szName, kGold);
    // Mode 2 shows the fight's progress, mode 1 the place where the boss appeared. The two sets of
    // controls overlap on the panel, so exactly one of them may be visible.
    const bool bProgress = st.announcementMode == 2;
    ShowWorldBossControl(st.annAppearance, !bProgress);
    for (SControl* p :
         {static_cast<SControl*>(st.annHp), static_cast<SControl*>(st.annOwnRank), static_cast<SControl*>(st.annTime),
          static_cast<SControl*>(st.annHpFill), static_cast<SControl*>(st.annHpTrack)}) {
        ShowWorldBossControl(p, bProgress);
    }
    char sz[256];
    if (!bProgress) {
        FormatDataText(sz, sizeof(sz), GetStringById(2867, "Appeared at (%d, %d)!"), "Appeared at (%d, %d)!",
                       WorldBossField(wbrank::kBossX), WorldBossField(wbrank::kBossY));
        SetWorldBossText(st.annAppearance, sz, kLight);
        return;
    }
    const int32_t h = ClampHp(WorldBossField(wbrank::kHp));
    // Rounded to the nearest whole percent: 734 gives 73% and 735 gives 74%.
    std::snprintf(sz, sizeof(sz), "%d%%", (h + 5) / 10);
    SetWorldBossText(st.annHp, sz, kLight);
    SetWidth(st.annHpFill, ScaleDesignX(110) * float(h) / 1000.0f);
    const int32_t nOwnRank = WorldBossField(wbrank::kOwnRank);
    if (nOwnRank > 0) {
        char szDamage[64];
        Grouped(szDamage, sizeof(szDamage), WorldBossField(wbrank::kOwnDamage));
        FormatDataText(sz, sizeof(sz), GetStringById(2869, "Rank %d  %s"), "Rank %d  %s", nOwnRank, szDamage);
    } else {
        FormatDataText(sz, sizeof(sz), GetStringById(2870, "Not ranked"), "Not ranked");
    }
    SetWorldBossText(st.annOwnRank, sz, kOwn);
    const int32_t s = WorldBossSecondsLeft(GetGameTimeNow());
    std::snprintf(sz, sizeof(sz), "%d:%02d", s / 60, s % 60);
    SetWorldBossText(st.annTime, sz, kLight);
}

// Mode 0 hides the announcement, 1 shows the appearance and 2 the progress. The mode is stored
// even without a panel. Set it here when the panel should follow, since this also places and
// refills it.
void SetWorldBossAnnouncementMode(int32_t nMode) {
    WorldBossWindowState& st = g_WorldBossWindowState;
    st.announcementMode = nMode;
    if (st.announcement == nullptr) {
        return;
    }
    ShowWorldBossControl(st.announcement, nMode != 0);
    if (nMode != 0) {
        st.announcement->SetPosition(GetRenderWidth() * 0.5f - ScaleDesignX(660) * 0.5f, ScaleDesignY(8));
        RefreshWorldBossAnnouncement();
    }
}

void KXFieldScene::BuildWorldBossWindow() {
    WorldBossWindowState& st = g_WorldBossWindowState;
    g_WorldBossStatus = WorldBossStatus{};
    g_WorldBossStatus.builtAt = GetGameTimeNow();
    g_WorldBossRewardList.groups.clear();
    g_WorldBossRewardList.received = false;
    // The two once-a-second refresh times outlive a build.
    const uint32_t uAnnouncementRefreshed = st.announcementRefreshedAt, uRankingRefreshed = st.rankingRefreshedAt;
    // Drops every control pointer before the container check below, so that an early return leaves
    // null pointers, which the other functions test for, and not those of an earlier scene.
    st = WorldBossWindowState{};
    st.announcementRefreshedAt = uAnnouncementRefreshed;
    st.rankingRefreshedAt = uRankingRefreshed;
    if (m_pControlContainer == nullptr) {
        return;
    }
    auto* pWindow = new WorldBossWindowFrame(0, 0, 520, 598, 30, kBody);
    pWindow->SetControlId(kWindowId);
    MakePanelFixed(pWindow);
    RegisterTopWindow(pWindow);
    pWindow->m_bDraggable = 1;
    m_pControlContainer->AddControl(pWindow);
    st.window = pWindow;
    // Keep the order in which children are added: earlier ones have to end up in front. The
    // tooltip comes first, texts come before row backgrounds, and the HP fill comes before the
    // opaque track that covers the same place.
    for (SText*& p : st.tooltipLines) {
        p = AddWorldBossText(pWindow, 0, 0, 254, kLight, 0);
    }
    st.tooltipBack = AddWorldBossPanel(pWindow, 0, 0, 270, 40, 0xFF16130F);
    st.tooltipFrame = AddWorldBossPanel(pWindow, 0, 0, 270, 40, 0xFFB08A4A);
    ShowWorldBossRewardTooltip(-1, 0, 0);
    st.title = AddWorldBossText(pWindow, 10, 8, 220, kGold, 0);
    SetWorldBossText(st.title, GetStringById(2681, "World Boss Damage Ranking"), 0);
    // Positions and widths of boss name, HP, time, player count and state. The last one ends at
    // 386 + 120 = 506, the right edge of the content area.
    const float afStatusX[5] = {14, 144, 214, 290, 386}, afStatusW[5] = {126, 68, 72, 96, 120};
    for (int32_t i = 0; i < 5; ++i) {
        st.statusTexts[i] = AddWorldBossText(pWindow, afStatusX[i], 36, afStatusW[i], kLight, i == 4 ? 2 : 0);
    }
    st.noBossText = AddWorldBossText(pWindow, 14, 140, 492, kGrey, 1);
    for (int32_t c = 0; c < 5; ++c) {
        st.headers[c] = AddWorldBossText(pWindow, kColumnX[c], 70, 147.6f, kGold, 0);
    }
    const float fRow = GetWorldBossRowHeight();
    for (int32_t r = 0; r < kWorldBossRows; ++r) {
        for (int32_t c = 0; c < 5; ++c) {
            st.cells[r][c] =
                AddWorldBossText(pWindow, kColumnX[c], 94 + float(r) * fRow, c == 4 ? 196.8f : 118.08f, kLight, 0);
        }
    }
    // The player's own line sits below the height of 20 rows. With rows of 22 that is 94 + 440 + 6
    // = 540, which still ends above the footer at 574.
    const float fOwnTop = 94 + 20 * fRow + 6;
    // Column 1, the name, is left out: the "You: rank" text takes the first column and runs into
    // that space, while damage, share and reward line up with the table.
    const int32_t aOwnColumns[4] = {0, 2, 3, 4};
    for (int32_t i = 0; i < 4; ++i) {
        st.ownTexts[i] =
            AddWorldBossText(pWindow, kColumnX[aOwnColumns[i]], fOwnTop + 3, i == 3 ? 196.8f : 118.08f, kLight, 0);
    }
    st.footer = AddWorldBossText(pWindow, 14, 574, 492, kGrey, 0);
    for (SText*& p : st.labels) {
        p = AddWorldBossText(pWindow, 14, 74, 392, kLight, 0);
    }
    st.yourRankTag = AddWorldBossText(pWindow, 14, 74, 100, kOwn, 0);
    NewButton(*this, pWindow, kCloseId, 484, 5, 28, 22, "X", 0);
    const char* szTabs = GetStringById(3240, "Ranking|Rewards");
    char szPiece[32];
    GetTextPiece(szTabs, 0, szPiece, sizeof(szPiece));
    st.tabs[0] = NewButton(*this, pWindow, kRankingTabId, 252, 5, 64, 22, szPiece, 1);
    GetTextPiece(szTabs, 1, szPiece, sizeof(szPiece));
    st.tabs[1] = NewButton(*this, pWindow, kRewardsTabId, 322, 5, 92, 22, szPiece, 1);
    st.tabs[0]->SetSelected(1);
    st.hpFill = AddWorldBossPanel(pWindow, 14, 56, 492, 8, kHpRed);
    AddWorldBossPanel(pWindow, 14, 56, 492, 8, kTrack);
    AddWorldBossPanel(pWindow, 14, 89, 492, 1, kFrame);
    AddWorldBossPanel(pWindow, 14, fOwnTop - 2, 492, 1, kFrame);
    st.ownBackground = AddWorldBossPanel(pWindow, 14, fOwnTop, 492, fRow, kOwnRow);
    for (int32_t r = 0; r < kWorldBossRows; ++r) {
        // Rows count from 0: the first row is an even one.
        st.rowBackgrounds[r] =
            AddWorldBossPanel(pWindow, 14, 91 + float(r) * fRow, 492, fRow, r % 2 ? kOddRow : kEvenRow);
    }
    for (SPanel*& p : st.groupBackgrounds) {
        p = AddWorldBossPanel(pWindow, 14, 74, 492, 20, kEvenRow);
        p->SetVisible(0);
    }
    LayoutWorldBossRewardsTab(false);
    pWindow->SetVisible(0);
    // Both windows are moved next to this control if it exists. Without it they stay where
    // AddControl put them.
    SControl* pAnchor = m_pControlContainer->FindControl(kWindowAnchorId);
    if (pAnchor != nullptr) {
        MoveNodeAfter(pWindow, pAnchor);
    }
    BuildWorldBossBanner(*this);
    auto* pPanel = new SFlatWindow(0, 0, 660, 40, 0, 0xE01E1A16);
    pPanel->SetControlId(kAnnouncementId);
    MakePanelFixed(pPanel);
    RegisterTopWindow(pPanel);
    pPanel->m_bDraggable = 1;
    m_pControlContainer->AddControl(pPanel);
    st.announcement = pPanel;
    st.annName = AddWorldBossText(pPanel, 12, 11, 110, kGold, 0);
    st.annAppearance = AddWorldBossText(pPanel, 130, 11, 300, kLight, 0);
    st.annHp = AddWorldBossText(pPanel, 240, 11, 50, kLight, 0);
    st.annOwnRank = AddWorldBossText(pPanel, 296, 11, 180, kLight, 0);
    st.annTime = AddWorldBossText(pPanel, 480, 11, 50, kLight, 0);
    NewButton(*this, pPanel, kViewRankingId, 530, 8, 90, 24, GetStringById(2868, "View ranking"), 0);
    NewButton(*this, pPanel, kAnnouncementCloseId, 626, 8, 26, 24, "X", 0);
    st.annHpFill = AddWorldBossPanel(pPanel, 124, 15, 110, 10, kHpRed);
    st.annHpTrack = AddWorldBossPanel(pPanel, 124, 15, 110, 10, kTrack);
    pPanel->SetVisible(0);
    if (pAnchor != nullptr) {
        MoveNodeAfter(pPanel, pAnchor);
    }
}

// The message must be at least as long as the stored copy, because that many bytes are taken
// whatever its own size field says.
int32_t KXFieldScene::OnReceiveWorldBossRanking(const uint8_t* pMessage) {
    WorldBossWindowState& st = g_WorldBossWindowState;
    if (st.window == nullptr || pMessage == nullptr) {
        return 1;
    }
    WorldBossStatus& s = g_WorldBossStatus;
    std::memcpy(s.message, pMessage, sizeof(s.message));
    const int32_t nRows = WorldBossField(wbrank::kRowCount);
    // A count outside the table is replaced by 0 in the stored copy itself, so every later reader
    // sees a count that keeps its row loop inside the message.
    if (nRows < 0 || nRows > kWorldBossRows) {
        SetMsgU32(s.message, wbrank::kRowCount, 0);
    }
    const uint32_t now = GetGameTimeNow();
    s.received = true;
    s.receivedAt = now;
    const uint32_t uFlags = uint32_t(WorldBossField(wbrank::kFlags));
    const int32_t nKey = WorldBossField(wbrank::kBossKey);
    if (WorldBossField(wbrank::kState) != 1) {
        SetWorldBossAnnouncementMode(0);
    } else if (GetSettings().m_nWorldBossBanner == 0 && nKey != st.dismissedBossKey) {
        // A different key means a new boss, so the announcement starts over. Bosses whose
        // announcement the player closed don't get here until the key changes.
        if (nKey != st.currentBossKey) {
            st.currentBossKey = nKey;
            st.announcementMode = 0;
        }
        // Progress takes priority over appearance: a player who has dealt damage goes straight to
        // mode 2 even if flag 4 is also set. With neither flag nor damage, a visible announcement
        // is just refilled and keeps its mode.
        if (WorldBossField(wbrank::kOwnDamage) > 0 || (uFlags & 8) != 0) {
            SetWorldBossAnnouncementMode(2);
        } else if ((uFlags & 4) != 0) {
            st.appearanceHideAt = now + kAppearanceMs;
            SetWorldBossAnnouncementMode(1);
        } else if (st.announcementMode != 0) {
            RefreshWorldBossAnnouncement();
        }
    }
    // Flags 1 and 2 both open the window. Flag 2 also clears the stamp, so the detail request goes
    // out even if the last one was under a second ago.
    if ((uFlags & 3) != 0) {
        if ((uFlags & 2) != 0) {
            st.detailRequestAt = 0;
        }
        // Has to be tested before the window is shown below. Afterwards it would always count as
        // visible, and flag 1 alone would never fetch the details.
        if (!IsWorldBossWindowVisible() || (uFlags & 2) != 0) {
            SendWorldBossDetailRequest();
        }
        PlaceWorldBossWindow();
        ShowWorldBossControl(st.window, true);
    }
    if (IsWorldBossWindowVisible()) {
        RefreshWorldBossRanking();
    }
    return 1;
}

int32_t KXFieldScene::OnWorldBossControl(int32_t nId) {
    WorldBossWindowState& st = g_WorldBossWindowState;
    if (nId == kCloseId) {
        CloseWorldBossWindow();
    } else if (nId == kRankingTabId || nId == kRewardsTabId) {
        st.currentTab = nId == kRankingTabId ? 0 : 1;
        if (st.currentTab == 1) {
            SendWorldBossDetailRequest();
        }
        RefreshWorldBossRanking();
    } else if (nId == kViewRankingId) {
        if (st.window != nullptr) {
            PlaceWorldBossWindow();
            ShowWorldBossControl(st.window, true);
            SendWorldBossRankingRequest();
            SendWorldBossDetailRequest();
            // Draws what is already stored, so the window has content before the replies to the
            // two requests arrive.
            if (g_WorldBossStatus.received) {
                RefreshWorldBossRanking();
            }
        }
    } else if (nId == kAnnouncementCloseId) {
        // Remembers which boss was dismissed, so that further messages about it don't bring the
        // announcement back.
        st.dismissedBossKey = st.currentBossKey;
        SetWorldBossAnnouncementMode(0);
    }
    return 1;
}

void KXFieldScene::UpdateWorldBossWindow(uint32_t now) {
    WorldBossWindowState& st = g_WorldBossWindowState;
    WorldBossStatus& s = g_WorldBossStatus;
    // The signed difference works across a clock wrap: with a hide time of 0xFFFFFFF0 and now at
    // 5, it is 21 and the notice is hidden.
    if (st.announcementMode == 1 && int32_t(now - st.appearanceHideAt) >= 0) {
        SetWorldBossAnnouncementMode(0);
    } else if (st.announcementMode == 2 && Visible(st.announcement)) {
        if (now - s.lastRequestAt >= kRequestGapMs) {
            SendWorldBossRankingRequest();
        }
        // Redraws from the stored message once a second, so the time left keeps moving between
        // replies.
        if (now - st.announcementRefreshedAt >= kRedrawGapMs) {
            st.announcementRefreshedAt = now;
            RefreshWorldBossAnnouncement();
        }
    }
    UpdateWorldBossBanner(now);
    UpdateWorldBossLiftSlots(now);
    // The announcement, banner and lift slots above are updated even while the window is closed.
    // Hover, polling and redraws below are for an open window only.
    if (!IsWorldBossWindowVisible()) {
        return;
    }
    UpdateWorldBossRowHover();
    // Once the fight is over the result no longer changes, so neither polling nor the countdown
    // redraw is needed.
    if (s.received && WorldBossField(wbrank::kState) == 1) {
        if (now - s.lastRequestAt >= kRequestGapMs) {
            SendWorldBossRankingRequest();
        }
        if (now - st.rankingRefreshedAt >= kRedrawGapMs) {
            st.rankingRefreshedAt = now;
            RefreshWorldBossRanking();
        }
    }
}
