// The NPC shop's and HUD values' sample texts and messages.
#include "sampledata/sample_shop_lists.h"

#include <algorithm>
#include <cstring>

#include "core/msg_header.h"
#include "packs/interop_constants.h"
#include "rules/item_slot.h"
#include "rules/string_table.h"
#include "sampledata/sample_scenes.h"

namespace sampledata {
namespace {

constexpr uint8_t kAmountEffect = 61;

// Fills the listed entries that are still empty, then renews the check value behind the texts and
// writes the table back. A file that cannot be read or is shorter than the text part gives false
// and is not written. Each id must lie inside the table, as it is turned into an offset unchecked.
bool PatchEmptyTexts(const std::filesystem::path& path, const std::vector<SampleNumberedText>& vTexts) {
    Bytes v;
    if (!ReadFileBytes(path, v) || v.size() < kStrdefBinTextBytes) {
        return false;
    }
    // Drops everything behind the texts, the old check value included, so the new one lands
    // directly after the last entry.
    v.resize(kStrdefBinTextBytes);
    for (const SampleNumberedText& r : vTexts) {
        uint8_t* pEntry = v.data() + size_t(r.m_nId) * kStringTableEntrySize;
        // The table is stored XORed with one byte, so an empty text begins with that byte and not
        // with zero.
        if ((pEntry[0] ^ interop::kDataFileXorByte) != 0) {
            continue; // another writer's text stays
        }
        // One byte is kept for the terminator. The loop below covers the entire entry, so the rest
        // of it becomes encoded zeros.
        const size_t uLength = std::min(std::strlen(r.m_szText), size_t(kStringTableEntrySize - 1));
        for (size_t i = 0; i < kStringTableEntrySize; ++i) {
            pEntry[i] = uint8_t(i < uLength ? uint8_t(r.m_szText[i]) : 0) ^ interop::kDataFileXorByte;
        }
    }
    // Taken over the encoded bytes, so it has to follow the last change to an entry. It is
    // appended low byte first: 0x11223344 would be stored as 44 33 22 11.
    const uint32_t uCheck = uint32_t(interop::StrdefCheckValue(v.data(), kStrdefBinTextBytes));
    for (int i = 0; i < 4; ++i) {
        v.push_back(uint8_t(uCheck >> (8 * i)));
    }
    return WriteFileBytes(path, v);
}

Bytes Message(uint16_t wType, size_t uSize) {
    Bytes v(uSize, 0);
    SetMsgU16(v.data(), 0, uint16_t(uSize));
    SetMsgType(v.data(), wType);
    SetMsgId(v.data(), 1);
    return v;
}

// The default 16 bytes are the header and one 32-bit value. A larger uSize leaves zeros behind the
// value for the caller to fill; a smaller one would not hold it.
Bytes Value(uint16_t wType, uint32_t uValue, size_t uSize = 16) {
    Bytes v = Message(wType, uSize);
    SetMsgU32(v.data(), 12, uValue);
    return v;
}

// An amount of 0 writes no effect at all, leaving the slot with its item code alone. The struct is
// copied as it lies in memory, so its layout is the message's layout.
void PutSlot(Bytes& v, size_t uOffset, int16_t nCode, uint8_t byAmount) {
    ItemSlot s{};
    s.m_nItemCode = nCode;
    if (byAmount > 0) {
        s.m_aEffects[0] = {kAmountEffect, byAmount};
    }
    std::memcpy(v.data() + uOffset, &s, sizeof(s));
}

// Slots stand 8 bytes apart from offset 16, and the value at 232 leaves room for 27 of them, so
// uCount must not exceed that. Amounts count up from 1: the third ware, 405, sits at offset 32
// with amount 3.
Bytes ShopList(uint16_t wType, uint32_t uKind, const int16_t* pCodes, size_t uCount) {
    Bytes v = Message(wType, 236);
    SetMsgU32(v.data(), 12, uKind);
    for (size_t i = 0; i < uCount; ++i) {
        PutSlot(v, 16 + 8 * i, pCodes[i], uint8_t(i + 1));
    }
    SetMsgU32(v.data(), 232, 7);
    return v;
}

} // namespace

bool WriteShopListFiles(const std::filesystem::path& folder) {
    static const std::vector<SampleNumberedText> kTexts = {
        {230, "Pontos"},
        {1837, "Total de dias resgatados: "},
    };
    return PatchEmptyTexts(GameFilePath(folder, "UI\\strdef.bin"), kTexts);
}

std::vector<SampleShopMessage> BuildShopListMessages() {
    std::vector<SampleShopMessage> v;
    v.push_back({"shop_list_380", ShopList(380, 1, kSampleShopWares, std::size(kSampleShopWares))});
    v.push_back({"skill_books_380", ShopList(380, 3, kSampleSkillBooks, std::size(kSampleSkillBooks))});
    v.push_back({"shop_list_464", ShopList(464, 1, kSampleShopWares, std::size(kSampleShopWares))});
    Bytes b6095 = ShopList(6095, 1, kSampleShopWares, std::size(kSampleShopWares));
    // Replaces the kind 1 that ShopList stored at this offset.
    SetMsgU32(b6095.data(), 12, 1234);
    v.push_back({"shop_list_6095", b6095});

    Bytes page = Message(1000, 176);
    // Rows are 16 bytes: a number, the item slot at +4 and the row index at +12. Row 1 starts at
    // offset 32 with 200, ware 401 and index 1.
    for (size_t i = 0; i < 3; ++i) {
        SetMsgU32(page.data(), 16 + 16 * i, uint32_t(100 * (i + 1)));
        PutSlot(page, 16 + 16 * i + 4, kSampleShopWares[i], 2);
        SetMsgU32(page.data(), 16 + 16 * i + 12, uint32_t(i));
    }
    v.push_back({"price_page_1000", page});
    v.push_back({"shop_close_406", Message(406, 12)});
    v.push_back({"cargo_close_412", Message(412, 12)});
    v.push_back({"craft_close_935", Message(935, 12)});
    Bytes sold = Message(923, 20);
    SetMsgU32(sold.data(), 16, 3);
    v.push_back({"shop_sold_923", sold});

    v.push_back({"move_pacing_4032", Value(4032, 600)});
    v.push_back({"class_bonus_4056", Value(4056, 2)});
    v.push_back({"flag_4029", Value(4029, 0)});
    Bytes timer = Message(1712, 72);
    SetMsgU32(timer.data(), 16, 1);
    SetMsgU32(timer.data(), 20, 450);
    SetMsgU32(timer.data(), 24, 0x00F00F);
    SetMsgU32(timer.data(), 28, 20);
    SetMsgU32(timer.data(), 32, 30);
    v.push_back({"event_timer_1712", timer});
    Bytes a = Message(4002, 720);
    SetMsgU32(a.data(), 12, 3);
    v.push_back({"tooltip_table_4002", a});
    Bytes b = Message(4004, 2576);
    SetMsgU32(b.data(), 12, 2);
    std::memset(b.data() + 16, 'a', 80);
    v.push_back({"tooltip_table_4004", b});
    v.push_back({"tooltip_record_3523", Value(3523, 55, 56)});
    v.push_back({"value_43761", Value(43761, 9)});
    v.push_back({"timer_50801", Value(50801, 1)});
    v.push_back({"value_940", Value(940, 0)});
    v.push_back({"counter_944", Value(944, 25)});
    v.push_back({"counter_955", Value(955, 0x00280003)});
    v.push_back({"counter_975", Value(975, 40)});
    Bytes c976 = Value(976, 3, 20);
    SetMsgU32(c976.data(), 16, 40);
    v.push_back({"counter_976", c976});
    v.push_back({"domination_929", Value(929, 300)});
    v.push_back({"domination_1009", Value(1009, 120)});
    v.push_back({"domination_16321", Value(16321, 60)});
    Bytes prices = Value(450, 250, 20);
    SetMsgU32(prices.data(), 16, 9000);
    v.push_back({"prices_450", prices});
    Bytes cash = Message(8498, 52);
    SetMsgU32(cash.data(), 28, 1500);
    // Eight characters go in without a terminator; the zeros from offset 40 end the text before
    // the number at 48.
    std::memcpy(cash.data() + 32, "Cristais", 8);
    SetMsgU32(cash.data(), 48, 42);
    v.push_back({"currency_8498", cash});
    v.push_back({"guild_words_936_16", Value(936, 0x77)});
    // The three lengths of 936 build on each other: 20 bytes add a byte at 16, and 24 bytes add a
    // word at 20 as well.
    Bytes g20 = Value(936, 0x77, 20);
    g20[16] = 1;
    v.push_back({"guild_words_936_20", g20});
    Bytes g24 = Value(936, 0x77, 24);
    g24[16] = 1;
    SetMsgU16(g24.data(), 20, 0x88);
    v.push_back({"guild_words_936_24", g24});
    v.push_back({"sky_rain_395", Value(395, 1)});
    v.push_back({"sky_snow_395", Value(395, 2)});
    v.push_back({"sound_931", Value(931, 7)});
    v.push_back({"toggle_932", Value(932, 1)});
    Bytes scroll = Value(1877, 4, 28);
    SetMsgU32(scroll.data(), 16, 200);
    SetMsgU32(scroll.data(), 20, 180);
    v.push_back({"values_1877", scroll});
    Bytes days = Message(1649, 248);
    // Seven records of 32 bytes run from offset 12 to 236, where the byte set below begins. There
    // are five wares, so the sixth day starts over with 400, in amount 6.
    for (size_t d = 0; d < 7; ++d) {
        PutSlot(days, 12 + 32 * d, kSampleShopWares[d % std::size(kSampleShopWares)], uint8_t(d + 1));
    }
    days[236] = 1;
    days[244] = 2;
    v.push_back({"reward_days_1649", days});
    return v;
}

} // namespace sampledata
