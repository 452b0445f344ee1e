// The gate, cannon and gold items of ground objects, and the sounds a drop or an arrival plays.
#include "sampledata/sample_field_entering.h"

#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include "packs/interop_constants.h"
#include "rules/item_defs.h"
#include "sampledata/sample_app.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_gates.h"

namespace sampledata {

namespace {

struct EnteringItem {
    int nCode;
    const char* szName;
    int nMesh;
    int16_t nEffect;
    int16_t nValue;
};

// Effect 34 makes a gate (its value the footprint kind), effect 38 = 2 gold.
constexpr EnteringItem kItems[] = {
    {kSampleGateItem, "Castle Gate", kSampleGateLeaf, 34, kSampleGateFootprintKind},
    {kSampleCannonItem, "Field Cannon", kSampleCannon, 0, 0},
    {kSampleGoldItem, "Gold", 0, 38, 2},
};

// 44 gold, 45 an item, 48 a potion, 306 a lantern falling; 151 and 303 the own character's arrival.
constexpr int kSounds[] = {44, 45, 48, 306, 151, 303};

bool PatchItems(const std::filesystem::path& path) {
    Bytes v;
    if (!ReadFileBytes(path, v)) {
        return false;
    }
    for (const EnteringItem& r : kItems) {
        const size_t uOffset = sizeof(ItemDef) * size_t(r.nCode);
        if (uOffset + sizeof(ItemDef) > v.size()) {
            return false;
        }
        ItemDef def{};
        std::strncpy(def.m_szName, r.szName, kItemNameSize - 1);
        def.m_nMeshNumber = int16_t(r.nMesh);
        def.m_aEffects[0].m_nCode = r.nEffect;
        def.m_aEffects[0].m_nValue = r.nValue;
        std::memcpy(v.data() + uOffset, &def, sizeof(def));
        for (size_t i = 0; i < sizeof(ItemDef); ++i) {
            v[uOffset + i] ^= interop::kDataFileXorByte;
        }
    }
    return WriteFileBytes(path, v);
}

// Adds a silent sound for every index the list does not name yet.
bool AddMissingSounds(const std::filesystem::path& folder) {
    const std::filesystem::path list = GameFilePath(folder, "sound\\soundlist.txt");
    Bytes vList;
    if (!ReadFileBytes(list, vList)) {
        return false;
    }
    std::string strText(vList.begin(), vList.end());
    std::set<int> known;
    std::istringstream in(strText);
    for (std::string strLine; std::getline(in, strLine);) {
        known.insert(std::atoi(strLine.c_str()));
    }
    bool bOk = true;
    for (int n : kSounds) {
        if (known.count(n) != 0) {
            continue;
        }
        const std::string strFile = "sound\\entering" + std::to_string(n) + ".wav";
        bOk = bOk && WriteFileBytes(GameFilePath(folder, strFile), BuildToneWave(22050, 16, 1, 2205, 0.0));
        if (!strText.empty() && strText.back() != '\n') {
            strText += "\r\n";
        }
        strText += std::to_string(n) + "\t" + strFile + "\t1\r\n";
    }
    return bOk && WriteFileText(list, strText);
}

} // namespace

bool WriteFieldEnteringFiles(const std::filesystem::path& folder) {
    return PatchItems(folder / "ItemList.bin") && AddMissingSounds(folder);
}

} // namespace sampledata
