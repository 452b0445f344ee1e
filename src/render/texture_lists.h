// The texture list files, the interface texture set file and the ".qet"/".qes" picture files behind the
// texture manager's tables: reading, restoring the changed header bytes, and the format and level choices.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/gfx/d3dx9.h"

constexpr int kUITextureCount = 1000;
constexpr int kEffectTextureCount = 512;
constexpr int kModelTextureCount = 3200;
constexpr int kEnvTextureCount = 512;
constexpr int kUITextureSetCount = 1000;

// One record of a texture list file, kept in memory exactly as read.
#pragma pack(push, 1)
struct TextureEntry {
    char m_szPath[255]; // NUL-terminated; at most 254 characters are used
    char m_szReserved[255];
    char m_cFormat; // 'A', 'a', 'C', 'N' or another byte
    char m_cReserved;
    uint32_t m_dwLastUse;  // runtime: timeGetTime of the last request
    uint32_t m_dwKeepTime; // runtime: keep time of the last request, ms
    uint8_t m_abyReserved[8];
};
#pragma pack(pop)
static_assert(sizeof(TextureEntry) == 528);

// One row of an interface texture set: a rectangle of an interface picture drawn at an offset.
struct UITextureSetRow {
    int32_t m_nTexture;
    int32_t m_nSrcX;
    int32_t m_nSrcY;
    int32_t m_nWidth;
    int32_t m_nHeight;
    int32_t m_nOffsetX;
    int32_t m_nOffsetY;
};
static_assert(sizeof(UITextureSetRow) == 28);

struct UITextureSet {
    int32_t m_nRowCount = 0;
    std::unique_ptr<UITextureSetRow[]> m_pRows; // null when the set is empty
};

enum class TextureTable { UI, Effect, Model, Env };
enum class PictureKind { Qet, Qes };

// Resets every entry to the constructed state: empty path, letter 'N', runtime fields 0.
void ClearTextureEntries(TextureEntry* pTable, int nCount);

// Reads up to nCount records of a list file over the table; false when the file cannot be opened.
bool ReadTextureListFile(const char* szPath, TextureEntry* pTable, int nCount);
bool LoadUITextureList(TextureEntry* pTable);
// The fixed changes applied to the interface table after it was read.
void ApplyUITextureListFixes(TextureEntry* pTable);

// "UI\UITextureSetList.txt"; false only when the file cannot be opened.
bool ReadUITextureSetList(UITextureSet* pSets);
void ParseUITextureSetList(FILE* pFile, UITextureSet* pSets);

// ".qes" only when the path holds a '.' followed by exactly "qes" up to its end (case-sensitive).
PictureKind GetPictureKind(const char* szPath);
// The ".qes" twin of an interface "UI\itemicon_v...qet" path; false when the path is not such a path.
bool GetItemIconQesPath(const char* szPath, std::string& strOut);

// A restored image ready for the D3DX loader.
struct PictureImage {
    std::unique_ptr<uint8_t[]> pBytes;
    uint32_t uSize = 0;
};

enum class PictureReadResult { Ok, Failed, OutOfMemory };

// Opens the picture through the game files and restores it. Files too short to hold their kind's header
// are refused as plain failures before anything is allocated; only a failed allocation answers OutOfMemory.
PictureReadResult ReadPictureFile(const char* szPath, PictureKind eKind, PictureImage& rOut);

// Number of mipmap levels a DDS image really holds, or 1.
uint32_t CountDxtLevels(const uint8_t* pImage, uint32_t uSize);
// Whether a DXT1/DXT3 image may stay compressed (setting, size, opaque-letter and device checks).
bool CanKeepDxt(const uint8_t* pImage, uint32_t uSize, char cLetter, uint32_t uMinPixels);
// Whether the device takes DXT1 and DXT3 textures; asked once and then remembered.
bool IsDxtSupported();
// Forgets the remembered answer (a new device may answer differently).
// test seam: tests go back to the program's start state
void ResetDxtSupportAnswer();

// The texture format of a picture by its kind, letter and table.
plat::D3DFORMAT ChoosePictureFormat(PictureKind eKind, char cLetter, TextureTable eTable, bool b16Bit,
                                    plat::D3DFORMAT eAdapterFormat);
// Whether an entry of the table is created with a mipmap chain at the texture detail level.
bool IsMipmappedEntry(TextureTable eTable, int nDetail, int nIndex);

// D3DXCreateTextureFromFileInMemoryEx; an allocation failure sets the low-memory state.
plat::HRESULT CreateTextureFromMemory(plat::IDirect3DDevice9* pDevice, const void* pImage, uint32_t uSize,
                                      uint32_t uWidth, uint32_t uHeight, uint32_t uLevels, uint32_t dwUsage,
                                      plat::D3DFORMAT eFormat, plat::D3DPOOL ePool, uint32_t dwFilter,
                                      uint32_t dwMipFilter, plat::D3DCOLOR dwColorKey, plat::D3DXIMAGE_INFO* pInfo,
                                      plat::PALETTEENTRY* pPalette, plat::IDirect3DTexture9** ppTexture);

// Set by the picture loaders when memory for an image or a texture could not be had.
extern bool g_bTextureLowMemory;
extern uint32_t g_dwLastLowMemoryLog;
