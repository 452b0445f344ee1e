// The preview characters: a KXHuman that is always visible and lives only in a preview slot, the build
// from an appearance description that the drop-list, mercenary and inspection previews share, the 14-bit
// part codes and the texture preloading before a new preview's first frame.
#pragma once
#include <cstdint>

#include "characters/kx_human.h"
#include "core/scene_interface.h"
#include "trade/preview_slots.h"

class SkeletonFrame;

class PreviewHuman : public KXHuman {
public:
    explicit PreviewHuman(SceneInterface* pScene = g_pCurrentScene);
    ~PreviewHuman() override;
    // Drawn whatever the world's camera sees.
    int32_t UpdateVisibility() override;
};

constexpr int32_t kPreviewParts = 20;
constexpr int32_t kPreviewTextureListMax = 128;
// Texture loading of one preview stops for the frame once this much time has passed (at least one texture).
constexpr double kPreviewPreloadBudgetMs = 6.0;

// What a build is made from: 20 part codes (item code in bits 0..11), the high-bit bytes (ten 2-bit
// pairs), the part picture variants and the size value.
struct PreviewAppearance {
    uint16_t m_awParts[kPreviewParts] = {};
    uint8_t m_abyHighBits[4] = {};
    uint8_t m_abyPictures[kPreviewParts] = {};
    int16_t m_sSize = 0;
};

struct PreviewBuildRules {
    bool m_bSmallFace = false;        // a face code below 40 shrinks the character to 90 %
    bool m_bSizeOnlyPositive = false; // the size value sets the scale only when above 0
    bool m_bAllHighBytes = false;     // the fourth high-bit byte is copied too (else 0)
};

// Extends a part's 12-bit code by the two bits 12..13 of nCode; parts 0..7, 14 and 15 have a pair, any
// other part is ignored.
void SetPartCodeHighBits(uint8_t abyHighBits[4], int32_t nPart, int32_t nCode);
// The 14-bit item code of a part: the 12-bit code joined with its pair, or the 12-bit code alone when the
// joined code would be 10000 or more.
int32_t GetPreviewPartCode(const uint8_t abyHighBits[4], const uint16_t awParts[kPreviewParts], int32_t nPart);

// A weapon whose ability 21 is 41 shows in both hands: part 7's meshes, picture, value and variant become
// part 6's.
void ApplyPreviewBothHands(KXHuman& rHuman, const struct ItemSlot& rWeapon);

// The character has a body model with a skeleton (a face code without a model kind of its own builds an
// empty model that draws nothing).
bool HasPreviewBody(const KXHuman* pHuman);

// Builds a character from the appearance into the slot (the slot's old character is released first by
// the callers). False without an own character, or when the character got no body model.
bool BuildPreviewCharacter(PreviewSlotId eSlot, const PreviewAppearance& rLook, const PreviewBuildRules& rRules);

// Appends each distinct model-texture index of the frames' meshes (sibling chain and children, depth
// below 256) while the list holds fewer than nMaximum.
void CollectFrameTextures(const SkeletonFrame* pFrame, int32_t* pnList, int32_t* pnCount, int32_t nMaximum,
                          int32_t nDepth);

// The texture source and the clock of the preload; tests replace both.
class PreviewTextureSource {
public:
    virtual ~PreviewTextureSource() = default;
    virtual bool HasTexture(int32_t nIndex) = 0;
    // Loads the texture (keeping it 10000 ms); false when it cannot be loaded.
    virtual bool LoadTexture(int32_t nIndex) = 0;
};
// The texture manager's model textures.
PreviewTextureSource& GetModelTextureSource();
using PreviewCounterSource = int64_t (*)();
// Null restores the performance counter; returns the previous source.
// test seam: tests put their own in place
PreviewCounterSource SetPreviewCounterSource(PreviewCounterSource pSource);
// One frame's share of loading a list: resumes at the slot's preload index; true when the list is done.
bool PreloadTextureList(PreviewSlot& rSlot, const int32_t* pnList, int32_t nCount, PreviewTextureSource& rSource);
