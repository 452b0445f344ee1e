// A character's look from server bytes: the appearance record with its code extension, the part bytes,
// the mount skin and the score's flags, then a character record's equipment. Whatever they hold, every
// table index stays inside its table and the look is rebuilt without fault.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "characters/kx_human.h"
#include "fuzz/fuzz_target.h"
#include "rules/character_record.h"

namespace {

struct Layout {
    AppearanceRecord appearance;
    uint8_t abyPartBytes[16];
    uint8_t acItemCodeHigh[4];
    uint8_t byMountSkin;
    uint8_t byScoreFlags;
    int16_t nSize;
    uint8_t abyEquipment[20 * 8];
};

std::vector<uint8_t> Seed(const Layout& r) {
    const auto* p = reinterpret_cast<const uint8_t*>(&r);
    return std::vector<uint8_t>(p, p + sizeof(r));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    Layout in{};
    std::memcpy(&in, pData, uSize < sizeof(in) ? uSize : sizeof(in));
    KXHuman human(nullptr);
    std::memcpy(human.m_acItemCodeHigh, in.acItemCodeHigh, sizeof(in.acItemCodeHigh));
    human.m_Score.m_byFlags = in.byScoreFlags;
    human.ApplyCharacterAppearance(in.appearance);
    human.SetMountByNumber(in.byMountSkin);
    human.SetPartTextures(in.abyPartBytes);
    human.SetAnimationSpeed(float(in.nSize));
    human.SetModelKind(human.m_sFaceCode);
    human.ApplyHeadCostume();
    human.GetBackPieceVariantTexture(in.byMountSkin);
    human.RefreshPartMeshes();
    CharacterRecord record{};
    std::memcpy(record.m_aEquipment, in.abyEquipment, sizeof(in.abyEquipment));
    human.ApplyCharacterRecord(record);
    human.RefreshPartMeshes();
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    Layout plain{};
    sink.Add("empty", Seed(plain));
    // A dressed player on a mount with a back piece, a wing and a costume.
    Layout dressed{};
    const uint16_t awItems[20] = {
        31,   1200 | 2 << 12, 1300,           1400, 1500, 1600, 1700, 1800 | 7 << 12, 0, 0, 0, 786 | 1 << 12,
        4150, 769 | 3 << 12,  2387 | 4 << 12, 2500, 0,    0,    0,    7001 - 4096};
    std::memcpy(dressed.appearance.m_awItems, awItems, sizeof(awItems));
    dressed.acItemCodeHigh[2] = 1 << 6;
    dressed.byMountSkin = 41;
    dressed.abyPartBytes[0] = 0x35;
    dressed.abyPartBytes[6] = 0xF2;
    dressed.nSize = 1000;
    sink.Add("dressed", Seed(dressed));
    // Every high bit set: codes past the item table on every slot.
    Layout high{};
    std::memset(&high, 0xFF, sizeof(high));
    sink.Add("all_high", Seed(high));
    // A record with an extra mount and a fixed mount skin.
    Layout record{};
    auto* pSlots = reinterpret_cast<ItemSlot*>(record.abyEquipment);
    pSlots[14].m_nItemCode = 7580;
    pSlots[14].m_aEffects[2] = {1, 44};
    pSlots[15].m_nItemCode = 2500;
    pSlots[12].m_nItemCode = 4378;
    record.byMountSkin = 54;
    sink.Add("record_mount", Seed(record));
}
