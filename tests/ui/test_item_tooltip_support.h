// The item tooltip's fixture: the field scene's frame, title and fourteen lines, named texts set in the
// numbered text table for the test (and restored), and a hover over a grid cell at a cursor position.
#pragma once
#include <map>
#include <string>

#include "rules/string_table.h"
#include "test_item_actions_support.h"
#include "ui/s_panel.h"

namespace itemtest {

class TooltipTest : public ItemActionTest {
protected:
    void SetUp() override {
        ItemActionTest::SetUp();
        m_pPanel = new SPanel(-1, 0, 0, 200, 300, 0xFFFFFFFF, 4);
        m_pPanel->m_nControlId = kTooltipPanelId;
        Container().AddControl(m_pPanel);
        m_pTitle = new SText(-1, "", 0xFFFFFFFF, 10, 4, 180, 16, 0, 0, 0, 0);
        m_pPanel->AddChild(m_pTitle);
        m_pTitle->m_nControlId = kTooltipTitleId;
        for (int i = 0; i < kTooltipLineCount; ++i) {
            m_apLines[i] = new SText(-1, "", 0xFFFFFFFF, 10, 20.0f + 16.0f * float(i), 180, 16, 0, 0, 0, 0);
            m_apLines[i]->m_nControlId = kTooltipLineIds[i];
            m_pPanel->AddChild(m_apLines[i]);
        }
        m_pScene->m_pTooltipPanel = BindItemTooltipControls(Container());
        // The hover state is global and outlives a test, so each test starts with nothing hovered.
        g_pHoveredGridItem = nullptr;
        g_nHoveredItemCode = -1;
    }
    void TearDown() override {
        for (const auto& [nId, str] : m_SavedTexts) {
            SetStringTableEntry(nId, str.c_str());
        }
        m_pScene->m_pTooltipPanel = nullptr;
        ItemActionTest::TearDown();
    }
    void Text(int nId, const char* sz) {
        // Only the first call for an id saves the old text; otherwise setting "a" and then "b"
        // would make TearDown restore "a". An id without a text is saved, and later restored, as
        // an empty string.
        if (m_SavedTexts.count(nId) == 0) {
            m_SavedTexts[nId] = GetStringById(nId, "");
        }
        SetStringTableEntry(nId, sz);
    }
    // An item definition with a name, a slot mask and up to four definition effect pairs.
    ItemDef& Named(int nCode, const char* szName, int32_t nMask = 0,
                   std::initializer_list<ItemDefEffect> aEffects = {}) {
        ItemDef& r = DefineItem(nCode, 0, nMask);
        std::snprintf(r.m_szName, sizeof(r.m_szName), "%s", szName);
        // Effects fill the array from index 1, so two of them land in 1 and 2, and index 0 stays
        // as DefineItem left it.
        int i = 1;
        for (const ItemDefEffect& e : aEffects) {
            r.m_aEffects[i++] = e;
        }
        return r;
    }
    int32_t Hover(SGridControl& rGrid, int nColumn, int nRow, float fCursorX = 400, float fCursorY = 500) {
        // The cell call has no cursor argument; the position travels through m_Cursor, which
        // therefore has to be set first.
        m_Cursor.m_fX = fCursorX;
        m_Cursor.m_fY = fCursorY;
        return rGrid.OnHoverCell(nColumn, nRow, 1);
    }
    std::string Title() const { return m_pTitle->GetText(); }
    uint32_t TitleColor() const { return m_pTitle->m_aLineSprites[0].m_dwColor; }
    std::string LineText(int i) const { return m_apLines[i]->GetText(); }
    uint32_t LineColor(int i) const { return m_apLines[i]->m_aLineSprites[0].m_dwColor; }
    std::vector<std::string> Lines() const {
        std::vector<std::string> v;
        for (SText* p : m_apLines) {
            v.emplace_back(p->GetText());
        }
        // Cuts empty lines at the end only: "a", "", "b", "" gives three entries, the gap
        // included.
        while (!v.empty() && v.back().empty()) {
            v.pop_back();
        }
        return v;
    }

    SPanel* m_pPanel = nullptr;
    SText* m_pTitle = nullptr;
    SText* m_apLines[kTooltipLineCount] = {};
    std::map<int, std::string> m_SavedTexts;
};

} // namespace itemtest
