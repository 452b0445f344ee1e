// The point-shop list and code panel tests' fixture: a field scene with the sample field layout's controls,
// named item definitions for the sample page, the panel state put back after each test.
#pragma once
#include <cstring>
#include <memory>

#include "field/field_code_panel.h"
#include "field/field_point_shop_list.h"
#include "field_frame_support.h"
#include "rules/item_defs.h"
#include "sampledata/sample_field_layout.h"
#include "sampledata/sample_items.h"
#include "sampledata/sample_point_shop.h"
#include "ui/grid_item.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace fieldtest {

// Runs the point-shop list and code panel against real layout controls while keeping their
// program-wide state from leaking between tests. Setup copies the two panel states and the item
// table before changing them, then loads the layout and binds the code panel to it; teardown
// writes the copies back. Tests feed messages in through Receive and read the outcome from the
// controls by id.
class PointShopTest : public FieldFrameTest {
protected:
    void SetUp() override {
        FieldFrameTest::SetUp();
        m_savedList = g_PointShopList;
        m_savedCode = g_CodePanel;
        g_PointShopList = PointShopListState{};
        g_CodePanel = CodePanelState{};
        // The copies are complete before the first ASSERT below, so teardown, which gtest still
        // runs after a failed setup, has valid data to restore.
        m_pSavedDefs = std::make_unique<ItemDef[]>(kItemDefCount);
        std::memcpy(m_pSavedDefs.get(), g_aItemDefs, sizeof(ItemDef) * kItemDefCount);
        std::strcpy(g_aItemDefs[sampledata::kSampleSword].m_szName, "Bronze Blade");
        std::strcpy(g_aItemDefs[sampledata::kSampleCap].m_szName, "Leather Cap");
        ASSERT_TRUE(sampledata::WriteFieldLayoutFiles(m_folder.Path()));
        ASSERT_NE(m_pScene->LoadControlFile("UI\\FieldScene2.txt"), 0);
        m_pScene->BindCodePanelControls();
        GetSettings().m_nCashShopOld = 1;
    }
    void TearDown() override {
        g_PointShopList = m_savedList;
        g_CodePanel = m_savedCode;
        std::memcpy(g_aItemDefs, m_pSavedDefs.get(), sizeof(ItemDef) * kItemDefCount);
        FieldFrameTest::TearDown();
    }

    SControl* Find(int32_t nId) { return m_pScene->m_pControlContainer->FindControl(nId); }
    // Null both for an unknown id and for a control of another type.
    template <typename T> T* FindAs(int32_t nId) { return dynamic_cast<T*>(Find(nId)); }
    // A missing control counts as hidden, so false alone does not prove that the control exists.
    bool Shown(int32_t nId) {
        SControl* p = Find(nId);
        return p != nullptr && p->IsVisible() != 0;
    }
    // The marker keeps a missing control, one that is not an SText or a null text apart from an
    // empty text.
    std::string TextOf(int32_t nId) {
        SText* p = FindAs<SText>(nId);
        return p != nullptr && p->GetText() != nullptr ? p->GetText() : "<none>";
    }
    int Receive(const std::vector<uint8_t>& v) { return m_pScene->OnReceivePointShopListMessage(v.data()); }
    // The panel shown with the sample page received.
    void OpenWithSamplePage(uint16_t wPage = 0) {
        Find(kPointShopPanelId)->SetVisible(1);
        Find(kPointShopDialogId)->SetVisible(0);
        ASSERT_EQ(Receive(sampledata::BuildPointShopPageMessage(wPage, 0, sampledata::SamplePointShopPage())), 1);
        // Drops what was sent so far, so the test's next Sent() holds only its own messages.
        Sent();
    }

private:
    PointShopListState m_savedList;
    CodePanelState m_savedCode;
    std::unique_ptr<ItemDef[]> m_pSavedDefs;
};

} // namespace fieldtest
