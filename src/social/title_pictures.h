// The title table (titles 1..63 as the server's 4047 defines them), the title plates drawn from layered
// pictures under "UI\RankTitle\", each title's text rendered into a texture, and the animated title pictures.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/gfx/d3d9.h"
#include "platform/gfx/d3dx9_math.h"
#include "platform/gfx/d3dx9_tex.h"
#include "platform/text/text_surface.h"

constexpr int kTitleCount = 64;
constexpr int kTitleFrameMax = 32;
constexpr int kTitleTextBytes = 28;

#pragma pack(push, 1)
struct TitleRecord {
    int16_t index;        // 1..63
    uint8_t plateStyle;   // 1..8
    uint8_t middleLook;   // 1..6
    uint8_t emblemLook;   // 0..14, 0: no emblem
    uint8_t textGradient; // see SampleTitleTextColour
    uint8_t fontFace;     // font cache face; above 7 counts as 0
    uint8_t fontHeight;   // 8..40, else 15
    uint32_t plateTint;   // RGB
    uint32_t textColor;   // RGB, gradient 5
    char text[kTitleTextBytes];
};
#pragma pack(pop)
static_assert(sizeof(TitleRecord) == 44);

struct TitleEntry {
    uint8_t loaded = 0;
    TitleRecord record{};
    plat::IDirect3DTexture9* textTexture = nullptr; // owned
    int32_t textWidth = 0;                          // the text bitmap's size, not the texture's
    int32_t textHeight = 0;
    uint8_t textTried = 0;
};

struct LookPicture {
    plat::IDirect3DTexture9* texture = nullptr; // owned, kept for the run
    int32_t width = 0;
    int32_t height = 0;
    uint8_t tried = 0;
};

struct TitlePictureEntry {
    plat::IDirect3DTexture9* frames[kTitleFrameMax] = {}; // owned
    int32_t frameCount = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t frameMs = 100;
    uint32_t retryAt = 0; // tick count before which loading is not tried again; 0: never tried
};

// Slot = title index; slot 0 never holds a title.
extern TitleEntry g_aTitleTable[kTitleCount];
extern TitlePictureEntry g_aTitlePictures[kTitleCount];

// How the picture files are probed and loaded and the title texts' textures made; tests replace it.
class RankTitleFiles {
public:
    virtual ~RankTitleFiles() = default;
    // A render device with its Direct3D device exists.
    virtual bool HasDevice();
    virtual plat::HRESULT GetImageInfo(const char* szPath, plat::D3DXIMAGE_INFO* pInfo);
    virtual plat::HRESULT CreateTexture(const char* szPath, plat::IDirect3DTexture9** ppTexture);
    virtual void ReleaseTexture(plat::IDirect3DTexture9* pTexture);
    // The title text's font (a character height when negative) and its A8R8G8B8 managed texture.
    virtual plat::HFONT CreateTextFont(int nHeight, int nWeight, const char16_t* szFace);
    virtual void DeleteTextFont(plat::HFONT hFont);
    virtual plat::IDirect3DTexture9* CreateTextTexture(int32_t nWidth, int32_t nHeight);
};
// Null restores the game's; returns the previous one.
// test seam: tests put their own in place
RankTitleFiles* SetRankTitleFiles(RankTitleFiles* pFiles);
RankTitleFiles& TitleFiles();

// Where the plate's sprites go; tests record them. Null restores the render device's sprite batch.
using TitleSpriteSink = void (*)(plat::IDirect3DTexture9* pTexture, const plat::RECT& rSource, float fX, float fY,
                                 float fScaleX, float fScaleY, uint32_t dwColour);
// test seam: tests put their own in place
TitleSpriteSink SetTitleSpriteSink(TitleSpriteSink pSink);

// Colour words (alpha in the top byte, then red, green, blue).
uint32_t LerpColor(uint32_t a, uint32_t b, float x); // alpha 0
uint32_t SetColorAlpha(uint32_t dwColour, float x);
struct GradientStop {
    float fPosition;
    uint32_t dwColour;
};
uint32_t SampleGradient(const GradientStop* pStops, size_t uCount, float f);
uint32_t HsvToRgb(float h, float s, float v); // alpha 0

// The text colour of a texel of gradient nGradient at ink position f (row), column / bitmap width fColumn.
uint32_t SampleTitleTextColour(const TitleRecord& rRecord, float fInk, float fColumn);
// The texels (A8R8G8B8) of a text bitmap of W x H coverage bytes into a texture of the given size and pitch
// in texels: glow, outline and gradient colouring. False when no pixel has ink.
bool BuildTitleTexels(const uint8_t* pCoverage, int32_t nWidth, int32_t nHeight, const TitleRecord& rRecord,
                      uint32_t* pTexels, int32_t nTextureWidth, int32_t nTextureHeight, int32_t nPitch);

// Releases the entry's text texture and clears it.
void ResetTitleEntry(TitleEntry& rEntry);
// Renders the entry's text once (sets textTried); leaves it without texture on any failure.
void RenderTitleText(TitleEntry& rEntry);
// The plate part widths in units; false when a "glow" picture is missing.
bool GetPlatePartWidths(TitleEntry& rEntry, float* pfLeft, float* pfMiddle, float* pfRight);
// A picture "UI\RankTitle\<name>.<ext>" (png, jpg, jpeg, bmp, tga in that order) with its size, or null.
plat::IDirect3DTexture9* LoadRankTitleFile(const char* szName, int32_t* pnWidth, int32_t* pnHeight);
// The cached plate picture of the name, loaded once; null when it has no texture.
LookPicture* GetLookPicture(const char* szName);
// Frees every plate picture and every title picture (tests; the game keeps them for the run).
// test seam: tests go back to the program's start state
void ClearTitlePictures();

// True when the title is in the table and has a plate; 40 high, width from its parts.
bool GetTitlePlateSize(int32_t nIndex, int32_t* pnWidth, int32_t* pnHeight);
// Draws the plate of title 1..63 into the rectangle (screen pixels).
void DrawTitlePlate(int32_t nIndex, float fX, float fY, float fWidth, float fHeight);
// Loads the title picture on demand (retried at most every 10 s), keeps the frame time (below 1: 100 ms)
// and gives its pixel size.
bool GetTitlePictureSize(int32_t nIndex, int32_t nFrameMs, int32_t* pnWidth, int32_t* pnHeight);
// The current frame of a loaded title picture with its size, or null; never loads.
plat::IDirect3DTexture9* GetTitlePicture(int32_t nIndex, int32_t* pnWidth, int32_t* pnHeight);
bool LoadTitlePicture(int32_t nIndex);
