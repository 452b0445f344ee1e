// The launcher's sample picture and settings, and the language packs that carry them.
#include "sampledata/sample_launcher.h"
#include "sampledata/sample_field_texts.h"

#include "packs/interop_constants.h"

#include <algorithm>
#include <cmath>
#include <zlib.h>

namespace sampledata {
namespace {

// Most significant byte first, the order PNG wants for chunk lengths, CRCs and picture dimensions.
// The language pack's own numbers go through PutU16 and PutU32, which put the low byte first.
void PutBigU32(Bytes& v, uint32_t dw) {
    for (int i = 3; i >= 0; --i) {
        v.push_back(static_cast<uint8_t>((dw >> (8 * i)) & 0xFF));
    }
}

void PutU16(Bytes& v, uint16_t w) {
    v.push_back(static_cast<uint8_t>(w & 0xFF));
    v.push_back(static_cast<uint8_t>(w >> 8));
}

void PutU32(Bytes& v, uint32_t dw) {
    for (int i = 0; i < 4; ++i) {
        v.push_back(static_cast<uint8_t>((dw >> (8 * i)) & 0xFF));
    }
}

// The length field counts the data alone, while the CRC covers the type and the data, hence the
// joined vTyped. Exactly four characters are read from szType.
void PutChunk(Bytes& vPng, const char* szType, const Bytes& vData) {
    PutBigU32(vPng, static_cast<uint32_t>(vData.size()));
    Bytes vTyped(szType, szType + 4);
    vTyped.insert(vTyped.end(), vData.begin(), vData.end());
    vPng.insert(vPng.end(), vTyped.begin(), vTyped.end());
    PutBigU32(vPng, static_cast<uint32_t>(crc32(0, vTyped.data(), static_cast<uInt>(vTyped.size()))));
}

// Blends each 8-bit channel by itself, so nothing carries into a neighbour. With t = 0.5, a
// channel of 0x14 (20) against 0x4A (74) gives 47. The clamp lets callers pass a t beyond 1 and
// get plain b.
uint32_t Mix(uint32_t a, uint32_t b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto channel = [&](int nShift) {
        const double da = (a >> nShift) & 0xFF;
        const double db = (b >> nShift) & 0xFF;
        return static_cast<uint32_t>(std::lround(da + (db - da) * t)) << nShift;
    };
    return channel(16) | channel(8) | channel(0);
}

struct LanguageTexts {
    const char* szCode;
    const char* szTitle;
    const char* szLink;
};

// The order matters: BuildLauncherGmIni falls back to the entry at index 1. szCode also names the
// folder under "GM_Lang" and the pack file.
const LanguageTexts kLanguages[] = {
    {"en", "Q.E.L - Sample Realm", "Website"},
    {"zh-TW", "Q.E.L 範例伺服器", "官方網站"},
    {"zh-CN", "Q.E.L 示例服务器", "官方网站"},
};

} // namespace

// vRgb must hold at least uWidth * uHeight pixels, as the size is not checked here. An empty
// result means that compression failed, which WriteLauncherFiles tests for.
Bytes BuildPng24(uint32_t uWidth, uint32_t uHeight, const std::vector<uint32_t>& vRgb) {
    Bytes vPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes vHeader;
    PutBigU32(vHeader, uWidth);
    PutBigU32(vHeader, uHeight);
    vHeader.insert(vHeader.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, no filters, no interlace
    PutChunk(vPng, "IHDR", vHeader);
    Bytes vRaw;
    vRaw.reserve(static_cast<size_t>(uHeight) * (uWidth * 3 + 1));
    for (uint32_t y = 0; y < uHeight; ++y) {
        // PNG expects a filter type before each row, 0 for none. This is the extra byte in the
        // reserve above: a 960-pixel row takes 2881 bytes.
        vRaw.push_back(0);
        for (uint32_t x = 0; x < uWidth; ++x) {
            const uint32_t dw = vRgb[static_cast<size_t>(y) * uWidth + x];
            vRaw.insert(vRaw.end(),
                        {static_cast<uint8_t>(dw >> 16), static_cast<uint8_t>(dw >> 8), static_cast<uint8_t>(dw)});
        }
    }
    // compressBound gives the worst case; compress2 then replaces uPacked with the real length,
    // and the resize below cuts the unused tail off before it could enter the chunk.
    uLongf uPacked = compressBound(static_cast<uLong>(vRaw.size()));
    Bytes vPacked(uPacked);
    if (compress2(vPacked.data(), &uPacked, vRaw.data(), static_cast<uLong>(vRaw.size()), 9) != Z_OK) {
        return {};
    }
    vPacked.resize(uPacked);
    PutChunk(vPng, "IDAT", vPacked);
    PutChunk(vPng, "IEND", {});
    return vPng;
}

std::vector<uint32_t> BuildLauncherBackgroundPixels(int nWidth, int nHeight) {
    std::vector<uint32_t> vPixels(static_cast<size_t>(nWidth) * nHeight);
    const double dSunX = nWidth * 0.30;
    const double dSunY = nHeight * 0.58;
    const double dSunR = nHeight * 0.09;
    for (int y = 0; y < nHeight; ++y) {
        // The two gradients meet in the same violet at t = 0.45. The second is complete at t =
        // 0.70 (row 378 of 540), and below that Mix's clamp holds the warm colour.
        const double t = static_cast<double>(y) / nHeight;
        // Night blue at the top, violet, then a warm band above the horizon.
        uint32_t dwSky = t < 0.45 ? Mix(0x141A3A, 0x4A2D5E, t / 0.45) : Mix(0x4A2D5E, 0xD9874A, (t - 0.45) / 0.25);
        for (int x = 0; x < nWidth; ++x) {
            uint32_t dw = dwSky;
            const double dx = x - dSunX;
            const double dy = y - dSunY;
            const double dDistance = std::sqrt(dx * dx + dy * dy);
            if (dDistance < dSunR) {
                dw = 0xF6D38A;
            } else if (dDistance < dSunR * 3) {
                // The glow fades from 35 % at the disc's edge to nothing at three radii; at two
                // radii it is 17.5 %.
                dw = Mix(dw, 0xF0B060, 0.35 * (1 - (dDistance - dSunR) / (dSunR * 2)));
            }
            const double u = static_cast<double>(x) / nWidth;
            const double dFar = nHeight * (0.62 - 0.06 * std::sin(u * 7.0 + 0.6) - 0.03 * std::sin(u * 19.0));
            const double dNear = nHeight * (0.78 - 0.08 * std::sin(u * 4.0 + 2.1) - 0.02 * std::sin(u * 23.0 + 1.0));
            // The near range is tested first so that it covers the far one, and both overwrite sky
            // and sun. In the far branch dNear is above dFar, so with the added 1 the divisor
            // stays positive.
            if (y >= dNear) {
                dw = Mix(0x1C1626, 0x0C0A12, (y - dNear) / (nHeight - dNear + 1));
            } else if (y >= dFar) {
                dw = Mix(0x3B2A44, 0x2A2036, (y - dFar) / (dNear - dFar + 1));
            }
            vPixels[static_cast<size_t>(y) * nWidth + x] = dw;
        }
    }
    return vPixels;
}

// An unknown language code gets the zh-TW texts instead of an error.
std::string BuildLauncherGmIni(const std::string& strLanguage, int nEmblemPort) {
    const LanguageTexts* pTexts = &kLanguages[1];
    for (const LanguageTexts& r : kLanguages) {
        if (strLanguage == r.szCode) {
            pTexts = &r;
        }
    }
    return std::string("\xEF\xBB\xBF") + "; launcher of the sample data set\r\n" + "LauncherTitle=" + pTexts->szTitle +
           "\r\n" + "LauncherLinkText=" + pTexts->szLink + "\r\n" + "LauncherLinkURL=https://example.org/qel\r\n" +
           "LauncherButtonColor=#2C7CB0\r\n" + "LauncherTextColor=#F2EEE6\r\n" + "LauncherAutoStart=3\r\n" +
           "GuildMarkURL=" + SampleGuildMarkUrl(nEmblemPort != 0 ? nEmblemPort : kSampleEmblemHttpPort) + "\r\n";
}

// Layout: signature, entry count, index, then the contents in index order. The entries are taken
// by value because they are sorted here. A name's length is stored in 16 bits.
Bytes BuildLanguagePack(std::vector<std::pair<std::string, Bytes>> vEntries) {
    std::sort(vEntries.begin(), vEntries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // 12 is the 8-byte signature plus the count; each entry adds its name and 10 bytes (length 2,
    // offset 4, size 4). For "gm.ini" and "launcher\background.png" that is 12 + 16 + 33 = 61, so
    // the first content starts at offset 61, counted from the start of the pack.
    uint32_t uIndexSize = 12;
    for (const auto& entry : vEntries) {
        uIndexSize += static_cast<uint32_t>(entry.first.size()) + 10;
    }
    Bytes vPack = {'Q', 'E', 'L', 'P', 'A', 'K', '1', '\0'};
    PutU32(vPack, static_cast<uint32_t>(vEntries.size()));
    uint32_t uOffset = uIndexSize;
    for (const auto& [strName, vContent] : vEntries) {
        PutU16(vPack, static_cast<uint16_t>(strName.size()));
        vPack.insert(vPack.end(), strName.begin(), strName.end());
        PutU32(vPack, uOffset);
        PutU32(vPack, static_cast<uint32_t>(vContent.size()));
        uOffset += static_cast<uint32_t>(vContent.size());
    }
    for (const auto& entry : vEntries) {
        vPack.insert(vPack.end(), entry.second.begin(), entry.second.end());
    }
    // Runs last, over index and contents alike, and leaves the signature readable. The keystream
    // is indexed by the position in the whole pack, not by the distance from byte 8.
    for (size_t i = 8; i < vPack.size(); ++i) {
        vPack[i] ^= interop::PackKeystreamByte(static_cast<uint32_t>(i));
    }
    return vPack;
}

bool WriteLauncherFiles(const std::filesystem::path& folder, int nEmblemPort) {
    const Bytes vPicture = BuildPng24(kLauncherPictureWidth, kLauncherPictureHeight,
                                      BuildLauncherBackgroundPixels(kLauncherPictureWidth, kLauncherPictureHeight));
    bool bOk =
        !vPicture.empty() && WriteFileBytes(folder / "GM_Lang" / "common" / "Launcher" / "background.png", vPicture);
    // Each language gets the same GM.ini bytes twice, loose and inside its pack. After one failure
    // bOk stops the later writes, but files already written stay.
    for (const LanguageTexts& r : kLanguages) {
        const std::string strIni = BuildLauncherGmIni(r.szCode, nEmblemPort);
        bOk = bOk && WriteFileText(folder / "GM_Lang" / r.szCode / "GM.ini", strIni);
        bOk = bOk && WriteFileBytes(folder / "Lang" / (std::string(r.szCode) + ".pak"),
                                    BuildLanguagePack({{"gm.ini", Bytes(strIni.begin(), strIni.end())},
                                                       {"launcher\\background.png", vPicture}}));
    }
    return bOk;
}

} // namespace sampledata
