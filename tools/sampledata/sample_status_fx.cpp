/*
 * Draws four small square pictures in memory and writes each as a texture file. The table gives
 * number and path; WriteStatusFxTextureFiles walks it, lets SampleStatusFxTexels draw the picture
 * and wraps the texels first as a TGA, then with MakeQet. A number added to the table also needs a
 * case in the drawing's switch, because the writer does not check for an empty result.
 */
#include "sampledata/sample_status_fx.h"

#include <cmath>

#include "sampledata/sample_data.h"
#include "sampledata/sample_pictures.h"

namespace sampledata {

namespace {

constexpr uint32_t kSide = 16;

} // namespace

const std::vector<SampleTextureEntry>& SampleStatusFxTextures() {
    static const std::vector<SampleTextureEntry> s_v = {
        {94, "Effect\\statusglow.qet", 'A'},
        {438, "Effect\\sign438.qet", 'A'},
        {439, "Effect\\sign439.qet", 'A'},
        {440, "Effect\\sign440.qet", 'A'},
    };
    return s_v;
}

std::vector<uint32_t> SampleStatusFxTexels(int nTexture, uint32_t* puWidth, uint32_t* puHeight) {
    uint32_t dwSign = 0;
    switch (nTexture) {
    case 94:
        // The glow needs no sign colour; the loop below paints it white.
        break;
    case 438:
        dwSign = 0xFF40FF40u;
        break;
    case 439:
        dwSign = 0xFF4080FFu;
        break;
    case 440:
        dwSign = 0xFFC040FFu;
        break;
    default:
        // Returns before the sizes are set, so the caller's values stay as they were.
        return {};
    }
    *puWidth = kSide;
    *puHeight = kSide;
    std::vector<uint32_t> v(kSide * kSide, 0);
    for (uint32_t y = 0; y < kSide; ++y) {
        for (uint32_t x = 0; x < kSide; ++x) {
            const float dx = (float(x) + 0.5f) / float(kSide) - 0.5f;
            const float dy = (float(y) + 0.5f) / float(kSide) - 0.5f;
            // Corners lie beyond 1, at about 1.33, and so fall outside every shape.
            const float r = std::sqrt(dx * dx + dy * dy) * 2.0f; // 0 centre, 1 at the edge's middle
            uint32_t& rTexel = v[y * kSide + x];
            if (nTexture == 94) {
                // White and opaque inside the ring's band and in its middle, clear elsewhere.
                rTexel = (r < 0.3f || (r > 0.6f && r < 0.95f)) ? 0xFFFFFFFFu : 0x00FFFFFFu;
            } else {
                // Outside the disc only the alpha drops to 0. Keeping the colour lets texture
                // filtering at the rim blend without a dark edge.
                rTexel = r < 0.9f ? dwSign : (dwSign & 0x00FFFFFFu);
            }
        }
    }
    return v;
}

bool WriteStatusFxTextureFiles(const std::filesystem::path& folder) {
    bool bOk = true;
    for (const SampleTextureEntry& rEntry : SampleStatusFxTextures()) {
        uint32_t uWidth = 0;
        uint32_t uHeight = 0;
        const std::vector<uint32_t> vTexels = SampleStatusFxTexels(rEntry.nIndex, &uWidth, &uHeight);
        // Once a write fails, the later pictures are still drawn but no longer written.
        bOk = bOk && WriteFileBytes(GameFilePath(folder, rEntry.szPath), MakeQet(BuildTga32(uWidth, uHeight, vTexels)));
    }
    return bOk;
}

} // namespace sampledata
