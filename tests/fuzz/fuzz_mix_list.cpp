// ".\Mixlist.bin" on any bytes: every category the file names is listed, each listed result chosen and
// gathered without bag pages or controls; list entries and the selection stay inside the tables.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "fieldtools/item_mix.h"
#include "fuzz/fuzz_target.h"
#include "sampledata/sample_item_mix.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    auto pMix = std::make_unique<CItemMix>();
    pMix->ReadMixListBytes(pData, uSize);
    SGridControl* apBags[kMixBagPages] = {};
    for (int32_t r = 0; r < kMixRecipeCount; ++r) {
        const MixRecipe& rRecipe = pMix->m_aRecipes[r];
        pMix->ShowRecipeList(rRecipe.m_anKeys[0], rRecipe.m_anKeys[1], rRecipe.m_anKeys[2]);
        for (int32_t n : pMix->m_anList) {
            if (n < 0 || n >= kMixRecipeCount) {
                __builtin_trap();
            }
        }
        pMix->SelectRecipe(rRecipe.m_nResultCode);
        if (pMix->m_nSelected < -1 || pMix->m_nSelected >= kMixRecipeCount) {
            __builtin_trap();
        }
        pMix->GatherMaterials(apBags);
        pMix->OnConfirm(nullptr, apBags, 0);
    }
    return 0;
}

namespace {

void SetMaterial(std::vector<uint8_t>& v, int r, int j, int32_t nKind, int32_t nCode) {
    uint8_t* p = v.data() + size_t(r) * sizeof(MixRecipe) + offsetof(MixRecipe, m_aMaterials) + 8 * size_t(j);
    std::memcpy(p, &nKind, 4);
    std::memcpy(p + 4, &nCode, 4);
}

} // namespace

QEL_FUZZ_SEEDS(sink) {
    const std::vector<uint8_t> v = sampledata::BuildSampleMixList();
    sink.Add("sample.bin", v);
    sink.Add("short.bin", std::vector<uint8_t>(v.begin(), v.begin() + 3 * sizeof(MixRecipe) + 7));
    sink.Add("recipes_only.bin", std::vector<uint8_t>(v.begin(), v.begin() + kMixListRecipeBytes));
    // Group indexes outside the table, a sub-recipe list that names itself, codes at the limits.
    std::vector<uint8_t> vHostile = v;
    SetMaterial(vHostile, 1, 1, 1, 5000);
    SetMaterial(vHostile, 1, 2, 1, -7);
    SetMaterial(vHostile, 3, 0, 2, sampledata::kSampleMixSubRecipeKey);
    SetMaterial(vHostile, 3, 1, 0, 12999);
    SetMaterial(vHostile, 2, 0, 0, 13000);
    sink.Add("hostile.bin", vHostile);
    sink.Add("oversized.bin", [&] {
        std::vector<uint8_t> vLong = v;
        vLong.resize(v.size() + 999, 0xFF);
        return vLong;
    }());
}
