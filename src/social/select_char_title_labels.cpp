// KXSelectCharScene::UpdateTitleLabels: the titles of the account's characters over their heads and the
// selected character's title under the scene's control 1282.
#include <cstring>

#include "characters/kx_human.h"
#include "render/render_device.h"
#include "scenes/select_char_scene.h"
#include "social/title_labels.h"
#include "social/title_messages.h"
#include "ui/s_control_container.h"
#include "ui/s_text.h"

namespace {

// Keeps a title label over each character slot and one more for the selected character, each made
// of a backing, a text and a picture. UpdateTitleLabels creates missing controls when it first
// needs them, then works out place and visibility on each call and passes them to
// UpdateTitleLabel. Titles come from g_CharacterSelectTitles, indexed by slot; its flag 1 allows
// the labels over the heads and flag 2 the selected one.
constexpr int32_t kSelectedLabelParentId = 1282;
constexpr int32_t kSelectedLabelAnchorId = 1286;

bool MakeLabelControls(KXSelectCharScene::TitleLabelControls& r) {
    r.pBacking = CreateTitleBacking();
    r.pText = CreateTitleText();
    r.pPicture = CreateTitlePicturePanel();
    if (r.pBacking != nullptr && r.pText != nullptr && r.pPicture != nullptr) {
        return true;
    }
    // All three or none: deleting a null pointer does nothing, and the emptied record makes the
    // next call try again.
    delete r.pBacking;
    delete r.pText;
    delete r.pPicture;
    r = {};
    return false;
}

TitleLabel LabelOf(const CharacterSelectTitleEntry& rEntry) {
    TitleLabel label;
    label.colour = rEntry.colour;
    std::memcpy(label.text, rEntry.text, sizeof(label.text));
    // The copied bytes may lack a terminator, so the last one is forced to zero.
    label.text[sizeof(label.text) - 1] = 0;
    label.titleIndex = rEntry.titleIndex;
    label.colourKind = rEntry.colourKind;
    label.frameTime = rEntry.frameTime;
    label.fontFace = rEntry.fontFace;
    label.fontHeight = rEntry.fontHeight;
    return label;
}

// Keeps a title off a slot that now holds another character. The length limit also covers a name
// that fills its field without a terminator.
bool NameMatches(const CharacterSelectTitleEntry& rEntry, const KXHuman& rHuman) {
    return std::strncmp(rEntry.name, rHuman.m_szName, sizeof(rEntry.name)) == 0;
}

// The character's head on the screen; false when its depth lies outside 0 <= z < 1.
bool ProjectHead(const KXHuman& h, float* pfX, float* pfY) {
    const RenderDevice* pDevice = g_pRenderDevice;
    if (pDevice == nullptr) {
        return false;
    }
    const int32_t nType = h.m_nModelType;
    // A model type outside the table counts as size 0, which puts the label just 0.2 above the
    // character's base height.
    const float fSize = nType >= 0 && nType < kModelSizeEntries ? ModelSizeTable[nType][1] : 0.0f;
    const plat::D3DXVECTOR3 vHead{h.m_fX, h.m_fHeight + fSize * h.m_fScale + 0.2f, h.m_fZ};
    // After the projection, x and y run from -1 to 1 across the screen: x = 0 on a width of 1024
    // gives 512. Screen y grows downwards, so y is flipped, and the label is then raised by 22
    // scaled units.
    plat::D3DXVECTOR3 vView{}, v{};
    plat::D3DXVec3TransformCoord(&vView, &vHead, &pDevice->m_matView);
    plat::D3DXVec3TransformCoord(&v, &vView, &pDevice->m_matProjection);
    // Written as a negated range so that a NaN depth is refused too.
    if (!(v.z >= 0.0f && v.z < 1.0f)) {
        return false;
    }
    *pfX = (v.x + 1.0f) * GetRenderWidth() / 2.0f;
    *pfY = (1.0f - v.y) * GetRenderHeight() / 2.0f - 22.0f * g_fUIScaleY;
    return true;
}

} // namespace

void KXSelectCharScene::UpdateTitleLabels() {
    SControlContainer* pContainer = m_pControlContainer.get();
    if (pContainer == nullptr) {
        return;
    }
    const CharacterSelectTitles& rTitles = g_CharacterSelectTitles;
    for (int32_t i = 0; i < kSelectSceneSlots; ++i) {
        TitleLabelControls& rControls = m_aSlotTitleLabels[i];
        // The text pointer stands for all three controls, since they are made together.
        if (rControls.pText == nullptr) {
            if (!MakeLabelControls(rControls)) {
                continue;
            }
            pContainer->AddControl(rControls.pBacking);
            pContainer->AddControl(rControls.pText);
            pContainer->AddControl(rControls.pPicture);
        }
        const KXHuman* pHuman = m_apSlotHumans[i];
        const CharacterSelectTitleEntry& rEntry = rTitles.entries[i];
        // The null test has to come before NameMatches, which takes the character by reference.
        bool bShow = (rTitles.flags & 1u) != 0 && pHuman != nullptr && m_bDeletePending == 0 && rEntry.text[0] != 0 &&
                     NameMatches(rEntry, *pHuman);
        float fX = 0.0f;
        float fY = 0.0f;
        if (bShow && !ProjectHead(*pHuman, &fX, &fY)) {
            bShow = false;
        }
        const TitleLabel label = LabelOf(rEntry);
        // Called for hidden labels as well, so one shown earlier is switched off.
        UpdateTitleLabel(rControls.pText, rControls.pBacking, rControls.pPicture, &label, fX, fY, bShow);
    }

    TitleLabelControls& rSelected = m_SelectedTitleLabel;
    if (rSelected.pText == nullptr) {
        SControl* pParent = pContainer->FindControl(kSelectedLabelParentId);
        // The labels over the heads are already updated here; only the selected one waits for a
        // later call.
        if (pParent == nullptr || !MakeLabelControls(rSelected)) {
            return;
        }
        pParent->AddChild(rSelected.pBacking);
        pParent->AddChild(rSelected.pText);
        pParent->AddChild(rSelected.pPicture);
    }
    const SControl* pAnchor = pContainer->FindControl(kSelectedLabelAnchorId);
    int32_t nSelected = -1;
    // The loop runs to the end, so the last selected slot wins if several are marked.
    for (int32_t i = 0; i < kSelectSceneSlots; ++i) {
        if (m_apSlotHumans[i] != nullptr && m_apSlotHumans[i]->m_bSelected != 0) {
            nSelected = i;
        }
    }
    const CharacterSelectTitleEntry* pEntry = nSelected >= 0 ? &rTitles.entries[nSelected] : nullptr;
    // A non-null pEntry proves nSelected is a valid slot before it is used as an index.
    const bool bShow = (rTitles.flags & 2u) != 0 && pAnchor != nullptr && pEntry != nullptr && pEntry->text[0] != 0 &&
                       NameMatches(*pEntry, *m_apSlotHumans[nSelected]);
    // Centred on the anchor and 17 scaled units above its top: x = 100 with a width of 80 gives
    // 140.
    const float fX = pAnchor != nullptr ? pAnchor->m_fX + pAnchor->m_fWidth / 2.0f : 0.0f;
    const float fY = pAnchor != nullptr ? pAnchor->m_fY - 17.0f * g_fUIScaleY : 0.0f;
    TitleLabel label;
    if (pEntry != nullptr) {
        label = LabelOf(*pEntry);
    }
    UpdateTitleLabel(rSelected.pText, rSelected.pBacking, rSelected.pPicture, pEntry != nullptr ? &label : nullptr, fX,
                     fY, bShow);
}
