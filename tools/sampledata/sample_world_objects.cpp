// The sample houses, ground item meshes and their pictures.
#include "sampledata/sample_world_objects.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "sampledata/sample_pictures.h"
#include "sampledata/sample_render.h"

namespace sampledata {

namespace {

constexpr size_t kEntryBytes = 528;
constexpr size_t kLetterOffset = 510;

// Writes the entries into an existing list file's records; records past its end are left out.
bool PatchTextureList(const std::filesystem::path& path, const std::vector<SampleTextureEntry>& vEntries) {
    Bytes v;
    if (!ReadFileBytes(path, v)) {
        return false;
    }
    for (const SampleTextureEntry& r : vEntries) {
        const size_t uOffset = kEntryBytes * size_t(r.nIndex);
        if (r.nIndex < 0 || uOffset + kEntryBytes > v.size()) {
            continue;
        }
        std::memset(v.data() + uOffset, 0, 255);
        std::memcpy(v.data() + uOffset, r.szPath, std::strlen(r.szPath));
        v[uOffset + kLetterOffset] = uint8_t(r.cLetter);
    }
    return WriteFileBytes(path, v);
}

// A four-sided pyramid roof over the square |x|, |y| <= fHalf from height z0 to z1 (format 274).
void AddRoof(StaticMeshDesc& rDesc, float fHalf, float z0, float z1, const std::string& strPicture) {
    StaticRange range{};
    range.uFaceStart = uint32_t(rDesc.vIndices.size() / 3);
    range.uVertexStart = uint32_t(rDesc.vVertices.size() / rDesc.dwVertexSize);
    range.strPicture = strPicture;
    const float aCorners[4][2] = {{-fHalf, -fHalf}, {fHalf, -fHalf}, {fHalf, fHalf}, {-fHalf, fHalf}};
    auto PutF = [&rDesc](float f) {
        uint8_t a[4];
        std::memcpy(a, &f, 4);
        rDesc.vVertices.insert(rDesc.vVertices.end(), a, a + 4);
    };
    const uint32_t uBase = range.uVertexStart;
    for (int s = 0; s < 4; ++s) {
        const float* a = aCorners[s];
        const float* b = aCorners[(s + 1) % 4];
        // The side's outward normal, tilted up by the slope.
        const float mx = (a[0] + b[0]) * 0.5f;
        const float my = (a[1] + b[1]) * 0.5f;
        const float fRise = z1 - z0;
        float nx = mx * fRise, ny = my * fRise, nz = fHalf * fHalf;
        const float fLength = std::sqrt(nx * nx + ny * ny + nz * nz);
        nx /= fLength, ny /= fLength, nz /= fLength;
        const float aPoints[3][5] = {
            {a[0], a[1], z0, 0.0f, 1.0f}, {b[0], b[1], z0, 1.0f, 1.0f}, {0.0f, 0.0f, z1, 0.5f, 0.0f}};
        for (const auto& p : aPoints) {
            PutF(p[0]), PutF(p[1]), PutF(p[2]);
            PutF(nx), PutF(ny), PutF(nz);
            PutF(p[3]), PutF(p[4]);
        }
        const uint16_t k = uint16_t(uBase + uint32_t(s) * 3);
        // Both windings: the roof is seen from outside and, through the see-through draw, from below.
        rDesc.vIndices.insert(rDesc.vIndices.end(), {k, uint16_t(k + 1), uint16_t(k + 2)});
        rDesc.vIndices.insert(rDesc.vIndices.end(), {k, uint16_t(k + 2), uint16_t(k + 1)});
    }
    range.uVertexCount = 12;
    range.uFaceCount = 8;
    rDesc.vRanges.push_back(range);
}

} // namespace

const std::vector<SampleStaticMesh>& SampleWorldObjectMeshes() {
    static const std::vector<SampleStaticMesh> s_v = {
        {kSampleRoofHouse, "Mesh\\\\house251.kxm", "Mesh\\house251.kxm"},
        {kSampleRoofHouse + 1, "Mesh\\\\roof252.kxm", "Mesh\\roof252.kxm"},
        {kSampleGlassHouse, "Mesh\\\\house195.kxm", "Mesh\\house195.kxm"},
        {kSampleGlassHouse + 1, "Mesh\\\\glass196.kxm", "Mesh\\glass196.kxm"},
        {kSampleFountain, "Mesh\\\\fount607.kxm", "Mesh\\fount607.kxm"},
        {kSampleFountain + 1, "Mesh\\\\ring608.kxm", "Mesh\\ring608.kxm"},
        {kSampleFountain + 2, "Mesh\\\\core609.kxm", "Mesh\\core609.kxm"},
        {kSampleWindmill, "Mesh\\\\mill474.kxm", "Mesh\\mill474.kxm"},
        {kSampleWindmill + 1, "Mesh\\\\sails475.kxm", "Mesh\\sails475.kxm"},
        {kSampleItemSack, "Mesh\\\\sack981.kxm", "Mesh\\sack981.kxm"},
    };
    return s_v;
}

StaticMeshDesc BuildWorldObjectMeshDesc(int nNumber) {
    // Every static mesh stands along its own z axis; its y axis runs against the world's z.
    StaticMeshDesc desc;
    switch (nNumber) {
    case kSampleRoofHouse:
        AddBox(desc, -2.0f, -2.0f, 0.0f, 2.0f, 2.0f, 3.0f, "wall");
        break;
    case kSampleRoofHouse + 1:
        AddRoof(desc, 2.4f, 3.0f, 4.6f, "roof");
        break;
    case kSampleGlassHouse:
        AddBox(desc, -1.5f, -1.5f, 0.0f, 1.5f, 1.5f, 2.5f, "wall");
        break;
    case kSampleGlassHouse + 1:
        // The glass front: a thin slab before the wall facing the world's -z.
        AddBox(desc, -1.2f, 1.5f, 0.3f, 1.2f, 1.6f, 2.2f, "glass");
        break;
    case kSampleFountain:
        AddCylinder(desc, 1.2f, 0.0f, 0.5f, 16, "wall", true);
        break;
    case kSampleFountain + 1:
        AddBox(desc, -0.9f, -0.1f, -0.05f, 0.9f, 0.1f, 0.05f, "roof");
        break;
    case kSampleFountain + 2:
        AddCylinder(desc, 0.25f, 0.0f, 1.2f, 8, "glint", true);
        break;
    case kSampleWindmill:
        AddCylinder(desc, 1.0f, 0.0f, 5.0f, 12, "wall", true);
        break;
    case kSampleWindmill + 1:
        AddBox(desc, -3.0f, -0.05f, -0.3f, 3.0f, 0.05f, 0.3f, "sails");
        AddBox(desc, -0.3f, -0.05f, -3.0f, 0.3f, 0.05f, 3.0f, "sails");
        break;
    case kSampleItemSack:
        AddBox(desc, -0.3f, -0.3f, 0.0f, 0.3f, 0.3f, 0.4f, "sack");
        break;
    default:
        break;
    }
    return desc;
}

const std::vector<SampleTextureEntry>& SampleWorldObjectPictures() {
    // 1, 2, 8 and 9 are the overlay pictures the glass and spray buildings use by number.
    static const std::vector<SampleTextureEntry> s_v = {
        {1, "mesh\\spray.qet", 'A'}, {2, "mesh\\glass.qet", 'A'},  {8, "mesh\\glass8.qet", 'A'},
        {9, "mesh\\glint.qet", 'N'}, {20, "mesh\\wall.qet", 'N'},  {21, "mesh\\roof.qet", 'N'},
        {22, "mesh\\sack.qet", 'N'}, {23, "mesh\\sails.qet", 'N'},
    };
    return s_v;
}

const std::vector<SampleTextureEntry>& SampleWorldObjectEffectPictures() {
    // 2: the ground glow under items; 151: the sparkle and spray of the houses.
    static const std::vector<SampleTextureEntry> s_v = {
        {2, "Effect\\itemglow.qet", 'A'},
        {151, "Effect\\sparkle.qet", 'A'},
    };
    return s_v;
}

std::string BuildWorldObjectMeshListText() {
    std::string str;
    for (const SampleStaticMesh& r : SampleWorldObjectMeshes()) {
        str += std::to_string(r.nNumber) + " " + r.szListPath + "\r\n";
    }
    return str;
}

namespace {

// Solid pictures, or a soft disc for the effect pictures; each its own colour.
Bytes BuildPicture(const SampleTextureEntry& r, bool bEffect) {
    constexpr uint32_t kSide = 16;
    std::vector<uint32_t> v(kSide * kSide);
    uint32_t dwColour = 0xFFFFFFFFu;
    const std::string strPath = r.szPath;
    if (strPath.find("wall") != std::string::npos) {
        dwColour = 0xFFC0A080u;
    } else if (strPath.find("roof") != std::string::npos) {
        dwColour = 0xFFA03020u;
    } else if (strPath.find("glass") != std::string::npos) {
        dwColour = 0xF060C0FFu; // above the world alpha reference 221 that the overlay keeps
    } else if (strPath.find("glint") != std::string::npos) {
        dwColour = 0xFF404060u;
    } else if (strPath.find("spray") != std::string::npos) {
        dwColour = 0xF0FFFFFFu;
    } else if (strPath.find("sack") != std::string::npos) {
        dwColour = 0xFF806040u;
    } else if (strPath.find("sails") != std::string::npos) {
        dwColour = 0xFFE0E0D0u;
    }
    for (uint32_t y = 0; y < kSide; ++y) {
        for (uint32_t x = 0; x < kSide; ++x) {
            uint32_t dw = dwColour;
            if (bEffect) {
                const float dx = (float(x) + 0.5f) / float(kSide) - 0.5f;
                const float dy = (float(y) + 0.5f) / float(kSide) - 0.5f;
                const float d = std::sqrt(dx * dx + dy * dy) * 2.0f;
                // A wide soft falloff that reaches the corners: glows lie turned by 45 degrees.
                const float f = 1.0f - 0.7f * d;
                const uint32_t a = f > 0.0f ? uint32_t(f * 255.0f) : 0u;
                dw = a << 24 | 0xFFFFFFu;
            }
            v[y * kSide + x] = dw;
        }
    }
    return MakeQet(BuildTga32(kSide, kSide, v));
}

} // namespace

bool WriteWorldObjectFiles(const std::filesystem::path& folder) {
    bool bOk = true;
    for (const SampleStaticMesh& r : SampleWorldObjectMeshes()) {
        bOk =
            bOk && WriteFileBytes(GameFilePath(folder, r.szFile), BuildStaticMeshFile(BuildWorldObjectMeshDesc(r.nNumber)));
    }
    Bytes vList;
    if (ReadFileBytes(GameFilePath(folder, "Mesh\\MeshList.txt"), vList)) {
        const std::string strMine = BuildWorldObjectMeshListText();
        vList.insert(vList.end(), strMine.begin(), strMine.end());
        bOk = bOk && WriteFileBytes(GameFilePath(folder, "Mesh\\MeshList.txt"), vList);
    }
    bOk = bOk && PatchTextureList(GameFilePath(folder, "Mesh\\MeshTextureList.bin"), SampleWorldObjectPictures()) &&
          PatchTextureList(GameFilePath(folder, "Effect\\EffectTextureList.bin"), SampleWorldObjectEffectPictures());
    for (const SampleTextureEntry& r : SampleWorldObjectPictures()) {
        // In the folder the other mesh pictures lie in, whatever the case of the list's path.
        const std::string strFile = std::string("Mesh\\") + (std::strchr(r.szPath, '\\') + 1);
        bOk = bOk && WriteFileBytes(GameFilePath(folder, strFile), BuildPicture(r, false));
    }
    for (const SampleTextureEntry& r : SampleWorldObjectEffectPictures()) {
        bOk = bOk && WriteFileBytes(GameFilePath(folder, r.szPath), BuildPicture(r, true));
    }
    return bOk;
}

} // namespace sampledata
