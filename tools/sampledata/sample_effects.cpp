// The sample effect textures.
#include "sampledata/sample_effects.h"

#include <cmath>
#include <string>

#include "sampledata/sample_effects_mesh.h"
#include "sampledata/sample_fx3d.h"
#include "sampledata/sample_pictures.h"
#include "sampledata/sample_status_fx.h"

namespace sampledata {

namespace {

// Width and height in texels of every picture drawn here; the buffer, the reported size and the
// distance formula all depend on it.
constexpr uint32_t kSide = 16;

} // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference. Each
// number listed needs a branch in SampleEffectTexels.
const std::vector<SampleTextureEntry>& SampleEffectTextureAdditions() {
    static const std::vector<SampleTextureEntry> s_v = {
        {4, "Effect\\shadow.qet", 'A'},  {7, "Effect\\shade.qet", 'A'},   {33, "Effect\\frame0.qet", 'A'}, {34, "Effect\\frame1.qet", 'A'},
        {35, "Effect\\frame2.qet", 'A'}, {36, "Effect\\frame3.qet", 'A'}, {37, "Effect\\frame4.qet", 'A'},
        {38, "Effect\\frame5.qet", 'A'}, {39, "Effect\\frame6.qet", 'A'}, {40, "Effect\\frame7.qet", 'A'},
        {41, "Effect\\frame8.qet", 'A'}, {56, "Effect\\glow56.qet", 'A'}, {93, "Effect\\ground.qet", 'A'},
    };
    return s_v;
}

// The size is set before the number is checked, so an unknown number still reports 16 by 16; test
// the vector for emptiness instead. Frames 33 to 41 get red 40 to 200, which fits a byte.
std::vector<uint32_t> SampleEffectTexels(int nTexture, uint32_t* puWidth, uint32_t* puHeight) {
    *puWidth = kSide;
    *puHeight = kSide;
    std::vector<uint32_t> v(kSide * kSide, 0);
    for (uint32_t y = 0; y < kSide; ++y) {
        for (uint32_t x = 0; x < kSide; ++x) {
            // The half texel samples centres, so columns 0 and 15 give -0.46875 and 0.46875 and
            // the picture is symmetric.
            const float dx = (float(x) + 0.5f) / float(kSide) - 0.5f;
            const float dy = (float(y) + 0.5f) / float(kSide) - 0.5f;
            // Corner texels reach about 1.33, so the tests against 1 below cut a round shape.
            const float r = std::sqrt(dx * dx + dy * dy) * 2.0f; // 0 centre, 1 at the edge's middle
            uint32_t& rTexel = v[y * kSide + x];
            if (nTexture == 4 || nTexture == 7) {
                // A soft dark disc: the characters' shadow and the scorch marks.
                const uint32_t a = r < 1.0f ? uint32_t((1.0f - r) * 255.0f) : 0u;
                // The four middle texels have r of about 0.088 and so alpha 232, not 255.
                rTexel = a << 24 | 0x202020;
            } else if (nTexture >= 33 && nTexture <= 41) {
                // Solid frames: the red channel counts the frame.
                rTexel = 0xFF000000u | uint32_t(40 + 20 * (nTexture - 33)) << 16 | 0x3000u | 0x30u;
            } else if (nTexture == 56) {
                // Outside the disc only alpha drops to 0; the orange stays, so filtering across
                // the rim mixes in no black.
                rTexel = (r < 1.0f ? 0xFF000000u : 0u) | 0xFFAA00u;
            } else if (nTexture == 93) {
                // A ring.
                rTexel = r > 0.6f && r < 0.95f ? 0xFF3060F0u : 0x00000000u;
            } else {
                return {};
            }
        }
    }
    return v;
}

// After the first failed write the later ones are skipped, but files already written stay.
bool WriteEffectSampleFiles(const std::filesystem::path& folder) {
    std::vector<SampleTextureEntry> vEntries = SampleEffectTextures();
    const std::vector<SampleTextureEntry>& vMine = SampleEffectTextureAdditions();
    vEntries.insert(vEntries.end(), vMine.begin(), vMine.end());
    // Taking begin and end from two calls needs both to refer to the same vector.
    vEntries.insert(vEntries.end(), SampleEffectMeshTextures().begin(), SampleEffectMeshTextures().end());
    vEntries.insert(vEntries.end(), SampleFx3DTextureAdditions().begin(), SampleFx3DTextureAdditions().end());
    vEntries.insert(vEntries.end(), SampleStatusFxTextures().begin(), SampleStatusFxTextures().end());
    // Builds all 512 records anew, so this must run before WriteEffects5Files, which patches its
    // own records into the list.
    bool bOk = WriteFileBytes(GameFilePath(folder, "Effect\\EffectTextureList.bin"), BuildTextureListFile(vEntries, 512));
    // Only this list's pictures are drawn here, as SampleEffectTexels knows no other numbers.
    for (const SampleTextureEntry& rEntry : vMine) {
        uint32_t uWidth = 0;
        uint32_t uHeight = 0;
        const std::vector<uint32_t> vTexels = SampleEffectTexels(rEntry.nIndex, &uWidth, &uHeight);
        bOk = bOk && WriteFileBytes(GameFilePath(folder, rEntry.szPath), MakeQet(BuildTga32(uWidth, uHeight, vTexels)));
    }
    bOk = bOk && WriteStatusFxTextureFiles(folder);
    return bOk && WriteEffectMeshSampleFiles(folder);
}

} // namespace sampledata
