// Buttons: the looks by state, captions and hover texts (shown, flipped at the right edge), the click
// rule (press and release over a visible, enabled button, 500 ms apart), hover reports, the flat button's
// colours and the button box that never reports.
#include "ui/s_button.h"
#include "ui_test_support.h"

namespace {

using uitest::Of;
using uitest::UiTest;

// Keeps the reports as (control id, value) pairs in the order they came. In these tests value 0 is
// a click and value 2 a hover report. The answer 1 matters too: the button passes it on as
// "release consumed".
class Listener : public IEventListener {
public:
    int32_t OnControlEvent(int32_t nControlId, int32_t nValue) override {
        m_vEvents.emplace_back(nControlId, nValue);
        return 1;
    }
    // Counts by value alone and ignores the control id, since every button made by Add has the
    // same id 55.
    int Count(int32_t nValue) const {
        return int(
            std::count_if(m_vEvents.begin(), m_vEvents.end(), [&](const auto& r) { return r.second == nValue; }));
    }
    std::vector<std::pair<int32_t, int32_t>> m_vEvents;
};

class Button : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeDevice();
        MakeScene();
        // One test below counts all records of a frame, so the cursor must not add one of its own.
        Container().m_pCursor->m_bVisible = 0;
    }
    // The default button covers x 100 to 179 and y 100 to 119, so the point (110, 110) used by the
    // tests lies inside. The container keeps the control; the returned pointer is for looking at
    // it.
    SButton* Add(int32_t nPicture, const char* szCaption, float fX = 100, float fY = 100) {
        auto* p = new SButton(nPicture, fX, fY, 80, 20, 0xFF808080, 0, szCaption);
        p->m_nControlId = 55;
        p->SetEventListener(&m_listener);
        Container().AddControl(p);
        return p;
    }
    // Press and release over the button at a game time.
    static int Click(SButton* p, uint32_t uAt) {
        // The time is set before the press because the click rule compares game times. The press's
        // answer is dropped; the caller gets that of the release.
        g_nGameTime = uAt;
        p->OnMouseEvent(kMouseLeftDown, 1, 110, 110);
        return p->OnMouseEvent(kMouseLeftUp, 0, 110, 110);
    }
    Listener m_listener;
};

// The five state flags put into a button, followed by the sprite frame and tint expected from
// them.
struct LookCase {
    const char* szName;
    int32_t bEnabled;
    int32_t bSelected;
    int32_t bHovered;
    int32_t bPressed;
    int32_t bGrey;
    int32_t nFrame;
    uint32_t dwColor;
};

// The rows fix the precedence: disabled (frame 4) over selected (3) over pressed (2) over hovered
// (1) over normal (0). The grey flag changes the tint of the disabled look and leaves its frame
// alone.
TEST_F(Button, LooksByState) {
    const LookCase aCases[] = {
        {"normal", 1, 0, 0, 0, 0, 0, 0xFF808080},
        {"hovered", 1, 0, 1, 0, 0, 1, 0xFF808080},
        {"pressed", 1, 0, 1, 1, 0, 2, 0xFF808080},
        {"selected beats hovered", 1, 1, 1, 1, 0, 3, 0xFF808080},
        {"disabled beats all", 0, 1, 1, 1, 0, 4, 0xFF808080},
        {"disabled grey", 0, 0, 0, 0, 1, 4, 0xff7f7f7f},
    };
    for (const LookCase& c : aCases) {
        SButton* p = Add(7, nullptr);
        p->m_bEnabled = c.bEnabled;
        p->SetSelected(c.bSelected);
        p->m_bHovered = c.bHovered;
        p->m_bPressed = c.bPressed;
        p->m_bGrey = c.bGrey;
        // Most flags are written straight to the fields, so Refresh has to run after the last of
        // them to turn the state into a frame and a tint.
        p->Refresh();
        EXPECT_EQ(p->m_Sprite.m_nFrame, c.nFrame) << c.szName;
        EXPECT_EQ(p->m_Sprite.m_dwColor, c.dwColor) << c.szName;
        // The next round adds another button at the same place, so this one is marked dead rather
        // than deleted; the container still holds it.
        p->m_byDead = 1;
    }
    // A captioned plain button tints its normal look almost black: the caption label does the drawing.
    SButton* pPlain = Add(-2, "OK");
    EXPECT_EQ(pPlain->m_Sprite.m_dwColor, 0x01010101u);
    EXPECT_STREQ(pPlain->m_Sprite.m_szText, "OK");
    ASSERT_NE(pPlain->m_pCaptionLabel, nullptr);
    EXPECT_STREQ(pPlain->m_pCaptionLabel->GetText(), "OK");
    // The sprite record merely points at the label, which the button owns. The label must
    // therefore live as long as the record can be drawn.
    EXPECT_EQ(pPlain->m_Sprite.m_pLabel, pPlain->m_pCaptionLabel.get());
}

struct ClickCase {
    uint32_t uGap;
    int nReports;
};

// The gap must be more than 500 ms. After a click at 10000, a release at 10500 is 500 later and is
// swallowed, while one at 10501 reports.
TEST_F(Button, ClicksCloserThan500MsAreSwallowed) {
    const ClickCase aCases[] = {{400, 1}, {500, 1}, {501, 2}, {600, 2}};
    for (const ClickCase& c : aCases) {
        // The listener is shared by all rounds, so old reports have to go before the new ones are
        // counted.
        m_listener.m_vEvents.clear();
        SButton* p = Add(7, nullptr);
        EXPECT_EQ(Click(p, 10000), 1);
        EXPECT_EQ(Click(p, 10000 + c.uGap), 1) << "a swallowed release is still consumed";
        EXPECT_EQ(m_listener.Count(0), c.nReports) << c.uGap;
        EXPECT_EQ(m_listener.m_vEvents.front(), (std::pair<int32_t, int32_t>{55, 0}));
        p->m_byDead = 1;
    }
    // The swallowed release keeps the button pressed: the next release reports without a new press.
    m_listener.m_vEvents.clear();
    SButton* p = Add(7, nullptr);
    Click(p, 20000);
    Click(p, 20100);
    EXPECT_EQ(p->m_bPressed, 1);
    // This moment shows which click the gap is measured from. It is 600 ms after the reported
    // click at 20000 but exactly 500 after the swallowed one at 20100. The release reports, so a
    // swallowed click does not restart the wait.
    g_nGameTime = 20600;
    EXPECT_EQ(p->OnMouseEvent(kMouseLeftUp, 0, 110, 110), 1);
    EXPECT_EQ(m_listener.Count(0), 2);
    EXPECT_EQ(p->m_bPressed, 0);
}

// The steps share one button, and each switch is turned back on before the next step, so each
// refusal has a single cause.
TEST_F(Button, AClickNeedsPressAndReleaseOverAVisibleEnabledButton) {
    SButton* p = Add(7, nullptr);
    g_nGameTime = 50000;
    // Released elsewhere: no click, and the press is forgotten.
    p->OnMouseEvent(kMouseLeftDown, 1, 110, 110);
    // A release off the button answers 0, which leaves it to other controls, yet it still clears
    // the pressed state.
    EXPECT_EQ(p->OnMouseEvent(kMouseLeftUp, 0, 300, 300), 0);
    EXPECT_EQ(p->m_bPressed, 0);
    EXPECT_EQ(p->OnMouseEvent(kMouseLeftUp, 0, 110, 110), 0) << "a release without a press";
    EXPECT_TRUE(m_listener.m_vEvents.empty());
    // Disabled: the press is still answered, but nothing is reported.
    p->m_bEnabled = 0;
    EXPECT_EQ(p->OnMouseEvent(kMouseLeftDown, 1, 110, 110), 1);
    // The test wrote m_bEnabled without a Refresh, so frame 4 here comes from the press event,
    // which updates the look itself.
    EXPECT_EQ(p->m_Sprite.m_nFrame, 4);
    p->OnMouseEvent(kMouseLeftUp, 0, 110, 110);
    EXPECT_TRUE(m_listener.m_vEvents.empty());
    p->m_bEnabled = 1;
    // Hidden: press and release are consumed, nothing reported.
    p->m_bVisible = 0;
    EXPECT_EQ(p->OnMouseEvent(kMouseLeftDown, 1, 110, 110), 1);
    EXPECT_EQ(p->OnMouseEvent(kMouseLeftUp, 0, 110, 110), 1);
    EXPECT_TRUE(m_listener.m_vEvents.empty());
    p->m_bVisible = 1;
    // Without a listener nothing is reported and the release is not consumed.
    p->SetEventListener(nullptr);
    p->OnMouseEvent(kMouseLeftDown, 1, 110, 110);
    // The same release answered 1 while a listener was set: what the button returns for a click
    // depends on the report being taken.
    EXPECT_EQ(p->OnMouseEvent(kMouseLeftUp, 0, 110, 110), 0);
    p->m_bTakesMouse = 0;
    // With m_bTakesMouse off even a press right over the button answers 0.
    EXPECT_EQ(p->OnMouseEvent(kMouseLeftDown, 1, 110, 110), 0);
}

TEST_F(Button, HoverReportsComeForMovesAnywhereOverTheWindow) {
    SButton* p = Add(7, nullptr);
    auto* pNeighbour = new SPanel(5, 400, 400, 50, 50, 0xFFFFFFFF, 4);
    Container().AddControl(pNeighbour);
    // The move goes through the container, which passes it to controls that are not under the
    // mouse. The point (420, 420) lies on the panel, far from the button.
    Container().OnMouseEvent(kMouseMove, 0, 420, 420);
    EXPECT_TRUE(m_listener.m_vEvents.empty()) << "the switch is off";
    p->m_bHoverReport = 1;
    Container().OnMouseEvent(kMouseMove, 0, 420, 420);
    EXPECT_EQ(m_listener.Count(2), 1) << "the move is over another control of the walk";
    // The report is independent of the hover state, which stays off because the mouse is not over
    // the button.
    EXPECT_EQ(p->m_bHovered, 0);
}

TEST_F(Button, CaptionsHoverTextsAndTheirPlace) {
    // A string of the test's own, so that a write through the caption pointer would show in the
    // comparison below.
    std::string strCaption = "Buy_now";
    SButton* p = Add(7, strCaption.c_str());
    EXPECT_EQ(strCaption, "Buy_now") << "the caller's text is copied, never written";
    ASSERT_NE(p->m_pHoverText, nullptr);
    // Underscores in a caption become spaces in the hover text.
    EXPECT_STREQ(p->m_pHoverText->GetText(), "Buy now");
    EXPECT_EQ(p->m_pHoverText->m_bVisible, 0);
    EXPECT_EQ(p->m_pHoverText->m_nOverlay, 1);
    EXPECT_EQ(p->m_pCaptionLabel, nullptr) << "a picture button draws no caption label";
    // This adds a second button at the same place. The mouse events below go straight to p, so the
    // two do not compete for them.
    EXPECT_EQ(Add(7, " ")->m_pHoverText, nullptr) << "one space is no caption";
    // Hovering shows the hover text in list 28 beside the button.
    p->OnMouseEvent(kMouseMove, 0, 110, 110);
    EXPECT_EQ(p->m_pHoverText->m_bVisible, 1);
    EXPECT_EQ(p->m_pHoverText->m_aLabels[0].m_nBoxMode, 1);
    auto v = Of(Frame(), &p->m_pHoverText->m_aLineSprites[0]);
    // The size is asserted because v[0] is read next; an EXPECT would go on and index an empty
    // vector.
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].nList, 28);
    // x = button x + hover x (button width - 10) + the left-alignment margin 8.
    EXPECT_FLOAT_EQ(v[0].fX, 100.0f + 70.0f + 8.0f);
    // The point lies outside the button, so this move ends the hover: the text is hidden, its box
    // mode goes back to 0 and it queues no record.
    p->OnMouseEvent(kMouseMove, 0, 10, 10);
    EXPECT_EQ(p->m_pHoverText->m_bVisible, 0);
    EXPECT_EQ(p->m_pHoverText->m_aLabels[0].m_nBoxMode, 0);
    EXPECT_TRUE(Of(Frame(), &p->m_pHoverText->m_aLineSprites[0]).empty());
    // SetText changes caption and hover text together.
    p->SetText("Sell");
    EXPECT_STREQ(p->m_Sprite.m_szText, "Sell");
    EXPECT_STREQ(p->m_pHoverText->GetText(), "Sell");
    p->SetText(nullptr);
    // A null text leaves an empty string in the sprite, not a null pointer, so the text can still
    // be read.
    EXPECT_STREQ(p->m_Sprite.m_szText, "");
}

// Unflipped, the text would start at about 980 + 70 + 8 = 1058, beyond the 1024 pixel width.
TEST_F(Button, AHoverTextNearTheRightEdgeEndsAtTheEdge) {
    SButton* p = Add(7, "Caption", 980, 100);
    p->OnMouseEvent(kMouseMove, 0, 990, 110);
    const SText& rHover = *p->m_pHoverText;
    const auto v = Of(Frame(), &p->m_pHoverText->m_aLineSprites[0]);
    ASSERT_EQ(v.size(), 1u);
    // Flipped: position x = render width - 2 x hover x - hover width, then the hover text's own x + 8.
    const float fPosition = 1024.0f - 2.0f * rHover.m_fX - rHover.m_fWidth;
    // The sum reduces to 1024 - hover x - hover width + 8, so a wider text starts further to the
    // left.
    EXPECT_FLOAT_EQ(v[0].fX, fPosition + rHover.m_fX + 8.0f);
}

// Both looks are worked out while the frame is rendered. The blink follows the game time alone,
// giving frame 1 at 750 and frame 0 at 1500 with no mouse event between. The at(0) calls throw if
// the button queued no record.
TEST_F(Button, BlinkingAndFixedLooks) {
    SButton* p = Add(7, nullptr);
    p->m_byBlink = 1;
    g_nGameTime = 750;
    EXPECT_EQ(Of(Frame(), &p->m_Sprite).at(0).nFrame, 1);
    g_nGameTime = 1500;
    EXPECT_EQ(Of(Frame(), &p->m_Sprite).at(0).nFrame, 0);
    SButton* pBlue = Add(7, nullptr);
    // The id replaces the 55 given by Add. The button then draws in a fixed colour instead of the
    // 0xFF808080 it was built with.
    pBlue->m_nControlId = 4628;
    EXPECT_EQ(Of(Frame(), &pBlue->m_Sprite).at(0).dwColor, 0xaa000077u);
}

TEST_F(Button, Picture428ShowsOnlyWhileTheShopWindowIsHidden) {
    // This scene takes the place of the one from SetUp and has a container and cursor of its own,
    // so the cursor must be hidden again.
    MakeScene(30000);
    Container().m_pCursor->m_bVisible = 0;
    SButton* p = Add(428, nullptr);
    auto* pShopWindow = new SControl(0, 0, 1, 1);
    // The button finds the window by this id and looks at its visible flag, so a bare control is
    // enough to play the part.
    pShopWindow->m_nControlId = 6000011;
    Container().AddControl(pShopWindow);
    // The hidden button still queues its record, marked not visible; at(0) would throw if it were
    // missing.
    EXPECT_EQ(Of(Frame(), &p->m_Sprite).at(0).nVisible, 0);
    pShopWindow->m_bVisible = 0;
    EXPECT_EQ(Of(Frame(), &p->m_Sprite).at(0).nVisible, 1);
}

// Style and state of a flat button, then the colours expected for the fill, the frame around it
// and the caption.
struct FlatCase {
    const char* szName;
    int32_t nStyle;
    int32_t bEnabled;
    int32_t bSelected;
    int32_t bHovered;
    uint32_t dwInner;
    uint32_t dwOuter;
    uint32_t dwCaption;
};

// Disabled wins over selected, and selected over hovered. Style 1 takes the dark colours, styles 0
// and 2 the light ones. The style makes no difference to the frame and caption colours of a
// selected button.
TEST_F(Button, FlatButtonColoursFollowStateAndStyle) {
    const FlatCase aCases[] = {
        {"disabled", 1, 0, 1, 1, 0xff2a2622, 0xff3e3830, 0xff7e766c},
        {"selected dark", 1, 1, 1, 1, 0xff3a2f20, 0xffb08a4a, 0xfff0c878},
        {"selected light", 0, 1, 1, 0, 0xff4a3b24, 0xffb08a4a, 0xfff0c878},
        {"hovered dark", 1, 1, 0, 1, 0xff453828, 0xff4e4234, 0xfff2eee6},
        {"hovered light", 2, 1, 0, 1, 0xff453828, 0xff8a6a3a, 0xfff0dca8},
        {"normal dark", 1, 1, 0, 0, 0xff29231d, 0xff4e4234, 0xffc8bba6},
        {"normal light", 0, 1, 0, 0, 0xff372d21, 0xff8a6a3a, 0xfff0dca8},
    };
    for (const FlatCase& c : aCases) {
        auto* p = new SFlatButton(100, 100, 80, 20, "Go", c.nStyle);
        Container().AddControl(p);
        p->m_bEnabled = c.bEnabled;
        p->m_bSelected = c.bSelected;
        p->m_bHovered = c.bHovered;
        // The flags were written without a Refresh, so rendering has to pick them up. The caption
        // colour below is read from the label's sprite and is valid only after this call.
        const auto v = Frame();
        const auto vOuter = Of(v, &p->m_pOuterPiece->m_Sprite);
        const auto vInner = Of(v, &p->m_pInnerPiece->m_Sprite);
        ASSERT_EQ(vOuter.size(), 1u) << c.szName;
        ASSERT_EQ(vInner.size(), 1u) << c.szName;
        EXPECT_EQ(vOuter[0].dwColor, c.dwOuter) << c.szName;
        EXPECT_EQ(vInner[0].dwColor, c.dwInner) << c.szName;
        EXPECT_EQ(p->m_pCaption->m_aLineSprites[0].m_dwColor, c.dwCaption) << c.szName;
        // The frame is one line thick around the fill.
        EXPECT_FLOAT_EQ(vOuter[0].fX, 100.0f) << c.szName;
        EXPECT_FLOAT_EQ(vInner[0].fX, 101.0f) << c.szName;
        // One pixel goes on each side: the fill starts at 100 + 1 and is 80 - 2 = 78 wide.
        EXPECT_FLOAT_EQ(vInner[0].fWidth, 78.0f) << c.szName;
        EXPECT_TRUE(Of(v, &p->m_Sprite).empty()) << "the button's own record draws nothing";
        EXPECT_EQ(p->m_pHoverText, nullptr);
        p->m_byDead = 1;
    }
}

TEST_F(Button, AFlatButtonWithoutCaptionDrawsOnlyItsFrame) {
    auto* p = new SFlatButton(100, 100, 80, 20, nullptr, 1);
    Container().AddControl(p);
    auto v = Frame();
    // The whole frame is counted: the outer and the inner piece and nothing else. The caption
    // control exists even without a text, which lets SetText fill it later.
    EXPECT_EQ(v.size(), 2u);
    EXPECT_TRUE(Of(v, &p->m_pCaption->m_aLineSprites[0]).empty());
    p->SetText("Now");
    v = Frame();
    EXPECT_EQ(Of(v, &p->m_pCaption->m_aLineSprites[0]).size(), 1u);
    EXPECT_STREQ(p->m_pCaption->GetText(), "Now");
    // A style change alone shows at the next render.
    const uint32_t dwBefore = Of(v, &p->m_pInnerPiece->m_Sprite).at(0).dwColor;
    // Written straight to the field. By the colour table above, the fill of an idle button goes
    // from 0xff29231d to 0xff372d21.
    p->m_nStyle = 0;
    EXPECT_NE(Of(Frame(), &p->m_pInnerPiece->m_Sprite).at(0).dwColor, dwBefore);
}

TEST_F(Button, AButtonBoxNeverReports) {
    SButtonBox box(0, 0, 10, 10, 1, 2, 3, 4, 5, 6, 7);
    box.SetEventListener(&m_listener);
    // The box drops the listener it is given, so ReportEvent has nobody to tell and answers 0.
    EXPECT_EQ(box.m_pListener, nullptr);
    EXPECT_EQ(box.ReportEvent(0), 0);
    EXPECT_EQ(box.m_nKind, -1);
}

} // namespace
