/*
 * Builds the point shop's sample server messages and the files of its window from one small
 * catalogue held in memory. SampleShopCategory is the way to that catalogue: EntryOf looks up home
 * page entries through it and the category page builder walks it, so a changed normal price shows
 * in both. Messages that have a struct are filled in and copied out by ToBytes, while the others
 * start as zeroed bytes from HeaderOnly and are written by offset. The help writer and the menu
 * button add only what is absent, so they can run again on the same data.
 */
#include "sampledata/sample_point_shop_window.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "core/msg_header.h"
#include "field/field_point_shop_list.h"
#include "sampledata/sample_items.h"
#include "sampledata/sample_previews.h"
#include "sampledata/sample_scenes_controls.h"
#include "sampledata/sample_text_table.h"
#include "trade/point_shop_state.h"
#include "trade/top_up.h"

namespace sampledata {

namespace {

constexpr std::pair<int, const char*> kTexts[] = {
    {2029, "Normal Effects"},
    {2033, "Try on"},
    {2034, "Details"},
    {2035, "Only you see this preview"},
    {2310, "Home|Featured|Consumables|Level up|PVP|Mounts|Dyes|Costumes|Skill effects|Normal effects"},
    {2311, "Point Shop"},
    {2312, "Points %s"},
    {2313, "+ Top-up"},
    {2314, "Price|Sale until %s|Quantity|Total|Points after"},
    {2315, "Buy"},
    {2316, "Not enough points"},
    {2317, "Buy now"},
    {2318, "Hot items|Most bought lately|Picks|Chosen for you"},
    {2319, "On sale|Ending soon first"},
    {2320, "Buy %s x%d for %s points?"},
    {2321, "Loading..."},
    {2322, "No items in this category."},
    {2323, "Week's pick|Featured"},
    {2325, "until %s"},
    {2326, "Was %s  Now %s"},
    {2327, "(No description: point at the icon for its details.)"},
    {2328, "Sale"},
    {2662, "Top-up"},
    {2663, "The top-up page is open in your browser. The points arrive by themselves after paying."},
    {2664, "Could not open the top-up page."},
};

// The help lines of the catalogue's items: a "[...]" heading, a blank line, then the description.
struct SampleHelp {
    int nCode;
    // Unused places are nullptr, which AppendItemHelp writes as lines without text.
    const char* aszLines[4];
};
const SampleHelp kHelp[] = {
    {kSamplePotion, {"[Consumable]", " ", "Restores 200 life at once.", "Stacks up to 100."}},
    {kSampleLantern, {"[Consumable]", "", "Lights the way in caves.", nullptr}},
    {kSamplePreviewCostumeItem, {"[Costume]", "", "A festival robe in red and gold.", "Worn over your armour."}},
    {kSamplePreviewWingItem, {"[Wings]", "", "Light wings of white feathers.", nullptr}},
    {kSampleSkillFxItem, {"[Skill effect]", "", "Your skills glow in blue.", nullptr}},
};

// The slots have gaps on purpose of paging: 0..13 fall on page 0, 32, 33 and 40 on page 1, and 64
// on page 2. An item may stand in several slots at different prices, as kSamplePotion does at 120,
// 1100 and 5. A slot from 96 up needs a higher count in SampleShopPageCount.
const std::vector<SampleShopSlot> kConsumables = {
    {0, kSamplePotion, 120},       {1, kSampleLantern, 150},  {2, kSampleCap, 300},     {3, kSampleVest, 420},
    {4, kSampleBoots, 260},        {5, kSampleGloves, 240},   {6, kSampleRing, 990},    {7, kSampleSword, 1500},
    {8, kSampleShield, 800},       {9, kSampleBow, 1200},     {10, kSampleStaff, 1300}, {11, kSampleCp936Blade, 2500},
    {12, kSampleGreatsword, 2600}, {13, kSamplePotion, 1100}, {32, kSampleLantern, 70}, {33, kSampleCap, 330},
    {40, kSampleRing, 1999},       {64, kSamplePotion, 5},
};
const std::vector<SampleShopSlot> kCostumes = {
    {0, static_cast<int16_t>(kSamplePreviewCostumeItem), 3000},
    {1, static_cast<int16_t>(kSamplePreviewWingItem), 4500},
    {2, static_cast<int16_t>(kSampleSkillFxItem), 800},
};
// Lets SampleShopCategory return a reference for categories without items; a local vector would be
// gone by the time the caller reads it.
const std::vector<SampleShopSlot> kEmpty;

// Takes the code and normal price from the catalogue and the sale values and label from the
// caller. Consumables slot 1 with a sale of 90 gives kSampleLantern, price 150, sale price 90. A
// slot not in the catalogue leaves category, slot, code and price at zero, yet the sale values and
// label are still set.
PointShopEntry EntryOf(int nCategory, int nSlot, int32_t nSale, int32_t nEnd, const char* szLabel) {
    PointShopEntry e{};
    for (const SampleShopSlot& r : SampleShopCategory(nCategory)) {
        if (r.m_nSlot == nSlot) {
            e.m_sCategory = static_cast<int16_t>(nCategory);
            e.m_sSlot = static_cast<int16_t>(nSlot);
            e.m_Item.m_nItemCode = r.m_nItemCode;
            e.m_nPrice = r.m_nPrice;
        }
    }
    e.m_nSalePrice = nSale;
    e.m_nSaleEnd = nEnd;
    if (szLabel != nullptr) {
        // One byte less than the field is copied, so the zero from the initialisation above stays
        // as the terminator.
        std::strncpy(e.m_szLabel, szLabel, sizeof(e.m_szLabel) - 1);
    }
    return e;
}

// Fills in the size and type last, then copies the record's memory as it lies, padding included. T
// must therefore be a plain struct with an m_header and no pointers, and its size must fit in 16
// bits.
template <typename T> Bytes ToBytes(T& rRecord, uint16_t wType) {
    rRecord.m_header.m_wSize = uint16_t(sizeof(T));
    rRecord.m_header.m_wType = wType;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&rRecord);
    return Bytes(p, p + sizeof(T));
}

// The counterpart of ToBytes for messages written by offset. Whatever the caller does not write
// stays zero.
Bytes HeaderOnly(size_t uSize, uint16_t wType) {
    Bytes v(uSize, 0);
    SetMsgU16(v.data(), 0, static_cast<uint16_t>(uSize));
    SetMsgType(v.data(), wType);
    return v;
}

// The catalogue's help blocks not yet in the file, in its format: the code, then nine lines of
// "RRGGBB", two filler characters, a tab and the text.
bool AppendItemHelp(const std::filesystem::path& path) {
    // Codes already in the file; their blocks are skipped below, so a second run does not double
    // them. A file that does not exist yet gives an empty set and is created by the append.
    std::set<int> present;
    {
        std::ifstream in(path, std::ios::binary);
        std::string strLine;
        int nLine = 0;
        while (std::getline(in, strLine)) {
            if (nLine++ % 10 == 0) {
                present.insert(std::atoi(strLine.c_str()));
            }
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) {
        return false;
    }
    for (const SampleHelp& r : kHelp) {
        if (present.count(r.nCode) != 0) {
            continue;
        }
        out << r.nCode << "\r\n";
        // All nine lines are written even for a short text, to keep the ten-line step the reader
        // above relies on. The lantern has three lines of its own, so k = 3 to 8 give lines with
        // colour and tab only.
        for (int k = 0; k < 9; ++k) {
            const char* sz = k < 4 && r.aszLines[k] != nullptr ? r.aszLines[k] : "";
            out << (k == 0 ? "F0C878" : "E0E0E0") << "--\t" << sz << "\r\n";
        }
    }
    return bool(out);
}

} // namespace

int SampleShopPageCount(int nCategory) {
    return nCategory == kSampleShopConsumables ? 3 : 1;
}

const std::vector<SampleShopSlot>& SampleShopCategory(int nCategory) {
    if (nCategory == kSampleShopConsumables) {
        return kConsumables;
    }
    return nCategory == kSampleShopCostumes ? kCostumes : kEmpty;
}

Bytes BuildPointShopHomeMessage(bool bRanking) {
    MsgPointShopHome msg{};
    msg.m_nFlags = bRanking ? 1 : 0;
    msg.m_aFeatured[0] = EntryOf(kSampleShopCostumes, 0, 0, 0, "Festival pick");
    std::strncpy(msg.m_aFeatured[0].m_szDescription, "Red and gold for the new year, try it on before you buy.",
                 sizeof(msg.m_aFeatured[0].m_szDescription) - 1);
    msg.m_aFeatured[1] = EntryOf(kSampleShopCostumes, 1, 0, 0, nullptr);
    msg.m_aFeatured[2] =
        EntryOf(kSampleShopConsumables, kSampleShopSaleSlot, kSampleShopSalePrice, kSampleShopSaleEnd, "Lantern week");
    const int aHot[8] = {0, 1, 2, 3, 6, 7, 11, 13};
    for (int i = 0; i < 8; ++i) {
        // Only the sale slot carries a sale price here, and no entry of this list has an end time.
        // The 90 repeats kSampleShopSalePrice, so the two change together.
        msg.m_aHot[i] = EntryOf(kSampleShopConsumables, aHot[i], aHot[i] == kSampleShopSaleSlot ? 90 : 0, 0, nullptr);
    }
    msg.m_aSale[0] =
        EntryOf(kSampleShopConsumables, kSampleShopSaleSlot, kSampleShopSalePrice, kSampleShopSaleEnd, nullptr);
    // The end time is month, day, hour and minute as decimal digits, like kSampleShopSaleEnd, and
    // a leading zero drops out: 1150800 is 01/15 08:00.
    msg.m_aSale[1] = EntryOf(kSampleShopCostumes, 1, 3600, 1150800, nullptr);
    msg.m_aSale[2] = EntryOf(kSampleShopConsumables, 7, 999, 0, nullptr);
    msg.m_aSale[3] = EntryOf(kSampleShopConsumables, 40, 1500, 2282330, nullptr);
    return ToBytes(msg, MSG_PointShopRequest);
}

Bytes BuildPointShopCategoryPageMessage(int nCategory, int nPage) {
    Bytes v = HeaderOnly(kPointShopPageLeastBytes, 2801);
    for (const SampleShopSlot& r : SampleShopCategory(nCategory)) {
        // With 32 items to a page, slot 40 gives page 1 here and position 8 below.
        if (r.m_nSlot / kPointShopPageItems != nPage) {
            continue;
        }
        const size_t i = size_t(r.m_nSlot % kPointShopPageItems);
        // Item records are 8 bytes apart and only their code is set, while prices lie in an array
        // of their own, 2 bytes apart. Positions without an item keep code 0 and price 0.
        SetMsgU16(v.data(), kPointShopPageItemsAt + 8 * i, static_cast<uint16_t>(r.m_nItemCode));
        SetMsgU16(v.data(), kPointShopPagePricesAt + 2 * i, static_cast<uint16_t>(r.m_nPrice));
    }
    // The number of pages in the whole category, so it is the same in each page's message.
    SetMsgU16(v.data(), kPointShopPageCountAt, static_cast<uint16_t>(SampleShopPageCount(nCategory)));
    SetMsgU16(v.data(), kPointShopPageCategoryAt, static_cast<uint16_t>(nCategory));
    SetMsgU16(v.data(), kPointShopPagePageAt, static_cast<uint16_t>(nPage));
    return v;
}

Bytes BuildPointShopSaleMessage(int nCategory, int nPage) {
    MsgPointShopReply msg{};
    msg.m_sCategory = static_cast<int16_t>(nCategory);
    msg.m_sPage = static_cast<int16_t>(nPage);
    // The sale arrays are indexed by position on the page. The slot serves as the index only
    // because it lies on page 0; other pages and categories get all zeros.
    if (nCategory == kSampleShopConsumables && nPage == 0) {
        msg.m_anSalePrice[kSampleShopSaleSlot] = kSampleShopSalePrice;
        msg.m_anSaleEnd[kSampleShopSaleSlot] = kSampleShopSaleEnd;
    }
    return ToBytes(msg, MSG_PointShopReply);
}

Bytes BuildTopUpPageMessage(const std::string& strAddress) {
    Bytes v = HeaderOnly(kTopUpPageBytes, MSG_TopUpPage);
    // A longer address is cut to the field, and a shorter one is followed by the zeros from
    // HeaderOnly.
    std::memcpy(v.data() + kTopUpAddressAt, strAddress.data(), std::min(strAddress.size(), kTopUpAddressBytes));
    return v;
}

Bytes BuildTopUpResultMessage(int32_t nValue) {
    Bytes v = HeaderOnly(16, MSG_TopUpResult);
    SetMsgU32(v.data(), 12, static_cast<uint32_t>(nValue));
    return v;
}

void AddPointShopMenuControls(ControlFileWriter& w) {
    if (!w.HasControl(kPointShopMenuEntryId)) {
        w.Button(kPointShopMenuEntryId, 0, -1, kSamplePointShopMenuX, kSamplePointShopMenuY, 36, 20, 0xFFF0C878, 1, -1);
    }
}

bool WritePointShopWindowFiles(const std::filesystem::path& folder) {
    // The help lines are not touched when the texts fail.
    return AddMissingStrdefTexts(folder, kTexts) && AppendItemHelp(folder / "itemhelp.dat");
}

} // namespace sampledata
