// Targa and DDS pictures and their ".qet" / ".qes" forms.
#include "sampledata/sample_pictures.h"

#include <cstring>

namespace sampledata {

namespace {

void PutU16(Bytes& v, uint16_t w) {
    v.push_back(uint8_t(w));
    v.push_back(uint8_t(w >> 8));
}

void PutU32(Bytes& v, uint32_t dw) {
    for (int i = 0; i < 4; ++i) {
        v.push_back(uint8_t(dw >> (8 * i)));
    }
}

} // namespace

Bytes BuildTga32(uint32_t uWidth, uint32_t uHeight, const std::vector<uint32_t>& vArgb) {
    Bytes v;
    v.push_back(0); // no image id
    v.push_back(0); // no colour map
    v.push_back(2); // uncompressed true colour
    v.insert(v.end(), 5, 0);
    PutU16(v, 0);
    PutU16(v, 0);
    PutU16(v, uint16_t(uWidth));
    PutU16(v, uint16_t(uHeight));
    v.push_back(32);
    v.push_back(0x28); // top-left origin, 8 alpha bits
    for (uint32_t i = 0; i < uWidth * uHeight; ++i) {
        uint32_t dw = i < vArgb.size() ? vArgb[i] : 0;
        PutU32(v, dw); // B, G, R, A in memory
    }
    PutU32(v, 0); // extension area offset
    PutU32(v, 0); // developer area offset
    static const char kSignature[] = "TRUEVISION-XFILE.";
    v.insert(v.end(), kSignature, kSignature + sizeof(kSignature)); // with the NUL
    return v;
}

Bytes BuildSolidTga32(uint32_t uWidth, uint32_t uHeight, uint32_t dwArgb) {
    return BuildTga32(uWidth, uHeight, std::vector<uint32_t>(size_t(uWidth) * uHeight, dwArgb));
}

Bytes MakeQet(const Bytes& vTga) {
    Bytes v = {'Q', 'E', 'L', 'T'};
    v.insert(v.end(), vTga.begin(), vTga.end() - 18);
    return v;
}

Bytes BuildDxtDds(uint32_t uWidth, uint32_t uHeight, uint32_t uLevels, bool bDxt3, uint16_t wColor0, uint16_t wColor1,
                  uint32_t dwIndices) {
    Bytes v = {'D', 'D', 'S', ' '};
    const uint32_t uBlockBytes = bDxt3 ? 16 : 8;
    PutU32(v, 124);                                                                // header size
    PutU32(v, 0x1 | 0x2 | 0x4 | 0x1000 | 0x80000 | (uLevels > 1 ? 0x20000u : 0u)); // caps, h, w, format, linear size
    PutU32(v, uHeight);
    PutU32(v, uWidth);
    PutU32(v, ((uWidth + 3) / 4) * ((uHeight + 3) / 4) * uBlockBytes);
    PutU32(v, 0);       // depth
    PutU32(v, uLevels); // mipmap count
    v.insert(v.end(), 44, 0);
    PutU32(v, 32);  // pixel format size
    PutU32(v, 0x4); // four-character code
    v.insert(v.end(), {'D', 'X', 'T', uint8_t(bDxt3 ? '3' : '1')});
    v.insert(v.end(), 20, 0);
    PutU32(v, 0x1000 | (uLevels > 1 ? 0x400008u : 0u)); // texture (complex, mipmap)
    v.insert(v.end(), 16, 0);
    for (uint32_t uLevel = 0; uLevel < uLevels; ++uLevel) {
        uint32_t uW = uWidth >> uLevel;
        uint32_t uH = uHeight >> uLevel;
        uint32_t uBlocks = (uW == 0 ? 1 : (uW + 3) / 4) * (uH == 0 ? 1 : (uH + 3) / 4);
        for (uint32_t b = 0; b < uBlocks; ++b) {
            if (bDxt3) {
                v.insert(v.end(), 8, 0xFF); // explicit alpha: opaque
            }
            PutU16(v, wColor0);
            PutU16(v, wColor1);
            PutU32(v, dwIndices);
        }
    }
    return v;
}

Bytes MakeQes(const Bytes& vDds) {
    Bytes v = {0x51};
    v.insert(v.end(), vDds.begin(), vDds.end());
    std::memcpy(v.data() + 1, "QEL", 3);
    const bool bDxt3 = vDds.size() > 87 && vDds[87] == '3';
    std::memcpy(v.data() + 85, bDxt3 ? "3qel" : "2qel", 4);
    return v;
}

} // namespace sampledata
