// Internal to platform/text: resolves face names to installed font files (fontconfig), keeps FreeType
// faces and sizes, and hands out rasterised glyphs with their metrics.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat::text {

// One rendered glyph: an 8-bit coverage bitmap and its placement relative to the pen on the baseline.
struct Glyph {
    int32_t nAdvance = 0; // pixels
    int32_t nLeft = 0;    // bitmap left edge relative to the pen
    int32_t nTop = 0;     // bitmap top edge above the baseline
    int32_t nWidth = 0;
    int32_t nRows = 0;
    std::vector<uint8_t> vCoverage; // nRows x nWidth, 0..255
};

// A font as created by the game: the first face that has a code point draws it.
class FontInstance {
public:
    virtual ~FontInstance() = default;
    virtual const Glyph& GetGlyph(char32_t cCode) = 0;
    virtual int32_t GetAscent() const = 0;
    virtual int32_t GetDescent() const = 0;
    virtual const std::string& GetFamily() const = 0;
};

// nHeight as GDI: > 0 cell height, < 0 em height, 0 default. bMono: no anti-aliasing.
std::unique_ptr<FontInstance> CreateFontInstance(const std::string& strFaceUtf8, int nHeight, int nWeight, bool bMono);

// Another user of fontconfig in the process (Pango in the 2D layer) keeps its patterns to the end: the
// engine then leaves fontconfig running at exit instead of shutting it down under that user.
void KeepFontconfigToTheEnd();

// The family name the table maps a Windows face to ("" when the face is not in the table). Case-insensitive.
const char* MapWindowsFaceName(const std::string& strFaceUtf8);

} // namespace plat::text
