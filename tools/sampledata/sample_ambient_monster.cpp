// The ambient monster's face item in ".\ItemList.bin" and its body part mesh.
#include "sampledata/sample_ambient_monster.h"

#include <cstring>

#include "packs/interop_constants.h"
#include "rules/item_defs.h"
#include "sampledata/sample_effects5.h"

namespace sampledata {

namespace {

bool AddFaceItem(const std::filesystem::path& path) {
    Bytes v;
    const size_t uOffset = sizeof(ItemDef) * size_t(kSampleAmbientMonsterFace);
    if (!ReadFileBytes(path, v) || uOffset + sizeof(ItemDef) > v.size()) {
        return false;
    }
    ItemDef def{};
    std::strncpy(def.m_szName, "Moss Sprite", kItemNameSize - 1);
    // Effect 18 is the class the face code gives the body.
    def.m_aEffects[0].m_nCode = 18;
    def.m_aEffects[0].m_nValue = kSampleAmbientMonsterClass;
    std::memcpy(v.data() + uOffset, &def, sizeof(def));
    for (size_t i = 0; i < sizeof(ItemDef); ++i) {
        v[uOffset + i] ^= interop::kDataFileXorByte;
    }
    return WriteFileBytes(path, v);
}

} // namespace

bool WriteAmbientMonsterFiles(const std::filesystem::path& folder) {
    // The copy skeleton's first body part, worn as mesh 6 of part 0.
    const Bytes vPart = BuildCopyPart(kSampleAmbientMonsterType, 1, 1);
    return !vPart.empty() && AddFaceItem(folder / "ItemList.bin") &&
           WriteFileBytes(GameFilePath(folder, kSampleAmbientMonsterPartFile), vPart);
}

} // namespace sampledata
