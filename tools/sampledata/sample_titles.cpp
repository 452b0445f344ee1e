// The titles' sample pictures, texts and messages.
#include "sampledata/sample_titles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "sampledata/sample_pictures.h"
#include "sampledata/sample_text_table.h"

namespace sampledata {

namespace {

// The low byte goes first. The buffer must already reach past the field, since nothing here makes
// it grow.
void Put16(Bytes& v, size_t u, uint16_t w) {
    v[u] = uint8_t(w);
    v[u + 1] = uint8_t(w >> 8);
}

void Put32(Bytes& v, size_t u, uint32_t dw) {
    for (int i = 0; i < 4; ++i) {
        v[u + size_t(i)] = uint8_t(dw >> (8 * i));
    }
}

// No closing zero is written. The callers pass one byte less than the field's space and start from
// a zeroed buffer, so a cut text still ends in a zero; a null text leaves the field empty.
void PutText(Bytes& v, size_t u, const char* sz, size_t uField) {
    if (sz != nullptr) {
        std::memcpy(v.data() + u, sz, std::min(std::strlen(sz), uField));
    }
}

// The length field at offset 0 takes uBytes as given, while the buffer is at least uAtLeast long.
// A test can thus announce a short message and the builders can still fill in their records
// without leaving the buffer.
Bytes Header(uint16_t wType, size_t uBytes, size_t uAtLeast) {
    Bytes v(std::max(uBytes, uAtLeast), 0);
    Put16(v, 0, uint16_t(uBytes));
    Put16(v, 4, wType);
    return v;
}

uint32_t Argb(float a, float r, float g, float b) {
    // Values outside 0..1 are clamped so that they cannot spill into the next channel, and adding
    // 0.5 rounds to the nearest step: 0.5 gives 128.
    auto Byte = [](float f) { return uint32_t(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return (Byte(a) << 24) | (Byte(r) << 16) | (Byte(g) << 8) | Byte(b);
}

// These ids lie above the binary table's last one, 1999, so WriteTitleFiles adds them straight to
// the loose table.
const std::pair<int, const char*> kTexts[] = {
    {2146, "Titles"},
    {2147, "Hide title"},
    {2148, "Pick the title shown above your head"},
    {2149, "(showing)"},
};

} // namespace

const std::vector<SampleTitle>& SampleTitles() {
    static const std::vector<SampleTitle> s_v = {
        {3, 1, 1, 0, 0, 0, 15, 0xC08020, 0, "Dragon Slayer"},
        {5, 2, 1, 1, 8, 5, 14, 0x3070D0, 0, "Old Title"},
        {5, 2, 1, 1, 8, 5, 14, 0x3070D0, 0, "Sea Farer"},
        {12, 2, 1, 0, 5, 1, 12, 0x9040C0, 0x60E0A0, "Jade Keeper"},
        {64, 1, 1, 0, 0, 0, 15, 0xFFFFFF, 0, "Out of range"},
    };
    return s_v;
}

Bytes BuildTitleTableMessage(const std::vector<SampleTitle>& vTitles, int32_t nCount, size_t uBytes) {
    Bytes v = Header(4047, uBytes, 2832);
    // A count of zero or more is sent as it is, even when it differs from the records that follow;
    // this lets a test send a count that does not match.
    Put32(v, 12, uint32_t(nCount < 0 ? int32_t(vTitles.size()) : nCount));
    // Sixty-four records of 44 bytes after the 16 byte start make exactly 2832, so further titles
    // are left out.
    for (size_t i = 0; i < vTitles.size() && i < 64; ++i) {
        const SampleTitle& t = vTitles[i];
        const size_t u = 16 + 44 * i;
        // The title's index is a field of its own and need not match the record's place: the
        // sample with index 64 sits in record 4, at offset 192.
        Put16(v, u, uint16_t(t.nIndex));
        v[u + 2] = t.byStyle;
        v[u + 3] = t.byMiddle;
        v[u + 4] = t.byEmblem;
        v[u + 5] = t.byGradient;
        v[u + 6] = t.byFace;
        v[u + 7] = t.byHeight;
        Put32(v, u + 8, t.dwTint);
        Put32(v, u + 12, t.dwTextColour);
        // The text has the 28 bytes from offset 16 to the record's end, the last of which stays
        // zero.
        PutText(v, u + 16, t.szText, 27);
    }
    return v;
}

Bytes BuildTitlePlatesMessage(uint32_t uFlags, const std::vector<SampleTitleLabel>& vEntries, size_t uBytes) {
    Bytes v = Header(3938, uBytes, 240);
    Put32(v, 12, uFlags);
    // Four entries of 56 bytes after the 16 byte start fill the 240 bytes; more are ignored.
    for (size_t i = 0; i < vEntries.size() && i < 4; ++i) {
        const SampleTitleLabel& e = vEntries[i];
        const size_t u = 16 + 56 * i;
        // The name has 16 bytes and the text 28, each keeping a last zero. The text's space ends
        // at offset 48, where the index begins.
        PutText(v, u, e.szName, 15);
        Put32(v, u + 16, e.dwColour);
        PutText(v, u + 20, e.szText, 27);
        Put16(v, u + 48, uint16_t(e.nIndex));
        v[u + 50] = e.byKind;
        v[u + 51] = e.byFrameTime;
        v[u + 52] = e.byFace;
        v[u + 53] = e.byHeight;
    }
    return v;
}

const std::vector<SampleOwnedTitle>& SampleOwnedTitles() {
    static const std::vector<SampleOwnedTitle> s_v = {
        {3, 0xF0C878, "Dragon Slayer", "Slew the red dragon of the north"},
        {5, 0x9CD8FF, "Sea Farer", "Crossed the eastern sea"},
        {7, 0xFF8A7A, "Flame Dancer", "Danced in the fire festival"},
        {12, 0x8CD46A, "Jade Keeper", "Kept the jade temple"},
    };
    return s_v;
}

Bytes BuildTitleListMessage(const std::vector<SampleOwnedTitle>& vRows, int32_t nShown, int32_t nCount, size_t uBytes) {
    // The full size follows from the rows: the four sample titles give 20 + 84 * 4 = 356 bytes.
    const size_t uFull = 20 + 84 * vRows.size();
    const size_t uSize = uBytes != 0 ? uBytes : uFull;
    // The buffer holds all rows whatever size was asked for, so the loop can write them in full;
    // the cut or the padding comes at the end.
    Bytes v = Header(3923, uSize, std::max<size_t>(uFull, 20));
    Put32(v, 12, uint32_t(nCount < 0 ? int32_t(vRows.size()) : nCount));
    Put32(v, 16, uint32_t(nShown));
    for (size_t i = 0; i < vRows.size(); ++i) {
        const size_t u = 20 + 84 * i;
        Put32(v, u, uint32_t(vRows[i].nId));
        Put32(v, u + 4, vRows[i].dwColour);
        PutText(v, u + 8, vRows[i].szName, 27);
        PutText(v, u + 36, vRows[i].szDescription, 47);
    }
    // The size asked for takes effect here, but never below the 12 byte header. With 100 bytes and
    // four rows the message ends inside the first row, though the count still says 4.
    v.resize(uSize < 12 ? 12 : std::max(uSize, size_t(12)));
    return v;
}

// Texels are worked out from positions between 0 and 1, so the shapes scale with the part's width
// and height. A layer name other than the three below gives a fully transparent picture.
std::vector<uint32_t> BuildTitleLayerTexels(const char* szLayer, char cPart, int nStyle, int nWidth, int nHeight) {
    std::vector<uint32_t> v(size_t(nWidth) * size_t(nHeight), 0);
    const std::string strLayer = szLayer;
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            // Half a texel is added to sample at texel centres, which keeps the result clear of
            // exactly 0 and 1.
            const float fy = (float(y) + 0.5f) / float(nHeight);
            const float fx = (float(x) + 0.5f) / float(nWidth);
            // The plate's outline: rounded at the outer end of the left and right parts.
            float fEdge = 1.0f;
            if (cPart == 'N' || cPart == 'L') {
                // The edge rises from 0 at a tenth of the width to 1 at about 0.27; the right part
                // mirrors this, and the middle part stays at 1 so that it has no rounded end.
                fEdge = std::clamp((fx - 0.1f) * 6.0f, 0.0f, 1.0f);
            } else if (cPart == 'R') {
                fEdge = std::clamp((0.9f - fx) * 6.0f, 0.0f, 1.0f);
            }
            const float fBand = 1.0f - std::fabs(fy - 0.55f) * 2.0f; // 1 at the plate's middle line
            uint32_t dw = 0;
            if (strLayer == "glow") {
                // The glow is strongest around the middle line and fades up and down. At the
                // rounded end it keeps 40 percent of its strength, and the next line limits the
                // alpha to 0.8.
                const float a = std::clamp(fBand * 1.4f - 0.1f, 0.0f, 1.0f) * (0.4f + 0.6f * fEdge);
                dw = Argb(a * 0.8f, 1, 1, 1);
            } else if (strLayer == "plate") {
                // At a height of 80 the plate covers rows 20 to 67. The test on the edge turns the
                // soft slope into a hard outline, unlike the glow.
                const bool bInside = fy > 0.25f && fy < 0.85f && fEdge > 0.5f;
                // The shade is 1 at 0.45 of the height and falls to 0.775 near the plate's top and
                // 0.55 near its bottom.
                const float fShade = 0.55f + 0.45f * (1.0f - std::fabs(fy - 0.45f) * 2.5f);
                dw = bInside ? Argb(1, fShade, fShade, fShade) : 0;
                // At the left part's width of 72 this darkens columns 25 to 57, about the width of
                // the 32 texel emblem.
                if (bInside && (cPart == 'L') && nStyle == 2 && fx > 0.35f && fx < 0.8f) {
                    dw = Argb(1, fShade * 0.5f, fShade * 0.5f, fShade * 0.6f); // the emblem's seat
                }
            } else if (strLayer == "m1") {
                // At a height of 80 the two gold lines are rows 22 to 24 and 63 to 65, just inside
                // the plate's top and bottom.
                const bool bLine = (fy > 0.27f && fy < 0.31f) || (fy > 0.79f && fy < 0.83f);
                dw = bLine ? Argb(1, 1.0f, 0.84f, 0.35f) : 0;
            }
            v[size_t(y) * size_t(nWidth) + size_t(x)] = dw;
        }
    }
    return v;
}

// The pictures are written first and the texts last. The first failure ends the work with false,
// and the files written until then stay in the folder.
bool WriteTitleFiles(const std::filesystem::path& folder) {
    struct Part {
        char cPart;
        int nWidth;
    };
    const Part aParts[] = {{'N', 48}, {'L', 72}, {'M', 16}, {'R', 48}};
    auto Write = [&](const std::string& strName, int nWidth, int nHeight, const std::vector<uint32_t>& vTexels) {
        return WriteFileBytes(GameFilePath(folder, "UI\\RankTitle\\" + strName + ".tga"),
                              BuildTga32(uint32_t(nWidth), uint32_t(nHeight), vTexels));
    };
    for (int nStyle : {1, 2}) {
        for (const Part& p : aParts) {
            for (const char* szLayer : {"glow", "plate"}) {
                // The name joins style, part and layer, as in look_s1_N_glow; the middle look
                // below follows the same pattern with m1 at the end.
                const std::string strName =
                    "look_s" + std::to_string(nStyle) + "_" + p.cPart + "_" + std::string(szLayer);
                if (!Write(strName, p.nWidth, 80, BuildTitleLayerTexels(szLayer, p.cPart, nStyle, p.nWidth, 80))) {
                    return false;
                }
            }
        }
        for (const Part& p : aParts) {
            const std::string strName = "look_s" + std::to_string(nStyle) + "_" + p.cPart + "_m1";
            if (!Write(strName, p.nWidth, 80, BuildTitleLayerTexels("m1", p.cPart, nStyle, p.nWidth, 80))) {
                return false;
            }
        }
    }
    // Emblem 1 over middle look 1: a gold diamond; the sweep: a soft vertical band; the spark: a star.
    std::vector<uint32_t> vEmblem(32 * 32), vSweep(48 * 36), vSpark(16 * 16);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // The sum of both distances from the centre gives a diamond instead of a circle. It
            // runs from 1 at the four middle texels to 13 at the rim, and green falls with it from
            // 0.775 to 0.475.
            const float d = std::fabs(float(x) - 15.5f) + std::fabs(float(y) - 15.5f);
            vEmblem[size_t(y) * 32 + size_t(x)] = d < 14.0f ? Argb(1, 1.0f, 0.8f - d / 40.0f, 0.2f) : 0;
        }
    }
    for (int y = 0; y < 36; ++y) {
        for (int x = 0; x < 48; ++x) {
            // The strength depends on the column alone, and squaring it below makes the band fade
            // softly to almost nothing at both sides.
            const float a = std::max(0.0f, 1.0f - std::fabs(float(x) - 23.5f) / 24.0f);
            vSweep[size_t(y) * 48 + size_t(x)] = Argb(a * a, 1, 1, 1);
        }
    }
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const float dx = std::fabs(float(x) - 7.5f), dy = std::fabs(float(y) - 7.5f);
            // The smaller distance keeps light near the two axes and so makes the four arms; the
            // sum limits their length. At distances 5.5 and 0.5 the alpha is 0.375, while at 2.5
            // and 2.5 it is already 0.
            const float a = std::max(0.0f, 1.0f - std::min(dx, dy) / 2.0f) * std::max(0.0f, 1.0f - (dx + dy) / 12.0f);
            vSpark[size_t(y) * 16 + size_t(x)] = Argb(a, 1, 1, 1);
        }
    }
    bool bOk = Write("look_e1_m1", 32, 32, vEmblem) && Write("look_sweep", 48, 36, vSweep) &&
               Write("look_spark", 16, 16, vSpark);
    // Title 7: three frames of a flame-coloured badge that brightens; title 9: a still blue badge.
    for (int f = 0; f < 3 && bOk; ++f) {
        std::vector<uint32_t> v(64 * 24);
        for (size_t i = 0; i < v.size(); ++i) {
            // Red goes 0.6, 0.8, 1.0 and green 0.25, 0.35, 0.45 over the three frames, so a frame
            // can be recognised by its colour.
            v[i] = Argb(1, 0.6f + 0.2f * float(f), 0.25f + 0.1f * float(f), 0.1f);
        }
        bOk = Write("7_" + std::to_string(f), 64, 24, v);
    }
    bOk = bOk && Write("9", 56, 24, std::vector<uint32_t>(56 * 24, 0xFF3070D0u));
    // Ids already in the table are kept, so writing the files again does not repeat these lines.
    return bOk && AddMissingStrdefTxtTexts(GameFilePath(folder, "UI\\strdef.txt"), kTexts);
}

} // namespace sampledata
