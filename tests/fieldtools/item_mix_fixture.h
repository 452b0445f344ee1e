// A field scene holding the item-mix window's controls, four bag pages and a message panel, with recipe
// and group records written straight into the window's tables.
#pragma once
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/object_manager.h"
#include "field/field_scene.h"
#include "field/field_window_helpers.h"
#include "fieldtools/item_mix.h"
#include "scenes/scenes_test_support.h"
#include "ui/grid_item.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_message_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace mixtest {

// Builds by hand a field scene in which the item-mix window can run, and reads back what the
// window shows. SetUp first puts the window's controls into the scene's container under their ids,
// then hands that container to Build. A test next fills recipes and groups in the window's own
// tables, puts items on the bag pages and calls Pick to run the list, the choice and the
// gathering. The helpers reach the scene through m_pField, so they work only once SetUp has run.
constexpr uint16_t kOwnId = 4321;
constexpr int32_t kMessagePanelId = 990001;

// Effects fill the slot from index 0 in list order and the rest stay zero. The index is not
// checked, so the list must fit m_aEffects.
inline ItemSlot Item(int16_t nCode, std::initializer_list<ItemEffectPair> lEffects = {}) {
    ItemSlot s{};
    s.m_nItemCode = nCode;
    int i = 0;
    for (const ItemEffectPair& r : lEffects) {
        s.m_aEffects[i++] = r;
    }
    return s;
}

// A group with only its needed count.
inline MaterialGroup Needing(uint32_t uCount) {
    MaterialGroup g{};
    g.m_uNeededCount = uCount;
    return g;
}

class ItemMixTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        g_pObjectManager->m_nOwnClientId = kOwnId;
        // The character belongs to a global manager, so it is zeroed for each test.
        std::memset(&g_pObjectManager->m_OwnCharacter, 0, sizeof(CharacterRecord));
        // Enter takes the scene over, so m_pField only borrows it.
        m_pField = &Enter(std::make_unique<KXFieldScene>());
        Add(new SPanel(-1, 0, 0, 230, 360, 0xE0283040, 4), kItemMixPanelId);
        for (int32_t i = 0; i < kMixListEntries; ++i) {
            AddGrid(kItemMixResultGridFirst + i, 1, 1);
        }
        // The grid, name and count of one material share the index j, each added to its own first
        // id.
        for (int32_t j = 0; j < kMixMaterials; ++j) {
            AddGrid(kItemMixMaterialGridFirst + j, 1, 1);
            AddText(kItemMixNameTextFirst + j);
            AddText(kItemMixCountTextFirst + j);
        }
        AddText(kItemMixTitleTextId);
        AddText(kItemMixPriceTextId);
        for (int32_t p = 0; p < kFieldBagPages; ++p) {
            // The scene's page array must be filled too, because Bags() passes that array, not
            // control ids, to GatherMaterials.
            m_pField->m_apBagGrids[p] = AddGrid(kBagPageGridFirst + p, 6, 5);
            m_pField->m_apBagGrids[p]->m_nGridKind = 16;
        }
        m_pPanel = Add(new SMessagePanel("", 0, 0, 200, 20, 0), kMessagePanelId);
        m_pPanel->Show(0, 0);
        // Build comes last, when the container it receives holds every control added above.
        Mix().Build(m_pField->m_pControlContainer.get(), kOwnId);
    }
    void TearDown() override {
        // This id is a global and would otherwise carry over into the next test.
        g_nLastClickedNpcId = 0;
        SceneTest::TearDown();
    }

    template <typename T> T* Add(T* p, int32_t nId) {
        p->SetControlId(nId);
        m_pField->m_pControlContainer->AddControl(p);
        return p;
    }
    SGridControl* AddGrid(int32_t nId, int32_t nRows, int32_t nColumns) {
        // The constructor takes rows before columns but width before height: 6 rows of 5 columns
        // give 175 by 210 pixels.
        return Add(new SGridControl(-1, nRows, nColumns, 0, 0, 35.0f * float(nColumns), 35.0f * float(nRows), 0), nId);
    }
    SText* AddText(int32_t nId) { return Add(new SText(-2, "", 0xFFFFFFFF, 0, 0, 60, 12, 0, 0, 1, 0), nId); }

    CItemMix& Mix() { return m_pField->m_ItemMix; }
    SGridControl* const* Bags() { return m_pField->m_apBagGrids; }
    // Null when the id is missing or names another kind of control. Shown uses the result
    // unchecked, so its id must exist.
    SGridControl* Grid(int32_t nId) {
        return dynamic_cast<SGridControl*>(m_pField->m_pControlContainer->FindControl(nId));
    }
    SText* Text(int32_t nId) { return dynamic_cast<SText*>(m_pField->m_pControlContainer->FindControl(nId)); }
    std::string TextOf(int32_t nId) { return Text(nId)->GetText(); }
    // The item code shown in a one-cell grid, -1 when it is empty.
    int32_t Shown(int32_t nId) {
        SGridControlItem* p = Grid(nId)->PickItemAt(0, 0);
        return p != nullptr ? p->GetItemCode() : -1;
    }

    // Clears the whole record first, so a reused index keeps no old materials; the returned
    // reference is what Material fills.
    MixRecipe& Recipe(int32_t r, int32_t a, int32_t b, int32_t c, int16_t nResult, uint32_t uPrice = 0) {
        MixRecipe& rRecipe = Mix().m_aRecipes[r];
        std::memset(&rRecipe, 0, sizeof(rRecipe));
        rRecipe.m_anKeys[0] = a;
        rRecipe.m_anKeys[1] = b;
        rRecipe.m_anKeys[2] = c;
        rRecipe.m_nResultCode = nResult;
        rRecipe.m_uPrice = uPrice;
        return rRecipe;
    }
    static void Material(MixRecipe& r, int j, int32_t nKind, int32_t nCode) {
        r.m_aMaterials[j].m_nKind = nKind;
        r.m_aMaterials[j].m_nCode = nCode;
    }
    MaterialGroup& Group(int32_t g, uint32_t uNeeded, int16_t nPatternCode = 0) {
        MaterialGroup& rGroup = Mix().m_aGroups[g];
        std::memset(&rGroup, 0, sizeof(rGroup));
        rGroup.m_uNeededCount = uNeeded;
        rGroup.m_Pattern.m_nItemCode = nPatternCode;
        return rGroup;
    }
    // A bag item at page p, column c, row r (a copy the grid owns).
    SGridControlItem* Bag(int32_t p, const ItemSlot& rSlot, int32_t c, int32_t r) {
        // Cells are given column first here, unlike the grid's constructor. A failed placement
        // marks the test failed but does not stop it.
        EXPECT_EQ(Bags()[p]->AddItem(&rSlot, c, r), 1);
        return Bags()[p]->PickItemAt(c, r);
    }
    static bool Held(const SGridControlItem* p) { return p->m_Sprite.m_dwColor == kHeldBagItemMark; }
    // Lists the category and picks the result, then gathers as the grid's mouse hook does.
    void Pick(int32_t a, int32_t b, int32_t c, int32_t nResult) {
        // The order matters: the choice is made in the list just shown, and gathering works for
        // the recipe just chosen.
        Mix().ShowRecipeList(a, b, c);
        Mix().SelectRecipe(nResult);
        Mix().GatherMaterials(Bags());
    }
    std::string Notice() { return m_pPanel->m_pTextLine->GetText(); }

    KXFieldScene* m_pField = nullptr;
    SMessagePanel* m_pPanel = nullptr;
};

} // namespace mixtest
