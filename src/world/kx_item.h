// KXItem: an item lying on the ground: its static mesh lying or standing on its cell, a coloured glow
// under it, a name label shown while the mouse is over it or Ctrl is held, a guild's emblem beside the
// label, the mouse-picking test, and its removal once the player has moved far away.
#pragma once
#include <cstdint>

#include "core/node_ref.h"
#include "effects/effect_billboard.h"
#include "effects/effect_billboard2.h"
#include "field/guild_emblem.h"
#include "platform/gfx/d3d9_types.h"
#include "rules/item_slot.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "world/kx_object.h"

constexpr int kItemSparkleCount = 28;
// The item that gets the sparkles, and the mesh drawn when an item's own is missing.
constexpr int kSparkleItemCode = 1727;
constexpr int kItemFallbackMesh = 981;
// The label's colour before InitObject chooses one.
constexpr uint32_t kItemLabelDefault = 0xffaaaaff;

// Items alive now (constructed and not yet deleted).
extern int32_t g_nLiveItemCount;

// The nodes an item makes and keeps elsewhere in the tree: each clears the item's reference when deleted.
class KXItemGlow : public KXEffectBillBoard2, public RefTarget {
public:
    using KXEffectBillBoard2::KXEffectBillBoard2;
};
class KXItemSparkle : public KXEffectBillBoard, public RefTarget {
public:
    using KXEffectBillBoard::KXEffectBillBoard;
};
class KXItemLabel : public SText, public RefTarget {
public:
    using SText::SText;
};
class KXItemEmblemPanel : public SPanel, public RefTarget {
public:
    using SPanel::SPanel;
};

// What InitObject's glow rules decide for an item.
struct ItemGlowChoice {
    int32_t nRule = 22;    // 1..22, the first that matched
    bool bKeep = false;    // false: the glow is deleted (rule 22)
    bool bAdd = false;     // the glow goes under the effect group (kept glows that are not added never draw)
    uint32_t dwColour = 0; // the glow's colour
    float fSize = 0.8f;    // the three sizes
    float fHeightOffset = 0.1f;
    bool bCorners = false; // rule 19's own corner points
    bool bLabelChanges = false;
    uint32_t dwLabelColour = 0; // when bLabelChanges
    bool bEffect4Glow = false;
};
// nKind: effect 38; nEffect4: effect 4; bSpecial: m_bSpecial after InitObject's first step; dwNameColour: N.
ItemGlowChoice ChooseItemGlow(int32_t nCode, int32_t nKind, int32_t nEffect4, bool bSpecial, uint32_t dwNameColour);

// The pose of the drawn mesh: pitch and lift above the item's height.
struct ItemPose {
    float fPitch = 0.0f;
    float fLift = 0.0f;
};
// nMeshNumber: the item definition's mesh number; nKind: m_nItemKind; nEffect38: effect 38 again; nType: m_nType.
ItemPose ChooseItemPose(int32_t nCode, int32_t nMeshNumber, int32_t nKind, int32_t nEffect38, int32_t nType);

// The stage states and the stage-1 texture of the refine glow pass.
struct ItemGlowPass {
    int32_t nTexture = 0; // effect table
    int32_t nStage0Op = 0;
    int32_t nStage1Op = 0;
    bool bDotProduct = false; // stage 0's second colour argument becomes the current colour
};
ItemGlowPass ChooseItemGlowPass(int32_t nGlowVariant, int32_t nRefineLevel, bool bPlain, bool bLegacyNvidia);

// A RefTarget: the field scene holds the item the player walks to through a checked reference.
class KXItem : public KXObject, public RefTarget {
public:
    KXItem();
    ~KXItem() override;

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    int32_t InitObject() override;
    void SetPosition(float fX, float fHeight, float fZ) override;
    int32_t HitTest() override;
    virtual void SetItem(ItemSlot item);

    // Shows and places the label (and the emblem panel) over the item while it is on the screen.
    void UpdateLabel();

    KXItemGlow* GetGlow() const { return m_pGlow.Get(); }                             // test seam
    KXItemSparkle* GetSparkle(int nIndex) const { return m_apSparkle[nIndex].Get(); } // test seam
    KXItemLabel* GetLabel() const { return m_pNameLabel.Get(); }                      // test seam
    KXItemEmblemPanel* GetEmblemPanel() const { return m_pEmblemPanel.Get(); }        // test seam

    ItemSlot m_Item{};
    plat::D3DMATERIAL9 m_Material{};
    NodeRef<KXItemLabel> m_pNameLabel;
    int32_t m_bHovered = 0;
    int32_t m_nItemKind = 0;
    int16_t m_sRefineLevel = 0;
    int16_t m_sGlowVariant = 0;
    NodeRef<KXItemGlow> m_pGlow;
    int32_t m_bEffect4Glow = 0;
    int32_t m_bSpecial = 0;
    NodeRef<KXItemSparkle> m_apSparkle[kItemSparkleCount];
    GuildEmblemRequest m_Emblem{};
    uint32_t m_dwNameColour = 0;

private:
    NodeRef<KXItemEmblemPanel> m_pEmblemPanel; // m_Emblem.m_pPanel follows it
    void ReleaseGlow();
    void DrawBanner(int32_t nMesh);
};
