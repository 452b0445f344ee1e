// Render-list queueing guards, unlinking at any depth, and the top-window hit test's notion of "above".
#include <array>

#include "render_list_check.h"
#include "ui/s_panel.h"
#include "ui_test_support.h"

namespace {

using uitest::UiTest;

struct QueueCase {
    int32_t nList;
    bool bNull;
    int32_t nResult;
};

TEST(SpriteQueue, RefusesListsOutsideTheThirtyAndNullRecords) {
    const QueueCase aCases[] = {{0, false, 1},  {29, false, 1}, {30, false, 0},
                                {31, false, 0}, {-1, false, 0}, {5, true, 0}};
    for (const QueueCase& c : aCases) {
        SpriteRenderList aLists[kRenderListCount];
        SpriteDesc sprite;
        sprite.Reset();
        EXPECT_EQ(QueueSpriteDesc(aLists, c.bNull ? nullptr : &sprite, c.nList), c.nResult) << c.nList;
        if (c.nResult == 1) {
            EXPECT_EQ(sprite.m_nListIndex, c.nList);
            EXPECT_EQ(aLists[c.nList].m_pHead, &sprite);
            EXPECT_EQ(aLists[c.nList].m_pTail, &sprite);
        } else {
            EXPECT_EQ(sprite.m_nListIndex, -1) << "a refused record keeps its index";
            for (const SpriteRenderList& rList : aLists) {
                EXPECT_EQ(rList.m_pHead, nullptr);
                EXPECT_EQ(rList.m_pTail, nullptr);
            }
        }
    }
}

// A list of n records queued into list 3, in order.
struct QueuedList {
    explicit QueuedList(int n) : vSprites(size_t(n)) {
        for (SpriteDesc& r : vSprites) {
            r.Reset();
            QueueSpriteDesc(aLists, &r, 3);
        }
    }
    std::vector<const SpriteDesc*> Order() const {
        std::vector<const SpriteDesc*> v;
        for (const SpriteDesc* p = aLists[3].m_pHead; p != nullptr && v.size() < 1000; p = p->m_pNext) {
            v.push_back(p);
        }
        return v;
    }
    SpriteRenderList aLists[kRenderListCount];
    std::vector<SpriteDesc> vSprites;
};

TEST(SpriteQueue, UnqueueKeepsHeadAndTailRight) {
    {
        QueuedList only(1);
        UnqueueSpriteDesc(only.aLists, &only.vSprites[0], 3);
        EXPECT_EQ(only.aLists[3].m_pHead, nullptr);
        EXPECT_EQ(only.aLists[3].m_pTail, nullptr);
    }
    {
        QueuedList list(3);
        UnqueueSpriteDesc(list.aLists, &list.vSprites[2], 3);
        EXPECT_EQ(list.aLists[3].m_pTail, &list.vSprites[1]);
        EXPECT_EQ(list.Order(), (std::vector<const SpriteDesc*>{&list.vSprites[0], &list.vSprites[1]}));
        // The next queued record follows the new tail.
        SpriteDesc extra;
        extra.Reset();
        QueueSpriteDesc(list.aLists, &extra, 3);
        EXPECT_EQ(list.Order().back(), &extra);
    }
    {
        QueuedList list(3);
        UnqueueSpriteDesc(list.aLists, &list.vSprites[0], 3);
        EXPECT_EQ(list.aLists[3].m_pHead, &list.vSprites[1]);
        UnqueueSpriteDesc(list.aLists, &list.vSprites[1], 3);
        EXPECT_EQ(list.Order(), (std::vector<const SpriteDesc*>{&list.vSprites[2]}));
    }
    {
        // Wrong list index, negative index, or a record not in the list: nothing changes.
        QueuedList list(2);
        SpriteDesc stranger;
        stranger.Reset();
        UnqueueSpriteDesc(list.aLists, &list.vSprites[1], 4);
        UnqueueSpriteDesc(list.aLists, &list.vSprites[1], -1);
        UnqueueSpriteDesc(list.aLists, &list.vSprites[1], 30);
        UnqueueSpriteDesc(list.aLists, &stranger, 3);
        EXPECT_EQ(list.Order().size(), 2u);
    }
}

TEST(SpriteQueue, QueueingClearsALinkLeftFromAnEarlierList) {
    // A record whose earlier list was dropped without its links being cleared still points into it.
    QueuedList earlier(3);
    SpriteDesc& rRecord = earlier.vSprites[0];
    ASSERT_EQ(rRecord.m_pNext, &earlier.vSprites[1]);
    SpriteRenderList aLists[kRenderListCount];
    ASSERT_EQ(QueueSpriteDesc(aLists, &rRecord, 5), 1);
    EXPECT_EQ(rRecord.m_pNext, nullptr);
    // Taking out a record of the earlier list must not touch this list through the old link.
    UnqueueSpriteDesc(aLists, &earlier.vSprites[1], 5);
    EXPECT_EQ(aLists[5].m_pHead, &rRecord);
    EXPECT_EQ(aLists[5].m_pTail, &rRecord);
    SpriteDesc later;
    later.Reset();
    QueueSpriteDesc(aLists, &later, 5);
    EXPECT_EQ(rRecord.m_pNext, &later);
    EXPECT_EQ(later.m_pNext, nullptr);
    EXPECT_EQ(aLists[5].m_pTail, &later);
}

TEST(SpriteQueue, RecordsDeepInALongListAreStillTakenOut) {
    // A control destroyed between the frame walk and the draw must not leave its record linked, however
    // many records stand before it.
    for (int nDepth : {31, 32, 33, 200}) {
        QueuedList list(nDepth + 2);
        UnqueueSpriteDesc(list.aLists, &list.vSprites[size_t(nDepth)], 3);
        const std::vector<const SpriteDesc*> vOrder = list.Order();
        EXPECT_EQ(vOrder.size(), size_t(nDepth + 1)) << nDepth;
        EXPECT_EQ(std::count(vOrder.begin(), vOrder.end(), &list.vSprites[size_t(nDepth)]), 0) << nDepth;
    }
    QueuedList list(40);
    UnqueueSpriteDesc(list.aLists, &list.vSprites[39], 3);
    EXPECT_EQ(list.aLists[3].m_pTail, &list.vSprites[38]);
}

TEST(SpriteQueue, ACycleInADamagedListCannotHang) {
    QueuedList list(3);
    list.vSprites[2].m_pNext = &list.vSprites[1]; // 0 -> 1 -> 2 -> 1 -> ...
    SpriteDesc stranger;
    stranger.Reset();
    UnqueueSpriteDesc(list.aLists, &stranger, 3);
    SUCCEED();
}

// A record queued again before its list was drawn: it stands once, at the tail of the list it was queued
// into last, and its owner's unqueue from that list leaves no list holding it.
struct RequeueCase {
    const char* szName;
    int nRecords; // queued into list 3 first
    int nAgain;   // the record queued again
    int32_t nList;
    std::vector<int> vList3; // list 3 afterwards, by record number
    std::vector<int> vList7;
};

class Requeue : public testing::TestWithParam<RequeueCase> {};

TEST_P(Requeue, TheRecordStandsOnceAtTheTailOfItsNewList) {
    const RequeueCase& c = GetParam();
    QueuedList list(c.nRecords);
    SpriteDesc& rAgain = list.vSprites[size_t(c.nAgain)];
    ASSERT_EQ(QueueSpriteDesc(list.aLists, &rAgain, c.nList), 1);
    EXPECT_TRUE(uitest::RenderListFaults(list.aLists).empty())
        << testing::PrintToString(uitest::RenderListFaults(list.aLists));
    auto Numbers = [&](int nList) {
        std::vector<int> v;
        for (const SpriteDesc* p = list.aLists[nList].m_pHead; p != nullptr && v.size() < 100; p = p->m_pNext) {
            v.push_back(int(p - list.vSprites.data()));
        }
        return v;
    };
    EXPECT_EQ(Numbers(3), c.vList3);
    EXPECT_EQ(Numbers(7), c.vList7);
    EXPECT_EQ(rAgain.m_nListIndex, c.nList);

    UnqueueSpriteDesc(list.aLists, &rAgain, rAgain.m_nListIndex);
    EXPECT_TRUE(uitest::RenderListFaults(list.aLists).empty());
    for (int nList : {3, 7}) {
        const std::vector<int> v = Numbers(nList);
        EXPECT_EQ(std::count(v.begin(), v.end(), c.nAgain), 0) << nList;
    }
}

INSTANTIATE_TEST_SUITE_P(SpriteQueue, Requeue,
                         testing::Values(RequeueCase{"TheOnlyRecord", 1, 0, 3, {0}, {}},
                                         RequeueCase{"TheTail", 3, 2, 3, {0, 1, 2}, {}},
                                         RequeueCase{"TheHead", 3, 0, 3, {1, 2, 0}, {}},
                                         RequeueCase{"AMiddleRecord", 3, 1, 3, {0, 2, 1}, {}},
                                         RequeueCase{"TheTailIntoAnotherList", 3, 2, 7, {0, 1}, {2}},
                                         RequeueCase{"TheOnlyRecordIntoAnotherList", 1, 0, 7, {}, {0}},
                                         RequeueCase{"AMiddleRecordIntoAnotherList", 3, 1, 7, {0, 2}, {1}}),
                         [](const testing::TestParamInfo<RequeueCase>& rInfo) {
                             return std::string(rInfo.param.szName);
                         });

TEST(SpriteQueue, ARecordWithAStaleLinkIntoItsListIsStillFoundOrLeftAlone) {
    // Records of a list emptied without unlinking keep their links; queued again they are not in the list.
    QueuedList list(3);
    list.aLists[3] = SpriteRenderList{};
    ASSERT_EQ(QueueSpriteDesc(list.aLists, &list.vSprites[0], 3), 1);
    ASSERT_EQ(QueueSpriteDesc(list.aLists, &list.vSprites[1], 3), 1);
    EXPECT_EQ(list.Order(), (std::vector<const SpriteDesc*>{&list.vSprites[0], &list.vSprites[1]}));
    EXPECT_TRUE(uitest::RenderListFaults(list.aLists).empty());
}

// Two frame walks before one draw queue every control twice; a control deleted then must leave its list,
// or the scene's teardown (and the next draw) follows a link into the deleted control.
TEST_F(UiTest, AControlQueuedByTwoWalksIsTakenOutWhenDeleted) {
    MakeDevice();
    MakeScene();
    auto* pPanel = new SPanel(5, 10, 10, 20, 20, 0xFFFFFFFF, 4);
    Container().AddControl(pPanel);
    Container().FrameUpdate(0);
    Container().FrameUpdate(0);
    EXPECT_TRUE(uitest::RenderListFaults(Container().m_aRenderLists).empty())
        << testing::PrintToString(uitest::RenderListFaults(Container().m_aRenderLists));
    const int32_t nList = pPanel->m_Sprite.m_nListIndex;
    ASSERT_GE(nList, 0);
    EXPECT_EQ(Container().m_aRenderLists[nList].m_pTail, &pPanel->m_Sprite);
    const SpriteDesc* pRecord = &pPanel->m_Sprite;
    delete pPanel;
    for (const SpriteRenderList& rList : Container().m_aRenderLists) {
        for (const SpriteDesc* p = rList.m_pHead; p != nullptr; p = p->m_pNext) {
            ASSERT_NE(p, pRecord) << "a deleted control's record is still queued";
        }
    }
    // The scene goes with its lists still filled, as when the field ends between a frame and its draw.
    m_pScene.reset();
}

TEST_F(UiTest, ADestroyedControlLeavesEveryContainersLists) {
    MakeDevice();
    // A scene that is not the current one still draws its lists until it goes: its controls' records must
    // leave those lists too, whatever the current scene is.
    uitest::TestScene other(30004);
    MakeScene();
    auto* pPanel = new SPanel(5, 10, 10, 20, 20, 0xFFFFFFFF, 4);
    other.Container().AddControl(pPanel);
    SpriteDesc before;
    before.Reset();
    QueueSpriteDesc(other.Container().m_aRenderLists, &before, 1);
    other.Container().FrameUpdate(0);
    ASSERT_EQ(other.Container().m_aRenderLists[1].m_pTail, &pPanel->m_Sprite);
    delete pPanel;
    EXPECT_EQ(other.Container().m_aRenderLists[1].m_pHead, &before);
    EXPECT_EQ(other.Container().m_aRenderLists[1].m_pTail, &before);
    EXPECT_EQ(before.m_pNext, nullptr);
    uitest::TakeQueued(other.Container().m_aRenderLists);
}

class TopWindows : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeScene();
    }
    // A panel under a parent, at (x, y), 100 x 100.
    SPanel* Window(SControl* pParent, float fX, float fY) {
        auto* p = new SPanel(-2, fX, fY, 100, 100, 0xFF000000, 4);
        pParent->AddChild(p);
        return p;
    }
};

TEST_F(TopWindows, LaterInTheParentsChildOrderWinsWhateverTheTableOrder) {
    SControl* pRoot = Container().m_pRootControl;
    SPanel* pFirst = Window(pRoot, 0, 0);
    SPanel* pSecond = Window(pRoot, 50, 50); // added later: first in the child order
    // Table order: the older window first, then the newer one; the newer one stands before in child order.
    RegisterTopWindow(pFirst);
    RegisterTopWindow(pSecond);
    int32_t nX = -1, nY = -1;
    EXPECT_EQ(FindTopWindowAt(60, 60, &nX, &nY), pFirst);
    ClearTopWindows();
    RegisterTopWindow(pSecond);
    RegisterTopWindow(pFirst);
    EXPECT_EQ(FindTopWindowAt(60, 60, &nX, &nY), pFirst);
    EXPECT_EQ(FindTopWindowAt(140, 140, &nX, &nY), pSecond);
    EXPECT_EQ(nX, 0);
    EXPECT_EQ(nY, 0);
}

TEST_F(TopWindows, AWindowUnderAnotherParentNeverReplacesTheFirstFound) {
    SControl* pRoot = Container().m_pRootControl;
    SPanel* pHost = Window(pRoot, 200, 100);
    SPanel* pNested = Window(pHost, 10, 10); // screen (210, 110), drawn above its host
    SPanel* pSibling = Window(pRoot, 0, 0);
    RegisterTopWindow(pHost);
    RegisterTopWindow(pNested);
    RegisterTopWindow(pSibling);
    int32_t nX = 0, nY = 0;
    EXPECT_EQ(FindTopWindowAt(250, 150, &nX, &nY), pHost);
    ClearTopWindows();
    RegisterTopWindow(pNested);
    RegisterTopWindow(pHost);
    EXPECT_EQ(FindTopWindowAt(250, 150, &nX, &nY), pNested);
    // The offsets are the parent's screen position, which the caller subtracts from the pointer.
    EXPECT_EQ(nX, 200);
    EXPECT_EQ(nY, 100);
}

TEST_F(TopWindows, HiddenDeadAndForeignChildWindowsAreNeverReturned) {
    SControl* pRoot = Container().m_pRootControl;
    SPanel* pOwner = Window(pRoot, 0, 0);
    SPanel* pOther = Window(pRoot, 300, 0);
    SPanel* pChild = Window(pRoot, 20, 20);
    SPanel* pForeignChild = Window(pRoot, 40, 40);
    RegisterTopWindow(pOwner);
    RegisterTopWindow(pOther);
    RegisterChildWindow(pOwner, pChild);
    RegisterChildWindow(pOther, pForeignChild);
    int32_t nX = 0, nY = 0;
    EXPECT_EQ(FindTopWindowAt(50, 50, &nX, &nY), pChild) << "the owner's child window over the point wins";
    pChild->m_bVisible = 0;
    EXPECT_EQ(FindTopWindowAt(50, 50, &nX, &nY), pOwner) << "a hidden child is skipped; the foreign child too";
    pOwner->m_bVisible = 0;
    nX = 77;
    EXPECT_EQ(FindTopWindowAt(50, 50, &nX, &nY), nullptr);
    EXPECT_EQ(nX, 77) << "no result writes no offsets";
    pOther->m_byDead = 1;
    EXPECT_EQ(FindTopWindowAt(350, 50, &nX, &nY), nullptr);
}

TEST_F(TopWindows, RegistrationsAreUniqueBoundedAndForgottenWithTheControl) {
    SControl* pRoot = Container().m_pRootControl;
    SPanel* pWindow = Window(pRoot, 0, 0);
    RegisterTopWindow(pWindow);
    RegisterTopWindow(pWindow);
    EXPECT_EQ(std::count(std::begin(g_aTopWindows), std::end(g_aTopWindows), pWindow), 1);
    RegisterChildWindow(pWindow, pRoot);
    RegisterChildWindow(pWindow, pRoot);
    RegisterChildWindow(nullptr, pRoot);
    int nPairs = 0;
    for (const ChildWindowPair& r : g_aChildWindows) {
        nPairs += r.m_pOwner != nullptr;
    }
    EXPECT_EQ(nPairs, 1);
    delete pWindow;
    EXPECT_EQ(std::count(std::begin(g_aTopWindows), std::end(g_aTopWindows), pWindow), 0);
    for (const ChildWindowPair& r : g_aChildWindows) {
        EXPECT_EQ(r.m_pOwner, nullptr);
    }
    // A full table ignores further windows.
    std::vector<SControl*> vWindows;
    for (int i = 0; i < kTopWindowCount + 1; ++i) {
        vWindows.push_back(Window(pRoot, 0, 0));
        RegisterTopWindow(vWindows.back());
    }
    EXPECT_EQ(std::count(std::begin(g_aTopWindows), std::end(g_aTopWindows), vWindows.back()), 0);
}

} // namespace
