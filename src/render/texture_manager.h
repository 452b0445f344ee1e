// TextureManager: the four texture tables (interface, effect, model, environment) loaded on first use and
// released after their keep time, the interface texture sets and the 64 guild mark textures.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/gfx/d3d9.h"
#include "render/texture_lists.h"

constexpr int kGuildMarkSlotCount = 64;
constexpr uint32_t kGuildMarkImageSize = 632;

struct GuildMarkSlot {
    plat::IDirect3DTexture9* m_pTexture = nullptr; // owned
    int32_t m_nKey = -1;                           // the guild; -1 when free
    uint32_t m_dwLastDrawn = 0;
};

class TextureManager {
public:
    // The one instance; null (after the log line "TextureManager already initialized") while one exists.
    static std::unique_ptr<TextureManager> Create();
    virtual ~TextureManager();
    TextureManager(const TextureManager&) = delete;
    TextureManager& operator=(const TextureManager&) = delete;

    bool InitTables();
    bool LoadEffectTextureList();
    bool LoadModelTextureList();
    bool LoadEnvTextureList();

    // Borrowed references (the manager keeps them); null outside the table or when the picture fails.
    plat::IDirect3DTexture9* GetUITexture(int32_t nIndex, uint32_t uKeepTime);
    plat::IDirect3DTexture9* GetEffectTexture(int32_t nIndex, uint32_t uKeepTime);
    plat::IDirect3DTexture9* GetModelTexture(int32_t nIndex, uint32_t uKeepTime);
    plat::IDirect3DTexture9* GetEnvTexture(int32_t nIndex, uint32_t uKeepTime);

    // The index of a path, ignoring its last three characters (the extension); -1 when none matches.
    int32_t FindUITexture(const char* szPath) const;
    int32_t FindEffectTexture(const char* szPath) const;
    int32_t FindModelTexture(const char* szPath) const;
    bool HasModelTexture(int32_t nIndex) const;
    UITextureSet* GetUITextureSet(int32_t nIndex);

    // The periodic sweep (at most once per 900 ms).
    void FreeUnusedTextures();
    // Every table texture and the ground noise texture (not the guild marks).
    void ReleaseAllTextures();

    // Loads an entry's picture into its empty slot; false when the slot is filled or the picture fails.
    bool LoadUITexture(int32_t nIndex);

    bool CreateGuildMarkTexture(int32_t nSlot, const uint8_t* pImage);
    void ReleaseGuildMarkTextures();

    // The table behind a kind, for the sweeps and the loaders.
    TextureEntry* Entries(TextureTable eTable);
    plat::IDirect3DTexture9** Textures(TextureTable eTable);
    static int Count(TextureTable eTable);

    GuildMarkSlot m_aGuildMarks[kGuildMarkSlotCount];
    uint32_t m_dwLastSweep = 0;
    UITextureSet m_aUITextureSets[kUITextureSetCount];
    TextureEntry m_aUIEntries[kUITextureCount];
    TextureEntry m_aEffectEntries[kEffectTextureCount];
    TextureEntry m_aModelEntries[kModelTextureCount];
    TextureEntry m_aEnvEntries[kEnvTextureCount];
    plat::IDirect3DTexture9* m_apUITextures[kUITextureCount] = {};
    plat::IDirect3DTexture9* m_apEffectTextures[kEffectTextureCount] = {};
    plat::IDirect3DTexture9* m_apModelTextures[kModelTextureCount] = {};
    plat::IDirect3DTexture9* m_apEnvTextures[kEnvTextureCount] = {};
    plat::IDirect3DTexture9* m_pNoiseTexture = nullptr;

private:
    TextureManager();
    plat::IDirect3DTexture9* GetTexture(TextureTable eTable, int32_t nIndex, uint32_t uKeepTime);
    bool LoadTableTexture(TextureTable eTable, int32_t nIndex);
    int32_t FindTexture(TextureTable eTable, const char* szPath) const;
};

extern TextureManager* g_pTextureManager;

// After a load failed for lack of memory: releases every texture unused for over a second and says
// whether the load is worth trying again.
bool FreeTexturesOnLowMemory(TextureManager* pManager, const char* szPath);
