// A field scene holding the drop list's layout controls (a 530 x 480 root with its list, grids, texts,
// buttons and the filter window), built by the scene's own build step, with the game clock and the tick
// count held by the test and the sent messages read back.
#pragma once
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_clock.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_item_state.h"
#include "field/field_scene.h"
#include "fieldtools/drop_list.h"
#include "packs/settings.h"
#include "platform/base/clock.h"
#include "rules/item_defs.h"
#include "rules/small_rules.h"
#include "scenes/scenes_test_support.h"
#include "trade/droplist_preview.h"
#include "ui/grid_item.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_flat_window.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"
#include "ui/s_message_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace droptest {

using Bytes = std::vector<uint8_t>;
constexpr uint16_t kOwnClient = 0x0102;
// Event moves the clock before it calls the handler, so the first event of a test runs at 101000.
constexpr uint32_t kStart = 100000;

// Tick count returned by TestTicks. It stands still until a test changes it, and it is separate
// from g_nGameTime, which Event moves.
inline uint32_t g_dwTestTicks = 1000000;
inline uint32_t TestTicks() {
    return g_dwTestTicks;
}

// A monster record: its name, level (0: no level mark), the two numbers and its drop codes by slot.
inline DropListMob Mob(const char* szName, uint16_t wLevel, std::initializer_list<int16_t> lDrops = {}, int32_t n68 = 0,
                       int32_t n72 = 0) {
    DropListMob m{};
    // Copies at most 20 bytes and no terminator, so a 20-byte name runs right up to the level mark
    // at offset 20.
    std::memcpy(m.m_abyModelKey, szName, std::min<size_t>(std::strlen(szName), 20));
    if (wLevel != 0) {
        m.m_abyModelKey[20] = 76;
        // The level is stored low byte first: 300 (0x012C) puts 0x2C at offset 57 and 0x01 at 58.
        m.m_abyModelKey[57] = uint8_t(wLevel);
        m.m_abyModelKey[58] = uint8_t(wLevel >> 8);
    }
    m.m_nNumber68 = n68;
    m.m_nNumber72 = n72;
    int i = 0;
    // Codes fill the slots from 0 without gaps. The loop doesn't check the array's size, so the
    // list must fit m_aDrops.
    for (int16_t nCode : lDrops) {
        m.m_aDrops[i++].m_nItemCode = nCode;
    }
    return m;
}

// MSG_DropListRequest from the server: the announced count and the records present.
inline Bytes MobsMessage(int32_t nCount, const std::vector<DropListMob>& vMobs) {
    // A 16-byte head followed by whole records. The size field follows vMobs while the count at
    // offset 12 is nCount, so a test can announce 5 and send 2.
    Bytes v(16 + vMobs.size() * sizeof(DropListMob), 0);
    SetMsgU16(v.data(), 0, uint16_t(v.size()));
    SetMsgType(v.data(), 2568);
    SetMsgU32(v.data(), 12, uint32_t(nCount));
    for (size_t i = 0; i < vMobs.size(); ++i) {
        std::memcpy(v.data() + 16 + i * sizeof(DropListMob), &vMobs[i], sizeof(DropListMob));
    }
    return v;
}

// One variable-length entry of an index page: 16 name bytes, the level at 16, the number of codes
// at 18, then two bytes per code from 20.
struct IndexEntry {
    std::string strName;
    uint16_t wLevel;
    std::vector<uint16_t> vCodes;
};
// One drop index page; nAnnounced < 0 announces the entries given.
inline Bytes IndexPage(int16_t nRegion, int16_t nPage, int16_t nCount, const std::vector<IndexEntry>& vEntries,
                       int16_t nAnnounced = -1) {
    Bytes v(20, 0);
    for (const IndexEntry& e : vEntries) {
        // The entry's start is kept as an offset because resize may move the buffer. With three
        // codes in the first entry, it takes 26 bytes from 20 and the second starts at 46.
        const size_t uAt = v.size();
        v.resize(uAt + 20 + 2 * e.vCodes.size(), 0);
        std::memcpy(v.data() + uAt, e.strName.data(), std::min<size_t>(e.strName.size(), 16));
        SetMsgU16(v.data(), uAt + 16, e.wLevel);
        SetMsgU16(v.data(), uAt + 18, uint16_t(e.vCodes.size()));
        for (size_t k = 0; k < e.vCodes.size(); ++k) {
            SetMsgU16(v.data(), uAt + 20 + 2 * k, e.vCodes[k]);
        }
    }
    // The head is written last, since the total size is known only once all entries are in.
    SetMsgU16(v.data(), 0, uint16_t(v.size()));
    SetMsgType(v.data(), 4093);
    SetMsgU16(v.data(), 12, uint16_t(nRegion));
    SetMsgU16(v.data(), 14, uint16_t(nPage));
    SetMsgU16(v.data(), 16, uint16_t(nCount));
    SetMsgU16(v.data(), 18, uint16_t(nAnnounced < 0 ? int16_t(vEntries.size()) : nAnnounced));
    return v;
}

// MSG_DropListData from the server: the on flag and item codes by slot.
inline Bytes FilterMessage(uint8_t byOn, std::initializer_list<std::pair<int, int16_t>> lItems) {
    // The message has a fixed size, with slots 8 bytes apart from offset 18: slot 2 is at 34. Slot
    // 24, at 210, is the last whose code fits.
    Bytes v(216, 0);
    SetMsgU16(v.data(), 0, 216);
    SetMsgType(v.data(), 20589);
    v[16] = byOn;
    for (const auto& [nSlot, nCode] : lItems) {
        SetMsgU16(v.data(), 18 + 8 * size_t(nSlot), uint16_t(nCode));
    }
    return v;
}

// SetUp makes the scene and its bare layout only. A test then calls Build, usually Open, and
// drives the window with Event and Receive, reading the result back through the helpers.
class DropListTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        g_pObjectManager->m_nOwnClientId = kOwnClient;
        m_pSavedTimer = g_pTimerManager;
        // The scene is entered and used without a timer manager; the saved one returns in
        // TearDown.
        g_pTimerManager = nullptr;
        m_nSavedGameTime = g_nGameTime;
        g_nGameTime = kStart;
        m_pSavedTicks = plat::SetTickCountSource(&TestTicks);
        g_dwTestTicks = 1000000;
        // The drop list's state is not part of the scene object, so it is reset here and in
        // TearDown to keep one test from affecting the next.
        ResetDropListState();
        g_nDropFilterAddCode = g_nDropFilterRemoveCode = 0;
        m_pField = &Enter(std::make_unique<KXFieldScene>());
        m_pField->m_pControlContainer->m_pScene = m_pField;
        // Has to come after Enter, because the controls are added to the new scene's container.
        AddLayout();
    }
    void TearDown() override {
        ResetDropListState();
        // Build installs the grid hooks. This one is cleared before the scene goes away, so no
        // later control event is sent through it.
        g_FieldItemHooks.OnControlEvent = nullptr;
        g_nDropFilterAddCode = g_nDropFilterRemoveCode = 0;
        for (int16_t nCode : m_vNamedItems) {
            // Empties the name and doesn't restore an earlier one, so NameItem suits items that
            // have no name to keep.
            g_aItemDefs[nCode].m_szName[0] = '\0';
        }
        plat::SetTickCountSource(m_pSavedTicks);
        g_nGameTime = m_nSavedGameTime;
        g_pTimerManager = m_pSavedTimer;
        SceneTest::TearDown();
    }

    // The layout's controls under a root of 530 x 480 design units at (100, 40).
    void AddLayout() {
        m_pRoot = new SPanel(-1, 100, 40, 530, 480, 0xFF000000, 4);
        Top(m_pRoot, kDropListRootId);
        m_pList = Child(new SListBox(-1, 100, 30, 0, 0, 100, 380, 0, 4, 1, kListScrollBarRight, 0), kDropListMobListId);
        m_pGrid = Child(new SGridControl(-1, 8, 8, 0, 0, 240, 240, 0), kDropListGridId);
        for (int32_t nId : {kDropListFiltersTabId, kDropListDropsTabId, kDropListClearFilterId}) {
            // The caption "old" is a marker: Caption shows whether a later step has replaced it.
            Child(new SFlatButton(0, 0, 60, 20, "old", 0), nId);
        }
        Child(new SButton(-1, 0, 0, 60, 20, 0xFFFFFFFF, 0, "Refresh"), kDropListActionButtonId);
        // Takes the ids from the region table itself, so the layout gets one button for each entry
        // there.
        for (const DropListRegion& r : g_aDropListFixedRegions) {
            Child(new SFlatButton(0, 0, 60, 20, "old", 0), r.nControlId);
        }
        Child(new SButton(-1, 0, 0, 20, 20, 0xFFFFFFFF, 0, "1"), kDropListFirstPageId);
        Child(new SButton(-1, 0, 0, 20, 20, 0xFFFFFFFF, 0, "2"), kDropListNextPageId);
        for (int32_t nId : {kDropListTitleId, kDropListMobNameTextId, kDropListNumber72TextId, kDropListNumber68TextId,
                            kDropListMobHeaderId, kDropListDropHeaderId, kDropListSearchSideId, kDropListHiddenId}) {
            Child(new SText(-2, "", 0xFFFFFFFF, 0, 0, 60, 12, 0, 0, 1, 0), nId);
        }
        m_pSearch = Child(new SEditableText(-1, "", 30, 0, 0xFFFFFFFF, 0, 0, 70, 16, 0, 0, 0, 0), kDropListSearchBoxId);
        m_pFilterWindow = new SPanel(-1, 0, 0, 300, 100, 0xFF000000, 4);
        Top(m_pFilterWindow, kDropFilterWindowId);
        m_pFilterGrid = new SGridControl(-1, 3, 8, 0, 0, 200, 75, 0);
        m_pFilterGrid->SetControlId(kDropFilterGridId);
        // Added by hand because Child attaches to m_pRoot, while this grid and the hint belong to
        // the filter window.
        m_pFilterWindow->AddChild(m_pFilterGrid);
        auto* pHint = new SText(-2, "", 0xFFFFFFFF, 0, 0, 60, 12, 0, 0, 1, 0);
        pHint->SetControlId(kDropFilterHintId);
        m_pFilterWindow->AddChild(pHint);
    }
    // Sets the id and adds the control straight to the scene's container. Returns the concrete
    // type, so the caller needs no cast.
    template <typename T> T* Top(T* p, int32_t nId) {
        p->SetControlId(nId);
        m_pField->m_pControlContainer->AddControl(p);
        return p;
    }
    // Needs m_pRoot, which is why AddLayout creates the root first.
    template <typename T> T* Child(T* p, int32_t nId) {
        p->SetControlId(nId);
        m_pRoot->AddChild(p);
        return p;
    }
    // The scene's build with the preview setting (1: on).
    void Build(bool bPreview = false) {
        // The stored value is inverted: 0 turns the preview on and 1 turns it off. It is set
        // before the build so that the window is built under it.
        GetSettings().m_nDropListModel = bPreview ? 0 : 1;
        m_pField->BuildDropListWindow();
        InstallFieldGridHooks(); // the field start's installer: the filter grid reaches the scene through it
    }
    // Opens the window through the opener and forgets what it sent.
    void Open() {
        // Also moves the game clock on by one second, since it goes through Event. Draining Sent
        // means a later check sees only messages sent after the opening.
        EXPECT_EQ(Event(kDropListOpenerId), 1);
        Sent();
    }
    // An event at the given game time (default: 1 s after the last one).
    int32_t Event(int32_t nId, int32_t nValue = 0) {
        g_nGameTime += 1000;
        return OnDropListControl(nId, nValue);
    }
    // Leaves the clock where it is, so a test can send a second event at the same game time as the
    // first.
    int32_t EventNow(int32_t nId) { return OnDropListControl(nId, 0); }

    SControl* Find(int32_t nId) { return m_pField->m_pControlContainer->FindControl(nId); }
    SFlatButton* Flat(int32_t nId) { return dynamic_cast<SFlatButton*>(Find(nId)); }
    std::string Caption(int32_t nId) {
        SFlatButton* p = Flat(nId);
        return p != nullptr && p->m_pCaption != nullptr ? p->m_pCaption->GetText() : "<none>";
    }
    std::string TextOf(int32_t nId) {
        auto* p = dynamic_cast<SText*>(Find(nId));
        return p != nullptr ? p->GetText() : "<none>";
    }
    // A missing control counts as not shown, so a false result alone doesn't prove that the
    // control exists.
    bool Shown(int32_t nId) {
        SControl* p = Find(nId);
        return p != nullptr && p->IsVisible() != 0;
    }
    std::vector<std::string> Rows() {
        std::vector<std::string> v;
        for (int32_t i = 0; i < m_pList->GetItemCount(); ++i) {
            v.emplace_back(m_pList->GetItem(i)->GetText());
        }
        return v;
    }
    // The item codes in a grid, row by row; 0 for an empty cell, up to the last filled cell.
    static std::vector<int32_t> Cells(SGridControl* pGrid) {
        std::vector<int32_t> v;
        size_t uLast = 0;
        for (int32_t r = 0; r < pGrid->m_nRows; ++r) {
            for (int32_t c = 0; c < pGrid->m_nColumns; ++c) {
                SGridControlItem* p = pGrid->PickItemAt(c, r);
                v.push_back(p != nullptr ? p->GetItemCode() : 0);
                if (p != nullptr) {
                    // Remembers the length just after a filled cell. With 501 in column 0 and 502
                    // in column 2 of the first row it ends at 3, giving {501, 0, 502}; an empty
                    // grid gives an empty vector.
                    uLast = v.size();
                }
            }
        }
        v.resize(uLast);
        return v;
    }
    // Writes to the global item table, cutting a name that is too long, and notes the code so that
    // TearDown can clear it.
    void NameItem(int16_t nCode, const char* szName) {
        std::snprintf(g_aItemDefs[nCode].m_szName, sizeof(g_aItemDefs[nCode].m_szName), "%s", szName);
        m_vNamedItems.push_back(nCode);
    }
    // Sends the message through the scene's own dispatcher, so the routing by message type is
    // tested as well.
    int Receive(const Bytes& v) { return m_pField->OnPacketEvent(0, v.data()); }

    // The scene and control pointers are for access only; TearDown deletes none of them itself.
    KXFieldScene* m_pField = nullptr;
    SPanel* m_pRoot = nullptr;
    SListBox* m_pList = nullptr;
    SGridControl* m_pGrid = nullptr;
    SEditableText* m_pSearch = nullptr;
    SPanel* m_pFilterWindow = nullptr;
    SGridControl* m_pFilterGrid = nullptr;
    TimerManager* m_pSavedTimer = nullptr;
    uint32_t m_nSavedGameTime = 0;
    plat::MsClockSource m_pSavedTicks = nullptr;
    std::vector<int16_t> m_vNamedItems;
};

} // namespace droptest
