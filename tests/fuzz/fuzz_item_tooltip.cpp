// The item tooltip over server-held bytes: the hovered item slot, a party-slot record, an item set with
// its bonus entries, a player-shop listing and the server clock. Whatever they hold, every line stays
// within its control and the build answers 0, 1 or 2.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/object_manager.h"
#include "field/field_item_state.h"
#include "fuzz/fuzz_target.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "scenes/scene.h"
#include "trade/player_shop_state.h"
#include "ui/grid_item.h"
#include "ui/item_tooltip.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

// Builds a tooltip panel and a one-item grid in a minimal field scene, then hovers the item so
// that the tooltip text is made from fuzzed state. The input is copied over a Layout, whose parts
// are spread over the item state, the shop table and the party slots before any control exists.
// The controls must be bound before the hover. The globals that point into the scene are cleared
// before it is deleted.
class FuzzScene : public KXScene {
public:
    FuzzScene() { m_nSceneId = kSceneKindField; }
    int OnControlEvent(int32_t, int32_t) override { return 0; }
};

// The input's kind byte is an index into this list modulo its nine entries, not a grid kind
// itself: 6 selects 29.
constexpr int32_t kGridKinds[] = {0, 1, 3, 4, 9, 11, 29, 30, 33};

// Input bytes are copied straight over this struct, so the order and size of its fields are the
// input format. Moving a field changes what stored inputs mean.
struct Layout {
    uint8_t byKind;
    uint8_t byPage;
    uint32_t uClock;
    int32_t nClockHour;
    ItemSlot item;
    uint8_t abyParty[56];
    ItemSetRecord set;
    ItemSetBonus aBonuses[3];
    uint8_t abyListing[52];
};

std::vector<uint8_t> Seed(const Layout& r) {
    const auto* p = reinterpret_cast<const uint8_t*>(&r);
    return std::vector<uint8_t>(p, p + sizeof(r));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    // Made once and kept for all inputs; only the first party slot is overwritten for each run.
    static ObjectManager* s_pManager = new ObjectManager();
    Layout in{};
    // A short input leaves the remaining fields zero, and bytes beyond the struct are ignored.
    std::memcpy(&in, pData, uSize < sizeof(in) ? uSize : sizeof(in));
    ResetFieldItemState();
    FieldItemState& s = g_FieldItemState;
    s.m_nServerClockTime = in.uClock;
    s.m_nServerClockHour = in.nClockHour;
    s.m_aItemSets[0] = in.set;
    s.m_nItemSetCount = 1;
    std::memcpy(s.m_aItemSetBonuses, in.aBonuses, sizeof(in.aBonuses));
    // Matches the three bonus entries of Layout, which are copied just above.
    s.m_nItemSetBonusCount = 3;
    GetPlayerShopTable() = PlayerShopTable{};
    // Keeps the page in 0 to 5, so that the listing copied below lands inside the shop table.
    g_nPlayerShopLocalPage = in.byPage % 6;
    std::memcpy(reinterpret_cast<uint8_t*>(&GetPlayerShopTable()) + kPlayerShopEntriesOffset +
                    g_nPlayerShopLocalPage * 8 * kPlayerShopEntryBytes,
                in.abyListing, sizeof(in.abyListing));
    std::memcpy(s_pManager->m_aabyPartySlots[0], in.abyParty, sizeof(in.abyParty));
    // The top bit is read from the same byte as the page: 0x80 sets the flag and also gives page
    // 2, as 128 % 6 is 2.
    g_bPartySlotsChanged = (in.byPage & 0x80) != 0;

    auto* pScene = new FuzzScene();
    SControlContainer& rContainer = *pScene->m_pControlContainer;
    auto* pPanel = new SPanel(-1, 0, 0, 200, 100, 0xFFFFFFFF, 4);
    pPanel->m_nControlId = kTooltipPanelId;
    rContainer.AddControl(pPanel);
    auto* pTitle = new SText(-1, "", 0xFFFFFFFF, 0, 0, 200, 14, 0, 0, 0, 0);
    pTitle->m_nControlId = kTooltipTitleId;
    pPanel->AddChild(pTitle);
    for (int i = 0; i < kTooltipLineCount; ++i) {
        // Lines are 14 high and start one row down, below the title.
        auto* pLine = new SText(-1, "", 0xFFFFFFFF, 0, 14.0f * float(i + 1), 200, 14, 0, 0, 0, 0);
        pLine->m_nControlId = kTooltipLineIds[i];
        pPanel->AddChild(pLine);
    }
    pScene->m_pTooltipPanel = BindItemTooltipControls(rContainer);
    auto* pGrid = new SGridControl(-1, 8, 5, 0, 0, 175, 280, 0);
    pGrid->m_nControlId = kBagPageGridFirst;
    pGrid->m_nGridKind = kGridKinds[in.byKind % (sizeof(kGridKinds) / sizeof(kGridKinds[0]))];
    rContainer.AddControl(pGrid);
    // The cursor lives on the stack, so the global pointer must be put back before this function
    // returns.
    SCursor cursor(-1, 100, 100, 32, 32);
    SCursor* pOldCursor = g_pCursor;
    g_pCursor = &cursor;
    // Starts at an accepted answer, so an item that the grid refuses does not trip the check
    // below.
    int nResult = 2;
    if (pGrid->AddItem(&in.item, 0, 0) == 1) {
        nResult = pGrid->OnHoverCell(0, 0, 1);
        FitTooltipFrame();
    }
    if (nResult < 0 || nResult > 2) {
        __builtin_trap();
    }
    g_pCursor = pOldCursor;
    g_ItemTooltip = ItemTooltipControls{};
    g_pHoveredGridItem = nullptr;
    g_nHoveredItemCode = -1;
    pScene->m_pTooltipPanel = nullptr;
    delete pScene;
    return 0;
}

// A set item on a bag page, a party-slot card with its record, a sealed item, an event countdown and a
// listing with a price, each with names and texts that fill their fields.
QEL_FUZZ_SEEDS(sink) {
    Layout set{};
    set.item.m_nItemCode = 600;
    set.item.m_aEffects[0] = ItemEffectPair{43, 23};
    // Fills the name with no terminator, as the bonus texts are filled below, so readers must stop
    // at the field size.
    std::memset(set.set.m_szName, 'N', sizeof(set.set.m_szName));
    set.set.m_anMembers[0] = 600;
    // The count says 12 although only the first member is set; the others stay zero.
    set.set.m_nMemberCount = 12;
    for (ItemSetBonus& r : set.aBonuses) {
        r.m_byRequired = 1;
        std::memset(r.m_szText, 'T', sizeof(r.m_szText));
    }
    sink.Add("set_item", Seed(set));
    Layout card{};
    card.byPage = 0x80;
    card.item.m_nItemCode = 3443;
    card.item.m_aEffects[0] = ItemEffectPair{59, 1};
    card.item.m_aEffects[1] = ItemEffectPair{1, 2};
    // 258 is 1 * 256 + 2, the two numbers of the card's second effect pair.
    const int32_t nKey = 258;
    std::memcpy(card.abyParty + 12, &nKey, 4);
    const int16_t anClass[] = {0x7FFF, -1};
    std::memcpy(card.abyParty + 16, anClass, sizeof(anClass));
    // Bytes 36 to 55 run to the end of the 56-byte record.
    std::memset(card.abyParty + 36, 0xFF, 20);
    sink.Add("party_card", Seed(card));
    Layout sealed{};
    sealed.byKind = 1;
    sealed.item.m_nItemCode = 3444;
    sealed.item.m_aEffects[0] = ItemEffectPair{1, 0xFF};
    sealed.item.m_aEffects[1] = ItemEffectPair{1, 0xFF};
    sink.Add("sealed_item", Seed(sealed));
    Layout countdown{};
    countdown.item.m_nItemCode = 3328;
    // The largest clock value together with a negative hour puts both clock fields outside
    // ordinary times.
    countdown.uClock = 0xFFFFFFFF;
    countdown.nClockHour = -7;
    sink.Add("countdown", Seed(countdown));
    Layout listing{};
    listing.byKind = 6;
    listing.item.m_nItemCode = 600;
    const int32_t anListing[] = {0x7FFFFFFF, 0, 0, 2};
    std::memcpy(listing.abyListing + 24, anListing, sizeof(anListing));
    // The bytes 0x58 and 0x02 read low byte first as 0x0258, which is 600, the code of the hovered
    // item.
    listing.abyListing[44] = 0x58;
    listing.abyListing[45] = 0x02;
    sink.Add("listing", Seed(listing));
}
