// The control container's routing: the cursor first, modal capture, the top-window start and the walk
// after it, focus moves on presses into edit boxes, keys stopping at the first consumer, characters to
// the focus, the frame walk's list numbers and the search by id.
#include <algorithm>
#include <functional>
#include <map>
#include <random>

#include "ui/s_editable_text.h"
#include "ui/s_panel.h"
#include "ui_test_support.h"

namespace {

using uitest::ProbeControl;
using uitest::TestScene;
using uitest::UiTest;

// A probe that knows its own name (the frame walk tests compare logs with a walk of their own) and can run
// a change of the tree while it is rendered.
class NamedProbe : public ProbeControl {
public:
    // The tag is kept here as well as passed to ProbeControl, so PlainFrameWalk can build the
    // expected log lines from the control alone.
    NamedProbe(const std::string& strTag, std::vector<std::string>* pLog, float fX, float fY)
        : ProbeControl(strTag, pLog, fX, fY), m_strTag(strTag) {}
    // The base call logs first and the hook runs after it, so a control's own line stands in the
    // log before any change it makes to the tree. An empty m_onRender is skipped, because calling
    // an empty std::function throws.
    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t n) override {
        ProbeControl::Render(pLists, fParentX, fParentY, nListIndex, n);
        if (m_onRender) {
            m_onRender();
        }
    }
    std::string m_strTag;
    std::function<void()> m_onRender;
};

// The fixture shares its name with the accessor UiTest::Container(). Inside this class and its
// tests the plain name means the class, so the accessor must be called with the UiTest::
// qualifier.
class Container : public UiTest {
protected:
    // The cursor is read from the container only after the device and the scene have been made. It
    // is hidden so that it takes no part unless a test turns it on again.
    void SetUp() override {
        UiTest::SetUp();
        MakeDevice();
        MakeScene();
        m_pCursor = UiTest::Container().m_pCursor;
        m_pCursor->m_bVisible = 0;
    }
    // AddControl and AddChild put the new control in front of its siblings. Tests therefore create
    // controls in the reverse of the order they expect: the last probe made is the first one
    // visited.
    ProbeControl* Probe(const char* szName, SControl* pParent, float fX = 0, float fY = 0) {
        auto* p = new ProbeControl(szName, &m_vLog, fX, fY);
        if (pParent == nullptr) {
            UiTest::Container().AddControl(p);
        } else {
            pParent->AddChild(p);
        }
        return p;
    }
    // One log is shared by all probes of a test, so it records the order across controls and not
    // just which of them were called.
    std::vector<std::string> m_vLog;
    SCursor* m_pCursor = nullptr;
};

TEST_F(Container, EveryVisibleControlSeesTheMoveInItsParentsCoordinates) {
    ProbeControl* pLater = Probe("B", nullptr, 300, 0);
    ProbeControl* pWindow = Probe("A", nullptr, 100, 50); // added last: visited first
    Probe("A1", pWindow, 10, 10);
    ProbeControl* pHidden = Probe("C", nullptr);
    pHidden->m_bVisible = 0;
    Probe("C1", pHidden);
    // B is the last one visited, and its result of 1 is what the container answers, although A and
    // A1 report nothing consumed.
    pLater->m_nMouseResult = 1;
    // A stands at the root and gets 500,400 unchanged. Its child A1 gets the point less A's
    // position: 500-100 and 400-50, so 400,350. The hidden C comes first in the order but leaves
    // no line, and neither does its child C1.
    EXPECT_EQ(UiTest::Container().OnMouseEvent(kMouseMove, 0, 500, 400), 1);
    EXPECT_EQ(m_vLog, (std::vector<std::string>{"A:mouse512@500,400", "A1:mouse512@400,350", "B:mouse512@500,400"}));
}

TEST_F(Container, TheCursorSeesTheRawEventFirst) {
    // SetUp hid the cursor, so it has to be made visible before it can follow the event.
    m_pCursor->m_bVisible = 1;
    Probe("A", nullptr);
    UiTest::Container().OnMouseEvent(kMouseMove, 0, 321, 123);
    EXPECT_FLOAT_EQ(m_pCursor->m_fX, 321.0f);
    EXPECT_FLOAT_EQ(m_pCursor->m_fY, 123.0f);
}

TEST_F(Container, AVisibleModalControlTakesTheWalkWithTheControlsAfterIt) {
    ProbeControl* pAfter = Probe("after", nullptr);
    ProbeControl* pModal = Probe("modal", nullptr, 200, 200);
    Probe("inside", pModal, 5, 5);
    Probe("before", nullptr);
    ProbeControl* pWindow = Probe("top", nullptr, 0, 0);
    // The window covers the point 10,10 and would start the walk if no modal control were set. Its
    // absence from the log below shows that modal capture is decided before the top-window search.
    RegisterTopWindow(pWindow);
    pModal->m_bModal = 1;
    // Capture needs three things together: an entry in this array, m_bModal set and m_bVisible
    // equal to 1. The two later parts of the test take away one flag each and leave the entry in
    // place.
    UiTest::Container().m_apModalControls[4] = pModal;
    // The child order is top, before, modal, after. The walk starts at modal and goes on to after,
    // so top and before see nothing. The child inside gets 10-200 = -190 on both axes, which shows
    // that the point need not lie within the modal control.
    UiTest::Container().OnMouseEvent(kMouseLeftDown, 0, 10, 10);
    // No top-window search: the registered window under the point is not the start, and the modal control
    // gets the point unshifted (offset 0, 0).
    EXPECT_EQ(m_vLog,
              (std::vector<std::string>{"modal:mouse513@10,10", "inside:mouse513@-190,-190", "after:mouse513@10,10"}));
    (void)pAfter;
    // A visible flag of 2 is not exactly 1: no capture, but the ordinary walk still visits the control.
    m_vLog.clear();
    pModal->m_bVisible = 2;
    // Without registered windows the walk begins at the first child, so a first log line from
    // "top" can only mean that the modal entry was passed over.
    ClearTopWindows();
    UiTest::Container().OnMouseEvent(kMouseMove, 0, 10, 10);
    EXPECT_EQ(m_vLog.front(), "top:mouse512@10,10");
    EXPECT_NE(std::find(m_vLog.begin(), m_vLog.end(), "modal:mouse512@10,10"), m_vLog.end());
    // A modal flag not set captures nothing either.
    m_vLog.clear();
    pModal->m_bVisible = 1;
    pModal->m_bModal = 0;
    UiTest::Container().OnMouseEvent(kMouseMove, 0, 10, 10);
    EXPECT_EQ(m_vLog.front(), "top:mouse512@10,10");
    // The test empties the slot it filled, so the container no longer names the control when the
    // fixture is torn down.
    UiTest::Container().m_apModalControls[4] = nullptr;
}

TEST_F(Container, TheTopWindowUnderThePointStartsTheWalk) {
    Probe("after", nullptr);
    ProbeControl* pHost = Probe("host", nullptr, 100, 100);
    ProbeControl* pWindow = Probe("window", pHost, 50, 50); // screen 150..250
    Probe("inner", pWindow, 5, 5);
    Probe("sibling-before", pHost);
    Probe("first", nullptr);
    RegisterTopWindow(pWindow);
    // The window's parent stands at 100,100, so the window gets 60,70. The window stands at 50,50
    // within that parent, so inner gets 10,20. The walk then climbs past the host, which is not
    // called itself, and reaches "after" with the unshifted 160,170. "sibling-before" and "first"
    // come earlier in the order and are left out.
    UiTest::Container().OnMouseEvent(kMouseMove, 0, 160, 170);
    // The point reaches the window in its parent's coordinates; the walk then goes on after it, never to
    // the controls visited before it.
    EXPECT_EQ(m_vLog,
              (std::vector<std::string>{"window:mouse512@60,70", "inner:mouse512@10,20", "after:mouse512@160,170"}));
    m_vLog.clear();
    UiTest::Container().OnMouseEvent(kMouseMove, 0, 10, 10);
    EXPECT_EQ(m_vLog.front(), "first:mouse512@10,10") << "outside every window the whole tree walks";
}

TEST_F(Container, APressThatFocusesAnEditBoxMovesTheFocus) {
    auto* pEdit = new SEditableText(-1, nullptr, 20, 0, 0xFFFFFFFF, 10, 10, 100, 20, 0, 0, 0, 0);
    UiTest::Container().AddControl(pEdit);
    ProbeControl* pOther = Probe("other", nullptr, 500, 500);
    pOther->m_nMouseResult = 1;
    // The probe is set up to take the focus on a press. This makes the check below meaningful: the
    // container must refuse the probe for its type, not because it never asked.
    pOther->m_bFocusOnPress = 1;
    // The edit box covers 10..110 by 10..30, so 20,15 lies inside it. Both sides must agree
    // afterwards: the container's m_pFocus and the box's own m_bFocused.
    EXPECT_EQ(UiTest::Container().OnMouseEvent(kMouseLeftDown, 0, 20, 15), 1);
    EXPECT_EQ(UiTest::Container().m_pFocus, pEdit);
    EXPECT_EQ(pEdit->m_bFocused, 1);
    // A control that is not an edit box never receives the focus from the container, and a click beside
    // every edit box leaves the focus where it was.
    UiTest::Container().OnMouseEvent(kMouseLeftDown, 0, 550, 550);
    EXPECT_EQ(UiTest::Container().m_pFocus, pEdit);
    // Two controls that both consume one click both see it.
    ProbeControl* pThird = Probe("third", nullptr, 500, 500);
    pThird->m_nMouseResult = 1;
    m_vLog.clear();
    // A mouse event is not stopped by its first consumer, unlike a key. Both probes cover 550,550
    // and answer 1, and both must be in the log. The edit box is no probe and writes no line,
    // hence the size of 2.
    EXPECT_EQ(UiTest::Container().OnMouseEvent(kMouseLeftUp, 0, 550, 550), 1);
    EXPECT_EQ(m_vLog.size(), 2u);
}

TEST_F(Container, KeysStopAtTheFirstConsumerCharactersGoToTheFocus) {
    ProbeControl* pLast = Probe("last", nullptr);
    ProbeControl* pSecond = Probe("second", nullptr);
    Probe("first", nullptr);
    ProbeControl* pHidden = Probe("hidden", nullptr);
    pHidden->m_bVisible = 0;
    // The hidden control comes first in the order and would consume the key. That the key still
    // reaches "first" and "second" shows that visibility is checked before the control is asked.
    pHidden->m_nKeyResult = 1;
    pSecond->m_nKeyResult = 1;
    // "first" answers 0 and lets the key go on, "second" answers 1 and ends the walk, so "last"
    // gets no line. With no consumer, the second call below logs all three visible probes and
    // returns 0.
    EXPECT_EQ(UiTest::Container().OnKeyDownEvent(65), 1);
    EXPECT_EQ(m_vLog, (std::vector<std::string>{"first:key65", "second:key65"}));
    pSecond->m_nKeyResult = 0;
    m_vLog.clear();
    EXPECT_EQ(UiTest::Container().OnKeyDownEvent(65), 0);
    EXPECT_EQ(m_vLog.size(), 3u);
    EXPECT_EQ(UiTest::Container().OnKeyUpEvent(65), 0) << "releases never reach a control";
    m_vLog.clear();
    EXPECT_EQ(UiTest::Container().OnCharEvent('a', 0), 0) << "no focus, no taker";
    // The focus is written straight into the field because SetFocus accepts conditions of its own,
    // and only the delivery of characters is tested here.
    UiTest::Container().m_pFocus = pLast;
    pLast->m_bVisible = 0; // characters go to the focus whatever its visibility
    // 0x1C1 is 449; its low byte 0xC1 is 193, the number the probe logs.
    EXPECT_EQ(UiTest::Container().OnCharEvent(0x1C1, 0), 1);
    EXPECT_EQ(m_vLog, (std::vector<std::string>{"last:char193"})) << "the low byte only";
    UiTest::Container().m_pFocus = nullptr;
}

TEST_F(Container, ChatFocusLockKeepsTheFocusOnEditBoxes) {
    auto* pEdit = new SEditableText(-1, nullptr, 20, 0, 0xFFFFFFFF, 0, 0, 100, 20, 0, 0, 0, 0);
    auto* pOtherEdit = new SEditableText(-1, nullptr, 20, 0, 0xFFFFFFFF, 0, 40, 100, 20, 0, 0, 0, 0);
    UiTest::Container().AddControl(pEdit);
    UiTest::Container().AddControl(pOtherEdit);
    ProbeControl* pButton = Probe("button", nullptr);
    UiTest::Container().SetFocus(pEdit);
    // With the lock set, SetFocus ignores null and any control that is not an edit box, but it
    // still moves the focus from one edit box to another. The old box must lose its m_bFocused
    // flag in that move.
    g_nChatLineLock = 1;
    UiTest::Container().SetFocus(nullptr);
    UiTest::Container().SetFocus(pButton);
    EXPECT_EQ(UiTest::Container().m_pFocus, pEdit);
    EXPECT_EQ(pEdit->m_bFocused, 1);
    UiTest::Container().SetFocus(pOtherEdit);
    EXPECT_EQ(UiTest::Container().m_pFocus, pOtherEdit);
    EXPECT_EQ(pEdit->m_bFocused, 0);
    // The lock is a global and would outlive the fixture, so it is released here. The same
    // SetFocus(nullptr) that was ignored under the lock must now clear the focus.
    g_nChatLineLock = 0;
    UiTest::Container().SetFocus(nullptr);
    EXPECT_EQ(pOtherEdit->m_bFocused, 0);
}

TEST_F(Container, FrameListNumbersCountDescentsAndNeverGoDown) {
    ProbeControl* pB = Probe("B", nullptr, 300, 0);
    Probe("B1", pB);
    ProbeControl* pA = Probe("A", nullptr, 10, 20);
    ProbeControl* pA1 = Probe("A1", pA, 1, 2);
    Probe("A1a", pA1);
    m_pCursor->m_bVisible = 1;
    // One frame serves both checks: it fills m_vLog through the probes and returns the sprite
    // records, from which those of the cursor are picked out.
    const auto vCursor = uitest::Of(Frame(), &m_pCursor->m_Sprite);
    // Root 0; A 1; A1 2 at A's position; A1a 3; B after the climb keeps 3, its child 4.
    EXPECT_EQ(m_vLog, (std::vector<std::string>{"A:render1@0,0", "A1:render2@10,20", "A1a:render3@11,22",
                                                "B:render3@0,0", "B1:render4@300,0"}));
    ASSERT_EQ(vCursor.size(), 1u);
    // The cursor goes to list 29 whatever the depth of the tree; the deepest control here reaches
    // only list 4.
    EXPECT_EQ(vCursor[0].nList, 29);
}

TEST_F(Container, ControlsBeyondTheThirtiethDescentAreNotDrawnTheCursorAlways) {
    SControl* pParent = nullptr;
    std::vector<SPanel*> vPanels;
    // Each panel is the only child of the one before it, so every level adds one descent and panel
    // i is rendered with list number i+1. Panel 28 gets 29, the last list accepted, and panel 29
    // gets 30 and leaves no record.
    for (int i = 0; i < 32; ++i) {
        auto* p = new SPanel(5, 0, 0, 10, 10, 0xFFFFFFFF, 4);
        if (pParent == nullptr) {
            UiTest::Container().AddControl(p);
        } else {
            pParent->AddChild(p);
        }
        vPanels.push_back(p);
        pParent = p;
    }
    m_pCursor->m_bVisible = 1;
    const auto v = Frame();
    EXPECT_EQ(uitest::Of(v, &vPanels[28]->m_Sprite).at(0).nList, 29);
    EXPECT_TRUE(uitest::Of(v, &vPanels[29]->m_Sprite).empty()) << "list 30 is refused";
    EXPECT_TRUE(uitest::Of(v, &vPanels[31]->m_Sprite).empty());
    EXPECT_EQ(uitest::Of(v, &m_pCursor->m_Sprite).size(), 1u);
}

// One case names the control to raise and the order of the root's children expected afterwards,
// first child first.
struct RaiseCase {
    const char* szName;
    const char* szRaised; // "" raises null, "root" the root control
    std::vector<std::string> vOrder;
};

class RaiseControlOrder : public Container, public testing::WithParamInterface<RaiseCase> {};

TEST_P(RaiseControlOrder, MovesTheControlBehindItsSiblings) {
    const RaiseCase& c = GetParam();
    SControl* pRoot = UiTest::Container().m_pRootControl;
    // The entries for "" and "root" let the table pass null and a control without a parent through
    // the same lookup as the others. Neither can match a child in the loop below, so they never
    // show up in the order.
    std::map<std::string, SControl*> mControls{{"", nullptr}, {"root", pRoot}};
    for (const char* szName : {"D", "C", "B", "A"}) {
        mControls[szName] = Probe(szName, nullptr); // A B C D
    }
    Probe("B1", static_cast<ProbeControl*>(mControls["B"]));
    RaiseControl(mControls.at(c.szRaised));
    std::vector<std::string> vOrder;
    const TreeNode* pPrev = nullptr;
    // The links are checked in both directions along with the parent. A move that repaired only
    // the forward chain would give the right order and still leave the list broken for a backward
    // step or a later Unlink.
    for (const TreeNode* p = pRoot->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        EXPECT_EQ(p->GetPrevSibling(), pPrev);
        EXPECT_EQ(p->GetParent(), pRoot);
        pPrev = p;
        for (const auto& [strName, pControl] : mControls) {
            if (pControl == p) {
                vOrder.push_back(strName);
            }
        }
    }
    EXPECT_EQ(vOrder, c.vOrder);
    // The frame walk follows the new order; a raised window takes its children along.
    Frame();
    std::vector<std::string> vRendered;
    for (const std::string& strLine : m_vLog) {
        // A log line reads like "B1:render3@0,0"; the part before the colon is the probe's name.
        // No event was sent before the frame, so the log holds nothing but render lines.
        vRendered.push_back(strLine.substr(0, strLine.find(':')));
    }
    std::vector<std::string> vExpected;
    for (const std::string& strName : c.vOrder) {
        vExpected.push_back(strName);
        // B1 must directly follow B wherever B ends up. Raising B gives A, C, D, B, B1.
        if (strName == "B") {
            vExpected.push_back("B1");
        }
    }
    EXPECT_EQ(vRendered, vExpected);
}

// The names become parts of the test names, so they must be unique and free of spaces. The last
// three cases must leave the order alone: the last child, null and the root.
INSTANTIATE_TEST_SUITE_P(Cases, RaiseControlOrder,
                         testing::Values(RaiseCase{"First", "A", {"B", "C", "D", "A"}},
                                         RaiseCase{"MiddleWithChild", "B", {"A", "C", "D", "B"}},
                                         RaiseCase{"BeforeLast", "C", {"A", "B", "D", "C"}},
                                         RaiseCase{"AlreadyLast", "D", {"A", "B", "C", "D"}},
                                         RaiseCase{"Null", "", {"A", "B", "C", "D"}},
                                         RaiseCase{"WithoutParent", "root", {"A", "B", "C", "D"}}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(Container, ARaisedWindowIsDrawnAboveAndHitFirst) {
    SControl* pRoot = UiTest::Container().m_pRootControl;
    auto* pLower = new SPanel(5, 0, 0, 100, 100, 0xFFFFFFFF, 4);
    auto* pUpper = new SPanel(5, 50, 50, 100, 100, 0xFFFFFFFF, 4);
    pRoot->AddChild(pLower);
    pRoot->AddChild(pUpper); // pUpper first in the child order: below pLower
    RegisterTopWindow(pUpper);
    RegisterTopWindow(pLower);
    // The panels overlap in 50..100 on both axes, so 75,75 lies in both. The later sibling counts
    // as the upper one, which is pLower until pUpper is raised to the end.
    EXPECT_EQ(FindTopWindowAt(75, 75, nullptr, nullptr), pLower);
    RaiseControl(pUpper);
    EXPECT_EQ(FindTopWindowAt(75, 75, nullptr, nullptr), pUpper);
    const auto v = Frame();
    const auto vLower = uitest::Of(v, &pLower->m_Sprite);
    const auto vUpper = uitest::Of(v, &pUpper->m_Sprite);
    // One record for each panel is required before the positions are compared. Otherwise find_if
    // could return the end of the list, and the comparison could pass for a panel that was never
    // drawn.
    ASSERT_EQ(vLower.size(), 1u);
    ASSERT_EQ(vUpper.size(), 1u);
    const auto itLower =
        std::find_if(v.begin(), v.end(), [&](const auto& r) { return r.pRecord == &pLower->m_Sprite; });
    const auto itUpper =
        std::find_if(v.begin(), v.end(), [&](const auto& r) { return r.pRecord == &pUpper->m_Sprite; });
    // The records stand in drawing order, so the smaller position is drawn earlier and gets
    // covered. Both iterators must point into the same vector for the comparison to be valid.
    EXPECT_LT(itLower, itUpper) << "the raised window is drawn after its sibling";
}

TEST_F(Container, FindControlFindsHiddenButNeverDeadControls) {
    ProbeControl* pHidden = Probe("hidden", nullptr);
    pHidden->m_nControlId = 7;
    pHidden->m_bVisible = 0;
    ProbeControl* pChild = Probe("child", pHidden);
    pChild->m_nControlId = 8;
    EXPECT_EQ(UiTest::Container().FindControl(7), pHidden);
    EXPECT_EQ(UiTest::Container().FindControl(8), pChild);
    // The root carries the id 0 and comes first in the walk, so a search for 0 ends there.
    EXPECT_EQ(UiTest::Container().FindControl(0), UiTest::Container().m_pRootControl);
    // The mark is set on the parent only. The child with id 8 is alive, yet it can no longer be
    // found.
    pHidden->m_byDead = 1;
    EXPECT_EQ(UiTest::Container().FindControl(8), nullptr) << "a dead control hides its subtree";
    EXPECT_EQ(UiTest::Container().FindControl(99), nullptr);
}

TEST_F(Container, ControlEventsReachTheScene) {
    EXPECT_EQ(UiTest::Container().OnControlEvent(42, 2), 1);
    EXPECT_EQ(m_pScene->m_vEvents, (std::vector<std::pair<int32_t, int32_t>>{{42, 2}}));
    // A container made on its own has no scene to pass the event to, so it answers 0 where the
    // fixture's container answers 1.
    SControlContainer orphan;
    EXPECT_EQ(orphan.OnControlEvent(42, 2), 0) << "without a scene";
}

TEST_F(Container, ADeletedControlLeavesNoReferenceBehind) {
    auto* pEdit = new SEditableText(-1, nullptr, 20, 0, 0xFFFFFFFF, 0, 0, 100, 20, 0, 0, 0, 0);
    UiTest::Container().AddControl(pEdit);
    UiTest::Container().SetFocus(pEdit);
    UiTest::Container().m_apModalControls[2] = pEdit;
    m_pCursor->BeginDrag(pEdit);
    // The edit box is held in three places at once: as focus, as modal entry and as the control
    // carried by the cursor. The delete must clear all three, or the character and the frame below
    // would use a freed control.
    delete pEdit;
    EXPECT_EQ(UiTest::Container().m_pFocus, nullptr);
    EXPECT_EQ(UiTest::Container().m_apModalControls[2], nullptr);
    EXPECT_EQ(m_pCursor->m_pCarried, nullptr);
    EXPECT_EQ(UiTest::Container().OnCharEvent('a', 0), 0);
    m_pCursor->m_bVisible = 1;
    Frame();
    EXPECT_EQ(m_pCursor->GetMode(), 0) << "the next render finds nothing carried";
}

// The search by id against the plain pre-order walk it replaces: the root included, a dead control hidden
// with its subtree, the first in pre-order winning, and every way a control tree changes after a search.
SControl* WalkFind(TreeNode* pNode, int32_t nId) {
    // The cast gives null for a plain TreeNode, and the branch ends there with whatever hangs
    // below it. A dead control ends its branch the same way.
    auto* pControl = dynamic_cast<SControl*>(pNode);
    if (pControl == nullptr || pControl->IsDead()) {
        return nullptr;
    }
    // The node is tested before its children, which makes a parent win over a descendant with the
    // same id.
    if (pControl->GetControlId() == nId) {
        return pControl;
    }
    for (TreeNode* pChild = pNode->GetFirstChild(); pChild != nullptr; pChild = pChild->GetNextSibling()) {
        if (SControl* pFound = WalkFind(pChild, nId)) {
            return pFound;
        }
    }
    return nullptr;
}

// These tests search a container of their own, not the one UiTest provides, so the tree holds only
// the root and what the test adds.
class IdTree : public UiTest {
protected:
    // A null parent means the root. As with AddControl, the new control becomes the first child,
    // so a control made later is found before an older one with the same id.
    SControl* Make(int32_t nId, SControl* pParent) {
        auto* p = new SControl(0, 0, 10, 10);
        p->m_nControlId = nId;
        (pParent != nullptr ? pParent : m_container.m_pRootControl)->AddChild(p);
        return p;
    }
    SControlContainer m_container;
};

struct IdCase {
    const char* szName;
    // Builds the tree, searches once (so a stale index would show), changes it and names the answer.
    std::function<SControl*(SControlContainer&, const std::function<SControl*(int32_t, SControl*)>&)> change;
};

class IdSearch : public IdTree, public testing::WithParamInterface<IdCase> {};

constexpr int32_t kId = 42;

TEST_P(IdSearch, FindsWhatThePlainWalkFinds) {
    // The table's lambdas stand outside the fixture and cannot call its protected Make, so it is
    // handed to them as a callable.
    auto make = [&](int32_t nId, SControl* pParent) { return Make(nId, pParent); };
    SControl* pExpected = GetParam().change(m_container, make);
    // The result is checked against the answer the case names and then against the plain walk. A
    // mistake shared by the case and the search would show in the second check, and one shared by
    // both searches in the first.
    EXPECT_EQ(m_container.FindControl(kId), pExpected);
    EXPECT_EQ(m_container.FindControl(kId), WalkFind(m_container.m_pRootControl, kId));
}

const IdCase kIdCases[] = {
    {"DuplicatesFirstInPreOrderWins",
     [](SControlContainer& c, auto make) {
         // The first search settles on pOlder. pNewer then goes in front of it, and its child
         // pDeep, though one level deeper, now comes earlier in pre-order.
         SControl* pOlder = make(kId, nullptr);
         SControl* pInner = make(kId, pOlder);
         c.FindControl(kId);
         SControl* pNewer = make(7, nullptr); // added last, visited first
         SControl* pDeep = make(kId, pNewer);
         (void)pInner;
         return pDeep;
     }},
    {"TheParentBeforeItsChild",
     [](SControlContainer& c, auto make) {
         SControl* pParent = make(kId, nullptr);
         make(kId, pParent);
         c.FindControl(kId);
         return pParent;
     }},
    {"ADeadParentHidesALiveChild",
     [](SControlContainer& c, auto make) {
         SControl* pLater = make(kId, nullptr);
         SControl* pParent = make(1, nullptr);
         make(kId, pParent);
         c.FindControl(kId);
         // The first search finds the child, because pParent was added last and is visited first.
         // With the parent dead, the answer must fall back to pLater.
         pParent->m_byDead = 1;
         return pLater;
     }},
    {"AMarkTakenBackShowsTheChildAgain",
     [](SControlContainer& c, auto make) {
         make(kId, nullptr);
         SControl* pParent = make(1, nullptr);
         SControl* pChild = make(kId, pParent);
         // Here the search runs while the parent is dead and finds the older control. Clearing the
         // mark must bring the child back, so a control hidden once may not be dropped for good.
         pParent->m_byDead = 1;
         c.FindControl(kId);
         pParent->m_byDead = 0;
         return pChild;
     }},
    {"ADeadRootHidesEverything",
     [](SControlContainer& c, auto make) {
         make(kId, nullptr);
         c.FindControl(kId);
         c.m_pRootControl->m_byDead = 1;
         return static_cast<SControl*>(nullptr);
     }},
    {"TheRootItself",
     [](SControlContainer& c, auto make) {
         make(kId, nullptr);
         c.FindControl(kId);
         // The root takes part in the search like any other control, and being first it wins over
         // the child that was found before.
         c.m_pRootControl->m_nControlId = kId;
         return c.m_pRootControl;
     }},
    {"ReParentedUnderADeadControl",
     [](SControlContainer& c, auto make) {
         SControl* pOther = make(kId, nullptr);
         SControl* pDead = make(1, nullptr);
         pDead->m_byDead = 1;
         SControl* pMoved = make(kId, nullptr);
         c.FindControl(kId);
         // pMoved was the first match. Under a dead parent it no longer counts, although it is
         // alive and still linked into the tree.
         pMoved->Unlink();
         pDead->AddChild(pMoved);
         return pOther;
     }},
    {"ReParentedAheadOfTheFormerFirst",
     [](SControlContainer& c, auto make) {
         SControl* pFirst = make(1, nullptr);
         make(kId, pFirst);
         SControl* pMoved = make(kId, make(2, nullptr));
         SControl* pLast = make(3, nullptr);
         (void)pLast;
         c.FindControl(kId);
         pMoved->Unlink();
         // InsertBefore puts its argument in front of the control it is called on. pMoved
         // therefore comes before pFirst, and so before pFirst's child with the same id.
         pFirst->InsertBefore(pMoved);
         return pMoved;
     }},
    {"InsertedAfterAWindow",
     [](SControlContainer& c, auto make) {
         SControl* pWindow = make(1, nullptr);
         SControl* pFirst = make(kId, nullptr);
         c.FindControl(kId);
         pFirst->Unlink();
         pWindow->InsertAfter(pFirst);
         return pFirst;
     }},
    {"Removed",
     [](SControlContainer& c, auto make) {
         SControl* pKept = make(kId, nullptr);
         SControl* pRemoved = make(kId, nullptr);
         c.FindControl(kId);
         pRemoved->Unlink();
         // The deleted control was the answer of the last search. A remembered pointer to it would
         // now point to freed memory.
         delete pRemoved;
         return pKept;
     }},
    {"DeletedWithItsSubtree",
     [](SControlContainer& c, auto make) {
         SControl* pWindow = make(1, nullptr);
         make(kId, make(2, pWindow));
         c.FindControl(kId);
         // The control with the id is a grandchild of the deleted window, so the deletion must be
         // noticed for the whole subtree and not only for its top.
         delete pWindow;
         return static_cast<SControl*>(nullptr);
     }},
    {"UnlinkedButKept",
     [](SControlContainer& c, auto make) {
         SControl* pOut = make(kId, nullptr);
         c.FindControl(kId);
         pOut->Unlink();
         // Adding an unrelated control changes the tree again after the Unlink. The search must
         // not bring pOut back on that occasion.
         c.m_pRootControl->AddChild(new SControl(0, 0, 1, 1)); // the tree lives on
         SControl* pFound = c.FindControl(kId);
         // Once unlinked, pOut is no longer released along with the tree, so the case deletes it
         // itself, after the search that must not find it.
         delete pOut;
         return pFound; // null: the unlinked control is no more part of the tree
     }},
    {"IdChangedAway",
     [](SControlContainer& c, auto make) {
         SControl* pLater = make(kId, nullptr);
         SControl* pChanged = make(kId, nullptr);
         c.FindControl(kId);
         // The id is assigned straight to the field, with no setter involved, and the search must
         // still notice. The next two cases change an id through SetControlId and by copying
         // another control's field.
         pChanged->m_nControlId = 5;
         return pLater;
     }},
    {"IdChangedToTheSearchedOne",
     [](SControlContainer& c, auto make) {
         make(kId, nullptr);
         SControl* pChanged = make(5, nullptr);
         c.FindControl(kId);
         pChanged->SetControlId(kId);
         return pChanged;
     }},
    {"IdCopiedFromAnother",
     [](SControlContainer& c, auto make) {
         SControl* pSource = make(kId, nullptr);
         SControl* pCopy = make(5, nullptr);
         c.FindControl(kId);
         pCopy->m_nControlId = pSource->m_nControlId;
         return pCopy;
     }},
    {"UnderANodeThatIsNoControl",
     [](SControlContainer& c, auto make) {
         SControl* pLater = make(kId, nullptr);
         auto* pNode = new TreeNode(0);
         c.m_pRootControl->AddChild(pNode);
         c.FindControl(kId);
         SControl* pHidden = make(kId, nullptr);
         // pHidden starts as the first child of the root, where it would win. Moving it under the
         // plain node takes it out of the search and leaves pLater as the answer.
         pHidden->Unlink();
         pNode->AddChild(pHidden); // the walk never descends under a node that is no control
         return pLater;
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, IdSearch, testing::ValuesIn(kIdCases),
                         [](const testing::TestParamInfo<IdCase>& info) { return std::string(info.param.szName); });

TEST_F(IdTree, AgreesWithThePlainWalkOverManyChanges) {
    // The fixed seed makes a failing step come up again on the next run with the same standard
    // library.
    std::mt19937 rng(81);
    std::vector<SControl*> vControls;
    auto pick = [&]() { return vControls[std::uniform_int_distribution<size_t>(0, vControls.size() - 1)(rng)]; };
    // A node counts as part of its own subtree, so the test also catches a control picked as its
    // own target.
    auto inSubtree = [](const TreeNode* pNode, const TreeNode* pTop) {
        for (; pNode != nullptr; pNode = pNode->GetParent()) {
            if (pNode == pTop) {
                return true;
            }
        }
        return false;
    };
    for (int nStep = 0; nStep < 3000; ++nStep) {
        const int nOp = std::uniform_int_distribution<int>(0, 9)(rng);
        // With fewer than four controls every step adds one, so pick() is not called on an empty
        // list after a large subtree was deleted. Operation 0 adds to the root, the others below a
        // random control.
        if (vControls.size() < 4 || nOp <= 2) {
            SControl* pParent = vControls.empty() || nOp == 0 ? nullptr : pick();
            // Only eight ids are handed out, so duplicates are frequent and the order of the walk
            // decides most answers.
            vControls.push_back(Make(std::uniform_int_distribution<int32_t>(0, 7)(rng), pParent));
        } else if (nOp == 3) {
            pick()->m_nControlId = std::uniform_int_distribution<int32_t>(0, 7)(rng);
        } else if (nOp == 4) {
            SControl* p = pick();
            p->m_byDead = int8_t(p->m_byDead == 0 ? 1 : 0);
        } else if (nOp == 5 || nOp == 6) {
            SControl* pMoved = pick();
            SControl* pTarget = pick();
            // Linking a control into its own subtree would close a ring of parent links. Such a
            // step changes nothing, so it also skips the comparison.
            if (inSubtree(pTarget, pMoved)) {
                continue;
            }
            pMoved->Unlink();
            if (nOp == 5) {
                pTarget->AddChild(pMoved);
            } else if (std::uniform_int_distribution<int>(0, 1)(rng) == 0) {
                pTarget->InsertAfter(pMoved);
            } else {
                pTarget->InsertBefore(pMoved);
            }
        } else if (nOp == 7) {
            SControl* pGone = pick();
            // Deleting a control takes its subtree along, so all pointers into it leave the list
            // first. The order matters: inSubtree follows parent links that are gone after the
            // delete.
            std::erase_if(vControls, [&](SControl* p) { return inSubtree(p, pGone); });
            delete pGone;
        } else {
            RaiseControl(pick());
        }
        // Id 8 is given to none of the controls made here, so each step also covers a search that
        // finds nothing.
        for (int32_t nId = 0; nId <= 8; ++nId) {
            ASSERT_EQ(m_container.FindControl(nId), WalkFind(m_container.m_pRootControl, nId))
                << "step " << nStep << ", id " << nId;
        }
    }
}

// The frame walk as the links give it: every live visible control in pre-order, with its parents' offset
// and the count of rendered parents before it, as ProbeControl logs it.
void PlainFrameWalk(const TreeNode* pNode, float fX, float fY, int32_t& rnDescents, std::vector<std::string>& rLog) {
    const auto* pControl = dynamic_cast<const SControl*>(pNode);
    // Only a visible flag of exactly 1 counts, and a control that fails the test takes its whole
    // subtree out of the frame.
    if (pControl == nullptr || pControl->IsDead() || pControl->m_bVisible != 1) {
        return;
    }
    // The root is no NamedProbe, so it writes no line, but its offset and its descent still count
    // for everything below it.
    if (const auto* pProbe = dynamic_cast<const NamedProbe*>(pControl)) {
        rLog.push_back(pProbe->m_strTag + ":render" + std::to_string(rnDescents) + "@" + std::to_string(int(fX)) + "," +
                       std::to_string(int(fY)));
    }
    // Any child counts as a descent, even a hidden one or a plain node. The counter is shared by
    // reference across the whole walk and so never goes back, while the offset is passed by value
    // and ends with its branch.
    if (pControl->GetFirstChild() != nullptr) {
        ++rnDescents;
    }
    for (const TreeNode* pChild = pControl->GetFirstChild(); pChild != nullptr; pChild = pChild->GetNextSibling()) {
        PlainFrameWalk(pChild, fX + pControl->m_fX, fY + pControl->m_fY, rnDescents, rLog);
    }
}

class FrameWalk : public IdTree {
protected:
    NamedProbe* Probe(int nTag, SControl* pParent, float fX = 0, float fY = 0) {
        auto* p = new NamedProbe("P" + std::to_string(nTag), &m_vLog, fX, fY);
        (pParent != nullptr ? pParent : m_container.m_pRootControl)->AddChild(p);
        return p;
    }
    // The log is cleared first, so the returned copy holds exactly one frame.
    std::vector<std::string> Frame() {
        m_vLog.clear();
        m_container.FrameUpdate(0);
        return m_vLog;
    }
    std::vector<std::string> Expected() {
        std::vector<std::string> v;
        int32_t nDescents = 0;
        PlainFrameWalk(m_container.m_pRootControl, 0.0f, 0.0f, nDescents, v);
        return v;
    }
    std::vector<std::string> m_vLog;
};

// Long lists of siblings, most of them hidden, as a crowd's labels are, so the walk reads well ahead.
TEST_F(FrameWalk, RendersWhatThePlainWalkRendersOverManyChanges) {
    std::mt19937 rng(81);
    std::vector<NamedProbe*> vProbes;
    std::vector<TreeNode*> vPlain;
    auto pick = [&]() { return vProbes[std::uniform_int_distribution<size_t>(0, vProbes.size() - 1)(rng)]; };
    auto inSubtree = [](const TreeNode* pNode, const TreeNode* pTop) {
        for (; pNode != nullptr; pNode = pNode->GetParent()) {
            if (pNode == pTop) {
                return true;
            }
        }
        return false;
    };
    // Twelve of the sixty siblings are visible, one in five. Every probe has a position of its
    // own, so a wrong offset shows in the log.
    for (int i = 0; i < 60; ++i) {
        vProbes.push_back(Probe(i, nullptr, float(i), float(2 * i)));
        vProbes.back()->m_bVisible = i % 5 == 0 ? 1 : 0;
    }
    for (int nStep = 0; nStep < 1500; ++nStep) {
        const int nOp = std::uniform_int_distribution<int>(0, 9)(rng);
        if (vProbes.size() < 30 || nOp <= 1) {
            SControl* pParent = nOp == 0 ? nullptr : pick();
            // Tags from 100 up cannot collide with those of the first sixty probes, and each step
            // number is used once.
            vProbes.push_back(Probe(100 + nStep, pParent, float(nStep % 7), float(nStep % 5)));
        } else if (nOp == 2 || nOp == 3) {
            NamedProbe* p = pick();
            p->m_bVisible = p->m_bVisible == 1 ? 0 : 1;
        } else if (nOp == 4) {
            NamedProbe* p = pick();
            p->m_byDead = int8_t(p->m_byDead == 0 ? 1 : 0);
        } else if (nOp == 5 || nOp == 6) {
            NamedProbe* pMoved = pick();
            NamedProbe* pTarget = pick();
            if (inSubtree(pTarget, pMoved)) {
                continue;
            }
            pMoved->Unlink();
            if (nOp == 5) {
                pTarget->AddChild(pMoved);
            } else {
                pTarget->InsertAfter(pMoved);
            }
        } else if (nOp == 7) {
            NamedProbe* pGone = pick();
            std::erase_if(vProbes, [&](NamedProbe* p) { return inSubtree(p, pGone); });
            // Plain nodes hang below probes and are freed with them, so they must leave their list
            // before the delete too. Otherwise a later step would delete such a node a second
            // time.
            std::erase_if(vPlain, [&](TreeNode* p) { return inSubtree(p, pGone); });
            delete pGone;
        } else if (nOp == 8) {
            RaiseControl(pick());
        } else if (nStep % 3 == 0) {
            // A plain node is not a control: taking it out leaves the tree count where it was.
            if (vPlain.empty() || nStep % 2 == 0) {
                vPlain.push_back(new TreeNode());
                pick()->AddChild(vPlain.back());
            } else {
                delete vPlain.back();
                vPlain.pop_back();
            }
        } else {
            // Only a position changes here and no link does, so the walk has to read offsets anew
            // in each frame and not keep them with the order.
            pick()->m_fX += 3.0f;
        }
        ASSERT_EQ(Frame(), Expected()) << "step " << nStep;
    }
}

// A control that relinks the tree while it is rendered: the walk goes where the links go from then on.
TEST_F(FrameWalk, FollowsTheLinksAControlChangesWhileItIsRendered) {
    std::vector<NamedProbe*> v;
    for (int i = 0; i < 30; ++i) {
        v.push_back(new NamedProbe("P" + std::to_string(i), &m_vLog, float(i), 0));
        if (i == 0) {
            m_container.m_pRootControl->AddChild(v[0]);
        } else {
            // InsertAfter on the previous probe builds the list in the order P0 to P29; AddChild
            // would have reversed it.
            v[size_t(i) - 1]->InsertAfter(v.back());
        }
    }
    Frame(); // builds the walk order
    // The hook runs in the middle of the walk, just after P2 is logged. It deletes a control still
    // ahead, moves P20 below P3, also still ahead, and puts P25 behind the current place.
    v[2]->m_onRender = [&]() {
        delete v[5];
        v[20]->Unlink();
        v[3]->AddChild(v[20]);
        v[25]->Unlink();
        v[0]->InsertAfter(v[25]); // behind the walk: not rendered this frame
    };
    std::vector<std::string> vWant;
    for (int i :
         {0, 1, 2, 3, 20, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 26, 27, 28, 29}) {
        // P3 has a child by the time it is reached, which adds a second descent. P0 to P3 keep
        // list 1 and everything after them gets list 2. P20 is drawn at the x of its new parent
        // P3, so 3; the others stand under the root at 0.
        vWant.push_back("P" + std::to_string(i) + ":render" + std::to_string(i > 3 ? 2 : 1) + "@" +
                        std::to_string(i == 20 ? 3 : 0) + ",0");
    }
    EXPECT_EQ(Frame(), vWant);
    // The hook must go before the next frame, as a second run would delete P5 again. That frame
    // then has to match the plain walk, with P25 in its new place after P0.
    v[2]->m_onRender = nullptr;
    EXPECT_EQ(Frame(), Expected());
}

} // namespace
