// The point shop window's kept data: the ten category caches, the state record, the controls and the
// price and entry rules.
#include <algorithm>

#include "core/node_ref.h"
#include "field/field_point_shop_list.h"
#include "trade/point_shop_state.h"
#include "ui/s_flat_window.h"

// Index 0 holds category 1. Entries of the home data carry a category from 0, while the state's
// category starts at 1 because 0 there is the home page. The category page, the detail panel and
// the price lookup all read these records.
PointShopCategoryCache g_aPointShopCache[kPointShopCategoryCount];

namespace {
NodeRef<PointShopWindow> g_PointShopRoot;
PointShopState g_PointShopState;
PointShopControls g_PointShopControls;
bool g_bPointShopPreviewShown = false;
uint32_t g_uPointShopLastUpdate = 0;
} // namespace

bool IsValidPointShopEntry(const PointShopEntry& rEntry) {
    // A zeroed record has category 0, which is valid, so the item code is what marks it as empty.
    return rEntry.m_sCategory >= 0 && rEntry.m_sCategory < kPointShopCategoryCount && rEntry.m_Item.m_nItemCode > 0;
}

int32_t GetPointShopEntryPrice(const PointShopEntry& rEntry) {
    return rEntry.m_nSalePrice > 0 ? rEntry.m_nSalePrice : rEntry.m_nPrice;
}

bool PointShopCategoryCache::IsComplete() const {
    // One bit for each page: 3 pages need receivedPages to be 7. Without the first test a fresh
    // record would count as complete, since 0 pages give the mask 0.
    return pageCount > 0 && receivedPages == (1u << pageCount) - 1u;
}

void PointShopCategoryCache::Reset() {
    *this = PointShopCategoryCache{};
}

int32_t PointShopCategoryCache::FindFilled(int32_t nSlot) const {
    const auto it = std::find(filled.begin(), filled.end(), nSlot);
    return it != filled.end() ? int32_t(it - filled.begin()) : -1;
}

PointShopWindow* GetPointShopRoot() {
    return g_PointShopRoot.Get();
}
void SetPointShopRoot(PointShopWindow* pRoot) {
    g_PointShopRoot.Set(pRoot);
}

PointShopState& GetPointShopState() {
    return g_PointShopState;
}
PointShopControls& GetPointShopControls() {
    return g_PointShopControls;
}
bool& PointShopPreviewShown() {
    return g_bPointShopPreviewShown;
}
uint32_t& PointShopLastUpdate() {
    return g_uPointShopLastUpdate;
}

void ResetPointShopCache() {
    for (PointShopCategoryCache& r : g_aPointShopCache) {
        r.Reset();
    }
}

void ResetPointShopWindowState() {
    // Clearing the root makes IsPointShopBuilt false, which stops RefreshPointShopView. The
    // control pointers have to go with it, or a view could write to controls that their parent has
    // already deleted.
    g_PointShopState = PointShopState{};
    g_PointShopRoot.Set(nullptr);
    g_PointShopControls = PointShopControls{};
    g_bPointShopPreviewShown = false;
    g_uPointShopLastUpdate = 0;
    ResetPointShopCache();
}

PointShopCategoryCache* GetPointShopCategoryCache() {
    // Category 10 reads record 9. The home page has no record and gives null, so callers must test
    // the result.
    const int32_t c = g_PointShopState.category;
    return c >= 1 && c <= kPointShopCategoryCount ? &g_aPointShopCache[c - 1] : nullptr;
}

int32_t GetPointShopItemPrice(int32_t nSlot) {
    const PointShopCategoryCache* p = GetPointShopCategoryCache();
    if (p == nullptr || nSlot < 0 || nSlot >= kPointShopSlotCount) {
        return 0;
    }
    return p->salePrice[nSlot] > 0 ? p->salePrice[nSlot] : p->price[nSlot];
}

int32_t GetPointBalance() {
    return g_PointShopList.m_nPointBalance;
}

bool IsPointShopBuilt() {
    return g_PointShopRoot.Get() != nullptr;
}

bool IsPointShopShown() {
    const PointShopWindow* p = g_PointShopRoot.Get();
    return p != nullptr && p->IsVisible() != 0;
}
