// The challenge's two windows on the scene's control container: the in-room window (waves, monsters, time,
// boss and mercenary health, Leave with its confirmation) and the result window, built once and brought up
// to date every frame. Their texts are set only when they change.
#include <algorithm>
#include <string>

#include "field/field_scene.h"
#include "fieldtools/listed_texts.h"
#include "mercenaries/mercenary_challenge.h"
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_names.h"
#include "mercenaries/mercenary_rules.h"
#include "mercenaries/mercenary_seams.h"
#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window_seams.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "ui/sprite_queue.h"

namespace {

// Builds both windows into the scene's control container and refreshes them from the shared
// challenge state. The build has to run first for a scene: it forgets the previous controls,
// creates the windows hidden and stores plain pointers to their parts. Each update returns at once
// when its window reference is empty, which is what guards those pointers. Otherwise it decides
// whether the window is visible and turns the kept server message into texts and bars, counting
// seconds down from the time of receipt between messages. The room update also takes back an armed
// leave question whenever it hides the window.
constexpr int kRoomRows = 3;
constexpr float kBossBarWidth = 154.0f;
constexpr float kRowBarWidth = 124.0f;
constexpr float kBarHeight = 6.0f;
constexpr uint32_t kBossBarColour = 0xFFE0802A;
constexpr uint32_t kRowBarColour = 0xFFC0463C;
constexpr uint32_t kRoomColour = 0xC01E1A16;
constexpr uint32_t kResultColour = 0xFF1E1A16;

// A window of the challenge; the controls below hold it through checked references.
class ChallengeWindowPanel : public SFlatWindow, public RefTarget {
public:
    ChallengeWindowPanel(float fX, float fY, float fWidth, float fHeight, float fTitleHeight, uint32_t dwColour)
        : SFlatWindow(fX, fY, fWidth, fHeight, fTitleHeight, dwColour) {}
};

// One fixed text of a window and what it shows now.
struct CachedText {
    SText* m_pText = nullptr;
    LabelCacheEntry m_Cache;
    // Meant to be called every frame. The cache describes this one control, so pointer and cache
    // have to be replaced together.
    void Set(const std::string& strText, uint32_t dwColour) {
        SetLabelTextIfChanged(m_pText, &m_Cache, strText.c_str(), dwColour);
    }
};

// A bar: its fill over its background; both hidden or shown together.
struct Bar {
    SPanel* m_pFill = nullptr;
    SPanel* m_pBack = nullptr;
};

// Owned by the windows' trees; used only while the matching window reference is set.
struct ChallengeWindowParts {
    CachedText m_Title;
    CachedText m_Wave;
    CachedText m_Counter;
    CachedText m_Time;
    CachedText m_Boss;
    CachedText m_Question;
    CachedText m_aNames[kRoomRows];
    SFlatButton* m_pLeave = nullptr;
    SFlatButton* m_pConfirm = nullptr;
    SFlatButton* m_pCancel = nullptr;
    Bar m_BossBar;
    Bar m_aRowBars[kRoomRows];

    // From here on the parts belong to the result window, those above to the room window; each
    // group depends on its own window's reference.
    CachedText m_ResultTitle;
    CachedText m_Outcome;
    CachedText m_Exp;
    CachedText m_Coins;
    CachedText m_Return;
};

// The parts sit in a base of their own so that one assignment can clear them all without touching
// the references.
struct ChallengeWindows : ChallengeWindowParts {
    NodeRef<ChallengeWindowPanel> m_Room;
    NodeRef<ChallengeWindowPanel> m_Result;
    void Reset() {
        m_Room.Reset();
        m_Result.Reset();
        // Clears the text caches along with the pointers. A cache kept from an old control would
        // make a new, still empty one look up to date, and its text would not be set.
        static_cast<ChallengeWindowParts&>(*this) = ChallengeWindowParts{};
    }
};
ChallengeWindows s_Windows;

// Chosen over the template when there are no arguments; the text is returned as listed, without
// formatting.
std::string Listed(int32_t nId) {
    return GetListedText(nId);
}

template <typename... Args> std::string Listed(int32_t nId, Args... args) {
    return FormatMercenaryText(GetListedText(nId), GetListedTextDefault(nId), args...);
}

// Accepts null, and calls the control only when its visibility really changes, so the updates can
// use it every frame.
void ShowIfNot(SControl* p, bool bShow) {
    const int32_t nShow = bShow ? 1 : 0;
    if (p != nullptr && p->IsVisible() != nShow) {
        p->SetVisible(nShow);
    }
}

// Both parts start at the full width; later only the fill is resized, so the background keeps
// showing the whole range.
Bar MakeBar(TreeNode* pParent, float fX, float fY, float fWidth, uint32_t dwFill) {
    // The child added first is drawn last: the fill lies over its background.
    Bar bar;
    bar.m_pFill = MakeMercenaryBar(pParent, fX, fY, fWidth, dwFill);
    bar.m_pBack = MakeMercenaryBar(pParent, fX, fY, fWidth, kMercenaryBarBackground);
    return bar;
}

// Shows the bar with its fill fWidth design units wide, or hides both parts.
void SetBar(const Bar& bar, bool bShow, float fWidth) {
    ShowIfNot(bar.m_pFill, bShow);
    ShowIfNot(bar.m_pBack, bShow);
    // A shown bar of width 0 still has its background, which is how empty health differs from an
    // unused row.
    if (bShow && bar.m_pFill != nullptr) {
        bar.m_pFill->SetSize(ScaleMercenaryX(fWidth), ScaleMercenaryY(kBarHeight));
    }
}

CachedText Text(TreeNode* pParent, float fX, float fY, float fWidth, uint32_t dwColour, int32_t nAlignment) {
    CachedText t;
    t.m_pText = MakeMercenaryText(pParent, fX, fY, fWidth, dwColour, nAlignment);
    return t;
}

// The tree owns the new window and the caller only borrows the pointer. It starts hidden so that
// nothing appears before the first update has filled it. The style value is passed on as the
// panel's title height: 0 for the room window, 30 for the result window.
ChallengeWindowPanel* AddWindow(SControlContainer* pContainer, int32_t nId, float fX, float fY, float fWidth,
                                float fHeight, float fStyle, uint32_t dwColour) {
    auto* p = new ChallengeWindowPanel(fX, fY, fWidth, fHeight, fStyle, dwColour);
    p->SetControlId(nId);
    MakePanelFixed(p);
    RegisterTopWindow(p);
    pContainer->AddControl(p);
    p->SetVisible(0);
    return p;
}

// Some controls share a place on purpose: the question lies over the wave line, and Cancel over
// Leave. The room update has to keep just one of each pair showing.
void BuildRoomWindow(SControlContainer* pContainer, IEventListener* pListener) {
    ChallengeWindows& w = s_Windows;
    ChallengeWindowPanel* p = AddWindow(pContainer, kChallengeRoomWindowId, 196, 150, 232, 128, 0, kRoomColour);
    w.m_Room.Set(p);
    w.m_Title = Text(p, 8, 6, 160, kChallengeTitleColour, kTextAlignLeft);
    w.m_Wave = Text(p, 8, 26, 100, kChallengeTextColour, kTextAlignLeft);
    w.m_Counter = Text(p, 112, 26, 112, kChallengeTextColour, kTextAlignLeft);
    w.m_Time = Text(p, 8, 44, 216, kChallengeTimeColour, kTextAlignLeft);
    w.m_Boss = Text(p, 8, 62, 60, kChallengeAlertColour, kTextAlignLeft);
    w.m_Question = Text(p, 8, 26, 216, kChallengeAlertColour, kTextAlignLeft);
    for (int i = 0; i < kRoomRows; ++i) {
        // Rows are 14 apart, so names start at 80, 94 and 108; the bars made further down use the
        // same step from 84 and must move with them.
        w.m_aNames[i] = Text(p, 8, 80.0f + 14.0f * float(i), 90, kChallengeGoodColour, kTextAlignLeft);
    }
    w.m_pLeave = MakeMercenaryButton(p, pListener, kChallengeLeaveButtonId, 170, 3, 56, 20, GetListedText(4764));
    w.m_pConfirm =
        MakeMercenaryButton(p, pListener, kChallengeLeaveConfirmButtonId, 108, 3, 56, 20, GetListedText(4764));
    w.m_pCancel = MakeMercenaryButton(p, pListener, kChallengeLeaveCancelButtonId, 170, 3, 56, 20, GetListedText(4679));
    // Boss and row bars end at the same edge: 70 + 154 and 100 + 124 both give 224.
    w.m_BossBar = MakeBar(p, 70, 66, kBossBarWidth, kBossBarColour);
    for (int i = 0; i < kRoomRows; ++i) {
        w.m_aRowBars[i] = MakeBar(p, 100, 84.0f + 14.0f * float(i), kRowBarWidth, kRowBarColour);
    }
}

void BuildResultWindow(SControlContainer* pContainer, IEventListener* pListener) {
    ChallengeWindows& w = s_Windows;
    // The position 0, 0 is provisional; the result update places the window each time it comes up.
    ChallengeWindowPanel* p = AddWindow(pContainer, kChallengeResultWindowId, 0, 0, 380, 214, 30, kResultColour);
    w.m_Result.Set(p);
    w.m_ResultTitle = Text(p, 10, 8, 300, kChallengeTitleColour, kTextAlignLeft);
    w.m_Outcome = Text(p, 10, 52, 360, kChallengeGoodColour, kTextAlignCentre);
    w.m_Exp = Text(p, 10, 88, 360, kChallengeTitleColour, kTextAlignCentre);
    w.m_Coins = Text(p, 10, 110, 360, kChallengeTitleColour, kTextAlignCentre);
    w.m_Return = Text(p, 10, 140, 360, kChallengeHintColour, kTextAlignCentre);
    // No pointer is kept, because this button is shown and hidden only with its window.
    MakeMercenaryButton(p, pListener, kChallengeResultCloseButtonId, 130, 172, 120, 28, GetListedText(4644));
}

// Gives a text number, not a text. Any outcome outside 1..5 falls back to 4781, so an unexpected
// value still shows a line.
int32_t OutcomeText(int32_t nOutcome) {
    switch (nOutcome) {
    case 1:
        return 4766;
    case 2:
        return 4767;
    case 3:
        return 4768;
    case 4:
        return 4769;
    case 5:
        return 4780;
    default:
        return 4781;
    }
}

// Seconds of a count less the seconds gone, never below 0 (counted wide: the count comes from the server).
int32_t SecondsAfter(int32_t nSeconds, int32_t e) {
    return int32_t(std::max<int64_t>(0, int64_t(nSeconds) - e));
}

// Whole seconds of game clock since a receipt.
int32_t SecondsSince(uint32_t dwMs) {
    // The unsigned difference stays right when the clock wraps past its maximum. Parts of a second
    // are dropped: 1999 ms count as 1.
    return int32_t((GetGameClockMs() - dwMs) / 1000u);
}

// Goes through the bits from the lowest and stops after three rows. With mercenaries 0, 2, 3 and 5
// set, the rows show 0, 2 and 3, and 5 is left out.
void DrawRoomRows(const MSG_MercenaryUpdate4090Record& r) {
    ChallengeWindows& w = s_Windows;
    const MercenaryListMessage& list = g_MercenaryState.m_Message;
    int nRow = 0;
    for (int32_t m = 0; m < kMercenaryCount && nRow < kRoomRows; ++m) {
        if ((r.m_nMercenaryBits & (1 << m)) == 0) {
            continue;
        }
        // A negative slot means the mercenary is not out: the name turns to the alert colour and
        // the bar stays visible but empty. The test also keeps the slot list from being read with
        // a negative index.
        const int32_t nSlot = FindMercenaryDeploySlot(m);
        w.m_aNames[nRow].Set(GetMercenaryDisplayName(m), nSlot >= 0 ? kChallengeGoodColour : kChallengeAlertColour);
        // Clamped so that the fill cannot leave its background: 50 percent gives 124 x 50 / 100 =
        // 62, and 150 is drawn as 100.
        const int32_t nHealth = nSlot >= 0 ? std::clamp(list.m_aOutSlots[nSlot].m_nHealthPercent, 0, 100) : 0;
        SetBar(w.m_aRowBars[nRow], true, kRowBarWidth * float(nHealth) / 100.0f);
        ++nRow;
    }
    // Continues from the last row used and blanks the rest, as the controls still hold what an
    // earlier state with more mercenaries put there.
    for (; nRow < kRoomRows; ++nRow) {
        w.m_aNames[nRow].Set("", kChallengeGoodColour);
        SetBar(w.m_aRowBars[nRow], false, 0);
    }
}

} // namespace

void BuildChallengeWindows(KXFieldScene& rScene) {
    // Done before the container is tested, so that a scene without one does not leave pointers to
    // the previous scene's controls behind.
    s_Windows.Reset();
    SControlContainer* pContainer = rScene.m_pControlContainer.get();
    if (pContainer == nullptr) {
        return;
    }
    // The container is passed twice, as the parent of the window and as the listener of its
    // buttons.
    BuildRoomWindow(pContainer, pContainer);
    BuildResultWindow(pContainer, pContainer);
}

void UpdateChallengeRoomWindow() {
    ChallengeWindows& w = s_Windows;
    ChallengeWindowPanel* pWindow = w.m_Room.Get();
    if (pWindow == nullptr) {
        return;
    }
    ChallengeState& c = g_ChallengeState;
    const MSG_MercenaryUpdate4090Record& r = c.m_RoomState;
    const uint32_t dwAge = GetGameClockMs() - c.m_dwRoomStateMs;
    const bool bPreparing = r.m_nKind == kChallengeKindPreparing;
    const bool bInWaves = r.m_nKind == kChallengeKindWave || r.m_nKind == kChallengeKindBetweenWaves;
    // A preparing state lasts 12000 ms and a wave state 6000 ms, so at an age of 7000 ms the first
    // is still shown and the second is not. The window thus disappears by itself when updates stop
    // coming.
    const bool bFresh = bPreparing ? dwAge < kChallengeStateLifeMs : dwAge < kChallengeWaveStateLifeMs;
    if (!c.m_bInRoom || !(bPreparing || bInWaves) || !bFresh) {
        ShowIfNot(pWindow, false);
        // Without this the window would come back with the leave question still open.
        c.m_bLeaveArmed = false;
        return;
    }
    ShowIfNot(pWindow, true);
    const int32_t e = SecondsSince(c.m_dwRoomStateMs);
    const int32_t nLeft = SecondsAfter(r.m_nSecondsLeft, e);
    const bool bArmed = c.m_bLeaveArmed;

    // While the question is open, title, wave line and counter are blanked to make room for it and
    // the extra button; time, boss and mercenary rows go on updating.
    w.m_Title.Set(bArmed ? "" : Listed(4758, GetChallengeLevelName(r.m_nLevel)), kChallengeTitleColour);
    w.m_Question.Set(bArmed ? Listed(4765) : "", kChallengeAlertColour);
    if (bPreparing) {
        w.m_Wave.Set(bArmed ? "" : Listed(4751), kChallengeTextColour);
        w.m_Counter.Set("", kChallengeTextColour);
        w.m_Time.Set("", kChallengeTimeColour);
    } else {
        // A wave number of 0 or less is shown as 1.
        w.m_Wave.Set(bArmed ? "" : Listed(4759, std::max(1, r.m_nWave), r.m_nWaves), kChallengeTextColour);
        if (bArmed) {
            w.m_Counter.Set("", kChallengeTextColour);
        } else if (r.m_nKind == kChallengeKindBetweenWaves) {
            w.m_Counter.Set(Listed(4762, SecondsAfter(r.m_nNextWaveSeconds, e)), kChallengeTimeColour);
        } else {
            w.m_Counter.Set(Listed(4760, std::max(0, r.m_nKilled), r.m_nMonsters), kChallengeTextColour);
        }
        // The alert colour starts at exactly 60 seconds: 61 is shown as 1 and 1 in the normal
        // colour, 60 as 1 and 0 in the alert one.
        w.m_Time.Set(Listed(4761, nLeft / 60, nLeft % 60), nLeft > 60 ? kChallengeTimeColour : kChallengeAlertColour);
    }

    // Boss text and bar appear only during a wave and with health above 0, so both vanish between
    // waves even if the message still carries a value.
    const bool bBoss = r.m_nKind == kChallengeKindWave && r.m_nBossHealth > 0;
    w.m_Boss.Set(bBoss ? Listed(4763, std::min(100, r.m_nBossHealth)) : "", kChallengeAlertColour);
    SetBar(w.m_BossBar, bBoss, bBoss ? kBossBarWidth * float(std::clamp(r.m_nBossHealth, 0, 100)) / 100.0f : 0);

    DrawRoomRows(r);
    // Cancel takes over the place of Leave, so a second click on the same spot withdraws the
    // request instead of confirming it.
    ShowIfNot(w.m_pLeave, !bArmed);
    ShowIfNot(w.m_pConfirm, bArmed);
    ShowIfNot(w.m_pCancel, bArmed);
}

void UpdateChallengeResultWindow() {
    ChallengeWindows& w = s_Windows;
    ChallengeWindowPanel* pWindow = w.m_Result.Get();
    if (pWindow == nullptr) {
        return;
    }
    const ChallengeState& c = g_ChallengeState;
    if (!c.m_bResultShown || c.m_bResultClosed) {
        ShowIfNot(pWindow, false);
        return;
    }
    // The place is worked out only when the window goes from hidden to shown, not on every frame.
    // It is centred across and has 30 percent of the free height above it: 1000 high with a window
    // of 200 gives 240. The lower bound of 0 keeps the top left corner on screen when the window
    // is larger than the view.
    if (pWindow->IsVisible() == 0) {
        const float fX = std::max(0.0f, (GetRenderWidth() - pWindow->m_fWidth) * 0.5f);
        const float fY = std::max(0.0f, (GetRenderHeight() - pWindow->m_fHeight) * 0.3f);
        pWindow->SetPosition(fX, fY);
        pWindow->SetVisible(1);
    }
    const MSG_MercenaryUpdate4090Record& r = c.m_Result;
    const int32_t e = SecondsSince(c.m_dwResultMs);
    w.m_ResultTitle.Set(Listed(4758, GetChallengeLevelName(r.m_nLevel)), kChallengeTitleColour);
    w.m_Outcome.Set(Listed(OutcomeText(r.m_nOutcome)),
                    r.m_nOutcome == 1 ? kChallengeGoodColour : kChallengeAlertColour);
    // Stays empty unless the outcome is 1 and experience was gained; setting the empty text also
    // wipes the line of an earlier result.
    std::string strExp;
    if (r.m_nOutcome == 1 && r.m_nExp > 0) {
        const std::string strEach = FormatGroupedAmount(r.m_nExp);
        strExp = r.m_nFirstClearExp > 0 ? Listed(4783, strEach.c_str(), FormatGroupedAmount(r.m_nFirstClearExp).c_str())
                                        : Listed(4782, strEach.c_str());
    }
    w.m_Exp.Set(strExp, kChallengeTitleColour);
    // Unlike the experience, coins are shown for any outcome as long as the amount is above 0.
    w.m_Coins.Set(r.m_nCoins > 0 ? Listed(4784, r.m_nCoins) : "", kChallengeTitleColour);
    // At 0 only this line goes blank; the window itself stays until the shown or closed flag
    // changes.
    const int32_t nReturn = SecondsAfter(r.m_nReturnSeconds, e);
    w.m_Return.Set(nReturn > 0 ? Listed(4785, nReturn) : "", kChallengeHintColour);
}
