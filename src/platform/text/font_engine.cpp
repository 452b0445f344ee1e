// Face names to installed fonts (one table of Windows faces, then fontconfig), FreeType faces and sizes,
// glyph rasterising with a CJK and a Latin fallback face.
#include "platform/text/font_engine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include <fontconfig/fontconfig.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>

namespace plat::text {
namespace {

// Windows face names the data names, to the installed families used in their place.
struct FaceMapping {
    // Matched byte for byte against the output of ToLowerAscii, so an entry holding an ASCII
    // capital would never be found.
    const char* szWindowsFace; // lower case, UTF-8
    const char* szFamily;
};
constexpr const char* kCjkFamily = "WenQuanYi Micro Hei";
constexpr const char* kLatinFamily = "DejaVu Sans";
// Read once by the exit handler that the Engine constructor registers, so setting it after that
// handler has run changes nothing.
std::atomic<bool> g_bKeepFontconfig{false};

constexpr FaceMapping kFaceTable[] = {
    {"tahoma", kLatinFamily},
    {"arial", kLatinFamily},
    {"verdana", kLatinFamily},
    {"segoe ui", kLatinFamily},
    {"ms sans serif", kLatinFamily},
    {"microsoft sans serif", kLatinFamily},
    {"system", kLatinFamily},
    {"times new roman", "DejaVu Serif"},
    {"courier new", "DejaVu Sans Mono"},
    {"microsoft yahei", kCjkFamily},
    {"microsoft jhenghei", kCjkFamily},
    {"mingliu", kCjkFamily},
    {"pmingliu", kCjkFamily},
    {"simsun", kCjkFamily},
    {"nsimsun", kCjkFamily},
    {"simhei", kCjkFamily},
    {"dfkai-sb", kCjkFamily},
    {"kaiti", kCjkFamily},
    {"\xe5\xbe\xae\xe8\xbd\xaf\xe9\x9b\x85\xe9\xbb\x91", kCjkFamily},             // 微软雅黑
    {"\xe5\xbe\xae\xe8\xbb\x9f\xe6\xad\xa3\xe9\xbb\x91\xe9\xab\x94", kCjkFamily}, // 微軟正黑體
    {"\xe6\x96\xb0\xe7\xb4\xb0\xe6\x98\x8e\xe9\xab\x94", kCjkFamily},             // 新細明體
    {"\xe7\xb4\xb0\xe6\x98\x8e\xe9\xab\x94", kCjkFamily},                         // 細明體
    {"\xe5\xae\x8b\xe4\xbd\x93", kCjkFamily},                                     // 宋体
    {"\xe9\xbb\x91\xe4\xbd\x93", kCjkFamily},                                     // 黑体
};

// Changes only the bytes A to Z. Every byte of a multi-byte UTF-8 sequence is 0x80 or above, so
// Chinese names pass through intact while "SimSun" becomes "simsun".
std::string ToLowerAscii(const std::string& str) {
    std::string strOut = str;
    for (char& c : strOut) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return strOut;
}

// An empty strFile means that nothing was found; Resolve caches and reports that state too.
struct ResolvedFont {
    std::string strFile;
    int nIndex = 0;
    // On fontconfig's own scale, not the 100 to 900 scale of nWeight, so compare it only with
    // FC_WEIGHT constants.
    int nFcWeight = FC_WEIGHT_REGULAR;
    bool bEmbolden = false; // fontconfig asks for a made-up bold (the file has no bold cut)
    std::string strFamily;
};

// Everything FreeType and fontconfig hold lives here, behind one lock.
class Engine {
public:
    // The instance is never destroyed because the exit handler and font destructors still call
    // this while the process shuts down.
    static Engine& Get() {
        static Engine* pEngine = new Engine(); // lives for the process; faces are shared by all fonts
        return *pEngine;
    }
    // Resolve and OpenFace do not lock, so their caller must hold this. It is recursive because a
    // font destroyed inside CreateFontInstance, for example when an exception unwinds, locks it
    // again.
    std::recursive_mutex& Lock() { return m_mutex; }

    // Fontconfig answers with the nearest font it has, so true means that some file was found, not
    // that the asked family is installed. Misses are cached as well and are not looked up again.
    bool Resolve(const std::string& strFamily, int nWeight, ResolvedFont& rOut) {
        auto key = std::make_pair(ToLowerAscii(strFamily), nWeight);
        auto it = m_mapResolved.find(key);
        if (it != m_mapResolved.end()) {
            rOut = it->second;
            return !rOut.strFile.empty();
        }
        ResolvedFont resolved;
        if (m_pConfig != nullptr) {
            FcPattern* pPattern = FcPatternCreate();
            FcPatternAddString(pPattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(strFamily.c_str()));
            // Fontconfig has its own weight scale: 400 becomes 80 (regular) and 700 becomes 200
            // (bold). A weight of 0 or less counts as 400.
            FcPatternAddInteger(pPattern, FC_WEIGHT, FcWeightFromOpenType(nWeight > 0 ? nWeight : 400));
            FcPatternAddInteger(pPattern, FC_SLANT, FC_SLANT_ROMAN);
            FcPatternAddBool(pPattern, FC_SCALABLE, FcTrue);
            // Both substitutions must run before FcFontMatch: the first applies the configured
            // aliases and rules, the second fills in what the pattern still leaves open.
            FcConfigSubstitute(m_pConfig, pPattern, FcMatchPattern);
            FcDefaultSubstitute(pPattern);
            FcResult result = FcResultNoMatch;
            FcPattern* pMatch = FcFontMatch(m_pConfig, pPattern, &result);
            if (pMatch != nullptr) {
                FcChar8* pFile = nullptr;
                FcChar8* pFamily = nullptr;
                int nIndex = 0;
                int nFcWeight = FC_WEIGHT_REGULAR;
                if (FcPatternGetString(pMatch, FC_FILE, 0, &pFile) == FcResultMatch && pFile != nullptr) {
                    // The string belongs to pMatch, so it is copied here, before FcPatternDestroy
                    // frees it.
                    resolved.strFile = reinterpret_cast<const char*>(pFile);
                }
                if (FcPatternGetString(pMatch, FC_FAMILY, 0, &pFamily) == FcResultMatch && pFamily != nullptr) {
                    resolved.strFamily = reinterpret_cast<const char*>(pFamily);
                }
                if (FcPatternGetInteger(pMatch, FC_INDEX, 0, &nIndex) == FcResultMatch) {
                    resolved.nIndex = nIndex;
                }
                if (FcPatternGetInteger(pMatch, FC_WEIGHT, 0, &nFcWeight) == FcResultMatch) {
                    resolved.nFcWeight = nFcWeight;
                }
                FcBool bEmbolden = FcFalse;
                if (FcPatternGetBool(pMatch, FC_EMBOLDEN, 0, &bEmbolden) == FcResultMatch) {
                    resolved.bEmbolden = bEmbolden == FcTrue;
                }
                FcPatternDestroy(pMatch);
            }
            FcPatternDestroy(pPattern);
        }
        m_mapResolved[key] = resolved;
        rOut = resolved;
        return !rOut.strFile.empty();
    }

    // Opens each file and index pair once and shares the face among all fonts. The engine keeps
    // ownership, so callers must not close it. A failed open is stored as null and not tried
    // again.
    FT_Face OpenFace(const std::string& strFile, int nIndex) {
        auto key = std::make_pair(strFile, nIndex);
        auto it = m_mapFaces.find(key);
        if (it != m_mapFaces.end()) {
            return it->second;
        }
        FT_Face pFace = nullptr;
        if (m_pLibrary == nullptr || FT_New_Face(m_pLibrary, strFile.c_str(), nIndex, &pFace) != 0) {
            pFace = nullptr;
        }
        m_mapFaces[key] = pFace;
        return pFace;
    }

private:
    // Either library may fail to start. The null pointer left behind makes OpenFace or Resolve
    // report failure, and fonts then simply end up with fewer faces or none.
    Engine() {
        if (FT_Init_FreeType(&m_pLibrary) != 0) {
            m_pLibrary = nullptr;
        }
        m_pConfig = FcInitLoadConfigAndFonts();
        // Fontconfig keeps parse state that only FcFini frees. Faces stay (fonts may outlive this point);
        // after exit starts, new faces just find no file.
        std::atexit([] {
            Engine& rEngine = Get();
            std::lock_guard<std::recursive_mutex> lock(rEngine.m_mutex);
            if (rEngine.m_pConfig != nullptr && !g_bKeepFontconfig) {
                // The engine's own configuration goes before FcFini shuts the library down. The
                // null pointer is what makes a later Resolve skip fontconfig.
                FcConfigDestroy(rEngine.m_pConfig);
                rEngine.m_pConfig = nullptr;
                FcFini();
            }
        });
    }

    std::recursive_mutex m_mutex;
    FT_Library m_pLibrary = nullptr;
    FcConfig* m_pConfig = nullptr;
    std::map<std::pair<std::string, int>, ResolvedFont> m_mapResolved;
    std::map<std::pair<std::string, int>, FT_Face> m_mapFaces;
};

// pFace is borrowed from the engine, while pSize belongs to the font that holds this entry. Fonts
// of different heights can thus share one face.
struct SizedFace {
    FT_Face pFace = nullptr;
    FT_Size pSize = nullptr;
    bool bSynthBold = false;
};

class FreeTypeFont final : public FontInstance {
public:
    FreeTypeFont(bool bMono) : m_bMono(bMono) {}
    // FT_Done_Size changes the list of sizes inside a shared face, hence the engine lock. The
    // faces themselves stay open for other fonts.
    ~FreeTypeFont() override {
        std::lock_guard<std::recursive_mutex> lock(Engine::Get().Lock());
        for (SizedFace& rFace : m_vFaces) {
            FT_Done_Size(rFace.pSize);
        }
    }

    // The order of calls sets the priority of the faces. The caller holds the engine lock. On
    // false the font is unchanged and still works with the faces it already has.
    bool AddFace(const ResolvedFont& rFont, int nHeight, int nWeight) {
        Engine& rEngine = Engine::Get();
        FT_Face pFace = rEngine.OpenFace(rFont.strFile, rFont.nIndex);
        if (pFace == nullptr) {
            return false;
        }
        for (const SizedFace& rFace : m_vFaces) {
            // Different families can lead to the same face. Tahoma maps to the Latin family, which
            // CreateFontInstance also adds as the last fallback, and a second copy could never
            // supply a new glyph.
            if (rFace.pFace == pFace) {
                return false;
            }
        }
        FT_Size pSize = nullptr;
        if (FT_New_Size(pFace, &pSize) != 0) {
            return false;
        }
        // FT_Request_Size acts on the face's active size. Without this step it would resize
        // whatever another font had activated last.
        FT_Activate_Size(pSize);
        FT_Size_RequestRec request{};
        // A positive GDI height is the cell (ascent + descent), a negative one the em height.
        request.type = nHeight > 0 ? FT_SIZE_REQUEST_TYPE_REAL_DIM : FT_SIZE_REQUEST_TYPE_NOMINAL;
        // FreeType takes sizes in 1/64 pixel, so a height of 16 or -16 is requested as 1024.
        request.height = static_cast<FT_Long>(nHeight > 0 ? nHeight : -nHeight) * 64;
        if (FT_Request_Size(pFace, &request) != 0) {
            FT_Done_Size(pSize);
            return false;
        }
        SizedFace sized;
        sized.pFace = pFace;
        sized.pSize = pSize;
        // Bold is made up only if the request is 600 or more and the file is lighter than
        // demibold, or fontconfig asks for it. A 700 request that finds a regular file (80, below
        // 180) is thickened; one that finds a true bold (200) is not.
        sized.bSynthBold = nWeight >= 600 && (rFont.bEmbolden || rFont.nFcWeight < FC_WEIGHT_DEMIBOLD);
        m_vFaces.push_back(sized);
        // Only the first face sets the family name and line metrics, so glyphs from a fallback
        // face never change the line height.
        if (m_vFaces.size() == 1) {
            m_strFamily = rFont.strFamily;
            const FT_Size_Metrics& rMetrics = pSize->metrics;
            // Metrics are in 1/64 pixel and are rounded up: an ascender of 950 gives (950 + 63) >>
            // 6 = 15. The descender is negative below the baseline, so its sign is turned first.
            m_nAscent = static_cast<int32_t>((rMetrics.ascender + 63) >> 6);
            m_nDescent = static_cast<int32_t>((-rMetrics.descender + 63) >> 6);
            if (nHeight > 0) {
                // The cell is exactly the asked height, as GDI reports it.
                if (m_nAscent > nHeight) {
                    m_nAscent = nHeight;
                }
                // The descent takes what the ascent leaves: height 16 with ascent 15 gives 1, even
                // if the face's own descent is larger.
                m_nDescent = nHeight - m_nAscent;
            }
        }
        return true;
    }

    bool Empty() const { return m_vFaces.empty(); }

    // Each code point is rasterised once per font. The returned reference stays valid for the life
    // of the font, since growing an unordered_map does not move its elements. The lock guards both
    // this map and the shared faces.
    const Glyph& GetGlyph(char32_t cCode) override {
        std::lock_guard<std::recursive_mutex> lock(Engine::Get().Lock());
        auto it = m_mapGlyphs.find(cCode);
        if (it != m_mapGlyphs.end()) {
            return it->second;
        }
        // The entry exists before rasterising, so a glyph that fails to load remains cached as an
        // empty one with no advance.
        Glyph& rGlyph = m_mapGlyphs[cCode];
        if (m_vFaces.empty()) {
            return rGlyph;
        }
        // If no face has the code point, uIndex ends as 0 and the first face draws its
        // missing-glyph shape.
        const SizedFace* pUse = &m_vFaces[0];
        FT_UInt uIndex = 0;
        for (const SizedFace& rFace : m_vFaces) {
            uIndex = FT_Get_Char_Index(rFace.pFace, static_cast<FT_ULong>(cCode));
            if (uIndex != 0) {
                pUse = &rFace;
                break;
            }
        }
        Rasterise(*pUse, uIndex, rGlyph);
        return rGlyph;
    }

    int32_t GetAscent() const override { return m_nAscent; }
    int32_t GetDescent() const override { return m_nDescent; }
    const std::string& GetFamily() const override { return m_strFamily; }

private:
    void Rasterise(const SizedFace& rFace, FT_UInt uIndex, Glyph& rGlyph) {
        // The face is shared, so another font's size may be active at this point.
        FT_Activate_Size(rFace.pSize);
        FT_Int32 nFlags = FT_LOAD_DEFAULT | (m_bMono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
        if (FT_Load_Glyph(rFace.pFace, uIndex, nFlags) != 0) {
            return;
        }
        FT_GlyphSlot pSlot = rFace.pFace->glyph;
        // This has to come between loading and rendering, while the glyph can still be thickened
        // as an outline.
        if (rFace.bSynthBold) {
            FT_GlyphSlot_Embolden(pSlot);
        }
        if (FT_Render_Glyph(pSlot, m_bMono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) {
            return;
        }
        // Emboldening widens metrics.horiAdvance but leaves advance.x alone.
        FT_Pos nAdvance = rFace.bSynthBold ? pSlot->metrics.horiAdvance : pSlot->advance.x;
        // Rounds to the nearest pixel: 600/64 is 9.375, and (600 + 32) >> 6 gives 9.
        rGlyph.nAdvance = static_cast<int32_t>((nAdvance + 32) >> 6);
        rGlyph.nLeft = pSlot->bitmap_left;
        rGlyph.nTop = pSlot->bitmap_top;
        const FT_Bitmap& rBitmap = pSlot->bitmap;
        rGlyph.nWidth = static_cast<int32_t>(rBitmap.width);
        rGlyph.nRows = static_cast<int32_t>(rBitmap.rows);
        rGlyph.vCoverage.assign(static_cast<size_t>(rGlyph.nWidth) * static_cast<size_t>(rGlyph.nRows), 0);
        // A blank glyph such as a space has no bitmap. Its advance is already stored, so it still
        // moves the pen.
        if (rBitmap.buffer == nullptr) {
            rGlyph.nWidth = rGlyph.nRows = 0;
            return;
        }
        for (int32_t y = 0; y < rGlyph.nRows; ++y) {
            // The pitch is the byte distance between rows. It can include padding and can be
            // negative, hence the signed arithmetic instead of using the width.
            const uint8_t* pRow = rBitmap.buffer + static_cast<ptrdiff_t>(y) * rBitmap.pitch;
            uint8_t* pOut = rGlyph.vCoverage.data() + static_cast<size_t>(y) * static_cast<size_t>(rGlyph.nWidth);
            for (int32_t x = 0; x < rGlyph.nWidth; ++x) {
                if (rBitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                    // Mono rows pack eight pixels per byte, leftmost in the highest bit: x = 10
                    // reads byte 1 with mask 0x20. Set bits become full coverage, so drawing code
                    // handles both modes alike.
                    pOut[x] = (pRow[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
                } else if (rBitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                    pOut[x] = pRow[x];
                }
            }
        }
    }

    bool m_bMono;
    // In order of priority; GetGlyph takes the first face that has the code point.
    std::vector<SizedFace> m_vFaces;
    std::unordered_map<char32_t, Glyph> m_mapGlyphs;
    int32_t m_nAscent = 0;
    int32_t m_nDescent = 0;
    std::string m_strFamily;
};

} // namespace

void KeepFontconfigToTheEnd() {
    g_bKeepFontconfig = true;
}

// The result points to a string constant, so it stays valid and must not be freed.
const char* MapWindowsFaceName(const std::string& strFaceUtf8) {
    std::string strLower = ToLowerAscii(strFaceUtf8);
    for (const FaceMapping& rEntry : kFaceTable) {
        if (strLower == rEntry.szWindowsFace) {
            return rEntry.szFamily;
        }
    }
    return "";
}

// Never returns null. If no face could be opened, the font has zero metrics and hands out empty
// glyphs.
std::unique_ptr<FontInstance> CreateFontInstance(const std::string& strFaceUtf8, int nHeight, int nWeight, bool bMono) {
    constexpr int kDefaultHeight = 16;
    if (nHeight == 0) {
        nHeight = kDefaultHeight;
    }
    Engine& rEngine = Engine::Get();
    std::lock_guard<std::recursive_mutex> lock(rEngine.Lock());
    auto pFont = std::make_unique<FreeTypeFont>(bMono);
    std::string strPrimary = MapWindowsFaceName(strFaceUtf8);
    if (strPrimary.empty()) {
        // A name outside the table goes to fontconfig as it is, so an installed font can be asked
        // for directly.
        strPrimary = strFaceUtf8.empty() ? kLatinFamily : strFaceUtf8;
    }
    // The CJK family comes before the Latin one, so it supplies a character that the primary face
    // lacks whenever both fallbacks have it.
    const std::string aFamilies[] = {strPrimary, kCjkFamily, kLatinFamily};
    for (const std::string& strFamily : aFamilies) {
        ResolvedFont resolved;
        if (rEngine.Resolve(strFamily, nWeight, resolved)) {
            pFont->AddFace(resolved, nHeight, nWeight);
        }
    }
    return pFont;
}

} // namespace plat::text
