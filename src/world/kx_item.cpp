// KXItem: construction and removal, SetItem, InitObject with its label and glow rules, the sparkles of
// item 1727 and their places. The frame, label, picking and draw are in kx_item_view.cpp.
#include "world/kx_item.h"

#include <algorithm>
#include <cstring>

#include "core/object_manager.h"
#include "field/field_scene.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/model_kinds.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "scenes/scene.h"
#include "ui/s_control_container.h"

// Turns an item slot into the scene nodes that show it on the ground and takes them down again.
// SetItem comes first: it stores the slot, derives the model type, refine level and glow variant,
// and makes a hidden label and emblem panel. InitObject then reads the item's abilities, fills the
// label and builds the glow that ChooseItemGlow decides on, with the sparkles. The item holds
// these nodes through NodeRefs while the scene holds them in its tree, so one being replaced goes
// through DropNode and then a Reset.
int32_t g_nLiveItemCount = 0;

namespace {

bool In(int32_t n, int32_t nLow, int32_t nHigh) {
    return n >= nLow && n <= nHigh;
}

// Flags a node dead after the frame, or deletes it at once when it hangs in no tree.
void DropNode(TreeNode* pNode) {
    if (pNode == nullptr) {
        return;
    }
    if (pNode->GetParent() == nullptr) {
        delete pNode;
    } else if (g_pObjectManager != nullptr) {
        // A node in the tree may still be visited during this frame, so it is marked here and not
        // freed on the spot.
        g_pObjectManager->MarkDead(pNode);
    } else {
        pNode->m_byDead = 1;
    }
}

TreeNode* EffectGroup() {
    return g_pCurrentScene != nullptr ? g_pCurrentScene->GetEffectGroup() : nullptr;
}

SControlContainer* Controls() {
    return g_pCurrentScene != nullptr ? g_pCurrentScene->GetControlContainer() : nullptr;
}

// Offsets (dx, dh, dz) of the 28 sparkles of item 1727.
constexpr float kSparkleOffsets[kItemSparkleCount][3] = {
    {0.398f, 5.762f, 0.706f},   {0.706f, 4.932f, 0.157f},   {1.117f, 4.072f, 1.22f},   {-0.664f, 3.804f, 0.22f},
    {-0.056f, 32.779f, 1.841f}, {0.035f, 2.605f, -0.469f},  {-1.081f, 2.215f, 0.134f}, {1.182f, 3.147f, 1.736f},
    {1.52f, 2.34f, 1.736f},     {1.924f, 2.284f, 0.109f},   {1.486f, 1.878f, -0.5f},   {-0.164f, 1.425f, 1.908f},
    {1.536f, 0.922f, 1.192f},   {-1.081f, 1.114f, -0.185f}, {-0.217f, 4.563f, 1.277f}, {0.844f, 4.058f, -0.265f},
    {0.844f, 4.058f, -0.265f},  {1.712f, 3.225f, 0.499f},   {-0.779f, 3.326f, 0.917f}, {-0.859f, 2.284f, 1.835f},
    {0.612f, 1.287f, 2.295f},   {0.079f, 1.467f, -1.028f},  {0.79f, 1.467f, -1.028f},  {1.679f, 3.817f, 0.563f},
    {-0.115f, 3.283f, 1.824f},  {-0.578f, 2.77f, -0.041f},  {-0.848f, 1.306f, 2.23f},  {0.769f, 0.509f, -1.143f},
};

} // namespace

// The order of the tests is part of the rules: the kind is tried before the code, and the two
// bSpecial rules come last. An item of kind 1 with code 667, for example, ends in rule 1 or 2 and
// does not get the 1.4 size of rule 16.
ItemGlowChoice ChooseItemGlow(int32_t nCode, int32_t nKind, int32_t nEffect4, bool bSpecial, uint32_t dwNameColour) {
    ItemGlowChoice c;
    c.bKeep = true;
    c.bAdd = true;
    auto Rule = [&c](int32_t nRule, uint32_t dwColour) {
        c.nRule = nRule;
        c.dwColour = dwColour;
    };
    auto Label = [&c](uint32_t dwColour) {
        c.bLabelChanges = true;
        c.dwLabelColour = dwColour;
    };
    // Has to precede the plain kind 1 test, which would otherwise take these items and lose their
    // colour and bEffect4Glow.
    if (nKind == 1 && nEffect4 > 0) {
        Rule(1, nCode == 1739 ? 0xffaa8888u : 0xff660000u);
        c.bEffect4Glow = true;
    } else if (nKind == 1) {
        Rule(2, 0xff000066u);
    } else if (nKind == 2 || nKind == 3) {
        Rule(3, 0xff666600u);
    } else if (nKind == 4) {
        Rule(4, 0xff774400u);
        Label(0xffffffaau);
    } else if (nKind == 5) {
        Rule(5, 0xff440077u);
        Label(0xffffffaau);
    } else if (nKind == 10) {
        Rule(6, 0xff006600u);
    } else if (nCode == 747) {
        Rule(7, 0xff884400u);
        Label(0xffffaa00u);
    } else if (In(nCode, 777, 784) || In(nCode, 3170, 3199)) {
        Rule(8, 0xff660000u);
        Label(0xffffffaau);
    } else if (nCode == 3914 || nCode == 3915) {
        Rule(9, 0);
        // The glow object is still made and held, but stays outside the tree, so a later DropNode
        // deletes it at once.
        c.bAdd = false;
    } else if (In(nCode, 3310, 3550) || nCode == 5135) {
        Rule(10, 0xff664466u);
        Label(0xffffffaau);
    } else if (In(nCode, 4012, 4050)) {
        Rule(11, 0xff666644u);
        Label(0xffffffaau);
    } else if (nCode == 5316 || (In(nCode, 4101, 4149) && nCode != 4143)) {
        Rule(12, 0xff444488u);
        Label(0xffffffaau);
    } else if (nCode == 4010 || nCode == 4011 || In(nCode, 4026, 4029)) {
        Rule(13, 0xff666666u);
        Label(0xffffffaau);
    } else if (nCode == 785 || In(nCode, 788, 794)) {
        Rule(14, 0xff555533u);
    } else if (In(nCode, 661, 663)) {
        static constexpr uint32_t kColours[3] = {0xff660000u, 0xff000066u, 0xff006600u};
        Rule(15, kColours[nCode - 661]);
    } else if (nCode == 667) {
        Rule(16, 0xff000066u);
        c.fSize = 1.4f;
    } else if (In(nCode, 436, 441)) {
        Rule(17, nCode >= 439 ? 0xff660000u : 0xff000066u);
        c.fSize = 1.4f;
    } else if (In(nCode, 1744, 1751)) {
        Rule(18, 0);
        c.bAdd = false;
    } else if (In(nCode, 5110, 5133)) {
        // SetItem marks these codes as special, so this rule must stand before the bSpecial ones
        // to be reached.
        Rule(19, 0xff774400u);
        c.fSize = 1.0f;
        c.fHeightOffset = -0.03f;
        c.bCorners = true;
    } else if (bSpecial && (nCode == 419 || nCode == 420 || nCode == 753)) {
        Rule(20, nCode == 419 ? 0xff774400u : nCode == 420 ? 0xff440077u : 0xff660000u);
        Label(dwNameColour);
    } else if (bSpecial) {
        Rule(21, dwNameColour == 0xffffffaau ? 0xff555533u : dwNameColour == 0xffffaa00u ? 0xff884400u : 0xff003300u);
        c.fHeightOffset = 0.05f;
        Label(dwNameColour);
    } else {
        c.nRule = 22;
        c.bKeep = false;
        c.bAdd = false;
        // InitObject marks an item special once its name colour differs from the default, so from
        // there this sets kItemLabelDefault, even over the grey of a guild item.
        Label(dwNameColour);
    }
    return c;
}

KXItem::KXItem() {
    ++g_nLiveItemCount;
}

KXItem::~KXItem() {
    KXScene* pScene = GetCurrentKXScene();
    if (pScene != nullptr) {
        // Mouse handling between frames would read the freed item otherwise.
        if (pScene->m_pPickedGroundItem == this) {
            pScene->m_pPickedGroundItem = nullptr;
        }
    }
    DropNode(m_pNameLabel.Get());
    m_pNameLabel.Reset();
    ReleaseGlow();
    if (KXItemEmblemPanel* pPanel = m_pEmblemPanel.Get()) {
        pPanel->SetVisible(0);
        delete pPanel;
    }
    // The emblem request keeps a second pointer to the panel, which has to be cleared by hand
    // along with it.
    m_Emblem.m_pPanel = nullptr;
    for (NodeRef<KXItemSparkle>& rSparkle : m_apSparkle) {
        DropNode(rSparkle.Get());
        rSparkle.Reset();
    }
    --g_nLiveItemCount;
}

void KXItem::ReleaseGlow() {
    KXItemGlow* pGlow = m_pGlow.Get();
    if (pGlow != nullptr) {
        // A glow in the tree can outlive the item until the frame ends, so its way back to the
        // item is cut before it is dropped.
        pGlow->m_pLink = nullptr;
        DropNode(pGlow);
    }
    m_pGlow.Reset();
}

// InitObject has to follow, as it fills in the kind, the label's text and the glow. A code outside
// the item table returns early, with no label or panel made for it.
void KXItem::SetItem(ItemSlot item) {
    m_nValue = -1;
    m_sRefineLevel = 0;
    m_sGlowVariant = 0;
    m_bHovered = 0;
    m_bEffect4Glow = 0;
    m_nItemKind = 0;
    m_Item = item;
    const int32_t nCode = item.m_nItemCode;
    if (!IsItemTableIndex(nCode)) {
        return;
    }
    const ItemDef& rDef = GetItemDef(nCode);
    m_nType = GetItemModelIndex(nCode);
    // The cap bounds the texture numbers built from the level: base 153 in ChooseItemGlowPass then
    // ends at 165, just before the next base, 166.
    m_sRefineLevel = static_cast<int16_t>(std::min(GetItemRefineLevel(item), 12));
    m_sGlowVariant = rDef.m_nAppearance;

    DropNode(m_pNameLabel.Get());
    m_pNameLabel.Reset();
    auto* pLabel = new KXItemLabel(-1, "NoName", kItemLabelDefault, 0.0f, 0.0f, 128.0f, 16.0f, 0, 0, 1, 1);
    pLabel->SetVisible(0);
    if (SControlContainer* pControls = Controls()) {
        pControls->AddControl(pLabel);
    }
    m_pNameLabel.Set(pLabel);

    ReleaseGlow();
    m_bSpecial = (nCode == 412 || nCode == 413 || nCode == 419 || nCode == 420 || nCode == 753 || nCode == 769 ||
                  nCode == 1726 || nCode == 4141 || In(nCode, 5110, 5133))
                     ? 1
                     : 0;
    const int32_t nRefineCode = GetItemRefineCode(item);
    // A refine code from 116 to 125 becomes the variant itself, and so fails the test for 4 or
    // less below and is not replaced.
    if (In(nRefineCode, 116, 125)) {
        m_sGlowVariant = static_cast<int16_t>(nRefineCode);
    }
    if ((rDef.m_nItemClass == 51 || m_sGlowVariant != 0) && m_sGlowVariant <= 4 && m_sRefineLevel > 9) {
        // The byte cast keeps the result at 4 or above. A high refine variant of 3 gives 7, which
        // at level 10 leads ChooseItemGlowPass to texture 246 + 10 = 256.
        m_sGlowVariant = static_cast<int16_t>(static_cast<uint8_t>(GetHighRefineVariant(item)) + 4);
    }

    // The old panel goes first, or a second SetItem would leave it standing in the container.
    DropNode(m_pEmblemPanel.Get());
    m_pEmblemPanel.Reset();
    m_Emblem.m_pPanel = nullptr;
    if (SControlContainer* pControls = Controls()) {
        auto* pPanel = new KXItemEmblemPanel(-2, 0.0f, 0.0f, 10.0f, 10.0f, 0x77777777u, 4);
        pControls->AddControl(pPanel);
        m_pEmblemPanel.Set(pPanel);
        m_Emblem.m_pPanel = pPanel;
    }
}

// Can run again on the same item, since the old glow and sparkles are dropped before new ones are
// made. The label's colour may be set twice, by the text branch and then by the glow rule, and the
// later one wins.
int32_t KXItem::InitObject() {
    const int32_t nCode = m_Item.m_nItemCode;
    const bool bNamed = IsItemTableIndex(nCode);
    m_nItemKind = GetItemAbility(m_Item, 38);
    const uint32_t dwNameColour = GetItemNameColor(&m_Item);
    if (m_nItemKind == 10 || dwNameColour != kItemLabelDefault) {
        m_bSpecial = 1;
    }
    // Ability 56 is the high byte and 57 the low one. With 0x21 and 0x05 the value is 0x2105,
    // which splits below into group 2 and guild index 0x105; zero takes the branch without an
    // emblem.
    const int32_t nGuild = GetItemAbility(m_Item, 57) | (GetItemAbility(m_Item, 56) << 8);

    KXItemLabel* pLabel = m_pNameLabel.Get();
    // The colour given last; the label keeps it dimmed by the brightness setting, so it is not read back.
    uint32_t dwLabelColour = kItemLabelDefault;
    auto SetLabelColour = [&](uint32_t dwColour) {
        dwLabelColour = dwColour;
        if (pLabel != nullptr) {
            pLabel->SetTextColor(dwColour);
        }
    };
    const char* szName = bNamed ? GetItemDef(nCode).m_szName : "";
    if (m_nItemKind == 2) {
        // Abilities 36 and 37 are the high and low byte: 3 and 232 make 3 * 256 + 232 = 1000. The
        // masks keep one ability from spilling into the other's byte.
        const int32_t nAmount = ((GetItemAbility(m_Item, 36) & 0xff) << 8) | (GetItemAbility(m_Item, 37) & 0xff);
        char szText[256];
        FormatDataText(szText, sizeof(szText), GetStringById(65, nullptr), "%d", nAmount);
        if (pLabel != nullptr) {
            pLabel->SetText(szText, 0);
        }
    } else if (nGuild == 0) {
        if (pLabel != nullptr) {
            pLabel->SetText(szName, 0);
        }
        SetLabelColour(kItemLabelDefault);
    } else {
        m_Emblem.m_nGuildIndex = nGuild & 0xfff;
        m_Emblem.m_nGroupIndex = 0;
        m_Emblem.m_nGroup = (nGuild >> 12) & 0xf;
        m_Emblem.m_nPanelKind = kEmblemPanelGroundItem;
        m_Emblem.m_pPanel = m_pEmblemPanel.Get();
        if (g_pCurrentScene != nullptr) {
            StartGuildEmblemDownload(g_pCurrentScene, m_Emblem);
        }
        if (pLabel != nullptr) {
            pLabel->SetText(szName, 0);
        }
        SetLabelColour(In(nCode, 3145, 3149) ? 0xffffffaau : 0xffaaaaaau);
    }

    TreeNode* pEffects = EffectGroup();
    if (g_pCurrentScene != nullptr) {
        const ItemGlowChoice c =
            ChooseItemGlow(nCode, m_nItemKind, GetItemAbility(m_Item, 4), m_bSpecial != 0, dwNameColour);
        ReleaseGlow();
        if (c.bKeep) {
            auto* pGlow = new KXItemGlow(2, 0, c.fSize, c.fSize, c.fSize, 0.0f, 0);
            pGlow->m_pLink = this;
            pGlow->m_nBlendMode = 1;
            pGlow->m_nColorMode = 2;
            pGlow->m_fHeightOffset = c.fHeightOffset;
            if (c.bCorners) {
                static constexpr float kCorners[4][2] = {{-0.5f, -0.8f}, {0.9f, -0.8f}, {0.9f, 0.5f}, {-0.5f, 0.5f}};
                for (int k = 0; k < 4; ++k) {
                    // These corners make a quad 1.4 by 1.3 with its centre at (0.2, -0.15), so it
                    // does not sit evenly around the origin.
                    pGlow->m_aVertices[k].m_vPosition = Vector3{kCorners[k][0], 0.0f, kCorners[k][1]};
                }
            }
            pGlow->SetColor(c.dwColour);
            if (c.bAdd && pEffects != nullptr) {
                pEffects->AddChild(pGlow);
            }
            m_pGlow.Set(pGlow);
        }
        m_bEffect4Glow = c.bEffect4Glow ? 1 : m_bEffect4Glow;
        if (c.bLabelChanges) {
            SetLabelColour(c.dwLabelColour);
        }
    }

    if (nCode == kSparkleItemCode && g_pCurrentScene != nullptr) {
        for (int i = 0; i < kItemSparkleCount; ++i) {
            DropNode(m_apSparkle[i].Get());
            m_apSparkle[i].Reset();
            auto* pSparkle = new KXItemSparkle(56, 0, 1.5f, 1.5f, 1.5f, 0.0f, 1, 80);
            pSparkle->m_nColorMode = 2;
            // Sparkles 0 to 13 get the first colour, 14 to 22 the second and 23 to 27 the third,
            // so reordering kSparkleOffsets would move the colours too.
            pSparkle->SetColor(i <= 13 ? 0xffaaaa00u : i <= 22 ? 0xff0088ffu : 0xffff5500u);
            pSparkle->m_nBlendMode = 1;
            if (pEffects != nullptr) {
                pEffects->AddChild(pSparkle);
            }
            m_apSparkle[i].Set(pSparkle);
        }
    }

    if (pLabel != nullptr) {
        // UpdateLabel puts this colour back on each call, so a colour given to the label alone
        // would not last.
        m_dwNameColour = dwLabelColour;
    }
    return KXObject::InitObject();
}

void KXItem::SetPosition(float fX, float fHeight, float fZ) {
    KXObject::SetPosition(fX, fHeight, fZ);
    if (m_Item.m_nItemCode != kSparkleItemCode) {
        return;
    }
    // Sparkles that do not exist yet are skipped, so a call before InitObject places none. With
    // the item at (100, 0, 50), sparkle 0 lands at (100.398, 5.762, 50.706).
    for (int i = 0; i < kItemSparkleCount; ++i) {
        if (KXItemSparkle* pSparkle = m_apSparkle[i].Get()) {
            pSparkle->m_vPosition =
                Vector3{fX + kSparkleOffsets[i][0], fHeight + kSparkleOffsets[i][1], fZ + kSparkleOffsets[i][2]};
        }
    }
}
