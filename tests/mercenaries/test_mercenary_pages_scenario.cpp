// The sample server's page scenario played against the client through the real buttons: a mercenary sent
// out gets its plate, gear put on and taken off fills and empties its grid, a refused skill upgrade shows
// its notice and a quest claim its "Done."; and the four gear items of the sample item list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mercenaries/mercenary_list.h"
#include "mercenaries/mercenary_pages_support.h"
#include "platform/base/scoped_game_folder.h"
#include "rules/data_files.h"
#include "rules/item_defs.h"
#include "sampledata/sample_mercenaries.h"
#include "testserver/scenario.h"
#include "ui/grid_item.h"
#include "ui/s_grid_control.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Stands in for the server. A request the client sends is matched against the rules of the
// scenario file, the records of the matching rules are built, and each one goes through
// OnPacketEvent like a real packet. The tests then read the controls the client has drawn, so they
// cover request, reply and display together.
class MercenaryPagesScenarioTest : public mercpages::MercenaryPagesTest {
protected:
    void SetUp() override {
        MercenaryPagesTest::SetUp();
        ResetMercenaryStores();
        std::string strError;
        ASSERT_TRUE(testserver::ReadScenarioFile(
            std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/mercenary_pages.txt", m_Scenario, strError))
            << strError;
    }
    // Runs the rules that take the message and delivers what they send, with exactly the record's bytes.
    size_t Answer(const Bytes& vMessage) {
        // All records are built before the first one is delivered, so handling a record cannot
        // change which rules match the message.
        std::vector<Bytes> vRecords;
        for (const testserver::ScenarioRule& r : m_Scenario.vRules) {
            // A rule is used only if it is not a hello rule, has the message's type and has its
            // field conditions met. More than one rule may match, and their records go out in file
            // order.
            if (r.bHello || r.wType != GetMsgType(vMessage.data()) ||
                !testserver::MeetsFields(r.vFields, m_vars, vMessage, vMessage)) {
                continue;
            }
            for (const testserver::ScenarioStep& s : r.vSteps) {
                if (s.eKind == testserver::ScenarioStep::Kind::Send) {
                    Bytes v;
                    EXPECT_TRUE(testserver::BuildScenarioRecord(s, m_vars, vMessage, v)) << "line " << s.nLine;
                    vRecords.push_back(v);
                }
            }
        }
        for (const Bytes& v : vRecords) {
            // The block is allocated at exactly the record's size, so a handler reading past the
            // end leaves the allocation, where a memory checker can report it.
            auto* p = new uint8_t[v.size()];
            std::copy(v.begin(), v.end(), p);
            // The first two bytes carry the length, written here from the real size whatever the
            // scenario line put there.
            SetMsgU16(p, 0, uint16_t(v.size()));
            EXPECT_EQ(m_pField->OnPacketEvent(0, p), 1);
            delete[] p;
        }
        // The count lets callers assert how many records came back; 0 means that no rule matched
        // or that the matching ones send nothing.
        return vRecords.size();
    }
    // Answers the one request the client sent since the last call.
    size_t AnswerSent() {
        const std::vector<Bytes> v = Sent();
        // EXPECT does not stop the function, hence the check for an empty list before v[0] is
        // used. The 0 then fails the caller's own check.
        EXPECT_EQ(v.size(), 1u);
        return v.empty() ? 0 : Answer(v[0]);
    }
    // Presses the shown button with that caption.
    void Press(const std::string& strCaption) {
        // Only the first m_nButtonsUsed entries are searched, and they reflect the last redraw.
        // After a reply or a change of tab, call RedrawMercenaryWindow before looking for a new
        // caption.
        for (int i = 0; i < g_MercenaryKit.m_nButtonsUsed; ++i) {
            SFlatButton* p = g_MercenaryKit.m_apButtons[i];
            if (p->m_pCaption != nullptr && strCaption == p->m_pCaption->GetText()) {
                m_pField->OnMercenaryControl(p->GetControlId());
                return;
            }
        }
        ADD_FAILURE() << "no button " << strCaption;
    }
    // Gives the code of the item whose origin is the top left cell of gear grid s, or 0 when no
    // item starts there, so 0 reads as an empty slot.
    static int32_t GridItemCode(int32_t s) {
        SGridControlItem* p = g_MercenaryWindowControls.m_apGearGrids[s]->PickItemWithOrigin(0, 0);
        return p != nullptr && p->GetItem() != nullptr ? p->GetItem()->m_nItemCode : 0;
    }
    // Brings the client to the state both tests start from. The first message is answered with two
    // records, the open request with one, after which the window must be shown. The redraw at the
    // end fills the buttons that Press searches.
    void Opened() {
        Bytes v(16, 0);
        SetMsgType(v.data(), 1953);
        SetMsgU16(v.data(), 0, 16);
        ASSERT_EQ(Answer(v), 2u);
        SendMercenaryAction(kMercenaryActionOpen, 0, 0);
        ASSERT_EQ(AnswerSent(), 1u);
        ASSERT_TRUE(IsMercenaryWindowShown());
        RedrawMercenaryWindow();
    }

    testserver::Scenario m_Scenario;
    testserver::ScenarioVariables m_vars;
};

TEST_F(MercenaryPagesScenarioTest, SendOutGivesThePlateAndGearFillsAndEmptiesItsGrid) {
    Opened();
    // The plate is checked as hidden first, so that its showing later can only come from the reply
    // to "Send out".
    EXPECT_EQ(Control(GetMercenaryPlateControlId(0))->IsVisible(), 0);
    EXPECT_EQ(GridItemCode(2), sampledata::kSampleMercenaryBlade);
    EXPECT_EQ(Label("Aura: Defense Aura"), (mercpages::ShownLabel{"Aura: Defense Aura", 0xFFF0C878}));
    EXPECT_TRUE(Button("Buy out 4,800 gold").bEnabled);

    Press("Send out");
    ASSERT_EQ(AnswerSent(), 1u);
    EXPECT_EQ(Control(GetMercenaryPlateControlId(0))->IsVisible(), 1);
    EXPECT_EQ(Control(GetMercenaryPlateControlId(1))->IsVisible(), 0);
    EXPECT_STREQ(g_MercenaryWindow.m_szNotice, "Done.");
    RedrawMercenaryWindow();
    EXPECT_TRUE(Button("Recall").bSelected);
    EXPECT_TRUE(Button("Healing potion").bEnabled);

    const int32_t anValues[4] = {7, 0, 0, 0};
    SendMercenaryAction(32, 0, 0, anValues);
    // The request was sent directly and not by a click on a grid, so the lock is set by hand to
    // give the reply something to release.
    SetGearActionBusy();
    ASSERT_EQ(AnswerSent(), 1u);
    EXPECT_FALSE(IsGearActionBusy()) << "the reply releases the lock";
    RedrawMercenaryWindow();
    EXPECT_EQ(GridItemCode(0), sampledata::kSampleMercenaryHelm);
    // The blade was worn from the start; putting on the helm in slot 0 must leave slot 2 as it
    // was.
    EXPECT_EQ(GridItemCode(2), sampledata::kSampleMercenaryBlade);

    // A click on the worn weapon takes it off.
    m_pField->OnMercenaryGearGridClick(GetGearGridControlId(2));
    // The click has to produce exactly one request. The grid is read after the reply and a redraw,
    // and only slot 2 may have changed.
    ASSERT_EQ(AnswerSent(), 1u);
    RedrawMercenaryWindow();
    EXPECT_EQ(GridItemCode(2), 0);
    EXPECT_EQ(GridItemCode(0), sampledata::kSampleMercenaryHelm);
}

TEST_F(MercenaryPagesScenarioTest, ARefusedUpgradeShowsItsNoticeAndAClaimSaysDone) {
    Opened();
    m_pField->OnMercenaryControl(GetMercenaryTabControlId(1));
    RedrawMercenaryWindow();
    Press("Upgrade 120");
    ASSERT_EQ(AnswerSent(), 1u);
    // The 35 is the detail number carried by the reply; the client does not work it out from the
    // 120 in the caption.
    EXPECT_STREQ(g_MercenaryWindow.m_szNotice, "You need 35 more mercenary coins.");
    EXPECT_EQ(g_MercenaryWindow.m_dwNoticeColour, 0xFFFF8A7Au);

    m_pField->OnMercenaryControl(GetMercenaryTabControlId(2));
    RedrawMercenaryWindow();
    Press("Claim +4 coins");
    ASSERT_EQ(AnswerSent(), 1u);
    EXPECT_STREQ(g_MercenaryWindow.m_szNotice, "Done.");
    RedrawMercenaryWindow();
    // The new total comes from the list in the reply and appears after the redraw, while the
    // notice is already set when the reply has been handled.
    EXPECT_EQ(Label("Mercenary coins: 504").strText, "Mercenary coins: 504");
    EXPECT_FALSE(HasLabelStartingWith("Claim +"));
    EXPECT_EQ(Button("In progress"), (mercpages::ShownButton{"In progress", 0, 0, 0, false, false}));
}

// LoadItemList overwrites the global item table, so the table is copied before each test and put
// back afterwards; otherwise later tests would see the sample items.
class MercenaryGearSample : public testing::Test {
protected:
    void SetUp() override { m_vSavedDefs.assign(g_aItemDefs, g_aItemDefs + kItemDefCount); }
    void TearDown() override { std::copy(m_vSavedDefs.begin(), m_vSavedDefs.end(), g_aItemDefs); }
    qeltest::ScopedGameFolder m_folder;
    std::vector<ItemDef> m_vSavedDefs;
};

TEST_F(MercenaryGearSample, TheFourGearItemsFitTheirEquipmentSlots) {
    ASSERT_TRUE(sampledata::WriteMercenaryFiles(m_folder.Path()));
    ASSERT_EQ(LoadItemList(), 1);
    struct Expected {
        int nCode;
        const char* szName;
        int32_t nSlotMask;
    };
    // Each mask has a single bit set, so each item fits one equipment slot: 4 is bit 2, 8 is bit
    // 3, 64 is bit 6 and 128 is bit 7.
    for (const Expected& e : {Expected{7780, "Mercenary Helm", 4}, Expected{7781, "Mercenary Mail", 8},
                              Expected{7782, "Mercenary Blade", 64}, Expected{7783, "Mercenary Buckler", 128}}) {
        EXPECT_STREQ(GetItemDef(e.nCode).m_szName, e.szName);
        EXPECT_EQ(GetItemDef(e.nCode).m_nSlotMask, e.nSlotMask) << e.nCode;
    }
    // The code right after the four has an empty name, which shows that the gear run ends at 7783.
    EXPECT_STREQ(GetItemDef(7784).m_szName, "");
    EXPECT_STREQ(GetItemDef(7774).m_szName, "Mercenary Skill Reset Ticket") << "the shop items stay";
}

} // namespace
