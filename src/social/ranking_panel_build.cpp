// The ranking panel's window: its controls built once hidden, its place on the screen, the field scene's
// build hook and the window as the windows that open over it see it.
#include <algorithm>
#include <cmath>

#include "field/field_scene.h"
#include "render/ui_font.h"
#include "rules/screen_projection.h"
#include "rules/string_table.h"
#include "social/cape_ranking_sexy.h"
#include "social/ranking_window.h"
#include "ui/s_control_container.h"
#include "ui/s_flat_window.h"
#include "ui/s_text.h"
#include "ui/sprite_queue.h"

// Builds the ranking window once as a hidden tree of texts, panels and buttons and places it on
// the screen. BuildRankingPanel creates a CapeRankingSexy of zero size, whose constructor names
// itself owner in g_RankingWindowState, builds the window as a separate control of the current
// container and places it. The record holds plain pointers into that window, so the destructors of
// both the panel and the window clear it. The panel is also the listener for the window's buttons
// and row hit areas.
RankingWindowState g_RankingWindowState;

namespace {

constexpr float kWidth = 640, kHeight = 496;
constexpr uint32_t kBody = 0xFF1E1A16, kGold = 0xFFF0C878, kGrey = 0xFFA89F92, kLight = 0xFFF2EEE6;
constexpr int32_t kClassPictureSet = 200, kEvolutionPictureSet = 526;

// The window's record points into the window: it is forgotten when the window goes with its scene.
class RankingWindowFrame : public SFlatWindow {
public:
    using SFlatWindow::SFlatWindow;
    ~RankingWindowFrame() override {
        // A newer panel may have refilled the record by the time this window goes; the test keeps
        // its pointers from being wiped.
        if (g_RankingWindowState.root == this) {
            g_RankingWindowState = RankingWindowState{};
        }
    }
};

// One line of the interface font in the middle of a box of height fBox at fTop.
float CenterTextTop(float fTop, float fBox) {
    // The font height is in render pixels and the box in design units, so the height is scaled
    // before centring. With a render height twice the design height, a 16 pixel font counts as 8
    // units and starts 12 below the top of a 32 unit box. A render height of 0 falls back to a
    // scale of 1 and avoids the division by zero.
    const float fRender = GetRenderHeight() > 0 ? GetRenderHeight() : g_fDesignHeight;
    return fTop + (fBox - float(g_nUIFontHeight) * g_fDesignHeight / fRender) / 2;
}

SText* NewText(SControl* pParent, float fX, float fY, float fWidth, uint32_t dwColour, int32_t nAlignment) {
    auto* p = new SText(-2, "", dwColour, fX, fY, fWidth, 16, 0, 0x77777777, 1, nAlignment);
    // Labels take no mouse input, which leaves it to the controls meant for clicks.
    p->m_bTakesMouse = 0;
    pParent->AddChild(p);
    return p;
}

SPanel* NewPanel(SControl* pParent, int32_t nPicture, float fX, float fY, float fWidth, float fHeight,
                 uint32_t dwColour, bool bShown) {
    auto* p = new SPanel(nPicture, fX, fY, fWidth, fHeight, dwColour, 4);
    p->m_bTakesMouse = 0;
    p->SetVisible(bShown ? 1 : 0);
    pParent->AddChild(p);
    return p;
}

SFlatButton* NewButton(IEventListener* pListener, SControl* pParent, int32_t nId, float fX, float fY, float fWidth,
                       float fHeight, const char* szCaption, int32_t nStyle) {
    auto* p = new SFlatButton(fX, fY, fWidth, fHeight, szCaption, nStyle);
    p->SetControlId(nId);
    p->SetEventListener(pListener);
    pParent->AddChild(p);
    return p;
}

void BuildRow(IEventListener* pListener, SControl* w, int i) {
    RankingRow& row = g_RankingWindowState.rows[i];
    // Rows are 32 high and follow each other without a gap: row 0 starts at 124, row 3 at 220.
    const float y = 124 + 32.0f * float(i);
    const float t = CenterTextTop(y, 32);
    // A child added earlier draws above the later ones: the hit button first, the background last.
    row.hit = new RankHitButton(5, y, 628, 32);
    // Row ids are consecutive, so an id less kRankPanelFirstRowId gives the row's index.
    row.hit->SetControlId(kRankPanelFirstRowId + i);
    row.hit->SetEventListener(pListener);
    row.hit->SetVisible(0);
    w->AddChild(row.hit);
    row.value = NewText(w, 534, t, 88, kLight, kTextAlignRight);
    row.guild = NewText(w, 394, t, 140, kLight, kTextAlignLeft);
    // The emblem fills the start of the guild column at 370 and the guild name begins behind it at
    // 394. Offsets from y centre each picture in the row: 8 for a height of 16, 2 for the 28 unit
    // icons.
    row.emblem = NewPanel(w, -2, 370, y + 8, 12, 16, 0x77777777, false);
    row.emblem->m_Sprite.m_nGuildMark = kNoGuildMark;
    row.capeIcon = NewPanel(w, kEvolutionPictureSet, 322, y + 2, 28, 28, 0xFFFFFFFF, false);
    row.evolutionIcon = NewPanel(w, kEvolutionPictureSet, 268, y + 2, 28, 28, 0xFFFFFFFF, false);
    row.classIcon = NewPanel(w, kClassPictureSet, 202, y + 2, 28, 28, 0xFFFFFFFF, false);
    row.name = NewText(w, 62, t, 138, kLight, kTextAlignLeft);
    row.position = NewText(w, 10, t, 32, kLight, kTextAlignCentre);
    // The medal shares its centre, x = 26, with the position text. Medal and accent are visible
    // from the start but have an alpha of 0, so they need only a colour to appear.
    row.medal = NewPanel(w, -2, 14, y + 6, 24, 20, 0, true);
    row.accent = NewPanel(w, -2, 1, y, 3, 32, 0, true);
    row.background = NewPanel(w, -2, 1, y, 638, 32, i % 2 == 0 ? 0xFF25201A : 0xFF2A241D, true);
}

} // namespace

RankHitButton::RankHitButton(float fX, float fY, float fWidth, float fHeight)
    : SButton(-2, fX, fY, fWidth, fHeight, 0, 1, "") {
    // The button has no caption, so the hover text held by its base is dropped.
    m_pHoverText.reset();
}

void RankHitButton::Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex,
                           int32_t nExtra) {
    // Picture and colours are put back before every draw, so whatever the button's states did to
    // them, the hit area stays transparent and the row below shows through.
    SetPicture(-2);
    m_dwBaseColor = 0;
    m_Sprite.m_dwColor = 0;
    SButton::Render(pLists, fParentX, fParentY, nListIndex, nExtra);
}

CapeRankingSexy::CapeRankingSexy(const char*, float fX, float fY, float fWidth, float fHeight)
    : SPanel(-2, fX, fY, fWidth, fHeight, 0, 4) {
    m_nKind = kControlKindMessagePanel;
    // The window needs a container to live in. Without one the panel stays bare and the shared
    // record is left alone.
    if (GetCurrentContainer() != nullptr) {
        // The reset has to come before BuildWindow, which writes its pointers straight into the
        // record, and the owner has to be set before PlaceRankingPanel, which ignores any panel
        // but the owner.
        g_RankingWindowState = RankingWindowState{};
        g_RankingWindowState.owner = this;
        g_RankingWindowState.movedInTree = 0;
        BuildWindow();
        PlaceRankingPanel(this);
    }
}

CapeRankingSexy::~CapeRankingSexy() {
    // Once the record is cleared, placement and GetRankingWindow find no window. The window itself
    // is not deleted here, as it was given to the container.
    if (g_RankingWindowState.owner == this) {
        g_RankingWindowState = RankingWindowState{};
    }
}

void CapeRankingSexy::BuildWindow() {
    RankingWindowState& st = g_RankingWindowState;
    auto* w = new RankingWindowFrame(0, 0, kWidth, kHeight, 30, kBody);
    w->SetControlId(kRankPanelWindowId);
    MakePanelFixed(w);
    RegisterTopWindow(w);
    w->SetVisible(0);
    // Used without a null test because the constructor calls this method only when a container
    // exists.
    GetCurrentContainer()->AddControl(w);
    st.root = w;
    st.title = new SText(-2, "", kGold, 10, 8, 200, 18, 0, 0x77777777, 1, kTextAlignLeft);
    st.title->m_bTakesMouse = 0;
    w->AddChild(st.title);
    st.title->SetText(GetStringById(2238, "Ranking"), 0);
    // The position in this table sets the button's id, kRankPanelFirstBoardId + i, so the order
    // decides which id each caption belongs to.
    static constexpr struct {
        int32_t nId;
        const char* szDefault;
    } kBoards[4] = {{1890, "Top Kill"}, {1891, "Top Power"}, {1892, "Top Level"}, {2530, "Gambling"}};
    for (int i = 0; i < 4; ++i) {
        // A step of 91 is the width of 86 plus a gap of 5; the fourth button ends at 369.
        st.boards[i] = NewButton(this, w, kRankPanelFirstBoardId + i, 10 + 91.0f * float(i), 36, 86, 24,
                                 GetStringById(kBoards[i].nId, kBoards[i].szDefault), 1);
    }
    static constexpr struct {
        int32_t nId;
        const char* szDefault;
    } kFilters[5] = {{2235, "All"}, {1879, "Novice"}, {1880, "Hero"}, {1881, "Ascendant"}, {1882, "SubAscendant"}};
    for (int j = 0; j < 5; ++j) {
        st.filters[j] = NewButton(this, w, kRankPanelFirstFilterId + j, 10 + 77.0f * float(j), 66, 72, 22,
                                  GetStringById(kFilters[j].nId, kFilters[j].szDefault), 0);
        st.filters[j]->SetVisible(0);
    }
    st.close = NewButton(this, w, kRankPanelCloseId, 604, 5, 28, 22, "X", 0);
    // Columns have to agree with BuildRow: the class header is centred at 196 + 20 = 216, as is
    // the class icon at 202 + 14. The last header has id 0 and stays empty here.
    static constexpr struct {
        float fX, fWidth;
        int32_t nId;
        const char* szDefault;
        int32_t nAlignment;
    } kHeaders[kRankPanelHeaders] = {
        {10, 40, 1884, "Pos", kTextAlignCentre},    {62, 138, 1885, "Nick", kTextAlignLeft},
        {196, 40, 1887, "Class", kTextAlignCentre}, {262, 40, 1886, "Evo", kTextAlignCentre},
        {316, 40, 1888, "Cape", kTextAlignCentre},  {370, 120, 2239, "Guild", kTextAlignLeft},
        {534, 88, 0, "", kTextAlignRight}};
    for (int k = 0; k < kRankPanelHeaders; ++k) {
        st.headers[k] = NewText(w, kHeaders[k].fX, 96, kHeaders[k].fWidth, kGrey, kHeaders[k].nAlignment);
        if (kHeaders[k].nId != 0) {
            st.headers[k]->SetText(GetStringById(kHeaders[k].nId, kHeaders[k].szDefault), 0);
        }
    }
    for (int i = 0; i < kRankPanelRows; ++i) {
        BuildRow(this, w, i);
    }
    st.prev = NewButton(this, w, kRankPanelPrevId, 10, 450, 60, 22, "<", 0);
    st.next = NewButton(this, w, kRankPanelNextId, 570, 450, 60, 22, ">", 0);
    st.pageText = NewText(w, 240, CenterTextTop(450, 22), 160, kGrey, kTextAlignCentre);
    st.ownLine = NewText(w, 14, 480, 612, kGold, kTextAlignLeft);
    // Comes last, when all the controls in the record exist.
    RefreshTabs();
}

void PlaceRankingPanel(CapeRankingSexy* pPanel) {
    SControl* pWindow = g_RankingWindowState.root;
    // Also turns away a panel that a newer one has replaced as owner.
    if (pPanel == nullptr || pWindow == nullptr || g_RankingWindowState.owner != pPanel) {
        return;
    }
    const float W = GetRenderWidth(), H = GetRenderHeight();
    const float w = pWindow->m_fWidth, h = pWindow->m_fHeight;
    // A tenth of the way down, but moved up to keep 70 units free below the window, and never
    // above the top edge. With h = 496, H = 768 gives 76.8, H = 600 gives 34 and H = 500 gives 0.
    const float y = std::max(0.0f, std::min(H * 0.1f, H - h - 70));
    float x = (W - w) / 2;
    if (x + w > W) {
        x = W - w;
    }
    // On a screen narrower than the window x would be negative; the left edge is kept in view and
    // the right side runs off.
    x = std::max(0.0f, x);
    // Whole units are compared, so a difference in the fraction alone does not move the window
    // again.
    if (std::trunc(x) != std::trunc(pWindow->m_fX) || std::trunc(y) != std::trunc(pWindow->m_fY)) {
        pWindow->SetPosition(x, y);
    }
}

void KXFieldScene::BuildRankingPanel() {
    auto* pPanel = new CapeRankingSexy("", 0, 0, 0, 0);
    m_pRankingPanel = pPanel;
    pPanel->m_bTakesMouse = 0;
    pPanel->SetControlId(kRankPanelPanelControlId);
    pPanel->ShowPanel(false, false);
    // The container is tested only after construction, so the panel has to be deleted here and the
    // scene's pointer cleared with it.
    if (m_pControlContainer == nullptr) {
        // Nothing would own it.
        delete pPanel;
        m_pRankingPanel = nullptr;
        return;
    }
    m_pControlContainer->AddControl(pPanel);
}

// The cast gives null for a missing panel or one of another type, and the free function returns on
// null.
void KXFieldScene::PlaceRankingPanel() {
    ::PlaceRankingPanel(dynamic_cast<CapeRankingSexy*>(m_pRankingPanel));
}

// The window is returned even while hidden, so a non-null result does not mean that it is on the
// screen.
SControl* GetRankingWindow() {
    return g_RankingWindowState.root;
}
