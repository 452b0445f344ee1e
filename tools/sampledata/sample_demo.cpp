// The server-select background's sample files.
#include "sampledata/sample_demo.h"

#include <cstring>
#include <utility>

#include "sampledata/sample_items.h"
#include "sampledata/sample_map.h"
#include "sampledata/sample_scenes.h"
#include "sampledata/sample_terrain.h"
#include "sampledata/sample_world_list.h"

namespace sampledata {

namespace {

// Shifting out the low byte first gives little-endian output on any host, and the unsigned copy
// keeps the shifts well defined for negative values. 90 is written as 5A 00 00 00.
void PutI32(Bytes& v, int32_t n) {
    const uint32_t u = static_cast<uint32_t>(n);
    for (int i = 0; i < 4; ++i) {
        v.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
}

// Copies the bit pattern, not the numeric value, so 2.0f goes out as 00 00 00 40.
void PutFloat(Bytes& v, float f) {
    int32_t n = 0;
    std::memcpy(&n, &f, sizeof(n));
    PutI32(v, n);
}

} // namespace

// Records follow each other without a count or header, so two characters make exactly 120 bytes.
// The order of the calls is the file layout; reordering the struct's members would not change it,
// but reordering these lines would.
Bytes BuildDemoFile(const std::vector<SampleDemoCharacter>& vCharacters) {
    Bytes v;
    for (const SampleDemoCharacter& c : vCharacters) {
        PutI32(v, c.nFace);
        PutI32(v, c.nHelmet);
        PutI32(v, c.nArmour);
        PutI32(v, c.nBack);
        PutI32(v, c.nRightHand);
        PutI32(v, c.nLeftHand);
        v.push_back(c.byRefine);
        // Pads the single refine byte at offset 24 to a full word, so that nMount starts at offset
        // 28.
        v.insert(v.end(), 3, 0);
        PutI32(v, c.nMount);
        PutFloat(v, c.fX);
        PutFloat(v, c.fZ);
        PutFloat(v, c.fTargetX);
        PutFloat(v, c.fTargetZ);
        PutI32(v, c.nFacingDegrees);
        PutI32(v, c.nMoveSpeed);
        // A closing zero word at offset 56 brings the record to its 60 bytes.
        PutI32(v, 0);
    }
    return v;
}

// The list is built on the first call and shared afterwards; a caller that needs other positions
// changes a copy.
const std::vector<SampleDemoCharacter>& SampleDemoCharacters() {
    static const std::vector<SampleDemoCharacter> v = {
        {.nFace = kSampleFaceWarrior,
         .nHelmet = kSampleCap,
         .nArmour = kSampleVest,
         .nRightHand = kSampleSword,
         .nLeftHand = kSampleShield,
         .byRefine = 3,
         .fX = 2110.5f,
         .fZ = 2088.0f,
         .fTargetX = 2108.0f,
         .fTargetZ = 2092.0f,
         .nFacingDegrees = 90,
         .nMoveSpeed = 2},
        {.nFace = kSampleFaceArcher,
         .nArmour = kSampleVest,
         .nRightHand = kSampleBow,
         .fX = 2114.5f,
         .fZ = 2087.0f,
         .fTargetX = 2117.0f,
         .fTargetZ = 2091.0f,
         .nFacingDegrees = 45,
         .nMoveSpeed = 3},
    };
    return v;
}

Bytes BuildDemoTerrainFile(const char* szName) {
    // The callback is given the vertex indices. The orientation stays within 0..7: i = 2, j = 5
    // gives 11 % 8 = 3. For the colour, i = 1, j = 2 gives 0x317230.
    return BuildTerrainFile(szName, kSampleDemoTileX, kSampleDemoTileY, [](int i, int j) {
        SampleTerrainVertex s;
        s.cHeight = kSampleDemoGroundHeight;
        s.byBaseOrient = static_cast<uint8_t>((i * 3 + j) % 8);
        // A meadow that darkens away from the camera.
        s.dwColor = static_cast<uint32_t>(0x30 + i) << 16 | static_cast<uint32_t>(0x70 + j) << 8 | 0x30u;
        return s;
    });
}

Bytes ShiftDemoCameraPath(const Bytes& vPath, float fDx, float fDz) {
    // A count, then per key: time, a reserved word, x, height, z, yaw, pitch.
    constexpr size_t kKeyBytes = 28;
    Bytes v = vPath;
    // Keys start at 4, 32, 60 and so on. The data size bounds the loop, not the stored count, so a
    // path too short for one key comes back unchanged.
    for (size_t uKey = 4; uKey + kKeyBytes <= v.size(); uKey += kKeyBytes) {
        // Only x at offset 8 and z at offset 16 move; time, height and angles stay. memcpy avoids
        // reading floats through a byte pointer.
        for (auto [uOffset, fShift] : {std::pair{size_t(8), fDx}, {size_t(16), fDz}}) {
            float f = 0.0f;
            std::memcpy(&f, v.data() + uKey + uOffset, 4);
            f += fShift;
            std::memcpy(v.data() + uKey + uOffset, &f, 4);
        }
    }
    return v;
}

bool WriteDemoFiles(const std::filesystem::path& folder) {
    const std::filesystem::path ui = folder / "UI";
    const std::filesystem::path env = folder / "env";
    const Bytes vRecords = BuildDemoFile(SampleDemoCharacters());
    std::vector<SampleDemoCharacter> vTown = SampleDemoCharacters();
    for (SampleDemoCharacter& c : vTown) {
        // Start and target move by the same amount, which preserves each walk's direction and
        // length. The shifts are (8 - 16) * 128 = -1024 and (13 - 16) * 128 = -384, so the
        // warrior's start (2110.5, 2088) becomes (1086.5, 1704).
        c.fX += kSampleTownDemoShiftX;
        c.fTargetX += kSampleTownDemoShiftX;
        c.fZ += kSampleTownDemoShiftZ;
        c.fTargetZ += kSampleTownDemoShiftZ;
    }
    const Bytes vTownRecords = BuildDemoFile(vTown);
    const Bytes vPath = BuildDemoCameraPath();
    const Bytes vTownPath = ShiftDemoCameraPath(vPath, kSampleTownDemoShiftX, kSampleTownDemoShiftZ);
    bool bOk = WriteFileBytes(ui / "demo.bin", vRecords) && WriteFileBytes(ui / "demo2.bin", vRecords) &&
               WriteFileBytes(ui / "demo3.bin", vTownRecords) && WriteFileBytes(ui / "demo4.bin", vTownRecords);
    // Camera paths must match the record files: 3 and 4 are shifted in both sets, the others are
    // not. Once bOk is false, no later file is written.
    for (const char* szPath : {"DemoCamAction2.bin", "DemoCamAction5.bin"}) {
        bOk = bOk && WriteFileBytes(ui / szPath, vPath);
    }
    for (const char* szPath : {"DemoCamAction3.bin", "DemoCamAction4.bin"}) {
        bOk = bOk && WriteFileBytes(ui / szPath, vTownPath);
    }
    // The object lists of the backgrounds stay empty: the ground sits below the sample list's heights.
    // Background 1 stands on the character-select scene's set, which that scene's writer makes; kinds 2
    // and 3 on the town tile, which the map's writer makes.
    // The town tile as the map has it, so that the backgrounds also stand without the map's writer.
    bOk = bOk && WriteFileBytes(env / "Field0813.trn", BuildSampleMapTerrain(kSampleTownTileX, kSampleTownTileY)) &&
          WriteFileBytes(env / "Field0813.dat", BuildSampleMapObjectList(kSampleTownTileX, kSampleTownTileY));
    for (const char* szTile : {"Field2723", "Field2922"}) {
        const std::string strBase = szTile;
        bOk = bOk && WriteFileBytes(env / (strBase + ".trn"), BuildDemoTerrainFile(szTile)) &&
              WriteFileBytes(env / (strBase + ".dat"), Bytes{});
    }
    return bOk;
}

} // namespace sampledata
