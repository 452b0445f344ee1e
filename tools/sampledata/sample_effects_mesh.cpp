// The sample pictures, meshes and sounds of the mesh, particle, dust, spark and swing-trail effects.
#include "sampledata/sample_effects_mesh.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "sampledata/sample_app.h"
#include "sampledata/sample_pictures.h"

namespace sampledata {

namespace {

constexpr uint32_t kSide = 16;
constexpr uint32_t kColoredFVF = 322;
constexpr uint32_t kColoredVertexSize = 24;

struct SoundLine {
    int nIndex;
    const char* szFile;
};
constexpr SoundLine kSounds[] = {
    {13, "sound\\rockland.wav"}, {14, "sound\\rockwater.wav"}, {178, "sound\\crackle.wav"}};

// The picture of a number: a soft disc in the number's colour, a ring for the ring-shaped ones.
Bytes EffectPicture(int nTexture) {
    uint32_t dwColor = 0xFFFFFF;
    bool bRing = false;
    switch (nTexture) {
    case 8:
        dwColor = 0xFFE080;
        break;
    case 10:
    case 150:
        dwColor = 0xC0E0FF;
        bRing = true;
        break;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
        dwColor = 0xFF8020;
        break;
    case 60:
        dwColor = 0xFF4010;
        break;
    case 119:
        dwColor = 0xB09070;
        break;
    case 120:
        dwColor = 0xFFFF60;
        break;
    case 128:
        dwColor = 0x80C0FF;
        break;
    case 151:
        dwColor = 0x60A0FF;
        break;
    case 201:
        dwColor = 0x8060FF;
        bRing = true;
        break;
    default:
        break;
    }
    if (nTexture == kSampleMeshPicture) {
        // Solid white DXT1 (both colours white).
        return MakeQes(BuildDxtDds(16, 16, 1, false, 0xFFFF, 0xFFFF, 0));
    }
    std::vector<uint32_t> v(kSide * kSide, 0);
    for (uint32_t y = 0; y < kSide; ++y) {
        for (uint32_t x = 0; x < kSide; ++x) {
            const float dx = (float(x) + 0.5f) / float(kSide) - 0.5f;
            const float dy = (float(y) + 0.5f) / float(kSide) - 0.5f;
            const float r = std::sqrt(dx * dx + dy * dy) * 2.0f;
            float a = 0.0f;
            if (nTexture == 221) {
                a = 1.0f; // the ribbon: opaque white, its vertex colours shade it
            } else if (bRing) {
                a = r > 0.6f && r < 0.95f ? 1.0f : 0.0f;
            } else {
                a = r < 1.0f ? 1.0f - r : 0.0f;
            }
            v[y * kSide + x] = uint32_t(a * 255.0f) << 24 | dwColor;
        }
    }
    return MakeQet(BuildTga32(kSide, kSide, v));
}

StaticMeshDesc ColoredDesc() {
    StaticMeshDesc desc;
    desc.dwFVF = kColoredFVF;
    desc.dwVertexSize = kColoredVertexSize;
    return desc;
}

} // namespace

const std::vector<SampleTextureEntry>& SampleEffectMeshTextures() {
    static const std::vector<SampleTextureEntry> s_v = {
        // 12 to 18: the other seven frames of the flame that glows play (one picture for all).
        {12, "Effect\\flame11.qet", 'A'}, {13, "Effect\\flame11.qet", 'A'}, {14, "Effect\\flame11.qet", 'A'},
        {15, "Effect\\flame11.qet", 'A'}, {16, "Effect\\flame11.qet", 'A'}, {17, "Effect\\flame11.qet", 'A'},
        {18, "Effect\\flame11.qet", 'A'}, {8, "Effect\\spark8.qet", 'A'},   {10, "Effect\\splash.qet", 'A'},
        {11, "Effect\\flame11.qet", 'A'}, {59, "Effect\\ring59.qes", 'A'},  {60, "Effect\\ember.qet", 'A'},
        {119, "Effect\\dust.qet", 'A'},   {120, "Effect\\star.qet", 'A'},   {128, "Effect\\bolt.qet", 'A'},
        {150, "Effect\\ripple.qet", 'A'}, {151, "Effect\\water.qet", 'A'},  {201, "Effect\\aura201.qet", 'A'},
        {221, "Effect\\swing.qet", 'A'},
    };
    return s_v;
}

const std::vector<SampleStaticMesh>& SampleEffectMeshes() {
    // Paths as the mesh list writes them (a doubled backslash) and where the files lie.
    static const std::vector<SampleStaticMesh> s_v = {
        {10, "Effect\\\\ring10.kxm", "Effect\\ring10.kxm"},
        {19, "Effect\\\\ring19.kxm", "Effect\\ring19.kxm"},
        {20, "Effect\\\\ring20.kxm", "Effect\\ring20.kxm"},
        {40, "Mesh\\\\rock40.kxm", "Mesh\\rock40.kxm"},
        {41, "Mesh\\\\rock41.kxm", "Mesh\\rock41.kxm"},
        {42, "Mesh\\\\rock42.kxm", "Mesh\\rock42.kxm"},
        {43, "Mesh\\\\rock43.kxm", "Mesh\\rock43.kxm"},
        {kSampleDecorationMesh, "Effect\\\\crystal.kxm", "Effect\\crystal.kxm"},
    };
    return s_v;
}

Bytes BuildEffectMesh(int nNumber) {
    if (nNumber == 10 || nNumber == 19 || nNumber == 20) {
        // A unit tube along z from 0 to 1: the aura scales it to the blade.
        StaticMeshDesc desc = ColoredDesc();
        AddCylinder(desc, 1.0f, 0.0f, 1.0f, nNumber == 10 ? 12 : 16, "ring59", true);
        return BuildStaticMeshFile(desc);
    }
    if (nNumber >= 40 && nNumber <= 43) {
        // Small lit rocks of the model format, with the weapon's picture.
        StaticMeshDesc desc;
        const float s = 0.08f + 0.02f * float(nNumber - 40);
        AddBox(desc, -s, -s, 0.0f, s, s, 1.5f * s, "sword01");
        return BuildStaticMeshFile(desc);
    }
    if (nNumber == kSampleDecorationMesh) {
        // A glowing crystal: a tall box standing on z.
        StaticMeshDesc desc = ColoredDesc();
        AddBox(desc, -0.3f, -0.3f, 0.0f, 0.3f, 0.3f, 1.6f, "ring59");
        return BuildStaticMeshFile(desc);
    }
    return {};
}

std::string BuildEffectMeshSoundLines() {
    std::string str;
    for (const SoundLine& r : kSounds) {
        str += std::to_string(r.nIndex) + "\t" + r.szFile + "\t1\r\n";
    }
    return str;
}

bool WriteEffectMeshSampleFiles(const std::filesystem::path& folder) {
    bool bOk = true;
    for (const SampleTextureEntry& r : SampleEffectMeshTextures()) {
        bOk = bOk && WriteFileBytes(GameFilePath(folder, r.szPath), EffectPicture(r.nIndex));
    }
    for (const SampleStaticMesh& r : SampleEffectMeshes()) {
        bOk = bOk && WriteFileBytes(GameFilePath(folder, r.szFile), BuildEffectMesh(r.nNumber));
    }
    // One second of silence each, so a test sees them play.
    for (const SoundLine& r : kSounds) {
        bOk = bOk && WriteFileBytes(GameFilePath(folder, r.szFile), BuildToneWave(22050, 16, 1, 22050, 0.0));
    }
    // The list is the application writer's; these lines join it once.
    const std::filesystem::path list = GameFilePath(folder, "sound\\soundlist.txt");
    std::string strList;
    {
        std::ifstream in(list, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        strList = ss.str();
    }
    const std::string strMine = BuildEffectMeshSoundLines();
    if (strList.find(strMine) == std::string::npos) {
        if (!strList.empty() && strList.back() != '\n') {
            strList += "\r\n";
        }
        bOk = bOk && WriteFileText(list, strList + strMine);
    }
    return bOk;
}

} // namespace sampledata
