// The sample files of the animated models: costumes, the mount, the glow weapon, glow pictures, normal maps.
#include "sampledata/sample_models2.h"

#include <cstdio>
#include <cstring>

#include "sampledata/sample_data.h"
#include "sampledata/sample_pictures.h"

namespace sampledata {

namespace {
// Turns each backslash into a slash, because outside Windows a backslash is an ordinary file name
// character. "Mesh\mt01.bon" thus becomes the file mt01.bon inside the folder Mesh.
std::filesystem::path Models2Path(const std::filesystem::path& folder, std::string str) {
    for (char& c : str) {
        c = c == '\\' ? '/' : c;
    }
    return folder / str;
}
} // namespace

const std::vector<SampleStaticMesh>& SampleModels2StaticMeshes() {
    static const std::vector<SampleStaticMesh> s_v = {
        {kSampleGlowWeaponMesh, "Mesh\\\\glowsword.kxm", "Mesh\\glowsword.kxm"},
    };
    return s_v;
}

// Gives empty bytes for a number it has no geometry for. WriteModels2Files passes the numbers of
// SampleModels2StaticMeshes, so a row added there needs a branch here as well.
Bytes BuildModels2StaticMesh(int nNumber) {
    if (nNumber != kSampleGlowWeaponMesh) {
        return {};
    }
    StaticMeshDesc meshDesc; // format 274: the loader widens it to two texture pairs
    AddBox(meshDesc, -0.05f, -0.2f, -0.012f, 0.05f, 1.1f, 0.012f, "sword01");
    return BuildStaticMeshFile(meshDesc);
}

const std::vector<SampleTextureEntry>& SampleModels2Pictures() {
    static const std::vector<SampleTextureEntry> s_v = {
        {120, "mesh\\ch010195.qet", 'N'},  {121, "mesh\\ch0101005.qes", 'N'}, {122, "mesh\\newmtB000.qes", 'N'},
        {123, "mesh\\newmtR000.qes", 'N'}, {124, "mesh\\newmtW000.qes", 'N'}, {125, "mesh\\glowsword.qet", 'N'},
    };
    return s_v;
}

const std::vector<SampleTextureEntry>& SampleModels2EffectPictures() {
    // The lambda runs once, on the first call. Its inclusive ranges give 18 + 13 + 17 = 48
    // entries, which all share one picture.
    static const std::vector<SampleTextureEntry> s_v = [] {
        std::vector<SampleTextureEntry> v;
        // Plain glow levels 1..13, kinds 5..8 and the second weapon family.
        for (int i = 153; i <= 170; ++i) {
            v.push_back({i, "Effect\\glowlayer.qet", 'A'});
        }
        for (int i = 234; i <= 246; ++i) {
            v.push_back({i, "Effect\\glowlayer.qet", 'A'});
        }
        for (int i = 440; i <= 456; ++i) {
            v.push_back({i, "Effect\\glowlayer.qet", 'A'});
        }
        return v;
    }();
    return s_v;
}

std::string BuildModels2BoneAniText() {
    return "85 1 1 mesh\\mt01\r\n";
}

Bytes BuildSampleNormalMap(uint32_t uSize) {
    // Uncompressed A8R8G8B8 DDS: stripes of normals tilted left and right, alpha 160.
    Bytes v;
    // Appends the low byte first whatever the host's byte order, so 0x20534444 comes out as the
    // characters "DDS ".
    auto U32 = [&](uint32_t u) {
        for (int i = 0; i < 4; ++i) {
            v.push_back(uint8_t(u >> (8 * i)));
        }
    };
    U32(0x20534444u); // "DDS "
    U32(124);
    U32(0x1 | 0x2 | 0x4 | 0x1000);
    U32(uSize);
    U32(uSize);
    // Bytes per row at four bytes a texel: 256 for a size of 64.
    U32(uSize * 4);
    U32(0);
    U32(1);
    // These reserved words keep the pixel format at its fixed place, byte 76 of the file.
    for (int i = 0; i < 11; ++i) {
        U32(0);
    }
    U32(32);
    U32(0x41); // RGB with alpha
    U32(0);
    U32(32);
    U32(0x00FF0000u);
    U32(0x0000FF00u);
    U32(0x000000FFu);
    U32(0xFF000000u);
    U32(0x1000);
    // Four closing zeros complete the 128 bytes that have to precede the first texel.
    for (int i = 0; i < 4; ++i) {
        U32(0);
    }
    for (uint32_t y = 0; y < uSize; ++y) {
        for (uint32_t x = 0; x < uSize; ++x) {
            // Stripes are eight texels wide: x 0..7 gets red 0xB0, x 8..15 gets 0x50, both 48 away
            // from the middle value 0x80. A texel of the first stripe is 0xA0B080E8.
            const bool bLeft = ((x / 8) & 1) != 0;
            const uint32_t r = bLeft ? 0x50 : 0xB0;
            U32(0xA0000000u | (r << 16) | (0x80u << 8) | 0xE8u);
        }
    }
    return v;
}

bool WriteModels2Files(const std::filesystem::path& folder) {
    auto Write = [&](const std::string& strPath, const Bytes& v) {
        return WriteFileBytes(Models2Path(folder, strPath), v);
    };
    // Once a write fails, the && chains skip the writes after it; files already written stay in
    // the folder.
    bool bOk = true;
    char szName[64];
    for (int nPart = 1; nPart <= 6; ++nPart) {
        std::snprintf(szName, sizeof(szName), "Mesh\\ch01%02d95.msh", nPart);
        bOk = bOk && Write(szName, BuildHumanPart(nPart));
        std::snprintf(szName, sizeof(szName), "Mesh\\ch01%02d005.msh", nPart);
        bOk = bOk && Write(szName, BuildHumanPart(nPart));
    }
    // The mount: the humanoid's skeleton and standing motion, its body as the fixed mount mesh.
    bOk = bOk && Write("Mesh\\mt01.bon", BuildBoneFile(SampleHumanBones())) &&
          Write("Mesh\\mt010101.ani", BuildHumanAnimation(0)) && Write("Mesh\\newmt.msh", BuildHumanPart(2));
    for (const SampleStaticMesh& r : SampleModels2StaticMeshes()) {
        bOk = bOk && Write(r.szFile, BuildModels2StaticMesh(r.nNumber));
    }
    uint32_t dwTint = 0xFFB04020;
    for (const SampleTextureEntry& r : SampleModels2Pictures()) {
        // Keeps what follows the first backslash and puts it under "Mesh", the spelling used for
        // the other files, which matters where names are case-sensitive. Each listed path must
        // contain a backslash, since strchr's result is used unchecked.
        std::string strFile = std::string("Mesh\\") + (std::strchr(r.szPath, '\\') + 1);
        // The prefix "Mesh\" alone has five characters, so size() - 4 cannot go below zero.
        const bool bDxt = strFile.compare(strFile.size() - 4, 4, ".qes") == 0;
        const Bytes vPicture =
            bDxt ? MakeQes(BuildDxtDds(64, 64, 1, false, uint16_t(0xF800 ^ (dwTint & 0x0F0F)), 0x001F, 0x05055050))
                 : MakeQet(BuildSolidTga32(64, 64, dwTint));
        bOk = bOk && Write(strFile, vPicture);
        // Gives the next picture another colour and restores full alpha after the multiplication,
        // which may wrap: 0xFFB04020 is followed by 0xFF9170E0.
        dwTint = (dwTint * 5 + 0x00203040) | 0xFF000000;
    }
    // Written once outside the loop, because the 48 effect entries name this same file.
    bOk = bOk && Write("Effect\\glowlayer.qet", MakeQet(BuildSolidTga32(32, 32, 0xFF806020)));
    // Normal maps beside two of the humanoid's pictures.
    bOk = bOk && Write("Mesh\\ch010201_n.dds", BuildSampleNormalMap(64)) &&
          Write("Mesh\\ch010301_n.dds", BuildSampleNormalMap(64));
    return bOk;
}

} // namespace sampledata
