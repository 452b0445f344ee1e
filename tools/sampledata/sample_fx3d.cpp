// The sample text-defined effects and their tables.
#include "sampledata/sample_fx3d.h"

#include <cmath>

#include "sampledata/sample_data.h"
#include "sampledata/sample_items.h"
#include "sampledata/sample_pictures.h"

namespace sampledata {

namespace {

// Computes the effect pictures texel by texel and holds the effect tables as text.
// WriteFx3DSampleFiles walks the texture list, asks SampleFx3DTexels for the picture of each
// number, writes it, and then writes the tables. Texture numbers tie the parts together: the ATLAS
// lines and the skill4 table name the same 460 to 467 as the list and the header's constants, so
// they must change together. FxPath turns backslashes into slashes, because on systems other than
// Windows a backslash would be part of the file name.
std::filesystem::path FxPath(const std::filesystem::path& folder, std::string strPath) {
    for (char& c : strPath) {
        if (c == '\\') {
            c = '/';
        }
    }
    return folder / strPath;
}

// Both the shading and the cell numbering divide by this side, so a picture of 4 x 4 cells is 64
// texels wide and one of 8 x 8 cells is 128.
constexpr uint32_t kCellSide = 16;

// A cell: opaque white in its middle half, fading to clear and tinted toward its edge.
uint32_t CellTexel(uint32_t x, uint32_t y, uint32_t uTint) {
    // The half texel takes the texel's centre, which keeps the cell symmetric: column 0 gives
    // -0.46875 and column 15 gives +0.46875.
    const float dx = (float(x % kCellSide) + 0.5f) / float(kCellSide) - 0.5f;
    const float dy = (float(y % kCellSide) + 0.5f) / float(kCellSide) - 0.5f;
    // Doubled so that 1 is the distance from the centre to the middle of an edge. Corners reach
    // about 1.33 and end up fully clear.
    const float r = std::sqrt(dx * dx + dy * dy) * 2.0f;
    const float a = r < 0.5f ? 1.0f : (r < 1.0f ? (1.0f - r) * 2.0f : 0.0f);
    // At r = 0.75 both a and t are 0.5: alpha becomes 128 and a tint channel of 0x40 becomes 159.
    // The cap at 1 is needed in the corners, where a larger t would push a dark channel below
    // zero, and a negative float has no defined conversion to unsigned.
    const float t = r < 0.5f ? 0.0f : std::min(1.0f, (r - 0.5f) * 2.0f);
    auto Mix = [&](int nShift) { return uint32_t(255.0f + (float((uTint >> nShift) & 0xFF) - 255.0f) * t); };
    return uint32_t(a * 255.0f + 0.5f) << 24 | Mix(16) << 16 | Mix(8) << 8 | Mix(0);
}

// RGB without alpha, which CellTexel adds. The atlas slot shifts the choice, so cell 0 of atlas 1
// has the second tint and its cell 7 wraps round to the first.
constexpr uint32_t kTints[8] = {0xFF6040, 0x40FF60, 0x4060FF, 0xFFE040, 0xE040FF, 0x40E0FF, 0xFF4090, 0xA0A0A0};

} // namespace

const std::vector<SampleTextureEntry>& SampleFx3DTextureAdditions() {
    static const std::vector<SampleTextureEntry> s_v = {
        {460, "Effect\\fx3d_atlas0.qet", 'A'}, {461, "Effect\\fx3d_atlas1.qet", 'A'},
        {462, "Effect\\fx3d_atlas2.qet", 'A'}, {463, "Effect\\fx3d_atlas3.qet", 'A'},
        {464, "Effect\\fx3d_atlas4.qet", 'A'}, {465, "Effect\\fx3d_atlas5.qet", 'A'},
        {466, "Effect\\fx3d_atlas6.qet", 'A'}, {467, "Effect\\fx3d_sheet.qet", 'A'},
    };
    return s_v;
}

// For an unknown number the sizes are left untouched, so a caller should set them beforehand. For
// a known one both pointers are written and must not be null.
std::vector<uint32_t> SampleFx3DTexels(int nTexture, uint32_t* puWidth, uint32_t* puHeight) {
    if (nTexture < kSampleFx3DAtlasFirst || nTexture > kSampleFx3DSpriteSheet) {
        return {};
    }
    const int nSlot = nTexture - kSampleFx3DAtlasFirst;
    // The condition covers the whole || expression: slots 0 to 4 and the sheet get 4 cells a side,
    // slots 5 and 6 get 8. The sheet needs its own test because its slot is 7.
    const uint32_t uCells = nSlot <= 4 || nTexture == kSampleFx3DSpriteSheet ? 4 : 8;
    const uint32_t uSide = uCells * kCellSide;
    *puWidth = uSide;
    *puHeight = uSide;
    std::vector<uint32_t> v(size_t(uSide) * uSide);
    for (uint32_t y = 0; y < uSide; ++y) {
        for (uint32_t x = 0; x < uSide; ++x) {
            // Cells count row by row from the top left: in a picture 64 wide, x = 20 and y = 35
            // fall in cell 2 * 4 + 1 = 9.
            const uint32_t uCell = (y / kCellSide) * uCells + x / kCellSide;
            // Red runs from 15 for frame 0 to 16 * 15 + 15 = 255 for frame 15, so sixteen frames
            // just fit the channel.
            if (nTexture == kSampleFx3DSpriteSheet) {
                // Solid frames: the red channel counts the frame.
                v[y * uSide + x] = 0xFF000000u | (16u * uCell + 15u) << 16 | 0x2020u;
            } else {
                v[y * uSide + x] = CellTexel(x, y, kTints[(uCell + uint32_t(nSlot)) % 8]);
            }
        }
    }
    return v;
}

// ATLAS lines bind atlases 0 to 6 to textures 460 to 466; the sheet 467 is named only by the
// skill4 table. Skill 210 must stay out of this text, as it stands for a skill without a
// definition here.
std::string SampleFx3DMainText() {
    return "# The sample text-defined effects\r\n"
           "ATLAS 0 460\r\nATLAS 1 461\r\nATLAS 2 462\r\nATLAS 3 463\r\nATLAS 4 464\r\nATLAS 5 465\r\n"
           "ATLAS 6 466\r\n"
           "MAX 24\r\n"
           "# a ring on the ground, a star, a wall and a spray\r\n"
           "SKILL 200 2000 1 1.0\r\n"
           "L DISC cell=magic_01 col=ffff8040 r0=3 oz=-4 t=0 d=2000 fi=0 fo=0\r\n"
           "L SPRITE cell=star_04 col=ff40ff40 r0=1 t=0 d=2000 fi=0 fo=0 y=2 x=-4\r\n"
           "L CYL cell=@wall col=ff4080ff r0=1.2 h0=3 t=0 d=2000 fi=0 fo=0 seg=12 rep=3 x=4\r\n"
           "L PART cell=spark_01 col=ffffffff n=16 life=2000 vo=2 vy=1 s0=0.6 seed=7 t=0 d=2000\r\n"
           "# blades, beams, a helix, a dome and a streak\r\n"
           "SKILL 201 1200 3\r\n"
           "SOUND 5 t=100\r\n"
           "SHAKE t=200 level=3\r\n"
           "L CROSS cell=slash_03 col=ffffe080 n=6 k=2 R=2 h0=0.5 h1=2 stagger=200 tilt=0.4 seed=3\r\n"
           "L BEAM cell=light_01 col=ff80c0ff n=4 R=1.5 h0=4 spin=90\r\n"
           "L HELIX cell=trace_07 col=ffff80ff r=1 h=3 strands=2 turns=2 seg=32\r\n"
           "L SPHERE cell=smoke_04 col=80ffffff r0=1 r1=2 half=1\r\n"
           "L STREAK cell=slash_01 col=ffffffff h0=2 h1=1 w=0.4\r\n"
           "# shapes from the two large atlases, at the centre of the targets\r\n"
           "SKILL 202 800 2\r\n"
           "L SPRITE cell=wing col=ffffffff r0=1.5 y=1.5 pulse=1\r\n"
           "L DISC cell=cateyes col=ffffffff r0=2 pitch=30 prec=45\r\n"
           "L DISC cell=orb col=ff80ffff r0=0.5 orb=2 orbspd=180 y=1\r\n"
           "# the monster effect of model kind 216\r\n"
           "SKILL 300 2000 1\r\n"
           "L DISC cell=circle_02 col=ffff4040 r0=2 spin=30 d=2000\r\n"
           "L PART cell=smoke_09 col=a0ff8080 n=8 life=1200 spread=800 vy=1.5 s0=0.4 s1=1 d=2000\r\n"
           "# the doll effects of row 0\r\n"
           "SKILL 306 2000 1\r\n"
           "L DISC cell=a_ring col=ff60ff60 r0=2.5 spin=20 d=2000\r\n"
           "SKILL 307 2000 1\r\n"
           "L DISC cell=a_petal col=ffff6060 r0=2.5 spin=-20 d=2000\r\n";
}

// Look 3 has one layer lasting longer than its SKILL line (4000 against 1500) and one that is
// shorter (800).
std::string SampleSkillOverlayText() {
    return "# Skill looks\r\n"
           "ENABLE 1\r\n"
           "SKILL 0 1000 3\r\n"
           "L SPRITE cell=flare_01 col=ffffc080 r0=1 r1=2 y=1\r\n"
           "# look 3 has an aura (affect type 14) and a burst\r\n"
           "SKILL 3 1500 1\r\n"
           "L DISC cell=circle_05 col=ff80a0ff r0=2 d=4000\r\n"
           "L SPRITE cell=star_06 col=ffffffff r0=1.2 y=1.5 d=800\r\n";
}

// Uses number 13, which the first overlay text does not define, so the two files do not overlap.
std::string SampleSkillOverlayExtraText() {
    return "SKILL 13 1200 1\r\nL BEAM cell=light_03 col=ffffe0a0 n=3 R=1 h0=3 d=1200\r\n";
}

std::string SamplePhysFxText() {
    return "# Physical hit effects\r\n"
           "PFX_ENABLE 1\r\nPFX_MAX 16\r\nSTACK 0.8\r\nDELAY 250\r\nDELAY_BOW 300\r\n"
           "SWING 0 90\r\nSWING -1 160\r\n"
           "SLASH 1 0 2\r\nELEM 1 1\r\n"
           "SKILL 0 600 0\r\n"
           "L STREAK cell=slash_03 col=ffffffff h0=1 h1=1.5 w=0.6 y=1 d=600\r\n"
           "SKILL 1 500 0\r\n"
           "L SPRITE cell=fire_02 col=ffff6020 r0=0.5 r1=1.2 y=1 swing=1 d=500\r\n"
           "SKILL 2 600 0\r\n"
           "L STREAK cell=trace_01 col=ffc0e0ff trail=1 w=0.2 y=1 d=600\r\n";
}

// The item codes come from the sample items' constants, so the ITEM and BURST lines follow a
// change there. The PART layer is one line split over two literals: the first ends in a blank
// instead of a line end, and without that blank two settings would merge.
std::string SampleWeaponFxText() {
    return "# Weapon glows\r\n"
           "WFX_ENABLE 1\r\nWFX_MAX 30\r\n"
           "SKILL 0 1000 0\r\n"
           "L PART cell=w_ember col=ffff8040 col5=ff40ff40 n=6 life=800 spread=200 vy=0.5 s0=0.08 shape=disc R=0.05 "
           "z=0.6 d=1000\r\n"
           "L SPRITE cell=w_dot col=80ffc080 r0=0.12 y=0.8 d=1000 fi=0 fo=0\r\n"
           "SKILL 1 600 0\r\n"
           "L DISC cell=w_runering1 col=ffffffff r0=0.2 r1=0.6 d=600\r\n"
           "ITEM " +
           std::to_string(kSampleSword) + " " + std::to_string(kSampleGreatsword) +
           " 0 -1\r\n"
           "BURST " +
           std::to_string(kSampleSword) + " " + std::to_string(kSampleGreatsword) +
           " 1\r\n"
           "TRAIL 56 ff8030 3070ff 40ff70 c050ff ff3020\r\n";
}

// The row has to agree with the sheet that SampleFx3DTexels draws: 16 frames on a grid of 4, in
// texture 467.
std::string SampleSkill4FxText() {
    return "# skill texture frames grid placement size height duration count\r\n"
           "210 467 16 4 3 2.0 1.5 800 2\r\n";
}

bool WriteFx3DSampleFiles(const std::filesystem::path& folder) {
    bool bOk = true;
    for (const SampleTextureEntry& rEntry : SampleFx3DTextureAdditions()) {
        uint32_t uWidth = 0;
        uint32_t uHeight = 0;
        // Kept as its own statement because it fills in the sizes. Inside the BuildTga32 call they
        // could be read before they are set, as the order of evaluating arguments is not fixed.
        const std::vector<uint32_t> vTexels = SampleFx3DTexels(rEntry.nIndex, &uWidth, &uHeight);
        // After a failed write the && skips all later writes; files already written stay.
        bOk = bOk && WriteFileBytes(FxPath(folder, rEntry.szPath), MakeQet(BuildTga32(uWidth, uHeight, vTexels)));
    }
    bOk = bOk && WriteFileText(FxPath(folder, "Effect\\skill4_fx3d.txt"), SampleFx3DMainText());
    bOk = bOk && WriteFileText(FxPath(folder, "Effect\\skill_overlay.txt"), SampleSkillOverlayText());
    bOk = bOk && WriteFileText(FxPath(folder, "Effect\\skill_overlay_a.txt"), SampleSkillOverlayExtraText());
    bOk = bOk && WriteFileText(FxPath(folder, "Effect\\phys_fx.txt"), SamplePhysFxText());
    bOk = bOk && WriteFileText(FxPath(folder, "Effect\\weapon_fx.txt"), SampleWeaponFxText());
    bOk = bOk && WriteFileText(FxPath(folder, "Effect\\skill4_fx.txt"), SampleSkill4FxText());
    return bOk;
}

} // namespace sampledata
