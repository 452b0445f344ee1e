// A field scene with the auction's windows built and open on the board, the sample item names, the own
// bag record, and readers of what the board's windows send and show.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "characters/kx_human_chat_msgs.h"
#include "core/core_services.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "rules/character_record.h"
#include "rules/item_defs.h"
#include "scenes/scenes_test_support.h"
#include "trade/auction_window.h"
#include "trade/auction_window_replies.h"
#include "trade/auction_window_state.h"
#include "ui/grid_item.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_grid_control.h"
#include "ui/s_message_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace auctiontest {

constexpr uint16_t kOwnId = 0x0105;
constexpr int32_t kBagGridId = 67072;
// Item codes of the tests' small catalogue.
constexpr int32_t kHerbCode = 1500;
constexpr int32_t kBladeCode = 1600;

// An 80-byte request as it leaves: header (size, type, own id, game time) and the fields set on it.
class Expected80 {
public:
    // Starts from 80 zero bytes, so any field a test does not set is expected to be zero. The time
    // must be the game time at the moment of sending, or the comparison fails at offset 8.
    Expected80(uint16_t wType, uint32_t uTime) : m_v(80, 0) {
        SetMsgU16(m_v.data(), 0, 80);
        SetMsgType(m_v.data(), wType);
        SetMsgId(m_v.data(), kOwnId);
        SetMsgU32(m_v.data(), 8, uTime);
    }
    // The setters return the object itself so that calls can be chained. The cast keeps the bits
    // of a negative number: -1 is written as four FF bytes.
    Expected80& I32(size_t uOffset, int32_t n) {
        SetMsgU32(m_v.data(), uOffset, uint32_t(n));
        return *this;
    }
    // The low half goes first: 0x100000002 puts 2 at the offset and 1 four bytes later. The shift
    // works on the unsigned value, so a negative number keeps its bits as well.
    Expected80& I64(size_t uOffset, int64_t n) {
        SetMsgU32(m_v.data(), uOffset, uint32_t(uint64_t(n)));
        SetMsgU32(m_v.data(), uOffset + 4, uint32_t(uint64_t(n) >> 32));
        return *this;
    }
    // The index is not checked, so the offset must be below 80.
    Expected80& Byte(size_t uOffset, uint8_t by) {
        m_v[uOffset] = by;
        return *this;
    }
    const std::vector<uint8_t>& Get() const { return m_v; }

private:
    std::vector<uint8_t> m_v;
};

// The item table, the own record, the clock and the timer manager are globals shared with other
// tests. SetUp keeps their old values in the private members and TearDown puts them back, so a new
// global changed here needs both halves.
class AuctionBoardTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m_pManager->m_nOwnClientId = kOwnId;
        m_uSavedTime = g_nGameTime;
        m_pSavedTimer = g_pTimerManager;
        // With no timer manager set, the tests move the clock by hand, from a fixed start.
        g_pTimerManager = nullptr;
        g_nGameTime = 100000;
        // The copy has to be taken before the table is cleared, as TearDown restores the table
        // from it.
        m_vSavedDefs.assign(g_aItemDefs, g_aItemDefs + kItemDefCount);
        std::memset(g_aItemDefs, 0, sizeof(g_aItemDefs));
        std::strcpy(GetItemDef(kHerbCode).m_szName, "Red Herb");
        std::strcpy(GetItemDef(kBladeCode).m_szName, "Steel Blade");
        m_SavedRecord = GetOwnCharacterRecord();
        GetOwnCharacterRecord() = CharacterRecord{};
        m_pField = &Enter(std::make_unique<KXFieldScene>());
        SControlContainer* pControls = m_pField->m_pControlContainer.get();
        // The panels, the prompt, the edit box and the bag grid are all in the container before
        // BuildAuctionWindow runs.
        for (int32_t nId : {65885, 574, 90113, 589832}) {
            auto* p = new SPanel(-2, 0, 0, 10, 10, 0xFF000000, 4);
            p->SetControlId(nId);
            p->SetVisible(nId == 589832 ? 1 : 0); // the bag is open
            pControls->AddControl(p);
        }
        auto* pPrompt = new SText(-2, "", 0xFFFFFFFF, 0, 0, 100, 16, 0, 0x77777777, 1, 0);
        pPrompt->SetControlId(65888);
        pControls->AddControl(pPrompt);
        auto* pEdit = new SEditableText(-2, "", 20, 0, 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 1, 0);
        pEdit->SetControlId(65889);
        pControls->AddControl(pEdit);
        // Six rows of five columns, 30 cells, which is why the slot helpers divide by 5.
        m_pBag = new SGridControl(-2, 6, 5, 0, 0, 170, 204, 0);
        m_pBag->SetControlId(kBagGridId);
        pControls->AddControl(m_pBag);
        // The scene reaches the bag page through this pointer as well as by control id. TearDown
        // clears it before the scene is left.
        m_pField->m_apBagGrids[0] = m_pBag;
        m_pField->BuildAuctionWindow();
        m_pField->OpenAuctionWindowNormal();
        // The clock now stands at 101000, and what building and opening sent is dropped, so a test
        // reads only its own messages.
        g_nGameTime += 1000;
        Sent();
    }
    // The scene goes first, while the tables and globals it was built on are still in place; the
    // control pointers and the window state are cleared after it. m_pField must not be used once
    // LeaveScene has run.
    void TearDown() override {
        m_pField->m_apBagGrids[0] = nullptr;
        LeaveScene();
        g_AuctionWindowControls.Reset();
        ResetAuctionWindowState();
        GetOwnCharacterRecord() = m_SavedRecord;
        std::copy(m_vSavedDefs.begin(), m_vSavedDefs.end(), g_aItemDefs);
        g_pTimerManager = m_pSavedTimer;
        g_nGameTime = m_uSavedTime;
        SceneTest::TearDown();
    }

    // A bag item both in the own record and in the bag grid (page 0), at its top-left cell.
    void PutInBag(int32_t nSlot, const ItemSlot& item) {
        // The record and the grid must agree on the slot: slot 7 is column 2, row 1. Page 0 holds
        // slots 0 to 29.
        GetOwnCharacterRecord().m_aInventory[nSlot] = item;
        m_pBag->AddItem(&item, nSlot % 5, nSlot / 5);
    }
    bool ClickBag(int32_t nSlot) { return m_pField->OnAuctionGridClick(kBagGridId, m_pBag, nSlot % 5, nSlot / 5); }
    // An amount or refine of 0 leaves its effect empty. The amount goes into effect 0 and the
    // refine into effect 1 whether or not the other is given, and both are cut to one byte, so
    // values above 255 do not survive.
    static ItemSlot Item(int32_t nCode, int nStack = 0, int nRefine = 0) {
        ItemSlot s{};
        s.m_nItemCode = int16_t(nCode);
        if (nStack > 0) {
            s.m_aEffects[0] = {kEffectAmount, uint8_t(nStack)};
        }
        if (nRefine > 0) {
            s.m_aEffects[1] = {kEffectRefine, uint8_t(nRefine)};
        }
        return s;
    }

    // The board requests sent since the last call, in order.
    std::vector<MsgAuctionRequest3972> BoardRequests() {
        std::vector<MsgAuctionRequest3972> vOut;
        // Sent empties the list, so messages of other types are lost to later calls too.
        for (const std::vector<uint8_t>& v : Sent()) {
            // The exact size is checked before the copy, so a message of this type with another
            // length is left out and shows up as a missing request.
            if (GetMsgType(v.data()) == MSG_AuctionRequest3972 && v.size() == sizeof(MsgAuctionRequest3972)) {
                MsgAuctionRequest3972 msg;
                std::memcpy(&msg, v.data(), sizeof(msg));
                vOut.push_back(msg);
            }
        }
        return vOut;
    }
    void Advance(uint32_t uMs) {
        // The clock moves before the update, so code that reads the global and code that gets the
        // parameter see the same time.
        g_nGameTime += uMs;
        m_pField->UpdateAuctionWindow(g_nGameTime);
    }
    // Onto the board with its page received; the request it asked for is dropped.
    void EnterBoard(const MsgAuctionReply3973& page) {
        // The flag is set before the tab is clicked, and the page is handed over after the click,
        // as a reply to the request. The clock then moves on by 1000 and the sent list is emptied.
        g_AuctionWindowState.m_bRequestsOpen = 1;
        m_pField->OnAuctionControl(kAuctionRequestsTabId);
        OnAuctionBoardReply(*m_pField, page);
        g_nGameTime += 1000;
        Sent();
    }
    // A full page of open herb requests with the ids 2001, 2002 and so on. The row count is not
    // checked against the array, so it must not exceed the size of m_aRows.
    static MsgAuctionReply3973 Board(int32_t nRows) {
        MsgAuctionReply3973 page{};
        page.m_header.m_wType = MSG_AuctionReply3973;
        page.m_header.m_wSize = sizeof(page);
        page.m_nKind = kAuctionBoardAll;
        page.m_nRows = nRows;
        page.m_nPageCount = 1;
        page.m_nFeePercent = 5;
        page.m_nTaxPercent = 3;
        page.m_anDurationHours[0] = 12;
        page.m_anDurationHours[1] = 24;
        page.m_anDurationHours[2] = 72;
        page.m_nMostRequests = 10;
        page.m_dwFlags = 0x7u | kAuctionBoardGearOpen;
        page.m_nLowestUnitPrice = 1;
        page.m_bCanServe = 1;
        page.m_nLargestQuantity = 999;
        page.m_anBalance[0] = page.m_anBalance[1] = page.m_anBalance[2] = 1000000;
        for (int j = 0; j < nRows; ++j) {
            AuctionBuyRequest& r = page.m_aRows[j];
            r.m_nRequestId = 2001 + j;
            r.m_nItemCode = kHerbCode;
            r.m_nCurrency = 0;
            r.m_nQuantity = 10;
            r.m_nQuantityLeft = 10;
            r.m_nSecondsLeft = 3600;
            r.m_nUnitPrice = 100;
            // Five bytes without the terminator; the page was zeroed, so the next byte ends the
            // name.
            std::memcpy(r.m_szBuyerName, "Buyer", 5);
        }
        return page;
    }

    SControl* Control(int32_t nId) { return m_pField->m_pControlContainer->FindControl(nId); }
    // A control that does not exist counts as not shown, so a false result does not prove that it
    // was built.
    bool Shown(int32_t nId) {
        SControl* p = Control(nId);
        return p != nullptr && p->IsVisible() != 0;
    }
    // The text of the last notice shown in the scene's message panel.
    std::string Notice() {
        // The result is empty for a missing panel or text line as well as for an empty notice.
        SMessagePanel* p = m_pField->GetMessagePanel();
        return p != nullptr && p->m_pTextLine != nullptr ? std::string(p->m_pTextLine->GetText()) : std::string();
    }
    static std::string Text(SText* p) { return p != nullptr ? std::string(p->GetText()) : std::string("<none>"); }
    static std::string Caption(SButton* p) { return p != nullptr ? std::string(p->m_Sprite.m_szText) : "<none>"; }
    static uint32_t Colour(SText* p) { return p != nullptr ? p->m_aLineSprites[0].m_dwColor : 0u; }
    static bool Visible(SControl* p) { return p != nullptr && p->IsVisible() != 0; }
    SMessageBox* Box() { return m_pField->GetConfirmBox(); }

    // Enter takes over the scene, so this is a plain pointer that is valid only until LeaveScene.
    KXFieldScene* m_pField = nullptr;
    SGridControl* m_pBag = nullptr;

private:
    uint32_t m_uSavedTime = 0;
    TimerManager* m_pSavedTimer = nullptr;
    std::vector<ItemDef> m_vSavedDefs; // on the heap: the whole table is 1.5 MB
    CharacterRecord m_SavedRecord{};
};

} // namespace auctiontest
