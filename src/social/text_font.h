// The font cache of faces 0..7 and cell heights 8..40 that labels, banners and lists borrow fonts from:
// GetCachedFont, SetTextFont and MeasureTextWidth.
#pragma once
#include <cstdint>

#include "platform/text/text_surface.h"

class SText;

constexpr int32_t kTextFontMinHeight = 8;
constexpr int32_t kTextFontMaxHeight = 40;
constexpr int32_t kTextFontFaceCount = 8;
constexpr int kFontCacheSlots = 32;

struct FontCacheEntry {
    int32_t face = 0;
    int32_t height = 0;
    plat::HFONT font = nullptr; // owned by the cache; null: a free slot
};

extern FontCacheEntry g_aFontCache[kFontCacheSlots];

// The wide face name of faces 1..7 (face 0 is the interface font's).
const char16_t* GetTextFontFaceName(int32_t nFace);

// How the cache makes and deletes its fonts; tests record the calls. Face 0 comes through the narrow form
// (the interface font's code-page name), faces 1..7 through the wide form.
struct TextFontFactory {
    plat::HFONT (*pfnCreateA)(int nHeight, int nWeight, const char* szFace);
    plat::HFONT (*pfnCreateW)(int nHeight, int nWeight, const char16_t* szFace);
    bool (*pfnDelete)(plat::HGDIOBJ hFont);
};
// Replaces the factory (null restores GDI's); returns the previous one.
// test seam: tests put their own in place
const TextFontFactory* SetTextFontFactory(const TextFontFactory* pFactory);
// Deletes every cached font and frees the slots (program exit and tests; the game never clears it).
// test seam: tests go back to the program's start state
void ClearFontCache();

// The cached font of (face, height), created on first use; null when face and height are both 0 or less,
// when creation fails or when all slots are taken. *pnUsedHeight is 0, or the height used on success.
plat::HFONT GetCachedFont(int32_t nFace, int32_t nHeight, int32_t* pnUsedHeight);
// Gives every line of the text control the cached font (face, height), laying its text out again when the
// font changes; returns the height used, or the interface font's height without a cached font.
int32_t SetTextFont(SText* pText, int32_t nFace, int32_t nHeight);
// The pixel width of the text in the cached font of (face, height), plus 18; never less than 6 per byte
// plus 18 (also the answer without a render device or text surface).
float MeasureTextWidth(const char* szText, int32_t nFace, int32_t nHeight);
