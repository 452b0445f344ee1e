// The placed objects' use of outside bytes: a footprint shape of "object.bin" stamped with a record's
// position, height, yaw and shape number into a tile's height grid, and a ground item's server slot and
// item-list values through the glow, pose and refine-pass tables.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "models/object_table.h"
#include "world/kx_ground.h"
#include "world/kx_item.h"
#include "world/kx_object.h"

namespace {

// Shape 256 bytes, then x, z, height, yaw (floats), the shape number, then the item's 8 slot bytes and the
// item list's appearance and class words.
constexpr size_t kShapeBytes = 256;
constexpr size_t kInputBytes = kShapeBytes + 4 * 4 + 4 + 8 + 2 + 2;

template <typename T> T Read(const uint8_t*& p) {
    T v;
    std::memcpy(&v, p, sizeof(v));
    p += sizeof(v);
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    if (uSize < kInputBytes) {
        return 0;
    }
    const uint8_t* p = pData;
    static KXGround s_tile;
    std::memcpy(g_aObjectFootprints[7], p, kShapeBytes);
    p += kShapeBytes;
    const float x = Read<float>(p), z = Read<float>(p), fHeight = Read<float>(p), fYaw = Read<float>(p);
    const int32_t nShape = Read<int32_t>(p);
    KXObject object;
    object.m_nParam2 = (nShape & 1) != 0 ? 7 : nShape;
    object.SetAngle(0.0f, fYaw, 0.0f);
    object.SetPosition(x, fHeight, z);
    object.StampFootprint(&s_tile, x, z);
    GetObjectCellKey(x, z);
    object.IsInBattleArea();

    ItemSlot slot;
    std::memcpy(&slot, p, sizeof(slot));
    p += sizeof(slot);
    const int16_t nAppearance = Read<int16_t>(p);
    const int16_t nClass = Read<int16_t>(p);
    const uint32_t dwColour = 0xff000000u | uint32_t(uint16_t(nClass)) << 8 | slot.m_aEffects[0].m_byValue;
    ChooseItemGlow(slot.m_nItemCode, slot.m_aEffects[0].m_byCode, slot.m_aEffects[0].m_byValue, nClass & 1, dwColour);
    ChooseItemPose(slot.m_nItemCode, nAppearance, slot.m_aEffects[1].m_byCode, slot.m_aEffects[1].m_byValue, nClass);
    for (bool bPlain : {false, true}) {
        ChooseItemGlowPass(nAppearance, slot.m_aEffects[2].m_byValue, bPlain, !bPlain);
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    auto Make = [](uint8_t byFill, float x, float z, float fHeight, float fYaw, int32_t nShape, int16_t nCode,
                   int16_t nVariant) {
        std::vector<uint8_t> v(kInputBytes, 0);
        std::memset(v.data(), byFill, kShapeBytes);
        uint8_t* p = v.data() + kShapeBytes;
        for (float f : {x, z, fHeight, fYaw}) {
            std::memcpy(p, &f, 4);
            p += 4;
        }
        std::memcpy(p, &nShape, 4);
        p += 4;
        std::memcpy(p, &nCode, 2);
        p[2] = 38, p[3] = 1, p[4] = 43, p[5] = 5, p[6] = 116, p[7] = 3;
        p += 8;
        std::memcpy(p, &nVariant, 2);
        return v;
    };
    sink.Add("middle_block", Make(3, 64.5f, 64.5f, 1.5f, 0.7f, 7, 747, 4));
    sink.Add("edge_sunken", Make(1, 1.5f, 127.5f, -19.7f, 3.1f, 7, 1727, 118));
    sink.Add("tall_turned", Make(127, 120.0f, 5.0f, 12.7f, -1.2f, 9, 5120, 12));
    sink.Add("bad_shape_number", Make(5, 64.0f, 64.0f, 0.0f, 0.0f, 2048, -3, 300));
}
