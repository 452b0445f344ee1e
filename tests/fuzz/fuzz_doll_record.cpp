// A valued doll's record from a link's value and its item slot's effect bytes, and the companion tooltip
// lines a link reply's kind, item code and value make.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fieldtools/chat_link_preview.h"
#include "fieldtools/chat_link_tooltip.h"
#include "fieldtools/doll_bits.h"
#include "fieldtools/doll_records.h"
#include "fuzz/fuzz_target.h"
#include "rules/item_slot.h"

namespace {

void CheckRecord(int32_t nDoll, const DollRecord& r, bool bDecoded) {
    if (!bDecoded) {
        const DollRecord zero{};
        if (std::memcmp(&r, &zero, sizeof(r)) != 0 || (nDoll >= 0 && nDoll < 50 && nDoll % 10 <= 5)) {
            __builtin_trap();
        }
        return;
    }
    // The tier is compared first, so it serves as an array index only once it equals nDoll / 10 +
    // 1.
    if (r.m_byTier != nDoll / 10 + 1 || r.m_abyLine[r.m_byTier - 1] != nDoll % 10 || r.m_byShiny > 1 ||
        (r.m_byShiny != 0 && r.m_byTier != 5)) {
        __builtin_trap();
    }
    for (uint8_t byPick : r.m_abyPick) {
        if (byPick > 5) {
            __builtin_trap();
        }
    }
    for (bool bHigh : {false, true}) {
        const int32_t n = GetSlotNibbleIndex(r, bHigh);
        if (n < -1 || n > 9) {
            __builtin_trap();
        }
    }
    for (int i = 0; i < kDollStatistics; ++i) {
        // At most the five tiers' maxima together; never below the tier 1 minimum.
        const int32_t v = GetDollStat(r, i);
        if (v < GetDollRollValue(i, 1, 0) || v > 5 * GetDollRollValue(i, 5, 255)) {
            __builtin_trap();
        }
    }
}

} // namespace

// Input layout: byte 0 the signed doll index, 1 to 4 the value, 5 to 10 the effects, 11 the kind
// bit, 12 and 13 the item code, 14 the bit that moves the code. A shorter input leaves the
// remaining bytes zero.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    uint8_t aby[16] = {};
    std::memcpy(aby, pData, uSize < sizeof(aby) ? uSize : sizeof(aby));
    const int32_t nDoll = int8_t(aby[0]);
    uint32_t dwValue = 0;
    std::memcpy(&dwValue, aby + 1, 4);
    const uint8_t* pEffects = aby + 5;

    DollRecord r;
    // The 0xCD fill exposes a field the decoder leaves unwritten, and a refused record passes only
    // if the decoder itself cleared it.
    std::memset(&r, 0xCD, sizeof(r));
    CheckRecord(nDoll, r, DecodeDollRecord(nDoll, dwValue, pEffects, &r));

    // The tooltip of a companion link reply: kind 3 or 4, any item code and value.
    int16_t nCode = 0;
    std::memcpy(&nCode, aby + 12, 2);
    ItemSlot item{};
    // With the bit set, the low six bits choose a code from 7900 to 7963, so 45 becomes 7945;
    // otherwise the raw code goes through, negative ones included.
    item.m_nItemCode = (aby[14] & 1) != 0 ? int16_t(7900 + (nCode & 0x3F)) : nCode;
    std::memcpy(GetPetData(item), pEffects, 6);
    SetChatLinkPreviewState(0x200001, item, (aby[11] & 1) != 0 ? 4 : 3, int32_t(dwValue), nullptr);
    const int32_t nNext = AppendChatLinkTooltipLines(nullptr, 0);
    if (nNext < 0 || nNext > 12) {
        __builtin_trap();
    }
    SetChatLinkTooltipTitle(nullptr);
    // The preview is held between calls, as the tooltip functions are given no item, so it is
    // dropped before the next input.
    ForgetChatLinkPreview();
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    // The offsets written here must match those the target reads.
    auto fnSeed = [&](const char* szName, int8_t nDoll, const dolltest::DollFields& f, uint8_t byKind, int16_t nCode,
                      bool bValued) {
        const dolltest::DollBits bits = dolltest::MakeDollBits(f);
        std::vector<uint8_t> v(16, 0);
        v[0] = uint8_t(nDoll);
        std::memcpy(v.data() + 1, &bits.dwValue, 4);
        std::memcpy(v.data() + 5, bits.abyEffects, 6);
        v[11] = byKind;
        std::memcpy(v.data() + 12, &nCode, 2);
        v[14] = bValued ? 1 : 0;
        sink.Add(szName, v);
    };
    dolltest::DollFields shiny;
    shiny.nShiny = 1;
    shiny.nLowNibble = 3;
    shiny.nHighNibble = 10;
    for (int i = 0; i < 6; ++i) {
        shiny.anBaseRoll[i] = 31;
    }
    // The last pick, 7, is above the 5 that CheckRecord allows in a decoded record.
    const int anPick[4] = {1, 1, 3, 7};
    std::memcpy(shiny.anPick, anPick, sizeof(anPick));
    fnSeed("valued_shiny", 45, shiny, 0, 45, true);
    fnSeed("valued_tier1", 2, {}, 0, 2, true);
    // Index 17 ends in 7, past the last line digit 5, so CheckRecord lets the decoder refuse it.
    fnSeed("refused_line", 17, shiny, 0, 17, true);
    fnSeed("plain_doll", 42, {}, 0, 7742, false);
    fnSeed("mercenary", -1, shiny, 1, 437, false);
}
